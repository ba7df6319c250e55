#pragma once
// The work behind the framework window template (CDorvoWindow), kept out of the template so
// that it is compiled once: the read-only walk, the placing of child dialogs, the control
// switches, the controlled transactions and the per-class registry values.
#include <QString>

class CDatabase;
class QWidget;

class CDorvoWindowSupport {
public:
    CDorvoWindowSupport() = delete;

    // Makes the window's controls read-only or editable again: edits become read-only (with
    // the window's background) and leave the tab order (or the reverse); buttons other than
    // IDOK and IDCANCEL, combo boxes, spin boxes, date pickers, sliders and every other
    // control are disabled (or enabled); labels, list and tree views (still scrollable) and
    // embedded dialogs are left alone. Every container is walked: group boxes, frames,
    // splitters, the pages of tab widgets, tool boxes and stacked widgets, the contents of
    // scroll areas, and any other widget that holds controls.
    static void SetReadOnly(QWidget* window, bool readOnly);

    // An edit (line, text or spin box) read-only or not, with or without its tab stop.
    static void SetEditReadOnly(QWidget* edit, bool readOnly, bool tabStop);

    // Makes the child a control of the window at (x, y) in the window's coordinates and shows
    // it. cx and cy above 0 replace the width and the height; when both are 0 or less the
    // child keeps its size. With insertAfter the child follows that control in the stacking
    // and tab order.
    static void AddChildDialog(QWidget* window, QWidget* child, int x, int y, int cx, int cy,
                               QWidget* insertAfter);
    // Puts the child in the place of the placeholder control (its rectangle, or its place in
    // a layout) and hides the placeholder; with takeID the child takes the placeholder's id
    // and the placeholder is destroyed. The children placed at one placeholder are pages of
    // one host (PageHost) that fills the placeholder's place: each page fills the host, shows
    // or hides itself (a wizard shows one at a time), and follows the window's size.
    static void AddChildDialogWithPlaceHolder(QWidget* window, QWidget* child, QWidget* placeholder,
                                              bool takeID);
    // The page host of a placeholder, made at its first use: a widget with a stacked layout
    // (every page in the same rectangle) in the placeholder's place.
    static QWidget* PageHost(QWidget* window, QWidget* placeholder);
    // A window that is a top-level dialog becomes a plain child of the parent.
    static void Embed(QWidget* child, QWidget* parent);
    // Moves the child's controls in the tab order to just after the anchor's (both in one
    // window).
    static void PlaceInTabOrder(QWidget* anchor, QWidget* child);

    // The database of the application's connection.
    static CDatabase* ApplicationDatabase();

    // The per-user value "<class name>\<name>" (the name may hold further keys).
    static bool LoadRegistryValueForClass(const QString& className, const QString& name, QString& value);
    static bool StoreRegistryValueForClass(const QString& className, const QString& name,
                                           const QString& value);
};

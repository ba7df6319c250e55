#pragma once
// What the list windows (CDorvoListDialogCore and its dialogs) and the search list views
// (CDorvoSearchListFormView) do alike: their command buttons, the list's context menu, a
// reload that keeps the user's sort, the class's stored sort and the list that takes the room
// its window gains.
#include "platform/WinTypes.h"
#include <QList>
#include <QString>
#include <functional>

class CDorvoListCtrl;
class CToolTipCtrl;
class QAbstractButton;
class QHBoxLayout;
class QMenu;
class QPoint;
class QString;
class QWidget;

class CDorvoListWindowSupport {
public:
    CDorvoListWindowSupport() = delete;

    // The context menu's fixed commands; a window's own items use other ids, 0 stands for a
    // dismissed menu.
    enum EContextCommand {
        eMenuClose = 1,
        eMenuNew = 2,
        eMenuUpdate = 3,
        eMenuView = 4,
        eMenuDelete = 5,
        eMenuCopy = 6,
    };

    // A command button of a window's table: its control id, caption, icon and tool-tip string.
    struct CCommandButton {
        int id;
        const char* caption;
        UINT icon;
        UINT toolTip;
    };

    // One entry of a context menu; an empty text is a separator.
    struct CMenuItem {
        QString text;
        int command = 0;
        bool enabled = true;
    };

    // A command button: caption, icon at its own size (a tool button shows it over the
    // caption), focus on click and tab, tool tip.
    static void SetupCommandButton(QAbstractButton* button, const CCommandButton& setup, CToolTipCtrl& tips);

    // The entries 2 to 6 ("Inserisci un nuovo elemento" ... "Copia l'elemento") with their
    // enabled states.
    static QList<CMenuItem> StandardMenuItems(bool insert, bool update, bool view, bool remove, bool copy);

    // Shows the menu at the position: the items, what `prepare` adds (QAction data: the
    // command id), a separator and 1 "Chiudi menù". Returns the chosen command, 0 when the
    // menu was dismissed.
    static int TrackContextMenu(QWidget* owner, const QPoint& globalPos, const QList<CMenuItem>& items,
                                const std::function<void(QMenu*)>& prepare);

    // Runs the commands every list window's menu has: 1 nothing, 2 to 6 theirs. False for
    // any other command.
    static bool RunStandardCommand(int command, const std::function<void()>& onNew,
                                   const std::function<void()>& onUpdate, const std::function<void()>& onView,
                                   const std::function<void()>& onDelete, const std::function<void()>& onCopy);

    // Runs `load` with the list's painting suspended (resumed whatever happens), then sorts
    // the list by the column in the direction when the column is one of the list's; rows that
    // `load` left reading in the background are sorted once the last is in, never read first.
    static void ReloadKeepingSort(CDorvoListCtrl* list, int column, int type,
                                  const std::function<void()>& load);

    // The sort stored for the class ("<class>\SortedColumn", "<class>\SortType"); -1 for a
    // value not stored.
    static void GetStoredSort(const QString& className, int& column, int& type);

    // The row of the command buttons 100-105 (captions and icons come at initialisation),
    // then a stretch; a window may add its own buttons at the end.
    static QHBoxLayout* NewCommandRow(QWidget* window);
    // The row of OK and "Annulla" at the right.
    static QHBoxLayout* NewOkCancelRow(QWidget* window);

    // The list takes what its window gains: it gets the stretch of the box layout that holds
    // it, the other controls keep their size. Nothing without a layout.
    static void StretchList(QWidget* window, QWidget* list);
    // A column of the list: alignment LVCFMT_*, data type CDorvoListColumnInfo::EType, in-cell
    // editor CDorvoListColumnInfo::EEditType (editable lists), decimals a typed number may have
    // (-1: by the data type).
    static void InsertColumn(CDorvoListCtrl& list, int column, const QString& title, int width, int format,
                             int type, int editType = 0, int decimals = -1);
};

// Painting of a list suspended while its rows change, resumed whatever happens.
class CListRedrawOff {
public:
    explicit CListRedrawOff(CDorvoListCtrl* list);
    ~CListRedrawOff();
    CListRedrawOff(const CListRedrawOff&) = delete;
    CListRedrawOff& operator=(const CListRedrawOff&) = delete;

private:
    CDorvoListCtrl* m_list;
};

#pragma once
// The numeric ids of a window's controls (IDOK 1, IDCANCEL 2, the placeholders, the list
// windows' command buttons 100-107). A control's id is its object name written as a decimal
// number, so that `GetDlgItem(id)` of a window finds it.
#include <QString>

class QWidget;

class CDialogItem {
public:
    CDialogItem() = delete;

    static void SetID(QWidget* control, int id);
    // The control's id; 0 when its name is no number.
    static int GetID(const QWidget* control);
    // The control of the window with this id: the window's own controls first, then those
    // inside its containers (group boxes, frames); never one inside an embedded dialog, which
    // keeps its own ids. Null when none.
    static QWidget* Find(const QWidget* window, int id);
};

#pragma once
// What a report list tells the window that owns it. The list asks the owner set with
// CDorvoListCtrl::SetOwner, else the nearest of its parent widgets that implements this
// interface; the default answers are those of a window that does not handle the notice.
#include <QString>

class CDorvoListCtrl;

class CDorvoListOwner {
public:
    virtual ~CDorvoListOwner() = default;

    // A click on a column title, after the list has sorted by it.
    virtual void OnListColumnClick(CDorvoListCtrl* list, int column) {}
    // The filter field of a column was left: `text` is what was typed, null when the edit
    // was cancelled. Non-zero makes the text the column's filter text.
    virtual int OnListFilterChange(CDorvoListCtrl* list, int column, const QString* text) { return 0; }
};

#pragma once
// What a report list tells the window that owns it. The list asks the owner set with
// CDorvoListCtrl::SetOwner, else the nearest of its parent widgets that implements this
// interface; the default answers are those of a window that does not handle the notice.
// The list calls the owner from the toolkit's events: an exception a notice raises is shown
// (CExceptionReport) and the list goes on as if the owner had not handled it.
#include "controls/ListViewTypes.h"
#include <QPoint>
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

    // A double click of the left button (NM_DBLCLK) after the list's own handling: `row` and
    // `column` under the mouse, -1 and -1 on empty space (below the last row, or in an empty
    // list).
    virtual void OnListDblClick(CDorvoListCtrl* list, int row, int column) {}
    // The same with the right button (NM_RDBLCLK).
    virtual void OnListRDblClick(CDorvoListCtrl* list, int row, int column) {}
    // A right click or the context-menu key (NM_RCLICK): the row under the mouse (the current
    // row for the key), -1 on empty space; `globalPos` where a menu would open. Non-zero: the
    // owner handled it.
    virtual int OnListContextMenu(CDorvoListCtrl* list, int row, const QPoint& globalPos) { return 0; }
    // The user clicked a row's check box (a list with check boxes): `check` is the state it is
    // about to take; non-zero keeps the old one.
    virtual int OnListCheckChanging(CDorvoListCtrl* list, int row, int check) { return 0; }
    // A row's check box took the state the user gave it.
    virtual void OnListCheckChanged(CDorvoListCtrl* list, int row, int check) {}
    // In-cell editing (LVN_BEGINLABELEDIT): an edit of row item.iItem, column item.iSubItem
    // is about to start, item.pszText the cell's text; item.lParam is the editor (a
    // QWidget*: a combo editor is filled here), the edit record of a callback column, or 0.
    // Non-zero refuses the edit.
    virtual int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) { return 0; }
    // LVN_ENDLABELEDIT: the edit ended with item.pszText, null when it was cancelled;
    // item.lParam the chosen combo item's data word or the edit record. Non-zero accepts:
    // the list then writes the cell.
    virtual int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) { return 0; }
    // LVN_ITEMCHANGED: an accepted edit wrote the cell of row iItem, column iSubItem.
    virtual void OnListItemChanged(CDorvoListCtrl* list, const NMLISTVIEW& info) {}
    // LVN_ITEMCHANGING: a new row is about to be appended at iItem. Non-zero vetoes it.
    virtual int OnListItemChanging(CDorvoListCtrl* list, const NMLISTVIEW& info) { return 0; }
};

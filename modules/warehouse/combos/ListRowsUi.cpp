/*
 * Gives the warehouse lists one way to reload, show a new row and select it. The caller's fill
 * does the inserting, and database errors end in a message here instead of reaching the caller.
 */
#include "warehouse/combos/ListRowsUi.h"

#include "controls/CDorvoListCtrl.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/widgets/CWaitCursor.h"

namespace ListRowsUi {

void Load(CDorvoListCtrl& list, int sortColumn, const std::function<void()>& fill, QWidget* owner) {
    const CWaitCursor wait;
    list.DeleteAllItems();
    try {
        fill();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(owner, e);
    }
    // Runs after an error too, so rows added before the failure are sorted as well.
    if (list.IsSorted())
        list.ReSort();
    else
        list.SetSortedColumn(sortColumn, 1);
}

void ShowInserted(CDorvoListCtrl& list, const std::function<void()>& fill) {
    const int before = list.GetItemCount();
    try {
        fill();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(nullptr, e);
    }
    if (list.GetItemCount() > before) {
        list.SetSortedColumn(-1, 0);
        SelectOnly(list, 0);
    }
}

void SelectOnly(CDorvoListCtrl& list, int row) {
    // Comes before the range check, so a row outside the list clears the selection.
    list.UnselectAllItems();
    if (row < 0 || row >= list.GetItemCount())
        return;
    list.SelectItem(row, true);
    list.EnsureVisible(row, false);
}

} // namespace ListRowsUi

#pragma once
// How the warehouse lists load their rows, show a new row and select one.
#include <functional>

class CDorvoListCtrl;
class QWidget;

namespace ListRowsUi {

// Empties the list and runs fill under the wait cursor (a database error is shown over
// owner), then keeps the user's sort or sorts on sortColumn.
void Load(CDorvoListCtrl& list, int sortColumn, const std::function<void()>& fill, QWidget* owner = nullptr);

// Runs fill, which puts the new row at the top (a database error is shown); when the list
// grew, that row is selected and the list left unsorted so it stays there.
void ShowInserted(CDorvoListCtrl& list, const std::function<void()>& fill);

// Selects only the row (none when out of the list) and scrolls to it.
void SelectOnly(CDorvoListCtrl& list, int row);

} // namespace ListRowsUi

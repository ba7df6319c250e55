#pragma once
// What the fashion list windows (scales, sizes, lines) share: the filter row above the list,
// the load and insert frames, the choice of the selected row and the delete of a row.
#include <QString>
#include <QVariantList>

#include <functional>

class CDatabase;
class CDorvoListCtrl;
class CDorvoListDialogCore;
class QFormLayout;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace FashionListUi {

// Adds "<label> [read-only edit] [...] [X]" to the layout; the buttons call pick and clear.
QLineEdit* AddFilterRow(QWidget* dialog, QVBoxLayout* layout, const QString& label, int editId,
                        int pickId, int clearId, std::function<void()> pick,
                        std::function<void()> clear);

// Empties the list, runs fill (a database error is shown), then keeps the user's sort or
// sorts on sortColumn.
void Load(CDorvoListCtrl& list, int sortColumn, const std::function<void()>& fill);

// Runs fill (which puts the new row at the top; a database error is shown), selects that row
// and leaves the list unsorted so it stays there.
void ShowInserted(CDorvoListCtrl& list, const std::function<void()>& fill);

// The selected row, or -1 after asking the user to choose one first.
int ChosenRow(CDorvoListDialogCore& dialog);

// Selects only the row (none when out of the list) and scrolls to it.
void SelectOnly(CDorvoListCtrl& list, int row);

// Asks the question over the owner; on yes runs the delete and drops the row (a database error
// is shown and the row stays).
void DeleteRow(QWidget* owner, CDatabase* database, CDorvoListCtrl& list, int row, const QString& question,
               const QString& sql, const QVariantList& params);

// Adds to a form the rows "Codice" (the code edit, "..." and "X") and "Descrizione" (the
// description edit) of a picked code; the buttons call pick and clear.
void AddPickedCode(QWidget* parent, QFormLayout* form, QLineEdit* code, QLineEdit* description, int pickId,
                   int clearId, std::function<void()> pick, std::function<void()> clear);

} // namespace FashionListUi

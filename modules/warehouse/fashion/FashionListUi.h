#pragma once
// What the fashion list windows (scales, sizes, lines) share: the filter row above the list,
// the choice of the selected row and the delete of a row (their rows: ListRowsUi).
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
QLineEdit* AddFilterRow(QWidget* dialog, QVBoxLayout* layout, const QString& label, int editId, int pickId,
                        int clearId, std::function<void()> pick, std::function<void()> clear);

// The selected row, or -1 after asking the user to choose one first.
int ChosenRow(CDorvoListDialogCore& dialog);

// Asks the question over the owner; on yes runs the delete and drops the row (a database error
// is shown and the row stays).
void DeleteRow(QWidget* owner, CDatabase* database, CDorvoListCtrl& list, int row, const QString& question,
               const QString& sql, const QVariantList& params);

// Adds to a form the rows "Codice" (the code edit, "..." and "X") and "Descrizione" (the
// description edit) of a picked code; the buttons call pick and clear.
void AddPickedCode(QWidget* parent, QFormLayout* form, QLineEdit* code, QLineEdit* description, int pickId,
                   int clearId, std::function<void()> pick, std::function<void()> clear);

} // namespace FashionListUi

#pragma once
// What the forms with a list of account lines share (the accounting causal, the double-entry
// registration of a document's articles): adding and deleting lines, F2 and F6 over the add and
// delete buttons, and the ledger accounts of a chart.
#include <QString>

#include <functional>
#include <optional>

class CDatabase;
class CExtComboBox;
class CDorvoListCtrl;
class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace RigheContiUi {

// A new empty line at the end, the only one selected and in sight; its index.
int AggiungiRiga(CDorvoListCtrl& list);
// The selected lines deleted after the user agrees; false when nothing was deleted (none
// selected: told; the user said no).
bool EliminaSelezionate(QWidget* owner, CDorvoListCtrl& list);
// F2 runs aggiungi, F6 elimina, while their button is enabled and the form may change; true
// when the key was taken.
bool TastoRighe(QKeyEvent* event, bool modifica, QAbstractButton* aggiungi,
                const std::function<void()>& onAggiungi, QAbstractButton* elimina,
                const std::function<void()>& onElimina);
// The combo's items anew: the accounts of the chart under `padre` (without one, its top
// accounts), by name and code; code, name and id in each item. Database errors are thrown.
void CaricaConti(CDatabase* database, CExtComboBox* combo, long idPianoDeiConti, std::optional<long> padre);
// A ledger account: id, code, name.
struct SConto {
    long id = -1;
    QString codice;
    QString denominazione;
};
// The account of the chart with the code (the first by id); false after telling the user when
// there is none. Database errors are thrown.
bool ContoDaCodice(QWidget* owner, CDatabase* database, const QString& codice, long idPianoDeiConti,
                   SConto& conto);
// The list of the ledger accounts of the company's chart, to manage them.
void GestioneConti(QWidget* owner, CDatabase* database, long idSocieta, long idPianoDeiConti);

} // namespace RigheContiUi

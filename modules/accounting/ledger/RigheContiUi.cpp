#include "accounting/ledger/RigheContiUi.h"

#include "accounting/ledger/CDlgListaContoDiMastro.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace RigheContiUi {

int AggiungiRiga(CDorvoListCtrl& list) {
    const int row = list.InsertItem(list.GetItemCount(), QString());
    list.UnselectAllItems();
    list.SelectItem(row, true);
    list.EnsureVisible(row, false);
    return row;
}

bool EliminaSelezionate(QWidget* owner, CDorvoListCtrl& list) {
    QList<int> rows;
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.IsItemSelected(row))
            rows << row;
    if (rows.isEmpty()) {
        CMessageBoxUtility::AfxMessageBox(
            owner, QStringLiteral("Selezionare almeno un elemento della lista."), MB_ICONINFORMATION);
        return false;
    }
    if (CMessageBoxUtility::AfxMessageBox(
            owner, QStringLiteral("Sicuri di voler eliminare gli elementi selezionati?"),
            MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDNO)
        return false;
    for (int i = rows.size() - 1; i >= 0; --i)
        list.DeleteItem(rows.at(i));
    return true;
}

bool TastoRighe(QKeyEvent* event, bool modifica, QAbstractButton* aggiungi,
                const std::function<void()>& onAggiungi, QAbstractButton* elimina,
                const std::function<void()>& onElimina) {
    if (!modifica)
        return false;
    if (event->key() == Qt::Key_F2 && aggiungi->isEnabled()) {
        onAggiungi();
        return true;
    }
    if (event->key() == Qt::Key_F6 && elimina->isEnabled()) {
        onElimina();
        return true;
    }
    return false;
}

void GestioneConti(QWidget* owner, CDatabase* database, long idSocieta, long idPianoDeiConti) {
    CDlgListaContoDiMastro dialog(owner, database);
    dialog.SetOperation(eOperationList);
    dialog.SetIdSocieta(idSocieta);
    dialog.SetIdPianoDeiConti(idPianoDeiConti);
    dialog.DoModal();
}

} // namespace RigheContiUi

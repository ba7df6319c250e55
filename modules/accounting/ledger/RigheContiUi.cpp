/*
 * Shared helpers for forms whose lines each name a ledger account. The line helpers work only on
 * the list they are given and leave totals to the caller, which recomputes them when
 * EliminaSelezionate returns true. The account helpers read CONTO_DI_MASTRO within one chart, so
 * an account of another chart is never offered or found.
 */
#include "accounting/ledger/RigheContiUi.h"

#include "accounting/ledger/CDlgListaContoDiMastro.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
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
    // The rows are collected before the question is asked, so the deletion below does not depend
    // on how the selection changes while rows disappear.
    QList<int> rows;
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.IsItemSelected(row))
            rows << row;
    if (rows.isEmpty()) {
        CMessageBoxUtility::AfxMessageBox(
            owner, QStringLiteral("Selezionare almeno un elemento della lista."), MB_ICONINFORMATION);
        return false;
    }
    // No is the default button, so a hasty Enter deletes nothing.
    if (CMessageBoxUtility::AfxMessageBox(
            owner, QStringLiteral("Sicuri di voler eliminare gli elementi selezionati?"),
            MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDNO)
        return false;
    // Deletion runs from the highest index down, because removing a row shifts those after it.
    // With rows 1 and 3 selected, 3 goes first and 1 is still in place; the other way round, old
    // row 3 would have become row 2.
    for (int i = rows.size() - 1; i >= 0; --i)
        list.DeleteItem(rows.at(i));
    return true;
}

bool TastoRighe(QKeyEvent* event, bool modifica, QAbstractButton* aggiungi,
                const std::function<void()>& onAggiungi, QAbstractButton* elimina,
                const std::function<void()>& onElimina) {
    if (!modifica)
        return false;
    // With its button disabled the key is not taken, and the false result lets the caller pass it
    // on.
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

void CaricaConti(CDatabase* database, CExtComboBox* combo, long idPianoDeiConti, std::optional<long> padre) {
    CODBCRecordset rs(database);
    QString sql = QStringLiteral("SELECT ID, CODICE, DENOMINAZIONE FROM CONTO_DI_MASTRO WHERE ID_PIANO_DEI_CONTI = ? "
                                 "AND ID_CONTO_PADRE ");
    QVariantList params{qlonglong(idPianoDeiConti)};
    // Top accounts have a NULL parent, and in SQL a comparison with NULL is never true, so they
    // need their own condition and no second parameter.
    if (padre) {
        sql += QStringLiteral("= ?");
        params << qlonglong(*padre);
    } else {
        sql += QStringLiteral("IS NULL");
    }
    rs.setFilterParams(params);
    rs.Open((sql + QStringLiteral(" ORDER BY DENOMINAZIONE, CODICE")).toUtf8().constData(), CRecordset::forwardOnly,
            CRecordset::readOnly | CRecordset::executeDirect);
    // The combo is emptied only after the query has opened; an error thrown there leaves the
    // former items in place.
    combo->ResetContent();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const int index = combo->AddString(rs.GetString(1));
        combo->SetItemText(index, 1, rs.GetString(2));
        combo->SetItemData(index, DWORD(rs.GetLong(0)));
    }
}

bool ContoDaCodice(QWidget* owner, CDatabase* database, const QString& codice, long idPianoDeiConti,
                   SConto& conto) {
    CODBCRecordset rs(database);
    rs.setFilterParams({codice, qlonglong(idPianoDeiConti)});
    rs.Open("SELECT FIRST 1 ID, CODICE, DENOMINAZIONE FROM CONTO_DI_MASTRO WHERE CODICE = ? AND "
            "ID_PIANO_DEI_CONTI = ? ORDER BY ID",
            CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    if (rs.IsEOF()) {
        CMessageBoxUtility::AfxMessageBox(owner, QStringLiteral("ATTENZIONE!!\n\nIl conto specificato non esiste."),
                                          MB_ICONEXCLAMATION);
        return false;
    }
    // The caller's conto is written only when an account is found, so after false it holds what it
    // held before.
    conto.id = rs.GetLong(0);
    conto.codice = rs.GetString(1);
    conto.denominazione = rs.GetString(2);
    return true;
}

void GestioneConti(QWidget* owner, CDatabase* database, long idSocieta, long idPianoDeiConti) {
    CDlgListaContoDiMastro dialog(owner, database);
    dialog.SetOperation(eOperationList);
    dialog.SetIdSocieta(idSocieta);
    dialog.SetIdPianoDeiConti(idPianoDeiConti);
    dialog.DoModal();
}

} // namespace RigheContiUi

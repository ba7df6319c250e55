/*
 * Lists the payment formulas by description and lets the user manage or choose one. Inherited
 * templates do the reading, run the form and delete by ID, and this class gives them the
 * recordset, the form and Scrivi, which fills a row. The record's ID travels as item data of
 * column 0, from Scrivi to the delete and select handlers. OnEventDelete asks the user and checks
 * for uses before it lets DeleteRecord run.
 */
#include "partners/tables/CDlgListaFormulaPagamento.h"

#include "controls/CDorvoListColumnInfo.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/tables/CDlgFormulaPagamento.h"
#include "partners/tables/CommercialUi.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CFormulaPagamentoSet.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaFormulaPagamento, CGeographyListDialog)

CDlgListaFormulaPagamento::CDlgListaFormulaPagamento() : CGeographyListDialog(5442, nullptr, nullptr) {
    Build();
}

CDlgListaFormulaPagamento::CDlgListaFormulaPagamento(QWidget* parent, CDatabase* database)
    : CGeographyListDialog(5442, parent, database) {
    Build();
}

void CDlgListaFormulaPagamento::Build() {
    setWindowTitle(QStringLiteral("condizione di pagamento/condizioni di pagamento/una"));
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgListaFormulaPagamento::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Descrizione"), 450, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
}

// Serves both the load and the refresh of one row. On insert, row becomes the index InsertItem
// returns, so the ID lands on the new row.
void CDlgListaFormulaPagamento::Scrivi(int row, CFormulaPagamentoSet& rs, bool insert) {
    if (insert)
        row = m_List.InsertItem(row, rs.m_DESCRIZIONE);
    else
        m_List.SetItemText(row, 0, rs.m_DESCRIZIONE);
    m_List.SetItemData(row, 0, DWORD(rs.m_ID));
}

void CDlgListaFormulaPagamento::GestisciElementoLista(int row, long id, bool insert) {
    ReadById<CFormulaPagamentoSet>(QStringLiteral("ID = ?"), id,
                                   [&](CFormulaPagamentoSet& rs) { Scrivi(row, rs, insert); });
}

void CDlgListaFormulaPagamento::OnEventLoad() {
    // GetItemCount() is taken anew for each record, so rows are appended in the order read: in an
    // empty list the first goes to row 0, the next to row 1.
    LoadSorted<CFormulaPagamentoSet>(QStringLiteral("DESCRIZIONE"),
                                     [this](CFormulaPagamentoSet& rs) { Scrivi(m_List.GetItemCount(), rs, true); });
}

long CDlgListaFormulaPagamento::RunForm(EDorvoWindowOperation operation, long id) {
    return RunRecordForm<CDlgFormulaPagamento>(operation, id);
}

bool CDlgListaFormulaPagamento::DeleteRecord(long id) {
    return DeleteById<CFormulaPagamentoSet>(QStringLiteral("ID = ?"), id);
}

void CDlgListaFormulaPagamento::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const QString descrizione = m_List.GetItemText(row, 0);
    if (AfxMessageBox(QStringLiteral("Eliminare la formula pagamento \"%1\"?").arg(descrizione),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const long id = long(m_List.GetItemData(row, 0));
    // Comes after the user's Yes and before the delete; true means the formula stays, and so does
    // its row.
    if (CommercialUi::RefuseDeleteWhenUsed(this, GetDatabase(),
                                           QStringLiteral("la formula pagamento \"%1\"").arg(descrizione),
                                           CommercialUi::kUsiFormulaPagamento, id))
        return;
    try {
        // The row goes only when DeleteRecord reports success; on false or an exception it stays.
        if (DeleteRecord(id))
            m_List.DeleteItem(row);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

void CDlgListaFormulaPagamento::OnEventSelect() {
    const int row = GetListSelectedItem();
    // Without a selection the members stay as they are, so an id given by SetId survives.
    if (row < 0)
        return;
    m_lId = long(m_List.GetItemData(row, 0));
    m_strDescrizione = m_List.GetItemText(row, 0);
}

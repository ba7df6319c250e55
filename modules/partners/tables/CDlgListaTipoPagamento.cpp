/*
 * Lists the payment types in five columns and links the shared list commands to CTipoPagamentoSet
 * records. Scrivi is the one place that fills a row, both for the full load and for a single
 * record read again by ID. The record ID is kept in the item data of column 0, where deletion and
 * selection find it.
 */
#include "partners/tables/CDlgListaTipoPagamento.h"

#include "controls/CDorvoListColumnInfo.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CDlgTipoPagamento.h"
#include "partners/tables/CommercialUi.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "warehouse/CTipoPagamentoSet.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaTipoPagamento, CGeographyListDialog)

CDlgListaTipoPagamento::CDlgListaTipoPagamento() : CGeographyListDialog(5444, nullptr, nullptr) {
    Build();
}

CDlgListaTipoPagamento::CDlgListaTipoPagamento(QWidget* parent, CDatabase* database)
    : CGeographyListDialog(5444, parent, database) {
    Build();
}

// Shared by both constructors, so a dialog made without arguments through the dynamic creation
// macro gets the same layout.
void CDlgListaTipoPagamento::Build() {
    setWindowTitle(QStringLiteral("tipo di pagamento/tipi di pagamento/un"));
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgListaTipoPagamento::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Descrizione"), 240, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Descr. ridotta"), 150, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Ven. Banco"), 50, LVCFMT_CENTER,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("Cod. Cassa"), 100, LVCFMT_RIGHT,
                                          T::eInteger);
    CDorvoListWindowSupport::InsertColumn(m_List, 4, QStringLiteral("Cod. Esterno"), 100, LVCFMT_LEFT,
                                          T::eText);
}

// The base step runs first, so the settings made here for "Ven. Banco" and "Cod. Cassa" are
// applied after it.
void CDlgListaTipoPagamento::OnEventPreLoad() {
    CGeographyListDialog::OnEventPreLoad();
    for (int column : {2, 3}) {
        m_List.SetColumnVisible(column, TRUE);
        m_List.SetColumnRemovable(column, TRUE);
    }
}

// On insert, row is replaced by the index InsertItem returns, so the remaining cells go to the
// line really created.
void CDlgListaTipoPagamento::Scrivi(int row, CTipoPagamentoSet& rs, bool insert) {
    if (insert)
        row = m_List.InsertItem(row, rs.m_DESCRIZIONE);
    else
        m_List.SetItemText(row, 0, rs.m_DESCRIZIONE);
    m_List.SetItemData(row, 0, DWORD(rs.m_ID));
    m_List.SetItemText(row, 1, rs.m_DESCRIZIONE_RIDOTTA);
    m_List.SetItemText(row, 2, rs.m_F_BANCO ? QStringLiteral("Si") : QStringLiteral("No"));
    // A null code leaves the cell empty, so it stays distinct from a stored 0, which is shown as
    // "0".
    m_List.SetItemText(row, 3, rs.IsFieldNull(&rs.m_CODICE_CASSA) ? QString() : QString::number(rs.m_CODICE_CASSA));
    m_List.SetItemText(row, 4, rs.IsFieldNull(&rs.m_CODICE_ESTERNO) ? QString() : rs.m_CODICE_ESTERNO);
}

void CDlgListaTipoPagamento::GestisciElementoLista(int row, long id, bool insert) {
    ReadById<CTipoPagamentoSet>(QStringLiteral("ID = ?"), id, [&](CTipoPagamentoSet& rs) { Scrivi(row, rs, insert); });
}

// Each record is appended at the current item count: with three rows present the next goes to
// index 3, which keeps the DESCRIZIONE order of the query.
void CDlgListaTipoPagamento::OnEventLoad() {
    LoadSorted<CTipoPagamentoSet>(QStringLiteral("DESCRIZIONE"),
                                  [this](CTipoPagamentoSet& rs) { Scrivi(m_List.GetItemCount(), rs, true); });
}

long CDlgListaTipoPagamento::RunForm(EDorvoWindowOperation operation, long id) {
    return RunRecordForm<CDlgTipoPagamento>(operation, id);
}

bool CDlgListaTipoPagamento::DeleteRecord(long id) {
    return DeleteById<CTipoPagamentoSet>(QStringLiteral("ID = ?"), id);
}

// The steps run in order: confirmation, check for uses, deletion of the record, removal of the
// row. Stopping at one of them leaves the row in the list.
void CDlgListaTipoPagamento::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const QString descrizione = m_List.GetItemText(row, 0);
    // MB_DEFBUTTON2 makes No the default answer, so pressing Enter by habit deletes nothing.
    if (AfxMessageBox(QStringLiteral("Eliminare il tipo pagamento \"%1\"?").arg(descrizione),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const long id = long(m_List.GetItemData(row, 0));
    if (CommercialUi::RefuseDeleteWhenUsed(this, GetDatabase(),
                                           QStringLiteral("il tipo pagamento \"%1\"").arg(descrizione),
                                           CommercialUi::kUsiTipoPagamento, id))
        return;
    // DeleteItem comes after DeleteRecord inside the try: a database error jumps over it, and the
    // row stays because its record was not deleted.
    try {
        // A type another user removed meanwhile leaves the list as well.
        DeleteRecord(id);
        m_List.DeleteItem(row);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Without a selected row m_lId is left as it was.
void CDlgListaTipoPagamento::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row >= 0)
        m_lId = long(m_List.GetItemData(row, 0));
}

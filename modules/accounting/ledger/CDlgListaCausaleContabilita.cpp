/*
 * Lists the rows of CAUSALE_CONTABILITA that belong to the chart selected in m_selPianoDeiConti,
 * and supplies the table's own queries, form and deletion to the base list. Each row keeps its
 * record ID as item data of column 0, which is how a row leads back to its record. OnEventLoad
 * fills the whole list, while GestisciElementoLista refreshes or adds a single row.
 */
#include "accounting/ledger/CDlgListaCausaleContabilita.h"

#include "accounting/ledger/CDlgCausaleContabilita.h"
#include "controls/CDorvoListColumnInfo.h"
#include "dblib/CODBCRecordset.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CommercialUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"

IMPLEMENT_DYNCREATE(CDlgListaCausaleContabilita, CListaContabilitaPerPiano)

CDlgListaCausaleContabilita::CDlgListaCausaleContabilita(QWidget* parent, CDatabase* database)
    : CListaContabilitaPerPiano(IDD, QStringLiteral("causale di contabilità/causali di contabilità/una"),
                                true, parent, database) {}

CDlgListaCausaleContabilita::~CDlgListaCausaleContabilita() = default;

// The column numbers are shared: both filling methods write the code to 0 and the description to
// 1, and OnEventSelect reads column 1.
void CDlgListaCausaleContabilita::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Codice"), 90, LVCFMT_LEFT, T::eInteger);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Descrizione"), 256, LVCFMT_LEFT,
                                          T::eText);
}

// The list is emptied before the query, so an error leaves only the rows read up to then;
// SortOrMark still runs on them.
void CDlgListaCausaleContabilita::OnEventLoad() {
    CommercialUi::CBusyCursor busy;
    m_List.DeleteAllItems();
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({qlonglong(m_selPianoDeiConti.GetID())});
        rs.Open("SELECT ID, CODICE, DESCRIZIONE FROM CAUSALE_CONTABILITA WHERE ID_PIANO_DEI_CONTI = ? "
                "ORDER BY DESCRIZIONE",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int row = m_List.InsertItem(m_List.GetItemCount(), rs.GetString(1));
            m_List.SetItemData(row, 0, DWORD(rs.GetLong(0)));
            m_List.SetItemText(row, 1, rs.GetString(2));
        }
    } catch (const CDBException& e) {
        ShowError(e);
    }
    SortOrMark(1);
}

// Rereads one record. With insert false it overwrites the given row; with insert true it adds one
// there first. A record that no longer exists leaves the list unchanged.
void CDlgListaCausaleContabilita::GestisciElementoLista(int row, long id, bool insert) {
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({qlonglong(id)});
        rs.Open("SELECT ID, CODICE, DESCRIZIONE FROM CAUSALE_CONTABILITA WHERE ID = ?",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        if (rs.IsEOF())
            return;
        // Continues with the index InsertItem returns, which may differ from the one requested.
        // The blank is replaced just below.
        if (insert)
            row = m_List.InsertItem(row, QStringLiteral(" "));
        m_List.SetItemText(row, 0, rs.GetString(1));
        m_List.SetItemData(row, 0, DWORD(rs.GetLong(0)));
        m_List.SetItemText(row, 1, rs.GetString(2));
    } catch (const CDBException& e) {
        ShowError(e);
    }
}

// The company and chart come from this list's selection. Returns the record's ID after OK and -1
// after a cancel.
long CDlgListaCausaleContabilita::RunForm(EDorvoWindowOperation operation, long id) {
    CDlgCausaleContabilita form(this, GetDatabase());
    form.SetOperation(operation);
    form.SetId(id);
    form.SetIdSocieta(GetIdSocieta());
    form.SetIdPianoDeiConti(m_selPianoDeiConti.GetID());
    return form.DoModal() == IDOK ? form.GetId() : -1;
}

// Returns false if the record is already gone. Database errors are not caught here and reach the
// caller.
bool CDlgListaCausaleContabilita::DeleteRecord(long id) {
    CODBCRecordset rs(GetDatabase());
    rs.setFilterParams({qlonglong(id)});
    rs.Open("SELECT ID FROM CAUSALE_CONTABILITA WHERE ID = ?", CRecordset::forwardOnly,
            CRecordset::readOnly | CRecordset::executeDirect);
    if (rs.IsEOF())
        return false;
    // Ends the read before the DELETE runs on the same connection.
    rs.Close();
    GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM CAUSALE_CONTABILITA WHERE ID = ?"),
                              {qlonglong(id)});
    return true;
}

// With no row selected the result is ID -1 and an empty description, so a previous choice does not
// linger.
void CDlgListaCausaleContabilita::OnEventSelect() {
    const int row = GetListSelectedItem();
    m_lId = row < 0 ? -1 : long(m_List.GetItemData(row, 0));
    m_strDescrizione = row < 0 ? QString() : m_List.GetItemText(row, 1);
}

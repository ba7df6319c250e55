/*
 * Shows departments in a list and runs the department form or a direct SQL delete on the selected
 * one. Column 0 holds the id as text, and the row actions read it back from there as their key.
 * After an insert or a change the row is read again from the database through its id, so the list
 * shows stored values rather than what the form holds. The precisions and the company flag are
 * read once in the constructor and steer both the columns and the cells.
 */
#include "warehouse/tables/CDlgListaReparto.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/CRepartoCompletoSet.h"
#include "warehouse/tables/CDlgReparto.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaReparto, CDorvoListDialog)

CDlgListaReparto::CDlgListaReparto(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database) {
    SetOperation(eOperationSelect);
    setWindowTitle(QStringLiteral("reparto/reparti/un"));
    m_nPrecisioneIva = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/iva"));
    m_nPrecisionePrezzi = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/prezzi"));
    // Column 8 is created and filled under this same flag, so the two tests must stay in step.
    m_bAssociaSocieta =
        CConfigReader::GetParamAsInt(database, QStringLiteral("default/reparto/associasocieta")) != 0;
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgListaReparto::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Codice"), 100, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Descrizione"), 200, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Stampante"), 200, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("I.V.A."), 100, LVCFMT_RIGHT, 12);
    // These four headings take columns 4 to 7 (for example i = 2, \"Prezzo uno\", goes to column
    // 6). The order must match the cells written by GestisciElementoLista.
    const char* prezzi[] = {"Prezzo minimo", "Prezzo massimo", "Prezzo uno", "Prezzo due"};
    for (int i = 0; i < 4; ++i)
        CDorvoListWindowSupport::InsertColumn(m_List, 4 + i, QString::fromUtf8(prezzi[i]), 125, LVCFMT_RIGHT,
                                              11);
    if (m_bAssociaSocieta)
        CDorvoListWindowSupport::InsertColumn(m_List, 8, QStringLiteral("Società"), 200, LVCFMT_LEFT, 1);
}

void CDlgListaReparto::GestisciElementoLista(int row, CRepartoCompletoSet& rs, bool insert) {
    // Turns the number text of a field into display text: blanks are trimmed, then the value is
    // rounded to the given number of decimals.
    auto arrotondato = [](const QString& testo, int precisione) {
        return Decimal(testo.trimmed(), 127).ToRoundedString(precisione, 127, false);
    };
    // A new row is created by its column 0 text, so the insert has to come before the other cells
    // are set. An existing row gets its id rewritten too.
    if (insert)
        m_List.InsertItem(row, rs.m_REP_ID);
    else
        m_List.SetItemText(row, 0, rs.m_REP_ID);
    m_List.SetItemText(row, 1, rs.m_REP_DESCRIZIONE);
    m_List.SetItemText(row, 2, rs.m_REP_STAMPANTE);
    m_List.SetItemText(row, 3, arrotondato(rs.m_REP_IVA_ALIQUOTA, m_nPrecisioneIva));
    m_List.SetItemText(row, 4, arrotondato(rs.m_REP_PREZZO_MINIMO, m_nPrecisionePrezzi));
    m_List.SetItemText(row, 5, arrotondato(rs.m_REP_PREZZO_MASSIMO, m_nPrecisionePrezzi));
    m_List.SetItemText(row, 6, arrotondato(rs.m_REP_PREZZO_UNO, m_nPrecisionePrezzi));
    m_List.SetItemText(row, 7, arrotondato(rs.m_REP_PREZZO_DUE, m_nPrecisionePrezzi));
    if (m_bAssociaSocieta)
        m_List.SetItemText(row, 8, rs.m_REP_SOCIETA_NOME);
}

// Reads one department by id and writes it at the given row. If the id is not found, or the query
// fails, the list is left as it was; OnEventNew relies on this by comparing item counts.
void CDlgListaReparto::GestisciElementoLista(int row, const QString& id, bool insert) {
    CWaitCursor wait;
    try {
        CRepartoCompletoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("REP_ID = ?");
        rs.setFilterParams({id});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF())
            GestisciElementoLista(row, rs, insert);
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

void CDlgListaReparto::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    try {
        CRepartoCompletoSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("REP_DESCRIZIONE");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // The counter is also the insert position, so rows land in the order of the query.
        for (int i = 0; !rs.IsEOF(); rs.MoveNext(), ++i)
            GestisciElementoLista(i, rs, true);
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    // A reload keeps the sort already in force. Otherwise the rows have just come by description,
    // so column 1 is set as the sorted one.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(1, 1);
}

void CDlgListaReparto::OnEventNew() {
    CDlgReparto dlg(this, GetDatabase());
    dlg.SetOperation(eOperationInsert);
    if (dlg.DoModal() != IDOK)
        return;
    // The new row is first appended at the end. An unchanged count afterwards means that nothing
    // was read back, and there is no row to sort or select.
    const int row = m_List.GetItemCount();
    GestisciElementoLista(row, dlg.GetId(), true);
    if (m_List.GetItemCount() == row)
        return;
    if (m_List.IsSorted())
        m_List.SortColumn(m_List.GetSortedColumn(), m_List.GetSortType(), TRUE);
    // The new department at its sorted place, selected and in view.
    int nuova = -1;
    // Sorting can move the appended row, so its old index no longer serves: a row added at 5 may
    // now be at 2. It is found again by its id.
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        if (m_List.GetItemText(i, 0) == dlg.GetId())
            nuova = i;
    m_List.UnselectAllItems();
    m_List.SelectItem(nuova, true);
    m_List.EnsureVisible(nuova, false);
}

void CDlgListaReparto::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgReparto dlg(this, GetDatabase());
    dlg.SetOperation(eOperationModify);
    dlg.SetId(m_List.GetItemText(row, 0));
    // The row is refreshed in place and no sort is run here, so a changed description does not
    // move it.
    if (dlg.DoModal() == IDOK)
        GestisciElementoLista(row, dlg.GetId(), false);
}

void CDlgListaReparto::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgReparto dlg(this, GetDatabase());
    dlg.SetOperation(eOperationView);
    dlg.SetId(m_List.GetItemText(row, 0));
    dlg.DoModal();
}

void CDlgListaReparto::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    // The database goes first and the row is removed last: on an error the method returns early
    // and the row stays in the list.
    try {
        GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM REPARTO WHERE ID = ?"),
                                  {m_List.GetItemText(row, 0)});
    } catch (CDBException& e) {
        // A department still named by an article or a category stays, with the reason.
        GetDatabase()->ExplainConstraint(e, CConstraintExplainer::Operation::Delete);
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    m_List.DeleteItem(row);
}

// Copies the selection into members, which is what GetId and GetDescrizione return. With no row
// selected the earlier values remain.
void CDlgListaReparto::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_strId = m_List.GetItemText(row, 0);
    m_strDescrizione = m_List.GetItemText(row, 1);
}

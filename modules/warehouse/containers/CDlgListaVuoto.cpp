/*
 * Lists the containers with their sale and purchase prices, for choosing one or for maintaining
 * the table. The key is a text code shown in column 0, so the handlers read it from the cell and
 * need no item data. OnEventLoad fills the whole list, while an insert or a modify reads back only
 * its own record; both ways end in the GestisciElementoLista that takes a recordset. A selection
 * copies the code and description into members of the dialog.
 */
#include "warehouse/containers/CDlgListaVuoto.h"

#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/CVuotoSet.h"
#include "warehouse/containers/CDlgVuoto.h"
#include "warehouse/containers/ContainerTexts.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaVuoto, CDorvoListDialog)

CDlgListaVuoto::CDlgListaVuoto(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database) {
    SetOperation(eOperationSelect);
    setWindowTitle(QStringLiteral("vuoto/vuoti/un"));
    try {
        // Read once, before any row is written, because each price is formatted with it. If the
        // read fails, the user is told and the dialog opens with the member's value unchanged.
        m_nPrecisionePrezzi = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/prezzi"));
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgListaVuoto::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Codice"), 50, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Descrizione"), 200, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Prezzo vendita"), 120, LVCFMT_RIGHT, 11);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("Prezzo acquisto"), 120, LVCFMT_RIGHT,
                                          11);
}

// Column 0 must hold the plain m_ID: update, view, delete and select take the key from this cell,
// so a formatted code would no longer find its record.
void CDlgListaVuoto::GestisciElementoLista(int row, CVuotoSet& rs, bool insert) {
    if (insert)
        m_List.InsertItem(row, rs.m_ID);
    else
        m_List.SetItemText(row, 0, rs.m_ID);
    m_List.SetItemText(row, 1, rs.m_DESCRIZIONE);
    m_List.SetItemText(
        row, 2, ContainerTexts::Testo(ContainerTexts::Numero(rs.m_PREZZO_PZ_EURO), m_nPrecisionePrezzi));
    m_List.SetItemText(
        row, 3, ContainerTexts::Testo(ContainerTexts::Numero(rs.m_PREZZO_ACQ_PZ_EURO), m_nPrecisionePrezzi));
}

// Returns true only if a record with this code was found and written. After false from a missing
// record or a failed lookup the list is as before.
bool CDlgListaVuoto::GestisciElementoLista(int row, const QString& code, bool insert) {
    CWaitCursor wait;
    bool trovato = false;
    try {
        CVuotoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({code});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            GestisciElementoLista(row, rs, insert);
            trovato = true;
        }
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    return trovato;
}

void CDlgListaVuoto::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    try {
        CVuotoSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("ID");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // The index follows the records, so rows start in code order. A failure partway leaves
        // those already added.
        for (int i = 0; !rs.IsEOF(); rs.MoveNext(), ++i)
            GestisciElementoLista(i, rs, true);
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    // A reload respects the sorting in force; a list without one is set to sort by code.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(0, 1);
}

int CDlgListaVuoto::RigaScelta() {
    const int row = GetListSelectedItem();
    if (row < 0)
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONEXCLAMATION);
    return row;
}

void CDlgListaVuoto::OnEventNew() {
    CDlgVuoto dlg(this, GetDatabase());
    dlg.SetOperation(eOperationInsert);
    if (dlg.DoModal() != IDOK)
        return;
    // Without a record read back, row 0 would be some other container, so it must not be selected.
    if (!GestisciElementoLista(0, dlg.GetId(), true))
        return;
    m_List.UnselectAllItems();
    m_List.SelectItem(0, true);
    m_List.EnsureVisible(0, false);
}

void CDlgListaVuoto::OnEventUpdate() {
    const int row = RigaScelta();
    if (row < 0)
        return;
    CDlgVuoto dlg(this, GetDatabase());
    dlg.SetOperation(eOperationModify);
    dlg.SetId(m_List.GetItemText(row, 0));
    if (dlg.DoModal() != IDOK)
        return;
    // Looks the record up by the code the dialog reports, not by the old cell. Column 0 is
    // rewritten as well, so the row shows the key it was read with.
    GestisciElementoLista(row, dlg.GetId(), false);
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CDlgListaVuoto::OnEventView() {
    const int row = RigaScelta();
    if (row < 0)
        return;
    CDlgVuoto dlg(this, GetDatabase());
    dlg.SetOperation(eOperationView);
    dlg.SetId(m_List.GetItemText(row, 0));
    dlg.DoModal();
}

void CDlgListaVuoto::OnEventDelete() {
    const int row = RigaScelta();
    if (row < 0)
        return;
    const QString code = m_List.GetItemText(row, 0);
    // "No" is the default button, so pressing Enter at once deletes nothing.
    if (AfxMessageBox(QStringLiteral("Eliminare il vuoto %1?").arg(code),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        // A non-empty text explains why the container can't be deleted; it is shown and the DELETE
        // is skipped. A constraint error from the statement itself is explained in the catch
        // block.
        const QString uso = ContainerTexts::UsoVuoto(GetDatabase(), code);
        if (!uso.isEmpty()) {
            AfxMessageBox(uso, MB_ICONEXCLAMATION);
            return;
        }
        GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM VUOTO WHERE ID = ?"), {code});
    } catch (CDBException& e) {
        GetDatabase()->ExplainConstraint(e, CConstraintExplainer::Operation::Delete);
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return;
    }
    // Both refusal paths return earlier, so the row is removed only after a DELETE that did not
    // throw.
    m_List.DeleteItem(row);
}

void CDlgListaVuoto::OnEventSelect() {
    const int row = GetListSelectedItem();
    // No message here, and the code and description from an earlier selection stay as they are.
    if (row < 0)
        return;
    m_strCodiceVuoto = m_List.GetItemText(row, 0);
    m_strDescrizione = m_List.GetItemText(row, 1);
}

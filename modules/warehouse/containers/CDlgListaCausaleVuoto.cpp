/*
 * Fills a list with the rows of the causal table and lets the user pick one or maintain the table
 * from there. OnEventLoad turns each record into a row and keeps its numeric ID as item data; the
 * edit, view, delete and select handlers ask RigaScelta for a usable row and take the ID back from
 * that data. Insert and modify run in CDlgCausaleVuoto and end in a full reload, while a delete
 * drops just its own row. A selection is copied into m_lId and m_strDescrizione, which the getters
 * and the virtual properties expose.
 */
#include "warehouse/containers/CDlgListaCausaleVuoto.h"

#include "controls/ListViewTypes.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/CCausaleVuotoSet.h"
#include "warehouse/containers/CDlgCausaleVuoto.h"
#include "warehouse/containers/ContainerTexts.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaCausaleVuoto, CDorvoListDialog)

CDlgListaCausaleVuoto::CDlgListaCausaleVuoto(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database) {
    SetOperation(eOperationSelect);
    setWindowTitle(QStringLiteral("causale vuoti/causali vuoti/una"));
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

// Hands out the address of a member, so the caller has to cast to the right type: long* for
// "idCausaleVuoto", QString* for "descrizione". The pointer is valid only while the dialog lives,
// and before a selection it leads to -1 or an empty text.
void* CDlgListaCausaleVuoto::GetVirtualProperty(const QString& name) {
    if (name == QLatin1String("idCausaleVuoto"))
        return &m_lId;
    if (name == QLatin1String("descrizione"))
        return &m_strDescrizione;
    return CDorvoListDialog::GetVirtualProperty(name);
}

// A flag other than -1 or 1 gives an empty cell, so 0 reads as "no movement" and not as an error.
QString CDlgListaCausaleVuoto::TestoMovimento(long flag) {
    return flag == -1 ? QStringLiteral("Scarico") : flag == 1 ? QStringLiteral("Carico") : QString();
}

QString CDlgListaCausaleVuoto::TestoReso(long flag) {
    return flag == -1 ? QStringLiteral("A fornitore") : flag == 1 ? QStringLiteral("Da cliente") : QString();
}

// Only 1 counts as yes; -1, which has a meaning of its own in the two functions above, shows "No"
// here.
QString CDlgListaCausaleVuoto::TestoSiNo(long flag) {
    return flag == 1 ? QStringLiteral("Sì") : QStringLiteral("No");
}

void CDlgListaCausaleVuoto::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Codice"), 70, LVCFMT_LEFT, 3);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Descrizione"), 300, LVCFMT_LEFT, 1);
    const char* const titoli[] = {
        "Valore",          "Quantità",      "Fornitore",          "Cliente", "Inventario Iniziale",
        "Reso a quantità", "Reso a valore", "Inventario cliente", "Report"};
    // Titles go to columns 2 to 10: i = 0 puts "Valore" in column 2 and i = 8 puts "Report" in
    // column 10. Their order must match the column numbers used in OnEventLoad.
    for (int i = 0; i < 9; ++i)
        CDorvoListWindowSupport::InsertColumn(m_List, 2 + i, QString::fromUtf8(titoli[i]), 100, LVCFMT_LEFT,
                                              1);
}

void CDlgListaCausaleVuoto::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    try {
        CCausaleVuotoSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("ID DESC");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (int row = 0; !rs.IsEOF(); rs.MoveNext(), ++row) {
            m_List.InsertItem(row, QString::number(rs.m_ID));
            m_List.SetItemData(row, 0, DWORD(rs.m_ID));
            m_List.SetItemText(row, 1, rs.m_DESCRIZIONE);
            m_List.SetItemText(row, 2, TestoMovimento(rs.m_F_VALORE));
            m_List.SetItemText(row, 3, TestoMovimento(rs.m_F_QUANTITA));
            m_List.SetItemText(row, 4, TestoSiNo(rs.m_F_FORNITORE));
            m_List.SetItemText(row, 5, TestoSiNo(rs.m_F_CLIENTE));
            m_List.SetItemText(row, 6, TestoSiNo(rs.m_F_INVENTARIO_INIZIALE));
            m_List.SetItemText(row, 7, TestoReso(rs.m_F_RESO_QUANTITA));
            m_List.SetItemText(row, 8, TestoReso(rs.m_F_RESO_VALORE));
            m_List.SetItemText(row, 9, TestoSiNo(rs.m_F_INVENTARIO_CLIENTE));
            m_List.SetItemText(row, 10, rs.m_F_REPORT);
        }
        rs.Close();
    } catch (const CDBException& e) {
        // Rows read before the failure stay in the list and are still sorted below.
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    // A reload keeps the sorting already in force; only a list without one is set to sort by code.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(0, 1);
}

int CDlgListaCausaleVuoto::RigaScelta(bool ask) {
    const int row = GetListSelectedItem();
    if (row < 0) {
        if (ask)
            AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONEXCLAMATION);
        return -1;
    }
    // A row with an empty code counts as no choice, and this case gives no message even when `ask`
    // is true.
    return m_List.GetItemText(row, 0).isEmpty() ? -1 : row;
}

void CDlgListaCausaleVuoto::OnEventNew() {
    CDlgCausaleVuoto dlg(this, GetDatabase());
    dlg.SetOperation(eOperationInsert);
    if (dlg.DoModal() == IDOK)
        OnEventLoad();
}

void CDlgListaCausaleVuoto::Apri(EDorvoWindowOperation operation) {
    const int row = RigaScelta(true);
    if (row < 0)
        return;
    CDlgCausaleVuoto dlg(this, GetDatabase());
    dlg.SetOperation(operation);
    dlg.SetId(long(m_List.GetItemData(row, 0)));
    // Viewing changes nothing, so only a confirmed modify is worth a reload.
    if (dlg.DoModal() == IDOK && operation == eOperationModify)
        OnEventLoad();
}

void CDlgListaCausaleVuoto::OnEventUpdate() {
    Apri(eOperationModify);
}

void CDlgListaCausaleVuoto::OnEventView() {
    Apri(eOperationView);
}

void CDlgListaCausaleVuoto::OnEventDelete() {
    const int row = RigaScelta(true);
    if (row < 0)
        return;
    if (AfxMessageBox(QStringLiteral("Eliminare la causale \"%1\"?").arg(m_List.GetItemText(row, 1)),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const long id = long(m_List.GetItemData(row, 0));
    try {
        // A non-empty text says why the causal can't go: it is shown and the DELETE is not run. A
        // constraint that still stops the statement is put into words in the catch block.
        const QString uso = ContainerTexts::UsoCausaleVuoto(GetDatabase(), id);
        if (!uso.isEmpty()) {
            AfxMessageBox(uso, MB_ICONEXCLAMATION);
            return;
        }
        GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM CAUSALE_VUOTO WHERE ID = ?"), {qlonglong(id)});
    } catch (CDBException& e) {
        GetDatabase()->ExplainConstraint(e, CConstraintExplainer::Operation::Delete);
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    // Reached only when the DELETE has not thrown, so the list never loses a row that the database
    // refused to delete.
    m_List.DeleteItem(row);
}

void CDlgListaCausaleVuoto::OnEventSelect() {
    // Without a usable row this stays silent and leaves the previous ID and description in place.
    const int row = RigaScelta(false);
    if (row < 0)
        return;
    m_lId = long(m_List.GetItemData(row, 0));
    m_strDescrizione = m_List.GetItemText(row, 1);
}

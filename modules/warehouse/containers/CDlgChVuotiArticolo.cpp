/*
 * Edits the containers held by an article as rows of a list control, which is the only place the
 * changes live until saving. OnEventPreLoad creates the columns, OnEventLoad fills them from the
 * database, and the two buttons change rows in memory. On saving, MemorizzaVuoti turns the list
 * rows into table rows: directly for a new article, after deleting the old ones for an existing
 * one. The column positions are shared by all these steps: 0 is the code, 1 the description, 2 the
 * count.
 */
#include "warehouse/containers/CDlgChVuotiArticolo.h"

#include "controls/CDorvoListCtrl.h"
#include "controls/ListViewTypes.h"
#include "framework/application/CIconTable.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/CArticoloContieneVuotiSet.h"
#include "warehouse/CArticoloContieneVuotoComplSet.h"
#include "warehouse/containers/CDlgSelezioneVuoto.h"
#include "warehouse/containers/ContainerTexts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgChVuotiArticolo, CDorvoChildDialog)

CDlgChVuotiArticolo::CDlgChVuotiArticolo(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database) {
    auto* layout = new QVBoxLayout(this);
    m_List = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_List, IDC_CHVUOTIART_LISTA);
    layout->addWidget(m_List, 1);
    auto* comandi = new QHBoxLayout;
    m_btnAssocia = ContainerTexts::Bottone(this, IDC_CHVUOTIART_ASSOCIA, QStringLiteral("Aggiungi"), 11366);
    m_btnDissocia = ContainerTexts::Bottone(this, IDC_CHVUOTIART_DISSOCIA, QStringLiteral("Elimina"), 11360);
    comandi->addWidget(m_btnAssocia);
    comandi->addWidget(m_btnDissocia);
    comandi->addStretch(1);
    layout->addLayout(comandi);
    connect(m_btnAssocia, &QPushButton::clicked, this, [this] { OnChvuotiartAssocia(); });
    connect(m_btnDissocia, &QPushButton::clicked, this, [this] { OnChvuotiartDissocia(); });
}

// The columns must exist before OnEventLoad writes texts into them. A view disables both buttons,
// so the list cannot be changed from them.
bool CDlgChVuotiArticolo::OnEventPreLoad() {
    CDorvoListWindowSupport::InsertColumn(*m_List, 0, QStringLiteral("Codice"), 100, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(*m_List, 1, QStringLiteral("Descrizione"), 100, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(*m_List, 2, QStringLiteral("Numero"), 80, LVCFMT_RIGHT, 5);
    if (GetOperation() == eOperationView) {
        m_btnAssocia->setEnabled(false);
        m_btnDissocia->setEnabled(false);
    }
    return true;
}

// Needs the article code set beforehand and returns false without one. The list is emptied first,
// so loading again does not double the rows.
bool CDlgChVuotiArticolo::OnEventLoad() {
    if (m_strCodiceArticolo.isEmpty())
        return false;
    CWaitCursor wait;
    m_List->DeleteAllItems();
    try {
        CArticoloContieneVuotoComplSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID_ARTICOLO = ?");
        rs.setFilterParams({m_strCodiceArticolo});
        rs.m_strSort = QStringLiteral("ID_VUOTO");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // The row index advances together with the recordset, so each container is appended below
        // the previous one.
        for (int row = 0; !rs.IsEOF(); rs.MoveNext(), ++row) {
            m_List->InsertItem(row, rs.m_ID_VUOTO);
            m_List->SetItemText(row, 1, rs.m_V_DESCRIZIONE);
            m_List->SetItemText(row, 2, rs.m_V_NUMERO_VUOTI_ARTICOLO);
        }
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    m_List->SetSortedColumn(0, 1);
    return true;
}

// Keeps one row per container code: the search stops at the first row with the same code, and only
// a code not found gets a new row, at the top. For a code already listed, the user decides whether
// the counts are summed; on a refusal the old count stays and the new one is dropped.
void CDlgChVuotiArticolo::AggiungiVuoto(const QString& code, const QString& description,
                                        const QString& count) {
    int presente = -1;
    for (int row = 0; row < m_List->GetItemCount() && presente < 0; ++row)
        if (m_List->GetItemText(row, 0) == code)
            presente = row;
    if (presente < 0) {
        m_List->InsertItem(0, code);
        m_List->SetItemText(0, 1, description);
        m_List->SetItemText(0, 2, count);
        return;
    }
    // Selects and scrolls to the existing row before asking, so the user can see which count the
    // question is about.
    m_List->UnselectAllItems();
    m_List->SelectItem(presente, true);
    m_List->EnsureVisible(presente, false);
    if (AfxMessageBox(
            QStringLiteral("Vuoto \"%1\" già presente.\n\nAggiungere le quantità inserite?").arg(description),
            MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    // The cells hold text, so both counts are converted to Decimal before adding: a listed 2 and a
    // new 3 give 5, where joining the texts would give 23.
    const Decimal somma =
        ContainerTexts::Numero(m_List->GetItemText(presente, 2)) + ContainerTexts::Numero(count);
    m_List->SetItemText(presente, 2, ContainerTexts::Testo(somma, 5));
}

// Cancelling the selection dialog leaves the list as it is; otherwise AggiungiVuoto deals with a
// container already listed.
void CDlgChVuotiArticolo::OnChvuotiartAssocia() {
    CDlgSelezioneVuoto dlg(this, GetDatabase());
    if (dlg.DoModal() != IDOK)
        return;
    AggiungiVuoto(dlg.GetCodice(), dlg.GetDescrizione(), dlg.GetNumero());
}

// Removes only the first selected row, and only from the list; the table changes when the article
// is saved. The second button, No, is the default, so pressing Enter does not delete.
void CDlgChVuotiArticolo::OnChvuotiartDissocia() {
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONEXCLAMATION);
        return;
    }
    if (AfxMessageBox(QStringLiteral("Eliminare il vuoto \"%1\" (%2)?")
                          .arg(m_List->GetItemText(row, 1), m_List->GetItemText(row, 0)),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
        m_List->DeleteItem(row);
}

void CDlgChVuotiArticolo::MemorizzaVuoti() {
    CArticoloContieneVuotiSet rs(GetDatabase());
    // Opens the recordset for adding without reading the stored associations, which all carry an
    // article code.
    rs.m_strFilter = QStringLiteral("ID_ARTICOLO IS NULL");
    rs.Open();
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        rs.AddNew();
        // Each row is written under the current article code, which must already be the one the
        // article is stored with. The description is not written, as it belongs to the container.
        rs.m_ID_ARTICOLO = m_strCodiceArticolo;
        rs.m_ID_VUOTO = m_List->GetItemText(row, 0);
        rs.m_NUMERO = m_List->GetItemText(row, 2);
        rs.Update();
    }
    rs.Close();
}

// Only adds rows, with no delete, since a new article has no earlier associations.
bool CDlgChVuotiArticolo::OnEventNew() {
    try {
        MemorizzaVuoti();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    return true;
}

// Deletes first because MemorizzaVuoti only adds: without it, unchanged containers would be
// inserted a second time and removed ones would remain. An empty list therefore leaves the article
// with no containers. Nothing is committed or rolled back here, so on false the caller must undo
// the delete through its transaction.
bool CDlgChVuotiArticolo::OnEventUpdate() {
    try {
        GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM ARTICOLO_CONTIENE_VUOTO WHERE ID_ARTICOLO = ?"),
                                  {m_strCodiceArticolo});
        MemorizzaVuoti();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    return true;
}

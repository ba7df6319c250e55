/*
 * Fills a list with the payment schedules of the document in m_lIdDocumento and hands the selected
 * one to a separate process that modifies, shows or deletes it. A row's item data holds the
 * schedule's ID_SCAD; IdSelezionato reads it back, and the three commands start from there. The
 * caller sets the document's ID and description before the dialog runs, since the load filters by
 * the one and the title ends with the other. A modification reloads the list, while a deletion
 * takes out just its row.
 */
#include "warehouse/payments/schedules/CDlgListaScadenzariDocumento.h"

#include "controls/ListViewTypes.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/CScadenzarioDocumentoCompletoSet.h"
#include "warehouse/payments/schedules/CProcessEliminaScadenzario.h"
#include "warehouse/payments/schedules/CProcessModificaScadenzario.h"
#include "warehouse/payments/schedules/CProcessVisualizzaScadenzario.h"
#include "warehouse/payments/schedules/ScadenzarioUi.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgListaScadenzariDocumento, CDorvoListDialog)

CDlgListaScadenzariDocumento::CDlgListaScadenzariDocumento(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("scadenzari documento/scadenzari documento/uno"));
    auto* layout = new QVBoxLayout(this);
    auto* comandi = new QHBoxLayout;
    ButtonRows::AddListCommands(this, comandi);
    layout->addLayout(comandi);
    layout->addWidget(&m_List, 1);
    ButtonRows::AddOkCancel(this, layout);
}

CDlgListaScadenzariDocumento::~CDlgListaScadenzariDocumento() = default;

void CDlgListaScadenzariDocumento::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Data"), 125, LVCFMT_LEFT, 6);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Descrizione"), 320, LVCFMT_LEFT, 1);
}

void CDlgListaScadenzariDocumento::OnEventLoad() {
    CWaitCursor attesa;
    m_List.DeleteAllItems();
    try {
        CScadenzarioDocumentoCompletoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID_DOC = ?");
        rs.setFilterParams({qlonglong(m_lIdDocumento)});
        // Newest first; ID_SCAD settles the order of schedules that share a date.
        rs.m_strSort = QStringLiteral("DATA_MOVIMENTO DESC, ID_SCAD DESC");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        while (!rs.IsEOF()) {
            const int row = m_List.InsertItem(m_List.GetItemCount(), ScadenzarioUi::TestoData(rs.m_DATA_MOVIMENTO));
            m_List.SetItemData(row, 0, DWORD(rs.m_ID_SCAD));
            m_List.SetItemText(row, 1, rs.m_DESCRIZIONE);
            rs.MoveNext();
        }
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // A reload keeps the sort already in force; the date column becomes the sort column when there
    // is none yet.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(0, 2);
}

void CDlgListaScadenzariDocumento::OnEventPostLoad() {
    // Appends to the title already there, so a second call would add the description twice.
    setWindowTitle(windowTitle() + QLatin1Char(' ') + m_strDescrizioneDocumento);
    for (QAbstractButton* b : {m_btnNew, m_btnRefresh, m_btnPrint, m_btnOK})
        if (b)
            b->hide();
    if (m_btnCancel)
        m_btnCancel->setText(QStringLiteral("Chiudi"));
}

// Gives 0 when no row is selected; the callers take an ID of 0 or less as nothing to do.
long CDlgListaScadenzariDocumento::IdSelezionato() const {
    const int row = GetListSelectedItem();
    return row < 0 ? 0 : long(m_List.GetItemData(row, 0));
}

void CDlgListaScadenzariDocumento::OnEventUpdate() {
    const long id = IdSelezionato();
    if (id <= 0)
        return;
    CProcessModificaScadenzario p(this, GetDatabase());
    p.m_scadenzario.Set_ID(id);
    p.SetSenzaRiconciliazione(true);
    if (!p.Run())
        return;
    // The modification may have changed the date and so the row's place: its old index means
    // nothing after the reload, and the schedule is looked up again by ID.
    OnEventLoad();
    for (int row = 0; row < m_List.GetItemCount(); ++row)
        if (long(m_List.GetItemData(row, 0)) == id) {
            m_List.UnselectAllItems();
            m_List.SelectItem(row, true);
            m_List.EnsureVisible(row, false);
            break;
        }
}

void CDlgListaScadenzariDocumento::OnEventView() {
    const long id = IdSelezionato();
    if (id <= 0)
        return;
    CProcessVisualizzaScadenzario p(this, GetDatabase());
    p.m_scadenzario.Set_ID(id);
    p.Run();
}

void CDlgListaScadenzariDocumento::OnEventDelete() {
    // Taken before the process runs because DeleteItem needs it afterwards; nothing in between may
    // reload or sort the list.
    const int row = GetListSelectedItem();
    const long id = IdSelezionato();
    if (id <= 0)
        return;
    // The delete process asks, refuses while payments settle an instalment, and deletes the
    // schedule with its instalments and links in one transaction.
    CProcessEliminaScadenzario p(this, GetDatabase());
    p.m_scadenzario.Set_ID(id);
    if (p.Run())
        m_List.DeleteItem(row);
}

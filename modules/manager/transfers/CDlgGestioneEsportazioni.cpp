/*
 * Fills a checkable list with the export definitions in number order and, on update, writes the
 * check state of the rows back to ATTIVA. Item data carries NUMERO from the load to the update, so
 * each record is found again by its key and not by the text on screen. The columns have to be in
 * place before the load inserts rows, which is why they are set up in the pre-load step.
 */
#include "manager/transfers/CDlgGestioneEsportazioni.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "core/CEsportazioneSet.h"
#include "dblib/CAllOrNothingWrite.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/widgets/CDialogItem.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgGestioneEsportazioni, CDorvoFormDialog)

CDlgGestioneEsportazioni::CDlgGestioneEsportazioni(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("trasferimenti dati"));
    // The form stores only when it modifies.
    SetOperation(eOperationModify);
    m_List = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_List, 10338);
    m_List->SetOwner(this);
    m_List->setMinimumSize(560, 260);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List, 1);
    ButtonRows::AddOkCancel(this, layout);
    resize(600, 380);
}

CDlgGestioneEsportazioni::~CDlgGestioneEsportazioni() = default;

bool CDlgGestioneEsportazioni::OnEventPreLoad() {
    if (m_columns)
        return true;
    // Guards the columns: without the flag a second pre-load would insert both again.
    m_columns = true;
    m_List->SetExtendedStyle(m_List->GetExtendedStyle() | LVS_EX_CHECKBOXES);
    CDorvoListWindowSupport::InsertColumn(*m_List, 0, QStringLiteral("Numero"), 100, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eInteger);
    CDorvoListWindowSupport::InsertColumn(*m_List, 1, QStringLiteral("Descrizione"), 430, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    return true;
}

bool CDlgGestioneEsportazioni::OnEventLoad() {
    // A reload starts from an empty list, otherwise the rows would appear twice.
    m_List->DeleteAllItems();
    try {
        CEsportazioneSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("NUMERO");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        while (!rs.IsEOF()) {
            // The number is padded to five digits for display: 42 shows as 00042, while the item
            // data set next keeps the plain 42.
            const int row = m_List->InsertItem(m_List->GetItemCount(), QString::asprintf("%05d", int(rs.m_NUMERO)));
            m_List->SetItemData(row, 0, static_cast<DWORD>(rs.m_NUMERO));
            m_List->SetCheck(row, rs.m_ATTIVA != 0 ? 1 : 0);
            m_List->SetItemText(row, 1, rs.m_DESCRIZIONE);
            rs.MoveNext();
        }
        rs.Close();
    } catch (const CDBException& e) {
        // The rows read so far stay.
        AfxMessageBox(e);
    }
    return true;
}

bool CDlgGestioneEsportazioni::OnEventUpdate() {
    try {
        return CAllOrNothingWrite::Run(GetDatabase(), [this] {
            CEsportazioneSet rs(GetDatabase());
            // Every row is written, changed or not. The one recordset serves them all, so filter
            // and parameter are set again on each pass and the set is closed before the next Open.
            for (int row = 0; row < m_List->GetItemCount(); ++row) {
                const qlonglong numero = static_cast<qlonglong>(m_List->GetItemData(row, 0));
                const long attiva = m_List->GetCheck(row) ? 1 : 0;
                rs.m_strFilter = QStringLiteral("NUMERO = ?");
                rs.setFilterParams({numero});
                rs.Open();
                // A definition deleted meanwhile is passed over.
                if (!rs.IsEOF()) {
                    rs.Edit();
                    rs.m_ATTIVA = attiva;
                    rs.Update();
                }
                rs.Close();
            }
            return true;
        });
    } catch (const CDBException& e) {
        // Nothing written: every definition keeps the state it had.
        AfxMessageBox(e);
        return false;
    }
}

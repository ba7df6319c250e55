#include "advertising/zones/CDlgZona.h"

#include "advertising/CZonaSet.h"
#include "data/advertising/RowAccess.h"
#include "dblib/CAllOrNothingWrite.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/reftables/RefTableData.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgZona, CDorvoFormDialog)

CDlgZona::CDlgZona(QWidget* parent, CDatabase* database) : CDorvoFormDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("zona"));
    m_editDescrizione = new QLineEdit(this);
    CDialogItem::SetID(m_editDescrizione, IDC_ZONA_DESCRIZIONE);
    m_editDescrizione->setMaxLength(255);
    m_editDescrizione->setMinimumWidth(320);
    auto* layout = new QVBoxLayout(this);
    auto* campi = new QGridLayout;
    campi->addWidget(new QLabel(QStringLiteral("Descrizione"), this), 0, 0);
    campi->addWidget(m_editDescrizione, 0, 1);
    layout->addLayout(campi);
    layout->addStretch();
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
}

CDlgZona::~CDlgZona() = default;

void CDlgZona::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
}

bool CDlgZona::OnEventLoad() {
    try {
        CZonaSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({qlonglong(m_lId)});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF()) {
            m_lId = set.m_ID;
            m_strDescrizione = set.m_DESCRIZIONE;
        }
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

bool CDlgZona::OnEventNew() {
    try {
        long id = -1;
        CAllOrNothingWrite::Run(GetDatabase(), [&] {
            CZonaSet set(GetDatabase());
            set.m_strFilter = QStringLiteral("ID IS NULL");
            set.Open();
            set.AddNew();
            set.m_ID = id = advertising::NextKey(GetDatabase(), QStringLiteral("GET_ID_ZONA"));
            set.m_DESCRIZIONE = m_strDescrizione;
            set.Update();
            set.Close();
            return true;
        });
        m_lId = id;
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

bool CDlgZona::OnEventUpdate() {
    try {
        CZonaSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({qlonglong(m_lId)});
        set.Open();
        if (set.IsEOF()) {
            // Deleted meanwhile: nothing is saved, and the form stays open to say so.
            set.Close();
            AfxMessageBox(RefTableData::GoneOnUpdateMessage(), MB_ICONEXCLAMATION);
            return false;
        }
        set.Edit();
        set.m_DESCRIZIONE = m_strDescrizione;
        set.Update();
        set.Close();
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

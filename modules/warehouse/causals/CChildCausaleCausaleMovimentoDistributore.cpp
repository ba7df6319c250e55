/*
 * Edits the fuel-station movement causal and the fuel flag of a causal. The values are set before
 * loading; the preload event fills the combo from its table and the load event selects the row of
 * the current id. Combo choices and clicks update the members at once, while the data exchange
 * also carries the flag to and from the check box.
 */
#include "warehouse/causals/CChildCausaleCausaleMovimentoDistributore.h"

#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDataExchange.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildCausaleCausaleMovimentoDistributore, CDorvoChildDialog)

CChildCausaleCausaleMovimentoDistributore::CChildCausaleCausaleMovimentoDistributore(QWidget* parent,
                                                                                     CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database) {
    m_combo = new CExtComboBox(this);
    m_chkCarburante = new QCheckBox(QStringLiteral("Movimenta carburante"), this);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Causale movimento distributore"), m_combo);
    layout->addLayout(form);
    layout->addWidget(m_chkCarburante);
    layout->addStretch(1);
    // Only a user's choice emits activated, so selecting a row in OnEventLoad leaves m_lId alone.
    // The cast through int turns the unsigned item data 4294967295 back into -1.
    connect(m_combo, &QComboBox::activated, this, CExceptionReport::Guarded(this, [this](int index) {
                if (index >= 0)
                    m_lId = long(int(m_combo->GetItemData(index)));
            }));
    connect(m_chkCarburante, &QCheckBox::clicked, this,
            [this](bool checked) { m_nMovimentaCarburante = checked ? 1 : 0; });
}

CChildCausaleCausaleMovimentoDistributore::~CChildCausaleCausaleMovimentoDistributore() = default;

void CChildCausaleCausaleMovimentoDistributore::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_Check(pDX, m_chkCarburante, m_nMovimentaCarburante);
}

// The "none" row is added outside the try block, so after a database error the combo still has row
// 0. The error is shown and loading goes on, since the method returns true.
bool CChildCausaleCausaleMovimentoDistributore::OnEventPreLoad() {
    m_combo->ResetContent();
    m_combo->SetItemData(m_combo->AddString(QStringLiteral("*** Nessuna causale associata ***")), DWORD(-1));
    try {
        CODBCRecordset rs(GetDatabase());
        rs.Open("SELECT ID, DESCRIZIONE FROM CAUSALE_MOVIMENTO_DISTRIBUTORE ORDER BY DESCRIZIONE, ID",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext())
            m_combo->SetItemData(m_combo->AddString(rs.GetString(1)), DWORD(rs.GetLong(0)));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

// Falls back to row 0, "none", when m_lId is -1 or has no row in the combo.
bool CChildCausaleCausaleMovimentoDistributore::OnEventLoad() {
    int index = 0;
    for (int i = 0; i < m_combo->GetCount(); ++i)
        if (long(int(m_combo->GetItemData(i))) == m_lId)
            index = i;
    m_combo->SetCurSel(index);
    return true;
}

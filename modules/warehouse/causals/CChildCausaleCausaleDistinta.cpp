/*
 * Lets the user link two causals, each shown by a combo with a pick button and a clear button.
 * Index 0 or 1 selects both the widgets and, through Id(), the stored id. The ids are set before
 * loading; the preload event then fills the combos and the load event selects the matching rows.
 * User choices write straight to the ids, so the getters are current without a data exchange. An
 * id of -1 means no linked causal.
 */
#include "warehouse/causals/CChildCausaleCausaleDistinta.h"

#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "framework/dialogs/FormFields.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "warehouse/causals/CDlgListaCausale.h"
#include "warehouse/combos/CausaleModulo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildCausaleCausaleDistinta, CDorvoChildDialog)

CChildCausaleCausaleDistinta::CChildCausaleCausaleDistinta(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const QString labels[2] = {QStringLiteral("Causale distinta"),
                               QStringLiteral("Causale distinta automatica")};
    for (int i = 0; i < 2; ++i) {
        m_combo[i] = new CExtComboBox(this);
        m_btnScegli[i] = FormFields::NewPickButton(this);
        m_btnCancella[i] = new QPushButton(QStringLiteral("X"), this);
        // Push buttons in a QDialog are auto-default, so without this Enter could trigger the
        // clearing.
        m_btnCancella[i]->setAutoDefault(false);
        auto* row = new QHBoxLayout;
        row->addWidget(m_combo[i], 1);
        row->addWidget(m_btnScegli[i]);
        row->addWidget(m_btnCancella[i]);
        form->addRow(labels[i], row);
        // The activated signal comes only from a user's choice, so SetCurSel in Seleziona does not
        // write back to the id. The lambda copies i because the loop variable is gone when it
        // runs.
        connect(m_combo[i], &QComboBox::activated, this,
                CExceptionReport::Guarded(this, [this, i](int index) {
                    // Item data is unsigned: -1 is stored as 4294967295, and the cast through int
                    // makes it -1 again even where long has 64 bits.
                    if (index >= 0)
                        Id(i) = long(int(m_combo[i]->GetItemData(index)));
                }));
        connect(m_btnScegli[i], &QPushButton::clicked, this,
                CExceptionReport::Guarded(this, [this, i] { OnScegli(i); }));
        connect(m_btnCancella[i], &QPushButton::clicked, this,
                CExceptionReport::Guarded(this, [this, i] { OnCancella(i); }));
    }
    layout->addLayout(form);
    layout->addStretch(1);
}

CChildCausaleCausaleDistinta::~CChildCausaleCausaleDistinta() = default;

void CChildCausaleCausaleDistinta::Riempi(int which) {
    CExtComboBox* combo = m_combo[which];
    combo->ResetContent();
    // This row goes in before the query, so row 0 exists even when the query fails; Seleziona and
    // OnCancella rely on that.
    combo->SetItemData(combo->AddString(QStringLiteral("*** Nessuna causale associata ***")), DWORD(-1));
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({kModuloDistinta});
        rs.Open(QStringLiteral("SELECT ID, DESCRIZIONE FROM CAUSALE WHERE %1 ORDER BY DESCRIZIONE, ID")
                    .arg(CausaleModuloCondition(QStringLiteral("CAUSALE.ID")))
                    .toUtf8()
                    .constData(),
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext())
            combo->SetItemData(combo->AddString(rs.GetString(1)), DWORD(rs.GetLong(0)));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Starts from row 0, the "none" row, so an id of -1 or one absent from the combo shows that row.
// Riempi must have run first.
void CChildCausaleCausaleDistinta::Seleziona(int which) {
    CExtComboBox* combo = m_combo[which];
    int index = 0;
    for (int i = 0; i < combo->GetCount(); ++i)
        if (long(int(combo->GetItemData(i))) == Id(which))
            index = i;
    combo->SetCurSel(index);
}

bool CChildCausaleCausaleDistinta::OnEventPreLoad() {
    Riempi(0);
    Riempi(1);
    return true;
}

bool CChildCausaleCausaleDistinta::OnEventLoad() {
    Seleziona(0);
    Seleziona(1);
    return true;
}

void CChildCausaleCausaleDistinta::OnScegli(int which) {
    CDlgListaCausale list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    list.SetIdModulo(kModuloDistinta);
    if (Id(which) > 0)
        list.SetCurrentItemData(DWORD(Id(which)));
    if (list.DoModal() == IDOK && list.GetId() > 0)
        Id(which) = list.GetId();
    // Runs after a cancel too: the combo is read again from the table and the current id, changed
    // or not, is selected again.
    Riempi(which);
    Seleziona(which);
}

void CChildCausaleCausaleDistinta::OnCancella(int which) {
    Id(which) = -1;
    m_combo[which]->SetCurSel(0);
}

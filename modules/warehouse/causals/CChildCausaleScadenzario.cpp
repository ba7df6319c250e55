/*
 * Edits whether a document moves the payment schedule, with two radio groups for the entry's kind
 * and party. The values pass between members and widgets in the data exchange, so the getters
 * reflect the screen only after it has run. The check box drives the enabled state of both groups,
 * on each click and once after loading.
 */
#include "warehouse/causals/CChildCausaleScadenzario.h"

#include "platform/CExceptionReport.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/causals/CausaleUi.h"

#include <QCheckBox>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildCausaleScadenzario, CDorvoChildDialog)

CChildCausaleScadenzario::CChildCausaleScadenzario(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database) {
    auto* layout = new QVBoxLayout(this);
    m_chkScadenzario =
        new QCheckBox(QStringLiteral("Movimenta scadenzario all'emissione di un nuovo documento"), this);
    layout->addWidget(m_chkScadenzario);
    m_radioAttivo =
        CausaleUi::GruppoRadio(this, layout, QStringLiteral("Tipologia della voce di scadenzario"),
                               {QStringLiteral("Scadenzario attivo"), QStringLiteral("Scadenzario passivo"),
                                QStringLiteral("Scadenzario nè attivo nè passivo")});
    m_radioSoggetto =
        CausaleUi::GruppoRadio(this, layout, QStringLiteral("Per il soggetto della voce di scadenzario"),
                               {QStringLiteral("Utilizza il cliente del documento"),
                                QStringLiteral("Utilizza il fornitore del documento"),
                                QStringLiteral("Non inserire alcun soggetto")});
    layout->addStretch(1);
    connect(m_chkScadenzario, &QCheckBox::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnScadenzario(); }));
}

CChildCausaleScadenzario::~CChildCausaleScadenzario() = default;

// Each radio value is a position in its button list, so the order of the captions in the
// constructor fixes the meaning of the stored numbers: 0 is "attivo", 1 "passivo", 2 neither.
void CChildCausaleScadenzario::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_Check(pDX, m_chkScadenzario, m_nScadenzario);
    DDX_Radio(pDX, m_radioAttivo, m_nAttivo);
    DDX_Radio(pDX, m_radioSoggetto, m_nSoggetto);
}

bool CChildCausaleScadenzario::OnEventLoad() {
    return true;
}

// The enabled state is read from the check box itself, so it is set here, after the load step, and
// not in OnEventLoad.
bool CChildCausaleScadenzario::OnEventPostLoad() {
    OnScadenzario();
    return true;
}

// In view mode the groups stay disabled even with the check set. Disabling does not alter the
// selected buttons, so clearing and setting the check again brings back the same choices.
void CChildCausaleScadenzario::OnScadenzario() {
    const bool on = m_chkScadenzario->isChecked() && GetOperation() != eOperationView;
    for (QAbstractButton* button : m_radioAttivo + m_radioSoggetto)
        button->setEnabled(on);
}

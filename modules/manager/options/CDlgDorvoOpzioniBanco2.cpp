/*
 * Builds the second page of counter-sale settings: check boxes for agent, change and payments, and
 * the default causal. OnEventPreLoad sets up the causal bean and fills the lists, OnEventLoad
 * reads the keys, DoDataExchange carries the causal's id between list and member, and Write stores
 * everything. The bean lives as long as the page and must have its filters set before it is tied
 * to the list. A price precision is also carried along in a list that is never shown.
 */
#include "manager/options/CDlgDorvoOpzioniBanco2.h"

#include "controls/CExtComboBox.h"
#include "platform/CDBException.h"
#include "warehouse/combos/CBeanComboCausaleMagazzino.h"
#include "platform/CSqlStatement.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace opz_ban2 {
const QString kCausale = QStringLiteral("default/banco/causale_predefinita");
const QString kPrecisione = QStringLiteral("default/banco/precisione/prezzi");
} // namespace opz_ban2

CDlgDorvoOpzioniBanco2::CDlgDorvoOpzioniBanco2(QWidget* parent, CDatabase* database)
    : COptionsPage(IDD, parent, database),
      m_beanCausale(std::make_unique<CBeanComboCausaleMagazzino>(database)) {
    auto* layout = new QVBoxLayout(Body());
    auto* cliente = new QGroupBox(QStringLiteral("Selezione cliente"), this);
    auto* clienteLayout = new QVBoxLayout(cliente);
    clienteLayout->addWidget(MakeFlag(QStringLiteral("default/banco/selezione_cliente/seleziona_agente"),
                                      10504, QStringLiteral("Pre-seleziona agente/operatore")));
    clienteLayout->addWidget(
        MakeFlag(QStringLiteral("default/banco/selezione_cliente/disabilita_selezione_agente"), 10505,
                 QStringLiteral("Disabilita scelta agente/operatore")));
    layout->addWidget(cliente);
    layout->addWidget(MakeFlag(QStringLiteral("default/banco/chiusura_vendita/disabilita_calcolo_resto"),
                               10506, QStringLiteral("Disabilita calcolo del resto")));
    auto* form = new QFormLayout;
    m_cbCausale = MakeList(10507);
    form->addRow(QStringLiteral("Causale predefinita"), m_cbCausale);
    layout->addLayout(form);
    layout->addWidget(MakeFlag(QStringLiteral("default/banco/chiusura_vendita/pagato_minore_dovuto"), 10509,
                               QStringLiteral("Permetti pagamenti inferiori all'importo dovuto")));
    layout->addWidget(
        MakeFlag(QStringLiteral("default/banco/registra_pagamenti_su_conto_predefinito"), 10510,
                 QStringLiteral("Registra i pagamenti nel giornale cassa sul conto predefinito")));
    // The label and list belong to the page but to no layout. They are hidden explicitly because
    // child widgets otherwise appear together with their parent, here on top of the other
    // controls.
    auto* hiddenLabel = new QLabel(QStringLiteral("Precisione prezzi unitari nella vendita al banco"), this);
    m_cbPrecisionePrezzi = MakeList(10491);
    hiddenLabel->setBuddy(m_cbPrecisionePrezzi);
    hiddenLabel->hide();
    m_cbPrecisionePrezzi->hide();
    layout->addStretch(1);
}

// Defined here and not in the header, because destroying the unique_ptr needs the complete type of
// the bean, which the header only declares.
CDlgDorvoOpzioniBanco2::~CDlgDorvoOpzioniBanco2() = default;

QStringList CDlgDorvoOpzioniBanco2::Keys() const {
    return {QStringLiteral("default/banco/selezione_cliente/seleziona_agente"),
            QStringLiteral("default/banco/selezione_cliente/disabilita_selezione_agente"),
            QStringLiteral("default/banco/chiusura_vendita/disabilita_calcolo_resto"),
            opz_ban2::kCausale,
            QStringLiteral("default/banco/chiusura_vendita/pagato_minore_dovuto"),
            QStringLiteral("default/banco/registra_pagamenti_su_conto_predefinito"),
            opz_ban2::kPrecisione};
}

bool CDlgDorvoOpzioniBanco2::OnEventPreLoad() {
    // Only causals of new counter-sale documents, as the causal combo lists them; listed before
    // the stored causal is known, so that a causal of another kind is not offered. A list that
    // cannot be read marks the page as not read, so that its keys stay as they are.
    m_beanCausale->SetCheckFNuovo(true);
    m_beanCausale->SetVenditaBanco(true);
    // Ties the bean to the list in an exchange of its own, in the showing direction (false);
    // DoDataExchange afterwards carries only the id.
    CDataExchange::Run(
        this, false, [this](CDataExchange* pDX) { DDX_BeanComboControl(pDX, m_cbCausale, *m_beanCausale); });
    // The WHERE clause repeats the two filters set on the bean, so a change to one has to be made
    // in the other. Ordering by id after the description keeps causals with equal descriptions in
    // a fixed order.
    try {
        FillList(
            m_cbCausale, {},
            QStringLiteral(
                "SELECT ID, DESCRIZIONE FROM CAUSALE WHERE ( F_NUOVO = 1 ) AND ( F_VENDITA_BANCO = 1 ) "
                "ORDER BY DESCRIZIONE, ID"),
            [](CSqlStatement& q) {
                // The id becomes the item's number and does not appear in the text: a row with id
                // 12 and description Vendita is shown as "Vendita" and carries 12.
                return CItem{q.Value(1).toString(), static_cast<long>(q.Value(0).toLongLong()), QString()};
            });
    } catch (const CDBException& e) {
        ReadingFailed(e);
    }
    m_cbPrecisionePrezzi->ResetContent();
    for (int n = 0; n <= 6; ++n)
        m_cbPrecisionePrezzi->AddString(QString::number(n));
    // Applies when no precision is stored; Write then stores this 2 although the list was never
    // visible.
    SelectByText(m_cbPrecisionePrezzi, QStringLiteral("2"));
    return true;
}

bool CDlgDorvoOpzioniBanco2::OnEventLoad() {
    // Stops before any key is read if the causals could not be listed.
    if (m_bReadFailed)
        return false;
    ReadFlags();
    // A missing key gives -1, the same value the member starts with, so it cannot be confused with
    // a causal whose id is 0.
    m_lCausale = IntValue(opz_ban2::kCausale, -1);
    if (Has(opz_ban2::kPrecisione))
        SelectByText(m_cbPrecisionePrezzi, Value(opz_ban2::kPrecisione));
    return true;
}

void CDlgDorvoOpzioniBanco2::DoDataExchange(CDataExchange* pDX) {
    COptionsPage::DoDataExchange(pDX);
    DDX_BeanComboText(pDX, m_cbCausale, *m_beanCausale, m_lCausale);
}

bool CDlgDorvoOpzioniBanco2::Write() {
    WriteFlags();
    PutInt(opz_ban2::kCausale, m_lCausale);
    // Stores the selected digit as text, so a stored precision from 0 to 6 that was selected on
    // loading is written back as it was.
    if (m_cbPrecisionePrezzi->GetCurSel() >= 0)
        Put(opz_ban2::kPrecisione, m_cbPrecisionePrezzi->currentText());
    return true;
}

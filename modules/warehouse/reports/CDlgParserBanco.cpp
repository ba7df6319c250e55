/*
 * Asks for the company, workstation, operator and dates of a counter report and turns the answers
 * into SQL conditions with bound values. The constructor builds the controls, the load step fills
 * them and enables those the report offers, and OK adds one condition for each filter in use. The
 * numbered parser slots tie the last two steps together: 0 is the workstation, 1 the operator, 2
 * the single day, 3 the end date and 4 the start date. A slot must mean the same in both, or a
 * disabled control would still filter.
 */
#include "warehouse/reports/CDlgParserBanco.h"

#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "platform/CClock.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/reports/ParserLayout.h"
#include "warehouse/reports/ParserSocieta.h"
#include "warehouse/reports/CParserCampoCollaboratore.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgParserBanco, CDorvoParserDialog)

namespace parser_banco {

// Starts on today and is not set again on load, so a period left untouched runs from today to
// today.
QDateEdit* giorno(QWidget* parent) {
    auto* picker = new QDateEdit(CClock::Now().date(), parent);
    picker->setDisplayFormat(QStringLiteral("dd MMMM yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace parser_banco

CDlgParserBanco::CDlgParserBanco(QWidget* parent, CDatabase* database)
    : CDorvoParserDialog(QStringLiteral("Seleziona dati per ..."), parent, database), m_beanSocieta(database),
      m_beanPostazione(database) {
    using namespace parser_banco;
    setWindowTitle(QStringLiteral("Seleziona dati per ..."));
    m_comboSocieta = new CExtComboBox(this);
    m_comboPostazione = new CExtComboBox(this);
    m_operatore = new CParserCampoCollaboratore(this, database, QStringLiteral(" *** Tutti gli operatori *** "), false);
    m_data = giorno(this);
    m_dallaData = giorno(this);
    m_allaData = giorno(this);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Società"), m_comboSocieta);
    form->addRow(QStringLiteral("Postazione"), m_comboPostazione);
    form->addRow(QStringLiteral("Data"), m_data);
    form->addRow(QStringLiteral("Operatore"), m_operatore);
    form->addRow(QStringLiteral("Dalla data"), m_dallaData);
    form->addRow(QStringLiteral("Alla data"), m_allaData);
    layout->addLayout(form);
    ParserLayout::OkAnnulla(this, layout);
    // The activated signal fires only on a choice by the user, not when code selects an item. The
    // load step therefore has to hand the company to the operator field itself.
    connect(m_comboSocieta, qOverload<int>(&QComboBox::activated), this, [this] { OnSocietaChanged(); });
    connect(m_comboPostazione, qOverload<int>(&QComboBox::activated), this, [this] { m_beanPostazione.Memorizza(); });
}

CDlgParserBanco::~CDlgParserBanco() = default;

void CDlgParserBanco::DoDataExchange(CDataExchange* pDX) {
    CDorvoParserDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboPostazione, m_beanPostazione);
}

// The order matters: the beans are tied to their combos first, then filled, then given an ID to
// select. The company must be loaded before the operator field asks for its ID.
bool CDlgParserBanco::OnEventLoad() {
    const CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser();
    m_beanSocieta.SetDatabase(GetDatabase());
    m_beanPostazione.SetDatabase(GetDatabase());
    m_operatore->SetDatabase(GetDatabase());
    CDataExchange::Run(this, false, [this](CDataExchange* pDX) {
        DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta);
        DDX_BeanComboControl(pDX, m_comboPostazione, m_beanPostazione);
    });
    m_comboSocieta->setEnabled(true);
    ParserSocieta::CaricaSocieta(m_beanSocieta);
    // Workstation: the user's own when offered, locked on it when mandatory.
    m_beanPostazione.AggiungiElementoNull(true, QStringLiteral(" *** Tutte le postazioni *** "),
                                          CBeanComboStringData::DEFAULT_NULL_DATA);
    m_beanPostazione.Carica();
    // The whole test comes before the question mark: with the slot off or no user, the null entry
    // for all workstations is selected, and OK then adds no workstation condition.
    m_beanPostazione.SetID(ParserHasEnabled(0) && user ? user->GetIDPOSTAZIONE()
                                                       : CBeanComboStringData::DEFAULT_NULL_DATA);
    m_beanPostazione.Seleziona();
    m_comboPostazione->setEnabled(ParserHasEnabled(0) && !ParserHasMandatory(0));
    // Operator: the user's collaborator likewise.
    m_operatore->SetId(ParserHasEnabled(1) && user ? user->GetIDREFERENCE() : -1);
    m_operatore->SetSocieta(m_beanSocieta.GetID());
    m_operatore->Abilita(ParserHasEnabled(1) && !ParserHasMandatory(1));
    // The dates have no mandatory lock, unlike the workstation and the operator: their slots only
    // switch them on or off.
    m_data->setEnabled(ParserHasEnabled(2));
    m_dallaData->setEnabled(ParserHasEnabled(4));
    m_allaData->setEnabled(ParserHasEnabled(3));
    return true;
}

// The bean must take over the combo's choice first, or the operator field would be given the
// previous company.
void CDlgParserBanco::OnSocietaChanged() {
    m_beanSocieta.Memorizza();
    m_operatore->SetSocieta(m_beanSocieta.GetID());
}

// Both beans take over what their combos show before their IDs are read, so the conditions match
// the screen.
bool CDlgParserBanco::OnEventOK() {
    m_beanSocieta.Memorizza();
    m_beanPostazione.Memorizza();
    const long operatore = m_operatore->GetId();
    // The company is always a condition and comes first: its text has no leading AND, while each
    // later one starts with it.
    AddConditionNumber(QStringLiteral("id_societa"), m_beanSocieta.GetID(), QStringLiteral("( SOC_ID = ? ) "));
    if (ParserHasEnabled(2)) {
        // The single day beats the period.
        AddConditionDay(QStringLiteral("data_movimento"), m_data->date(), EDay::eWhole,
                        QStringLiteral(" AND ( DATA_MOVIMENTO >= ? AND DATA_MOVIMENTO < ? ) "));
    } else {
        // The two ends are independent, so a report may offer just one and leave the period open
        // on the other side. With slots 3 and 4 both on, two conditions are added, and the upper
        // bound is exclusive.
        if (ParserHasEnabled(4))
            AddConditionDay(QStringLiteral("dalla_data"), m_dallaData->date(), EDay::eFrom,
                            QStringLiteral(" AND ( DATA_MOVIMENTO >= ? ) "));
        if (ParserHasEnabled(3))
            AddConditionDay(QStringLiteral("alla_data"), m_allaData->date(), EDay::eTo,
                            QStringLiteral(" AND ( DATA_MOVIMENTO < ? ) "));
    }
    // The slot alone is not enough: the entry for all workstations is a valid choice that must not
    // become a comparison with the null ID.
    if (ParserHasEnabled(0) && !m_beanPostazione.IsNullID())
        AddConditionText(QStringLiteral("postazione"), m_beanPostazione.GetID(),
                         QStringLiteral(" AND ( POSTAZIONE = ? ) "));
    if (ParserHasEnabled(1) && operatore != -1)
        AddConditionNumber(QStringLiteral("operatore_id"), operatore, QStringLiteral(" AND ( OPERATORE_ID = ? ) "));
    return true;
}

/*
 * Collects the filter of the payment-schedule reports and, on OK, turns it into named conditions
 * with their values. Beans stand behind the three combos: they are tied to the controls before
 * being loaded, and Memorizza brings the user's choice into them before an ID is read. The chosen
 * company also sets the company of the collaborator field. The report's bits are consulted twice,
 * to enable the fields on load and to add the conditions on OK, so both places must use the same
 * numbers.
 */
#include "warehouse/payments/reports/CDlgParserScadenzario1.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CExtComboBox.h"
#include "partners/tables/CDlgListaTipoPagamento.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/reports/ParserLayout.h"
#include "warehouse/reports/ParserSocieta.h"
#include "warehouse/reports/CParserCampoCollaboratore.h"
#include "warehouse/reports/CParserCampoSoggetto.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgParserScadenzario1, CDorvoParserDialog)

namespace parser_scadenzario {

// Starts without a date, which means no bound: OnEventOK skips a picker for which IsNone is true.
CDateTimeCtrlVuoto* senzaData(QWidget* parent) {
    auto* picker = new CDateTimeCtrlVuoto(parent);
    picker->SetFormat(QStringLiteral("dd/MM/yyyy"));
    picker->SetNone();
    return picker;
}

// The pickers are created as children of the dialog, but adding them to the group's layout makes
// the group their Qt parent, so they are shown, disabled and destroyed with it.
QGroupBox* periodo(QWidget* parent, const QString& title, CDateTimeCtrlVuoto* dal, CDateTimeCtrlVuoto* al) {
    auto* group = new QGroupBox(title, parent);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("dal"), dal);
    form->addRow(QStringLiteral("al"), al);
    return group;
}

} // namespace parser_scadenzario

CDlgParserScadenzario1::CDlgParserScadenzario1(QWidget* parent, CDatabase* database)
    : CDorvoParserDialog(QStringLiteral("Scadenzario"), parent, database), m_beanSocieta(database),
      m_beanTipoPagamento(database) {
    using namespace parser_scadenzario;
    setWindowTitle(QStringLiteral("Scadenzario"));
    m_comboSocieta = new CExtComboBox(this);
    m_soggetto = new CParserCampoSoggetto(this, database, CParserCampoSoggetto::eTutti, false);
    m_movimentoDal = senzaData(this);
    m_movimentoAl = senzaData(this);
    m_scadenzaDal = senzaData(this);
    m_scadenzaAl = senzaData(this);
    m_checkChiusi = new QCheckBox(QStringLiteral("Includi scadenzari chiusi"), this);
    m_comboTipo = new CExtComboBox(this);
    m_collaboratore = new CParserCampoCollaboratore(this, database, QString(), true);
    m_comboTipoPagamento = new CExtComboBox(this);
    auto* tipoPagamento = new QHBoxLayout;
    tipoPagamento->addWidget(m_comboTipoPagamento, 1);
    m_buttonTipoPagamento = ParserLayout::PulsanteCampo(QStringLiteral("..."), this, tipoPagamento);
    m_buttonTipoPagamentoX = ParserLayout::PulsanteCampo(QStringLiteral("X"), this, tipoPagamento);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Società"), m_comboSocieta);
    form->addRow(QStringLiteral("Soggetto:"), m_soggetto);
    layout->addLayout(form);
    layout->addWidget(periodo(this, QStringLiteral("Periodo movimento"), m_movimentoDal, m_movimentoAl));
    layout->addWidget(periodo(this, QStringLiteral("Periodo scadenze"), m_scadenzaDal, m_scadenzaAl));
    auto* altri = new QFormLayout;
    altri->addRow(QString(), m_checkChiusi);
    altri->addRow(QStringLiteral("Tipo scadenzario"), m_comboTipo);
    altri->addRow(QStringLiteral("Collaboratore"), m_collaboratore);
    altri->addRow(QStringLiteral("Tipo pagamento"), tipoPagamento);
    layout->addLayout(altri);
    ParserLayout::OkAnnulla(this, layout);
    // Adds an element with ID -1 for "no payment type" and selects it at once. OnEventOK reads -1
    // as no choice, so the filter starts out open.
    m_beanTipoPagamento.AggiungiElementoNull(true, QString(), -1);
    m_beanTipoPagamento.SetID(-1);
    // activated comes only from a choice by the user; OnEventLoad therefore hands the company to
    // the collaborator field itself.
    connect(m_comboSocieta, qOverload<int>(&QComboBox::activated), this, [this] { OnSocietaChanged(); });
    connect(m_comboTipo, qOverload<int>(&QComboBox::activated), this, [this] { m_beanTipo.Memorizza(); });
    connect(m_comboTipoPagamento, qOverload<int>(&QComboBox::activated), this,
            [this] { m_beanTipoPagamento.Memorizza(); });
    connect(m_buttonTipoPagamento, &QPushButton::clicked, this, [this] { OnScegliTipoPagamento(); });
    connect(m_buttonTipoPagamentoX, &QPushButton::clicked, this, [this] { m_beanTipoPagamento.Cancella(); });
}

CDlgParserScadenzario1::~CDlgParserScadenzario1() = default;

void CDlgParserScadenzario1::DoDataExchange(CDataExchange* pDX) {
    CDorvoParserDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboTipo, m_beanTipo);
    DDX_BeanComboControl(pDX, m_comboTipoPagamento, m_beanTipoPagamento);
}

bool CDlgParserScadenzario1::OnEventLoad() {
    // The constructor accepts a null database, so the beans and fields that query receive the
    // dialog's current one before any of them is loaded.
    m_beanSocieta.SetDatabase(GetDatabase());
    m_beanTipoPagamento.SetDatabase(GetDatabase());
    m_soggetto->SetDatabase(GetDatabase());
    m_collaboratore->SetDatabase(GetDatabase());
    // Ties the beans to their combos first; the loading and selecting below then have a control to
    // work on.
    CDataExchange::Run(this, false, [this](CDataExchange* pDX) {
        DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta);
        DDX_BeanComboControl(pDX, m_comboTipo, m_beanTipo);
        DDX_BeanComboControl(pDX, m_comboTipoPagamento, m_beanTipoPagamento);
    });
    m_comboSocieta->setEnabled(true);
    ParserSocieta::CaricaSocieta(m_beanSocieta);
    m_beanTipo.Carica();
    const bool attivo = ParserHasEnabled(4), passivo = ParserHasEnabled(5);
    // Bit 4 alone gives 1, bit 5 alone gives -1, both or neither give 0. The combo is enabled only
    // when both are set, since otherwise the report itself fixes the direction and there is
    // nothing to choose.
    m_beanTipo.SetID(attivo && !passivo ? 1 : passivo && !attivo ? -1 : 0);
    m_beanTipo.Seleziona();
    m_comboTipo->setEnabled(attivo && passivo);
    // Has to follow the loading of the companies, because it takes the ID of the company selected
    // there.
    m_collaboratore->SetSocieta(m_beanSocieta.GetID());
    m_collaboratore->Abilita(ParserHasEnabled(8));
    m_beanTipoPagamento.Carica();
    m_beanTipoPagamento.Seleziona();
    for (QWidget* w : {static_cast<QWidget*>(m_comboTipoPagamento), static_cast<QWidget*>(m_buttonTipoPagamento),
                       static_cast<QWidget*>(m_buttonTipoPagamentoX)})
        w->setEnabled(ParserHasEnabled(9));
    m_soggetto->Abilita(ParserHasEnabled(0));
    m_movimentoDal->setEnabled(ParserHasEnabled(1));
    m_movimentoAl->setEnabled(ParserHasEnabled(2));
    m_scadenzaDal->setEnabled(ParserHasEnabled(6));
    m_scadenzaAl->setEnabled(ParserHasEnabled(7));
    m_checkChiusi->setEnabled(ParserHasEnabled(3));
    ColoraCampo(m_comboSocieta, true);
    ColoraCampo(m_comboTipo, true);
    for (QWidget* w : {static_cast<QWidget*>(m_comboTipoPagamento), static_cast<QWidget*>(m_collaboratore->Combo()),
                       static_cast<QWidget*>(m_movimentoDal->Picker()), static_cast<QWidget*>(m_movimentoAl->Picker())})
        ColoraCampo(w, false);
    if (ParserHasEnabled(0))
        ColoraCampo(m_soggetto->Nome(), false);
    return true;
}

// Memorizza comes first: without it GetID would still return the previous company, and the
// collaborator field would be set for the wrong one.
void CDlgParserScadenzario1::OnSocietaChanged() {
    m_beanSocieta.Memorizza();
    m_collaboratore->SetSocieta(m_beanSocieta.GetID());
}

// Offers the full list of payment types and selects the one picked in the combo's bean; cancelling
// keeps the current type.
void CDlgParserScadenzario1::OnScegliTipoPagamento() {
    CDlgListaTipoPagamento lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() == IDOK)
        m_beanTipoPagamento.CaricaESeleziona(IDOK, lista.GetId());
}

// Gives the direction to filter by: 1, -1, or another value for no filter. When exactly one of
// bits 4 and 5 is set, that bit decides and the combo is not consulted; when neither is set the
// result is 0. With both set the user's choice in the combo counts.
long CDlgParserScadenzario1::Direzione() {
    const bool attivo = ParserHasEnabled(4), passivo = ParserHasEnabled(5);
    if (attivo != passivo)
        return attivo ? 1 : -1;
    if (!attivo)
        return 0;
    m_beanTipo.Memorizza();
    return m_beanTipo.GetID();
}

bool CDlgParserScadenzario1::OnEventOK() {
    m_beanSocieta.Memorizza();
    // Must stay the first condition and is always added: it is the only one without a leading AND.
    AddConditionNumber(QStringLiteral("id_societa"), m_beanSocieta.GetID(), QStringLiteral(" (SOC_ID = ?) "));
    const long direzione = Direzione();
    // Any other value, such as the 0 for both directions, adds nothing, so entries of either sign
    // are reported.
    if (direzione == 1 || direzione == -1)
        AddConditionNumber(QStringLiteral("f_attivo"), direzione, QStringLiteral(" AND (F_ATTIVO = ?) "));
    if (ParserHasEnabled(0) && m_soggetto->GetId() != -1)
        AddConditionNumber(QStringLiteral("id_soggetto"), m_soggetto->GetId(), QStringLiteral(" AND (ID_SOGGETTO = ?) "));
    // One row per date field, with the same bit that enables its picker in OnEventLoad. The lower
    // bounds use >= and the upper ones <, so eTo has to stand for the start of the next day: "al"
    // 31 March means before 1 April, and all of 31 March is included.
    const struct {
        CDateTimeCtrlVuoto* picker;
        int bit;
        const char* param;
        EDay bound;
        const char* fragment;
    } date[] = {
        {m_movimentoDal, 1, "data_movimento_dal", EDay::eFrom, " AND (DATA_MOVIMENTO >= ?) "},
        {m_movimentoAl, 2, "data_movimento_al", EDay::eTo, " AND (DATA_MOVIMENTO < ?) "},
        {m_scadenzaDal, 6, "data_scadenza_dal", EDay::eFrom, " AND (SC_DATA_SCADENZA >= ?) "},
        {m_scadenzaAl, 7, "data_scadenza_al", EDay::eTo, " AND (SC_DATA_SCADENZA < ?) "},
    };
    for (const auto& d : date)
        if (ParserHasEnabled(d.bit) && !d.picker->IsNone())
            AddConditionDay(QLatin1String(d.param), d.picker->GetDate(), d.bound, QLatin1String(d.fragment));
    // Works in reverse of the other fields: the condition is added when the box is not ticked,
    // leaving only rows with F_CHIUSO 0. Ticked, closed and open ones both pass; the same happens
    // when bit 3 is off.
    if (ParserHasEnabled(3) && !m_checkChiusi->isChecked())
        AddConditionNumber(QStringLiteral("f_chiuso"), 0, QStringLiteral(" AND (F_CHIUSO = ?) "));
    if (ParserHasEnabled(8)) {
        const long collaboratore = m_collaboratore->GetId();
        // -1 means that no collaborator is chosen.
        if (collaboratore != -1)
            AddConditionNumber(QStringLiteral("id_collaboratore"), collaboratore,
                               QStringLiteral(" AND (ID_COLLABORATORE = ?) "));
    }
    if (ParserHasEnabled(9)) {
        m_beanTipoPagamento.Memorizza();
        // Two forms of "no choice" are ruled out: a null ID, and the -1 of the empty element added
        // in the constructor.
        if (!m_beanTipoPagamento.IsNullID() && m_beanTipoPagamento.GetID() != -1)
            AddConditionNumber(QStringLiteral("id_tipo_pagamento"), m_beanTipoPagamento.GetID(),
                               QStringLiteral(" AND (ID_TIPO_PAGAMENTO = ?) "));
    }
    return true;
}

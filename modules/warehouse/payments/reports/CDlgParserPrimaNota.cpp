/*
 * Shows the filter fields of a cash-book report and, on OK, turns those in use into named
 * conditions with their values. OnEventLoad enables the optional fields by the report's bits and
 * OnEventOK tests the same bits again, so a field must keep the same bit number in both. The
 * company condition comes first and is always added; the others begin with AND and rely on it
 * being there.
 */
#include "warehouse/payments/reports/CDlgParserPrimaNota.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CExtComboBox.h"
#include "partners/tables/CDlgListaConto.h"
#include "platform/CClock.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/reports/ParserLayout.h"
#include "warehouse/reports/ParserSocieta.h"
#include "warehouse/reports/CParserCampoSoggetto.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgParserPrimaNota, CDorvoParserDialog)

namespace parser_prima_nota {

// Today shown, not ticked: no bound until the user ticks it.
CDateTimeCtrlVuoto* oggi(QWidget* parent) {
    auto* picker = new CDateTimeCtrlVuoto(parent);
    picker->SetFormat(QStringLiteral("dd/MM/yyyy"));
    picker->SetDate(CClock::Now().date());
    // Comes after SetDate, so that the picker ends up unticked whatever setting a date does to the
    // tick.
    picker->SetNone();
    return picker;
}

} // namespace parser_prima_nota

CDlgParserPrimaNota::CDlgParserPrimaNota(QWidget* parent, CDatabase* database)
    : CDorvoParserDialog(QStringLiteral("Prima nota"), parent, database), m_beanSocieta(database) {
    using namespace parser_prima_nota;
    setWindowTitle(QStringLiteral("Prima nota"));
    m_comboSocieta = new CExtComboBox(this);
    m_soggetto = new CParserCampoSoggetto(this, database, CParserCampoSoggetto::eTutti, false);
    m_editConto = new QLineEdit(this);
    // Read-only because the filter uses m_lIdConto: typed text would have no ID behind it.
    m_editConto->setReadOnly(true);
    auto* conto = new QHBoxLayout;
    conto->addWidget(m_editConto, 1);
    m_buttonConto = ParserLayout::PulsanteCampo(QStringLiteral("..."), this, conto);
    m_buttonContoX = ParserLayout::PulsanteCampo(QStringLiteral("X"), this, conto);
    m_dallaData = oggi(this);
    m_allaData = oggi(this);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Società"), m_comboSocieta);
    form->addRow(QStringLiteral("Soggetto"), m_soggetto);
    form->addRow(QStringLiteral("Conto"), conto);
    form->addRow(QStringLiteral("Dalla data"), m_dallaData);
    form->addRow(QStringLiteral("Alla data"), m_allaData);
    layout->addLayout(form);
    ParserLayout::OkAnnulla(this, layout);
    connect(m_buttonConto, &QPushButton::clicked, this, [this] { OnScegliConto(); });
    connect(m_buttonContoX, &QPushButton::clicked, this, [this] { SetConto(-1, QString()); });
}

CDlgParserPrimaNota::~CDlgParserPrimaNota() = default;

void CDlgParserPrimaNota::DoDataExchange(CDataExchange* pDX) {
    CDorvoParserDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta);
}

bool CDlgParserPrimaNota::OnEventLoad() {
    // The constructor accepts a null database, so the fields that query receive the dialog's
    // current one here, before anything is loaded.
    m_beanSocieta.SetDatabase(GetDatabase());
    m_soggetto->SetDatabase(GetDatabase());
    // The combo is tied to its bean before the companies are loaded into that bean.
    CDataExchange::Run(this, false,
                       [this](CDataExchange* pDX) { DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta); });
    m_comboSocieta->setEnabled(true);
    ParserSocieta::CaricaSocieta(m_beanSocieta);
    m_soggetto->Abilita(ParserHasEnabled(0));
    m_buttonConto->setEnabled(ParserHasEnabled(1));
    m_buttonContoX->setEnabled(ParserHasEnabled(1));
    m_dallaData->setEnabled(ParserHasEnabled(2));
    m_allaData->setEnabled(ParserHasEnabled(3));
    for (QWidget* w : {static_cast<QWidget*>(m_soggetto->Nome()), static_cast<QWidget*>(m_editConto),
                       static_cast<QWidget*>(m_dallaData->Picker()), static_cast<QWidget*>(m_allaData->Picker())})
        ColoraCampo(w, false);
    return true;
}

// Keeps ID and text together: any ID of 0 or less empties the text, so the field shows no account
// when OnEventOK would add no condition. The X button uses this with -1.
void CDlgParserPrimaNota::SetConto(long id, const QString& descrizione) {
    m_lIdConto = id;
    m_editConto->setText(id > 0 ? descrizione : QString());
}

void CDlgParserPrimaNota::OnScegliConto() {
    // Copies the combo's current choice into the bean, so that GetID below gives the company now
    // on screen. Cancelling the list keeps the account chosen before.
    m_beanSocieta.Memorizza();
    CDlgListaConto lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    lista.SetSocieta(m_beanSocieta.GetID());
    if (lista.DoModal() == IDOK)
        SetConto(lista.GetId(), lista.GetDescrizione());
}

bool CDlgParserPrimaNota::OnEventOK() {
    m_beanSocieta.Memorizza();
    AddConditionNumber(QStringLiteral("id_societa"), m_beanSocieta.GetID(), QStringLiteral("( ID_SOCIETA = ? ) "));
    // The ID must be at least 1, so an empty partner field adds no condition even when its bit is
    // on.
    if (ParserHasEnabled(0) && m_soggetto->GetId() >= 1)
        AddConditionNumber(QStringLiteral("id_soggetto"), m_soggetto->GetId(),
                           QStringLiteral(" AND ( ID_SOGGETTO = ? ) "));
    if (ParserHasEnabled(1) && m_lIdConto >= 1)
        AddConditionNumber(QStringLiteral("id_conto"), m_lIdConto, QStringLiteral(" AND ( ID_CONTO = ? ) "));
    if (ParserHasEnabled(2) && !m_dallaData->IsNone())
        AddConditionDay(QStringLiteral("data_registrazione_dal"), m_dallaData->GetDate(), EDay::eFrom,
                        QStringLiteral(" AND ( DATA_REGISTRAZIONE >= ? ) "));
    // The upper bound is compared with <, so eTo has to stand for the start of the next day: an
    // end of 31 March means before 1 April and keeps an entry of 31 March at 18:00.
    if (ParserHasEnabled(3) && !m_allaData->IsNone())
        AddConditionDay(QStringLiteral("data_registrazione_al"), m_allaData->GetDate(), EDay::eTo,
                        QStringLiteral(" AND ( DATA_REGISTRAZIONE < ? ) "));
    return true;
}

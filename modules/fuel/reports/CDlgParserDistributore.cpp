/*
 * Builds the selection form of the fuel-station reports and turns the choices into SQL conditions
 * and named parameters. The enable bits drive both ends: OnEventLoad enables the fields by them,
 * and OnEventOK uses them to decide which conditions to add besides the company and the article
 * type, which are added on each accepted OK. TipoArticolo gives the label, the article field and
 * the condition the same type. The date pickers follow the year field: ImpostaAnno confines them
 * to one year, and haData tells a chosen day from none.
 */
#include "fuel/reports/CDlgParserDistributore.h"

#include "controls/CExtComboBox.h"
#include "fuel/masters/CDlgListaCisterna.h"
#include "fuel/masters/CFuelSiteSelectors.h"
#include "platform/CClock.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/reports/CParserCampoArticolo.h"
#include "warehouse/reports/CParserCampoSede.h"
#include "warehouse/reports/CParserCampoSoggetto.h"
#include "warehouse/reports/ParserLayout.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgParserDistributore, CDorvoParserDialog)

namespace parser_distributore {

// A picker that may show no date: its minimum, the day before the range, reads as none.
QDateEdit* giorno(QWidget* parent) {
    auto* picker = new QDateEdit(parent);
    picker->setCalendarPopup(true);
    // Qt shows this text while the date equals the minimum. It is a blank because an empty text
    // would switch the feature off and show the minimum date itself.
    picker->setSpecialValueText(QStringLiteral(" "));
    return picker;
}

// The test is relative to the picker's current minimum, so it must be made before the range is
// moved.
bool haData(const QDateEdit* picker) {
    return picker->date() != picker->minimumDate();
}

} // namespace parser_distributore

CDlgParserDistributore::CDlgParserDistributore(QWidget* parent, CDatabase* database)
    : CDorvoParserDialog(IDD, parent, database), m_beanSocieta(database) {
    using namespace parser_distributore;
    setWindowTitle(QStringLiteral("Seleziona dati di stampa"));
    m_comboSocieta = new CExtComboBox(this);
    m_labelArticolo = new QLabel(QStringLiteral("Carburante"), this);
    m_articolo = new CParserCampoArticolo(this, database);
    auto* cisterna = new QWidget(this);
    auto* rigaCisterna = new QHBoxLayout(cisterna);
    rigaCisterna->setContentsMargins(0, 0, 0, 0);
    m_cisternaCodice = new QLineEdit(cisterna);
    // Code and description are read-only and are filled together by SetCisterna, which keeps them
    // a pair.
    m_cisternaCodice->setReadOnly(true);
    m_cisternaCodice->setMaximumWidth(120);
    m_cisternaDescrizione = new QLineEdit(cisterna);
    m_cisternaDescrizione->setReadOnly(true);
    rigaCisterna->addWidget(m_cisternaCodice);
    rigaCisterna->addWidget(m_cisternaDescrizione, 1);
    m_cisternaScegli = ParserLayout::PulsanteCampo(QStringLiteral("..."), cisterna, rigaCisterna);
    m_cisternaPulisci = ParserLayout::PulsanteCampo(QStringLiteral("X"), cisterna, rigaCisterna);
    m_fornitore = new CParserCampoSoggetto(this, database, CParserCampoSoggetto::eFornitori, false);
    m_cliente = new CParserCampoSoggetto(this, database, CParserCampoSoggetto::eClienti, false);
    m_deposito = new CParserCampoSede(this, database);
    m_dallaData = giorno(this);
    m_allaData = giorno(this);
    m_anno = new QLineEdit(this);
    // A short year such as 25 still passes this validator; OnAnnoModificato ignores it and
    // OnEventOK refuses it.
    m_anno->setValidator(new QIntValidator(0, 9999, m_anno));
    for (QWidget* campo : {static_cast<QWidget*>(m_articolo->Codice()), static_cast<QWidget*>(m_articolo->Descrizione()),
                           static_cast<QWidget*>(m_cisternaCodice), static_cast<QWidget*>(m_cisternaDescrizione),
                           static_cast<QWidget*>(m_fornitore->Nome()), static_cast<QWidget*>(m_cliente->Nome())})
        ColoraCampo(campo, false);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Società"), m_comboSocieta);
    form->addRow(m_labelArticolo, m_articolo);
    form->addRow(QStringLiteral("Cisterna"), cisterna);
    form->addRow(QStringLiteral("Fornitore"), m_fornitore);
    form->addRow(QStringLiteral("Cliente"), m_cliente);
    form->addRow(QStringLiteral("Deposito"), m_deposito);
    form->addRow(QStringLiteral("Dalla data"), m_dallaData);
    form->addRow(QStringLiteral("Alla data"), m_allaData);
    form->addRow(QStringLiteral("Anno"), m_anno);
    layout->addLayout(form);
    ParserLayout::OkAnnulla(this, layout);
    // The activated signal comes from the user's choice, not from a selection made by code, so
    // OnEventLoad has to pass the company to the depot field itself.
    connect(m_comboSocieta, qOverload<int>(&QComboBox::activated), this, [this] {
        m_beanSocieta.Memorizza();
        m_deposito->SetSocieta(m_beanSocieta.GetID());
    });
    connect(m_cisternaScegli, &QPushButton::clicked, this, [this] { OnScegliCisterna(); });
    connect(m_cisternaPulisci, &QPushButton::clicked, this, [this] { SetCisterna(QString(), QString()); });
    connect(m_anno, &QLineEdit::editingFinished, this, [this] { OnAnnoModificato(); });
}

CDlgParserDistributore::~CDlgParserDistributore() = default;

void CDlgParserDistributore::DoDataExchange(CDataExchange* pDX) {
    CDorvoParserDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta);
}

// Fuel is the fallback: with both bits set, or with neither, the result is 4.
long CDlgParserDistributore::TipoArticolo() const {
    return ParserHasEnabled(11) && !ParserHasEnabled(10) ? 5 : 4;
}

// Moves both pickers to the given year and keeps a chosen day only if it lies in that year. For
// 2024 the range runs from 31 December 2023, which stands for no date, to 31 December 2024. A
// picker on 5 March 2024 keeps its day; when the year becomes 2025 it is emptied.
void CDlgParserDistributore::ImpostaAnno(int anno) {
    for (QDateEdit* picker : {m_dallaData, m_allaData}) {
        // Both values are read before setDateRange, which clamps the date into the new range.
        // Going back from 2024 to 2022, an empty picker would be clamped to 31 December 2022 and
        // pass for a choice.
        const bool vuoto = !parser_distributore::haData(picker);
        const QDate scelta = picker->date();
        picker->setDateRange(QDate(anno, 1, 1).addDays(-1), QDate(anno, 12, 31));
        picker->setDate(vuoto || scelta.year() != anno ? picker->minimumDate() : scelta);
    }
}

void CDlgParserDistributore::OnAnnoModificato() {
    qlonglong anno = 0;
    if (ParseWholeNumber(m_anno->text(), anno) && anno >= 1000 && anno <= 9999)
        ImpostaAnno(int(anno));
}

bool CDlgParserDistributore::OnEventLoad() {
    // The constructor's database may be null, its default, so the fields are given the dialog's
    // database again here.
    m_beanSocieta.SetDatabase(GetDatabase());
    m_articolo->SetDatabase(GetDatabase());
    m_fornitore->SetDatabase(GetDatabase());
    m_cliente->SetDatabase(GetDatabase());
    m_deposito->SetDatabase(GetDatabase());
    const int anno = CClock::Now().date().year();
    m_anno->setText(QString::number(anno));
    ImpostaAnno(anno);
    // ImpostaAnno keeps a day that lies in the current year, so the pickers are emptied explicitly
    // and the form opens without a period.
    m_dallaData->setDate(m_dallaData->minimumDate());
    m_allaData->setDate(m_allaData->minimumDate());
    CDataExchange::Run(this, false, [this](CDataExchange* pDX) { DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta); });
    m_beanSocieta.Carica();
    // The user's company is a fallback for a bean left without one after loading. It has to be set
    // before the depot field receives the ID below.
    if (m_beanSocieta.GetID() < 1)
        m_beanSocieta.SetID(CFuelSiteSelectors::UserCompany());
    m_beanSocieta.Seleziona();
    m_comboSocieta->setEnabled(true);
    m_deposito->SetSocieta(m_beanSocieta.GetID());
    m_labelArticolo->setText(TipoArticolo() == 5 ? QStringLiteral("Lubrificante") : QStringLiteral("Carburante"));
    m_articolo->SetTipoArticolo(TipoArticolo());
    m_articolo->Abilita(ParserHasEnabled(0));
    m_cisternaScegli->setEnabled(ParserHasEnabled(1));
    m_cisternaPulisci->setEnabled(ParserHasEnabled(1));
    m_fornitore->Abilita(ParserHasEnabled(2));
    m_cliente->Abilita(ParserHasEnabled(3));
    m_deposito->Abilita(ParserHasEnabled(4));
    // Each picker serves two bits, one for days and one for months, and either is enough to enable
    // it.
    m_dallaData->setEnabled(ParserHasEnabled(5) || ParserHasEnabled(7));
    m_allaData->setEnabled(ParserHasEnabled(6) || ParserHasEnabled(8));
    // With the month bit alone the day is hidden but still part of the value; OnEventOK then takes
    // just the month. With both bits the day format stays.
    if (ParserHasEnabled(7) && !ParserHasEnabled(5))
        m_dallaData->setDisplayFormat(QStringLiteral("MMMM yyyy"));
    if (ParserHasEnabled(8) && !ParserHasEnabled(6))
        m_allaData->setDisplayFormat(QStringLiteral("MMMM yyyy"));
    m_anno->setEnabled(ParserHasEnabled(9));
    return true;
}

// An empty code clears both fields whatever description comes with it, so no description is left
// without its code.
void CDlgParserDistributore::SetCisterna(const QString& codice, const QString& descrizione) {
    m_cisternaCodice->setText(codice);
    m_cisternaDescrizione->setText(codice.isEmpty() ? QString() : descrizione);
}

void CDlgParserDistributore::OnScegliCisterna() {
    CDlgListaCisterna lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    // Cancelling, or confirming without a tank, leaves the earlier choice in place.
    if (lista.DoModal() == IDOK && !lista.GetID().isEmpty())
        SetCisterna(lista.GetID(), lista.GetDescrizione());
}

bool CDlgParserDistributore::OnEventOK() {
    using namespace parser_distributore;
    m_beanSocieta.Memorizza();
    const long tipo = TipoArticolo();
    // the year first: a year that is no year changes nothing
    qlonglong anno = 0;
    if (ParserHasEnabled(9)) {
        const QString testo = m_anno->text().trimmed();
        // Exactly four digits are required: 0999 passes, 25 and a blank field are refused. The
        // dialog stays open with the focus on the year.
        if (!QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(testo).hasMatch() ||
            !ParseWholeNumber(testo, anno)) {
            AfxMessageBox(QStringLiteral("Inserire l'anno con quattro cifre."), MB_ICONEXCLAMATION);
            m_anno->setFocus();
            return false;
        }
    }
    // This piece has no leading AND, while the later ones each start with one, so it must be added
    // first and without a test. With a depot chosen the pieces read ( SOC_ID = ? ) AND (
    // ID_TIPO_ARTICOLO = ? ) AND ( DEP_ID = ? ).
    AddConditionNumber(QStringLiteral("id_societa"), m_beanSocieta.GetID(), QStringLiteral(" ( SOC_ID = ? ) "));
    AddConditionNumber(QStringLiteral("id_tipo_articolo"), tipo, QStringLiteral(" AND ( ID_TIPO_ARTICOLO = ? ) "));
    if (ParserHasEnabled(10) && !m_articolo->GetCodice().isEmpty()) {
        AddConditionText(QStringLiteral("id_articolo"), m_articolo->GetCodice(),
                         QStringLiteral(" AND ( ID_ARTICOLO = ? ) "));
        AddParam(QStringLiteral("f_tipo"), tipo);
    }
    // An ID of 0 or less means nothing chosen: no condition is added and the customer does not
    // restrict the report. Supplier and depot work the same way.
    if (ParserHasEnabled(3) && m_cliente->GetId() > 0)
        AddConditionNumber(QStringLiteral("id_cliente"), m_cliente->GetId(), QStringLiteral(" AND ( CLI_ID = ? ) "));
    if (ParserHasEnabled(2) && m_fornitore->GetId() > 0)
        AddConditionNumber(QStringLiteral("id_fornitore"), m_fornitore->GetId(),
                           QStringLiteral(" AND ( FORN_ID = ? ) "));
    const long deposito = m_deposito->GetId();
    if (ParserHasEnabled(4) && deposito > 0)
        AddConditionNumber(QStringLiteral("id_deposito"), deposito, QStringLiteral(" AND ( DEP_ID = ? ) "));
    // Only the month number is compared: March gives MESE >= 3 with no year in it. The year is
    // restricted separately by the ANNO condition when bit 9 is set.
    if (ParserHasEnabled(7) && haData(m_dallaData))
        AddConditionMonth(QStringLiteral("mese_dal"), m_dallaData->date().month(), QStringLiteral(" AND ( MESE >= ? ) "));
    if (ParserHasEnabled(8) && haData(m_allaData))
        AddConditionMonth(QStringLiteral("mese_al"), m_allaData->date().month(), QStringLiteral(" AND ( MESE <= ? ) "));
    if (ParserHasEnabled(5) && haData(m_dallaData))
        AddConditionDay(QStringLiteral("data_dal"), m_dallaData->date(), EDay::eFrom, QStringLiteral(" AND ( DATA >= ? ) "));
    // The end uses a strict less-than where the start uses >=, so the operator must stay in step
    // with the bound AddConditionDay makes for EDay::eTo.
    if (ParserHasEnabled(6) && haData(m_allaData))
        AddConditionDay(QStringLiteral("data_al"), m_allaData->date(), EDay::eTo, QStringLiteral(" AND ( DATA < ? ) "));
    if (ParserHasEnabled(1) && !m_cisternaCodice->text().isEmpty())
        AddConditionText(QStringLiteral("id_cisterna"), m_cisternaCodice->text(),
                         QStringLiteral(" AND ( ID_CISTERNA = ? ) "));
    if (ParserHasEnabled(9))
        AddConditionNumber(QStringLiteral("anno"), anno, QStringLiteral(" AND ( ANNO = ? ) "));
    return true;
}

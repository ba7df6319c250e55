/*
 * Collects the filter for the cash-journal reports and turns the choices into parameters and SQL
 * conditions. The constructor builds the controls, OnEventLoad() fills them and enables them by
 * the parser's bits, and picking another company reloads the accounts. OnEventOK() then hands the
 * result to the base class through its AddParam and AddCondition calls. A field's bit number has
 * to be the same wherever it is coloured, enabled, checked or turned into a condition.
 */
#include "warehouse/payments/cashjournal/CDlgParserGiornaleCassa.h"

#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/reports/ParserLayout.h"
#include "warehouse/reports/ParserSocieta.h"
#include "warehouse/reports/CParserCampoSoggetto.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Creation through the run-time class needs a constructor that can be called without arguments, so
// both parameters must keep their defaults.
IMPLEMENT_DYNCREATE(CDlgParserGiornaleCassa, CDorvoParserDialog)

namespace parser_giornale_cassa {

QDateTimeEdit* giornoEOra(QWidget* parent, const QDateTime& value) {
    auto* picker = new QDateTimeEdit(value, parent);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    picker->setCalendarPopup(true);
    return picker;
}

// First entry of both the account and the type combo. Its data is -1 in the first and 0 in the
// second, and OnEventOK() adds no condition for either value.
const QString kTutti = QStringLiteral(" **** Tutti **** ");

} // namespace parser_giornale_cassa

CDlgParserGiornaleCassa::CDlgParserGiornaleCassa(QWidget* parent, CDatabase* database)
    : CDorvoParserDialog(QStringLiteral("Seleziona dati di stampa"), parent, database), m_beanSocieta(database) {
    using namespace parser_giornale_cassa;
    setWindowTitle(QStringLiteral("Seleziona dati di stampa"));
    const QDateTime adesso = CClock::Now();
    m_comboSocieta = new CExtComboBox(this);
    m_comboConto = new QComboBox(this);
    // The period opens at midnight on 1 January of the current year: on 15 March 2024 it runs from
    // 01/01/2024 00:00 to now.
    m_dallaData = giornoEOra(this, QDateTime(QDate(adesso.date().year(), 1, 1), QTime(0, 0)));
    m_allaData = giornoEOra(this, adesso);
    m_soggetto = new CParserCampoSoggetto(this, database, CParserCampoSoggetto::eTutti, false);
    m_comboTipo = new QComboBox(this);
    m_comboTipo->addItem(kTutti, 0);
    m_comboTipo->addItem(QStringLiteral("Movimenti di ENTRATA"), 1);
    m_comboTipo->addItem(QStringLiteral("Movimenti di USCITA"), -1);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Società"), m_comboSocieta);
    form->addRow(QStringLiteral("Conto"), m_comboConto);
    form->addRow(QStringLiteral("Dalla data"), m_dallaData);
    form->addRow(QStringLiteral("Alla data"), m_allaData);
    form->addRow(QStringLiteral("Soggetto"), m_soggetto);
    form->addRow(QStringLiteral("Tipo movimentazione"), m_comboTipo);
    layout->addLayout(form);
    ParserLayout::OkAnnulla(this, layout);
    // activated fires only on a choice by the user, so filling the company combo in OnEventLoad()
    // does not cause an extra reading of the accounts.
    connect(m_comboSocieta, qOverload<int>(&QComboBox::activated), this, [this] { OnSocietaChanged(); });
}

CDlgParserGiornaleCassa::~CDlgParserGiornaleCassa() = default;

void CDlgParserGiornaleCassa::DoDataExchange(CDataExchange* pDX) {
    CDorvoParserDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta);
}

bool CDlgParserGiornaleCassa::LoadComboConto() {
    m_comboConto->clear();
    m_comboConto->addItem(parser_giornale_cassa::kTutti, -1);
    try {
        CODBCRecordset set(GetDatabase());
        set.addFilterParam(static_cast<qlonglong>(m_beanSocieta.GetID()));
        set.Open("SELECT ID, DESCRIZIONE FROM CONTO_COMPLETO WHERE ID_SOCIETA = ? ORDER BY DESCRIZIONE, ID",
                 CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !set.IsEOF(); set.MoveNext())
            m_comboConto->addItem(set.GetString("DESCRIZIONE"), static_cast<qlonglong>(set.GetLong("ID")));
        set.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        m_comboConto->setCurrentIndex(0);
        return false;
    }
    m_comboConto->setCurrentIndex(0);
    return true;
}

bool CDlgParserGiornaleCassa::OnEventLoad() {
    m_beanSocieta.SetDatabase(GetDatabase());
    m_soggetto->SetDatabase(GetDatabase());
    CDataExchange::Run(this, false,
                       [this](CDataExchange* pDX) { DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta); });
    m_comboSocieta->setEnabled(true);
    ParserSocieta::CaricaSocieta(m_beanSocieta);
    ColoraCampoPerBit(m_soggetto->Nome(), 3);
    ColoraCampoPerBit(m_comboConto, 0);
    ColoraCampoPerBit(m_comboTipo, 4);
    ColoraCampo(m_dallaData, false);
    ColoraCampo(m_allaData, false);
    // This must follow CaricaSocieta(), since the query filters by the bean's company ID. If it
    // fails the dialog still opens, but of the filter fields only the company stays enabled.
    const bool letti = LoadComboConto();
    m_comboConto->setEnabled(letti && ParserHasEnabled(0));
    m_dallaData->setEnabled(letti && ParserHasEnabled(1));
    m_allaData->setEnabled(letti && ParserHasEnabled(2));
    m_soggetto->Abilita(letti && ParserHasEnabled(3));
    m_comboTipo->setEnabled(letti && ParserHasEnabled(4));
    return true;
}

void CDlgParserGiornaleCassa::OnSocietaChanged() {
    // The bean has to take over the new choice first, because LoadComboConto() reads the company
    // from it and not from the combo.
    m_beanSocieta.Memorizza();
    LoadComboConto();
}

bool CDlgParserGiornaleCassa::CheckMandatoryFields() {
    if (ParserHasMandatory(3) && m_soggetto->GetId() <= 0) {
        AfxMessageBox(QStringLiteral("Selezionare il soggetto"), MB_ICONINFORMATION);
        m_soggetto->Scegli()->setFocus();
        return false;
    }
    return true;
}

bool CDlgParserGiornaleCassa::OnEventOK() {
    // With no current item the account counts as -1, the same as all accounts.
    const long conto = m_comboConto->currentIndex() >= 0 ? m_comboConto->currentData().toLongLong() : -1;
    m_beanSocieta.Memorizza();
    // These start as NULL so that each parameter exists even when its field is disabled or left
    // open; the calls below give values only to the fields in use.
    for (const char* name : {"id_soggetto", "id_conto", "data_dal", "data_al", "f_attivo"})
        AddParam(QLatin1String(name), QStringLiteral("NULL"));
    AddConditionNumber(QStringLiteral("id_societa"), m_beanSocieta.GetID(), QStringLiteral("( SOC_ID = ? ) "));
    if (ParserHasEnabled(3) && m_soggetto->GetId() > 0)
        AddConditionNumber(QStringLiteral("id_soggetto"), m_soggetto->GetId(),
                           QStringLiteral(" AND ( ID_SOGGETTO = ? ) "));
    if (ParserHasEnabled(0) && conto > 0)
        AddConditionNumber(QStringLiteral("id_conto"), conto, QStringLiteral(" AND ( CONTO_ID = ? ) "));
    // Whole days: from the first day's start to before the day after the last.
    if (ParserHasEnabled(1))
        AddConditionDay(QStringLiteral("data_dal"), m_dallaData->date(), EDay::eFrom,
                        QStringLiteral(" AND ( DATA >= ? ) "));
    // Only date() is passed, so the time shown in the picker has no effect: 31/03/2024 09:00 and
    // 31/03/2024 18:00 give the same limit.
    if (ParserHasEnabled(2))
        AddConditionDay(QStringLiteral("data_al"), m_allaData->date(), EDay::eTo, QStringLiteral(" AND ( DATA < ? ) "));
    // The data 1 or -1 is compared with F_ATTIVO as it stands; 0 means both directions.
    const long tipo = m_comboTipo->currentData().toLongLong();
    if (ParserHasEnabled(4) && tipo != 0)
        AddConditionNumber(QStringLiteral("f_attivo"), tipo, QStringLiteral(" AND ( F_ATTIVO = ? ) "));
    return true;
}

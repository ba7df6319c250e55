/*
 * Collects the criteria of a container report and turns them into numbered, month and day
 * conditions. Loading hands the database to the fields, ties the company combo to its bean and
 * enables each field by its bit; the mandatory check refuses missing input; OK writes one
 * condition for each enabled field that has a value. The company bean is shared by the combo, the
 * depot list and the condition, so the combo's selection is stored into it before its ID is read.
 */
#include "warehouse/reports/CDlgParserStampeVuoti.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CExtComboBox.h"
#include "platform/CClock.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/reports/CParserCampoScelta.h"
#include "warehouse/reports/CParserCampoSoggetto.h"
#include "warehouse/reports/ParserLayout.h"
#include "warehouse/reports/ParserSocieta.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgParserStampeVuoti, CDorvoParserDialog)

CDlgParserStampeVuoti::CDlgParserStampeVuoti(QWidget* parent, CDatabase* database)
    : CDorvoParserDialog(8144, parent, database), m_beanSocieta(database) {
    setWindowTitle(QStringLiteral("Vuoti"));
    m_comboSocieta = new CExtComboBox(this);
    m_editAnno = ParserLayout::Anno(this);
    m_dallaData = ParserLayout::Giorno(this);
    m_allaData = ParserLayout::Giorno(this);
    m_cliente = new CParserCampoSoggetto(this, database, CParserCampoSoggetto::eClienti, false);
    m_fornitore = new CParserCampoSoggetto(this, database, CParserCampoSoggetto::eFornitori, false);
    // The function runs when the depot list is opened, not here. It stores the combo's selection
    // first, so the list shows the sites of the company selected at that moment.
    m_deposito = new CParserCampoScelta(this, false, CParserCampoScelta::ListaSedi(this, [this] {
                                            m_beanSocieta.Memorizza();
                                            return m_beanSocieta.GetID();
                                        }));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Società"), m_comboSocieta);
    form->addRow(QStringLiteral("Anno"), m_editAnno);
    form->addRow(QStringLiteral("Dalla data"), m_dallaData);
    form->addRow(QStringLiteral("Alla data"), m_allaData);
    form->addRow(QStringLiteral("Cliente"), m_cliente);
    form->addRow(QStringLiteral("Fornitore"), m_fornitore);
    form->addRow(QStringLiteral("Deposito"), m_deposito);
    layout->addLayout(form);
    ParserLayout::OkAnnulla(this, layout);
    CDateTimeCtrlVuoto::FollowYear(m_editAnno, {m_dallaData, m_allaData});
    connect(m_comboSocieta, qOverload<int>(&QComboBox::activated), this, [this] { m_beanSocieta.Memorizza(); });
}

CDlgParserStampeVuoti::~CDlgParserStampeVuoti() = default;

void CDlgParserStampeVuoti::DoDataExchange(CDataExchange* pDX) {
    CDorvoParserDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta);
}

// Puts the fields into their starting state: current year, no dates, companies loaded, and each
// input open or closed according to the enable mask.
bool CDlgParserStampeVuoti::OnEventLoad() {
    const int anno = CClock::Now().date().year();
    // The constructor accepts a null database, so the bean and the two party fields receive the
    // dialog's database here, before the companies are loaded.
    m_beanSocieta.SetDatabase(GetDatabase());
    m_cliente->SetDatabase(GetDatabase());
    m_fornitore->SetDatabase(GetDatabase());
    // The pickers start without a date; OnEventOK tests isValid, so a picker left empty adds no
    // condition.
    m_dallaData->SetDate(QDate());
    m_allaData->SetDate(QDate());
    m_editAnno->setText(QString::number(anno));
    m_dallaData->SetYearRange(anno);
    m_allaData->SetYearRange(anno);
    // The combo is tied to the bean before CaricaSocieta works on that bean.
    CDataExchange::Run(this, false,
                       [this](CDataExchange* pDX) { DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta); });
    ParserSocieta::CaricaSocieta(m_beanSocieta);
    m_comboSocieta->setEnabled(true);
    // A month bit shows its picker as months, else a day bit as days.
    const struct {
        CDateTimeCtrlVuoto* picker;
        unsigned long mese;
        unsigned long giorno;
    } pickers[] = {{m_dallaData, 5, 3}, {m_allaData, 6, 4}};
    // Each picker is judged on its own bits. With bits 3 and 6 set, the first shows days and the
    // second months; with neither of its bits, a picker stays in day display and is disabled.
    for (const auto& p : pickers) {
        if (ParserHasEnabled(p.mese))
            p.picker->SetMonthDisplay();
        else
            p.picker->SetDayDisplay();
        p.picker->setEnabled(ParserHasEnabled(p.mese) || ParserHasEnabled(p.giorno));
    }
    m_cliente->Abilita(ParserHasEnabled(1));
    m_fornitore->Abilita(ParserHasEnabled(0));
    m_deposito->Abilita(ParserHasEnabled(2));
    m_editAnno->setEnabled(ParserHasEnabled(7));
    ColoraCampoPerBit(m_cliente->Nome(), 1);
    ColoraCampo(m_deposito->Descrizione(), false);
    ColoraCampo(m_fornitore->Nome(), false);
    return true;
}

// Stops at the first missing value, reports it and moves the focus to the control that can supply
// it. An ID of 0 or below counts as no customer.
bool CDlgParserStampeVuoti::CheckMandatoryFields() {
    if (ParserHasMandatory(1) && m_cliente->GetId() <= 0) {
        AfxMessageBox(QStringLiteral("Selezionare il cliente"), MB_ICONERROR);
        m_cliente->Scegli()->setFocus();
        return false;
    }
    int anno = 0;
    // YearOf both judges the text and yields the number; the number is dropped here and read again
    // in OnEventOK.
    if (ParserHasEnabled(7) && !CDateTimeCtrlVuoto::YearOf(m_editAnno->text(), anno)) {
        AfxMessageBox(QStringLiteral("Inserire l'anno!"), MB_ICONERROR);
        m_editAnno->setFocus();
        return false;
    }
    return true;
}

// The company fragment is the one without a leading AND, so it has to be added first; every later
// fragment continues it. IDs below 1 mean nothing was chosen and leave their filter out.
bool CDlgParserStampeVuoti::OnEventOK() {
    m_beanSocieta.Memorizza();
    AddConditionNumber(QStringLiteral("id_societa"), m_beanSocieta.GetID(), QStringLiteral(" ( S_ID = ? ) "));
    if (ParserHasEnabled(1) && m_cliente->GetId() >= 1)
        AddConditionNumber(QStringLiteral("id_cliente"), m_cliente->GetId(), QStringLiteral(" AND ( CL_FAT_ID = ? ) "));
    if (ParserHasEnabled(0) && m_fornitore->GetId() >= 1)
        AddConditionNumber(QStringLiteral("id_fornitore"), m_fornitore->GetId(), QStringLiteral(" AND ( FORN_ID = ? ) "));
    if (ParserHasEnabled(2) && m_deposito->GetId() >= 1)
        AddConditionNumber(QStringLiteral("id_deposito"), m_deposito->GetId(), QStringLiteral(" AND ( DEP_ID = ? ) "));
    const QDate dal = m_dallaData->GetDate();
    const QDate al = m_allaData->GetDate();
    // Only the month number is compared. A picker on March 2024 gives MESE_MOVIMENTO >= 3, and the
    // year takes part solely through the separate year condition.
    if (ParserHasEnabled(5) && dal.isValid())
        AddConditionMonth(QStringLiteral("mese_dal"), dal.month(), QStringLiteral(" AND ( MESE_MOVIMENTO >= ? ) "));
    if (ParserHasEnabled(6) && al.isValid())
        AddConditionMonth(QStringLiteral("mese_al"), al.month(), QStringLiteral(" AND ( MESE_MOVIMENTO <= ? ) "));
    // The first day is included from its start. A period from 1 to 31 March becomes DATA_MOVIMENTO
    // >= 1 March and < 1 April.
    if (ParserHasEnabled(3) && dal.isValid())
        AddConditionDay(QStringLiteral("data_dal"), dal, EDay::eFrom, QStringLiteral(" AND ( DATA_MOVIMENTO >= ? ) "));
    // Before the next day's start: the last day's hours are in.
    if (ParserHasEnabled(4) && al.isValid())
        AddConditionDay(QStringLiteral("data_al"), al, EDay::eTo, QStringLiteral(" AND ( DATA_MOVIMENTO < ? ) "));
    int anno = 0;
    // A year that YearOf rejects adds no condition; refusing it is the work of
    // CheckMandatoryFields.
    if (ParserHasEnabled(7) && CDateTimeCtrlVuoto::YearOf(m_editAnno->text(), anno))
        AddConditionNumber(QStringLiteral("anno"), anno, QStringLiteral(" AND ( ANNO = ? ) "));
    return true;
}

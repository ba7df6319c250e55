/*
 * Asks for the filters of a station-movement report and turns them into SQL fragments with markers
 * plus named parameters. The constructor builds the controls, OnEventLoad fills company, depot and
 * causals and greys the filters the report does not use, and CheckMandatoryFields and OnEventOK
 * read the choices back. The two combo beans hold the chosen IDs: Memorizza takes the choice from
 * the combo into the bean, Seleziona shows the bean's ID in the combo. The depot list hangs on the
 * company, so the company has to be settled first wherever both are loaded.
 */
#include "fuel/reports/CDlgParserMovimentoDistributore.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "fuel/CCausaleMovimentoDistributoreSet.h"
#include "fuel/masters/CFuelSiteSelectors.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/reports/CParserCampoSoggetto.h"
#include "warehouse/reports/ParserLayout.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgParserMovimentoDistributore, CDorvoParserDialog)

CDlgParserMovimentoDistributore::CDlgParserMovimentoDistributore(QWidget* parent, CDatabase* database)
    : CDorvoParserDialog(IDD, parent, database), m_beanSocieta(database), m_beanDeposito(database) {
    setWindowTitle(QStringLiteral("Seleziona dati di stampa"));
    // One reading of the clock serves the three dates and both times, so they agree even when the
    // dialog opens around midnight.
    const QDateTime adesso = CClock::Now();
    m_comboSocieta = new CExtComboBox(this);
    m_comboDeposito = new CExtComboBox(this);
    // Makes a new picker at each call, owned by the dialog as its Qt parent. It captures adesso by
    // reference, so it must not outlive the constructor.
    const auto giorno = [this, &adesso] {
        auto* picker = new QDateEdit(adesso.date(), this);
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return picker;
    };
    m_data = giorno();
    m_dallaData = giorno();
    m_allaData = giorno();
    m_dalleOre = new QTimeEdit(adesso.time(), this);
    m_alleOre = new QTimeEdit(adesso.time(), this);
    m_cliente = new CParserCampoSoggetto(this, database, CParserCampoSoggetto::eTutti, true);
    m_causali = new CDorvoListCtrl(this);
    // The checkbox style is added to the styles already set; passing it alone would drop them.
    m_causali->SetExtendedStyle(m_causali->GetExtendedStyle() | LVS_EX_CHECKBOXES);
    ColoraCampo(m_comboSocieta, true);
    ColoraCampo(m_comboDeposito, true);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Società"), m_comboSocieta);
    form->addRow(QStringLiteral("Deposito"), m_comboDeposito);
    form->addRow(QStringLiteral("In data"), m_data);
    form->addRow(QStringLiteral("Dalla data"), m_dallaData);
    form->addRow(QStringLiteral("Alla data"), m_allaData);
    form->addRow(QStringLiteral("Dalle ore"), m_dalleOre);
    form->addRow(QStringLiteral("Alle ore"), m_alleOre);
    form->addRow(QStringLiteral("Cliente"), m_cliente);
    layout->addLayout(form);
    layout->addWidget(m_causali, 1);
    ParserLayout::OkAnnulla(this, layout);
    // activated fires on the user's choice and not when code changes the index, so the Seleziona
    // calls during loading do not come back through these slots.
    connect(m_comboSocieta, qOverload<int>(&QComboBox::activated), this, [this] { OnSocietaChanged(); });
    connect(m_comboDeposito, qOverload<int>(&QComboBox::activated), this, [this] { m_beanDeposito.Memorizza(); });
}

CDlgParserMovimentoDistributore::~CDlgParserMovimentoDistributore() = default;

void CDlgParserMovimentoDistributore::DoDataExchange(CDataExchange* pDX) {
    CDorvoParserDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboDeposito, m_beanDeposito);
}

bool CDlgParserMovimentoDistributore::OnEventPreLoad() {
    m_dalleOre->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_alleOre->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return true;
}

bool CDlgParserMovimentoDistributore::OnEventLoad() {
    m_beanSocieta.SetDatabase(GetDatabase());
    m_beanDeposito.SetDatabase(GetDatabase());
    m_cliente->SetDatabase(GetDatabase());
    CDataExchange::Run(this, false, [this](CDataExchange* pDX) {
        DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta);
        DDX_BeanComboControl(pDX, m_comboDeposito, m_beanDeposito);
    });
    m_comboSocieta->setEnabled(true);
    m_beanSocieta.Carica();
    // An ID below 1 means that no company is chosen yet, and the user's own is taken. An ID
    // already set, say 7, is kept.
    if (m_beanSocieta.GetID() < 1)
        m_beanSocieta.SetID(CFuelSiteSelectors::UserCompany());
    m_beanSocieta.Seleziona();
    // The bean needs the company before Carica, because the depots it offers are those of that
    // company.
    m_beanDeposito.SetSocieta(m_beanSocieta.GetID());
    m_beanDeposito.Carica();
    if (m_beanDeposito.GetID() < 1)
        m_beanDeposito.SetID(CFuelSiteSelectors::UserSite());
    m_beanDeposito.Seleziona();

    // The column goes in on the first load only; a later load finds a count of 1 and just refills
    // the rows.
    if (m_causali->GetColumnCount() == 0)
        CDorvoListWindowSupport::InsertColumn(*m_causali, 0, QStringLiteral("Causale"), 300, LVCFMT_LEFT, 1);
    m_causali->DeleteAllItems();
    try {
        CCausaleMovimentoDistributoreSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("DESCRIZIONE");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int row = m_causali->InsertItem(0, rs.m_DESCRIZIONE);
            // The causal's ID is attached to the row that InsertItem returned, so it stays with
            // its text wherever the list placed it.
            m_causali->SetItemData(row, 0, DWORD(rs.m_ID));
        }
        rs.Close();
    } catch (const CDBException& e) {
        // A failed read is reported but does not stop the dialog: the causals are not part of the
        // condition.
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    // These bit numbers are tested again in CheckMandatoryFields and OnEventOK; a filter that
    // changes its bit has to change it in all of them, or a greyed control would still filter.
    m_data->setEnabled(ParserHasEnabled(0));
    m_dallaData->setEnabled(ParserHasEnabled(1));
    m_allaData->setEnabled(ParserHasEnabled(2));
    m_cliente->Abilita(ParserHasEnabled(3));
    m_dalleOre->setEnabled(ParserHasEnabled(4));
    m_alleOre->setEnabled(ParserHasEnabled(5));
    return true;
}

// activated also fires when the same entry is picked again. Comparing the ID before and after
// Memorizza keeps the chosen depot in that case: going from 3 to 3 returns, going from 3 to 5
// reloads the depots.
void CDlgParserMovimentoDistributore::OnSocietaChanged() {
    const long prima = m_beanSocieta.GetID();
    m_beanSocieta.Memorizza();
    if (m_beanSocieta.GetID() == prima)
        return;
    // The old depot belongs to the former company, so it is forgotten before the new list is
    // loaded.
    m_beanDeposito.SetID(-1);
    m_beanDeposito.SetSocieta(m_beanSocieta.GetID());
    m_beanDeposito.Carica();
    m_beanDeposito.Seleziona();
}

// Takes both combos into their beans, then stops at the first failure, puts the focus on the field
// and, for a combo, opens its list.
bool CDlgParserMovimentoDistributore::CheckMandatoryFields() {
    m_beanSocieta.Memorizza();
    m_beanDeposito.Memorizza();
    if (m_beanSocieta.GetID() <= 0) {
        AfxMessageBox(QStringLiteral("Attenzione!\nSelezionare la società."), MB_ICONEXCLAMATION);
        m_comboSocieta->setFocus();
        m_comboSocieta->showPopup();
        return false;
    }
    if (m_beanDeposito.GetID() <= 0) {
        AfxMessageBox(QStringLiteral("Attenzione!\nSelezionare il deposito."), MB_ICONEXCLAMATION);
        m_comboDeposito->setFocus();
        m_comboDeposito->showPopup();
        return false;
    }
    // An empty code passes and means no customer filter. A code that gives no positive ID is
    // refused, as long as the customer filter is enabled.
    if (ParserHasEnabled(3) && !m_cliente->GetCodice().isEmpty() && m_cliente->GetId() <= 0) {
        AfxMessageBox(QStringLiteral("Attenzione!\nIl codice del cliente deve essere un numero."), MB_ICONEXCLAMATION);
        m_cliente->Codice()->setFocus();
        return false;
    }
    return true;
}

bool CDlgParserMovimentoDistributore::OnEventOK() {
    m_beanSocieta.Memorizza();
    m_beanDeposito.Memorizza();
    // This fragment is the one without a leading AND; those that follow start with it, so the
    // company has to open the condition.
    AddConditionNumber(QStringLiteral("id_societa"), m_beanSocieta.GetID(), QStringLiteral(" ( ID_SOCIETA = ? ) "));
    AddConditionNumber(QStringLiteral("id_deposito"), m_beanDeposito.GetID(), QStringLiteral(" AND ( ID_DEPOSITO = ? ) "));
    // what the templates read when a filter is not used
    for (const char* nome : {"data", "data_dal", "data_al", "ora_dal", "ora_al", "id_cliente"})
        AddParam(QString::fromLatin1(nome), QStringLiteral("NULL"));
    // The range takes in its start and leaves out its end, so a DATA that carries a time of day
    // still matches. The values go under the names that were set to NULL just above.
    if (ParserHasEnabled(0))
        AddConditionDay(QStringLiteral("data"), m_data->date(), EDay::eWhole,
                        QStringLiteral(" AND ( DATA >= ? AND DATA < ? ) "));
    if (ParserHasEnabled(1))
        AddConditionDay(QStringLiteral("data_dal"), m_dallaData->date(), EDay::eFrom, QStringLiteral(" AND ( DATA >= ? ) "));
    if (ParserHasEnabled(2))
        AddConditionDay(QStringLiteral("data_al"), m_allaData->date(), EDay::eTo, QStringLiteral(" AND ( DATA < ? ) "));
    // The hours are compared with ORA on its own, apart from the dates. With 1 to 3 March and
    // 08:00 to 12:00 the report takes the mornings of the three days, not one unbroken span.
    if (ParserHasEnabled(4))
        AddConditionTime(QStringLiteral("ora_dal"), m_dalleOre->time(), QStringLiteral(" AND ( CAST(ORA AS TIME) >= ? ) "));
    if (ParserHasEnabled(5))
        AddConditionTime(QStringLiteral("ora_al"), m_alleOre->time(), QStringLiteral(" AND ( CAST(ORA AS TIME) <= ? ) "));
    // Both a name and a positive ID are needed; otherwise no condition is added and id_cliente
    // stays NULL.
    if (ParserHasEnabled(3) && !m_cliente->GetNome().isEmpty() && m_cliente->GetId() > 0)
        AddConditionNumber(QStringLiteral("id_cliente"), m_cliente->GetId(), QStringLiteral(" AND ( CLIENTE_ID = ? ) "));
    return true;
}

/*
 * Builds the page's two charge groups and moves their values between the application's
 * configuration map, the members and the controls. The constructor makes the widgets,
 * OnEventPreLoad sets up the number fields, and OnEventLoad fills the members that DoDataExchange
 * passes to and from the controls. The position of a radio button in its list is the stored charge
 * type, so loading, clicks and writing share one numbering without a translation table. An amount
 * can be edited while its own type is chosen. Write hands the pairs over to the dialog, which
 * stores them together with those of the other pages.
 */
#include "manager/options/CChildDorvoOpzioniRistorazione.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/autowindows/DDX_Controls.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace opz_ris {
// Loading and writing both go through these constants, so a key changed here changes on both sides
// at once.
const QString kCopertoTipo = QStringLiteral("default/ristorazione/coperto/tipo");
const QString kCopertoCosto = QStringLiteral("default/ristorazione/coperto/costo");
const QString kCopertoDescrizione = QStringLiteral("default/ristorazione/coperto/descrizione");
const QString kServizioTipo = QStringLiteral("default/ristorazione/servizio/tipo");
const QString kServizioPercentuale = QStringLiteral("default/ristorazione/servizio/percentuale");
const QString kServizioCosto = QStringLiteral("default/ristorazione/servizio/costo");
const QString kServizioDescrizione = QStringLiteral("default/ristorazione/servizio/descrizione");
const QString kServerStampa = QStringLiteral("default/ristorazione/serverstampa");

// The same map that the options dialog reloads after OK, which is how the next opening of this
// page finds the new values.
CConfigAdministrator* config() {
    return CApplicationAdministrator::GetInstance()->GetConfig();
}

// A locked field keeps showing its amount, unlike an emptied one. Read-only stops typing, and the
// focus policy takes the field out of the tab order and of mouse focus; both have to be restored
// together to open it again.
void setEditable(QLineEdit* edit, bool editable) {
    edit->setReadOnly(!editable);
    edit->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
}
} // namespace opz_ris

CChildDorvoOpzioniRistorazione::CChildDorvoOpzioniRistorazione(QWidget* parent, CDatabase* database)
    : COptionsPage(IDD, parent, database) {
    // Read here because OnEventPreLoad needs it for the two currency fields, and the member has no
    // initial value of its own.
    m_nDecimaliPrezzi = opz_ris::config()->GetParamAsInt(QStringLiteral("precisione/prezzi"));
    auto* layout = new QVBoxLayout(Body());

    auto* coperto = new QGroupBox(QStringLiteral("Coperto"), this);
    auto* copertoForm = new QFormLayout(coperto);
    const std::pair<int, const char*> coperti[] = {{10425, "Coperto gratuito"},
                                                   {10426, "Coperto a pagamento"}};
    for (const auto& [id, caption] : coperti) {
        auto* radio = new QRadioButton(QString::fromUtf8(caption), coperto);
        CDialogItem::SetID(radio, id);
        // The list size before the append is the button's index: 0 for the free cover, 1 for the
        // paid one. That number is compared in OnCoperto and stored as the type, so reordering the
        // captions would change the meaning of stored settings.
        const int type = m_radioCoperto.size();
        connect(radio, &QRadioButton::clicked, this, [this, type] { OnCoperto(type); });
        m_radioCoperto << radio;
        copertoForm->addRow(radio);
    }
    m_editCoperto = new CDecimalCurrencyEdit(coperto);
    CDialogItem::SetID(m_editCoperto, 10413);
    copertoForm->addRow(QStringLiteral("Costo"), m_editCoperto);
    m_editDescrizioneCoperto = new QLineEdit(coperto);
    CDialogItem::SetID(m_editDescrizioneCoperto, 10493);
    copertoForm->addRow(QStringLiteral("Descrizione coperti"), m_editDescrizioneCoperto);
    layout->addWidget(coperto);

    auto* servizio = new QGroupBox(QStringLiteral("Servizio"), this);
    auto* servizioForm = new QFormLayout(servizio);
    const std::pair<int, const char*> servizi[] = {{10414, "Servizio gratuito"},
                                                   {10415, "Servizio a pagamento in percentuale"},
                                                   {10416, "Servizio a pagamento con costo fisso"}};
    for (const auto& [id, caption] : servizi) {
        auto* radio = new QRadioButton(QString::fromUtf8(caption), servizio);
        CDialogItem::SetID(radio, id);
        // Numbered like the cover buttons: 0 free, 1 percentage, 2 fixed cost. The lambda copies
        // the number, as the variable ends with the loop pass.
        const int type = m_radioServizio.size();
        connect(radio, &QRadioButton::clicked, this, [this, type] { OnServizio(type); });
        m_radioServizio << radio;
        servizioForm->addRow(radio);
    }
    m_editPercentuale = new CDecimalNumEdit(servizio);
    CDialogItem::SetID(m_editPercentuale, 10417);
    m_editServizio = new CDecimalCurrencyEdit(servizio);
    CDialogItem::SetID(m_editServizio, 10418);
    servizioForm->addRow(QStringLiteral("Percentuale"), m_editPercentuale);
    servizioForm->addRow(QStringLiteral("Costo fisso"), m_editServizio);
    m_editDescrizioneServizio = new QLineEdit(servizio);
    CDialogItem::SetID(m_editDescrizioneServizio, 10495);
    servizioForm->addRow(QStringLiteral("Descrizione servizio"), m_editDescrizioneServizio);
    layout->addWidget(servizio);
    layout->addWidget(MakeFlag(opz_ris::kServerStampa, 10494, QStringLiteral("Utilizza server di stampa")));
    layout->addStretch(1);
}

CChildDorvoOpzioniRistorazione::~CChildDorvoOpzioniRistorazione() = default;

// Each field starts from zero, so this has to come before the loaded amounts are shown. Prices
// take the configured number of decimals, the percentage none.
bool CChildDorvoOpzioniRistorazione::OnEventPreLoad() {
    m_editCoperto->Init(Decimal(0), m_nDecimaliPrezzi, false);
    m_editServizio->Init(Decimal(0), m_nDecimaliPrezzi, false);
    m_editPercentuale->Init(Decimal(0), 0, false);
    return true;
}

bool CChildDorvoOpzioniRistorazione::OnEventLoad() {
    // From the application's configuration map: an absent key reads as an empty text, so 0.
    CConfigAdministrator* config = opz_ris::config();
    // Two copies of the type: the exchange overwrites the first with the button chosen, while the
    // second keeps what was loaded for Write to fall back on.
    m_nCoperto = m_nCopertoStored = config->GetParamAsInt(opz_ris::kCopertoTipo);
    // The flag is set by hand because this page's Keys() is empty, so it asks nothing of the
    // dialog's common query. A stored number other than 0 counts as checked.
    SetFlagValue(opz_ris::kServerStampa, config->GetParamAsInt(opz_ris::kServerStampa) != 0 ? 1 : 0);
    m_strDescrizioneCoperto = config->GetParam(opz_ris::kCopertoDescrizione);
    m_strDescrizioneServizio = config->GetParam(opz_ris::kServizioDescrizione);
    // The cost is read for the paid type alone. With type 0 and a stored cost of 2.50 the field
    // shows 0.
    m_coperto =
        m_nCoperto == 1 ? Decimal(config->GetParam(opz_ris::kCopertoCosto).trimmed(), 127) : Decimal(0);
    opz_ris::setEditable(m_editCoperto, m_nCoperto == 1);
    m_nServizio = m_nServizioStored = config->GetParamAsInt(opz_ris::kServizioTipo);
    m_percentuale = Decimal(0);
    m_servizio = Decimal(0);
    // At most one of the two amounts is loaded, the one its type uses. With type 2 the fixed cost
    // is read and the percentage stays 0; with type 0, or a number that has no button, both stay 0
    // and both fields are locked below.
    if (m_nServizio == 1)
        m_percentuale = Decimal(config->GetParam(opz_ris::kServizioPercentuale).trimmed(), 127);
    else if (m_nServizio == 2)
        m_servizio = Decimal(config->GetParam(opz_ris::kServizioCosto).trimmed(), 127);
    opz_ris::setEditable(m_editPercentuale, m_nServizio == 1);
    opz_ris::setEditable(m_editServizio, m_nServizio == 2);
    return true;
}

// Runs in both directions, to the controls and back. The radio exchange works on the index in the
// list, which is the type itself; a negative index stands for no button chosen, and Write handles
// that case.
void CChildDorvoOpzioniRistorazione::DoDataExchange(CDataExchange* pDX) {
    COptionsPage::DoDataExchange(pDX);
    DDX_Radio(pDX, m_radioCoperto, m_nCoperto);
    DDX_DecimalNumEditControl(pDX, m_editCoperto, m_coperto);
    DDX_Text(pDX, m_editDescrizioneCoperto, m_strDescrizioneCoperto);
    DDX_Radio(pDX, m_radioServizio, m_nServizio);
    DDX_DecimalNumEditControl(pDX, m_editPercentuale, m_percentuale);
    DDX_DecimalNumEditControl(pDX, m_editServizio, m_servizio);
    DDX_Text(pDX, m_editDescrizioneServizio, m_strDescrizioneServizio);
}

// Choosing the free cover discards the amount: after 2.50, a click on free and then on paid opens
// the field at 0. The signal comes from user clicks and not from setting a button in code, so
// OnEventLoad sets the same locks itself.
void CChildDorvoOpzioniRistorazione::OnCoperto(int type) {
    if (type == 0)
        m_editCoperto->Set_Number(Decimal(0));
    opz_ris::setEditable(m_editCoperto, type == 1);
}

// Switching between percentage and fixed cost locks the other field but leaves its amount in
// place, so going back finds it again; the free service clears both. After 10 percent, a change to
// a fixed cost of 3 stores both numbers with type 2, and the next load reads the 3 alone.
void CChildDorvoOpzioniRistorazione::OnServizio(int type) {
    if (type == 0) {
        m_editPercentuale->Set_Number(Decimal(0));
        m_editServizio->Set_Number(Decimal(0));
    }
    opz_ris::setEditable(m_editPercentuale, type == 1);
    opz_ris::setEditable(m_editServizio, type == 2);
}

// Works on the members, so the exchange from the controls must have run before. The pairs are put
// for both charges whatever their type, so an amount cleared by a free choice also replaces the
// stored one.
bool CChildDorvoOpzioniRistorazione::Write() {
    // A stored type that no button stands for is kept as it was.
    PutInt(opz_ris::kCopertoTipo, m_nCoperto >= 0 ? m_nCoperto : m_nCopertoStored);
    // The number of decimals is asked of the field, so the stored text follows the precision set
    // in OnEventPreLoad.
    Put(opz_ris::kCopertoCosto, m_coperto.ToRoundedString(m_editCoperto->Get_Precision(), 127, false));
    Put(opz_ris::kCopertoDescrizione, m_strDescrizioneCoperto);
    PutInt(opz_ris::kServizioTipo, m_nServizio >= 0 ? m_nServizio : m_nServizioStored);
    Put(opz_ris::kServizioPercentuale,
        m_percentuale.ToRoundedString(m_editPercentuale->Get_Precision(), 127, false));
    Put(opz_ris::kServizioCosto, m_servizio.ToRoundedString(m_editServizio->Get_Precision(), 127, false));
    Put(opz_ris::kServizioDescrizione, m_strDescrizioneServizio);
    // Adds the print server switch, the one setting here that has no member and is kept by the
    // base class's flags.
    WriteFlags();
    return true;
}

/*
 * Builds a filter dialog for warehouse reports and turns its fields into named parameters and an
 * SQL condition with markers. The constructor lays the fields out, OnEventPreLoad enables them by
 * mask bit and fills the lists, OnEventLoad resets the period and OnEventPostLoad selects the
 * current entries in the filled lists. CheckMandatoryFields refuses incomplete input, and
 * OnEventOK writes the result. Two beans stand behind the company and article type combos, so a
 * choice has to be stored with Memorizza before a bean's ID is read. The company decides which
 * depots are listed, and the depot decides which operators are.
 */
#include "warehouse/reports/CDlgParserMagazzino1.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "platform/CClock.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/reports/CParserCampoArticolo.h"
#include "warehouse/reports/CParserCampoCollaboratore.h"
#include "warehouse/reports/CParserCampoSede.h"
#include "warehouse/reports/CParserCampoSoggetto.h"
#include "warehouse/reports/CParserClassificazione.h"
#include "warehouse/reports/ParserLayout.h"
#include "warehouse/reports/ParserSocieta.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

// Run-time creation by class name calls the constructor without arguments, so the public
// constructor has to keep its default values.
IMPLEMENT_DYNCREATE(CDlgParserMagazzino1, CDorvoParserDialog)

namespace parser_magazzino {

// Label of the "all" entry, shared by the operator, article type and classification lists. It is
// only text: the choice is recognised by its ID or empty key, so rewording it changes no query.
const QString kTutti = QStringLiteral(" *** Tutti *** ");

// Puts a combo and its button on one form row. The stretch of 1 gives the spare width to the
// combo, and the row gets its owner when it is added to the form.
QHBoxLayout* riga(QWidget* combo, QWidget* button) {
    auto* row = new QHBoxLayout;
    row->addWidget(combo, 1);
    row->addWidget(button);
    return row;
}

} // namespace parser_magazzino

// Delegates with this dialog's own template number; a subclass passes a different one to the
// constructor below.
CDlgParserMagazzino1::CDlgParserMagazzino1(QWidget* parent, CDatabase* database)
    : CDlgParserMagazzino1(8139, parent, database) {}

// The fields are built here, so they and the form already exist when a subclass constructor body
// runs and adds rows through Form().
CDlgParserMagazzino1::CDlgParserMagazzino1(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoParserDialog(nIDTemplate, parent, database), m_beanSocieta(database), m_beanTipoArticolo(database) {
    Costruisci();
}

CDlgParserMagazzino1::~CDlgParserMagazzino1() = default;

// Creates the fields as children of the dialog, which deletes them with itself, then lays them
// out, disables those the mask governs, presets the user's company and site, and connects the
// signals last.
void CDlgParserMagazzino1::Costruisci() {
    using namespace parser_magazzino;
    setWindowTitle(QStringLiteral("Magazzino"));
    CDatabase* database = GetDatabase();
    m_comboSocieta = new CExtComboBox(this);
    m_editAnno = ParserLayout::Anno(this);
    m_dallaData = ParserLayout::Giorno(this);
    m_allaData = ParserLayout::Giorno(this);
    m_deposito = new CParserCampoSede(this, database);
    m_operatore = new CParserCampoCollaboratore(this, database, kTutti, true, false);
    m_comboTipoArticolo = new CExtComboBox(this);
    m_checkEsistenza = new QCheckBox(QStringLiteral("Solo articoli con esistenza maggiore di zero"), this);
    m_fornitore = new CParserCampoSoggetto(this, database, CParserCampoSoggetto::eFornitori, false);
    m_cliente = new CParserCampoSoggetto(this, database, CParserCampoSoggetto::eClienti, false);
    m_articolo = new CParserCampoArticolo(this, database);
    m_classificazione = new CParserClassificazione(this, database, kTutti, true);
    auto* layout = new QVBoxLayout(this);
    // Kept in a member because Form() hands it to the subclasses, whose rows then land below the
    // ones added here and above the buttons.
    m_form = new QFormLayout;
    m_form->addRow(QStringLiteral("Società"), m_comboSocieta);
    m_form->addRow(QStringLiteral("Anno"), m_editAnno);
    m_form->addRow(QStringLiteral("Dalla data"), m_dallaData);
    m_form->addRow(QStringLiteral("Alla data"), m_allaData);
    m_form->addRow(QStringLiteral("Selezione per Deposito"), m_deposito);
    m_form->addRow(QStringLiteral("Selezione per Operatore"), m_operatore);
    m_form->addRow(QStringLiteral("Selezione per Tipo articolo"), m_comboTipoArticolo);
    m_form->addRow(QString(), m_checkEsistenza);
    m_form->addRow(QStringLiteral("Selezione per Fornitore"), m_fornitore);
    m_form->addRow(QStringLiteral("Selezione per Cliente"), m_cliente);
    m_form->addRow(QStringLiteral("Selezione per Articolo"), m_articolo);
    // The classification is one object that owns three levels; its combos and buttons are placed
    // singly so that each level gets a labelled row of its own.
    m_form->addRow(QStringLiteral("Selezione per Categoria"),
                   riga(m_classificazione->m_comboCategoria, m_classificazione->m_buttonCategoria));
    m_form->addRow(QStringLiteral("Selezione per Famiglia"),
                   riga(m_classificazione->m_comboFamiglia, m_classificazione->m_buttonFamiglia));
    m_form->addRow(QStringLiteral("Selezione per Gruppo"),
                   riga(m_classificazione->m_comboGruppo, m_classificazione->m_buttonGruppo));
    layout->addLayout(m_form);
    ParserLayout::OkAnnulla(this, layout);
    // Every input starts disabled: the mask switches on what the report reads.
    for (QWidget* field : std::initializer_list<QWidget*>{m_editAnno, m_dallaData, m_allaData, m_comboTipoArticolo,
                                                          m_checkEsistenza})
        field->setEnabled(false);
    // These fields pair an input with other controls, so they are switched through Abilita and not
    // through setEnabled on a single widget.
    m_deposito->Abilita(false);
    m_operatore->Abilita(false);
    m_fornitore->Abilita(false);
    m_cliente->Abilita(false);
    m_articolo->Abilita(false);
    m_classificazione->AbilitaCategoria(false);
    m_classificazione->AbilitaFamiglia(false);
    m_classificazione->AbilitaGruppo(false);
    // The "all" entry carries the ID -1 and is made the current one, so an untouched article type
    // adds no condition: OnEventOK asks IsNullID before it uses the ID.
    m_beanTipoArticolo.AggiungiElementoNull(true, kTutti, -1);
    m_beanTipoArticolo.SetID(-1);
    // Without a logged-in user there is no preset, and company and depot keep the state they were
    // built with.
    if (const CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser()) {
        m_beanSocieta.SetID(user->GetIDSOCIETA());
        m_deposito->SetId(user->GetIDSEDESOCIETA());
    }
    // Ties both pickers to the year field, so the three have to exist by now.
    CDateTimeCtrlVuoto::FollowYear(m_editAnno, {m_dallaData, m_allaData});
    // The activated signal comes from a user's choice only. Selections made by code while loading
    // do not pass through OnSocietaChanged, which would wipe the preset depot.
    connect(m_comboSocieta, qOverload<int>(&QComboBox::activated), this, [this] { OnSocietaChanged(); });
    connect(m_deposito, &CParserCampoCombo::changed, this, [this] { OnDepositoChanged(); });
    connect(m_comboTipoArticolo, qOverload<int>(&QComboBox::activated), this,
            [this] { m_beanTipoArticolo.Memorizza(); });
}

// Links the two combos with their beans in both directions; the other fields are read straight
// from their widgets. OnEventPreLoad repeats the two links in an exchange of its own, so a bean
// combo added here is needed there too.
void CDlgParserMagazzino1::DoDataExchange(CDataExchange* pDX) {
    CDorvoParserDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboTipoArticolo, m_beanTipoArticolo);
}

// Prepares the dialog in a fixed order: database for beans and fields, enabling by mask, combos
// linked to the beans, lists loaded, then colours. The loads need the database and the links, so
// they cannot move up.
bool CDlgParserMagazzino1::OnEventPreLoad() {
    CDatabase* database = GetDatabase();
    // The database is handed over again because the dialog's current one may differ from the one
    // known at construction, for example when the class was created by name without arguments.
    m_beanSocieta.SetDatabase(database);
    m_beanTipoArticolo.SetDatabase(database);
    m_deposito->SetDatabase(database);
    m_operatore->SetDatabase(database);
    m_fornitore->SetDatabase(database);
    m_cliente->SetDatabase(database);
    m_articolo->SetDatabase(database);
    m_classificazione->SetDatabase(database);
    m_comboSocieta->setEnabled(true);
    m_comboTipoArticolo->setEnabled(ParserHasEnabled(13));
    m_articolo->Abilita(ParserHasEnabled(0));
    m_classificazione->AbilitaCategoria(ParserHasEnabled(1));
    m_classificazione->AbilitaFamiglia(ParserHasEnabled(2));
    m_classificazione->AbilitaGruppo(ParserHasEnabled(3));
    // A month bit shows its picker as months; a day bit alone as days.
    if (ParserHasEnabled(10))
        m_allaData->SetMonthDisplay();
    // Each end of the period is switched separately. With bit 9 alone, the first picker shows
    // months and is enabled while the second stays disabled. With bits 7 and 9 together the month
    // display wins, and OnEventOK writes both the day and the month condition from the one date.
    if (ParserHasEnabled(9))
        m_dallaData->SetMonthDisplay();
    m_allaData->setEnabled(ParserHasEnabled(8) || ParserHasEnabled(10));
    m_dallaData->setEnabled(ParserHasEnabled(7) || ParserHasEnabled(9));
    m_cliente->Abilita(ParserHasEnabled(5));
    m_fornitore->Abilita(ParserHasEnabled(4));
    m_deposito->Abilita(ParserHasEnabled(6));
    m_operatore->Abilita(ParserHasEnabled(12));
    m_editAnno->setEnabled(ParserHasEnabled(11));
    // When offered, the box also starts ticked, so the report is limited to articles in stock
    // until the user clears it.
    m_checkEsistenza->setEnabled(ParserHasEnabled(14));
    m_checkEsistenza->setChecked(ParserHasEnabled(14));
    // The exchange runs towards the controls (false) and gives each bean its combo before the
    // loads below fill the lists.
    CDataExchange::Run(this, false, [this](CDataExchange* pDX) {
        DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta);
        DDX_BeanComboControl(pDX, m_comboTipoArticolo, m_beanTipoArticolo);
    });
    ParserSocieta::CaricaSocieta(m_beanSocieta);
    m_beanTipoArticolo.Carica();
    m_classificazione->Carica();
    // The depot among the company's sites, the operators of the depot (or of the company).
    m_deposito->SetSocieta(m_beanSocieta.GetID());
    // Read after the company is set, so the operators follow the depot that is current at that
    // point. The site goes to the operator field before the company, the same order as in
    // OnDepositoChanged.
    const long deposito = m_deposito->GetId();
    m_operatore->SetSede(deposito);
    m_operatore->SetSocieta(m_beanSocieta.GetID());
    ColoraCampo(m_articolo->Codice(), false);
    ColoraCampo(m_articolo->Descrizione(), false);
    ColoraCampo(m_classificazione->m_comboGruppo, false);
    ColoraCampo(m_comboTipoArticolo, false);
    ColoraCampo(m_classificazione->m_comboFamiglia, false);
    ColoraCampo(m_deposito->Combo(), false);
    ColoraCampo(m_fornitore->Nome(), false);
    // Of the fields coloured here, category and customer are the two that CheckMandatoryFields can
    // require, so their colour depends on their bit; the others get a fixed false.
    ColoraCampoPerBit(m_classificazione->m_comboCategoria, 1);
    ColoraCampoPerBit(m_cliente->Nome(), 5);
    return true;
}

// Resets the period to no dates and the current year. An empty QDate is invalid, so OnEventOK adds
// no date condition unless the user picks a day. Both pickers are given the year's range here as
// well.
bool CDlgParserMagazzino1::OnEventLoad() {
    const int anno = CClock::Now().date().year();
    m_dallaData->SetDate(QDate());
    m_allaData->SetDate(QDate());
    m_editAnno->setText(QString::number(anno));
    m_dallaData->SetYearRange(anno);
    m_allaData->SetYearRange(anno);
    return true;
}

// Shows each bean's current ID in its combo, which can work only once OnEventPreLoad has filled
// the lists.
bool CDlgParserMagazzino1::OnEventPostLoad() {
    m_beanSocieta.Seleziona();
    m_beanTipoArticolo.Seleziona();
    return true;
}

// The new company is stored first because the lines after it read its ID. The old depot is dropped
// before the depots are listed again, as it belongs to the previous company, and the operators are
// refreshed last from the cleared depot.
void CDlgParserMagazzino1::OnSocietaChanged() {
    m_beanSocieta.Memorizza();
    m_deposito->SetId(-1);
    m_deposito->SetSocieta(m_beanSocieta.GetID());
    OnDepositoChanged();
}

void CDlgParserMagazzino1::OnDepositoChanged() {
    // A chosen depot lists its own operators, otherwise the company's.
    m_operatore->SetSede(m_deposito->GetId());
    // The operator chosen before may not belong to the new list, so the choice falls back to -1,
    // which OnEventOK takes as no operator.
    m_operatore->SetId(-1);
    m_operatore->SetSocieta(m_beanSocieta.GetID());
}

// Stops at the first problem, tells the user and puts the focus on the field concerned, so one
// confirmation shows at most one message.
bool CDlgParserMagazzino1::CheckMandatoryFields() {
    int anno = 0;
    // The year has no mandatory bit: being enabled is enough to require a readable one. The parsed
    // value is dropped here, and OnEventOK parses the text again.
    if (ParserHasEnabled(11) && !CDateTimeCtrlVuoto::YearOf(m_editAnno->text(), anno)) {
        AfxMessageBox(QStringLiteral("Inserire l'anno!"), MB_ICONERROR);
        m_editAnno->setFocus();
        return false;
    }
    if (ParserHasMandatory(7) && m_dallaData->IsNone()) {
        AfxMessageBox(QStringLiteral("Inserire la data d'inizio periodo"), MB_ICONINFORMATION);
        m_dallaData->setFocus();
        return false;
    }
    if (ParserHasMandatory(8) && m_allaData->IsNone()) {
        AfxMessageBox(QStringLiteral("Inserire la data di fine periodo"), MB_ICONINFORMATION);
        m_allaData->setFocus();
        return false;
    }
    // An ID of zero or below counts as no customer, the same limit OnEventOK uses.
    if (ParserHasMandatory(5) && m_cliente->GetId() <= 0) {
        AfxMessageBox(QStringLiteral("Selezionare il cliente"), MB_ICONINFORMATION);
        m_cliente->Scegli()->setFocus();
        return false;
    }
    if (ParserHasMandatory(1) && m_classificazione->GetCategoria().isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare la categoria"), MB_ICONINFORMATION);
        m_classificazione->m_comboCategoria->setFocus();
        return false;
    }
    return true;
}

// Writes one fragment per field in use. The company comes first and has no leading AND, while the
// later fragments begin with one; a subclass must therefore call this method before adding its
// own.
bool CDlgParserMagazzino1::OnEventOK() {
    const QString kNull = QStringLiteral("null");
    // Picks up what the combos show now, so the IDs read below match the screen.
    m_beanSocieta.Memorizza();
    m_beanTipoArticolo.Memorizza();
    AddConditionNumber(QStringLiteral("id_societa"), m_beanSocieta.GetID(), QStringLiteral("(SOC_ID = ?) "));
    // The pattern for the optional fields: the parameter first gets the text "null", then a real
    // choice passes the same name again with its value and a condition. With article type 7 the
    // condition is ID_TIPO_ARTICOLO = ?, with 7 for the marker.
    if (ParserHasEnabled(13)) {
        AddParam(QStringLiteral("id_tipo_articolo"), kNull);
        if (!m_beanTipoArticolo.IsNullID())
            AddConditionNumber(QStringLiteral("id_tipo_articolo"), m_beanTipoArticolo.GetID(),
                               QStringLiteral(" AND (ID_TIPO_ARTICOLO = ?) "));
    }
    if (ParserHasEnabled(12)) {
        AddParam(QStringLiteral("id_operatore"), kNull);
        // Operator and depot use -1 for no choice, whereas customer and supplier below need an ID
        // above zero.
        if (const long operatore = m_operatore->GetId(); operatore != -1)
            AddConditionNumber(QStringLiteral("id_operatore"), operatore, QStringLiteral(" AND (ID_OPERATORE = ?) "));
    }
    if (ParserHasEnabled(0)) {
        AddParam(QStringLiteral("id_articolo"), kNull);
        if (!m_articolo->GetCodice().isEmpty())
            AddConditionText(QStringLiteral("id_articolo"), m_articolo->GetCodice(),
                             QStringLiteral(" AND (ID_ARTICOLO = ?) "));
    }
    if (ParserHasEnabled(5)) {
        AddParam(QStringLiteral("id_cliente"), kNull);
        if (m_cliente->GetId() > 0)
            AddConditionNumber(QStringLiteral("id_cliente"), m_cliente->GetId(), QStringLiteral(" AND (CL_FAT_ID = ?) "));
    }
    if (ParserHasEnabled(4)) {
        AddParam(QStringLiteral("id_fornitore"), kNull);
        if (m_fornitore->GetId() > 0)
            AddConditionNumber(QStringLiteral("id_fornitore"), m_fornitore->GetId(),
                               QStringLiteral(" AND (FORN_ID = ?) "));
    }
    if (ParserHasEnabled(6)) {
        AddParam(QStringLiteral("id_deposito"), kNull);
        if (const long deposito = m_deposito->GetId(); deposito != -1)
            AddConditionNumber(QStringLiteral("id_deposito"), deposito, QStringLiteral(" AND (DEP_ID = ?) "));
    }
    const QDate dal = m_dallaData->GetDate();
    const QDate al = m_allaData->GetDate();
    // Only the month number is compared, not the day or year of the date. A picker on 15 March
    // gives MESE_MOVIMENTO >= 3; the year is limited by the separate year field.
    if (ParserHasEnabled(9)) {
        AddParam(QStringLiteral("mese_dal"), kNull);
        if (dal.isValid())
            AddConditionMonth(QStringLiteral("mese_dal"), dal.month(), QStringLiteral(" AND (MESE_MOVIMENTO >= ?) "));
    }
    if (ParserHasEnabled(10)) {
        AddParam(QStringLiteral("mese_al"), kNull);
        if (al.isValid())
            AddConditionMonth(QStringLiteral("mese_al"), al.month(), QStringLiteral(" AND (MESE_MOVIMENTO <= ?) "));
    }
    if (ParserHasEnabled(7)) {
        AddParam(QStringLiteral("data_dal"), kNull);
        if (dal.isValid())
            AddConditionDay(QStringLiteral("data_dal"), dal, EDay::eFrom, QStringLiteral(" AND (DATA_MOVIMENTO >= ?) "));
    }
    if (ParserHasEnabled(8)) {
        AddParam(QStringLiteral("data_al"), kNull);
        // Before the next day's start: the movements of the last day's hours are in.
        if (al.isValid())
            AddConditionDay(QStringLiteral("data_al"), al, EDay::eTo, QStringLiteral(" AND (DATA_MOVIMENTO < ?) "));
    }
    // One row per classification level: mask bit, parameter, chosen key and condition. The keys
    // are read when the table is built, and the loop gives each level the treatment of the fields
    // above. A further level needs one row here.
    const struct {
        unsigned long bit;
        const char* param;
        QString key;
        const char* fragment;
    } classificazione[] = {
        {1, "id_categoria", m_classificazione->GetCategoria(), " AND (ID_CATEGORIA = ?) "},
        {2, "id_famiglia", m_classificazione->GetFamiglia(), " AND (ID_FAMIGLIA = ?) "},
        {3, "id_gruppo", m_classificazione->GetGruppo(), " AND (ID_GRUPPO = ?) "},
    };
    for (const auto& c : classificazione) {
        if (!ParserHasEnabled(c.bit))
            continue;
        AddParam(QLatin1String(c.param), kNull);
        if (!c.key.isEmpty())
            AddConditionText(QLatin1String(c.param), c.key, QLatin1String(c.fragment));
    }
    int anno = 0;
    // The year has no "null" text: it is written only if it parses, which CheckMandatoryFields
    // demands whenever bit 11 is set.
    if (ParserHasEnabled(11) && CDateTimeCtrlVuoto::YearOf(m_editAnno->text(), anno))
        AddConditionNumber(QStringLiteral("anno"), anno, QStringLiteral(" AND (D_ANNO = ?) "));
    // The condition is constant and has no marker, so it is appended as plain text and the
    // parameter is set separately. An unticked box adds neither.
    if (ParserHasEnabled(14) && m_checkEsistenza->isChecked()) {
        AddParam(QStringLiteral("esistenza"), QStringLiteral("> 0"));
        AddToSQLWhere(QStringLiteral(" AND (ESISTENZA > 0) "));
    }
    return true;
}

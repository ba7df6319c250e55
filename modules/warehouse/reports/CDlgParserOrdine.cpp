/*
 * Builds a filter dialog for order reports and turns its fields into named parameters and an SQL
 * condition with markers. OnEventLoad fills the lists and enables fields by mask bit, and
 * OnEventOK writes the conditions. Order status can be chosen in two ways: through one combo with
 * fixed entries and the statuses of the database, or, with the last entry of that combo, through
 * five radio groups. IsAvanzate decides which of the two counts, both for enabling the buttons and
 * for building the query. The year travels through the data exchange into a member, so OnEventOK
 * needs the exchange to have run.
 */
#include "warehouse/reports/CDlgParserOrdine.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/reports/CParserCampoArticolo.h"
#include "warehouse/reports/CParserCampoScelta.h"
#include "warehouse/reports/CParserCampoSoggetto.h"
#include "warehouse/reports/ParserLayout.h"
#include "warehouse/reports/ParserSocieta.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgParserOrdine, CDorvoParserDialog)

namespace parser_ordine {

// The radio groups as shown, each with its buttons in index order and its parameter.
const struct {
    // The key under which the group is stored in m_gruppi. The rows here follow the screen, not
    // the enum, so they can be rearranged without touching the conditions.
    CDlgParserOrdine::EGruppo gruppo;
    const char* titolo;
    // A text's position is the button's ID and also the value compared in the query: "Evaso" is
    // third, so it gives O_STATO_AVANZAMENTO = 2. Changing the order of the texts changes what the
    // report selects.
    std::initializer_list<const char*> pulsanti;
} kGruppi[] = {
    {CDlgParserOrdine::eAvanzamento, "Stato di avanzamento", {"Non evaso", "Parzialmente evaso", "Evaso"}},
    {CDlgParserOrdine::eRisposta,
     "Risposta destinatario",
     {"Senza risposta", "Parzialmente accettato", "Accettato", "Rifiutato"}},
    {CDlgParserOrdine::eInvio, "Invio ordine", {"Non inviato", "Inviato"}},
    {CDlgParserOrdine::eAccettazione, "Accettaz. mittente", {"Non accettato", "Accettato"}},
    {CDlgParserOrdine::eApertoChiuso, "Stato ordine", {"Chiuso", "Aperto"}},
};

// The parameters and conditions of the groups, in EGruppo order.
const struct {
    // OnEventOK indexes this table with the same number as m_gruppi, so a row out of enum order
    // would test one group's value against another group's column.
    const char* param;
    const char* fragment;
} kCondizioniGruppi[] = {
    {"o_invio", " AND (O_INVIO = ?) "},
    {"o_risposta_destinatario", " AND (O_RISPOSTA_DESTINATARIO = ?) "},
    {"o_accettazione_richiedente", " AND (O_ACCETTAZIONE_RICHIEDENTE = ?) "},
    {"o_stato_avanzamento", " AND (O_STATO_AVANZAMENTO = ?) "},
    {"o_aperto_chiuso", " AND (O_APERTO_CHIUSO = ?) "},
};

} // namespace parser_ordine

CDlgParserOrdine::CDlgParserOrdine(QWidget* parent, CDatabase* database) : CDlgParserOrdine(8141, parent, database) {}

// The year member starts as the current year, which is what the exchange puts into the field.
CDlgParserOrdine::CDlgParserOrdine(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoParserDialog(nIDTemplate, parent, database), m_beanSocieta(database),
      m_lAnno(CClock::Now().date().year()) {
    Costruisci();
}

CDlgParserOrdine::~CDlgParserOrdine() = default;

// Builds the fields and the radio groups, leaves the fields governed by the mask disabled and
// connects the signals at the end, when the groups that OnStatoChanged walks through exist.
void CDlgParserOrdine::Costruisci() {
    using namespace parser_ordine;
    setWindowTitle(QStringLiteral("Ordini"));
    m_comboSocieta = new CExtComboBox(this);
    m_editAnno = ParserLayout::Anno(this);
    m_dallaData = ParserLayout::Giorno(this);
    m_allaData = ParserLayout::Giorno(this);
    m_articolo = new CParserCampoArticolo(this, GetDatabase());
    // Category, family and group are read by code in OnEventOK, the depot by numeric ID.
    m_categoria = new CParserCampoScelta(this, true, CParserCampoScelta::ListaCategorie(this));
    m_famiglia = new CParserCampoScelta(this, true, CParserCampoScelta::ListaFamiglie(this));
    m_gruppo = new CParserCampoScelta(this, true, CParserCampoScelta::ListaGruppi(this));
    m_cliente = new CParserCampoSoggetto(this, GetDatabase(), CParserCampoSoggetto::eClienti, false);
    m_fornitore = new CParserCampoSoggetto(this, GetDatabase(), CParserCampoSoggetto::eFornitori, false);
    // The company is passed as a callback and not as a number. The callback stores the combo's
    // choice first, so each call returns the company selected at that moment.
    m_deposito = new CParserCampoScelta(this, false, CParserCampoScelta::ListaSedi(this, [this] {
                                            m_beanSocieta.Memorizza();
                                            return m_beanSocieta.GetID();
                                        }));
    m_comboStato = new QComboBox(this);
    m_checkQuantita = new QCheckBox(QStringLiteral("Visualizza solo quantità da evadere maggiore di zero"), this);
    auto* layout = new QVBoxLayout(this);
    m_form = new QFormLayout;
    m_form->addRow(QStringLiteral("Società"), m_comboSocieta);
    m_form->addRow(QStringLiteral("Anno"), m_editAnno);
    m_form->addRow(QStringLiteral("Dalla data"), m_dallaData);
    m_form->addRow(QStringLiteral("Alla data"), m_allaData);
    m_form->addRow(QStringLiteral("Seleziona articolo"), m_articolo);
    m_form->addRow(QStringLiteral("Seleziona categoria"), m_categoria);
    m_form->addRow(QStringLiteral("Seleziona famiglia"), m_famiglia);
    m_form->addRow(QStringLiteral("Seleziona gruppo"), m_gruppo);
    m_form->addRow(QStringLiteral("Seleziona cliente"), m_cliente);
    m_form->addRow(QStringLiteral("Seleziona fornitore"), m_fornitore);
    m_form->addRow(QStringLiteral("Seleziona deposito"), m_deposito);
    m_form->addRow(QStringLiteral("Stato ordini"), m_comboStato);
    m_form->addRow(QString(), m_checkQuantita);
    layout->addLayout(m_form);
    auto* griglia = new QGridLayout;
    int colonna = 0;
    for (const auto& g : kGruppi) {
        auto* box = new QGroupBox(QString::fromUtf8(g.titolo), this);
        auto* boxLayout = new QVBoxLayout(box);
        auto* gruppo = new QButtonGroup(box);
        // Button IDs restart at 0 in each group. They are given explicitly because the IDs Qt
        // assigns by itself are negative and could not serve as query values.
        int indice = 0;
        for (const char* testo : g.pulsanti) {
            auto* radio = new QRadioButton(QString::fromUtf8(testo), box);
            // No button is checked here, so a group the user leaves alone reports -1 and is
            // skipped in OnEventOK.
            radio->setEnabled(false);
            gruppo->addButton(radio, indice++);
            boxLayout->addWidget(radio);
        }
        boxLayout->addStretch(1);
        // Stored by enum value, while the column on screen comes from the running counter.
        m_gruppi[g.gruppo] = gruppo;
        griglia->addWidget(box, 0, colonna++);
    }
    layout->addLayout(griglia);
    ParserLayout::OkAnnulla(this, layout);
    for (QWidget* field : std::initializer_list<QWidget*>{m_dallaData, m_allaData})
        field->setEnabled(false);
    for (CParserCampoScelta* field : {m_categoria, m_famiglia, m_gruppo, m_deposito})
        field->Abilita(false);
    m_articolo->Abilita(false);
    m_cliente->Abilita(false);
    m_fornitore->Abilita(false);
    connect(m_comboSocieta, qOverload<int>(&QComboBox::activated), this, [this] { OnSocietaChanged(); });
    // Unlike activated, currentIndexChanged also fires when code changes the combo, as clear and
    // the first addItem do in CaricaStati. The slot must therefore cope with a combo that has no
    // selection.
    connect(m_comboStato, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { OnStatoChanged(); });
}

// Links the company combo with its bean and the year field with m_lAnno. The range check has to
// follow the exchange of the same field directly; it accepts 1000 and 3000 themselves and refuses
// 3001.
void CDlgParserOrdine::DoDataExchange(CDataExchange* pDX) {
    CDorvoParserDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta);
    DDX_Text(pDX, m_editAnno, m_lAnno);
    DDV_MinMaxLong(pDX, m_lAnno, 1000, 3000);
}

// Fills the status combo with three fixed entries, the rows of the database and the advanced
// entry. Each item carries a number as data: an enum constant for the fixed ones, the row's ID for
// the others. OnEventOK works on that number and never on the text.
void CDlgParserOrdine::CaricaStati() {
    m_comboStato->clear();
    m_comboStato->addItem(QStringLiteral(" *** Tutti gli ordini *** "), static_cast<int>(eTutti));
    m_comboStato->addItem(QStringLiteral(" *** Solo ordini aperti *** "), static_cast<int>(eAperti));
    m_comboStato->addItem(QStringLiteral(" *** Solo ordini chiusi *** "), static_cast<int>(eChiusi));
    try {
        CODBCRecordset set(GetDatabase());
        set.Open("SELECT ID, NOME FROM STATO_ORDINE ORDER BY NOME, ID", CRecordset::forwardOnly,
                 CRecordset::readOnly | CRecordset::executeDirect);
        for (; !set.IsEOF(); set.MoveNext())
            m_comboStato->addItem(QStringLiteral("Solo ordini nello stato: ") + set.GetString("NOME"),
                                  static_cast<int>(set.GetLong("ID")));
        set.Close();
    } catch (const CDBException& e) {
        // After a database error the list still gets the advanced entry below, so the fixed
        // choices remain usable.
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    m_comboStato->addItem(QStringLiteral("Abilita selezioni avanzate"), static_cast<int>(eAvanzate));
    m_comboStato->setCurrentIndex(0);
    // The first item added has already made index 0 current, so setting it again sends no signal.
    // The direct call makes sure the radio buttons match the combo.
    OnStatoChanged();
}

// Hands over the database before anything is loaded, links the company combo to its bean before
// filling it, and then applies the mask. The bits have their own meaning in this dialog: 0 is the
// customer and 4 the article, the reverse of what they would suggest to someone coming from the
// stock filter.
bool CDlgParserOrdine::OnEventLoad() {
    m_beanSocieta.SetDatabase(GetDatabase());
    m_articolo->SetDatabase(GetDatabase());
    m_cliente->SetDatabase(GetDatabase());
    m_fornitore->SetDatabase(GetDatabase());
    m_comboSocieta->setEnabled(true);
    CDataExchange::Run(this, false,
                       [this](CDataExchange* pDX) { DDX_BeanComboControl(pDX, m_comboSocieta, m_beanSocieta); });
    ParserSocieta::CaricaSocieta(m_beanSocieta);
    CaricaStati();
    // Empty dates make IsNone true, so an untouched period adds no condition.
    m_dallaData->SetDate(QDate());
    m_allaData->SetDate(QDate());
    m_articolo->Abilita(ParserHasEnabled(4));
    m_categoria->Abilita(ParserHasEnabled(5));
    m_famiglia->Abilita(ParserHasEnabled(6));
    m_gruppo->Abilita(ParserHasEnabled(7));
    m_cliente->Abilita(ParserHasEnabled(0));
    m_fornitore->Abilita(ParserHasEnabled(1));
    m_deposito->Abilita(ParserHasEnabled(8));
    // The two ends of the period have separate bits and can be offered singly. Year, status and
    // the quantity box have no bit and stay available.
    m_dallaData->setEnabled(ParserHasEnabled(2));
    m_allaData->setEnabled(ParserHasEnabled(3));
    for (CParserCampoScelta* field : {m_categoria, m_famiglia, m_gruppo}) {
        ColoraCampo(field->Codice(), false);
        ColoraCampo(field->Descrizione(), false);
    }
    ColoraCampo(m_articolo->Codice(), false);
    ColoraCampo(m_articolo->Descrizione(), false);
    ColoraCampo(m_cliente->Nome(), false);
    ColoraCampo(m_fornitore->Nome(), false);
    ColoraCampo(m_deposito->Descrizione(), false);
    return true;
}

void CDlgParserOrdine::OnSocietaChanged() {
    // Stored at once, so that the depot list opened next is asked for the new company.
    m_beanSocieta.Memorizza();
    // A depot belongs to one company.
    m_deposito->Cancella();
}

// Without a selection, as just after clear, the answer is false and the item data is not
// consulted.
bool CDlgParserOrdine::IsAvanzate() const {
    return m_comboStato->currentIndex() >= 0 && m_comboStato->currentData().toInt() == eAvanzate;
}

// Only enables or disables the buttons. Leaving the advanced entry does not uncheck them, so the
// choices come back when it is selected again; meanwhile OnEventOK ignores them.
void CDlgParserOrdine::OnStatoChanged() {
    const bool avanzate = IsAvanzate();
    for (QButtonGroup* gruppo : m_gruppi)
        for (QAbstractButton* radio : gruppo->buttons())
            radio->setEnabled(avanzate);
}

// The company opens the condition without an AND and the year follows; both are written whatever
// the mask says. The optional fields come after them, and one left empty adds neither parameter
// nor condition.
bool CDlgParserOrdine::OnEventOK() {
    using namespace parser_ordine;
    m_beanSocieta.Memorizza();
    AddConditionNumber(QStringLiteral("id_societa"), m_beanSocieta.GetID(), QStringLiteral(" (SOC_ID = ?)"));
    AddConditionNumber(QStringLiteral("anno"), m_lAnno, QStringLiteral(" AND (D_ANNO = ?) "));
    // Depot, customer and supplier use -1 for no choice, while article, category, family and group
    // use an empty code.
    if (ParserHasEnabled(8) && m_deposito->GetId() != -1)
        AddConditionNumber(QStringLiteral("id_deposito"), m_deposito->GetId(), QStringLiteral(" AND (DEP_ID = ?) "));
    if (ParserHasEnabled(0) && m_cliente->GetId() != -1)
        AddConditionNumber(QStringLiteral("id_cliente"), m_cliente->GetId(), QStringLiteral(" AND (CL_FAT_ID = ?) "));
    if (ParserHasEnabled(1) && m_fornitore->GetId() != -1)
        AddConditionNumber(QStringLiteral("id_fornitore"), m_fornitore->GetId(), QStringLiteral(" AND (FORN_ID = ?) "));
    // Order times keep their hours: the last day is in up to its end.
    if (ParserHasEnabled(2) && !m_dallaData->IsNone())
        AddConditionDay(QStringLiteral("data_dal"), m_dallaData->GetDate(), EDay::eFrom,
                        QStringLiteral(" AND (DATA_MOVIMENTO >= ?) "));
    // With 31 December as the last day the limit is the start of 1 January, which is why the
    // comparison is < and not <=.
    if (ParserHasEnabled(3) && !m_allaData->IsNone())
        AddConditionDay(QStringLiteral("data_al"), m_allaData->GetDate(), EDay::eTo,
                        QStringLiteral(" AND (DATA_MOVIMENTO < ?) "));
    if (ParserHasEnabled(4) && !m_articolo->GetCodice().isEmpty())
        AddConditionText(QStringLiteral("id_articolo"), m_articolo->GetCodice(), QStringLiteral(" AND (ID_ARTICOLO = ?) "));
    if (ParserHasEnabled(5) && !m_categoria->GetCodice().isEmpty())
        AddConditionText(QStringLiteral("id_categoria"), m_categoria->GetCodice(),
                         QStringLiteral(" AND (ID_CATEGORIA = ?) "));
    if (ParserHasEnabled(6) && !m_famiglia->GetCodice().isEmpty())
        AddConditionText(QStringLiteral("id_famiglia"), m_famiglia->GetCodice(), QStringLiteral(" AND (ID_FAMIGLIA = ?) "));
    if (ParserHasEnabled(7) && !m_gruppo->GetCodice().isEmpty())
        AddConditionText(QStringLiteral("id_gruppo"), m_gruppo->GetCodice(), QStringLiteral(" AND (ID_GRUPPO = ?) "));
    // Depends on the box alone, without a mask bit. The condition has no marker, so it is appended
    // as plain text.
    if (m_checkQuantita->isChecked())
        AddToSQLWhere(QStringLiteral(" AND (QUANTITA_DA_EVADERE > 0) "));
    if (!IsAvanzate()) {
        // A combo without a selection counts as all orders.
        const int stato = m_comboStato->currentIndex() >= 0 ? m_comboStato->currentData().toInt() : eTutti;
        // Open gives 1 and closed 0, the same values as the positions of "Aperto" and "Chiuso" in
        // the radio group. Both ways of choosing thus ask the same question through the same
        // parameter.
        if (stato == eAperti || stato == eChiusi)
            AddConditionNumber(QStringLiteral("o_aperto_chiuso"), stato == eAperti ? 1 : 0,
                               QStringLiteral(" AND (O_APERTO_CHIUSO = ?) "));
        else if (stato > 0)
            AddConditionNumber(QStringLiteral("id_stato_ordine"), stato, QStringLiteral(" AND (ID_STATO_ORDINE = ?) "));
    } else {
        // The groups are independent and their conditions add up. "Inviato" has ID 1 and gives
        // O_INVIO = 1; with "Rifiutato" checked too, O_RISPOSTA_DESTINATARIO = 3 is required as
        // well.
        for (int g = 0; g < eGruppi; ++g) {
            // Tested against -1 and not against zero, because 0 is the first button of a group:
            // "Non inviato" has to give O_INVIO = 0.
            const int indice = m_gruppi[g]->checkedId();
            if (indice != -1)
                AddConditionNumber(QLatin1String(kCondizioniGruppi[g].param), indice,
                                   QLatin1String(kCondizioniGruppi[g].fragment));
        }
    }
    return true;
}

/*
 * Builds a page of document and warehouse defaults and moves them between stored keys and widgets.
 * The constructor creates the controls with empty lists; OnEventLoad fills the lists from tables
 * or fixed texts and selects what is stored, and OnEventPostLoad sets the enabled state of one
 * dependent box. Plain on/off options go through the base class as flags made by MakeFlag, while
 * lists, discount bands and the package choice are handled here. Two click handlers keep dependent
 * controls consistent during editing. Write reads the lists directly, but the package choice must
 * already have reached m_nColli through DoDataExchange.
 */
#include "manager/options/CDlgDorvoOpzioniMagazzino.h"

#include "controls/CExtComboBox.h"
#include "platform/CDBException.h"
#include "platform/CSqlStatement.h"
#include "platform/widgets/CDataExchange.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace opz_mag {
// This entry carries data 0 or an empty code in the lists built by OnEventLoad, so choosing it is
// a real selection that Write stores, unlike a list with nothing selected.
const QString kNessuno = QStringLiteral("*** Nessun elemento selezionato ***");
const QString kCausaleCliente = QStringLiteral("default/documento/cliente/causale");
const QString kCausaleFornitore = QStringLiteral("default/documento/fornitore/causale");
const QString kBanca = QStringLiteral("default/documento/banca");
const QString kFormula = QStringLiteral("default/documento/formulapagamento");
const QString kStatoOrdine = QStringLiteral("default/documento/statoordine");
const QString kTipoVoce = QStringLiteral("default/documento/tipovoce");
const QString kCarrello = QStringLiteral("default/documento/carrello");
const QString kUnitaMisura = QStringLiteral("default/documento/unitamisura");
const QString kFasce = QStringLiteral("magazzino/fascesconto");
const QString kModificaFasce = QStringLiteral("magazzino/modificafascesconto");
const QString kProvvigione = QStringLiteral("magazzino/provvigione");
const QString kColli = QStringLiteral("magazzino/documento/collicomesommaqta");
const QString kRicalcola = QStringLiteral("default/documento/ricalcolaprezzi");
const QString kRicalcoloObbligatorio = QStringLiteral("default/documento/ricalcoloprezziobbligatorio");
} // namespace opz_mag

// Some numeric IDs given here are looked up again through GetDlgItem: 10398 and 10401 for the
// recalculation pair, 10487 for the permission to edit bands. A changed number must change in
// those handlers too.
CDlgDorvoOpzioniMagazzino::CDlgDorvoOpzioniMagazzino(QWidget* parent, CDatabase* database)
    : COptionsPage(IDD, parent, database) {
    auto* layout = new QGridLayout(Body());

    auto* compilazione = new QGroupBox(QStringLiteral("Compilazione documento"), this);
    auto* form = new QFormLayout(compilazione);
    m_cbCausaleCliente = MakeList(10437);
    m_cbCausaleFornitore = MakeList(10502);
    m_cbBanca = MakeList(10477);
    m_cbFormulaPagamento = MakeList(10441);
    m_cbTipoVoce = MakeList(10456);
    m_cbCarrello = MakeList(10383);
    m_cbUnitaMisura = MakeList(10458);
    form->addRow(QStringLiteral("Causale cliente predefinita"), m_cbCausaleCliente);
    form->addRow(QStringLiteral("Causale fornitore predefinita"), m_cbCausaleFornitore);
    form->addRow(QStringLiteral("Banca predefinita"), m_cbBanca);
    form->addRow(QStringLiteral("Cond. di pag. predefinite"), m_cbFormulaPagamento);
    form->addRow(QStringLiteral("Tipo voce documento predefinita"), m_cbTipoVoce);
    form->addRow(QStringLiteral("Tipo di carrello"), m_cbCarrello);
    form->addRow(QStringLiteral("Unità di misura predefinita"), m_cbUnitaMisura);
    form->addRow(MakeFlag(QStringLiteral("default/articolo/modificaprezzo"), 10371,
                          QStringLiteral("Consenti modifica diretta del prezzo")));
    form->addRow(MakeFlag(QStringLiteral("default/articolo/modificasconti"), 10405,
                          QStringLiteral("Consenti modifica diretta degli sconti")));
    form->addRow(MakeFlag(QStringLiteral("default/documento/raggruppavoci"), 10385,
                          QStringLiteral("Raggruppa le voci documento per articolo")));
    layout->addWidget(compilazione, 0, 0, 2, 1);

    auto* ordini = new QGroupBox(QStringLiteral("Gestione ordini"), this);
    auto* ordiniForm = new QFormLayout(ordini);
    m_cbStatoOrdine = MakeList(10438);
    ordiniForm->addRow(QStringLiteral("Stato ordine predefinito"), m_cbStatoOrdine);
    layout->addWidget(ordini, 2, 0);

    auto* sconti = new QGroupBox(QStringLiteral("Scontistica e provvigioni"), this);
    auto* scontiForm = new QFormLayout(sconti);
    // Made by hand instead of with MakeFlag, because its key stores 0, 1 or 2 rather than on or
    // off; OnEventLoad and Write translate between that number and these three buttons.
    m_chkFasceSconto = new QCheckBox(QStringLiteral("Gestisci fasce sconto"), sconti);
    CDialogItem::SetID(m_chkFasceSconto, 10430);
    scontiForm->addRow(m_chkFasceSconto);
    auto* clienti = new QRadioButton(QStringLiteral("Fasce sconto associate ai clienti"), sconti);
    auto* categorie = new QRadioButton(QStringLiteral("Fasce sconto associate alle categorie"), sconti);
    CDialogItem::SetID(clienti, 10402);
    CDialogItem::SetID(categorie, 10404);
    // Position decides the stored value: index 0 is saved as 1 and index 1 as 2. Both buttons
    // share one parent, so Qt's auto-exclusive behaviour lets only one be checked.
    m_radioFasce = {clienti, categorie};
    scontiForm->addRow(clienti);
    scontiForm->addRow(categorie);
    scontiForm->addRow(
        MakeFlag(opz_mag::kModificaFasce, 10487, QStringLiteral("Consenti modifica fasce sconto")));
    m_cbProvvigione = MakeList(10432);
    scontiForm->addRow(QStringLiteral("Provvigioni"), m_cbProvvigione);
    scontiForm->addRow(MakeFlag(QStringLiteral("default/articolo/disponibilita"), 10455,
                                QStringLiteral("Verifica disponibilità durante lo scarico di un articolo")));
    scontiForm->addRow(MakeFlag(QStringLiteral("default/documento/notedalsoggetto"), 10480,
                                QStringLiteral("Riporta le note del soggetto nelle note del documento")));
    scontiForm->addRow(MakeFlag(QStringLiteral("default/documento/infodalsoggetto"), 10484,
                                QStringLiteral("Riporta le info del soggetto nelle note del documento")));
    layout->addWidget(sconti, 0, 1);

    auto* colli = new QGroupBox(QStringLiteral("Totale colli documento"), this);
    auto* colliLayout = new QVBoxLayout(colli);
    const std::pair<int, const char*> radios[] = {{10407, "Specifica manuale"},
                                                  {10408, "Calcola come somma delle quantità"},
                                                  {10409, "Calcola come numero di imballi"}};
    for (const auto& [id, caption] : radios) {
        auto* radio = new QRadioButton(QString::fromUtf8(caption), colli);
        CDialogItem::SetID(radio, id);
        colliLayout->addWidget(radio);
        // The order of this list has a meaning: DoDataExchange ties it to the single number
        // m_nColli, so reordering the buttons would give stored numbers another sense.
        m_radioColli << radio;
    }
    layout->addWidget(colli, 1, 1);

    auto* other = new QVBoxLayout;
    other->addWidget(MakeFlag(QStringLiteral("magazzino/vendita/confezione"), 10483,
                              QStringLiteral("Attiva la vendita per confezione")));
    other->addWidget(MakeFlag(QStringLiteral("magazzino/gestioneomaggi/avanzata"), 10482,
                              QStringLiteral("Attiva gestione omaggi avanzata")));
    layout->addLayout(other, 2, 1);

    auto* importa = new QGroupBox(QStringLiteral("Importazione/associazione documenti"), this);
    auto* importaLayout = new QGridLayout(importa);
    importaLayout->addWidget(MakeFlag(QStringLiteral("default/documento/importascontoextra"), 10395,
                                      QStringLiteral("Importa lo sconto extra durante l'importazione")),
                             0, 0);
    importaLayout->addWidget(MakeFlag(QStringLiteral("default/documento/abilitarivalutazione"), 10496,
                                      QStringLiteral("Abilita rivalutazione documenti")),
                             1, 0);
    importaLayout->addWidget(MakeFlag(QStringLiteral("default/ordini/confermaevasione"), 10397,
                                      QStringLiteral("Richiedi conferma dell'evasione degli ordini")),
                             2, 0);
    QCheckBox* ricalcola =
        MakeFlag(opz_mag::kRicalcola, 10398, QStringLiteral("Ricalcola prezzi durante l'importazione"));
    importaLayout->addWidget(ricalcola, 0, 1);
    importaLayout->addWidget(
        MakeFlag(opz_mag::kRicalcoloObbligatorio, 10401, QStringLiteral("Ricalcolo prezzi obbligatorio")), 1,
        1);
    importaLayout->addWidget(MakeFlag(QStringLiteral("default/documento/proponiultimoprezzovendita"), 10410,
                                      QStringLiteral("Proponi ultimo prezzo durante la vendita")),
                             2, 1);
    importaLayout->addWidget(MakeFlag(QStringLiteral("default/documento/proponiultimoprezzoacquisto"), 10424,
                                      QStringLiteral("Proponi ultimo prezzo durante l'acquisto")),
                             3, 1);
    layout->addWidget(importa, 3, 0, 1, 2);

    // Qt sends clicked for user actions and not for setChecked. Loading a stored 2 therefore does
    // not run OnFasceSconto, which would move the choice to the first button.
    connect(m_chkFasceSconto, &QCheckBox::clicked, this, [this] { OnFasceSconto(); });
    connect(ricalcola, &QCheckBox::clicked, this, [this] { OnRicalcolaPrezzi(); });
}

CDlgDorvoOpzioniMagazzino::~CDlgDorvoOpzioniMagazzino() = default;

// The flag keys written out here repeat the literals passed to MakeFlag in the constructor, so
// both places have to change together.
QStringList CDlgDorvoOpzioniMagazzino::Keys() const {
    return {opz_mag::kCausaleCliente,
            opz_mag::kCausaleFornitore,
            opz_mag::kBanca,
            opz_mag::kFormula,
            opz_mag::kStatoOrdine,
            opz_mag::kTipoVoce,
            opz_mag::kCarrello,
            opz_mag::kUnitaMisura,
            QStringLiteral("default/articolo/modificaprezzo"),
            QStringLiteral("default/articolo/modificasconti"),
            QStringLiteral("default/documento/raggruppavoci"),
            opz_mag::kFasce,
            opz_mag::kModificaFasce,
            opz_mag::kProvvigione,
            QStringLiteral("default/articolo/disponibilita"),
            QStringLiteral("default/documento/notedalsoggetto"),
            QStringLiteral("default/documento/infodalsoggetto"),
            opz_mag::kColli,
            QStringLiteral("magazzino/vendita/confezione"),
            QStringLiteral("magazzino/gestioneomaggi/avanzata"),
            QStringLiteral("default/documento/importascontoextra"),
            QStringLiteral("default/documento/abilitarivalutazione"),
            QStringLiteral("default/ordini/confermaevasione"),
            opz_mag::kRicalcola,
            opz_mag::kRicalcoloObbligatorio,
            QStringLiteral("default/documento/proponiultimoprezzovendita"),
            QStringLiteral("default/documento/proponiultimoprezzoacquisto")};
}

// Lists are filled before anything is selected, since a stored value can only be found among
// existing entries. A database error in either try block goes to ReadingFailed and ends the load
// with false, leaving the controls further down untouched.
bool CDlgDorvoOpzioniMagazzino::OnEventLoad() {
    // A list of records: the none item (0), then the rows; the stored record selected.
    auto byId = [this](CExtComboBox* list, const QString& sql, const QString& key) {
        // Column 0 becomes the item data and column 1 the label, so each query must select the ID
        // first. Write narrows the data to int32_t, so IDs are expected to fit 32 bits.
        FillList(list, {{opz_mag::kNessuno, 0, QString()}}, sql, [](CSqlStatement& q) {
            return CItem{q.Value(1).toString(), static_cast<long>(q.Value(0).toLongLong()), QString()};
        });
        if (Has(key))
            SelectByData(list, IntValue(key, 0));
    };
    // A list of codes: the none item (empty code), then the rows; the stored code selected
    // whole.
    auto byCode = [this](CExtComboBox* list, const QString& sql, const QString& key) {
        // Item data is 0 for every entry of these lists, so only the code tells them apart. A row
        // with ID KG and description Chilogrammi is shown as "KG - Chilogrammi" and carries the
        // code KG.
        FillList(list, {{opz_mag::kNessuno, 0, QStringLiteral("")}}, sql, [](CSqlStatement& q) {
            const QString code = q.Value(0).toString();
            return CItem{code + QStringLiteral(" - ") + q.Value(1).toString(), 0, code};
        });
        if (Has(key))
            SelectByCode(list, Value(key));
    };
    try {
        byId(m_cbCausaleCliente,
             QStringLiteral("SELECT ID, DESCRIZIONE FROM CAUSALE WHERE F_CLIENTE = 1 ORDER BY DESCRIZIONE"),
             opz_mag::kCausaleCliente);
        byId(m_cbCausaleFornitore,
             QStringLiteral("SELECT ID, DESCRIZIONE FROM CAUSALE WHERE F_FORNITORE = 1 ORDER BY DESCRIZIONE"),
             opz_mag::kCausaleFornitore);
        byId(m_cbBanca,
             QStringLiteral("SELECT ID, DESCRIZIONE FROM CONTO_COMPLETO WHERE (F_TIPO = 1) "
                            "ORDER BY ID_SOCIETA, DESCRIZIONE, CONTO_CORRENTE"),
             opz_mag::kBanca);
        byId(m_cbFormulaPagamento,
             QStringLiteral("SELECT ID, DESCRIZIONE FROM FORMULA_PAGAMENTO ORDER BY DESCRIZIONE"),
             opz_mag::kFormula);
        byId(m_cbStatoOrdine, QStringLiteral("SELECT ID, NOME FROM STATO_ORDINE ORDER BY NOME"),
             opz_mag::kStatoOrdine);
        byCode(m_cbTipoVoce, QStringLiteral("SELECT ID, DESCRIZIONE FROM TIPO_VOCE_DOCUMENTO ORDER BY ID"),
               opz_mag::kTipoVoce);
    } catch (const CDBException& e) {
        ReadingFailed(e);
        return false;
    }
    m_cbCarrello->ResetContent();
    // The stored number is the position in this array, 0 to 3, kept as item data. New texts belong
    // at the end, and the loop bound has to grow with them.
    const char* carrelli[] = {"Lista semplice", "Lista con foto", "Miniature", "Miniature con paginazione"};
    for (int i = 0; i < 4; ++i)
        m_cbCarrello->SetItemData(m_cbCarrello->AddString(QString::fromUtf8(carrelli[i])), i);
    // Serves as the default when no key is stored. It has to come before the lookup below, or it
    // would overwrite the stored selection.
    m_cbCarrello->SetCurSel(0);
    if (Has(opz_mag::kCarrello))
        SelectByData(m_cbCarrello, IntValue(opz_mag::kCarrello, 0));
    try {
        byCode(m_cbUnitaMisura, QStringLiteral("SELECT ID, DESCRIZIONE FROM UNITA_MISURA ORDER BY ID"),
               opz_mag::kUnitaMisura);
    } catch (const CDBException& e) {
        ReadingFailed(e);
        return false;
    }
    ReadFlags();
    const int fasce = IntValue(opz_mag::kFasce, 0);
    // A stored 2 ticks the box, selects the second button and enables both; a stored 0 leaves the
    // box clear and both buttons disabled.
    m_chkFasceSconto->setChecked(fasce > 0);
    m_radioFasce[0]->setChecked(fasce == 1);
    m_radioFasce[1]->setChecked(fasce == 2);
    for (QAbstractButton* radio : m_radioFasce)
        radio->setEnabled(fasce == 1 || fasce == 2);

    m_cbProvvigione->ResetContent();
    const char* provvigioni[] = {"Disabilitata", "Combinata", "Anagrafica Articolo", "Fascia Sconto",
                                 "Anagrafica Cliente"};
    for (int i = 0; i < 5; ++i)
        m_cbProvvigione->SetItemData(m_cbProvvigione->AddString(QString::fromUtf8(provvigioni[i])), i);
    // A missing key counts as 0, "Disabilitata". A number outside 0 to 4 leaves the list without a
    // selection, and Write then stores 0.
    if (!SelectByData(m_cbProvvigione, IntValue(opz_mag::kProvvigione, 0)))
        m_cbProvvigione->SetCurSel(-1);

    // Two copies are needed: the exchange overwrites m_nColli, while m_nColliStored keeps the
    // loaded number for Write to fall back on.
    m_nColli = m_nColliStored = IntValue(opz_mag::kColli, 0);
    // Mandatory recalculation makes no sense with recalculation off, so a stored pair of 0 and 1
    // is shown as 0 and 0. This relies on the flags loaded by ReadFlags above.
    if (FlagValue(opz_mag::kRicalcola) == 0)
        SetFlagValue(opz_mag::kRicalcoloObbligatorio, 0);
    return true;
}

// Puts the dependent box in the state that OnRicalcolaPrezzi would otherwise set only after a
// click. The flags must be loaded by then, since the flag value decides.
bool CDlgDorvoOpzioniMagazzino::OnEventPostLoad() {
    if (QWidget* obbligatorio = GetDlgItem(10401))
        obbligatorio->setEnabled(FlagValue(opz_mag::kRicalcola) != 0);
    return true;
}

// The exchange towards the controls has to follow OnEventLoad, which sets m_nColli, and the one
// back has to precede Write, which saves it.
void CDlgDorvoOpzioniMagazzino::DoDataExchange(CDataExchange* pDX) {
    COptionsPage::DoDataExchange(pDX);
    DDX_Radio(pDX, m_radioColli, m_nColli);
}

// Ticking the box preselects the customer bands and also ticks the permission to edit bands; the
// user can then change either. Unticking disables the radio buttons, and whatever they still show
// no longer matters, since Write looks at the box first.
void CDlgDorvoOpzioniMagazzino::OnFasceSconto() {
    const bool on = m_chkFasceSconto->isChecked();
    m_radioFasce[0]->setChecked(on);
    m_radioFasce[0]->setEnabled(on);
    m_radioFasce[1]->setChecked(false);
    m_radioFasce[1]->setEnabled(on);
    if (auto* modifica = qobject_cast<QCheckBox*>(GetDlgItem(10487))) {
        modifica->setChecked(on);
        modifica->setEnabled(on);
    }
}

// Switching recalculation off clears and disables the mandatory box. Switching it on only enables
// that box and leaves the tick to the user.
void CDlgDorvoOpzioniMagazzino::OnRicalcolaPrezzi() {
    auto* ricalcola = qobject_cast<QCheckBox*>(GetDlgItem(10398));
    auto* obbligatorio = qobject_cast<QCheckBox*>(GetDlgItem(10401));
    if (!ricalcola || !obbligatorio)
        return;
    if (!ricalcola->isChecked())
        obbligatorio->setChecked(false);
    obbligatorio->setEnabled(ricalcola->isChecked());
}

// Hands the chosen values to the base class and returns true in every case, so no input is refused
// here. A list of records, codes or carts with nothing selected is skipped, and its key gets no
// new value.
bool CDlgDorvoOpzioniMagazzino::Write() {
    const std::pair<CExtComboBox*, QString> ids[] = {{m_cbCausaleCliente, opz_mag::kCausaleCliente},
                                                     {m_cbCausaleFornitore, opz_mag::kCausaleFornitore},
                                                     {m_cbStatoOrdine, opz_mag::kStatoOrdine},
                                                     {m_cbCarrello, opz_mag::kCarrello},
                                                     {m_cbBanca, opz_mag::kBanca},
                                                     {m_cbFormulaPagamento, opz_mag::kFormula}};
    // The item data is saved and not the position, because the database rows come sorted and a
    // position would shift when a record is added.
    for (const auto& [list, key] : ids)
        if (list->GetCurSel() >= 0)
            PutInt(key, static_cast<int32_t>(list->GetItemData(list->GetCurSel())));
    if (m_cbTipoVoce->GetCurSel() >= 0)
        Put(opz_mag::kTipoVoce, SelectedCode(m_cbTipoVoce));
    if (m_cbUnitaMisura->GetCurSel() >= 0)
        Put(opz_mag::kUnitaMisura, SelectedCode(m_cbUnitaMisura));
    int fasce = 0;
    // The check box outranks the radio buttons: clear gives 0 even with a button still selected,
    // ticked with the second button gives 2, ticked with neither gives 0.
    if (m_chkFasceSconto->isChecked())
        fasce = m_radioFasce[0]->isChecked() ? 1 : m_radioFasce[1]->isChecked() ? 2 : 0;
    PutInt(opz_mag::kFasce, fasce);
    PutInt(opz_mag::kProvvigione,
           m_cbProvvigione->GetCurSel() >= 0
               ? static_cast<int32_t>(m_cbProvvigione->GetItemData(m_cbProvvigione->GetCurSel()))
               : 0);
    // A stored choice that no button stands for is kept as it was.
    PutInt(opz_mag::kColli, m_nColli >= 0 ? m_nColli : m_nColliStored);
    WriteFlags();
    return true;
}

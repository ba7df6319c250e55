/*
 * Builds the settings page for counter sales and moves its values between the stored keys and the
 * controls. The constructor makes the controls, OnEventPreLoad fills the lists, OnEventLoad reads
 * keys into members, DoDataExchange carries members to and from the controls, and Write stores the
 * result. Lists must be filled before a stored value can be selected in them. The check boxes have
 * no value members here: MakeFlag ties each to its key, and ReadFlags and WriteFlags handle them
 * together. Four of them also enable other controls, and two of their handlers erase the text they
 * govern.
 */
#include "manager/options/CDlgDorvoOpzioniBanco.h"

#include "controls/CExtComboBox.h"
#include "framework/autowindows/DDX_Controls.h"
#include "platform/CDBException.h"
#include "prodb/CPasswordHash.h"
#include "platform/CSqlStatement.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace opz_ban {
const QString kListino = QStringLiteral("default/banco/listino");
const QString kCodiciPrezzo = QStringLiteral("default/banco/codicieanbilanciaprezzo");
// Extends the path of kCodiciPrezzo, which holds a value of its own: the switch and its prefix are
// two separate keys, read and written independently.
const QString kPrefissoPrezzo = QStringLiteral("default/banco/codicieanbilanciaprezzo/prefisso");
const QString kCodiciQuantita = QStringLiteral("default/banco/codicieanbilanciaquantita");
const QString kPrefissoQuantita = QStringLiteral("default/banco/codicieanbilanciaquantita/prefisso");
// Joined to the switch's path with an underscore, where the prefix keys use a slash.
const QString kPrecisione = QStringLiteral("default/banco/codicieanbilanciaquantita_precisione");
const QString kAbilitaCodice = QStringLiteral("default/banco/abilitacodiceamministratore");
const QString kCodice = QStringLiteral("default/banco/codiceamministratore");
const QString kDistinta = QStringLiteral("default/banco/gestionedistinta");
const QString kLotti = QStringLiteral("default/banco/gestionelotti");
const QString kGenerico = QStringLiteral("default/banco/scontrinogenerico");
const QString kDescrizione = QStringLiteral("default/banco/scontrinogenerico/descrizionevoce");
// Longest scale prefix accepted on saving, in characters: "21" passes, "210" does not.
constexpr int kMaxPrefisso = 2;

// The parent owns the edit and deletes it, so callers keep a plain pointer. The id is the
// control's number on this page and must stay distinct from the others.
QLineEdit* edit(QWidget* parent, int id) {
    auto* e = new QLineEdit(parent);
    CDialogItem::SetID(e, id);
    return e;
}
} // namespace opz_ban

CDlgDorvoOpzioniBanco::CDlgDorvoOpzioniBanco(QWidget* parent, CDatabase* database)
    : COptionsPage(IDD, parent, database) {
    auto* layout = new QGridLayout(Body());
    auto* left = new QFormLayout;
    // The lists made in this constructor are still empty; OnEventPreLoad gives them their items.
    m_cbListino = MakeList(10403);
    left->addRow(QStringLiteral("Listino predefinito nella vendita al banco"), m_cbListino);
    left->addRow(MakeFlag(QStringLiteral("default/banco/scontoextra"), 10411,
                          QStringLiteral("Attiva sconto extra nella chiusura della vendita")));
    left->addRow(MakeFlag(QStringLiteral("default/banco/datamodificabile"), 10372,
                          QStringLiteral("Rendi modificabile la data della vendita al banco")));
    left->addRow(MakeFlag(QStringLiteral("default/banco/quantitamodificabile"), 10380,
                          QStringLiteral("Permetti modifica diretta della quantità di una riga")));
    left->addRow(MakeFlag(QStringLiteral("default/banco/scontomodificabile"), 10381,
                          QStringLiteral("Permetti modifica diretta dello sconto di una riga")));
    left->addRow(MakeFlag(QStringLiteral("default/banco/prezzomodificabile"), 10384,
                          QStringLiteral("Permetti modifica diretta del prezzo di vendita di una riga")));
    left->addRow(MakeFlag(QStringLiteral("default/banco/verificadisponibilita"), 10373,
                          QStringLiteral("Verifica disponibilità durante lo scarico di un articolo")));

    auto* ean = new QGroupBox(QStringLiteral("Gestione codici EAN bilancia"), this);
    auto* eanForm = new QFormLayout(ean);
    // Kept in a member because its state enables the prefix edit. Check boxes that govern nothing
    // are passed straight to the layout, since ReadFlags and WriteFlags reach them without a
    // pointer.
    m_chkCodiciPrezzo =
        MakeFlag(opz_ban::kCodiciPrezzo, 10374, QStringLiteral("Attiva la gestione dei codici EAN a prezzo"));
    m_editPrefissoPrezzo = opz_ban::edit(ean, 10391);
    m_chkCodiciQuantita = MakeFlag(opz_ban::kCodiciQuantita, 10378,
                                   QStringLiteral("Attiva la gestione dei codici EAN a quantità"));
    m_editPrefissoQuantita = opz_ban::edit(ean, 10392);
    m_cbPrecisioneQuantita = MakeList(10512);
    // Reserves room for about four characters, so the width does not depend on items that are
    // added later.
    m_cbPrecisioneQuantita->setMinimumContentsLength(4);
    eanForm->addRow(m_chkCodiciPrezzo);
    eanForm->addRow(QStringLiteral("Prefisso"), m_editPrefissoPrezzo);
    eanForm->addRow(m_chkCodiciQuantita);
    eanForm->addRow(QStringLiteral("Prefisso"), m_editPrefissoQuantita);
    eanForm->addRow(QStringLiteral("Posizione virgola della quantità"), m_cbPrecisioneQuantita);
    left->addRow(ean);
    layout->addLayout(left, 0, 0);

    auto* right = new QFormLayout;
    right->addRow(
        MakeFlag(QStringLiteral("default/banco/graziearrivederci"), 10406,
                 QStringLiteral("Attiva messaggio vocale di cortesia alla chiusura della vendita")));
    right->addRow(MakeFlag(QStringLiteral("default/banco/stampacodice"), 10421,
                           QStringLiteral("Abilita stampa codice articolo su scontrino")));
    m_chkCodiceAmministratore =
        MakeFlag(opz_ban::kAbilitaCodice, 10422, QStringLiteral("Abilita codice amministratore"));
    m_editCodiceAmministratore = opz_ban::edit(this, 10423);
    // Masks the characters while they are typed.
    m_editCodiceAmministratore->setEchoMode(QLineEdit::Password);
    auto* codice = new QHBoxLayout;
    codice->addWidget(m_chkCodiceAmministratore);
    codice->addWidget(m_editCodiceAmministratore);
    right->addRow(codice);
    right->addRow(MakeFlag(QStringLiteral("default/banco/menutipopagamento"), 10412,
                           QStringLiteral("Attiva menù per la selezione del tipo di pagamento")));
    right->addRow(
        MakeFlag(QStringLiteral("default/banco/scontrinononfiscale"), 10492,
                 QStringLiteral("Abilita stampa scontrino non fiscale (se supportato dal misuratore)")));
    m_cbDistinta = MakeList(10419);
    m_cbLotti = MakeList(10420);
    right->addRow(QStringLiteral("Gestione distinta base"), m_cbDistinta);
    right->addRow(QStringLiteral("Gestione lotti"), m_cbLotti);
    right->addRow(MakeFlag(QStringLiteral("default/banco/scaricolottiobbligatorio"), 10497,
                           QStringLiteral("Verifica scarico lotti"), 1));
    auto* generico = new QGroupBox(QStringLiteral("Scontrino GENERICO"), this);
    auto* genericoForm = new QFormLayout(generico);
    m_chkScontrinoGenerico =
        MakeFlag(opz_ban::kGenerico, 10500, QStringLiteral("Abilita stampa scontrino generico"));
    m_editDescrizioneGenerico = opz_ban::edit(generico, 10501);
    genericoForm->addRow(m_chkScontrinoGenerico);
    genericoForm->addRow(QStringLiteral("Descrizione voce"), m_editDescrizioneGenerico);
    right->addRow(generico);
    layout->addLayout(right, 0, 1);

    // The signal is clicked and not toggled: setChecked does not emit it, so setting a box from
    // code runs no handler. That matters because two of these handlers also clear text, which must
    // happen only when the user switches the option off.
    connect(m_chkCodiciPrezzo, &QCheckBox::clicked, this, [this] { OnCodiciPrezzo(); });
    connect(m_chkCodiciQuantita, &QCheckBox::clicked, this, [this] { OnCodiciQuantita(); });
    connect(m_chkCodiceAmministratore, &QCheckBox::clicked, this, [this] { OnCodiceAmministratore(); });
    connect(m_chkScontrinoGenerico, &QCheckBox::clicked, this, [this] { OnScontrinoGenerico(); });
}

CDlgDorvoOpzioniBanco::~CDlgDorvoOpzioniBanco() = default;

// Covers the keys of all controls on the page. The check box keys without a constant are spelled
// out both here and in the constructor, and the two spellings must stay identical.
QStringList CDlgDorvoOpzioniBanco::Keys() const {
    return {opz_ban::kListino,
            QStringLiteral("default/banco/scontoextra"),
            QStringLiteral("default/banco/datamodificabile"),
            QStringLiteral("default/banco/quantitamodificabile"),
            QStringLiteral("default/banco/scontomodificabile"),
            QStringLiteral("default/banco/prezzomodificabile"),
            QStringLiteral("default/banco/verificadisponibilita"),
            opz_ban::kCodiciPrezzo,
            opz_ban::kPrefissoPrezzo,
            opz_ban::kCodiciQuantita,
            opz_ban::kPrefissoQuantita,
            opz_ban::kPrecisione,
            QStringLiteral("default/banco/graziearrivederci"),
            QStringLiteral("default/banco/stampacodice"),
            opz_ban::kAbilitaCodice,
            opz_ban::kCodice,
            QStringLiteral("default/banco/menutipopagamento"),
            QStringLiteral("default/banco/scontrinononfiscale"),
            opz_ban::kDistinta,
            opz_ban::kLotti,
            QStringLiteral("default/banco/scaricolottiobbligatorio"),
            opz_ban::kGenerico,
            opz_ban::kDescrizione};
}

// Fills the four lists before any stored value is looked at. A price list query that fails does
// not stop the method: the fixed lists are still filled and the failure is acted on in
// OnEventLoad.
bool CDlgDorvoOpzioniBanco::OnEventPreLoad() {
    m_cbPrecisioneQuantita->ResetContent();
    for (int n = 1; n <= 5; ++n)
        m_cbPrecisioneQuantita->AddString(QString::number(n));
    // Preselects 2, which stays in place when no precision is stored; OnEventLoad replaces it only
    // if the key exists.
    SelectByText(m_cbPrecisioneQuantita, QStringLiteral("2"));
    try {
        FillList(m_cbListino, {{QStringLiteral("UFF - LISTINO UFFICIALE"), 0, QStringLiteral("")}},
                 QStringLiteral("SELECT ID, DESCRIZIONE FROM LISTINO ORDER BY ID"), [](CSqlStatement& q) {
                     // The id is text and is kept as the item's code, while the number beside it
                     // is unused. A row with id A1 and description Retail is shown as "A1 -
                     // Retail" and selected and saved as A1.
                     const QString id = q.Value(0).toString();
                     return CItem{id + QStringLiteral(" - ") + q.Value(1).toString(), 0, id};
                 });
    } catch (const CDBException& e) {
        ReadingFailed(e);
    }
    // Both lists share the meaning of 0 (off) and differ in the name of 1, so the loop adds these
    // two items and the third, numbered 2, follows separately.
    const std::pair<CExtComboBox*, const char*> fixed[] = {{m_cbDistinta, "Movimenta articoli"},
                                                           {m_cbLotti, "Automatica"}};
    for (const auto& [list, first] : fixed) {
        list->ResetContent();
        // The number is attached to the index AddString returns, so the stored value depends on
        // the item data and not on the position in the list.
        list->SetItemData(list->AddString(QStringLiteral("Disabilita")), 0);
        list->SetItemData(list->AddString(QString::fromUtf8(first)), 1);
    }
    m_cbDistinta->SetItemData(m_cbDistinta->AddString(QStringLiteral("Movimenta componenti")), 2);
    m_cbLotti->SetItemData(m_cbLotti->AddString(QStringLiteral("Manuale")), 2);
    return true;
}

bool CDlgDorvoOpzioniBanco::OnEventLoad() {
    // After a failed read nothing is loaded, since a selection made in an incomplete list could
    // not be relied on.
    if (m_bReadFailed)
        return false;
    ReadFlags();
    // The values go into members first; DoDataExchange shows the texts and the two numbered
    // choices, and OnEventPostLoad selects the price list.
    m_strListino = Value(opz_ban::kListino);
    m_strPrefissoPrezzo = Value(opz_ban::kPrefissoPrezzo);
    m_strPrefissoQuantita = Value(opz_ban::kPrefissoQuantita);
    if (Has(opz_ban::kPrecisione))
        SelectByText(m_cbPrecisioneQuantita, Value(opz_ban::kPrecisione));
    // A stored code without its switch on is dropped: the next OK writes an empty code.
    m_strCodiceStored = FlagValue(opz_ban::kAbilitaCodice) != 0 ? Value(opz_ban::kCodice) : QString();
    m_lDistinta = IntValue(opz_ban::kDistinta, 0);
    m_lLotti = IntValue(opz_ban::kLotti, 0);
    m_strDescrizioneGenerico = Value(opz_ban::kDescrizione);
    return true;
}

// Brings the controls into line with the loaded values. The handlers are called directly because
// loading emits no click, and they read the check boxes, which must therefore already show the
// stored switches.
bool CDlgDorvoOpzioniBanco::OnEventPostLoad() {
    // A stored code that matches no item, such as that of a deleted price list, leaves the list
    // without a selection instead of showing another price list as if it were the chosen one.
    if (!SelectByCode(m_cbListino, m_strListino))
        m_cbListino->SetCurSel(-1);
    OnCodiciPrezzo();
    OnCodiciQuantita();
    OnCodiceAmministratore();
    return true;
}

// Runs in both directions: members to controls when showing, controls to members when
// m_bSaveAndValidate is set. Each length check comes right after the exchange of its text, because
// it tests the member that exchange has just filled. Values being shown are not checked.
void CDlgDorvoOpzioniBanco::DoDataExchange(CDataExchange* pDX) {
    COptionsPage::DoDataExchange(pDX);
    DDX_Text(pDX, m_editPrefissoPrezzo, m_strPrefissoPrezzo);
    if (pDX->m_bSaveAndValidate)
        DDV_MaxChars(pDX, m_strPrefissoPrezzo, opz_ban::kMaxPrefisso);
    DDX_Text(pDX, m_editPrefissoQuantita, m_strPrefissoQuantita);
    if (pDX->m_bSaveAndValidate)
        DDV_MaxChars(pDX, m_strPrefissoQuantita, opz_ban::kMaxPrefisso);
    // The edit shows only what is typed; the stored code never comes back to it.
    DDX_Text(pDX, m_editCodiceAmministratore, m_strCodiceTyped);
    if (pDX->m_bSaveAndValidate)
        DDV_MaxChars(pDX, m_strCodiceTyped, CPasswordHash::kMaxLength);
    // Exchanges the item data, not the index: a stored 2 selects "Movimenta componenti" here and
    // "Manuale" in the list of lots.
    DDX_CBDataLongControl(pDX, m_cbDistinta, m_lDistinta);
    DDX_CBDataLongControl(pDX, m_cbLotti, m_lLotti);
    DDX_Text(pDX, m_editDescrizioneGenerico, m_strDescrizioneGenerico);
    // Only the saving direction is handled here, as OnEventPostLoad does the selecting.
    if (pDX->m_bSaveAndValidate)
        m_strListino = SelectedCode(m_cbListino);
}

// Switching off disables the prefix but keeps its text, and Write stores it all the same, so it is
// there again when the option is switched back on.
void CDlgDorvoOpzioniBanco::OnCodiciPrezzo() {
    SetEnabledTab(m_editPrefissoPrezzo, m_chkCodiciPrezzo->isChecked());
}

// The prefix and the precision follow the same switch; as with the price codes, their values are
// kept while disabled.
void CDlgDorvoOpzioniBanco::OnCodiciQuantita() {
    SetEnabledTab(m_editPrefissoQuantita, m_chkCodiciQuantita->isChecked());
    SetEnabledTab(m_cbPrecisioneQuantita, m_chkCodiciQuantita->isChecked());
}

// Switching off forgets the code at once, and switching on again does not bring it back. All three
// places must be cleared: the stored code has no control of its own, and text left in the edit
// would return to m_strCodiceTyped at the next exchange.
void CDlgDorvoOpzioniBanco::OnCodiceAmministratore() {
    const bool on = m_chkCodiceAmministratore->isChecked();
    if (!on) {
        m_strCodiceStored.clear();
        m_strCodiceTyped.clear();
        m_editCodiceAmministratore->clear();
    }
    m_editCodiceAmministratore->setEnabled(on);
}

// Switching off erases the description in both the member and the edit. Clearing the member alone
// would not be enough, because saving fills it again from the edit.
void CDlgDorvoOpzioniBanco::OnScontrinoGenerico() {
    const bool on = m_chkScontrinoGenerico->isChecked();
    if (!on) {
        m_strDescrizioneGenerico.clear();
        m_editDescrizioneGenerico->clear();
    }
    m_editDescrizioneGenerico->setEnabled(on);
}

// Works on the members, so DoDataExchange must have run in the saving direction before it.
bool CDlgDorvoOpzioniBanco::Write() {
    Put(opz_ban::kListino, m_strListino);
    WriteFlags();
    Put(opz_ban::kPrefissoPrezzo, m_strPrefissoPrezzo);
    Put(opz_ban::kPrefissoQuantita, m_strPrefissoQuantita);
    // With nothing selected the key is not written. The visible text is stored, not the index: the
    // second item has index 1 and is stored as "2".
    if (m_cbPrecisioneQuantita->GetCurSel() >= 0)
        Put(opz_ban::kPrecisione, m_cbPrecisioneQuantita->currentText());
    // The code is kept as a hash: a typed code replaces the stored one, an empty edit keeps it
    // (one stored in clear before is hashed now), the switch off clears it.
    QString code;
    if (FlagValue(opz_ban::kAbilitaCodice) != 0) {
        // What is typed wins over what is stored. A stored value that is already a hash is passed
        // on unchanged, since hashing it a second time would give a value that no longer matches
        // the code the administrator enters.
        if (!m_strCodiceTyped.isEmpty())
            code = CPasswordHash::Make(m_strCodiceTyped);
        else if (!m_strCodiceStored.isEmpty())
            code = CPasswordHash::IsHash(m_strCodiceStored) ? m_strCodiceStored
                                                            : CPasswordHash::Make(m_strCodiceStored);
    }
    // Written in every case, so that an empty result overwrites a code stored earlier.
    Put(opz_ban::kCodice, code);
    PutInt(opz_ban::kDistinta, m_lDistinta);
    PutInt(opz_ban::kLotti, m_lLotti);
    Put(opz_ban::kDescrizione, m_strDescrizioneGenerico);
    return true;
}

/*
 * Edits one POSTAZIONE row through a form whose controls mirror member variables. Build creates
 * the widgets and the combo beans, OnEventPreLoad fills the combos and disables the edits that
 * depend on a device, OnEventLoad copies the row into the members, and OnEventPostLoad enables
 * what the loaded values allow. While the form is open, the OnSelchange handlers keep members and
 * controls in step. On saving, CheckFields tests the members, then OnEventNew or OnEventUpdate
 * writes them through ToRecordset. An empty string or -1 in a member means that no device is
 * chosen, and is stored as a null field.
 */
#include "CDlgPostazione.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CStationKey.h"
#include "partners/partners/CBeanComboCustomerDisplay.h"
#include "partners/partners/CBeanComboPortaStampanteFiscale.h"
#include "partners/partners/CBeanComboStampanteFiscale.h"
#include "partners/partners/CBeanComboStampanteWindows.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/CPostazioneSet.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgPostazione, CDorvoFormDialog)

namespace {

// Captions of the "nothing chosen" entries. They are display text and never reach the table: the
// values behind them are an empty string or -1.
const QString kNessunModello = QStringLiteral("** Nessun misuratore **");
const QString kNessunaPorta = QStringLiteral("** NO **");
const QString kNessunaStampante = QStringLiteral("** Nessuna stampante **");
const QString kNessunDisplay = QStringLiteral("** Nessun visore cliente **");

// The customer-display models by the display combo's values (their indexes).
const QStringList& displayModels() {
    // The position in this list is the number kept in m_lDisplay, while the table stores the text.
    // Index 0 stands for "VFD P07303". Reordering the list changes which model an index means, so
    // it must stay in step with the values of the display combo.
    static const QStringList models{QStringLiteral("VFD P07303")};
    return models;
}

// Opens POSTAZIONE on the row named `name` (the name bound, never put into the SQL text).
void openByName(CPostazioneSet& set, const QString& name) {
    // Filter and parameter are both set before Open, which runs the query with them. A name that
    // is not in the table leaves the set at EOF, and the callers test for that where it matters.
    set.m_strFilter = QStringLiteral("ID = ?");
    set.setFilterParams({name});
    set.Open();
}

} // namespace

// Used when the form is created dynamically, without parent or database. Such a creator can hand
// in the starting values through SetVirtualProperty.
CDlgPostazione::CDlgPostazione() : CDorvoFormDialog(IDD, nullptr) { Build(); }

CDlgPostazione::CDlgPostazione(QWidget* parent, CDatabase* database) : CDorvoFormDialog(IDD, parent, database) {
    Build();
}

CDlgPostazione::~CDlgPostazione() {
    // The text-keyed combos release their items.
    m_beanModello->Scarica();
    m_beanStampante->Scarica();
}

// Both constructors run this once. The beans must exist before any data exchange, because
// DoDataExchange dereferences them without a test.
void CDlgPostazione::Build() {
    // The key of the running computer is the starting value. SetProdotto replaces it, and so does
    // OnEventLoad when it reads a stored row.
    m_strProdotto = CStationKey::Get();
    setWindowTitle(QStringLiteral("postazione"));
    m_beanModello = std::make_unique<CBeanComboStampanteFiscale>();
    m_beanPorta = std::make_unique<CBeanComboPortaStampanteFiscale>();
    m_beanStampante = std::make_unique<CBeanComboStampanteWindows>();
    m_beanDisplay = std::make_unique<CBeanComboCustomerDisplay>();

    // Gives a new widget its dialog ID and returns it with its own type, so creation, ID and
    // assignment fit in one statement.
    auto control = [this](auto* widget, int id) {
        CDialogItem::SetID(widget, id);
        return widget;
    };
    m_editNome = control(new QLineEdit(this), IDC_NOME);
    m_editNome->setMaxLength(255);
    // The station key as the start-up gives it (hexadecimal text), not only digits.
    m_editProdotto = control(new QLineEdit(this), IDC_PRODOTTO);
    m_editProdotto->setMaxLength(255);
    m_comboModello = control(new CExtComboBox(this), IDC_MODELLO);
    m_comboPorta = control(new CExtComboBox(this), IDC_PORTA);
    m_editParametri = control(new QLineEdit(this), IDC_PARAMETRI);
    m_editParametri->setMaxLength(1024);
    m_comboStampante = control(new CExtComboBox(this), IDC_STAMPANTE);
    m_editStampanteParametri = control(new QLineEdit(this), IDC_STAMPANTE_PARAMETRI);
    m_editStampanteParametri->setMaxLength(1024);
    m_comboDisplay = control(new CExtComboBox(this), IDC_DISPLAY);
    m_editDisplayParametri = control(new QLineEdit(this), IDC_DISPLAY_PARAMETRI);
    m_editDisplayParametri->setMaxLength(1024);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Nome della postazione"), m_editNome);
    top->addRow(QStringLiteral("Codice postazione"), m_editProdotto);
    layout->addLayout(top);

    auto* fiscale = new QGroupBox(QStringLiteral("Misuratore fiscale"), this);
    auto* fiscaleForm = new QFormLayout(fiscale);
    fiscaleForm->addRow(QStringLiteral("Modello"), m_comboModello);
    fiscaleForm->addRow(QStringLiteral("Porta"), m_comboPorta);
    fiscaleForm->addRow(QStringLiteral("Parametri"), m_editParametri);
    // How a register on the network is named: a port chosen and its address in "Parametri".
    m_editParametri->setPlaceholderText(QStringLiteral("tcp=HOST:PORTA"));
    auto* rete = new QLabel(QStringLiteral("Un registratore in rete si indica scegliendo una porta e scrivendo in "
                                           "\"Parametri\" tcp=HOST:PORTA (per esempio tcp=192.168.1.50:9100)."),
                            fiscale);
    rete->setWordWrap(true);
    fiscaleForm->addRow(rete);
    layout->addWidget(fiscale);

    auto* ricevute = new QGroupBox(QStringLiteral("Stampante per ricevute fiscali"), this);
    auto* ricevuteForm = new QFormLayout(ricevute);
    ricevuteForm->addRow(QStringLiteral("Stampante"), m_comboStampante);
    ricevuteForm->addRow(QStringLiteral("Parametri"), m_editStampanteParametri);
    layout->addWidget(ricevute);

    auto* display = new QGroupBox(QStringLiteral("Visore cliente"), this);
    auto* displayForm = new QFormLayout(display);
    displayForm->addRow(QStringLiteral("Display"), m_comboDisplay);
    displayForm->addRow(QStringLiteral("Parametri"), m_editDisplayParametri);
    layout->addWidget(display);

    auto* ok = control(new QPushButton(QStringLiteral("OK"), this), IDOK);
    auto* cancel = control(new QPushButton(QStringLiteral("Annulla"), this), IDCANCEL);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // The user's choices (not the form's own selections).
    connect(m_comboModello, &QComboBox::activated, this, [this] { OnSelchangeModello(); });
    connect(m_comboPorta, &QComboBox::activated, this, [this] { OnSelchangePorta(); });
    connect(m_comboStampante, &QComboBox::activated, this, [this] { OnSelchangeStampante(); });
    connect(m_comboDisplay, &QComboBox::activated, this, [this] { OnSelchangeDisplay(); });
}

// Hands out the address of the member itself, not a copy, so the pointer is good only while the
// dialog lives. Unknown names give null.
void* CDlgPostazione::GetVirtualProperty(const QString& name) {
    if (name == QLatin1String("id"))
        return &m_strNome;
    return nullptr;
}

// The pointer is cast by name without a check of its type: "prodotto" and "nome" need a QString,
// "lockProdotto" a byte that is nonzero to lock. A null pointer or an unknown name changes
// nothing.
void CDlgPostazione::SetVirtualProperty(const QString& name, void* value) {
    if (!value)
        return;
    if (name == QLatin1String("prodotto"))
        SetProdotto(*static_cast<const QString*>(value));
    else if (name == QLatin1String("nome"))
        SetNumero(*static_cast<const QString*>(value));
    else if (name == QLatin1String("lockProdotto"))
        SetLockProdotto(*static_cast<const char*>(value) != 0);
}

// Moves values between controls and members in both directions. The model and receipt printer
// combos are keyed by text, the port and display combos by number, so each bean must be paired
// with a member of its own key type.
void CDlgPostazione::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editNome, m_strNome);
    DDX_Text(pDX, m_editProdotto, m_strProdotto);
    DDX_BeanComboText(pDX, m_comboModello, *m_beanModello, m_strModello);
    DDX_BeanComboText(pDX, m_comboPorta, *m_beanPorta, m_lPorta);
    DDX_Text(pDX, m_editParametri, m_strParametri);
    DDX_BeanComboText(pDX, m_comboStampante, *m_beanStampante, m_strStampante);
    DDX_Text(pDX, m_editStampanteParametri, m_strStampanteParametri);
    DDX_BeanComboText(pDX, m_comboDisplay, *m_beanDisplay, m_lDisplay);
    DDX_Text(pDX, m_editDisplayParametri, m_strDisplayParametri);
}

// Runs before the row is read. Each bean gets the database and its "nothing chosen" entry before
// Carica. The value of that entry, -1 or an empty string, is the one the handlers and ToRecordset
// test for.
bool CDlgPostazione::OnEventPreLoad() {
    CDatabase* db = GetDatabase();
    m_beanPorta->SetDatabase(db);
    m_beanPorta->AggiungiElementoNull(true, kNessunaPorta, -1);
    m_beanPorta->Carica();
    m_beanModello->SetDatabase(db);
    m_beanModello->AggiungiElementoNull(true, kNessunModello, QString());
    m_beanModello->Carica();
    m_beanStampante->SetDatabase(db);
    m_beanStampante->AggiungiElementoNull(true, kNessunaStampante, QString());
    m_beanStampante->Carica();
    m_beanDisplay->SetDatabase(db);
    m_beanDisplay->AggiungiElementoNull(true, kNessunDisplay, -1);
    m_beanDisplay->Carica();
    // Every parameter edit waits for its device; the port for a model.
    EnableParametri(m_editParametri, false, false);
    EnableParametri(m_editStampanteParametri, false, false);
    EnableParametri(m_editDisplayParametri, false, false);
    m_comboPorta->setEnabled(false);
    // The lock is read here and nowhere later, so SetLockProdotto must be called before the form
    // loads.
    if (m_bLockProdotto)
        DISABLE_EDITCTRL(m_editProdotto);
    return true;
}

// In insert mode nothing is read, so the name and key handed in by the caller stay as they are.
// Otherwise the row is looked up by m_strNome, which must be set beforehand.
bool CDlgPostazione::OnEventLoad() {
    if (GetOperation() == eOperationInsert)
        return true;
    try {
        CPostazioneSet set(GetDatabase());
        openByName(set, m_strNome);
        if (!set.IsEOF()) {
            // The name is kept twice: m_strNome follows the edit, while m_strNomeCaricato
            // remembers the name under which the row is stored, which OnEventUpdate needs to find
            // it again.
            m_strNomeCaricato = m_strNome = set.m_ID;
            m_strProdotto = set.m_PRODOTTO;
            m_strStampante = set.IsFieldNull(&set.m_STAMPANTE_RICEVUTE) ? QString() : set.m_STAMPANTE_RICEVUTE;
            m_strStampanteParametri = set.m_STAMPANTE_RICEVUTE_PARAMETRI;
            m_strModello = set.IsFieldNull(&set.m_ID_STAMPANTE_FISCALE) ? QString() : set.m_ID_STAMPANTE_FISCALE;
            // A port counts only together with a model. With a null model and a stored port of 2,
            // m_lPorta becomes -1; with a model and the same port it becomes 2.
            m_lPorta = !m_strModello.isEmpty() && !set.IsFieldNull(&set.m_PORTA) ? set.m_PORTA : -1;
            m_strParametri = set.m_PARAMETRI;
            // Turns the stored text into its list index: "VFD P07303" gives 0. A null field gives
            // -1, and so does a text the list does not hold, since indexOf returns -1 for it.
            m_lDisplay = set.IsFieldNull(&set.m_CUSTOMER_DISPLAY)
                             ? -1
                             : displayModels().indexOf(set.m_CUSTOMER_DISPLAY);
            m_strDisplayParametri = set.m_CUSTOMER_DISPLAY_PARAMETRI;
        } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

// Loading a value does not run the OnSelchange handlers, so the edits disabled in OnEventPreLoad
// are enabled here for the devices the row names. In view mode they stay disabled.
bool CDlgPostazione::OnEventPostLoad() {
    if (GetOperation() == eOperationView)
        return true;
    if (!m_strModello.isEmpty()) {
        m_comboPorta->setEnabled(true);
        EnableParametri(m_editParametri, true, false);
    }
    if (!m_strStampante.isEmpty())
        EnableParametri(m_editStampanteParametri, true, false);
    // The test is for 0 or more because index 0 is a real model and -1 means none.
    if (m_lDisplay >= 0)
        EnableParametri(m_editDisplayParametri, true, false);
    return true;
}

// `clear` has an effect only when disabling; the enabling path returns before it. It empties the
// control alone, so the callers also clear the matching string member.
void CDlgPostazione::EnableParametri(QLineEdit* edit, bool enable, bool clear) {
    if (enable) {
        ENABLE_EDITCTRL(edit, 1);
        return;
    }
    DISABLE_EDITCTRL(edit);
    if (clear)
        edit->clear();
}

// Memorizza takes the combo's current choice into the bean, so it must come before GetID.
void CDlgPostazione::OnSelchangeModello() {
    m_beanModello->Memorizza();
    m_strModello = m_beanModello->GetID();
    if (!m_strModello.isEmpty()) {
        m_comboPorta->setEnabled(true);
        EnableParametri(m_editParametri, true, false);
        return;
    }
    // Without a model, port and parameters lose their meaning. Member, bean and combo are all set
    // back, because the next data exchange copies the controls into the members and would bring an
    // old port back.
    m_lPorta = -1;
    m_beanPorta->SetID(-1);
    m_beanPorta->Seleziona();
    m_comboPorta->setEnabled(false);
    EnableParametri(m_editParametri, false, true);
    m_strParametri.clear();
}

// Nothing else on the form depends on the port, so the choice is just taken over. CheckFields
// later requires one if a model is set.
void CDlgPostazione::OnSelchangePorta() {
    m_beanPorta->Memorizza();
    m_lPorta = m_beanPorta->GetID();
}

void CDlgPostazione::OnSelchangeStampante() {
    m_beanStampante->Memorizza();
    m_strStampante = m_beanStampante->GetID();
    // One flag drives both arguments: a chosen printer enables the edit and keeps its text, while
    // no printer disables the edit and empties it. Going from one printer to another therefore
    // keeps the parameters.
    const bool chosen = !m_strStampante.isEmpty();
    EnableParametri(m_editStampanteParametri, chosen, !chosen);
    if (!chosen)
        m_strStampanteParametri.clear();
}

// Works like the receipt printer's handler, but on a number: going from model 0 to "no display"
// gives -1, which disables the edit and clears its text.
void CDlgPostazione::OnSelchangeDisplay() {
    m_beanDisplay->Memorizza();
    m_lDisplay = m_beanDisplay->GetID();
    const bool chosen = m_lDisplay >= 0;
    EnableParametri(m_editDisplayParametri, chosen, !chosen);
    if (!chosen)
        m_strDisplayParametri.clear();
}

// Tests the members, not the controls, so the data exchange must have run before. After a refusal
// the focus goes to the field to correct.
bool CDlgPostazione::CheckFields() {
    if (m_strNome.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!!\n\nIl nome della postazione non può essere vuoto"),
                      MB_ICONEXCLAMATION);
        m_editNome->setFocus();
        return false;
    }
    // A model needs a port, and 0 passes as one: model set with port 0 is accepted, model set with
    // port -1 is refused. Without a model the port is not looked at.
    if (!m_strModello.isEmpty() && m_lPorta < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!!\n\nSelezionare la porta cui è connessa la stampante fiscale"),
                      MB_ICONEXCLAMATION);
        m_comboPorta->setFocus();
        m_comboPorta->ShowDropDown(TRUE);
        return false;
    }
    return true;
}

// Shared by insert and update, so both store the same form of "nothing chosen". Each nullable
// field gets its value first and its null flag afterwards; the flag is set either way, which also
// removes a null left from the row as read.
void CDlgPostazione::ToRecordset(CPostazioneSet& set) const {
    set.m_ID = m_strNome;
    set.m_PRODOTTO = m_strProdotto;
    set.m_STAMPANTE_RICEVUTE = m_strStampante;
    set.SetFieldNull(&set.m_STAMPANTE_RICEVUTE, m_strStampante.isEmpty());
    set.m_STAMPANTE_RICEVUTE_PARAMETRI = m_strStampanteParametri;
    set.m_ID_STAMPANTE_FISCALE = m_strModello;
    set.SetFieldNull(&set.m_ID_STAMPANTE_FISCALE, m_strModello.isEmpty());
    // The same rule as on loading: a port is stored only with a model. Model set and port 0 stores
    // 0; no model, or port -1, stores null, the 0 being just a filler.
    const bool porta = !m_strModello.isEmpty() && m_lPorta >= 0;
    set.m_PORTA = porta ? m_lPorta : 0;
    set.SetFieldNull(&set.m_PORTA, !porta);
    set.m_PARAMETRI = m_strParametri;
    const QStringList& displays = displayModels();
    // Guards the index on both sides before at() is called, which requires a valid one. With one
    // model in the list, 0 stores its text, while -1 or 1 stores null.
    const bool display = m_lDisplay >= 0 && m_lDisplay < displays.size();
    set.m_CUSTOMER_DISPLAY = display ? displays.at(static_cast<int>(m_lDisplay)) : QString();
    set.SetFieldNull(&set.m_CUSTOMER_DISPLAY, !display);
    set.m_CUSTOMER_DISPLAY_PARAMETRI = m_strDisplayParametri;
}

bool CDlgPostazione::OnEventNew() {
    try {
        CPostazioneSet set(GetDatabase());
        openByName(set, m_strNome);
        set.AddNew();
        ToRecordset(set);
        set.Update();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    // From now on the row exists under this name, so a later OnEventUpdate on the same form finds
    // it.
    m_strNomeCaricato = m_strNome;
    return true;
}

bool CDlgPostazione::OnEventUpdate() {
    try {
        CPostazioneSet set(GetDatabase());
        // Searches by the name as stored, since the user may have typed a new one. If "CASSA1" was
        // loaded and "CASSA2" typed, the row "CASSA1" is opened and ToRecordset writes "CASSA2"
        // into its ID.
        openByName(set, m_strNomeCaricato);
        if (set.IsEOF()) {
            // Deleted meanwhile: nothing to update, and nothing is created in its place.
            AfxMessageBox(QStringLiteral("ATTENZIONE!!\n\nLa postazione \"%1\" non esiste più: è stata eliminata "
                                         "da un altro utente.\nChiudere la finestra con \"Annulla\".")
                              .arg(m_strNomeCaricato),
                          MB_ICONEXCLAMATION);
            return false;
        }
        set.Edit();
        ToRecordset(set);
        set.Update();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    // Done only after Update has succeeded; after an exception the old name stays and a second
    // attempt still looks for the right row.
    m_strNomeCaricato = m_strNome;
    return true;
}

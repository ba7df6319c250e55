/*
 * Edits one row of CC_USER. Build makes the controls, OnEventLoad reads the row into the members,
 * and DoDataExchange moves the members to and from the edits. Writing a code into its edit fires
 * textChanged, which makes CercaNome fetch the name. ControllaCampi takes a non-empty name as
 * proof that the code exists, so it has to pass before OnEventNew or OnEventUpdate writes
 * anything. Those two repeat in the database the checks that depend on other users, and report a
 * refusal by returning false.
 */
#include "partners/people/CDlgUtente.h"

#include "dblib/CODBCRecordset.h"
#include "dblib/CProcedureId.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/people/CDlgListaCollaboratori.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "prodb/CCCUserSet.h"
#include "prodb/CPasswordHash.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <climits>

IMPLEMENT_DYNCREATE(CDlgUtente, CDorvoFormDialog)

namespace {

const QString kUsernameUsato = QStringLiteral("Nome utente già utilizzato");

// A code as typed: a key when it is a whole number a key can be, else -1.
qlonglong codeKey(const QString& code) {
    // "007" gives 7. "", "0" and "abc" give -1. The edits accept ten digits, so "9999999999" can
    // be typed and parses, but it exceeds INT_MAX (2147483647) and gives -1 as well.
    bool ok = false;
    const qlonglong key = code.trimmed().toLongLong(&ok);
    return ok && key > 0 && key <= INT_MAX ? key : -1;
}

// The first row of `select` over the rows the filter keeps (its values bound); the set is at
// its end when there is none.
void openRow(CODBCRecordset& rs, const char* select, const QString& filter, const QVariantList& values) {
    // Filter and values are set before Open, which runs the query with them. The values must stand
    // in the order of the question marks in the filter.
    rs.m_strFilter = filter;
    rs.setFilterParams(values);
    rs.Open(select, CRecordset::forwardOnly, CRecordset::readOnly);
}

} // namespace

CDlgUtente::CDlgUtente() : CDorvoFormDialog(IDD, nullptr) {
    Build();
}

CDlgUtente::CDlgUtente(QWidget* parent, CDatabase* database) : CDorvoFormDialog(IDD, parent, database) {
    Build();
}

CDlgUtente::~CDlgUtente() = default;

// Creates every control first, then the layouts, and connects the signals last, so no handler can
// run while a control pointer is still unset.
void CDlgUtente::Build() {
    setWindowTitle(QStringLiteral("Utente"));
    auto edit = [this](int id, int maxLength, bool readOnly) {
        QLineEdit* e = FormFields::NewEdit(this, maxLength, false, readOnly);
        CDialogItem::SetID(e, id);
        return e;
    };
    auto radio = [this](const char* text, int id) {
        auto* r = new QRadioButton(QString::fromUtf8(text), this);
        CDialogItem::SetID(r, id);
        return r;
    };
    auto pick = [this](int id) {
        QPushButton* b = FormFields::NewPickButton(this);
        CDialogItem::SetID(b, id);
        return b;
    };
    // Codes are digits only; what is typed is still parsed before it reaches a statement.
    auto digits = [this](QLineEdit* e) {
        // The validator limits typing only: setText bypasses it, and it does not bound the value,
        // so codeKey still has to check the range.
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), e));
    };

    m_editUsername = edit(IDC_UTENTE_USERNAME, 255, false);
    m_editPassword = edit(IDC_UTENTE_PASSWORD, CPasswordHash::kMaxLength, false);
    m_editPassword->setEchoMode(QLineEdit::Password);
    m_editConferma = edit(IDC_UTENTE_CONFERMA, CPasswordHash::kMaxLength, false);
    m_editConferma->setEchoMode(QLineEdit::Password);
    m_radioCollaboratore = radio("Collaboratore interno", IDC_UTENTE_COLLABORATORE);
    m_radioAzienda = radio("Soggetto esterno", IDC_UTENTE_AZIENDA);
    m_radioPersona = radio("Personale aziendale esterno", IDC_UTENTE_PERSONA);
    m_radioAttivo = radio("Attivo", IDC_UTENTE_ATTIVO);
    m_radioNonAttivo = radio("Non attivo", IDC_UTENTE_NON_ATTIVO);
    m_editCollaboratoreCodice = edit(IDC_UTENTE_COLLABORATORE_CODICE, 10, false);
    m_editCollaboratoreNome = edit(IDC_UTENTE_COLLABORATORE_NOME, 0, true);
    m_btnCollaboratoreLista = pick(IDC_UTENTE_COLLABORATORE_LISTA);
    m_editAziendaCodice = edit(IDC_UTENTE_AZIENDA_CODICE, 10, false);
    m_editAziendaNome = edit(IDC_UTENTE_AZIENDA_NOME, 0, true);
    m_btnAziendaLista = pick(IDC_UTENTE_AZIENDA_LISTA);
    m_editPersonaCodice = edit(IDC_UTENTE_PERSONA_CODICE, 10, false);
    m_editPersonaNome = edit(IDC_UTENTE_PERSONA_NOME, 0, true);
    m_btnPersonaLista = pick(IDC_UTENTE_PERSONA_LISTA);
    for (QLineEdit* e : {m_editCollaboratoreCodice, m_editAziendaCodice, m_editPersonaCodice})
        digits(e);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Nome utente"), m_editUsername);
    top->addRow(QStringLiteral("Password"), m_editPassword);
    top->addRow(QStringLiteral("Conferma password"), m_editConferma);
    layout->addLayout(top);

    // Adding the radios to a group box's layout makes that box their parent. Radio buttons exclude
    // each other among siblings, so the two boxes keep type and access as separate choices; under
    // one parent, choosing "Attivo" would clear the type.
    auto* tipo = new QGroupBox(QStringLiteral("Tipo di utente"), this);
    auto* tipoLayout = new QVBoxLayout(tipo);
    for (QRadioButton* r : {m_radioCollaboratore, m_radioAzienda, m_radioPersona})
        tipoLayout->addWidget(r);
    auto* login = new QGroupBox(QStringLiteral("Accesso"), this);
    auto* loginLayout = new QVBoxLayout(login);
    loginLayout->addWidget(m_radioAttivo);
    loginLayout->addWidget(m_radioNonAttivo);
    loginLayout->addStretch();
    auto* radios = new QHBoxLayout;
    radios->addWidget(tipo, 1);
    radios->addWidget(login);
    layout->addLayout(radios);

    // Each reference group: the code, the name and "...".
    auto group = [this, layout](const char* title, QLineEdit* code, QLineEdit* name, QPushButton* list) {
        auto* box = new QGroupBox(QString::fromUtf8(title), this);
        auto* grid = new QGridLayout(box);
        grid->addWidget(new QLabel(QStringLiteral("Codice"), box), 0, 0);
        grid->addWidget(code, 0, 1);
        grid->addWidget(name, 0, 2);
        grid->addWidget(list, 0, 3);
        grid->setColumnStretch(2, 1);
        layout->addWidget(box);
    };
    group("Collaboratore interno", m_editCollaboratoreCodice, m_editCollaboratoreNome,
          m_btnCollaboratoreLista);
    group("Soggetto esterno", m_editAziendaCodice, m_editAziendaNome, m_btnAziendaLista);
    group("Personale azienda esterno", m_editPersonaCodice, m_editPersonaNome, m_btnPersonaLista);
    ButtonRows::AddOkCancel(this, layout);

    // A code changed by the user or by the form itself looks its name up again.
    connect(m_editCollaboratoreCodice, &QLineEdit::textChanged, this,
            [this] { OnChangeUtenteCollaboratoreCodice(); });
    // This runs at each change of the text: typing 123 looks up 1, then 12, then 123. The person
    // code has no such connection, which is why OnEventLoad fetches that name itself.
    connect(m_editAziendaCodice, &QLineEdit::textChanged, this, [this] { OnChangeUtenteAziendaCodice(); });
    connect(m_btnCollaboratoreLista, &QPushButton::clicked, this, [this] { OnUtenteCollaboratoreLista(); });
    connect(m_btnAziendaLista, &QPushButton::clicked, this, [this] { OnUtenteAziendaLista(); });
    // clicked comes from the user's action and not from setChecked, so selecting a radio in code
    // does not switch the groups. OnEventLoad therefore enables the right group itself.
    connect(m_radioCollaboratore, &QRadioButton::clicked, this, [this] { OnUtenteCollaboratore(); });
    connect(m_radioAzienda, &QRadioButton::clicked, this, [this] { OnUtenteAzienda(); });
}

void CDlgUtente::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editUsername, m_strUsername);
    DDX_Text(pDX, m_editPassword, m_strPassword);
    DDX_Text(pDX, m_editConferma, m_strConferma);
    // The position in the list is the value, so the order must match eTipoCollaboratore 0,
    // eTipoAzienda 1 and eTipoPersona 2.
    DDX_Radio(pDX, {m_radioCollaboratore, m_radioAzienda, m_radioPersona}, m_nTipo);
    // "Attivo" is position 0 and "Non attivo" position 1, so a non-zero m_nNonAttivo means the
    // user may not log in.
    DDX_Radio(pDX, {m_radioAttivo, m_radioNonAttivo}, m_nNonAttivo);
    // The names follow their codes (the look-ups fill them), so the codes come last.
    DDX_Text(pDX, m_editCollaboratoreCodice, m_strCollaboratoreCodice);
    DDX_Text(pDX, m_editAziendaCodice, m_strAziendaCodice);
    DDX_Text(pDX, m_editPersonaCodice, m_strPersonaCodice);
}

bool CDlgUtente::OnEventPreLoad() {
    if (GetOperation() == eOperationModify)
        DISABLE_EDITCTRL(m_editUsername);
    // A person of an external company is a stored type only.
    m_radioPersona->setEnabled(false);
    // With the radio and the group disabled, the form offers no way to choose or edit a person. A
    // stored person user can still be saved as it is, because OnEventLoad fills its code and name.
    m_editPersonaCodice->setEnabled(false);
    m_editPersonaNome->setEnabled(false);
    m_btnPersonaLista->setEnabled(false);
    // The collaborator group starts open to match the initial m_nTipo; OnEventLoad changes this
    // for a stored user of another type.
    AbilitaTipoCollaboratore(1);
    AbilitaTipoAzienda(0);
    return true;
}

bool CDlgUtente::OnEventLoad() {
    // There is no row to read yet, so the members keep their defaults: an active user of the
    // collaborator type.
    if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew)
        return true;
    try {
        // The stored password is never read: both password edits start empty.
        CODBCRecordset rs(GetDatabase());
        openRow(rs, "SELECT USERNAME, USER_TYPE, ID_REFERENCE, STATUS FROM CC_USER", QStringLiteral("ID = ?"),
                {qlonglong(m_lID)});
        // Deleted meanwhile from another workstation: the form never opens.
        if (rs.IsEOF())
            return false;
        m_strUsername = rs.GetString(0);
        const QString tipo = rs.GetString(1);
        // A NULL reference becomes an empty code, so ControllaCampi asks for one before the user
        // can be saved again.
        const QString codice = rs.Field(2).IsNull() ? QString() : QString::number(rs.GetLong(2));
        const QString status = rs.GetString(3);
        rs.Close();
        m_strPassword.clear();
        m_strConferma.clear();
        if (tipo == QLatin1String("PER")) {
            m_nTipo = eTipoPersona;
            m_strPersonaCodice = codice;
            // The person's name, as the collaborator's: the check before saving needs it.
            m_strPersonaNome = CercaPersona(codice);
            // Set by hand because no signal follows the person code; the exchange alone would show
            // the code without its name.
            m_editPersonaNome->setText(m_strPersonaNome);
            AbilitaTipoAzienda(0);
            AbilitaTipoCollaboratore(0);
        } else if (tipo == QLatin1String("AZI")) {
            m_nTipo = eTipoAzienda;
            // No look-up is needed here: when the exchange writes the code to its edit,
            // textChanged fetches the partner's name.
            m_strAziendaCodice = codice;
            AbilitaTipoAzienda(1);
            AbilitaTipoCollaboratore(0);
        } else {
            // Takes "COL" and whatever else the column may hold. Saving then writes "COL", the
            // default of TipoUtente.
            m_nTipo = eTipoCollaboratore;
            m_strCollaboratoreCodice = codice;
            AbilitaTipoCollaboratore(1);
            AbilitaTipoAzienda(0);
        }
        // Only "A" counts as active; another status shows as not active and is saved as "I".
        m_nNonAttivo = status == QLatin1String("A") ? 0 : 1;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

bool CDlgUtente::OnEventPostLoad() {
    // The codes are chosen (typed or picked) and mandatory; a form in view mode keeps the
    // default colours.
    const bool colours = GetOperation() != eOperationView;
    for (QWidget* code : {m_editCollaboratoreCodice, m_editAziendaCodice, m_editPersonaCodice})
        PartnerFormUi::PaintMandatoryChoice(code, colours);
    return true;
}

// Only the enabled state changes and the text stays. A partner code typed before switching to
// collaborator is still there on switching back, and it is not stored meanwhile because
// CodiceRiferimento reads the chosen type's code alone.
void CDlgUtente::AbilitaTipoAzienda(int enable) {
    // The list type is spelled out because line edits and a button share no deduced type in a
    // braced list.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_editAziendaCodice, m_editAziendaNome, m_btnAziendaLista})
        w->setEnabled(enable != 0);
}

void CDlgUtente::AbilitaTipoCollaboratore(int enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{m_editCollaboratoreCodice, m_editCollaboratoreNome,
                                                      m_btnCollaboratoreLista})
        w->setEnabled(enable != 0);
}

// A code that cannot be a key gives an empty name without a query. Database errors pass to the
// caller, which is CercaNome for typed codes.
QString CDlgUtente::CercaCollaboratore(const QString& codice) {
    const qlonglong key = codeKey(codice);
    if (key < 0)
        return QString();
    CODBCRecordset rs(GetDatabase());
    openRow(rs, "SELECT NOME, COGNOME FROM COLLABORATORE", QStringLiteral("ID = ?"), {key});
    // The joining space makes the result non-empty for any row found, so an empty string means
    // exactly "no such collaborator".
    return rs.IsEOF() ? QString() : rs.GetString(0) + QLatin1Char(' ') + rs.GetString(1);
}

// The same look-up on PERSONA, called by OnEventLoad inside its own try block.
QString CDlgUtente::CercaPersona(const QString& codice) {
    const qlonglong key = codeKey(codice);
    if (key < 0)
        return QString();
    CODBCRecordset rs(GetDatabase());
    openRow(rs, "SELECT NOME, COGNOME FROM PERSONA", QStringLiteral("ID = ?"), {key});
    return rs.IsEOF() ? QString() : rs.GetString(0) + QLatin1Char(' ') + rs.GetString(1);
}

QString CDlgUtente::CercaAzienda(const QString& codice) {
    const qlonglong key = codeKey(codice);
    if (key < 0)
        return QString();
    CODBCRecordset rs(GetDatabase());
    openRow(rs, "SELECT RAGIONESOCIALE FROM AZIENDA", QStringLiteral("ID = ?"), {key});
    return rs.IsEOF() ? QString() : rs.GetString(0);
}

// Shared by the partner and collaborator codes; `cerca` picks the table. Both members are updated
// at once, so code and name stay a pair between two exchanges.
void CDlgUtente::CercaNome(QLineEdit* codeEdit, QString& codice, QString& nome, QLineEdit* nameEdit,
                           QString (CDlgUtente::*cerca)(const QString&)) {
    codice = codeEdit->text();
    // Cleared before the query, so the name of the previous code cannot survive beside the new
    // one. If the query fails, the name stays empty and ControllaCampi refuses the save.
    nome.clear();
    try {
        if (!codice.isEmpty())
            nome = (this->*cerca)(codice);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    nameEdit->setText(nome);
}

void CDlgUtente::OnChangeUtenteCollaboratoreCodice() {
    CercaNome(m_editCollaboratoreCodice, m_strCollaboratoreCodice, m_strCollaboratoreNome,
              m_editCollaboratoreNome, &CDlgUtente::CercaCollaboratore);
}

void CDlgUtente::OnChangeUtenteAziendaCodice() {
    CercaNome(m_editAziendaCodice, m_strAziendaCodice, m_strAziendaNome, m_editAziendaNome,
              &CDlgUtente::CercaAzienda);
}

void CDlgUtente::OnUtenteCollaboratoreLista() {
    CDlgListaCollaboratori dlg(this, GetDatabase());
    dlg.SetOperation(eOperationSelect);
    // Setting the text is enough: textChanged looks the name up and updates the members. Picking
    // the code already shown fires no signal, and cancelling leaves the old choice.
    if (dlg.DoModal() == IDOK && dlg.GetId() > 0)
        m_editCollaboratoreCodice->setText(QString::number(dlg.GetId()));
}

void CDlgUtente::OnUtenteAziendaLista() {
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    dlg.SetClienteFornitore(0);
    if (dlg.DoModal() == IDOK && dlg.GetId() > 0)
        m_editAziendaCodice->setText(QString::number(dlg.GetId()));
}

void CDlgUtente::OnUtenteCollaboratore() {
    AbilitaTipoCollaboratore(1);
    AbilitaTipoAzienda(0);
}

void CDlgUtente::OnUtenteAzienda() {
    AbilitaTipoAzienda(1);
    AbilitaTipoCollaboratore(0);
}

// Returns false in every case, so that a check can show its message and fail in one return
// statement.
bool CDlgUtente::Rifiuta(const QString& message, QWidget* focus, UINT icon) {
    AfxMessageBox(message, icon);
    // The focus moves after the modal box has closed, since the box takes the focus while open. A
    // null focus is allowed; OnEventUpdate passes one when the user no longer exists.
    if (focus)
        focus->setFocus();
    return false;
}

// Works on the members, so the exchange from the edits must have run. It stops at the first
// refusal.
bool CDlgUtente::ControllaCampi() {
    // Trimming serves the test only: a name of blanks is refused, while an accepted name is saved
    // as typed.
    if (m_strUsername.trimmed().isEmpty())
        return Rifiuta(QStringLiteral("Inserire la username"), m_editUsername);
    // In modify mode a password left empty, with its confirmation, keeps the stored one.
    const bool passwordInvariata =
        GetOperation() == eOperationModify && m_strPassword.isEmpty() && m_strConferma.isEmpty();
    // Both edits must be empty to skip these checks. In modify mode, filling in the confirmation
    // alone still leads to the request for the password.
    if (!passwordInvariata) {
        if (m_strPassword.isEmpty())
            return Rifiuta(QStringLiteral("Inserire la password"), m_editPassword);
        if (m_strConferma.isEmpty())
            return Rifiuta(QStringLiteral("Inserire la conferma della password"), m_editConferma);
        if (m_strPassword != m_strConferma)
            return Rifiuta(QStringLiteral("La passowrd e la conferma password non sono uguali"),
                           m_editPassword);
    }
    switch (m_nTipo) {
    case eTipoAzienda:
        // The code alone is not enough: if 999 is typed and no partner has it, the look-up leaves
        // the name empty and the save is refused here.
        if (m_strAziendaCodice.isEmpty() || m_strAziendaNome.isEmpty())
            return Rifiuta(QStringLiteral("Inserire il soggetto collegato a questo utente"),
                           m_editAziendaCodice);
        break;
    case eTipoPersona:
        if (m_strPersonaCodice.isEmpty() || m_strPersonaNome.isEmpty())
            return Rifiuta(QStringLiteral("Inserire la persona collegata a questo utente"),
                           m_editPersonaCodice);
        break;
    default:
        if (m_strCollaboratoreCodice.isEmpty() || m_strCollaboratoreNome.isEmpty())
            return Rifiuta(QStringLiteral("Inserire il collaboratore collegato a questo utente"),
                           m_editCollaboratoreCodice);
        break;
    }
    return true;
}

// The reverse of the mapping in OnEventLoad; a new type has to be added in both, and in
// CodiceRiferimento.
QString CDlgUtente::TipoUtente() const {
    switch (m_nTipo) {
    case eTipoAzienda:
        return QStringLiteral("AZI");
    case eTipoPersona:
        return QStringLiteral("PER");
    default:
        return QStringLiteral("COL");
    }
}

// Must choose by type just as TipoUtente does, because the stored type tells which table the
// reference belongs to: 12 with "AZI" is a row of AZIENDA, 12 with "COL" one of COLLABORATORE.
QString CDlgUtente::CodiceRiferimento() const {
    switch (m_nTipo) {
    case eTipoAzienda:
        return m_strAziendaCodice;
    case eTipoPersona:
        return m_strPersonaCodice;
    default:
        return m_strCollaboratoreCodice;
    }
}

// The excluded id lets an existing user keep its own name on update. A new user has no id yet, so
// OnEventNew passes -1.
bool CDlgUtente::UsernameUsato(const QString& username, long id) {
    CODBCRecordset rs(GetDatabase());
    openRow(rs, "SELECT ID FROM CC_USER", QStringLiteral("USERNAME = ? AND ID <> ?"),
            {username, qlonglong(id)});
    return !rs.IsEOF();
}

// Looks only at the other users and does not test whether `id` is active itself. With user 1
// active and user 2 not, it is true for 1 and false for 2; with both inactive it is true for
// either. The caller must therefore check first that the user was active.
bool CDlgUtente::UltimoUtenteAttivo(CDatabase* database, long id) {
    CODBCRecordset rs(database);
    openRow(rs, "SELECT ID FROM CC_USER", QStringLiteral("STATUS = 'A' AND ID <> ?"), {qlonglong(id)});
    return rs.IsEOF();
}

// Expects the fields already checked by ControllaCampi. The name is tested before the insert to
// give a plain message, and again after a failure, as another workstation may take it in between.
bool CDlgUtente::OnEventNew() {
    CDatabase* db = GetDatabase();
    try {
        if (UsernameUsato(m_strUsername, -1))
            return Rifiuta(kUsernameUsato, m_editUsername);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    // Hashed before BeginTrans, so the transaction does not stay open during that work.
    const QString hash = CPasswordHash::Make(m_strPassword);
    try {
        db->BeginTrans();
        const long id = CProcedureId::NewId(db, QStringLiteral("GET_ID_CC_USER"));
        CCCUserSet set(db);
        // Matches no row that has an ID: the set is opened just to append, without reading
        // existing users.
        set.m_strFilter = QStringLiteral("ID IS NULL");
        set.Open();
        set.AddNew();
        set.m_ID = id;
        set.m_USERNAME = m_strUsername;
        set.m_PASSWD = hash;
        set.m_STATUS = m_nNonAttivo ? QStringLiteral("I") : QStringLiteral("A");
        set.m_USER_TYPE = TipoUtente();
        // Once ControllaCampi has passed, codeKey cannot give -1 here, because the name it
        // requires was found through this same key. The INT_MAX limit makes the cast to long fit.
        set.m_ID_REFERENCE = long(codeKey(CodiceRiferimento()));
        set.Update();
        set.Close();
        db->CommitTrans();
        // Assigned after the commit, so a failed insert does not leave the form holding the id of
        // a user that was not stored.
        m_lID = id;
    } catch (const CDBException& e) {
        // Rolled back before the name is tested again; otherwise the test could find the row this
        // very transaction inserted and report the name as taken.
        db->Rollback();
        // A name another workstation took meanwhile is refused as one taken before.
        bool usato = false;
        // If this second query fails too, its error is dropped and the first one, the cause of the
        // failure, is shown below.
        try {
            usato = UsernameUsato(m_strUsername, -1);
        } catch (const CDBException&) {
        }
        if (usato)
            return Rifiuta(kUsernameUsato, m_editUsername);
        AfxMessageBox(e);
        return false;
    }
    // Cleared after success only: a refusal or an error leaves the members as they were for
    // another attempt.
    m_strPassword.clear();
    m_strConferma.clear();
    return true;
}

// The row is read, checked and written in one transaction. Each exit ends it: a refusal or an
// error rolls back, and success commits.
bool CDlgUtente::OnEventUpdate() {
    CDatabase* db = GetDatabase();
    // An empty password here means "keep the stored one": the hash is not made and PASSWD stays
    // out of the statement.
    const bool nuovaPassword = !m_strPassword.isEmpty();
    const QString hash = nuovaPassword ? CPasswordHash::Make(m_strPassword) : QString();
    const QString status = m_nNonAttivo ? QStringLiteral("I") : QStringLiteral("A");
    try {
        db->BeginTrans();
        CODBCRecordset rs(db);
        openRow(rs, "SELECT STATUS FROM CC_USER", QStringLiteral("ID = ?"), {qlonglong(m_lID)});
        const bool esiste = !rs.IsEOF();
        // The status is read only if the row exists, and before Close ends access to it.
        const bool eraAttivo = esiste && rs.GetString(0) == QLatin1String("A");
        rs.Close();
        QString rifiuto;
        QWidget* focus = nullptr;
        // The first rule that applies gives the message: user deleted, last active user being
        // disabled, name taken. The second needs a change from active to not active, so a user
        // already inactive can be saved even when nobody else is active.
        if (!esiste) {
            rifiuto =
                QStringLiteral("ATTENZIONE!\n\nL'utente è stato eliminato nel frattempo: le modifiche non "
                               "possono essere salvate.");
        } else if (eraAttivo && status != QLatin1String("A") && UltimoUtenteAttivo(db, m_lID)) {
            rifiuto = QStringLiteral("ATTENZIONE!\n\nQuesto è l'ultimo utente attivo: se fosse disattivato "
                                     "nessuno potrebbe più accedere al programma.");
            focus = m_radioNonAttivo;
        } else if (UsernameUsato(m_strUsername, m_lID)) {
            rifiuto = kUsernameUsato;
            focus = m_editUsername;
        }
        if (!rifiuto.isEmpty()) {
            // The transaction ends before the message appears, so it is not held open while the
            // box waits for an answer.
            db->Rollback();
            // A name already taken is shown as information and the other two refusals as warnings.
            // For a deleted user the focus is null, which differs from the name edit and so also
            // gives the warning icon.
            return Rifiuta(rifiuto, focus, focus == m_editUsername ? MB_ICONINFORMATION : MB_ICONEXCLAMATION);
        }
        QString sql =
            QStringLiteral("UPDATE CC_USER SET USERNAME = ?, STATUS = ?, USER_TYPE = ?, ID_REFERENCE = ?");
        // The values follow the question marks one by one: four here, then the hash if there is a
        // new password, then the id. That makes five without a new password and six with one.
        QVariantList values{m_strUsername, status, TipoUtente(), codeKey(CodiceRiferimento())};
        if (nuovaPassword) {
            sql += QStringLiteral(", PASSWD = ?");
            values << hash;
        }
        // Added after the optional column, so the id has to be the last value in both cases.
        sql += QStringLiteral(" WHERE ID = ?");
        values << qlonglong(m_lID);
        db->ExecuteSQL(sql, values);
        db->CommitTrans();
    } catch (const CDBException& e) {
        db->Rollback();
        AfxMessageBox(e);
        return false;
    }
    m_strPassword.clear();
    m_strConferma.clear();
    return true;
}

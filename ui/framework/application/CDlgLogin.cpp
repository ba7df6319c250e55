/*
 * Asks for a user name, a password and a configuration, and offers the login remembered for the
 * current data folder. OnEventLoad fills the texts and the list, then loads the stored user name
 * and token; choosing another configuration switches the registry to it and loads the login again.
 * DoDataExchange moves values between the widgets and the members, while the token stays in
 * m_strToken and is never put in a field. The static load and store methods share one naming
 * scheme, ValoreAccesso, so what one writes the other finds.
 */
#include "framework/application/CDlgLogin.h"
#include "prodb/CPasswordHash.h"
#include "controls/CColorComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CIconTable.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CDataFolder.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "prodb/ProgramVersion.h"
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

IMPLEMENT_DYNCREATE(CDlgLogin, CDorvoDialog)

namespace {

constexpr UINT kProgramIcon = 11376;

CRegistryAdministrator* loginRegistry() { return CApplicationAdministrator::GetInstance()->GetRegistry(); }

QString loginValue(const char* name) { return CDlgLogin::ValoreAccesso(name); }

} // namespace

QString CDlgLogin::GetLegalNotice() { return QStringLiteral("© Helmark. Tutti i diritti riservati."); }

CDlgLogin::CDlgLogin(QWidget* parent)
    : CDorvoDialog(IDD, parent), m_stcIcon(new QLabel(this)), m_editPassword(new QLineEdit(this)),
      m_editUserName(new QLineEdit(this)), m_stcApplication(new QLabel(this)), m_stcInformation(new QLabel(this)),
      m_stcComments(new QLabel(this)), m_chkSalvaPassword(new QCheckBox(QStringLiteral("Salva password"), this)),
      m_cmbConfigurazione(new CColorComboBox(this)) {
    setWindowTitle(QStringLiteral("Autenticazione utente"));
    m_editPassword->setEchoMode(QLineEdit::Password);
    // The same limit is checked again by DDV_MaxChars in DoDataExchange; both take it from
    // CPasswordHash.
    m_editPassword->setMaxLength(CPasswordHash::kMaxLength);
    // Typing a password sets the remembered login aside.
    QObject::connect(m_editPassword, &QLineEdit::textEdited, this, [this] {
        // textEdited is emitted for the user's own edits, not for setText or clear, so
        // ShowRememberedLogin can empty the field without losing the token.
        if (!m_strToken.isEmpty()) {
            m_strToken.clear();
            m_editPassword->setPlaceholderText(QString());
        }
    });
    CDialogItem::SetID(m_stcIcon, IDC_ICON);
    CDialogItem::SetID(m_editPassword, IDC_PASSWORD);
    CDialogItem::SetID(m_editUserName, IDC_USERNAME);
    CDialogItem::SetID(m_stcApplication, IDC_APPLICATION);
    CDialogItem::SetID(m_stcInformation, IDC_INFORMATION);
    CDialogItem::SetID(m_stcComments, IDC_COMMENTS);
    CDialogItem::SetID(m_chkSalvaPassword, IDC_SALVA_PASSWORD);
    CDialogItem::SetID(m_cmbConfigurazione, IDC_CONFIGURAZIONE);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(cancel, IDCANCEL);
    ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    header->addWidget(m_stcIcon);
    auto* texts = new QVBoxLayout;
    texts->addWidget(m_stcApplication);
    texts->addWidget(m_stcComments);
    texts->addWidget(m_stcInformation);
    header->addLayout(texts, 1);
    layout->addLayout(header);
    layout->addWidget(new QLabel(QStringLiteral("Specificare il NOME UTENTE e la PASSWORD per accedere"), this));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Nome utente"), this), 0, 0);
    grid->addWidget(m_editUserName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password"), this), 1, 0);
    grid->addWidget(m_editPassword, 1, 1);
    grid->addWidget(m_chkSalvaPassword, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Scegliere la configurazione"), this), 3, 0);
    grid->addWidget(m_cmbConfigurazione, 3, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // activated is emitted when the user picks an entry, not when code sets the index, so
    // setCurrentIndex in LoadComboConfigurazione does not start a reload.
    QObject::connect(m_cmbConfigurazione, qOverload<int>(&QComboBox::activated), this,
                     [this](int) { OnCbnSelchangeLoginConfigurazione(); });
}

// The value's name is worked out here, at destruction, so the user name is stored under the data
// folder current at that moment.
CDlgLogin::~CDlgLogin() {
    // The user name is remembered when the dialog goes (also after Annulla); the remembered
    // login is the program's to give once the login succeeded.
    if (IsInitialized())
        loginRegistry()->SetUserStringValue(loginValue("username"), m_strUserName);
}

// Returns the address of the member itself, not a copy: the caller must cast it to QString*, or to
// int* for "SalvaPassword", and may use it only while the dialog lives. Other names give null.
void* CDlgLogin::GetVirtualProperty(const QString& name) {
    if (name == QLatin1String("Configurazione"))
        return &m_strConfigurazione;
    if (name == QLatin1String("Username"))
        return &m_strUserName;
    if (name == QLatin1String("Password"))
        return &m_strPassword;
    if (name == QLatin1String("Token"))
        return &m_strToken;
    if (name == QLatin1String("SalvaPassword"))
        return &m_nSalvaPassword;
    return nullptr;
}

// The pointer must match the member's type: const QString* for the texts, const bool* for
// "LockConfigurazione". The value is copied, so the caller's variable may go afterwards. A null
// pointer or another name changes nothing.
void CDlgLogin::SetVirtualProperty(const QString& name, void* value) {
    if (!value)
        return;
    if (name == QLatin1String("Configurazione"))
        m_strConfigurazione = *static_cast<const QString*>(value);
    else if (name == QLatin1String("Username"))
        m_strUserName = *static_cast<const QString*>(value);
    else if (name == QLatin1String("Password"))
        m_strPassword = *static_cast<const QString*>(value);
    else if (name == QLatin1String("LockConfigurazione"))
        m_bLockConfigurazione = *static_cast<const bool*>(value);
}

void CDlgLogin::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editPassword, m_strPassword);
    // The length check comes after the exchange of the same field because it tests m_strPassword,
    // which that exchange fills when the dialog is read.
    DDV_MaxChars(pDX, m_strPassword, CPasswordHash::kMaxLength);
    DDX_Text(pDX, m_editUserName, m_strUserName);
    DDX_Text(pDX, m_stcApplication, m_strApplication);
    DDX_Text(pDX, m_stcInformation, m_strInformation);
    DDX_Text(pDX, m_stcComments, m_strComments);
    DDX_Check(pDX, m_chkSalvaPassword, m_nSalvaPassword);
}

bool CDlgLogin::OnEventLoad() {
    m_stcIcon->setPixmap(CIconTable::Contains(kProgramIcon) ? CIconTable::GetPixmap(kProgramIcon, 32, 32)
                                                            : QApplication::windowIcon().pixmap(32, 32));
    const QString product = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("corvaBiz")
                                                                           : QCoreApplication::applicationName();
    // Only the members are set here; DoDataExchange carries the three texts to their labels.
    m_strApplication = product + QLatin1Char(' ') + ProgramVersion().GetStrVersion();
    m_strInformation = GetLegalNotice();
    m_strComments = product;
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(18);
    font.setBold(true);
    font.setItalic(true);
    m_stcApplication->setFont(font);

    m_cmbConfigurazione->setEnabled(!m_bDisableConfigChange);
    // A name given by the caller wins over the registry's. It has to be settled before
    // LoadComboConfigurazione, which searches the list for it.
    if (m_strConfigurazione.isEmpty())
        m_strConfigurazione = loginRegistry()->GetConfigurationName();
    LoadComboConfigurazione();
    m_cmbConfigurazione->setEnabled(!m_bLockConfigurazione);
    // The load comes before ShowRememberedLogin, which chooses the placeholder by whether
    // m_strToken is empty.
    LoadCredenzialiAccesso(m_strUserName, m_strToken, m_nSalvaPassword);
    ShowRememberedLogin();
    return true;
}

void CDlgLogin::ShowRememberedLogin() {
    // The field stays empty: the remembered login is no password and never shows as one.
    m_strPassword.clear();
    // Member and field are cleared together, so a later UpdateData in either direction brings no
    // old password back.
    m_editPassword->clear();
    m_editPassword->setPlaceholderText(m_strToken.isEmpty() ? QString() : QStringLiteral("password salvata"));
}

void CDlgLogin::LoadComboConfigurazione() {
    m_cmbConfigurazione->clear();
    QStringList names;
    loginRegistry()->GetINIConfigNames(names);
    QString defaultName;
    loginRegistry()->GetDefaultConfig(defaultName);
    // Letter case is ignored in every comparison of this method, so "DEFAULT" is dropped here too.
    names.removeIf([](const QString& n) { return n.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0; });
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // With "Shop" as defaultName, an entry "shop" gets the green colour and the others get
    // CLR_NONE.
    for (const QString& n : names)
        m_cmbConfigurazione->AddString(n, n.compare(defaultName, Qt::CaseInsensitive) == 0 ? RGB(192, 240, 192)
                                                                                            : CLR_NONE);
    int found = -1;
    for (int i = 0; i < m_cmbConfigurazione->count(); ++i) {
        if (m_cmbConfigurazione->itemText(i).compare(m_strConfigurazione, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    // An index of -1 selects nothing. The name is then cleared as well, so the caller never reads
    // back a configuration that the list does not hold.
    m_cmbConfigurazione->setCurrentIndex(found);
    if (found < 0)
        m_strConfigurazione.clear();
}

void CDlgLogin::OnCbnSelchangeLoginConfigurazione() {
    UpdateData(TRUE);
    const int index = m_cmbConfigurazione->currentIndex();
    m_strConfigurazione = index >= 0 ? m_cmbConfigurazione->itemText(index) : QString();
    // The registry must switch first: the login loaded next is that of the current configuration,
    // and it replaces the user name and the tick read above.
    loginRegistry()->SetConfigurationName(m_strConfigurazione);
    LoadCredenzialiAccesso(m_strUserName, m_strToken, m_nSalvaPassword);
    // This writes back the password that UpdateData(TRUE) read; ShowRememberedLogin then clears
    // it, so a password typed for one configuration is not carried to the next.
    UpdateData(FALSE);
    ShowRememberedLogin();
}

// The remembered login belongs to the data folder it was given in: a user with two data folders
// (two shops, a copy to try things on) whose configurations share a name is offered, in each,
// the name last used there. The values lie under a key named by a digest of the folder.
QString CDlgLogin::ValoreAccesso(const char* name) {
    // The absolute path gives a relative and a full spelling of one folder the same digest.
    const QByteArray folder = QDir(CDataFolder::Path()).absolutePath().toUtf8();
    // The first 16 of the digest's 64 hex digits are kept, which is 8 of its 32 bytes. Changing
    // this length or the path's form would change the key, and logins already stored would no
    // longer be found.
    const QByteArray key = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("Accesso\\%1\\%2").arg(QString::fromLatin1(key), QLatin1String(name));
}

void CDlgLogin::LoadCredenzialiAccesso(QString& user, QString& token, int& save) {
    // The outputs start empty because the dialog passes its own members, which may still hold the
    // login of the configuration chosen before.
    user.clear();
    token.clear();
    loginRegistry()->GetUserStringValue(loginValue("username"), user);
    loginRegistry()->GetUserStringValue(loginValue("token"), token);
    // A password that an older version remembered is never read again: it goes; so does the
    // token an older version kept for whichever data folder logged in last.
    QString old;
    // The old value is overwritten only when it holds something, so later loads have nothing to
    // write.
    if (loginRegistry()->GetUserStringValue(QStringLiteral("password"), old) && !old.isEmpty())
        loginRegistry()->SetUserStringValue(QStringLiteral("password"), QString());
    if (loginRegistry()->GetUserStringValue(QStringLiteral("token"), old) && !old.isEmpty())
        loginRegistry()->SetUserStringValue(QStringLiteral("token"), QString());
    // The tick is not stored by itself but follows from the token: a stored token gives 1, none
    // gives 0.
    save = token.isEmpty() ? 0 : 1;
}

// With save 0 an empty token replaces the earlier one, so the next load finds none and returns
// save 0. The user name is stored either way.
void CDlgLogin::StoreCredenzialiAccesso(const QString& user, const QString& token, int save) {
    loginRegistry()->SetUserStringValue(loginValue("username"), user);
    loginRegistry()->SetUserStringValue(loginValue("token"), save ? token : QString());
}

bool CDlgLogin::OnEventOK() {
    // An empty password is accepted here, since the field stays empty when the remembered token is
    // to be used.
    if (m_strUserName.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE\n\nIl campo Nome utente non può essere vuoto"), MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

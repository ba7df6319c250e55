/*
 * Shows a three-field form and, on OK, inserts one administrator row into CC_USER with the hash of
 * the password. The typed name and password reach the member strings only once the insert has
 * succeeded, so GetVirtualProperty gives empty strings until then. A refused entry or a database
 * error is told to the user and makes OnEventOK return false.
 */
#include "CFirstRunWindows.h"
#include "framework/CApplicationAdministrator.h"
#include "framework/CModuleAdministrator.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "prodb/CPasswordHash.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgPrimoUtente, CDorvoDialog)

namespace {

// Both buttons get the dialog as parent, so nothing here has to be deleted; the default button is
// the one Enter presses.
void addButtons(CDialog* dialog, QVBoxLayout* layout) {
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), dialog);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(cancel, IDCANCEL);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

} // namespace

// Asks before it registers, so an action taken earlier keeps its window. Call it after whatever
// else may register the same action.
void CDlgPrimoUtente::RegisterWhereMissing() {
    CModuleAdministrator* module = CApplicationAdministrator::GetInstance()->GetModule();
    const QString sistema = QStringLiteral("sistema");
    if (!module->IsActionRegistered(sistema, QStringLiteral("configurazioneiniziale")))
        module->RegisterAction(sistema, QStringLiteral("configurazioneiniziale"), RUNTIME_CLASS(CDlgPrimoUtente));
}

CDlgPrimoUtente::CDlgPrimoUtente()
    : m_editUser(new QLineEdit(this)), m_editPassword(new QLineEdit(this)), m_editConfirm(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Configurazione iniziale"));
    m_editPassword->setEchoMode(QLineEdit::Password);
    m_editConfirm->setEchoMode(QLineEdit::Password);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Creare l'utente amministratore del programma."), this));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nome utente"), m_editUser);
    form->addRow(QStringLiteral("Password"), m_editPassword);
    form->addRow(QStringLiteral("Conferma password"), m_editConfirm);
    layout->addLayout(form);
    addButtons(this, layout);
}

CDlgPrimoUtente::~CDlgPrimoUtente() = default;

// Gives the address of a member, valid only as long as the dialog lives; an unknown name gives
// null.
void* CDlgPrimoUtente::GetVirtualProperty(const QString& name) {
    if (name == QLatin1String("Username"))
        return &m_strUser;
    if (name == QLatin1String("Password"))
        return &m_strPassword;
    return nullptr;
}

bool CDlgPrimoUtente::OnEventOK() {
    // The name is trimmed but the password is not: " anna " becomes "anna", while a password keeps
    // its spaces and one made of spaces alone is not empty.
    const QString user = m_editUser->text().trimmed();
    const QString password = m_editPassword->text();
    if (user.isEmpty() || password.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE\n\nSpecificare il nome utente e la password."), MB_ICONEXCLAMATION);
        return false;
    }
    if (password != m_editConfirm->text()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE\n\nLe due password non coincidono."), MB_ICONEXCLAMATION);
        return false;
    }
    try {
        // Name and hash travel as parameters, so a quote in the name cannot change the statement.
        GetDatabase()->ExecuteSQL(QStringLiteral("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS) "
                                                 "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, ?, ?, 'ADM', 'A')"),
                                  {user, CPasswordHash::Make(password)});
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONSTOP);
        return false;
    }
    m_strUser = user;
    m_strPassword = password;
    return true;
}

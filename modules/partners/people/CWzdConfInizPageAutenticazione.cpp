/*
 * Asks for a user name and a password typed twice, and lets the wizard go on only when all three
 * are filled in and the passwords agree. The constructor builds the edits, DoDataExchange moves
 * their text to and from the members, and OnWizardNext triggers that exchange before checking the
 * members in the order of the fields. The page writes nothing to the database itself; the accepted
 * values stay in its members.
 */
#include "CWzdConfInizPageAutenticazione.h"
#include "CWzdConfInizPageText.h"
#include "platform/MessageBox.h"
#include "prodb/CPasswordHash.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CWzdConfInizPageAutenticazione::CWzdConfInizPageAutenticazione(CDatabase* database)
    : CDorvoWizardPage(database) {
    QVBoxLayout* layout =
        WzdConfInizLayout::Begin(this, QStringLiteral("corvaBiz: Credenziali di autenticazione"));
    WzdConfInizLayout::AddText(
        layout, this,
        QStringLiteral("Nome utente e password con cui il collaboratore accederà al programma."));
    m_editUsername = new QLineEdit(this);
    m_editUsername->setMaxLength(255);
    m_editPassword = new QLineEdit(this);
    m_editPassword->setEchoMode(QLineEdit::Password);
    // The same length as the login takes: a password typed here can always be typed there.
    m_editPassword->setMaxLength(CPasswordHash::kMaxLength);
    m_editConferma = new QLineEdit(this);
    m_editConferma->setEchoMode(QLineEdit::Password);
    // Has to equal the password's limit: a shorter one would cut a long password here, and the two
    // could never match.
    m_editConferma->setMaxLength(CPasswordHash::kMaxLength);
    CDialogItem::SetID(m_editUsername, IDC_USERNAME);
    CDialogItem::SetID(m_editPassword, IDC_PASSWORD);
    CDialogItem::SetID(m_editConferma, IDC_CONFERMA);
    auto* form = new QFormLayout;
    using WzdConfInizLayout::Label;
    using WzdConfInizLayout::Need;
    form->addRow(Label(QStringLiteral("Nome utente"), Need::Required), m_editUsername);
    form->addRow(Label(QStringLiteral("Password"), Need::Required), m_editPassword);
    form->addRow(Label(QStringLiteral("Specificare nuovamente la PASSWORD."), Need::Required), m_editConferma);
    layout->addLayout(form);
    layout->addStretch();
    WzdConfInizLayout::MarkNeeds(this, form, layout, false);
}

void CWzdConfInizPageAutenticazione::DoDataExchange(CDataExchange* pDX) {
    CDorvoWizardPage::DoDataExchange(pDX);
    DDX_Text(pDX, m_editUsername, m_strUsername);
    DDX_Text(pDX, m_editPassword, m_strPassword);
    DDX_Text(pDX, m_editConferma, m_strConferma);
}

LRESULT CWzdConfInizPageAutenticazione::OnWizardNext() {
    // Fills the members through DoDataExchange, so the checks below see the current text; -1 keeps
    // the wizard on this page.
    if (!UpdateData(TRUE))
        return -1;
    // Blanks alone are refused as a user name, while the password is tested as typed: three spaces
    // fail here but pass there.
    if (m_strUsername.trimmed().isEmpty())
        return WzdConfInizLayout::Refuse(this, QStringLiteral("ATTENZIONE!\n\nSpecificare il nome utente"),
                                         m_editUsername);
    if (m_strPassword.isEmpty())
        return WzdConfInizLayout::Refuse(this, QStringLiteral("ATTENZIONE!\n\nSpecificare la password"),
                                         m_editPassword);
    if (m_strConferma.isEmpty())
        return WzdConfInizLayout::Refuse(
            this, QStringLiteral("ATTENZIONE!\n\nSpecificare la conferma della password"), m_editConferma);
    // The comparison is exact, case and blanks included: "Prova1" and "prova1" do not match.
    if (m_strPassword != m_strConferma)
        return WzdConfInizLayout::Refuse(
            this,
            QStringLiteral("ATTENZIONE!\n\nLe password specificate non sono uguali. Specificare "
                           "nuovamente la passowrd"),
            m_editPassword);
    return CDorvoWizardPage::OnWizardNext();
}

/*
 * Lets the user correct the server name and the database path of the configuration. The two string
 * members stand between the stored settings and the edits: OnInitDialog fills them from the
 * registry object and pushes them to the controls, and OnOK pulls them back and stores them.
 * DoDataExchange serves both directions. No connection is attempted here, so trying the new values
 * is left to whoever opened the dialog.
 */
#include "framework/application/CDlgConfigurazioneConnessioneServer.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CDlgConfigurazioneConnessioneServer, CDialog)

namespace {
// Looked up at each use rather than kept; the application administrator must already exist when
// the dialog opens.
CRegistryAdministrator* registry() { return CApplicationAdministrator::GetInstance()->GetRegistry(); }
} // namespace

CDlgConfigurazioneConnessioneServer::CDlgConfigurazioneConnessioneServer(QWidget* parent)
    : CDialog(IDD, parent), m_editHost(new QLineEdit(this)), m_editDatabase(new QLineEdit(this)) {
    // The widgets are created with the dialog as parent, which deletes them with itself, so the
    // destructor has nothing to free.
    setWindowTitle(QStringLiteral("Configurazione connessione al server dei dati"));
    CDialogItem::SetID(m_editHost, IDC_HOST);
    CDialogItem::SetID(m_editDatabase, IDC_DATABASE);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(cancel, IDCANCEL);
    // Enter in either edit presses OK.
    ok->setDefault(true);
    auto* layout = new QGridLayout(this);
    auto* first = new QLabel(QStringLiteral("Non è stato possibile connetersi al server dei dati. Attualmente il "
                                            "programma è in modalità client."),
                             this);
    first->setWordWrap(true);
    auto* second = new QLabel(QStringLiteral("È possibile che le impostazioni della connessione siano errate. "
                                             "Verificare i parametri e premere OK."),
                              this);
    second->setWordWrap(true);
    layout->addWidget(first, 0, 0, 1, 2);
    layout->addWidget(second, 1, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Nome o indirizzo del server"), this), 2, 0);
    layout->addWidget(m_editHost, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Percorso sul server del database"), this), 3, 0);
    layout->addWidget(m_editDatabase, 3, 1);
    // Has no parent until addLayout below hands it to the grid, which then owns it.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 4, 0, 1, 2);
}

CDlgConfigurazioneConnessioneServer::~CDlgConfigurazioneConnessioneServer() = default;

void CDlgConfigurazioneConnessioneServer::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The direction comes from pDX: UpdateData(FALSE) fills the edits, UpdateData(TRUE) reads
    // them.
    DDX_Text(pDX, m_editHost, m_strHost);
    DDX_Text(pDX, m_editDatabase, m_strDatabase);
}

BOOL CDlgConfigurazioneConnessioneServer::OnInitDialog() {
    CDialog::OnInitDialog();
    registry()->GetApplicationStringValue(QStringLiteral("dbhost"), m_strHost);
    registry()->GetApplicationStringValue(QStringLiteral("database"), m_strDatabase);
    // Both values are cut to 260 characters before they are shown, so a stored path of 300 appears
    // as its first 260.
    m_strHost = m_strHost.left(260);
    m_strDatabase = m_strDatabase.left(260);
    // Must follow the reads above, otherwise the edits would show the members' earlier contents.
    UpdateData(FALSE);
    return TRUE;
}

void CDlgConfigurazioneConnessioneServer::OnOK() {
    // Has to come first: until then the members still hold the values loaded at opening, and those
    // would be written back.
    UpdateData(TRUE);
    registry()->SetApplicationStringValue(QStringLiteral("dbhost"), m_strHost);
    registry()->SetApplicationStringValue(QStringLiteral("database"), m_strDatabase);
    EndDialog(IDOK);
}

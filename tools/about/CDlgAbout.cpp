/*
 * Builds a read-only page that identifies the running program and its user. The constructor
 * creates and lays out the widgets. OnEventLoad then gathers the texts into the m_str members,
 * which DoDataExchange ties to their labels, while it sets the user box and the icon on the
 * widgets directly. An icon given through SetApplicationIcon is read only in OnEventLoad, so it
 * has to arrive before the page loads.
 */
#include "about/CDlgAbout.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDlgLogin.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/application/CWinApp.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "prodb/ProgramVersion.h"
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>

CDlgAbout::CDlgAbout(QWidget* parent, CDatabase* database) : CDorvoChildDialog(555, parent, database) {
    auto* grid = new QGridLayout(this);
    m_labelIcon = new QLabel(this);
    m_labelIcon->setFixedSize(48, 48);
    CDialogItem::SetID(m_labelIcon, 663);
    m_labelProgramma = new QLabel(this);
    CDialogItem::SetID(m_labelProgramma, 661);
    m_labelProdotto = new QLabel(this);
    CDialogItem::SetID(m_labelProdotto, 666);
    m_labelCopyright = new QLabel(this);
    m_labelCopyright->setWordWrap(true);
    CDialogItem::SetID(m_labelCopyright, 662);
    m_editUtente = new QPlainTextEdit(this);
    m_editUtente->setReadOnly(true);
    m_editUtente->setMaximumHeight(60);
    CDialogItem::SetID(m_editUtente, 659);
    // The icon spans the rows of the three labels beside it, and the user box takes the full width
    // below them.
    grid->addWidget(m_labelIcon, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(m_labelProgramma, 0, 1);
    grid->addWidget(m_labelProdotto, 1, 1);
    grid->addWidget(m_labelCopyright, 2, 1);
    grid->addWidget(m_editUtente, 3, 0, 1, 2);
}

CDlgAbout::~CDlgAbout() = default;

void CDlgAbout::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_labelProgramma, m_strProgramma);
    DDX_Text(pDX, m_labelProdotto, m_strProdotto);
    DDX_Text(pDX, m_labelCopyright, m_strCopyright);
}

bool CDlgAbout::OnEventLoad() {
    // The running program itself says what it is: its name, the system's version and notice.
    const QString internalName = QApplication::applicationName();
    m_strProgramma = internalName + ' ' + ProgramVersion().GetStrVersion();
    m_strProdotto = QStringLiteral("corvaBiz");
    m_strCopyright = CDlgLogin::GetLegalNotice();
    QFont bold(QStringLiteral("Verdana"));
    bold.setPixelSize(18);
    bold.setBold(true);
    m_labelProgramma->setFont(bold);
    const QString company = CApplicationAdministrator::GetInstance()->GetUser()->GetRAGIONESOCIALESOCIETA();
    // Without a company name the box still shows something: a program called "abc" gives "Utente
    // abc".
    m_editUtente->setPlainText(company.isEmpty() ? QStringLiteral("Utente ") + internalName
                                                 : company + QStringLiteral("\r\n"));
    // The icon is the first one found in this order: main window, the one handed in by the caller,
    // application, style. The last step keeps the label from staying empty when none of the others
    // is set.
    QIcon icon;
    // Both the application object and its main window can be null here, so each is tested before
    // use.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd)
        icon = app->m_pMainWnd->windowIcon();
    if (icon.isNull())
        icon = m_icon;
    if (icon.isNull())
        icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    m_labelIcon->setPixmap(icon.pixmap(48, 48));
    return true;
}

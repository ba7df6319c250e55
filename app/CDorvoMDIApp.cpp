#include "CDorvoMDIApp.h"
#include "CFirstStart.h"
#include "core/CConfigReader.h"
#include "core/CLoggedUser.h"
#include "framework/CApplicationAdministrator.h"
#include "framework/CConnectionAdministrator.h"
#include "framework/CDorvoMDIFrameWnd.h"
#include "framework/CUserAdministrator.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/CTerminationSignals.h"
#include "platform/MessageBox.h"
#include "prodb/CDorvoCommandLineInfo.h"
#include <QApplication>

CDorvoMDIApp::CDorvoMDIApp() : CWinAppEx("corvaBiz") {
    m_strRegCompany = QStringLiteral("Helmark");
    m_strRegProduct = QStringLiteral("corvaBiz");
    m_strRegProfile = QStringLiteral("corvaBiz-profilo");
}

CDorvoMDIApp::~CDorvoMDIApp() = default;

BOOL CDorvoMDIApp::InitInstance() {
    if (!CWinAppEx::InitInstance())
        return FALSE;
    // A first start makes the data folder, the configuration and the database; a signal waits
    // until that is done.
    QString error;
    const bool prepared = CFirstStart::Prepare(&error);
    CTerminationSignals::Release();
    if (CTerminationSignals::Received() != 0)
        return FALSE;
    if (!prepared) {
        AfxMessageBox(error, MB_ICONERROR);
        return FALSE;
    }
    CDorvoCommandLineInfo cmdInfo;
    if (!Initialize(cmdInfo))
        return FALSE;
    PublishSession();
    if (CTerminationSignals::Received() != 0)
        return FALSE;
    m_pFrame = new CDorvoMDIFrameWnd;
    m_pFrame->setObjectName(QStringLiteral("corvaBizMainFrame"));
    m_pFrame->SetFrameTitle(QStringLiteral("corvaBiz"));
    m_pMainWnd = m_pFrame;
    ProfileBarStateLoad(m_pFrame, &m_pFrame->m_dataFrameWP);
    SerializeState(false);
    m_pFrame->ActivateFrame();
    return TRUE;
}

void CDorvoMDIApp::PublishSession() {
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    CConfigReader::SetApplicationDatabase(app->GetConnection()->GetDatabase());
    const CUserAdministrator* users = app->GetUser();
    CLoggedUser user;
    user.SetIDSOCIETA(users->GetIDSOCIETA());
    user.SetIDSEDEFATTURAZIONE(users->GetIDSEDEFATTURAZIONE());
    user.SetIDSEDESOCIETA(users->GetIDSEDESOCIETA());
    user.SetIDREFERENCE(users->GetIDREFERENCE());
    user.SetNOMESOCIETA(users->GetNOMESOCIETA());
    user.SetRAGIONESOCIALESOCIETA(users->GetRAGIONESOCIALESOCIETA());
    CLoggedUser::SetCurrent(user);
}

int CDorvoMDIApp::ExitInstance() {
    // The orderly end, also after SIGTERM or SIGINT: the windows go without asking (their
    // vetoes are not consulted), then the connection, then the embedded engine. After a signal
    // the engine goes first: it ends its attachments itself (what was not committed is rolled
    // back), which a detach interrupted by the signal's arrival could not always do.
    if (CTerminationSignals::Received() != 0)
        CFirebirdEnvironment::ShutdownEngine();
    if (m_pFrame) {
        ProfileBarStateSave(m_pFrame, nullptr);
        SerializeState(true);
    }
    delete m_pFrame;
    m_pFrame = nullptr;
    m_pMainWnd = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->parentWidget())
            delete w;
    }
    CConfigReader::SetApplicationDatabase(nullptr);
    CLoggedUser::Reset();
    const int code = CWinAppEx::ExitInstance();
    CFirebirdEnvironment::ShutdownEngine();
    return CTerminationSignals::Received() != 0 ? 0 : code;
}

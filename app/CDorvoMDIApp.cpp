#include "CDorvoMDIApp.h"
#include "CFirstStart.h"
#include "CStartupProgress.h"
#include "core/CConfigReader.h"
#include "core/CLoggedUser.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/mdi/CDorvoMDIFrameWnd.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/CTerminationSignals.h"
#include "platform/MessageBox.h"
#include "prodb/CDorvoCommandLineInfo.h"
#include "platform/CDataFolder.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <QLockFile>
#include <QScopeGuard>

CDorvoMDIApp::CDorvoMDIApp() : CWinAppEx("corvaBiz") {
    m_strRegCompany = QStringLiteral("Helmark");
    m_strRegProduct = QStringLiteral("corvaBiz");
    m_strRegProfile = QStringLiteral("corvaBiz-profilo");
}

CDorvoMDIApp::~CDorvoMDIApp() = default;

void CDorvoMDIApp::OnStartupStep(const QString& text) {
    CStartupProgress::Instance().Step(text);
}

BOOL CDorvoMDIApp::InitInstance() {
    CStartupProgress& progress = CStartupProgress::Instance();
    const auto finish = qScopeGuard([&progress] { progress.Finish(); });
    if (!CWinAppEx::InitInstance())
        return FALSE;
    // One start at a time in a data folder: another that is still starting (making the
    // database, asking the first configuration) is told so and ends.
    QString error;
    if (!CDataFolder::Ensure(&error)) {
        CTerminationSignals::Release();
        AfxMessageBox(error, MB_ICONERROR);
        return FALSE;
    }
    QLockFile starting(QDir(CDataFolder::Path()).filePath(QStringLiteral("avvio.lock")));
    starting.setStaleLockTime(0); // held however long the start takes; a dead holder's is taken over
    if (!starting.tryLock(0)) {
        CTerminationSignals::Release();
        AfxMessageBox(QStringLiteral("corvaBiz è in fase di avvio.\n\nAttendere che compaia la sua finestra."),
                      MB_ICONINFORMATION);
        return FALSE;
    }
    // A first start makes the data folder, the configuration and the database, under a
    // temporary name; a signal stops it at once and leaves nothing behind.
    progress.Step(QStringLiteral("Avvio di corvaBiz..."));
    const bool prepared = CFirstStart::Prepare(&error, [&progress](int done, int total) {
        if (CTerminationSignals::Pending() != 0) {
            // A signal while the database is made: the half-made file goes and the program ends
            // at once (there is nothing of it to close in order, and an orderly detach of a
            // database being built can take longer than a session's end allows).
            QFile::remove(CFirstStart::DatabaseFile() + QStringLiteral(".part"));
            std::_Exit(0);
        }
        return progress.Step(QStringLiteral("Preparazione del database..."), done, total);
    });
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
    progress.Finish();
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

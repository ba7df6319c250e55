#include "administrator/CDorvoAdministratorApp.h"
#include "about/CSplashWnd.h"
#include "administrator/CDlgDorvoAdministrator.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dbtools/CBackupAdministrator.h"
#include "platform/CFirebirdEnvironment.h"
#include "prodb/CDorvoCommandLineInfo.h"

CDorvoAdministratorApp::CDorvoAdministratorApp() : CWinAppEx("corvaBizAdministrator") {}

BOOL CDorvoAdministratorApp::InitInstance() {
    if (!CWinAppEx::InitInstance())
        return FALSE;
    CDorvoCommandLineInfo info;
    CCommandLineInfo::ParseCommandLine(info, GetArguments());
    CSplashWnd::EnableSplashScreen(!info.m_bRunEmbedded && !info.m_bRunAutomated);
    CSplashWnd::ShowSplashScreen(nullptr);
    CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry();
    if (!registry->Initialize(info.m_strConfigurazione) &&
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!!\nImpossibile inizializzare l'applicazione\ncon i parametri di "
                           "configuazione corretti.\n\nSi vuole comunque proseguire?"),
            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return FALSE;
    if (!CheckAndInitEmbeddedInstance())
        return FALSE;
    // The tools this program starts work on the embedded database through the program's own
    // engine root and lock folder, shared with corvaBiz: prepared before the first of them.
    CFirebirdEnvironment::EnsurePrepared();
    // Never on a full disk; what an interrupted restore, backup or upgrade left is finished or
    // undone first.
    if (!CBackupAdministrator::PrepareStart())
        return FALSE;
    CDlgDorvoAdministrator dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return TRUE;
}

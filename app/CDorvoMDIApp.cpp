#include "CDorvoMDIApp.h"
#include "CFirstStart.h"
#include "CMainFrame.h"
#include "ShellCommands.h"
#include "CShellDocuments.h"
#include "CViewMain.h"
#include "reporting/CDorvoReportEx.h"
#include "CStartupProgress.h"
#include "CDorvoReportLauncher.h"
#include "CProcessChiusuraAnnuale.h"
#include "CProcessVerificaAperturaAnnuale.h"
#include "CShellPartnerEditor.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CDlgLogin.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dbtools/CDorvoUpdateAdministrator.h"
#include "framework/dialogs/CDorvoWindow.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "platform/CClock.h"
#include "platform/CDC.h"
#include "platform/CRegistry.h"
#include "platform/widgets/CDialog.h"
#include "platform/widgets/CView.h"
#include "platform/widgets/CWaitCursor.h"
#include "prodb/ProgramVersion.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/CTerminationSignals.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainDocumento.h"
#include "prodb/CDorvoCommandLineInfo.h"
#include "platform/CDataFolder.h"
#include "platform/NonDisponibile.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace ShellCommands;

const QString kNonDisponibile = TestoFunzioneNonDisponibile();

// The shell's document templates in registration order: document and view classes, by
// run-time class where the program has it, else by name (the modules' classes, registered
// when their libraries load).
struct STemplateRow {
    const CRuntimeClass* document;
    const char* documentName;
    const CRuntimeClass* view;
    const char* viewName;
};

const STemplateRow* templateRows() {
    static const STemplateRow rows[CDorvoMDIApp::kTemplates] = {
        {RUNTIME_CLASS(CDorvoDocument), nullptr, nullptr, "CRicercaArticoloPartitaDoppiaView"},
        {RUNTIME_CLASS(CDorvoDocument), nullptr, nullptr, "CRicercaComandaView"},
        {RUNTIME_CLASS(CDorvoDocument), nullptr, nullptr, "CRicercaEffettiView"},
        {RUNTIME_CLASS(CDorvoDocument), nullptr, nullptr, "CRicercaGiornaleErogatoriView"},
        {RUNTIME_CLASS(CDorvoDocument), nullptr, nullptr, "CRicercaGiornaleCassaView"},
        {RUNTIME_CLASS(CDorvoDocument), nullptr, nullptr, "CRicercaCampagnaView"},
        {RUNTIME_CLASS(CDorvoDocument), nullptr, nullptr, "CRicercaEffettiView"},
        {RUNTIME_CLASS(CDorvoDocument), nullptr, nullptr, "CRicercaScadenzariView"},
        {RUNTIME_CLASS(CDorvoDocument), nullptr, nullptr, "CRicercaScadenzeView"},
        {RUNTIME_CLASS(CDorvoDocument), nullptr, nullptr, "CRicercaVuotiView"},
        {RUNTIME_CLASS(CDorvoDocument), nullptr, nullptr, "CRicercaContattiView"},
        {RUNTIME_CLASS(CDorvoDocument), nullptr, nullptr, "CViewContattiTreeCtrl"},
        {nullptr, "CDorvoReportPrintDoc", nullptr, "CDorvoReportPrintViewSimple"},
        {RUNTIME_CLASS(CDocRicercaAzienda), nullptr, nullptr, "CViewSettoreTreeCtrl"},
        {RUNTIME_CLASS(CDocRicercaAzienda), nullptr, nullptr, "CViewGeografiaTreeCtrl"},
        {RUNTIME_CLASS(CDocRicercaAzienda), nullptr, nullptr, "CViewAziendeTreeCtrl"},
        {RUNTIME_CLASS(CDocRicercaAzienda), nullptr, nullptr, "CViewRicercaAzienda"},
        {RUNTIME_CLASS(CDorvoDocument), nullptr, nullptr, "CViewRicercaMovimentoCarburante"},
        {RUNTIME_CLASS(CDorvoDocument), nullptr, nullptr, "CViewRicercaDocumento"},
        {RUNTIME_CLASS(CDocAzienda), nullptr, nullptr, "CViewAzienda"},
        {RUNTIME_CLASS(CDocMain), nullptr, RUNTIME_CLASS(CViewMain), "CViewMain"},
    };
    return rows;
}

CApplicationAdministrator* administrator() { return CApplicationAdministrator::GetInstance(); }

using CFrameworkDialog = CDorvoWindow<CDialog>;

// A dialog of the framework made from its run-time class name, with the main window as
// parent and the application's database; null when the program lacks it.
CFrameworkDialog* makeDialog(const char* className) {
    CObject* object = CRuntimeClass::CreateObject(QString::fromLatin1(className));
    auto* dialog = dynamic_cast<CFrameworkDialog*>(object);
    if (!dialog) {
        delete object;
        return nullptr;
    }
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd)
        dialog->setParent(app->m_pMainWnd, dialog->windowFlags() | Qt::Dialog);
    dialog->SetDatabase(administrator()->GetConnection()->GetDatabase());
    return dialog;
}

} // namespace

CDorvoMDIApp::CDorvoMDIApp() : CWinAppEx("corvaBiz") {
    m_strRegCompany = QStringLiteral("Helmark");
    m_strRegProduct = QStringLiteral("corvaBiz");
    m_strRegProfile = QStringLiteral("ProfUIS");
}

CDorvoMDIApp::~CDorvoMDIApp() {
    // The windows no longer reach a partner editor that goes with the program.
    if (m_partnerEditor && CPartnerEditorHost::Get() == m_partnerEditor.get())
        CPartnerEditorHost::Install(nullptr);
}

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
        if (!error.isEmpty())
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
    LoadModules();
    CDorvoReportLauncher::InstallShippedReports(CDorvoReportLauncher::ShippedReportsFolder(),
                                                CDorvoReportLauncher::ReportFolder());
    RegisterShellServices();
    OnYearCheck();
    RegisterDocTemplates();
    if (!CreateMainFrame())
        return FALSE;
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    m_pFrame->ActivateFrame(SW_SHOWMAXIMIZED);
    StartConsolidaGiacenze();
    return CheckDefaultPrinter() ? TRUE : FALSE;
}

void CDorvoMDIApp::LoadModules() { administrator()->LoadActiveModules(); }

void CDorvoMDIApp::RegisterShellServices() {
    if (!m_launcher)
        m_launcher = std::make_unique<CDorvoReportLauncher>(this);
    SetReportLauncher(m_launcher.get());
    if (!m_partnerEditor)
        m_partnerEditor = std::make_unique<CShellPartnerEditor>();
    CPartnerEditorHost::Install(m_partnerEditor.get());
    RegisterCommandTreePages();
    CDorvoShellRegistry::RegisterRequest(3, 10, [this](const CDorvoShellCall& call) -> long {
        CProcessChiusuraAnnuale close(call.parent, call.database);
        close.SetAnnoChiusura(static_cast<int>(call.info));
        close.SetIdSocieta(call.info2);
        const bool done = close.Run();
        m_nUltimaChiusura = close.GetAnnoChiusura();
        return done ? 1 : 0;
    });
}

void CDorvoMDIApp::OnYearCheck() {
    const QDate today = CClock::Now().date();
    const int anno = today.isValid() ? today.year() : -1;
    CDatabase* database = administrator()->GetConnection()->GetDatabase();
    const long idSocieta = administrator()->GetUser()->GetIDSOCIETA();
    CProcessVerificaAperturaAnnuale check(nullptr, database);
    check.SetIdSocieta(idSocieta);
    check.SetAnno(anno);
    if (!check.Run() || check.GetConteggio() > 0)
        return;
    CProcessChiusuraAnnuale close(nullptr, database);
    close.SetAnnoChiusura(anno - 1);
    close.SetIdSocieta(idSocieta);
    // The messages name the year the close used (the dialog may change it).
    if (close.Run())
        AfxMessageBox(QStringLiteral("Chiusura anno %1 ed apertura anno %2 eseguite con successo")
                          .arg(close.GetAnnoChiusura())
                          .arg(close.GetAnnoChiusura() + 1),
                      MB_ICONINFORMATION);
    else
        AfxMessageBox(QStringLiteral("Chiusura anno %1 ed apertura anno %2 NON ESEGUITA")
                          .arg(close.GetAnnoChiusura())
                          .arg(close.GetAnnoChiusura() + 1),
                      MB_ICONWARNING);
}

void CDorvoMDIApp::RegisterDocTemplates() {
    if (!m_templates.empty())
        return; // once
    const STemplateRow* rows = templateRows();
    for (int i = 0; i < kTemplates; ++i) {
        const STemplateRow& row = rows[i];
        const CRuntimeClass* document = row.document ? row.document : CRuntimeClass::FromName(row.documentName);
        const CRuntimeClass* view = row.view ? row.view : CRuntimeClass::FromName(row.viewName);
        // A view the program lacks (its module is not built yet) leaves the template without one.
        if (view && !view->IsDerivedFrom(RUNTIME_CLASS(CView)))
            view = nullptr;
        STemplate entry;
        entry.docTemplate = std::make_unique<CMultiDocTemplateEx>(1, document, RUNTIME_CLASS(CDorvoChildFrame), view);
        entry.viewClass = QString::fromLatin1(row.viewName);
        entry.hasView = document && view;
        AddDocTemplate(entry.docTemplate.get());
        m_templates.push_back(std::move(entry));
    }
}

CMultiDocTemplateEx* CDorvoMDIApp::GetDocTemplate(int number) const {
    if (number < 1 || number > static_cast<int>(m_templates.size()))
        return nullptr;
    return m_templates[static_cast<size_t>(number - 1)].docTemplate.get();
}

CMultiDocTemplateEx* CDorvoMDIApp::GetDocTemplate(const QString& viewClass) const {
    for (const STemplate& entry : m_templates)
        if (entry.viewClass == viewClass)
            return entry.docTemplate.get();
    return nullptr;
}

bool CDorvoMDIApp::HasView(int number) const {
    return number >= 1 && number <= static_cast<int>(m_templates.size()) &&
           m_templates[static_cast<size_t>(number - 1)].hasView;
}

CDorvoDocument* CDorvoMDIApp::OpenDocTemplate(int number) {
    CMultiDocTemplateEx* docTemplate = GetDocTemplate(number);
    if (!docTemplate || !HasView(number)) {
        AfxMessageBox(kNonDisponibile, MB_ICONINFORMATION);
        return nullptr;
    }
    return docTemplate->OpenDocumentFile();
}

CDocument* CDorvoMDIApp::OpenDocumentFile(const QString& path) {
    // The program's windows open no files: the first template shows its view or says so.
    if (!HasView(1)) {
        AfxMessageBox(kNonDisponibile, MB_ICONINFORMATION);
        return nullptr;
    }
    return GetDocTemplate(1)->OpenDocumentFile(path, TRUE);
}

bool CDorvoMDIApp::CreateMainFrame() {
    m_pFrame = new CMainFrame;
    m_pMainWnd = m_pFrame;
    if (!m_pFrame->Create()) {
        delete m_pFrame;
        m_pFrame = nullptr;
        m_pMainWnd = nullptr;
        return false;
    }
    SerializeState(false);
    m_pFrame->OnUpdateFrameTitle();
    if (m_nAnnoCorrente == 0)
        m_nAnnoCorrente = CClock::Now().date().year();
    InstallRequestReceiver();
    return true;
}

void CDorvoMDIApp::DestroyMainFrame() {
    RemoveRequestReceiver();
    if (m_pFrame) {
        m_pFrame->SaveBarState();
        SerializeState(true);
    }
    delete m_pFrame;
    m_pFrame = nullptr;
    m_pMainWnd = nullptr;
}

bool CDorvoMDIApp::ProcessShellCommand(CDorvoCommandLineInfo& cmdInfo) {
    // "/conf NAME" names the configuration only: the standard parsing also took NAME for a
    // file to open.
    if (cmdInfo.m_nShellCommand != CCommandLineInfo::FileNew && !cmdInfo.m_strConfigurazione.isEmpty() &&
        cmdInfo.m_strFileName == cmdInfo.m_strConfigurazione) {
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
        cmdInfo.m_strFileName.clear();
    }
    switch (cmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
    case CCommandLineInfo::FilePrint:
        return OpenDocumentFile(cmdInfo.m_strFileName) != nullptr;
    default:
        return true;
    }
}

bool CDorvoMDIApp::CheckDefaultPrinter() {
    if (CDorvoReportEx::GetSystemDefaultPrinterDC())
        return true;
    // Previews and exports are drawn without a printer (on the screen's device), so the box
    // names only what really needs one: printing on paper.
    return AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nÈ stato rilevato che sul computer in uso\n<b>NON è "
                                        "INSTALLATA</b> una stampante predefinita.\nLe anteprime di stampa e le "
                                        "esportazioni (PDF, HTML, CSV)\nrestano disponibili; per stampare su "
                                        "carta\nsi consiglia di installare una stampante.\n\nSicuri di voler "
                                        "continuare?"),
                         MB_YESNO | MB_DEFBUTTON1) == IDYES;
}

bool CDorvoMDIApp::OnCmdMsg(UINT nID) {
    switch (nID) {
    case ID_FILE_NEW:
        OnFileNew();
        return true;
    case ID_APP_ABOUT:
        OnAppAbout();
        return true;
    case ID_APP_EXIT:
        if (m_pMainWnd)
            m_pMainWnd->close();
        return true;
    case ID_RICARICA_CONFIGURAZIONE:
        OnRicaricaConfigurazione();
        return true;
    case ID_CONTROLLA_AGGIORNAMENTI:
        OnControllaAggiornamenti();
        return true;
    case ID_ASSISTENZA_REMOTA:
        OnAssistenzaRemota();
        return true;
    case ID_CONFIGURAZIONE:
        OnConfigurazione();
        return true;
    case ID_UTENTI:
        OnUtenti();
        return true;
    case ID_PERSONALIZZAZIONE_CAMPI:
        OnStrumento("CDlgAggiornaParametriTabelle");
        return true;
    case ID_TRASFERIMENTI_DATI:
        OnStrumento("CDlgGestioneEsportazioni");
        return true;
    case ID_ESPORTA_TABELLE_SQL:
        OnStrumento("CDlgDorvoGrub");
        return true;
    case ID_CATALOGHI:
        OnStrumento("CDlgGestioneListino", eOperationList);
        return true;
    default:
        return false;
    }
}

void CDorvoMDIApp::OnFileNew() {
    // One control panel: when it is open it comes forward (it can never close, so a second one
    // would stay for good).
    if (m_pFrame) {
        if (QMdiSubWindow* panel = m_pFrame->FindControlPanel()) {
            CMainFrame::SetActiveChild(panel);
            panel->showMaximized();
            return;
        }
    }
    CMultiDocTemplateEx* docTemplate = GetDocTemplate(kTemplatePannelloDiControllo);
    if (CDorvoDocument* document = OpenDocTemplate(kTemplatePannelloDiControllo)) {
        document->SetDatabase(administrator()->GetConnection()->GetDatabase());
        document->SetTitle(QString::fromUtf8(g_szPannelloDiControllo));
        docTemplate->InitialUpdateFrame();
    }
    // The panel active and maximised; at start-up, while the main window is still hidden, the
    // frame's first activation makes it so (CMainFrame::ActivateFrame).
    if (m_pFrame) {
        if (QMdiSubWindow* panel = m_pFrame->FindControlPanel()) {
            CMainFrame::SetActiveChild(panel);
            panel->showMaximized();
        }
    }
}

void CDorvoMDIApp::OnAppAbout() {
    if (CFrameworkDialog* about = makeDialog("CDlgAboutMain")) {
        about->DoModal();
        about->Delete();
        return;
    }
    // Until the about box is in the program: its name, version and legal notice.
    AfxMessageBox(QStringLiteral("<b>corvaBiz</b>\nVersione ") + ProgramVersion().GetStrVersion() +
                      QStringLiteral("\n\n") + CDlgLogin::GetLegalNotice(),
                  MB_ICONINFORMATION);
}

void CDorvoMDIApp::OnConfigurazione() {
    CFrameworkDialog* options = makeDialog("CDlgDorvoOpzioni");
    if (!options) {
        AfxMessageBox(kNonDisponibile, MB_ICONINFORMATION);
        return;
    }
    const int result = options->DoModal();
    options->Delete();
    // The dialog has reloaded the configuration map; the module switches it wrote change the
    // control panel's pages.
    if (result == IDOK)
        ReloadModules();
}

void CDorvoMDIApp::OnStrumento(const char* className, EDorvoWindowOperation operation) {
    // The manager tools open modally on the program's connection; the activation list stores
    // only in modify mode, the mode each of them opens in.
    CFrameworkDialog* tool = makeDialog(className);
    if (!tool) {
        AfxMessageBox(kNonDisponibile, MB_ICONINFORMATION);
        return;
    }
    tool->SetOperation(operation);
    tool->DoModal();
    tool->Delete();
}

void CDorvoMDIApp::OnUtenti() {
    // The list the partners library registers, browsed modally; false when it is not there.
    if (!administrator()->ExecuteAction(
            QStringLiteral("?module=sistema&action=actionlistclass&moduleexec=sistema&actionexec=listautenti")))
        AfxMessageBox(kNonDisponibile, MB_ICONINFORMATION);
}

void CDorvoMDIApp::OnRicaricaConfigurazione() {
    CWaitCursor wait;
    CApplicationAdministrator* app = administrator();
    // The module codes first: the pages are built from them.
    ReloadModules();
    app->GetConfig()->Initialize(app->GetConnection()->GetDatabase());
    AfxMessageBox(QStringLiteral("Configurazione ricaricata"), MB_ICONINFORMATION);
}

void CDorvoMDIApp::ReloadModules() {
    administrator()->LoadActiveModules();
    if (m_pFrame)
        CMainFrame::RebuildPanelPages(m_pFrame->FindControlPanel());
}

void CDorvoMDIApp::OnControllaAggiornamenti() {
    // No update address: nothing to check, and the user learns where it is set.
    CRegistryAdministrator* registry = administrator()->GetRegistry();
    QString address;
    registry->GetInstallerStringValue(QStringLiteral("URLUpdateInfo"), address);
    if (address.trimmed().isEmpty()) {
        QString key = registry->GetInstallerKey();
        while (key.endsWith(QLatin1Char('\\')))
            key.chop(1);
        AfxMessageBox(QStringLiteral("Non è configurato alcun indirizzo per gli aggiornamenti.\n\nL'indirizzo si "
                                     "imposta nel valore \"URLUpdateInfo\"%1 del file delle impostazioni della "
                                     "macchina:\n%2")
                          .arg(key.isEmpty() ? QString() : QStringLiteral(" della chiave \"%1\"").arg(key),
                               CRegistry::File(HKEY_LOCAL_MACHINE)),
                      MB_ICONINFORMATION);
        return;
    }
    CDorvoUpdateAdministrator updates;
    if (!updates.GetUpdateInfo()) {
        AfxMessageBox(QStringLiteral("Impossibile stabilire gli aggiornamenti disponibili.\n\nErrore: ") +
                          updates.GetStatusString(),
                      MB_ICONSTOP);
        return;
    }
    if (!updates.Run())
        AfxMessageBox(QStringLiteral("L'operazione di aggiornamento non è stata completata."), MB_OK);
}

void CDorvoMDIApp::OnAssistenzaRemota() {
    // Only the program the machine's settings name, started as it is: an absolute path to a
    // regular executable file that neither the group nor others may change.
    QString program;
    CRegistry::ReadString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Helmark"), QStringLiteral("AssistenzaRemota"),
                          program);
    if (program.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Non è configurato alcun programma di assistenza remota.\n\nIl programma si "
                                     "indica nel valore \"AssistenzaRemota\" della chiave \"SOFTWARE\\Helmark\" "
                                     "del file delle impostazioni della macchina:\n%1")
                          .arg(CRegistry::File(HKEY_LOCAL_MACHINE)),
                      MB_ICONINFORMATION);
        return;
    }
    bool safe = false;
    if (!program.isEmpty() && QDir::isAbsolutePath(program)) {
        const QByteArray path = QFile::encodeName(program);
        struct stat st {};
        safe = ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 &&
               ::access(path.constData(), X_OK) == 0;
    }
    QString folder;
    administrator()->GetRegistry()->GetApplicationStringValue(QStringLiteral("RootDirectory"), folder);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QFileInfo(program).absolutePath();
    if (!safe || !QProcess::startDetached(program, {}, folder))
        AfxMessageBox(QStringLiteral("Impossibile eseguire il programma di assistenza remota!"), MB_ICONSTOP);
}

bool CDorvoMDIApp::OnConsolidaGiacenze() {
    CConnectionAdministrator* connection = administrator()->GetConnection();
    return connection && CDomainDocumento::ConsolidaGiacenze(connection->GetDatabase());
}

void CDorvoMDIApp::StartConsolidaGiacenze() {
    auto* timer = new QTimer;
    timer->setInterval(kConsolidaGiacenzeMs);
    QObject::connect(timer, &QTimer::timeout, [this] { OnConsolidaGiacenze(); });
    timer->start();
    m_consolidaGiacenze.reset(timer);
    OnConsolidaGiacenze();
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
    m_consolidaGiacenze.reset();
    if (CTerminationSignals::Received() != 0)
        CFirebirdEnvironment::ShutdownEngine();
    DestroyMainFrame();
    if (CPartnerEditorHost::Get() == m_partnerEditor.get())
        CPartnerEditorHost::Install(nullptr);
    if (CTerminationSignals::Received() == 0)
        OnConsolidaGiacenze();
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

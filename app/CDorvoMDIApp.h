#pragma once
// The application object of corvaBiz: the first start (data folder, configuration, database),
// then the framework's start-up (login, version, workstation), then the shell: the module
// codes the installation runs, the year check, the document templates, the main frame, the
// control panel and the default-printer check. It runs the application's commands of the
// main menu.
#include "framework/application/CWinAppEx.h"
#include "framework/dialogs/EDorvoWindowOperation.h"
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CDorvoCommandLineInfo;
class CDorvoDocument;
class CDorvoParserDialog;
class CDorvoRequest;
class CPartnerEditorHost;
class IDorvoReportLauncher;
class QObject;
struct CDorvoShellCall;
class CMainFrame;
class CMultiDocTemplateEx;

class CDorvoMDIApp : public CWinAppEx {
public:
    // The document templates, numbered from 1 in registration order.
    static constexpr int kTemplates = 21;
    static constexpr int kTemplatePannelloDiControllo = 21;

    CDorvoMDIApp();
    ~CDorvoMDIApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    CMainFrame* GetMainFrame() const { return m_pFrame; }

    // The steps of the start after the framework's, in order (tests run them one by one).
    // The module codes; the year check (the close of the year before offered when the
    // current one is not opened for the user's company); the templates; the main frame
    // (false when it cannot be made); the shell command; the default-printer check (false:
    // the user chose not to go on without a printer).
    void LoadModules();
    virtual void OnYearCheck();
    // The shell's own creators and launchers: the year close of request 3/10 and the report
    // launchers of the print requests.
    void RegisterShellServices();
    // The command trees of the areas as the control panel's pages (slots 3 to 11).
    static void RegisterCommandTreePages();
    void RegisterDocTemplates();
    bool CreateMainFrame();
    // Stores the bar state and destroys the main frame with its windows.
    void DestroyMainFrame();
    bool ProcessShellCommand(CDorvoCommandLineInfo& cmdInfo);
    bool CheckDefaultPrinter();

    // The template by number (1 to 21), or the first one showing the view class; null when
    // none.
    CMultiDocTemplateEx* GetDocTemplate(int number) const;
    CMultiDocTemplateEx* GetDocTemplate(const QString& viewClass) const;
    // Whether the template's view is in this program.
    bool HasView(int number) const;
    // A new document of the template, its frame not yet updated: null, with "Funzione non
    // ancora disponibile in questa versione." when the view is not in this program, or when
    // the template fails.
    CDorvoDocument* OpenDocTemplate(int number);
    // A file handed to the program: through the first template when its view is in the
    // program, else the message above and null.
    CDocument* OpenDocumentFile(const QString& path) override;

    // Application commands; true when the command is one of them.
    bool OnCmdMsg(UINT nID);
    // Ctrl+N and the start's command: the control panel, opened once and then activated.
    void OnFileNew();
    void OnAppAbout();
    void OnRicaricaConfigurazione();
    void OnControllaAggiornamenti();
    void OnAssistenzaRemota();
    // "Configurazione...": the options dialog; after its OK the module codes are read again and
    // the control panel's pages rebuilt.
    void OnConfigurazione();
    // File > Strumenti: the manager tool of that class, modal.
    // A manager tool by class name, modal on the program's connection, in the given operation
    // (the list windows browse, the forms modify).
    void OnStrumento(const char* className, EDorvoWindowOperation operation = eOperationModify);
    // The active module codes read again and the control panel's pages rebuilt from them.
    void ReloadModules();
    // "Utenti...": the user list.
    void OnUtenti();

    // Hands the engine the application's connection and the logged-in user.
    static void PublishSession();

    // The request dispatcher: carries out the request and frees it, whatever happens (an
    // exception goes on to the caller once the request is freed).
    void OnModuleRequest(std::unique_ptr<CDorvoRequest> request);

    // The stock changes of the saves folded into the stock totals on the program's connection,
    // when it is in no transaction (a timer runs it every kConsolidaGiacenzeMs while the main
    // window is open, and once more at the end); false when it did not run.
    static constexpr int kConsolidaGiacenzeMs = 30000;
    bool OnConsolidaGiacenze();
    void StartConsolidaGiacenze();
    // The receiver of the posted requests, installed with the main frame.
    void InstallRequestReceiver();
    void RemoveRequestReceiver();
    // Section 14: the table list of the operation, browsed modally, then deleted.
    void OpenListDialog(const CDorvoRequest* request);
    // A new report-parameter dialog for the name (compared exactly), owned by the caller;
    // null when the name is not one of them or its library is not in the program.
    static CDorvoParserDialog* RunParserDialog(const QString& name);
    // The launchers of the print requests (not owned); null: none yet.
    void SetReportLauncher(IDorvoReportLauncher* launcher) { m_pReportLauncher = launcher; }
    // The year the program started in (the year close of section 3 closes the one before).
    int GetAnnoCorrente() const { return m_nAnnoCorrente; }
    void SetAnnoCorrente(int year) { m_nAnnoCorrente = year; }

    // The view openers.
    void OpenGestioneDocumenti(long moduleCode);
    void OpenGestioneMovimentiCarburante(long kind);
    void OpenGestioneCampagne();
    void OpenGestioneComande();
    void OpenGestionePartitaDoppia();
    void OpenGestioneMovimentiVuoti();
    void OpenRicercaAzienda(long kind);
    void OpenRicercaContatti();
    void OpenEsploraAziende(long kind);
    void OpenEsploraGeografia(long kind);
    void OpenAlberoContatti();
    void OpenEsploraSettori(long kind);
    void OpenSchedaAzienda(long idAzienda);
    void OpenGestionePagamenti();
    void OpenGestioneScadenzari();
    void OpenGestioneGiornaleCassa();
    void OpenGestioneGiornaleErogatori();
    void OpenGestioneScadenze();

    // The openers' titles.
    static QString TitoloMovimentiCarburante(long kind);
    static QString TitoloRicercaAzienda(long kind);
    // "Esplora clienti", "Esplora fornitori", "Esplora soggetti".
    static QString TitoloEsplora(long kind);
    static QString TitoloSchedaAzienda(long tipoRapporto, long idAzienda, const QString& ragioneSociale);

protected:
    void OnStartupStep(const QString& text) override;

private:
    struct STemplate {
        std::unique_ptr<CMultiDocTemplateEx> docTemplate;
        QString viewClass;
        bool hasView = false;
    };

    // The section handlers.
    void OnRequestAziende(const CDorvoRequest& request);
    void OnRequestCassa(const CDorvoRequest& request);
    void OnRequestManutenzione(const CDorvoRequest& request);
    void OnRequestPartitaDoppia(const CDorvoRequest& request);
    void OnRequestContatti(const CDorvoRequest& request);
    void OnRequestContratti(const CDorvoRequest& request);
    void OnRequestDistributore(const CDorvoRequest& request);
    void OnRequestDocumenti(const CDorvoRequest& request);
    void OnRequestPagamenti(const CDorvoRequest& request);
    void OnRequestCollaboratori(const CDorvoRequest& request);
    void OnRequestStampe(const CDorvoRequest& request);
    void OnRequestTrasferimento(const CDorvoRequest& request);
    void OnRequestVolantinaggio(const CDorvoRequest& request);
    void OnRequestVuoti(const CDorvoRequest& request);

    // The call of a module's creator for the request; the function's message when the module
    // is not in the program. Empty when no creator ran, else the creator's result.
    CDorvoShellCall MakeCall(const CDorvoRequest& request) const;
    std::optional<long> RunCreator(const CDorvoShellCall& call);
    // The print launchers, or the function's message and null.
    IDorvoReportLauncher* Launcher();
    // The common steps of the openers; `reuse`: an open window with the title comes forward.
    void OpenView(int number, const QString& title, const std::function<bool(CDorvoDocument*)>& setField,
                  bool reuse);

    CMainFrame* m_pFrame = nullptr;
    std::vector<STemplate> m_templates;
    std::unique_ptr<QObject> m_requestReceiver;
    IDorvoReportLauncher* m_pReportLauncher = nullptr;
    std::unique_ptr<IDorvoReportLauncher> m_launcher;
    // The partner editor offered to the windows while the program runs.
    std::unique_ptr<CPartnerEditorHost> m_partnerEditor;
    std::unique_ptr<QObject> m_consolidaGiacenze;
    // The year the last close of request 3/10 closed (0: none, or not the shell's close).
    int m_nUltimaChiusura = 0;
    int m_nAnnoCorrente = 0;
};

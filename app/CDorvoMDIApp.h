#pragma once
// The application object of corvaBiz: the first start (data folder, configuration, database),
// then the framework's start-up (login, version, workstation), then the shell: the module
// codes the installation runs, the year check, the document templates, the main frame, the
// control panel and the default-printer check. It runs the application's commands of the
// main menu.
#include "framework/application/CWinAppEx.h"
#include <functional>
#include <memory>
#include <vector>

class CDorvoCommandLineInfo;
class CDorvoDocument;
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
    // The module codes; the year check (a hook: nothing yet); the templates; the main frame
    // (false when it cannot be made); the shell command; the default-printer check (false:
    // the user chose not to go on without a printer).
    void LoadModules();
    virtual void OnYearCheck() {}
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
    void OnConfigurazione();

    // Hands the engine the application's connection and the logged-in user.
    static void PublishSession();

protected:
    void OnStartupStep(const QString& text) override;

private:
    struct STemplate {
        std::unique_ptr<CMultiDocTemplateEx> docTemplate;
        QString viewClass;
        bool hasView = false;
    };

    CMainFrame* m_pFrame = nullptr;
    std::vector<STemplate> m_templates;
};

#pragma once
// The application object of a program with windows (over the QApplication the program made):
// one per process, reachable through AfxGetApp(). It runs the program's start
// (InitInstance), keeps the main window and the document templates, routes every message box
// of the process through DoMessageBox while it lives, and runs the end (ExitInstance).
#include "platform/CObject.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"
#include <QList>
#include <QString>

class CDocument;
class CMultiDocTemplateEx;
class QWidget;

using WPARAM = UINT_PTR;
using LPARAM = long;

// A message handed to the application: its identifier, the two words, and a text for what a
// Windows message carried behind a handle (a file name).
struct MSG {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    QString text;
};

class CWinApp : public CObject {
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // TRUE: go on; FALSE ends the program before its event loop.
    virtual BOOL InitInstance();
    // The program's exit code.
    virtual int ExitInstance();
    // TRUE when the message was handled here.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Shows a message of the process: the box the program installed (or the test's responder).
    virtual int DoMessageBox(const QString& text, UINT type, UINT promptId);

    // InitInstance; when it succeeds and a main window exists, the event loop; then
    // ExitInstance. The result is the exit code.
    int Run();

    // Document templates (not owned): the first one opens the files handed to the program.
    void AddDocTemplate(CMultiDocTemplateEx* docTemplate);
    const QList<CMultiDocTemplateEx*>& GetDocTemplates() const { return m_docTemplates; }
    // Opens the file through the first document template; null when there is none.
    virtual CDocument* OpenDocumentFile(const QString& path);

    // The number of recently used files kept (no list is shown yet).
    void LoadStdProfileSettings(UINT maxMRU = 4) { m_nMaxMRU = maxMRU; }
    UINT GetMaxMRU() const { return m_nMaxMRU; }

    QString m_pszAppName;
    QString m_pszProfileName;
    // The command line's text handed over by another start (a file name), else empty.
    QString m_lpCmdLine;
    QWidget* m_pMainWnd = nullptr;
    int m_nExitCode = 0;

protected:
    // Shows the request with the handler that was installed before this object.
    int ShowWithPreviousHandler(const MessageBoxRequest& request);
    // The window a message box of the application belongs to: the active modal dialog, else
    // the active window, else the main window.
    QWidget* GetMessageOwner() const;

private:
    int Route(const MessageBoxRequest& request);

    QList<CMultiDocTemplateEx*> m_docTemplates;
    MessageBoxHandler m_previousHandler;
    UINT m_nMaxMRU = 0;
    bool m_bRouting = false;
};

// The application object of the process, null when none lives.
CWinApp* AfxGetApp();

/*
 * Runs the program's life cycle and stands in the chain of message-box handlers. The constructor
 * saves the installed handler and puts Route in its place; Route calls the virtual DoMessageBox,
 * which shows the box through the saved handler. The destructor puts that handler back, so objects
 * that replace handlers must end in the reverse order of their making. Run ties the start, the
 * event loop and the end together.
 */
#include "framework/application/CWinApp.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "platform/CTerminationSignals.h"
#include <QApplication>
#include <QPointer>
#include <QWidget>

IMPLEMENT_DYNAMIC(CWinApp, CObject)

namespace {
CWinApp* g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

CWinApp::CWinApp(const char* appName) {
    if (appName)
        m_pszAppName = QString::fromUtf8(appName);
    else if (QCoreApplication::instance())
        m_pszAppName = QCoreApplication::applicationName();
    g_app = this;
    m_previousHandler = CMessageBoxService::SetHandler([this](const MessageBoxRequest& r) { return Route(r); });
}

CWinApp::~CWinApp() {
    CMessageBoxService::SetHandler(m_previousHandler);
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return m_nExitCode; }

BOOL CWinApp::PreTranslateMessage(MSG*) { return FALSE; }

int CWinApp::Route(const MessageBoxRequest& request) {
    // After SIGTERM or SIGINT the program is ending: nobody is asked any more.
    if (CTerminationSignals::Received() != 0)
        return CMessageBoxService::CloseAnswer(request.type);
    // A box that DoMessageBox itself asks for goes to the installed box.
    if (m_bRouting)
        return ShowWithPreviousHandler(request);
    // The flag stops an endless loop: a box asked for inside DoMessageBox comes back to Route and
    // would otherwise call DoMessageBox again. It is cleared on an exception too, or later boxes
    // would bypass DoMessageBox.
    m_bRouting = true;
    int answer = 0;
    try {
        answer = DoMessageBox(request.text, request.type, 0);
    } catch (...) {
        m_bRouting = false;
        throw;
    }
    m_bRouting = false;
    return answer;
}

int CWinApp::ShowWithPreviousHandler(const MessageBoxRequest& request) {
    // The saved handler is in force just for this one Show, and Route returns afterwards even when
    // Show throws.
    MessageBoxHandler mine = CMessageBoxService::SetHandler(m_previousHandler);
    int answer = 0;
    try {
        answer = CMessageBoxService::Show(request);
    } catch (...) {
        CMessageBoxService::SetHandler(mine);
        throw;
    }
    CMessageBoxService::SetHandler(mine);
    return answer;
}

QWidget* CWinApp::GetMessageOwner() const {
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    return m_pMainWnd;
}

int CWinApp::DoMessageBox(const QString& text, UINT type, UINT) {
    MessageBoxRequest request;
    request.text = text;
    request.type = type;
    request.parent = GetMessageOwner();
    return ShowWithPreviousHandler(request);
}

int CWinApp::Run() {
    if (!InitInstance()) {
        ExitInstance();
        // A start that failed without setting an exit code still reports 1, so that it is not
        // taken for a success.
        return m_nExitCode != 0 ? m_nExitCode : 1;
    }
    if (m_pMainWnd)
        m_nExitCode = QApplication::exec();
    return ExitInstance();
}

void CWinApp::AddDocTemplate(CMultiDocTemplateEx* docTemplate) {
    if (docTemplate && !m_docTemplates.contains(docTemplate))
        m_docTemplates.append(docTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const QString& path) {
    if (m_docTemplates.isEmpty())
        return nullptr;
    return m_docTemplates.first()->OpenDocumentFile(path, TRUE);
}

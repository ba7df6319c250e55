#pragma once
// The application object of corvaBiz: the first start (data folder, configuration, database),
// then the framework's start-up (login, version, workstation), then the main window.
#include "framework/application/CWinAppEx.h"

class CDorvoMDIFrameWnd;

class CDorvoMDIApp : public CWinAppEx {
public:
    CDorvoMDIApp();
    ~CDorvoMDIApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    CDorvoMDIFrameWnd* GetMainFrame() const { return m_pFrame; }

protected:
    void OnStartupStep(const QString& text) override;

private:
    // Hands the engine the application's connection and the logged-in user.
    void PublishSession();

    CDorvoMDIFrameWnd* m_pFrame = nullptr;
};

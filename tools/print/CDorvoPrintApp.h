#pragma once
// corvaBizPrint's application: the framework's start, the XML parser, the configuration named
// by "/conf" (else the default one), the main frame; a template given as argument opens;
// started with "-automation" it serves automation clients with its window hidden until one
// of them shows it.
#include "framework/application/CWinAppEx.h"
#include <memory>

class CDorvoCommandLineInfo;
class CDorvoPrintFrame;
class CDorvoPrintServer;

class CDorvoPrintApp : public CWinAppEx {
public:
    CDorvoPrintApp();
    ~CDorvoPrintApp() override;
    BOOL InitInstance() override;
    int ExitInstance() override;

    CDorvoPrintFrame* GetFrame() const { return m_pFrame.get(); }
    CDorvoPrintServer* GetServer() const { return m_pServer.get(); }
    // The template the command line names (absolute), empty when none.
    QString FileArgument(const CDorvoCommandLineInfo& info) const;

private:
    std::unique_ptr<CDorvoPrintFrame> m_pFrame;
    std::unique_ptr<CDorvoPrintServer> m_pServer;
    bool m_bXml = false;
};

#include "CDorvoMDIApp.h"
#include "CStartupProgress.h"
#include "about/CSplashWnd.h"
#include "framework/messages/CDorvoGuiSetup.h"
#include "platform/CPrivateFolder.h"
#include "platform/CTerminationSignals.h"
#include "platform/widgets/CGuardedApplication.h"

int main(int argc, char** argv) {
    // What the program makes is its user's only (the shop's data, dumps, exports, logs).
    CPrivateFolder::RestrictNewFiles();
    // Until the program has started (a first start creates the database), a signal waits.
    CTerminationSignals::Hold();
    CGuardedApplication app(argc, argv);
    CStartupProgress::Instance(); // the start's clock runs from here
    QApplication::setApplicationName(QStringLiteral("corvaBiz"));
    QApplication::setOrganizationName(QStringLiteral("Helmark"));
    CDorvoGuiSetup::Install();
    // The splash while the program starts; the start window takes over when it goes.
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(nullptr);
    try {
        CDorvoMDIApp program;
        const int code = program.Run();
        return CTerminationSignals::Received() != 0 ? 0 : code;
    } catch (...) {
        CGuardedApplication::ReportUnhandled(nullptr);
        return 1;
    }
}

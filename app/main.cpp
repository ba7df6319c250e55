#include "CFirstStart.h"
#include "framework/CApplicationAdministrator.h"
#include "framework/CDorvoGuiSetup.h"
#include "framework/CDorvoMDIFrameWnd.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/CTerminationSignals.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CGuardedApplication.h"

namespace {

// The orderly end, also after SIGTERM or SIGINT: the windows go without asking (their vetoes
// are not consulted), then the connection, then the embedded engine. After a signal the engine
// goes first: it ends its attachments itself (what was not committed is rolled back), which
// a detach interrupted by the signal's arrival could not always do.
void closeEverything(CDorvoMDIFrameWnd* frame) {
    if (CTerminationSignals::Received() != 0)
        CFirebirdEnvironment::ShutdownEngine();
    delete frame;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->parentWidget())
            delete w;
    }
    CApplicationAdministrator::GetInstance()->Delete();
    CFirebirdEnvironment::ShutdownEngine();
}

int run(CGuardedApplication& app) {
    QString error;
    const bool started = CFirstStart::Run(&error);
    CTerminationSignals::Release(); // the database client library took the signals meanwhile
    if (CTerminationSignals::Received() != 0) {
        closeEverything(nullptr); // ended while starting
        return 0;
    }
    if (!started) {
        AfxMessageBox(error, MB_ICONERROR);
        closeEverything(nullptr);
        return 1;
    }
    auto* frame = new CDorvoMDIFrameWnd;
    frame->setObjectName(QStringLiteral("corvaBizMainFrame"));
    frame->SetFrameTitle(QStringLiteral("corvaBiz"));
    frame->ActivateFrame();
    const int code = app.exec();
    closeEverything(frame);
    return CTerminationSignals::Received() != 0 ? 0 : code;
}

} // namespace

int main(int argc, char** argv) {
    // Until the program has started (a first start creates the database), a signal waits.
    CTerminationSignals::Hold();
    CGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("corvaBiz"));
    QApplication::setOrganizationName(QStringLiteral("Helmark"));
    CDorvoGuiSetup::Install();
    try {
        return run(app);
    } catch (...) {
        CGuardedApplication::ReportUnhandled(nullptr);
        return 1;
    }
}

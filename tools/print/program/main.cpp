/*
 * Sets up the application object, the message handling and the termination signals, then runs the
 * print program and turns its outcome into the exit code.
 */
#include "framework/messages/CDorvoGuiSetup.h"
#include "platform/CTerminationSignals.h"
#include "platform/widgets/CGuardedApplication.h"
#include "print/CDorvoPrintApp.h"

int main(int argc, char** argv) {
    CGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("corvaBizPrint"));
    QApplication::setOrganizationName(QStringLiteral("Helmark"));
    CDorvoGuiSetup::Install();
    CTerminationSignals::Install();
    try {
        CDorvoPrintApp program;
        const int code = program.Run();
        // A run ended by a termination signal exits with 0, whatever code Run returned.
        return CTerminationSignals::Received() != 0 ? 0 : code;
    } catch (...) {
        CGuardedApplication::ReportUnhandled(nullptr);
        return 1;
    }
}

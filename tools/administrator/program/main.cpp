/*
 * Runs the administrator's GUI from start to exit code: process-wide set-up first, then the
 * program object, whose result, a termination signal or an escaped exception decides what main
 * returns.
 */
#include "administrator/CDorvoAdministratorApp.h"
#include "framework/messages/CDorvoGuiSetup.h"
#include "platform/CPrivateFolder.h"
#include "platform/CTerminationSignals.h"
#include "platform/widgets/CGuardedApplication.h"

int main(int argc, char** argv) {
    // What the program makes is its user's only (the shop's data, dumps, exports, logs).
    CPrivateFolder::RestrictNewFiles();
    CGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("corvaBizAdministrator"));
    QApplication::setOrganizationName(QStringLiteral("Helmark"));
    CDorvoGuiSetup::Install();
    CTerminationSignals::Install();
    try {
        // Built inside the try so that an exception from its constructor is reported too; it is
        // destroyed before app.
        CDorvoAdministratorApp program;
        const int code = program.Run();
        // A received signal overrides Run()'s result: code 1 after a signal still exits with 0.
        return CTerminationSignals::Received() != 0 ? 0 : code;
    } catch (...) {
        CGuardedApplication::ReportUnhandled(nullptr);
        return 1;
    }
}

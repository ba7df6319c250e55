#include "administrator/CDorvoAdministratorApp.h"
#include "framework/messages/CDorvoGuiSetup.h"
#include "platform/CTerminationSignals.h"
#include "platform/widgets/CGuardedApplication.h"

int main(int argc, char** argv) {
    CGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("corvaBizAdministrator"));
    QApplication::setOrganizationName(QStringLiteral("Helmark"));
    CDorvoGuiSetup::Install();
    CTerminationSignals::Install();
    try {
        CDorvoAdministratorApp program;
        const int code = program.Run();
        return CTerminationSignals::Received() != 0 ? 0 : code;
    } catch (...) {
        CGuardedApplication::ReportUnhandled(nullptr);
        return 1;
    }
}

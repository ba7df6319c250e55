// The plug-in entry of the report engine, called by the application administrator's walk
// over the program's folder.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CModuleAdministrator.h"
#include "reporting/CDorvoActionPrintClass.h"

extern "C" void DorvoPluginInitDLL() {
    // The preview's document template, kept for the process.
    CDorvoActionPrintClass::GetDocTemplate();
    CApplicationAdministrator::GetInstance()->GetModule()->RegisterAction(
        QStringLiteral("sistema"), QStringLiteral("actionprintclass"), RUNTIME_CLASS(CDorvoActionPrintClass));
}

// The plug-in entries of the master-data windows, called by the application administrator's
// walks over the program's folder.
#include "framework/CApplicationAdministrator.h"
#include "framework/CModuleAdministrator.h"
#include "partners/people/CDlgPostazione.h"

extern "C" void DorvoPluginInitDLL() {
    CModuleAdministrator* module = CApplicationAdministrator::GetInstance()->GetModule();
    module->RegisterAction(QStringLiteral("sistema"), QStringLiteral("postazione"), RUNTIME_CLASS(CDlgPostazione));
}

// Nothing to do after the login.
extern "C" void DorvoPluginInitInterfaceDLL() {}

// The plug-in entries of the manager tools, called by the application administrator's walks
// over the program's folder.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CModuleAdministrator.h"
#include "manager/config/CDlgDorvoConfigurazione.h"
#include "manager/dbtools/CDlgDorvoBackup.h"
#include "manager/dbtools/CDlgDorvoDBPatcher.h"

extern "C" void DorvoPluginInitDLL() {
    CModuleAdministrator* module = CApplicationAdministrator::GetInstance()->GetModule();
    const QString sistema = QStringLiteral("sistema");
    module->RegisterAction(sistema, QStringLiteral("backup"), RUNTIME_CLASS(CDlgDorvoBackup));
    module->RegisterAction(sistema, QStringLiteral("dbpatcher"), RUNTIME_CLASS(CDlgDorvoDBPatcher));
    module->RegisterAction(sistema, QStringLiteral("editorconfigurazione"),
                           RUNTIME_CLASS(CDlgDorvoConfigurazione));
}

// Nothing to do after the login.
extern "C" void DorvoPluginInitInterfaceDLL() {}

extern "C" void DorvoPluginTerminateDLL() {}

// The plug-in entries of the framework library, called by the application administrator's
// walks over the program's folder.
#include "framework/CActionCreateControPanel.h"
#include "framework/CApplicationAdministrator.h"
#include "framework/CModuleAdministrator.h"

namespace {

// The framework's generic actions, all in module "sistema". Each window or action class
// of the framework adds its row here as it is built.
void registerFrameworkActions(CModuleAdministrator* module) {
    module->RegisterAction(QStringLiteral("sistema"), QStringLiteral("createcontrolpanel"),
                           RUNTIME_CLASS(CActionCreateControPanel));
}

} // namespace

extern "C" void DorvoPluginInitDLL() {
    static bool done = false;
    if (done)
        return;
    done = true;
    // The control panel's document template, kept for the process.
    CActionCreateControPanel::GetDocTemplate();
    registerFrameworkActions(CApplicationAdministrator::GetInstance()->GetModule());
}

extern "C" void DorvoPluginTerminateDLL() {}

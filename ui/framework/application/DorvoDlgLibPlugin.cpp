// The plug-in entries of the framework library, called by the application administrator's
// walks over the program's folder.
#include "framework/controlpanel/CActionCreateControPanel.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDlgLogin.h"
#include "framework/application/CDorvoAutoDialogActionClass.h"
#include "framework/application/CDorvoListDialogActionClass.h"
#include "framework/application/CDorvoListEditableDialogActionClass.h"
#include "framework/application/CModuleAdministrator.h"

namespace {

// The framework's generic actions, all in module "sistema". Each window or action class
// of the framework adds its row here as it is built.
void registerFrameworkActions(CModuleAdministrator* module) {
    module->RegisterAction(QStringLiteral("sistema"), QStringLiteral("createcontrolpanel"),
                           RUNTIME_CLASS(CActionCreateControPanel));
    module->RegisterAction(QStringLiteral("sistema"), QStringLiteral("logindialog"), RUNTIME_CLASS(CDlgLogin));
    module->RegisterAction(QStringLiteral("sistema"), QStringLiteral("actionlistclass"),
                           RUNTIME_CLASS(CDorvoListDialogActionClass));
    module->RegisterAction(QStringLiteral("sistema"), QStringLiteral("actionlisteditableclass"),
                           RUNTIME_CLASS(CDorvoListEditableDialogActionClass));
    module->RegisterAction(QStringLiteral("sistema"), QStringLiteral("actiondialogclass"),
                           RUNTIME_CLASS(CDorvoAutoDialogActionClass));
}

} // namespace

extern "C" void DorvoPluginInitDLL() {
    // Registering again replaces each action by itself: a second call (a second walk, or a
    // registry made anew) leaves the actions registered.
    // The control panel's document template, kept for the process.
    CActionCreateControPanel::GetDocTemplate();
    registerFrameworkActions(CApplicationAdministrator::GetInstance()->GetModule());
}

extern "C" void DorvoPluginTerminateDLL() {}

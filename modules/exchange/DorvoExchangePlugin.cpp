// The plug-in entry of the data-exchange library, called by the application administrator's
// walk over the program's folder: the transfer dialog by action (the document cart's handheld
// terminal transfers, with "idExport") and by the main program's transfer request (section
// 15, the transfer's number in the first value). The dialog is also created by class name.
#include "exchange/transfer/CDlgAvviaTrasferimentoDati.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/application/CDorvoRequest.h"

extern "C" void DorvoPluginInitDLL() {
    if (CApplicationAdministrator* app = CApplicationAdministrator::GetInstance())
        app->GetModule()->RegisterAction(QStringLiteral("sistema"), QStringLiteral("dialogimportazione"),
                                         RUNTIME_CLASS(CDlgAvviaTrasferimentoDati));
    CDorvoShellRegistry::RegisterRequest(15, CDorvoRequest::eOperationTrasferimento,
                                         [](const CDorvoShellCall& call) -> long {
                                             CDlgAvviaTrasferimentoDati dialog(call.parent, call.database);
                                             dialog.SetID(call.info);
                                             return dialog.DoModal() == IDOK ? 1 : 0;
                                         });
}

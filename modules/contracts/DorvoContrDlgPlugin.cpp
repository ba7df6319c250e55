// The plug-in entry of the contract windows, called by the application administrator's walk
// over the program's folder: the contract search's document template and its action.
#include "contracts/search/CActionRicercaContratti.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CModuleAdministrator.h"

extern "C" void DorvoPluginInitDLL() {
    CActionRicercaContratti::Template();
    CApplicationAdministrator::GetInstance()->GetModule()->RegisterAction(
        QStringLiteral("contratti"), QStringLiteral("ricerca"), RUNTIME_CLASS(CActionRicercaContratti));
}

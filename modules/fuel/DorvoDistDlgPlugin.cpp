// The plug-in entry of the fuel-station windows, called by the application administrator's
// walk over the program's folder: the lists the main program opens by request.
#include "framework/application/CDorvoShellRegistry.h"
#include "fuel/masters/CDlgListaCisterna.h"
#include "fuel/masters/CDlgListaErogatore.h"
#include "fuel/tables/CDlgListaBuonoCarburante.h"
#include "fuel/tables/CDlgListaCausaleMovimentoCarburante.h"
#include "fuel/tables/CDlgListaCausaleMovimentoDistributore.h"

namespace {

template <class TDialog> CDorvoShellRegistry::ListCreator fuelListCreator() {
    return [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        return new TDialog(call.parent, call.database);
    };
}

struct SFuelList {
    int operation;
    CDorvoShellRegistry::ListCreator (*creator)();
};

// Request section 14: tanks 79, dispensers 89, fuel-movement causals 72, station-movement
// causals 73, fuel voucher types 64.
const SFuelList kFuelLists[] = {
    {79, &fuelListCreator<CDlgListaCisterna>},
    {89, &fuelListCreator<CDlgListaErogatore>},
    {72, &fuelListCreator<CDlgListaCausaleMovimentoCarburante>},
    {73, &fuelListCreator<CDlgListaCausaleMovimentoDistributore>},
    {64, &fuelListCreator<CDlgListaBuonoCarburante>},
};

} // namespace

extern "C" void DorvoPluginInitDLL() {
    for (const SFuelList& list : kFuelLists)
        CDorvoShellRegistry::RegisterList(list.operation, list.creator());
}

// Nothing to do after the login.
extern "C" void DorvoPluginInitInterfaceDLL() {}

extern "C" void DorvoPluginTerminateDLL() {
    for (const SFuelList& list : kFuelLists)
        CDorvoShellRegistry::RegisterList(list.operation, {});
}

// The plug-in entry of the restaurant windows, called by the application administrator's walk
// over the program's folder: the lists of rooms and of ticket and table states that the main
// program opens by request.
#include "framework/application/CDorvoShellRegistry.h"
#include "restaurant/rooms/CDlgListaSala.h"
#include "restaurant/states/CDlgListaStatoComanda.h"
#include "restaurant/states/CDlgListaStatoTavolo.h"

namespace {

template <class TDialog> CDorvoShellRegistry::ListCreator ristoranteListCreator() {
    return [](const CDorvoShellCall& call) -> CDorvoListWindow* { return new TDialog(call.parent, call.database); };
}

} // namespace

extern "C" void DorvoPluginInitDLL() {
    // Request section 14: rooms 118, ticket states 126, table states 131.
    CDorvoShellRegistry::RegisterList(118, ristoranteListCreator<CDlgListaSala>());
    CDorvoShellRegistry::RegisterList(126, ristoranteListCreator<CDlgListaStatoComanda>());
    CDorvoShellRegistry::RegisterList(131, ristoranteListCreator<CDlgListaStatoTavolo>());
}

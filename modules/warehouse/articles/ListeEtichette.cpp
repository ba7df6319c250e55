/*
 * Installs the creators of the label queue windows in the shell's registry and withdraws them by
 * overwriting the same numbers with empty functions. A number added to Registra therefore needs
 * its line in Rimuovi.
 */
#include "warehouse/articles/ListeEtichette.h"

#include "framework/application/CDorvoShellRegistry.h"
#include "warehouse/articles/CDlgListaEtichetteLotti.h"
#include "warehouse/articles/CDlgListaEtichetteModa.h"

namespace ListeEtichette {

void Registra() {
    CDorvoShellRegistry::RegisterList(90, [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        if (call.moduleCode == 19 || call.moduleCode == 21)
            return new CDlgListaEtichetteModa(call.parent, call.database);
        return new CDlgListaEtichette(call.parent, call.database);
    });
    CDorvoShellRegistry::RegisterList(91, [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        // The lot list receives the module code itself, so one class serves every module.
        return new CDlgListaEtichetteLotti(call.parent, call.database, call.moduleCode);
    });
}

void Rimuovi() {
    CDorvoShellRegistry::RegisterList(90, {});
    CDorvoShellRegistry::RegisterList(91, {});
}

} // namespace ListeEtichette

#include "warehouse/articles/ListeArticoli.h"

#include "framework/application/CDorvoShellRegistry.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "warehouse/articles/CDlgListaArticoliModa.h"
#include "warehouse/documents/CProcessMagazzino.h"

namespace ListeArticoli {

void Registra() {
    CProcessMagazzino::RegisterListaArticoli(
        CProcessMagazzino::eListaArticoli,
        [](QWidget* parent, CDatabase* database, int idModulo) -> IDlgListaArticoli* {
            return new CDlgListaArticoli(parent, database, idModulo);
        },
        [](IDlgListaArticoli* lista) { delete lista; });
    CProcessMagazzino::RegisterListaArticoli(
        CProcessMagazzino::eListaArticoliModa,
        [](QWidget* parent, CDatabase* database, int idModulo) -> IDlgListaArticoli* {
            return new CDlgListaArticoliModa(parent, database, idModulo);
        },
        [](IDlgListaArticoli* lista) { delete lista; });
    CDorvoShellRegistry::RegisterList(59, [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        IDlgListaArticoli* lista =
            CProcessMagazzino::GetListaArticoli(call.parent, call.database, call.moduleCode);
        if (!lista)
            AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return lista;
    });
    CDorvoShellRegistry::RegisterList(66, [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        auto* lista = new CDlgListaArticoliSemplice(call.parent, call.database);
        lista->SetTipoArticolo(call.articleType);
        lista->LockSelezioneTipoArticolo(true);
        return lista;
    });
}

void Rimuovi() {
    CProcessMagazzino::RegisterListaArticoli(CProcessMagazzino::eListaArticoli, {}, {});
    CProcessMagazzino::RegisterListaArticoli(
        CProcessMagazzino::eListaArticoliModa,
        [](QWidget* parent, CDatabase* database, int idModulo) -> IDlgListaArticoli* {
            return new CDlgListaArticoliModa(parent, database, idModulo);
        },
        [](IDlgListaArticoli* lista) { delete lista; });
    CDorvoShellRegistry::RegisterList(59, {});
    CDorvoShellRegistry::RegisterList(66, {});
}

} // namespace ListeArticoli

#include "warehouse/articles/CCataloghiArticoli.h"

#include "framework/application/CDorvoShellRegistry.h"
#include "warehouse/articles/CChildListaArticoli.h"
#include "warehouse/articles/CChildListaArticoliComanda.h"
#include "warehouse/articles/CChildListaArticoliThumb.h"
#include "warehouse/articles/CChildListaArticoliThumb2.h"
#include "warehouse/documents/CProcessMagazzino.h"

namespace article_catalogues {

template <class T>
IChildListaArticoli* crea(QWidget* parent, CDatabase* database, int idModulo, CProcessMagazzino::EFoto foto) {
    auto* pane = new T(parent, database, idModulo);
    if (foto != CProcessMagazzino::eFotoDellaPane)
        pane->SetGestisciFoto(foto);
    return pane;
}

void rilascia(IChildListaArticoli* pane) {
    delete pane;
}

// The control panel's article panel: the configured pane of module 5 with its own customer
// and order, both classification groups, no management.
CDorvoListWindow* pannello(QWidget* view, CDatabase* database) {
    IChildListaArticoli* pane =
        CProcessMagazzino::GetChildListaArticoli(view, database, 5, eTipoCarrelloDefault);
    if (!pane)
        return nullptr;
    pane->SetOpzione(IChildListaArticoli::eOrdineProprio, true);
    pane->SetOpzione(IChildListaArticoli::eGruppoClassificazione1, true);
    pane->SetOpzione(IChildListaArticoli::eGruppoOrdine, true);
    pane->SetOpzione(IChildListaArticoli::eGruppoGestione, false);
    if (!pane->Create(view)) {
        CProcessMagazzino::ReleaseChildListaArticoli(pane);
        return nullptr;
    }
    return pane;
}

} // namespace article_catalogues

void CCataloghiArticoli::Registra() {
    using namespace article_catalogues;
    using F = CProcessMagazzino;
    F::RegisterChildListaArticoli(F::eChildLista, crea<CChildListaArticoli>, rilascia);
    CDorvoShellRegistry::RegisterPage(QStringLiteral("pannelloarticoli"), pannello);
    F::RegisterChildListaArticoli(F::eChildListaComanda, crea<CChildListaArticoliComanda>, rilascia);
    F::RegisterChildListaArticoli(F::eChildListaThumb, crea<CChildListaArticoliThumb>, rilascia);
    F::RegisterChildListaArticoli(F::eChildListaThumb2, crea<CChildListaArticoliThumb2>, rilascia);
}

void CCataloghiArticoli::Rimuovi() {
    using F = CProcessMagazzino;
    CDorvoShellRegistry::RegisterPage(QStringLiteral("pannelloarticoli"), {});
    for (F::EVarianteChildLista v :
         {F::eChildLista, F::eChildListaComanda, F::eChildListaThumb, F::eChildListaThumb2})
        F::RegisterChildListaArticoli(v, {}, {});
}

#include "warehouse/articles/CCataloghiArticoli.h"

#include "warehouse/articles/CChildListaArticoli.h"
#include "warehouse/articles/CChildListaArticoliComanda.h"
#include "warehouse/articles/CChildListaArticoliThumb.h"
#include "warehouse/articles/CChildListaArticoliThumb2.h"
#include "warehouse/documents/CProcessMagazzino.h"

namespace article_catalogues {

template <class T> IChildListaArticoli* crea(QWidget* parent, CDatabase* database, int idModulo,
                                             CProcessMagazzino::EFoto foto) {
    auto* pane = new T(parent, database, idModulo);
    if (foto != CProcessMagazzino::eFotoDellaPane)
        pane->SetGestisciFoto(foto);
    return pane;
}

void rilascia(IChildListaArticoli* pane) {
    delete pane;
}

} // namespace article_catalogues

void CCataloghiArticoli::Registra() {
    using namespace article_catalogues;
    using F = CProcessMagazzino;
    F::RegisterChildListaArticoli(F::eChildLista, crea<CChildListaArticoli>, rilascia);
    F::RegisterChildListaArticoli(F::eChildListaComanda, crea<CChildListaArticoliComanda>, rilascia);
    F::RegisterChildListaArticoli(F::eChildListaThumb, crea<CChildListaArticoliThumb>, rilascia);
    F::RegisterChildListaArticoli(F::eChildListaThumb2, crea<CChildListaArticoliThumb2>, rilascia);
}

void CCataloghiArticoli::Rimuovi() {
    using F = CProcessMagazzino;
    for (F::EVarianteChildLista v : {F::eChildLista, F::eChildListaComanda, F::eChildListaThumb, F::eChildListaThumb2})
        F::RegisterChildListaArticoli(v, {}, {});
}

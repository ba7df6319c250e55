/*
 * Connects the article windows to the places that open them. Registra hands the warehouse factory
 * a create and release pair for each pane variant, gives the shell registry the control panel
 * page, and gives CCatalogoFinestre the functions for the card and the cart dialog. Rimuovi
 * empties the same entries. The functions in the namespace are reached through those
 * registrations.
 */
#include "warehouse/articles/CCataloghiArticoli.h"

#include "framework/application/CDorvoShellRegistry.h"
#include "warehouse/articles/CCatalogoFinestre.h"
#include "warehouse/articles/CChildListaArticoli.h"
#include "warehouse/articles/CDlgArticolo.h"
#include "warehouse/articles/CChildListaArticoliComanda.h"
#include "warehouse/articles/CChildListaArticoliThumb.h"
#include "warehouse/articles/CChildListaArticoliThumb2.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CDlgCarrello.h"
#include "warehouse/documents/CProcessMagazzino.h"

namespace article_catalogues {

// T needs a constructor taking parent, database and module, and a SetGestisciFoto; eFotoDellaPane
// leaves the pane's own photo setting alone.
template <class T>
IChildListaArticoli* crea(QWidget* parent, CDatabase* database, int idModulo, CProcessMagazzino::EFoto foto) {
    auto* pane = new T(parent, database, idModulo);
    if (foto != CProcessMagazzino::eFotoDellaPane)
        pane->SetGestisciFoto(foto);
    return pane;
}

// Counterpart of crea: a pane made with new there is deleted here, so the two are registered
// together.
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
    // The options are set before Create, so they are in place when the window is built.
    pane->SetOpzione(IChildListaArticoli::eOrdineProprio, true);
    pane->SetOpzione(IChildListaArticoli::eGruppoClassificazione1, true);
    pane->SetOpzione(IChildListaArticoli::eGruppoOrdine, true);
    pane->SetOpzione(IChildListaArticoli::eGruppoGestione, false);
    if (!pane->Create(view)) {
        // The pane came from the factory, so it goes back through the factory's release and not
        // through a plain delete.
        CProcessMagazzino::ReleaseChildListaArticoli(pane);
        return nullptr;
    }
    return pane;
}

// The article card opened by a pane, with the pane's classification preset on a new card.
bool schedaArticolo(QWidget* parent, CDatabase* database, CCatalogoFinestre::SScheda& scheda) {
    CDlgArticolo dialogo(parent, database, -1);
    dialogo.SetOperation(scheda.operazione);
    if (!scheda.codice.isEmpty())
        dialogo.SetCodiceArticolo(scheda.codice);
    if (scheda.operazione == eOperationInsert) {
        // The default type of -1, and 0 too, leave the type the card starts with.
        if (scheda.tipo > 0)
            dialogo.SetTipoArticolo(scheda.tipo);
        dialogo.SetRepartoCodice(scheda.reparto);
        dialogo.SetCategoriaCodice(scheda.categoria);
        dialogo.SetFamigliaCodice(scheda.famiglia);
        dialogo.SetGruppoCodice(scheda.gruppo);
    }
    if (dialogo.DoModal() != IDOK)
        return false;
    // Written only after OK, so a cancelled card leaves the caller's code as it was.
    scheda.codice = dialogo.GetCodiceArticolo();
    return true;
}

// The own order's cart shown in the cart dialog, maximised; the cart goes back to the pane
// (hidden) when the dialog closes, so that the order lives on with the catalogue.
void mostraOrdine(QWidget* parent, CDatabase* database, CChildDlgCarrello* carrello) {
    // Parent and visibility are read before the dialog takes the cart, as both may change while it
    // is shown.
    QWidget* proprietario = carrello->parentWidget();
    const bool visibile = carrello->isVisible();
    {
        CDlgCarrello dialogo(parent, database);
        dialogo.SetCarrello(carrello);
        dialogo.setWindowState(dialogo.windowState() | Qt::WindowMaximized);
        dialogo.DoModal();
        // Must run before the block ends: a Qt parent deletes its children, so a cart still inside
        // the dialog would be destroyed with it.
        carrello->setParent(proprietario);
    }
    // setParent hides a widget, so the earlier visibility is put back last.
    carrello->setVisible(visibile);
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
    CCatalogoFinestre::RegisterSchedaArticolo(schedaArticolo);
    CCatalogoFinestre::RegisterMostraOrdine(mostraOrdine);
}

// Every entry made by Registra is emptied here; a variant or window added there needs its line
// here too, or its function would stay registered.
void CCataloghiArticoli::Rimuovi() {
    using F = CProcessMagazzino;
    CDorvoShellRegistry::RegisterPage(QStringLiteral("pannelloarticoli"), {});
    CCatalogoFinestre::RegisterSchedaArticolo({});
    CCatalogoFinestre::RegisterMostraOrdine({});
    for (F::EVarianteChildLista v :
         {F::eChildLista, F::eChildListaComanda, F::eChildListaThumb, F::eChildListaThumb2})
        F::RegisterChildListaArticoli(v, {}, {});
}

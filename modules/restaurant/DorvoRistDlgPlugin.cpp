// The plug-in entry of the restaurant windows, called by the application administrator's walk
// over the program's folder: the lists of rooms and of ticket and table states that the main
// program opens by request, and the room plan, a page of the control panel.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/CModuleAdministrator.h"
#include "restaurant/orders/CActionStampaMessaggio.h"
#include "restaurant/orders/CDlgComandaOrdinazioni.h"
#include "restaurant/orders/CDlgComandaPreconto.h"
#include "restaurant/orders/CDlgComandaSposta.h"
#include "restaurant/plan/CChildSala1.h"
#include "restaurant/rooms/CDlgListaSala.h"
#include "restaurant/tickets/CDlgComandaTavoli.h"
#include "restaurant/states/CDlgListaStatoComanda.h"
#include "restaurant/states/CDlgListaStatoTavolo.h"

namespace {

template <class TDialog> CDorvoShellRegistry::ListCreator ristoranteListCreator() {
    return [](const CDorvoShellCall& call) -> CDorvoListWindow* { return new TDialog(call.parent, call.database); };
}

// The room plan on the view, its window created; null when it cannot be created.
CDorvoListWindow* creaSala(QWidget* view, CDatabase* database) {
    auto* sala = new CChildSala1(view, database);
    if (!sala->Create(CChildSala1::IDD, view)) {
        delete sala;
        return nullptr;
    }
    return sala;
}

} // namespace

extern "C" void DorvoPluginInitDLL() {
    // Request section 14: rooms 118, ticket states 126, table states 131.
    CDorvoShellRegistry::RegisterList(118, ristoranteListCreator<CDlgListaSala>());
    CDorvoShellRegistry::RegisterList(126, ristoranteListCreator<CDlgListaStatoComanda>());
    CDorvoShellRegistry::RegisterList(131, ristoranteListCreator<CDlgListaStatoTavolo>());
    CDorvoShellRegistry::RegisterPage(QStringLiteral("sala"), creaSala);
    // The tables of a ticket, from the room plan's table menu.
    CChildSala1::RegistraFinestra(CChildSala1::eTavoli, [](QWidget* owner, CDatabase* database, long sala, long tavolo,
                                                           long comanda) {
        CDlgComandaTavoli dialogo(owner, database);
        dialogo.SetTavolo(sala, tavolo);
        dialogo.SetComanda(comanda);
        dialogo.DoModal();
    });
    // The orders list, the move and the pre-bill of a table's ticket, from the same menu.
    CChildSala1::RegistraFinestra(CChildSala1::eListaOrdinazioni, [](QWidget* owner, CDatabase* database, long sala,
                                                                     long tavolo, long comanda) {
        CDlgComandaOrdinazioni dialogo(owner, database);
        dialogo.SetTavolo(sala, tavolo);
        dialogo.SetComanda(comanda);
        dialogo.DoModal();
    });
    CChildSala1::RegistraFinestra(CChildSala1::eSposta, [](QWidget* owner, CDatabase* database, long sala, long tavolo,
                                                           long comanda) {
        CDlgComandaSposta dialogo(owner, database);
        dialogo.m_lIdSala = sala;
        dialogo.m_lNumeroTavolo = tavolo;
        dialogo.m_lIdComanda = comanda;
        dialogo.DoModal();
    });
    CChildSala1::RegistraFinestra(CChildSala1::ePreconto, [](QWidget* owner, CDatabase* database, long sala,
                                                             long tavolo, long comanda) {
        CDlgComandaPreconto dialogo(owner, database);
        dialogo.SetTavolo(sala, tavolo);
        dialogo.SetComanda(comanda);
        dialogo.DoModal();
    });
    // A message to the departments, reachable by its action string.
    if (CApplicationAdministrator* app = CApplicationAdministrator::GetInstance(); app && app->GetModule())
        app->GetModule()->RegisterAction(QStringLiteral("ristorazione"), QStringLiteral("stampamessaggio"),
                                         RUNTIME_CLASS(CActionStampaMessaggio));
}

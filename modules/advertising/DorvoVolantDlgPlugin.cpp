// The plug-in entry of the advertising windows, called by the application administrator's
// walk over the program's folder: the lists the main program opens by request.
#include "advertising/campaigns/CDlgListaCampagne.h"
#include "advertising/campaigns/CProcessInserisciCampagna.h"
#include "advertising/movements/CDlgListaMovimentoImpianto.h"
#include "advertising/planning/CDlgPianificazioneImpianti2.h"
#include "advertising/reports/CDlgParserCampagna.h"
#include "advertising/reports/CDlgParserImpianto.h"
#include "advertising/reports/CDlgParserItinerari.h"
#include "advertising/sites/CDlgListaImpianto.h"
#include "advertising/tables/CDlgListaCategoriaImpianto.h"
#include "advertising/tables/CDlgListaCausaleMovimentoImpianto.h"
#include "advertising/tables/CDlgListaCircuitoImpianto.h"
#include "advertising/tables/CDlgListaMezzoPubblicitario.h"
#include "advertising/tables/CDlgListaStatoImpianto.h"
#include "advertising/tables/CDlgListaStatoMovimentoImpianto.h"
#include "advertising/zones/CDlgListaVie.h"
#include "advertising/zones/CDlgListaZone.h"
#include "framework/application/CDorvoShellRegistry.h"

namespace {

template <class TDialog> CDorvoShellRegistry::ListCreator siteListCreator() {
    return [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        return new TDialog(call.parent, call.database);
    };
}

} // namespace

extern "C" void DorvoPluginInitDLL() {
    // Request section 14: flyer campaigns 65, site categories 69, site-movement causals 74,
    // circuits 78, sites 98, advertising media 103, site movements 108, site states 128,
    // site-movement states 129, streets 145, zones 147.
    CDorvoShellRegistry::RegisterList(65, siteListCreator<CDlgListaCampagne>());
    CDorvoShellRegistry::RegisterList(69, siteListCreator<CDlgListaCategoriaImpianto>());
    CDorvoShellRegistry::RegisterList(74, siteListCreator<CDlgListaCausaleMovimentoImpianto>());
    CDorvoShellRegistry::RegisterList(78, siteListCreator<CDlgListaCircuitoImpianto>());
    CDorvoShellRegistry::RegisterList(98, siteListCreator<CDlgListaImpianto>());
    CDorvoShellRegistry::RegisterList(103, siteListCreator<CDlgListaMezzoPubblicitario>());
    CDorvoShellRegistry::RegisterList(108, siteListCreator<CDlgListaMovimentoImpianto>());
    CDorvoShellRegistry::RegisterList(128, siteListCreator<CDlgListaStatoImpianto>());
    CDorvoShellRegistry::RegisterList(129, siteListCreator<CDlgListaStatoMovimentoImpianto>());
    CDorvoShellRegistry::RegisterList(145, siteListCreator<CDlgListaVie>());
    CDorvoShellRegistry::RegisterList(147, siteListCreator<CDlgListaZone>());
    // Request 16/150: a new campaign by the insert process; the new campaign's key once stored.
    CDorvoShellRegistry::RegisterRequest(16, 150, [](const CDorvoShellCall& call) -> long {
        CProcessInserisciCampagna process(call.parent, call.database);
        return process.Run() ? process.GetIdCampagna() : 0;
    });
    // Request section 16, operation 151: the planning of the sites, on the main window.
    CDorvoShellRegistry::RegisterRequest(16, 151, [](const CDorvoShellCall& call) -> long {
        CDlgPianificazioneImpianti2 dlg(call.parent, call.database);
        return dlg.DoModal() == IDOK ? 1 : 0;
    });
    // The parameters of the reports on the sites and their bookings.
    CDorvoShellRegistry::RegisterParser(QStringLiteral("parserimpianto"),
                                        [](QWidget* parent, CDatabase* database) -> CDorvoParserDialog* {
                                            return new CDlgParserImpianto(parent, database);
                                        });
    // The parameters of the campaign prints: the campaign with its zones or its itineraries.
    CDorvoShellRegistry::RegisterParser(QStringLiteral("parsercampagna"),
                                        [](QWidget* parent, CDatabase* database) -> CDorvoParserDialog* {
                                            return new CDlgParserCampagna(parent, database);
                                        });
    CDorvoShellRegistry::RegisterParser(QStringLiteral("parseritinerari"),
                                        [](QWidget* parent, CDatabase* database) -> CDorvoParserDialog* {
                                            return new CDlgParserItinerari(parent, database);
                                        });
}

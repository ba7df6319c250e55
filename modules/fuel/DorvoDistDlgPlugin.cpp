// The plug-in entry of the fuel-station windows, called by the application administrator's
// walk over the program's folder: the lists the main program opens by request and the windows
// of the station's day (request section 7).
#include "framework/application/CDorvoShellRegistry.h"
#include "fuel/daily/CDlgGiornaleErogatore.h"
#include "fuel/daily/CDlgMovimentoDistributore.h"
#include "fuel/daily/CDlgPianificazionePrezziErogatore.h"
#include "fuel/masters/CDlgListaCisterna.h"
#include "fuel/movements/CChiusuraAreaDistributore.h"
#include "fuel/movements/CProcessInserisciMovimentoCarburante.h"
#include "fuel/masters/CDlgListaErogatore.h"
#include "fuel/reports/CDlgParserDistributore.h"
#include "fuel/reports/CDlgParserMovimentoDistributore.h"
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

// The report-parameter dialogs of the fuel reports, by the parser name of their catalogue row.
const struct {
    const char* name;
    CDorvoShellRegistry::ParserCreator creator;
} kFuelParsers[] = {
    {"parserdistributore",
     [](QWidget* parent, CDatabase* database) -> CDorvoParserDialog* { return new CDlgParserDistributore(parent, database); }},
    {"parsermovimentodistributore",
     [](QWidget* parent, CDatabase* database) -> CDorvoParserDialog* {
         return new CDlgParserMovimentoDistributore(parent, database);
     }},
};

} // namespace

extern "C" void DorvoPluginInitDLL() {
    CChiusuraAreaDistributore::Registra();
    for (const auto& parser : kFuelParsers)
        CDorvoShellRegistry::RegisterParser(QString::fromLatin1(parser.name), parser.creator);
    for (const SFuelList& list : kFuelLists)
        CDorvoShellRegistry::RegisterList(list.operation, list.creator());
    // Request 7/21: a new fuel movement under the causal of the first value.
    CDorvoShellRegistry::RegisterRequest(7, 21, [](const CDorvoShellCall& call) -> long {
        CProcessInserisciMovimentoCarburante process(call.parent, call.database);
        if (call.info > 0)
            process.m_movimento.SetCausale(call.info);
        return process.Run() ? process.m_movimento.Get_ID() : 0;
    });
    // Request 7/22: a new dispenser journal for the user's company and depot.
    CDorvoShellRegistry::RegisterRequest(7, 22, [](const CDorvoShellCall& call) -> long {
        CDlgGiornaleErogatore dialog(call.parent, call.database);
        dialog.SetOperation(eOperationInsert);
        return dialog.DoModal() == IDOK ? dialog.GetId() : 0;
    });
    // Request 7/23: the day's station movements of the causal of the first value.
    CDorvoShellRegistry::RegisterRequest(7, 23, [](const CDorvoShellCall& call) -> long {
        CDlgMovimentoDistributore dialog(call.parent, call.database);
        dialog.SetTipoMovimento(call.info);
        return dialog.DoModal() == IDOK ? 1 : 0;
    });
    // Request 7/24: the planned dispenser prices.
    CDorvoShellRegistry::RegisterRequest(7, 24, [](const CDorvoShellCall& call) -> long {
        CDlgPianificazionePrezziErogatore dialog(call.parent, call.database);
        dialog.SetOperation(eOperationModify);
        return dialog.DoModal() == IDOK ? 1 : 0;
    });
}

// Nothing to do after the login.
extern "C" void DorvoPluginInitInterfaceDLL() {}

extern "C" void DorvoPluginTerminateDLL() {
    for (const SFuelList& list : kFuelLists)
        CDorvoShellRegistry::RegisterList(list.operation, {});
    CChiusuraAreaDistributore::Rimuovi();
    for (const auto& parser : kFuelParsers)
        CDorvoShellRegistry::RegisterParser(QString::fromLatin1(parser.name), {});
    for (int operation : {21, 22, 23, 24})
        CDorvoShellRegistry::RegisterRequest(7, operation, {});
}

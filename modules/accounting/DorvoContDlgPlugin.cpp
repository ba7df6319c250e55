// The plug-in entry of the accounting windows, called by the application administrator's walk
// over the program's folder: the chart and ledger-account selectors for the libraries that do
// not link this one, the lists the main program opens by request, the new registration and the
// parameters of the accounting prints.
#include "accounting/charts/CDlgListaPianoDeiConti.h"
#include "accounting/groupings/CDlgListaRaggruppamentoContoMastro.h"
#include "accounting/ledger/CChildAziendaContabilita.h"
#include "accounting/ledger/CDlgConfigurazioneContiMagazzino.h"
#include "accounting/ledger/CDlgListaCausaleContabilita.h"
#include "accounting/ledger/CDlgListaContoDiMastro.h"
#include "accounting/registrations/CDlgArticoloPartitaDoppia.h"
#include "accounting/reports/CDlgParserContabilita.h"
#include "accounting/selectors/CChildComboSelectContabilita.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/CModuleAdministrator.h"

namespace {

template <class TDialog> CDorvoShellRegistry::ListCreator listCreator() {
    return [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        return new TDialog(call.parent, call.database);
    };
}

} // namespace

extern "C" void DorvoPluginInitDLL() {
    CModuleAdministrator* module = CApplicationAdministrator::GetInstance()->GetModule();
    const QString contabilita = QStringLiteral("contabilita");
    module->RegisterAction(contabilita, QStringLiteral("ChildComboSelectPianoDeiConti"),
                           RUNTIME_CLASS(CChildComboSelectPianoDeiConti));
    module->RegisterAction(contabilita, QStringLiteral("ChildComboSelectContoDiMastro"),
                           RUNTIME_CLASS(CChildComboSelectContoDiMastro));
    // The partner's accounting page of the partner editor and card.
    module->RegisterAction(contabilita, QStringLiteral("childaziendacontabilita"),
                           RUNTIME_CLASS(CChildAziendaContabilita));
    // Request section 14: charts 109, groupings 115, classifications 80, aggregates 57, ledger
    // accounts 85, warehouse accounts configuration 84, accounting causals 71.
    CDorvoShellRegistry::RegisterList(109, listCreator<CDlgListaPianoDeiConti>());
    CDorvoShellRegistry::RegisterList(115, listCreator<CDlgListaRaggruppamentoContoMastro>());
    CDorvoShellRegistry::RegisterList(80, listCreator<CDlgListaClassificazioneContoMastro>());
    CDorvoShellRegistry::RegisterList(57, listCreator<CDlgListaAggregatoContoMastro>());
    CDorvoShellRegistry::RegisterList(85, listCreator<CDlgListaContoDiMastro>());
    CDorvoShellRegistry::RegisterList(84, listCreator<CDlgConfigurazioneContiMagazzino>());
    CDorvoShellRegistry::RegisterList(71, listCreator<CDlgListaCausaleContabilita>());
    // Request 4/14: a new registration, with the accounting causal of the first value (-1 none).
    CDorvoShellRegistry::RegisterRequest(4, 14, [](const CDorvoShellCall& call) -> long {
        CDlgArticoloPartitaDoppia dialog(call.parent, call.database);
        dialog.SetOperation(eOperationInsert);
        dialog.SetIdCausale(call.info > 0 ? call.info : -1);
        return dialog.DoModal() == IDOK ? dialog.GetId() : 0;
    });
    CDorvoShellRegistry::RegisterParser(QStringLiteral("parsercontabilita"),
                                        [](QWidget* parent, CDatabase* database) -> CDorvoParserDialog* {
                                            return new CDlgParserContabilita(parent, database);
                                        });
}

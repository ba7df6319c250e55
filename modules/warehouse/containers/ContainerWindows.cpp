/*
 * Plugs the container windows into the shell, the document carts and the module's actions, so
 * those callers open them by number or name without knowing their classes. Registra stores small
 * functions that build a window when called, and no window is created at registration. Rimuovi
 * goes through the same keys and withdraws each entry, so the two functions must be changed
 * together.
 */
#include "warehouse/containers/ContainerWindows.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/CModuleAdministrator.h"
#include "warehouse/containers/CDlgListaCausaleVuoto.h"
#include "warehouse/containers/CDlgListaDocumentoVuoto.h"
#include "warehouse/containers/CDlgListaVuoto.h"
#include "warehouse/containers/CDlgOrdineVuoto.h"
#include "warehouse/containers/CDlgResiduoOrdini.h"
#include "warehouse/counter/CDlgTrattenuta.h"
#include "warehouse/containers/CProcessInserisciMovimentoVuoti.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"

namespace ContainerWindows {

void Registra() {
    CDorvoShellRegistry::RegisterList(76, [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        // The new window is returned to the shell; nothing here keeps or deletes it.
        return new CDlgListaCausaleVuoto(call.parent, call.database);
    });
    CDorvoShellRegistry::RegisterList(146, [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        return new CDlgListaVuoto(call.parent, call.database);
    });
    CDorvoShellRegistry::RegisterList(107, [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        return new CDlgListaDocumentoVuoto(call.parent, call.database);
    });
    // A new movement of the causal chosen in the containers command tree.
    CDorvoShellRegistry::RegisterRequest(17, 155, [](const CDorvoShellCall& call) -> long {
        CProcessInserisciMovimentoVuoti process(call.parent, call.database);
        // Zero or a negative info means that no causal was chosen and is passed on as -1: 12 stays
        // 12, 0 becomes -1.
        process.SetIdCausale(call.info > 0 ? call.info : -1);
        return process.Run() ? 1 : 0;
    });
    // The line editor of the containers cart.
    CDocumentWindowRegistry::RegisterContainerLineEditor([](QWidget* parent, CDatabase* database,
                                                            EDorvoWindowOperation operation, long scarico,
                                                            CDocumentWindowRegistry::SVoceVuoto& voce) {
        CDlgOrdineVuoto dlg(parent, database);
        dlg.SetOperation(operation);
        dlg.SetScarico(int(scarico));
        // Only a modification starts from the line's code and quantity, set before DoModal so that
        // the dialog opens with them. For other operations the incoming `voce` is not read.
        if (operation == eOperationModify) {
            dlg.LockSelezCodVuoto(1);
            dlg.m_strCodiceVuoto = voce.codice;
            dlg.m_nQuantita = voce.quantita;
        }
        // Leaving without OK returns before the first assignment, so the cart's line stays exactly
        // as it was.
        if (dlg.DoModal() != IDOK)
            return false;
        voce.codice = dlg.m_strCodiceVuoto;
        voce.descrizione = dlg.m_strDescrizione;
        voce.quantita = dlg.m_nQuantita;
        // Price and VAT rate travel only outwards: they are never handed to the dialog, so a
        // modification takes back whatever it holds at OK.
        voce.prezzo = dlg.m_prezzo;
        voce.aliquotaIva = dlg.m_aliquotaIva;
        return true;
    });
    // What the customer's open orders still have to deliver, for the document carts.
    CDlgResiduoOrdini::Registra();
    // The withholding line of the document carts.
    CDlgTrattenuta::Registra();
    CModuleAdministrator* module = CApplicationAdministrator::GetInstance()->GetModule();
    // The action is given the runtime class in place of a function. Its two names are the key that
    // Rimuovi must repeat to withdraw it.
    module->RegisterAction(QStringLiteral("magazzino"), QStringLiteral("listacausalevuoto"),
                           RUNTIME_CLASS(CDlgListaCausaleVuoto));
}

// Undoes Registra entry by entry. An empty value under the same number replaces the function
// stored there, so a key added above needs its line here too.
void Rimuovi() {
    CDorvoShellRegistry::RegisterList(76, {});
    CDorvoShellRegistry::RegisterList(146, {});
    CDorvoShellRegistry::RegisterList(107, {});
    CDorvoShellRegistry::RegisterRequest(17, 155, {});
    CDocumentWindowRegistry::RegisterContainerLineEditor({});
    CDlgResiduoOrdini::Rimuovi();
    CDlgTrattenuta::Rimuovi();
    CApplicationAdministrator::GetInstance()->GetModule()->WithdrawAction(QStringLiteral("magazzino"),
                                                                          QStringLiteral("listacausalevuoto"));
}

} // namespace ContainerWindows

/*
 * Connects the payment windows to the rest of the program by handing callbacks to the shell
 * registry, the instalment dialog, the document schedule process and the counter desk. Those
 * callers then reach the payment code without naming its classes. Registra installs the callbacks
 * and Rimuovi replaces the same ones with empty values, so the two must be kept in step.
 */
#include "warehouse/payments/bills/Effetti.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "data/warehouse/CDomainEffetto.h"
#include "data/warehouse/CDomainScadenza.h"
#include "warehouse/counter/CChildDesk.h"
#include "warehouse/payments/bills/CDlgListaEffetti.h"
#include "warehouse/payments/cashjournal/CDlgVoceGiornaleCassa.h"
#include "warehouse/payments/cashjournal/CProcessGeneraVoceGiornaleCassaDaEffettoInserito.h"
#include "warehouse/payments/bills/CProcessGestisciScadenzeDaInserimentoEffetto.h"
#include "warehouse/payments/bills/CProcessInserisciEffetto.h"
#include "warehouse/payments/bills/CProcessVisualizzaEffetto.h"
#include "warehouse/payments/schedules/CDlgScadenza.h"
#include "warehouse/payments/schedules/CProcessGeneraScadenzarioDaDocumento.h"

namespace Effetti {

void Registra() {
    // The shell receives a new window for each call; the parent passed to it is the caller's.
    CDorvoShellRegistry::RegisterList(87, [](const CDorvoShellCall& call) -> CDorvoListWindow* {
        return new CDlgListaEffetti(call.parent, call.database);
    });
    // The lambda copies operation, because it runs long after the loop has ended. Operation 39
    // presets F_ATTIVO to 1 and 40 to -1. The answer is the stored payment's ID, or 0 when the
    // user cancels or the write fails.
    for (int operation : {39, 40})
        CDorvoShellRegistry::RegisterRequest(11, operation, [operation](const CDorvoShellCall& call) -> long {
            CProcessInserisciEffetto process(call.parent, call.database);
            process.m_effetto.Set_F_ATTIVO(operation == 39 ? 1 : -1);
            return process.Run() ? process.m_effetto.Get_ID() : 0;
        });
    // Same scheme for a cash entry made by hand: 42 passes true to SetAttivo and 43 false, and 0
    // again means that nothing was stored.
    for (int operation : {42, 43})
        CDorvoShellRegistry::RegisterRequest(11, operation, [operation](const CDorvoShellCall& call) -> long {
            CDlgVoceGiornaleCassa dlg(call.parent, call.database);
            dlg.SetOperation(eOperationInsert);
            dlg.SetAttivo(operation == 42);
            return dlg.DoModal() == IDOK ? dlg.GetId() : 0;
        });
    // The instalment dialog's payments: chosen among the partner's, shown read-only.
    CDlgScadenza::RegistraEffetti(
        [](CDlgScadenza& dialogo) -> std::optional<QList<long>> {
            CDlgListaEffetti dlg(&dialogo, dialogo.GetDatabase());
            dlg.SetOperation(eOperationMultiSelect);
            dlg.SetIDSocieta(dialogo.GetIDSocieta());
            // The instalment's own F_ATTIVA presets the direction, so the list starts from
            // payments of the same sign.
            dlg.SetTipo(dialogo.GetScadenza().Get_F_ATTIVA());
            const long soggetto = dialogo.GetScadenza().Get_ID_SOGGETTO();
            // Without a partner on the instalment the preset is left empty.
            if (soggetto > 0) {
                dlg.m_strCodiceSoggetto = QString::number(soggetto);
                dlg.m_strSoggetto = dialogo.GetScadenza().Get_SOGGETTO();
            }
            // Cancel answers nullopt, which the caller can tell from an OK with an empty list.
            if (dlg.DoModal() != IDOK)
                return std::nullopt;
            QList<long> ids;
            for (quint32 id : dlg.GetSelectedIds())
                ids << long(id);
            return ids;
        },
        [](QWidget* parent, CDatabase* database, long idEffetto) {
            CProcessVisualizzaEffetto process(parent, database);
            process.m_effetto.Set_ID(idEffetto);
            process.Run();
        });
    // A document schedule closed at once: its payment's instalments closed and its cash entry,
    // inside the caller's write.
    CProcessGeneraScadenzarioDaDocumento::RegistraSeguitiChiusura(
        [](QWidget* parent, CDatabase* database, CDomainEffetto& effetto) {
            // Both steps join the transaction already open in the caller, so a false here is the
            // caller's signal to take everything back. A payment with F_CHIUDI_SCADENZE at 0 skips
            // the closing but still gets its cash entry.
            CProcessGestisciScadenzeDaInserimentoEffetto chiudi(parent, database, &effetto);
            chiudi.SetTransController(false);
            if (!chiudi.Run())
                return false;
            CProcessGeneraVoceGiornaleCassaDaEffettoInserito voce(parent, database, &effetto);
            voce.SetTransController(false);
            return voce.Run();
        });
    // The counter sale's payments: one cash entry each, in the sale's transaction.
    CChildDesk::SProcessiVendita processi = CChildDesk::GetProcessiVendita();
    // The current set is read first and only this member changed, so other callbacks registered in
    // it survive. Rimuovi does the same.
    processi.voceGiornaleCassa = [](QWidget* parent, CDatabase* database, long idEffetto, const QString& descrizione,
                                    long idOperatore) {
        CDomainEffetto effetto(database);
        effetto.Set_ID(idEffetto);
        // The sale passes just an ID, while the journal step needs the whole payment. It is loaded
        // through the sale's own database object, and a failed load answers false.
        if (!effetto.DB_Load())
            return false;
        CProcessGeneraVoceGiornaleCassaDaEffettoInserito voce(parent, database, &effetto);
        voce.SetTransController(false);
        voce.m_strDescrizioneDefault = descrizione;
        voce.m_lIdCollaboratore = idOperatore;
        return voce.Run();
    };
    CChildDesk::RegisterProcessiVendita(processi);
}

// Each list number and operation registered above must be listed here too, or its callback would
// stay in the registry.
void Rimuovi() {
    CDorvoShellRegistry::RegisterList(87, {});
    for (int operation : {39, 40, 42, 43})
        CDorvoShellRegistry::RegisterRequest(11, operation, {});
    CDlgScadenza::RegistraEffetti({}, {});
    CProcessGeneraScadenzarioDaDocumento::RegistraSeguitiChiusura({});
    CChildDesk::SProcessiVendita processi = CChildDesk::GetProcessiVendita();
    processi.voceGiornaleCassa = nullptr;
    CChildDesk::RegisterProcessiVendita(processi);
}

} // namespace Effetti

/*
 * Connects the schedule windows to the shell and to the document processes through callbacks, so
 * that those call them without naming their classes. Registra installs the instalment generator,
 * three shell requests and three document hooks; Rimuovi replaces the same entries with empty
 * functions. The two must stay symmetrical: an entry added to one needs its counterpart in the
 * other.
 */
#include "warehouse/payments/schedules/Scadenzari.h"

#include "framework/application/CDorvoShellRegistry.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"
#include "warehouse/payments/schedules/CChildScadenzarioScadenze.h"
#include "warehouse/payments/schedules/CDlgGeneraScadenze.h"
#include "warehouse/payments/schedules/CDlgListaScadenzariDocumento.h"
#include "warehouse/payments/schedules/CProcessGeneraScadenzarioDaDocumento.h"
#include "warehouse/payments/schedules/CProcessInserisciScadenzario.h"
#include "warehouse/payments/schedules/CProcessModificaScadenzario.h"

namespace Scadenzari {

void Registra() {
    CChildScadenzarioScadenze::RegistraGeneratore(&CDlgGeneraScadenze::Genera);
    // One handler serves the three operations; the direction comes from call.attivo, not from the
    // operation number.
    for (int operation : {47, 48, 49})
        CDorvoShellRegistry::RegisterRequest(11, operation, [](const CDorvoShellCall& call) -> long {
            CProcessInserisciScadenzario process(call.parent, call.database);
            // 47 keeps the configured default the new schedule starts with.
            if (call.attivo == 1 || call.attivo == -1)
                process.m_scadenzario.Set_F_ATTIVO(call.attivo);
            // The caller gets the new schedule's key, or 0 when the process did not complete.
            return process.Run() ? process.m_scadenzario.Get_ID() : 0;
        });
    // The hooks are edited on a local copy and registered back whole, so a member not assigned
    // here keeps its current value.
    SScadenzariDocumento seam = CProcessGestisciDocumento::GetScadenzari();
    seam.modifica = [](QWidget* parent, CDatabase* database, long idScadenzario) {
        CProcessModificaScadenzario process(parent, database);
        process.m_scadenzario.Set_ID(idScadenzario);
        // The document process has just reviewed the document: no offer to modify it again.
        process.SetSenzaRiconciliazione(true);
        return process.Run();
    };
    seam.genera = [](QWidget* parent, CDatabase* database, CDomainDocumento& documento, long idTipoPagamento) {
        CProcessGeneraScadenzarioDaDocumento process(parent, database);
        // Only the address is passed: the document stays the caller's and must outlive the run,
        // which it does because Run ends before this hook returns.
        process.m_pDocumento = &documento;
        process.m_lIdTipoPagamentoDefault = idTipoPagamento;
        return process.Run();
    };
    seam.lista = [](QWidget* parent, CDatabase* database, long idDocumento, const QString& descrizione) {
        CDlgListaScadenzariDocumento dlg(parent, database);
        dlg.m_lIdDocumento = idDocumento;
        dlg.m_strDescrizioneDocumento = descrizione;
        dlg.SetOperation(eOperationList);
        dlg.DoModal();
    };
    CProcessGestisciDocumento::RegisterScadenzari(seam);
}

void Rimuovi() {
    CChildScadenzarioScadenze::RegistraGeneratore({});
    for (int operation : {47, 48, 49})
        CDorvoShellRegistry::RegisterRequest(11, operation, {});
    // Same copy and register back as in Registra; starting from an empty structure would also wipe
    // members that Registra does not set.
    SScadenzariDocumento seam = CProcessGestisciDocumento::GetScadenzari();
    seam.modifica = {};
    seam.genera = {};
    seam.lista = {};
    CProcessGestisciDocumento::RegisterScadenzari(seam);
}

} // namespace Scadenzari

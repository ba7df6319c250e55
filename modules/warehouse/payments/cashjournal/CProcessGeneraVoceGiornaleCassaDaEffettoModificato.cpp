/*
 * Runs the removal of the old payment's entry and the writing of the new one as two processes
 * inside a single all-or-nothing write; the second starts only if the first returned true.
 */
#include "warehouse/payments/cashjournal/CProcessGeneraVoceGiornaleCassaDaEffettoModificato.h"
#include "dblib/CAllOrNothingWrite.h"
#include "platform/CDBException.h"
#include "warehouse/payments/cashjournal/CProcessGeneraVoceGiornaleCassaDaEffettoEliminato.h"
#include "warehouse/payments/cashjournal/CProcessGeneraVoceGiornaleCassaDaEffettoInserito.h"

bool CProcessGeneraVoceGiornaleCassaDaEffettoModificato::Run() {
    try {
        return CAllOrNothingWrite::Run(GetDatabase(), [&] {
            CProcessGeneraVoceGiornaleCassaDaEffettoEliminato togli(GetWnd(), GetDatabase(), m_pVecchio);
            // The enclosing write owns the transaction, so neither step may control one of its
            // own.
            togli.SetTransController(false);
            if (!togli.Run())
                return false;
            CProcessGeneraVoceGiornaleCassaDaEffettoInserito scrivi(GetWnd(), GetDatabase(), m_pEffetto);
            scrivi.SetTransController(false);
            return scrivi.Run();
        });
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
}

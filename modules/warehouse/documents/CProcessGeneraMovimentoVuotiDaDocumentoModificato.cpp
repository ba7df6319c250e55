/*
 * Runs the deleting process and then the inserting one on the same reference document, within the
 * step given to RiferimentoInTransazione. Both have transaction control switched off, so they work
 * inside that outer transaction.
 */
#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumentoModificato.h"
#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumentoEliminato.h"
#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumentoInserito.h"

CProcessGeneraMovimentoVuotiDaDocumentoModificato::CProcessGeneraMovimentoVuotiDaDocumentoModificato(
    QWidget* owner, CDatabase* database)
    : CProcessGeneraMovimentoVuotiDaDocumento(owner, database) {}

CProcessGeneraMovimentoVuotiDaDocumentoModificato::~CProcessGeneraMovimentoVuotiDaDocumentoModificato() =
    default;

bool CProcessGeneraMovimentoVuotiDaDocumentoModificato::Run() {
    return RiferimentoInTransazione([this] {
        CProcessGeneraMovimentoVuotiDaDocumentoEliminato elimina(GetWnd(), GetDatabase());
        elimina.SetTransController(false);
        elimina.SetDocumentoRiferimento(GetDocumentoRiferimento());
        CProcessGeneraMovimentoVuotiDaDocumentoInserito inserisci(GetWnd(), GetDatabase());
        inserisci.SetTransController(false);
        inserisci.SetDocumentoRiferimento(GetDocumentoRiferimento());
        // The order matters: both processes use the document's ID, so a deletion run second would
        // remove the new movement as well. A failed deletion skips the insertion.
        return elimina.Run() && inserisci.Run();
    });
}

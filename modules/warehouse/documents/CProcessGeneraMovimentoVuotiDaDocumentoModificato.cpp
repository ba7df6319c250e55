#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumentoModificato.h"
#include "platform/CDBException.h"
#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumentoEliminato.h"
#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumentoInserito.h"

CProcessGeneraMovimentoVuotiDaDocumentoModificato::CProcessGeneraMovimentoVuotiDaDocumentoModificato(
    QWidget* owner, CDatabase* database)
    : CProcessGeneraMovimentoVuotiDaDocumento(owner, database) {}

CProcessGeneraMovimentoVuotiDaDocumentoModificato::~CProcessGeneraMovimentoVuotiDaDocumentoModificato() =
    default;

bool CProcessGeneraMovimentoVuotiDaDocumentoModificato::Run() {
    if (!ControllaRiferimento())
        return false;
    try {
        BeginControlledTrans();
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
    CProcessGeneraMovimentoVuotiDaDocumentoEliminato elimina(GetWnd(), GetDatabase());
    elimina.SetTransController(false);
    elimina.SetDocumentoRiferimento(GetDocumentoRiferimento());
    CProcessGeneraMovimentoVuotiDaDocumentoInserito inserisci(GetWnd(), GetDatabase());
    inserisci.SetTransController(false);
    inserisci.SetDocumentoRiferimento(GetDocumentoRiferimento());
    const bool ok = elimina.Run() && inserisci.Run();
    try {
        if (ok)
            CommitControlledTrans();
        else
            RollbackControlledTrans();
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
    return ok;
}

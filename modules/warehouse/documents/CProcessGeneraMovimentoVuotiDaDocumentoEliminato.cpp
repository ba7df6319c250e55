/*
 * Runs one DELETE keyed on the reference document's ID between the base class's
 * controlled-transaction calls. A database error is shown to the user and comes back as false,
 * after a rollback.
 */
#include "warehouse/documents/CProcessGeneraMovimentoVuotiDaDocumentoEliminato.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainDocumento.h"

CProcessGeneraMovimentoVuotiDaDocumentoEliminato::CProcessGeneraMovimentoVuotiDaDocumentoEliminato(
    QWidget* owner, CDatabase* database)
    : CProcessGeneraMovimentoVuotiDaDocumento(owner, database) {}

CProcessGeneraMovimentoVuotiDaDocumentoEliminato::~CProcessGeneraMovimentoVuotiDaDocumentoEliminato() =
    default;

bool CProcessGeneraMovimentoVuotiDaDocumentoEliminato::Run() {
    if (!ControllaRiferimento())
        return false;
    try {
        BeginControlledTrans();
        // The number of deleted rows is not examined, so a document without a movement is not told
        // apart from one that had it.
        GetDatabase()->ExecuteSQL(
            QStringLiteral("DELETE FROM DOCUMENTO_VUOTO WHERE ID_DOC_VUOTO_GENERATO = ?"),
            {static_cast<qlonglong>(GetDocumentoRiferimento()->Get_ID())});
        CommitControlledTrans();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError.trimmed(), MB_ICONWARNING);
        // The rollback can throw in its turn; catching it here lets the caller still get false
        // after a single message.
        try {
            RollbackControlledTrans();
        } catch (const CDBException&) {
            // The connection is gone: the server rolls the transaction back itself.
        }
        return false;
    }
    return true;
}

/*
 * Fulfils the orders tied to a new document through the shared base, supplying just the question
 * and the direction.
 */
#include "warehouse/documents/CProcessEvadiOrdiniDaDocumentoInserito.h"

CProcessEvadiOrdiniDaDocumentoInserito::CProcessEvadiOrdiniDaDocumentoInserito(QWidget* parent,
                                                                               CDatabase* database,
                                                                               CDomainDocumento* documento)
    : CProcessGestioneOrdini(parent, database, documento) {}

CProcessEvadiOrdiniDaDocumentoInserito::~CProcessEvadiOrdiniDaDocumentoInserito() = default;

bool CProcessEvadiOrdiniDaDocumentoInserito::Run() {
    // True selects taking from the orders, the opposite of the deletion process.
    return SuOrdiniAssociati(QStringLiteral("\n\nEvadere gli ordini sopra indicati?"), true);
}

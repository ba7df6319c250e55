/*
 * Undoes the order fulfilment of a deleted document by leaving the work to the shared base,
 * supplying just the question and the direction.
 */
#include "warehouse/documents/CProcessEvadiOrdiniDaDocumentoEliminato.h"

CProcessEvadiOrdiniDaDocumentoEliminato::CProcessEvadiOrdiniDaDocumentoEliminato(QWidget* parent,
                                                                                 CDatabase* database,
                                                                                 CDomainDocumento* documento)
    : CProcessGestioneOrdini(parent, database, documento) {}

CProcessEvadiOrdiniDaDocumentoEliminato::~CProcessEvadiOrdiniDaDocumentoEliminato() = default;

bool CProcessEvadiOrdiniDaDocumentoEliminato::Run() {
    // False selects giving back; the process for inserted documents passes true.
    return SuOrdiniAssociati(QStringLiteral("\n\nAnnullare l'evasione degli ordini sopra indicati?"), false);
}

#include "warehouse/documents/CProcessEvadiOrdiniDaDocumentoInserito.h"
#include "platform/MessageBox.h"
#include "warehouse/CDomainDocumento.h"

CProcessEvadiOrdiniDaDocumentoInserito::CProcessEvadiOrdiniDaDocumentoInserito(QWidget* parent,
                                                                               CDatabase* database,
                                                                               CDomainDocumento* documento)
    : CProcessGestioneOrdini(parent, database, documento) {}

CProcessEvadiOrdiniDaDocumentoInserito::~CProcessEvadiOrdiniDaDocumentoInserito() = default;

bool CProcessEvadiOrdiniDaDocumentoInserito::Run() {
    if (!Documento() || !MuoveQuantita(*Documento()))
        return true;
    ListaOrdini ordini;
    if (!CaricaOrdiniAssociati(*Documento(), ordini))
        return false;
    if (ordini.isEmpty())
        return true;
    if (!Conferma(QStringLiteral("Al documento corrente sono associati i seguenti ordini:\n\n") +
                      DescriviOrdini(ordini) + QStringLiteral("\n\nEvadere gli ordini sopra indicati?"),
                  MB_ICONQUESTION))
        return true;
    return Transazione([&] { return EvadiQuantita(ordini) && AggiornaStatoOrdini(ordini); });
}

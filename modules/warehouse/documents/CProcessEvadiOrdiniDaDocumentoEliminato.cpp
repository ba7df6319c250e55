#include "warehouse/documents/CProcessEvadiOrdiniDaDocumentoEliminato.h"
#include "platform/MessageBox.h"
#include "warehouse/CDomainDocumento.h"

CProcessEvadiOrdiniDaDocumentoEliminato::CProcessEvadiOrdiniDaDocumentoEliminato(QWidget* parent,
                                                                                 CDatabase* database,
                                                                                 CDomainDocumento* documento)
    : CProcessGestioneOrdini(parent, database, documento) {}

CProcessEvadiOrdiniDaDocumentoEliminato::~CProcessEvadiOrdiniDaDocumentoEliminato() = default;

bool CProcessEvadiOrdiniDaDocumentoEliminato::Run() {
    if (!Documento() || !MuoveQuantita(*Documento()))
        return true;
    ListaOrdini ordini;
    if (!CaricaOrdiniAssociati(*Documento(), ordini))
        return false;
    if (ordini.isEmpty())
        return true;
    if (!Conferma(QStringLiteral("Al documento corrente sono associati i seguenti ordini:\n\n") +
                      DescriviOrdini(ordini) +
                      QStringLiteral("\n\nAnnullare l'evasione degli ordini sopra indicati?"),
                  MB_ICONQUESTION))
        return true;
    return Transazione([&] { return AnnullaEvasioneQuantita(ordini) && AggiornaStatoOrdini(ordini); });
}

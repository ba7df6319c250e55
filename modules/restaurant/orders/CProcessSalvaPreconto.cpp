/*
 * Turns a ticket's orders into a stored pre-bill document and ties it to the ticket, as one unit
 * of work. The constructor reads the cover and service kinds once, and Run passes them to the load
 * as yes/no switches. A step that fails reports its own message and returns false from the lambda,
 * which makes Run answer false; a database exception ends in the outer catch instead.
 */
#include "restaurant/orders/CProcessSalvaPreconto.h"

#include "dblib/CAllOrNothingWrite.h"
#include "platform/CDBException.h"
#include "data/restaurant/CDomainComanda.h"
#include "restaurant/tickets/CImpostazioniComanda.h"
#include "data/warehouse/CDomainDocumentoComanda.h"

const QString CProcessSalvaPreconto::kErroreCaricamento = QStringLiteral("Impossibile caricare il preconto");
const QString CProcessSalvaPreconto::kErroreSalvataggio = QStringLiteral("Impossibile salvare il preconto della comanda");
const QString CProcessSalvaPreconto::kErrorePreconto = QStringLiteral("Impossibile aggiornare il preconto della comanda");
const QString CProcessSalvaPreconto::kErroreStatoTavoli = QStringLiteral("Impossibile aggiornare lo stato dei tavoli");

CProcessSalvaPreconto::CProcessSalvaPreconto(QWidget* owner, CDatabase* database, long idComanda)
    : CProcessClass(owner, database), m_lIdComanda(idComanda) {
    const CImpostazioniComanda impostazioni = CImpostazioniComanda::Leggi(database);
    m_nTipoCoperto = impostazioni.tipoCoperto;
    m_nTipoServizio = impostazioni.tipoServizio;
}

CProcessSalvaPreconto::~CProcessSalvaPreconto() = default;

bool CProcessSalvaPreconto::Run() {
    CDatabase* db = GetDatabase();
    long idDocumento = -1;
    try {
        const bool ok = CAllOrNothingWrite::Run(db, [&] {
            CDomainDocumentoComanda preconto(db);
            if (!preconto.CaricaPreConto(m_lIdComanda, m_nTipoServizio != 0, m_nTipoCoperto != 0)) {
                ReportError(kErroreCaricamento);
                return false;
            }
            // A number that is zero or negative is not written, so the document then keeps
            // whatever number the load left in it.
            if (const long numero = preconto.GeneraNumeroDocumento(); numero > 0)
                preconto.Set_NUMERO(numero);
            if (!preconto.DB_AddNew()) {
                ReportError(kErroreSalvataggio);
                return false;
            }
            // Read after DB_AddNew, because the ticket is linked to the stored document through
            // this ID.
            idDocumento = preconto.Get_ID();
            CDomainComanda comanda(db);
            comanda.Set_ID(m_lIdComanda);
            if (!comanda.AggiornaPreconto(idDocumento)) {
                ReportError(kErrorePreconto);
                return false;
            }
            if (!comanda.ImpostaStatoTavoli(3)) {
                ReportError(kErroreStatoTavoli);
                return false;
            }
            return true;
        });
        if (!ok)
            return false;
    } catch (const CDBException& e) {
        ReportError(e);
        return false;
    }
    // Copied to the member only here, after the whole write has succeeded, so a failed run never
    // exposes the ID of a document that was rolled back.
    m_lIdDocumento = idDocumento;
    return true;
}

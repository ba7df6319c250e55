/*
 * Brings order fulfilment up to date after a document was edited, by comparing the orders of its
 * previous and current states. After one confirmation it runs the deletion process on the previous
 * state and the insertion process on the current one, both inside a single transaction. The
 * previous copy must be set beforehand for the old quantities to be given back.
 */
#include "warehouse/documents/CProcessEvadiOrdiniDaDocumentoModificato.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainDocumento.h"
#include "warehouse/documents/CProcessEvadiOrdiniDaDocumentoEliminato.h"
#include "warehouse/documents/CProcessEvadiOrdiniDaDocumentoInserito.h"

CProcessEvadiOrdiniDaDocumentoModificato::CProcessEvadiOrdiniDaDocumentoModificato(
    QWidget* parent, CDatabase* database, CDomainDocumento* documento)
    : CProcessGestioneOrdini(parent, database, documento) {}

CProcessEvadiOrdiniDaDocumentoModificato::~CProcessEvadiOrdiniDaDocumentoModificato() = default;

bool CProcessEvadiOrdiniDaDocumentoModificato::Run() {
    ListaOrdini vecchi, nuovi;
    // Despite the name, this tells whether the previous state exists and moves quantities; the
    // orders are loaded just below.
    const bool vecchiCaricati = m_pPrecedente && MuoveQuantita(*m_pPrecedente);
    if (vecchiCaricati && !CaricaOrdiniAssociati(*m_pPrecedente, vecchi))
        return false;
    const bool nuoviCaricati = Documento() && MuoveQuantita(*Documento());
    if (nuoviCaricati && !CaricaOrdiniAssociati(*Documento(), nuovi))
        return false;
    if (!vecchiCaricati && !nuoviCaricati)
        return true;
    if (vecchi.isEmpty() && nuovi.isEmpty())
        return true;
    // The descriptions are compared, not the lists. Equal texts mean the same orders, so the
    // question then speaks of changed quantities.
    const QString testoVecchi = DescriviOrdini(vecchi), testoNuovi = DescriviOrdini(nuovi);
    const QString domanda =
        testoVecchi != testoNuovi
            ? QStringLiteral(
                  "ATTENZIONE!\n\nAl documento corrente ERANO associati i seguenti ordini:\n\n%1\n\nmentre "
                  "ora SONO associati i seguenti ordini:\n\n%2\n\nSi desidera aggiornare l'evasione degli "
                  "ordini sopra indicati?")
                  .arg(vecchi.isEmpty() ? QStringLiteral("NESSUNO") : testoVecchi,
                       nuovi.isEmpty() ? QStringLiteral("NESSUNO") : testoNuovi)
            : QStringLiteral(
                  "ATTENZIONE!\n\nSe sono state modificate le quantità degli articoli all'interno del\n"
                  "documento potrebbe essere NECESSARIO aggiornare l'evasioni dei\nseguenti ordini:\n\n") +
                  testoNuovi +
                  QStringLiteral("\n\nSi desidera aggiornare l'evasione degli ordini sopra indicati?");
    // Declining is not a failure: the orders stay as they are and the caller goes on.
    if (!Conferma(domanda, MB_ICONINFORMATION))
        return true;
    return Transazione([&] {
        if (vecchiCaricati) {
            // Giving back comes first, so the new state draws on orders already relieved of the
            // old one: with 10 before and 12 now, 10 return and then 12 are taken.
            CProcessEvadiOrdiniDaDocumentoEliminato annulla(GetWnd(), GetDatabase(), m_pPrecedente);
            annulla.SetIdModulo(GetIdModulo());
            // The inner process must not begin or commit on its own, or the two halves could be
            // kept separately. The user has already answered, so it does not ask again.
            annulla.SetTransController(false);
            annulla.SetChiedi(false);
            if (!annulla.Run())
                return false;
        }
        if (nuoviCaricati) {
            CProcessEvadiOrdiniDaDocumentoInserito evadi(GetWnd(), GetDatabase(), Documento());
            evadi.SetIdModulo(GetIdModulo());
            evadi.SetTransController(false);
            evadi.SetChiedi(false);
            if (!evadi.Run())
                return false;
        }
        return true;
    });
}

/*
 * Passes what a registering process needs into the warehouse document it was given. The setters
 * write straight into the caller's object, so a change is seen by everyone who holds that
 * document, and SetDocumento has to come first because without a document they do nothing.
 */
#include "accounting/registrations/CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino.h"

#include "data/warehouse/CDomainDocumento.h"

CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino::
    CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database) {}

CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino::
    ~CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino() = default;

// A derived process has to override this to get a registration stored; called on the base it
// reports failure without touching the document.
bool CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino::Run() {
    return false;
}

void CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino::SetIdSocieta(long id) {
    if (m_pDocumento)
        m_pDocumento->Set_ID_SOCIETA(id);
}

void CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino::SetIdCausale(long id) {
    if (m_pDocumento)
        m_pDocumento->SetCausale(id);
}

void CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino::SetIdDocumento(long id) {
    if (m_pDocumento)
        m_pDocumento->Set_ID(id);
}

void CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino::SetIdCliente(long id) {
    if (!m_pDocumento)
        return;
    m_pDocumento->Set_CLI_FAT_ID(id);
    // With a key of 1 or more this method changes the key alone and leaves the texts to the
    // caller. With 0 or -1 it empties them, so the document does not keep the name of a customer
    // it no longer has.
    if (id <= 0) {
        m_pDocumento->Ref_CLI_FAT_RAGIONE_SOCIALE().clear();
        m_pDocumento->Ref_CLI_FAT_CODICE_FISCALE().clear();
        m_pDocumento->Ref_CLI_FAT_PARTITA_IVA().clear();
        m_pDocumento->Ref_CLI_FAT_INDIRIZZO1().clear();
        m_pDocumento->Ref_CLI_FAT_INDIRIZZO2().clear();
    }
}

void CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino::SetIdFornitore(long id) {
    if (!m_pDocumento)
        return;
    m_pDocumento->Set_FORN_ID(id);
    // Same rule as for the customer, on the supplier's fields: -1 empties the five texts, while 12
    // writes only the key.
    if (id <= 0) {
        m_pDocumento->Ref_FORN_RAGIONE_SOCIALE().clear();
        m_pDocumento->Ref_FORN_PARTITA_IVA().clear();
        m_pDocumento->Ref_FORN_CODICE_FISCALE().clear();
        m_pDocumento->Ref_FORN_INDIRIZZO1().clear();
        m_pDocumento->Ref_FORN_INDIRIZZO2().clear();
    }
}

long CProcessGestisciArticoloPartitaDoppiaDaDocumentoMagazzino::GetIdDocumento() const {
    return m_pDocumento ? m_pDocumento->Get_ID() : -1;
}

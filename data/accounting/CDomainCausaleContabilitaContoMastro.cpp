/*
 * Copies a causal's account from the joined recordset into memory and writes back just the two
 * keys that link causal and account.
 */
#include "data/accounting/CDomainCausaleContabilitaContoMastro.h"
#include "accounting/CCausaleContabilitaContomastroSet.h"
#include "accounting/CCauscontabContomastroCompletaSet.h"

CDomainCausaleContabilitaContoMastro::CDomainCausaleContabilitaContoMastro(CDatabase* database)
    : CDomainClass(database) {}

CDomainCausaleContabilitaContoMastro::~CDomainCausaleContabilitaContoMastro() = default;

CDomainCausaleContabilitaContoMastro* CDomainCausaleContabilitaContoMastro::Clone() const {
    return new CDomainCausaleContabilitaContoMastro(*this);
}

void CDomainCausaleContabilitaContoMastro::FromRecordset(const CCauscontabContomastroCompletaSet& rs) {
    m_CAUSALE_CONTABILITA_ID = rs.m_CAUSALE_CONTABILITA_ID;
    m_CAUSALE_CONTABILITA_DESCRIZIONE = rs.m_CAUSALE_CONTABILITA_DESCRIZIONE;
    // NULL chart keys and years become -1, the same value a new object starts with, so both read
    // as "no chart".
    m_PIANO_DEI_CONTI_ID = rs.IsFieldNull(&rs.m_PIANO_DEI_CONTI_ID) ? -1 : rs.m_PIANO_DEI_CONTI_ID;
    m_PIANO_DEI_CONTI_DESCRIZIONE = rs.m_PIANO_DEI_CONTI_DESCRIZIONE;
    m_PIANO_DEI_CONTI_ANNO = rs.IsFieldNull(&rs.m_PIANO_DEI_CONTI_ANNO) ? -1 : rs.m_PIANO_DEI_CONTI_ANNO;
    m_PIANO_DEI_CONTI_ID_SOCIETA =
        rs.IsFieldNull(&rs.m_PIANO_DEI_CONTI_ID_SOCIETA) ? -1 : rs.m_PIANO_DEI_CONTI_ID_SOCIETA;
    m_CONTO_MASTRO_ID = rs.m_CONTO_MASTRO_ID;
    m_CONTO_MASTRO_CODICE = rs.m_CONTO_MASTRO_CODICE;
    m_CONTO_MASTRO_DENOMINAZIONE = rs.m_CONTO_MASTRO_DENOMINAZIONE;
}

void CDomainCausaleContabilitaContoMastro::ToRecordset(CCausaleContabilitaContomastroSet& rs) const {
    // Both keys are written as they stand, with no test for -1. The causal's must be set
    // beforehand, as CDomainCausaleContabilita::Update_DETTAGLIO does for each account.
    rs.m_ID_CAUSALE_CONTABILITA = m_CAUSALE_CONTABILITA_ID;
    rs.m_ID_CONTO_MASTRO = m_CONTO_MASTRO_ID;
}

/*
 * Carries one debit/credit line between the joined recordset it is read from and the table
 * recordset it is written to. Amounts that enter through the setters or FromRecordset are brought
 * to the precision the constructor looked up, so ToRecordset can write them out without rounding
 * again.
 */
#include "data/accounting/CDomainArticoloPartitaDoppiaMastro.h"
#include "accounting/CArticoloPDMastroCompletoSet.h"
#include "accounting/CArticoloPDMastroSet.h"
#include "data/accounting/ContAmounts.h"
#include "data/accounting/ContPersistence.h"

using namespace cont_amounts;

CDomainArticoloPartitaDoppiaMastro::CDomainArticoloPartitaDoppiaMastro(CDatabase* database)
    : CDomainClass(database), m_nPrecisioneTotali(PrecisioneTotali(database)) {
    // Done in the body because m_nPrecisioneTotali is declared after the amounts: in the
    // initializer list they would be built before it has its value.
    m_IMPORTO_DARE = Rounded(Decimal(0), m_nPrecisioneTotali);
    m_IMPORTO_AVERE = m_IMPORTO_DARE;
}

CDomainArticoloPartitaDoppiaMastro::~CDomainArticoloPartitaDoppiaMastro() = default;

CDomainArticoloPartitaDoppiaMastro* CDomainArticoloPartitaDoppiaMastro::Clone() const {
    // The copy keeps m_ID, so writing a clone of a stored line sends the same key.
    return new CDomainArticoloPartitaDoppiaMastro(*this);
}

void CDomainArticoloPartitaDoppiaMastro::Set_IMPORTO_DARE(const Decimal& value) {
    m_IMPORTO_DARE = Rounded(value, m_nPrecisioneTotali);
}

void CDomainArticoloPartitaDoppiaMastro::Set_IMPORTO_AVERE(const Decimal& value) {
    m_IMPORTO_AVERE = Rounded(value, m_nPrecisioneTotali);
}

void CDomainArticoloPartitaDoppiaMastro::FromRecordset(const CArticoloPDMastroCompletoSet& rs) {
    m_ID = rs.m_ID;
    m_ID_ARTICOLO_PARTITA_DOPPIA = rs.m_ID_ARTICOLO_PARTITA_DOPPIA;
    // A NULL account also empties code and name, so that no text of an earlier row stays beside
    // key -1.
    const bool account = !rs.IsFieldNull(&rs.m_CONTO_DI_MASTRO_ID);
    m_CONTO_DI_MASTRO_ID = account ? rs.m_CONTO_DI_MASTRO_ID : -1;
    m_CONTO_DI_MASTRO_CODICE = account ? rs.m_CONTO_DI_MASTRO_CODICE : QString();
    m_CONTO_DI_MASTRO_DENOMINAZIONE = account ? rs.m_CONTO_DI_MASTRO_DENOMINAZIONE : QString();
    m_IMPORTO_DARE = FromText(rs.m_IMPORTO_DARE, m_nPrecisioneTotali);
    m_IMPORTO_AVERE = FromText(rs.m_IMPORTO_AVERE, m_nPrecisioneTotali);
}

void CDomainArticoloPartitaDoppiaMastro::ToRecordset(CArticoloPDMastroSet& rs) const {
    if (m_ID > 0)
        rs.m_ID = m_ID; // else left out of the insert: the database gives it
    rs.m_ID_ARTICOLO_PARTITA_DOPPIA = m_ID_ARTICOLO_PARTITA_DOPPIA;
    cont_persistence::ScriviChiave(rs, rs.m_ID_CONTO_DI_MASTRO, m_CONTO_DI_MASTRO_ID);
    rs.m_DARE = ToText(m_IMPORTO_DARE);
    rs.m_AVERE = ToText(m_IMPORTO_AVERE);
}

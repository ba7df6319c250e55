/*
 * Copies one alternative unit between the object and its record set; opening the set and storing
 * the row are left to the caller.
 */
#include "data/warehouse/CDomainArticoloUmAlternativa.h"
#include "platform/LocaleService.h"
#include "warehouse/CArticoloUmAlternativaSet.h"

CDomainArticoloUmAlternativa::CDomainArticoloUmAlternativa(CDatabase* database) : CDomainClass(database) {}

CDomainArticoloUmAlternativa::~CDomainArticoloUmAlternativa() = default;

void CDomainArticoloUmAlternativa::FromRecordset(CArticoloUmAlternativaSet& rs) {
    m_ID_ARTICOLO = rs.m_ID_ARTICOLO;
    m_ID_UNITA_MISURA = rs.m_ID_UNITA_MISURA;
    // Parsed with the invariant locale, so "1.5" gives the same coefficient whatever the user's
    // regional settings.
    m_COEFFICIENTE = Decimal(rs.m_COEFFICIENTE, LOCALE_INVARIANT);
}

void CDomainArticoloUmAlternativa::ToRecordset(CArticoloUmAlternativaSet& rs) const {
    rs.m_ID_ARTICOLO = m_ID_ARTICOLO;
    rs.m_ID_UNITA_MISURA = m_ID_UNITA_MISURA;
    rs.m_COEFFICIENTE = m_COEFFICIENTE.ToStoredString();
}

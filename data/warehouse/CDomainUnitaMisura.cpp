/*
 * Copies key and description from the current row of an open set; it runs no query itself.
 */
#include "data/warehouse/CDomainUnitaMisura.h"
#include "warehouse/CUnitaMisuraSet.h"

CDomainUnitaMisura::CDomainUnitaMisura(CDatabase* database) : CDomainClass(database) {}

CDomainUnitaMisura::~CDomainUnitaMisura() = default;

void CDomainUnitaMisura::FromRecordset(CUnitaMisuraSet& rs) {
    m_ID = rs.m_ID;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
}

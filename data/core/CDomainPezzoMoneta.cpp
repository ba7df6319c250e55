/*
 * Values one counted line: 7 pieces of 0.05 make 0.35, worked out in Decimal throughout.
 */
#include "data/core/CDomainPezzoMoneta.h"

CDomainPezzoMoneta::CDomainPezzoMoneta(CDatabase* database) : CDomainClass(database) {}

CDomainPezzoMoneta::~CDomainPezzoMoneta() = default;

Decimal CDomainPezzoMoneta::Get_TOTALE_VALORE() const {
    return m_VALORE_MONETA * Decimal(m_NUMERO_MONETE);
}

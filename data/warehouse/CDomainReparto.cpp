/*
 * Carries one department row from a CRepartoSet into a value object; the four prices arrive as
 * text and are parsed with LOCALE_INVARIANT, so the user's regional decimal separator cannot
 * change an amount.
 */
#include "data/warehouse/CDomainReparto.h"
#include "warehouse/CRepartoSet.h"
#include "platform/LocaleService.h"

CDomainReparto::CDomainReparto(CDatabase* database) : CDomainClass(database) {}

CDomainReparto::~CDomainReparto() = default;

void CDomainReparto::FromRecordset(CRepartoSet& rs) {
    m_ID = rs.m_ID;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    m_ID_IVA = rs.m_ID_IVA;
    m_PREZZO_MINIMO = Decimal(rs.m_PREZZO_MINIMO, LOCALE_INVARIANT);
    m_PREZZO_MASSIMO = Decimal(rs.m_PREZZO_MASSIMO, LOCALE_INVARIANT);
    m_PREZZO_DUE = Decimal(rs.m_PREZZO_DUE, LOCALE_INVARIANT);
    m_PREZZO_UNO = Decimal(rs.m_PREZZO_UNO, LOCALE_INVARIANT);
    m_STAMPANTE = rs.m_STAMPANTE;
}

/*
 * Fills a family of articles from the current row of an already open set, overwriting the values
 * it held.
 */
#include "data/warehouse/CDomainFamiglia.h"
#include "warehouse/CFamigliaSet.h"
#include "platform/LocaleService.h"

CDomainFamiglia::CDomainFamiglia(CDatabase* database) : CDomainClass(database) {}

CDomainFamiglia::~CDomainFamiglia() = default;

void CDomainFamiglia::FromRecordset(CFamigliaSet& rs) {
    m_ID = rs.m_ID;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    m_DESCRIZIONE_ESTESA = rs.m_DESCRIZIONE_ESTESA;
    m_FILE_FOTO = rs.m_FILE_FOTO;
    m_ID_CATEGORIA = rs.m_ID_CATEGORIA;
    m_DESCRIZIONE_ESTESA2 = rs.m_DESCRIZIONE_ESTESA2;
    m_FILE_FOTO2 = rs.m_FILE_FOTO2;
    // Invariant reading takes the point as decimal sign under any regional settings.
    m_PERC_COSTO_OMAGGIO = Decimal(rs.m_PERC_COSTO_OMAGGIO, LOCALE_INVARIANT);
}

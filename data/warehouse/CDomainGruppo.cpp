/*
 * Copies the group's seven columns one for one from the row its set stands on, with no conversion
 * and no special handling of null columns.
 */
#include "data/warehouse/CDomainGruppo.h"
#include "warehouse/CGruppoSet.h"

CDomainGruppo::CDomainGruppo(CDatabase* database) : CDomainClass(database) {}

CDomainGruppo::~CDomainGruppo() = default;

void CDomainGruppo::FromRecordset(CGruppoSet& rs) {
    m_ID = rs.m_ID;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    m_DESCRIZIONE_ESTESA = rs.m_DESCRIZIONE_ESTESA;
    m_FILE_FOTO = rs.m_FILE_FOTO;
    m_ID_FAMIGLIA = rs.m_ID_FAMIGLIA;
    m_DESCRIZIONE_ESTESA2 = rs.m_DESCRIZIONE_ESTESA2;
    m_FILE_FOTO2 = rs.m_FILE_FOTO2;
}

/*
 * Copies a category row field by field from an open recordset into a value object, leaving the
 * recordset's position alone and running no query of its own.
 */
#include "data/warehouse/CDomainCategoria.h"
#include "warehouse/CCategoriaSet.h"

CDomainCategoria::CDomainCategoria(CDatabase* database) : CDomainClass(database) {}

CDomainCategoria::~CDomainCategoria() = default;

void CDomainCategoria::FromRecordset(CCategoriaSet& rs) {
    m_ID = rs.m_ID;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    m_DESCRIZIONE_ESTESA = rs.m_DESCRIZIONE_ESTESA;
    m_FILE_FOTO = rs.m_FILE_FOTO;
    m_F_COMPLETA = rs.m_F_COMPLETA;
    m_DESCRIZIONE_ESTESA2 = rs.m_DESCRIZIONE_ESTESA2;
    m_FILE_FOTO2 = rs.m_FILE_FOTO2;
}

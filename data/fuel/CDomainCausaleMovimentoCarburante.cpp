/*
 * Moves one causal row into memory from either of two recordsets: the causal table itself, or a
 * movement's row that brings the causal along in C_ columns. Both FromRecordset overloads fill the
 * same members and decide m_loaded, which Set_ID clears when the ID changes. The usual order is
 * therefore Set_ID, DB_Load, then isLoaded.
 */
#include "data/fuel/CDomainCausaleMovimentoCarburante.h"
#include "fuel/CCausaleMovimentoCarburanteSet.h"
#include "fuel/CMovimentoCausaleCarburanteSet.h"

CDomainCausaleMovimentoCarburante::CDomainCausaleMovimentoCarburante(CDatabase* database) : CDomainClass(database) {}

CDomainCausaleMovimentoCarburante::~CDomainCausaleMovimentoCarburante() = default;

CDomainCausaleMovimentoCarburante&
CDomainCausaleMovimentoCarburante::operator=(const CDomainCausaleMovimentoCarburante& other) {
    // CDomainClass::operator= is not called, so a caller who wants the source's connection must
    // set it afterwards.
    m_ID = other.m_ID;
    m_DESCRIZIONE = other.m_DESCRIZIONE;
    m_F_QUANTITA = other.m_F_QUANTITA;
    m_F_INVENTARIO = other.m_F_INVENTARIO;
    m_F_NUOVO = other.m_F_NUOVO;
    m_F_MODIFICA = other.m_F_MODIFICA;
    m_F_VISUALIZZA = other.m_F_VISUALIZZA;
    m_F_ELIMINA = other.m_F_ELIMINA;
    m_REPORT = other.m_REPORT;
    m_TIPO_MOVIMENTO = other.m_TIPO_MOVIMENTO;
    m_loaded = other.m_loaded;
    return *this;
}

void CDomainCausaleMovimentoCarburante::Set_ID(long id) {
    // Setting the ID already held keeps m_loaded: after a load of 3, Set_ID(3) stays loaded and
    // Set_ID(4) does not.
    if (id != m_ID)
        m_loaded = false;
    m_ID = id;
}

bool CDomainCausaleMovimentoCarburante::DB_Load() {
    CCausaleMovimentoCarburanteSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID = %1").arg(m_ID);
    rs.Open();
    if (rs.IsEOF())
        return false;
    FromRecordset(rs);
    return true;
}

void CDomainCausaleMovimentoCarburante::FromRecordset(const CCausaleMovimentoCarburanteSet& rs) {
    m_ID = rs.m_ID;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    m_F_QUANTITA = rs.m_F_QUANTITA;
    m_F_INVENTARIO = rs.m_F_INVENTARIO;
    m_F_NUOVO = rs.m_F_NUOVO;
    m_F_MODIFICA = rs.m_F_MODIFICA;
    m_F_VISUALIZZA = rs.m_F_VISUALIZZA;
    m_F_ELIMINA = rs.m_F_ELIMINA;
    m_REPORT = rs.m_REPORT;
    m_TIPO_MOVIMENTO = rs.m_TIPO_MOVIMENTO;
    m_loaded = true;
}

void CDomainCausaleMovimentoCarburante::FromRecordset(const CMovimentoCausaleCarburanteSet& rs) {
    // The null state belongs to the recordset's field, so it is asked for by the member's address.
    // A null causal ends with ID -1 and m_loaded false.
    const bool missing = rs.IsFieldNull(&rs.m_C_ID);
    m_ID = missing ? -1 : rs.m_C_ID;
    m_DESCRIZIONE = rs.m_C_DESCRIZIONE;
    m_F_QUANTITA = rs.m_C_F_QUANTITA;
    m_F_INVENTARIO = rs.m_C_F_INVENTARIO;
    m_F_NUOVO = rs.m_C_F_NUOVO;
    m_F_MODIFICA = rs.m_C_F_MODIFICA;
    m_F_VISUALIZZA = rs.m_C_F_VISUALIZZA;
    m_F_ELIMINA = rs.m_C_F_ELIMINA;
    m_REPORT = rs.m_C_REPORT;
    m_TIPO_MOVIMENTO = rs.m_C_TIPO_MOVIMENTO;
    m_loaded = !missing;
}

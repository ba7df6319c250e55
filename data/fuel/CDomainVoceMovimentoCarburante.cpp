/*
 * Holds one line of a fuel movement and converts it from three kinds of recordset and into the one
 * used for writing. Whatever the source, the quantity goes through Set_QUANTITA, which rounds it
 * to the line's own precision, so that precision has to be in place before a quantity is set.
 */
#include "data/fuel/CDomainVoceMovimentoCarburante.h"
#include "data/core/CConfigReader.h"
#include "dblib/RecordsetKey.h"
#include "fuel/CCarburanteCompletoSet.h"
#include "fuel/CCisternaCompletaSet.h"
#include "fuel/CVoceMovimentoCarburanteLoadSet.h"
#include "fuel/CVoceMovimentoCarburanteOperSet.h"
#include "platform/LocaleService.h"
#include <algorithm>

// The configured precision is forced into 0 to 28, so 35 becomes 28 and -1 becomes 0. It is set
// before the body runs, where the first quantity is already rounded with it.
CDomainVoceMovimentoCarburante::CDomainVoceMovimentoCarburante(CDatabase* database)
    : CDomainClass(database),
      m_nPrecisioneQuantita(std::clamp(CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/quantita")), 0, 28)) {
    Set_QUANTITA(Decimal(0));
}

// The members start at their defaults and the assignment then fills them, so a new member needs
// copying only in operator=.
CDomainVoceMovimentoCarburante::CDomainVoceMovimentoCarburante(const CDomainVoceMovimentoCarburante& other)
    : CDomainClass(other) {
    *this = other;
}

CDomainVoceMovimentoCarburante& CDomainVoceMovimentoCarburante::operator=(const CDomainVoceMovimentoCarburante& other) {
    CDomainClass::operator=(other);
    m_ID_SOCIETA = other.m_ID_SOCIETA;
    m_ID_DEPOSITO = other.m_ID_DEPOSITO;
    m_ID_CARBURANTE = other.m_ID_CARBURANTE;
    m_DESCRIZIONE_CARBURANTE = other.m_DESCRIZIONE_CARBURANTE;
    m_ID_EROGATORE = other.m_ID_EROGATORE;
    m_ID_CISTERNA = other.m_ID_CISTERNA;
    m_DESCRIZIONE_CISTERNA = other.m_DESCRIZIONE_CISTERNA;
    // Must come before the quantity, which is rounded with it: 1.234 copied into a line still at
    // precision 0 would end as 1.
    m_nPrecisioneQuantita = other.m_nPrecisioneQuantita;
    Set_QUANTITA(other.m_QUANTITA);
    return *this;
}

CDomainVoceMovimentoCarburante::~CDomainVoceMovimentoCarburante() = default;

// Lines without a tank have an empty ID_CISTERNA, so two of them are the same line as soon as
// their fuel matches.
bool CDomainVoceMovimentoCarburante::operator==(const CDomainVoceMovimentoCarburante& other) const {
    return m_ID_CISTERNA == other.m_ID_CISTERNA && m_ID_CARBURANTE == other.m_ID_CARBURANTE;
}

CDomainVoceMovimentoCarburante* CDomainVoceMovimentoCarburante::Clone() const {
    return new CDomainVoceMovimentoCarburante(*this);
}

void CDomainVoceMovimentoCarburante::Set_QUANTITA(const Decimal& value) {
    m_QUANTITA = value;
    m_QUANTITA.Round3(m_nPrecisioneQuantita);
}

void CDomainVoceMovimentoCarburante::Set_QUANTITA(const QString& value) {
    Set_QUANTITA(Decimal(value, LOCALE_INVARIANT));
}

void CDomainVoceMovimentoCarburante::FromRecordset(const CCisternaCompletaSet& rs) {
    Set_QUANTITA(Decimal(0));
    m_ID_CARBURANTE = rs.m_CARB_ID;
    m_DESCRIZIONE_CARBURANTE = rs.m_CARB_DESCRIZIONE;
    // Cleared so that a line object used again does not keep the dispenser of its earlier content.
    m_ID_EROGATORE.clear();
    m_ID_CISTERNA = rs.m_CIST_ID;
    m_DESCRIZIONE_CISTERNA = rs.m_CIST_DESCRIZIONE;
    m_ID_SOCIETA = ReadKey(rs, rs.m_SOC_ID);
    m_ID_DEPOSITO = ReadKey(rs, rs.m_DEP_ID);
}

void CDomainVoceMovimentoCarburante::FromRecordset(const CCarburanteCompletoSet& rs) {
    Set_QUANTITA(Decimal(0));
    m_ID_CARBURANTE = rs.m_ID;
    m_DESCRIZIONE_CARBURANTE = rs.m_DESCRIZIONE;
    m_ID_EROGATORE.clear();
    m_ID_CISTERNA.clear();
    m_DESCRIZIONE_CISTERNA.clear();
}

void CDomainVoceMovimentoCarburante::FromRecordset(const CVoceMovimentoCarburanteLoadSet& rs) {
    // The stored quantity is rounded again on reading, so decimals beyond the current precision
    // are lost once the line is written back.
    Set_QUANTITA(rs.m_QUANTITA);
    m_ID_CARBURANTE = rs.m_ID_CARBURANTE;
    m_DESCRIZIONE_CARBURANTE = rs.m_DESCRIZIONE_CARBURANTE;
    m_ID_EROGATORE = rs.m_ID_EROGATORE;
    m_ID_CISTERNA = rs.m_ID_CISTERNA;
    m_DESCRIZIONE_CISTERNA = rs.m_DESCRIZIONE_CISTERNA;
    m_ID_SOCIETA = ReadKey(rs, rs.m_ID_SOCIETA);
    m_ID_DEPOSITO = ReadKey(rs, rs.m_ID_DEPOSITO);
}

// Only fills the members of rs; adding the row and giving it its key and movement is left to the
// caller.
void CDomainVoceMovimentoCarburante::ToRecordset(CVoceMovimentoCarburanteOperSet& rs) const {
    rs.m_QUANTITA = m_QUANTITA.ToStoredString();
    rs.m_ID_CARBURANTE = m_ID_CARBURANTE;
    rs.m_ID_EROGATORE = m_ID_EROGATORE;
    rs.m_ID_CISTERNA = m_ID_CISTERNA;
    WriteKey(rs, rs.m_MC_ID_SOCIETA, m_ID_SOCIETA);
    WriteKey(rs, rs.m_MC_ID_DEPOSITO, m_ID_DEPOSITO);
}

/*
 * Holds one VAT code's rate, notes and totals for a document, with every amount passing through a
 * setter that rounds it. The caller sets ID_IVA before DB_Load_IVA fetches the rate and notes,
 * then sets or adds the totals. ToRecordset finally copies the fields into a row; opening and
 * updating the set remain the caller's work.
 */
#include "data/warehouse/CDomainIvaDocumento.h"
#include "data/core/CConfigReader.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "warehouse/CIvaDocumentoSet.h"
#include "warehouse/CIvaSet.h"
#include "data/warehouse/DomainRounding.h"

CDomainIvaDocumento::CDomainIvaDocumento(CDatabase* database)
    : CDomainClass(database), m_nPrecisionePrezzi(CConfigReader::GetParamAsInt(database, kPrecisionePrezzi)),
      m_nPrecisioneTotali(CConfigReader::GetParamAsInt(database, kPrecisioneTotali)),
      m_nPrecisioneIva(CConfigReader::GetParamAsInt(database, kPrecisioneIva)) {}

// The members start from their defaults, precisions at 0, and the assignment then replaces them.
CDomainIvaDocumento::CDomainIvaDocumento(const CDomainIvaDocumento& other) : CDomainClass(other) {
    *this = other;
}

CDomainIvaDocumento& CDomainIvaDocumento::operator=(const CDomainIvaDocumento& other) {
    CDomainClass::operator=(other);
    // The precisions must come before the amounts, because the setters below round with this
    // object's own. In a new copy they are still 0, and 10.25 would lose its decimals.
    m_nPrecisionePrezzi = other.m_nPrecisionePrezzi;
    m_nPrecisioneTotali = other.m_nPrecisioneTotali;
    m_nPrecisioneIva = other.m_nPrecisioneIva;
    m_ID_DOCUMENTO = other.m_ID_DOCUMENTO;
    m_ID_IVA = other.m_ID_IVA;
    Set_ALIQUOTA_IVA(other.m_ALIQUOTA_IVA);
    m_NOTE_IVA = other.m_NOTE_IVA;
    Set_TOTALE_IMPONIBILE(other.m_TOTALE_IMPONIBILE);
    Set_TOTALE_IVA(other.m_TOTALE_IVA);
    return *this;
}

CDomainIvaDocumento::~CDomainIvaDocumento() = default;

void CDomainIvaDocumento::Set_ALIQUOTA_IVA(const Decimal& value) {
    m_ALIQUOTA_IVA = Rounded(value, m_nPrecisioneIva);
}

void CDomainIvaDocumento::Set_TOTALE_IMPONIBILE(const Decimal& value) {
    m_TOTALE_IMPONIBILE = Rounded(value, m_nPrecisioneTotali);
}

// The sum is rounded at every call, not once at the end: with two decimals, adding 0.004 twice to
// 0.00 leaves 0.00, though 0.008 added at once gives 0.01.
void CDomainIvaDocumento::Add_TOTALE_IMPONIBILE(const Decimal& value) {
    Set_TOTALE_IMPONIBILE(m_TOTALE_IMPONIBILE + value);
}

void CDomainIvaDocumento::Set_TOTALE_IVA(const Decimal& value) {
    m_TOTALE_IVA = Rounded(value, m_nPrecisioneTotali);
}

void CDomainIvaDocumento::Add_TOTALE_IVA(const Decimal& value) {
    Set_TOTALE_IVA(m_TOTALE_IVA + value);
}

// The rate and notes change only once a row is found, so an unknown code leaves the earlier ones
// in place.
bool CDomainIvaDocumento::DB_Load_IVA() {
    try {
        CIvaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("CODICE = ?");
        rs.setFilterParams({m_ID_IVA});
        rs.Open();
        if (rs.IsEOF())
            return false;
        Set_ALIQUOTA_IVA(Decimal(rs.m_ALIQUOTA, LOCALE_INVARIANT));
        m_NOTE_IVA = rs.m_NOTE;
        return true;
    } catch (const CDBException&) {
        return false;
    }
}

void CDomainIvaDocumento::ToRecordset(CIvaDocumentoSet& rs) const {
    rs.m_ID_DOCUMENTO = m_ID_DOCUMENTO;
    rs.m_ID_IVA = m_ID_IVA;
    rs.m_ALIQUOTA_IVA = m_ALIQUOTA_IVA.ToStoredString();
    rs.m_NOTE_IVA = m_NOTE_IVA;
    rs.m_TOTALE_IMPONIBILE = m_TOTALE_IMPONIBILE.ToStoredString();
    rs.m_TOTALE_IVA = m_TOTALE_IVA.ToStoredString();
}

/*
 * Holds a priced variant, fills it from either of two record sets and gives its price with or
 * without VAT. Every price that is set goes through Set_PREZZO, which rounds it to the configured
 * precision. The VAT methods work from that rounded price and leave their own result unrounded.
 */
#include "data/warehouse/CDomainArticoloVariante.h"
#include "data/core/CConfigReader.h"
#include "platform/LocaleService.h"
#include "warehouse/CArticoloVarianteCompletoSet.h"
#include "warehouse/CArticoloVarianteSet.h"
#include "data/warehouse/DomainRounding.h"
#include "data/warehouse/DomainRows.h"

CDomainArticoloVariante::CDomainArticoloVariante(CDatabase* database) : CDomainClass(database) {
    // Read once per object and needed before the first Set_PREZZO; the next line then puts the
    // initial zero through the same rounding.
    m_nPrecisionePrezzi = CConfigReader::GetParamAsInt(database, kPrecisionePrezzi);
    Set_PREZZO(m_PREZZO);
}

CDomainArticoloVariante::~CDomainArticoloVariante() = default;

void CDomainArticoloVariante::Set_PREZZO(const Decimal& value) {
    m_PREZZO = Rounded(value, m_nPrecisionePrezzi);
}

bool CDomainArticoloVariante::DB_Load() {
    // A new object has ID -1 and so returns here without a query.
    if (m_ID < 1)
        return false;
    return domain_rows::ReadRows<CArticoloVarianteCompletoSet>(
        GetDatabase(), QStringLiteral("ID = ?"), {qlonglong(m_ID)}, {}, true,
        [this](const CArticoloVarianteCompletoSet& rs) { FromRecordset(rs); });
}

// This set supplies no article or category description, so those two fields keep their previous
// values.
void CDomainArticoloVariante::FromRecordset(const CArticoloVarianteSet& rs) {
    m_ID = rs.m_ID;
    m_ARTICOLO_ID = rs.m_ID_ARTICOLO;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    Set_PREZZO(Decimal(rs.m_PREZZO, LOCALE_INVARIANT));
    m_F_PREZZO_IVATO = rs.m_F_PREZZO_IVATO;
    m_CATEGORIA_ID = rs.m_ID_CATEGORIA;
}

void CDomainArticoloVariante::FromRecordset(const CArticoloVarianteCompletoSet& rs) {
    m_ID = rs.m_ID;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    Set_PREZZO(Decimal(rs.m_PREZZO, LOCALE_INVARIANT));
    m_F_PREZZO_IVATO = rs.m_F_PREZZO_IVATO;
    m_ARTICOLO_ID = rs.m_ARTICOLO_ID;
    m_ARTICOLO_DESCRIZIONE = rs.m_ARTICOLO_DESCRIZIONE;
    m_CATEGORIA_ID = rs.m_CATEGORIA_ID;
    m_CATEGORIA_DESCRIZIONE = rs.m_CATEGORIA_DESCRIZIONE;
}

Decimal CDomainArticoloVariante::Get_PREZZO_IVA_ESCLUSA(const Decimal& aliquota) const {
    // A non-zero flag means the price already contains VAT: at rate 22, 12.20 becomes 12.20 / 1.22
    // = 10.00.
    return m_F_PREZZO_IVATO ? m_PREZZO / (Decimal(1) + aliquota / Decimal(100)) : m_PREZZO;
}

Decimal CDomainArticoloVariante::Get_PREZZO_IVA_INCLUSA(const Decimal& aliquota) const {
    return m_F_PREZZO_IVATO ? m_PREZZO : m_PREZZO * (Decimal(1) + aliquota / Decimal(100));
}

/*
 * Fills the short summary of a linked document from one of three recordsets and keeps its amounts
 * rounded. The precisions come from configuration when the object is built, and the Decimal
 * setters apply them, so a precision has to be in place before an amount is set. DB_Load reads the
 * search row of the current ID and passes it to the matching FromRecordset; the other two
 * overloads serve the link views through the shared leggiRef.
 */
#include "data/warehouse/CDomainDocumentoAssociato.h"
#include "data/core/CConfigReader.h"
#include "platform/LocaleService.h"
#include "warehouse/CDocumentiReferenziatiSet.h"
#include "warehouse/CDocumentiVuotiReferenziatiSet.h"
#include "warehouse/CRicercaDocumentoSet.h"
#include "data/warehouse/DomainRounding.h"
#include "data/warehouse/DomainRows.h"

CDomainDocumentoAssociato::CDomainDocumentoAssociato(CDatabase* database) : CDomainDocumentoBase(database) {
    m_PRECISIONE_TOTALI = CConfigReader::GetParamAsInt(database, kPrecisioneTotali);
    m_PRECISIONE_SCONTI = CConfigReader::GetParamAsInt(database, kPrecisioneSconti);
}

// The members start at their in-class defaults, so the precisions are 0 until the assignment
// copies them.
CDomainDocumentoAssociato::CDomainDocumentoAssociato(const CDomainDocumentoAssociato& other)
    : CDomainDocumentoBase(other) {
    *this = other;
}

CDomainDocumentoAssociato& CDomainDocumentoAssociato::operator=(const CDomainDocumentoAssociato& other) {
    CDomainDocumentoBase::operator=(other);
    // The precisions are copied before the amounts because the setters below round with this
    // object's own values. In the other order, a copy under construction would round its amounts
    // with precision 0.
    m_PRECISIONE_TOTALI = other.m_PRECISIONE_TOTALI;
    m_PRECISIONE_SCONTI = other.m_PRECISIONE_SCONTI;
    m_CAUSALE_ID = other.m_CAUSALE_ID;
    m_CAUSALE_DESCRIZIONE = other.m_CAUSALE_DESCRIZIONE;
    m_TIPO_DOCUMENTO = other.m_TIPO_DOCUMENTO;
    Set_TOTALE(other.m_TOTALE);
    Set_TOTALE_IVA(other.m_TOTALE_IVA);
    Set_SCONTO_EXTRA(other.m_SCONTO_EXTRA);
    return *this;
}

CDomainDocumentoAssociato::~CDomainDocumentoAssociato() = default;

void CDomainDocumentoAssociato::Set_TOTALE(const Decimal& value) {
    m_TOTALE = Rounded(value, m_PRECISIONE_TOTALI);
}

// The text is read with the invariant locale, not the user's, and goes through the Decimal
// overload so that it is rounded too.
void CDomainDocumentoAssociato::Set_TOTALE(const QString& text) {
    Set_TOTALE(Decimal(text, LOCALE_INVARIANT));
}

void CDomainDocumentoAssociato::Set_TOTALE_IVA(const Decimal& value) {
    m_TOTALE_IVA = Rounded(value, m_PRECISIONE_TOTALI);
}

void CDomainDocumentoAssociato::Set_TOTALE_IVA(const QString& text) {
    Set_TOTALE_IVA(Decimal(text, LOCALE_INVARIANT));
}

void CDomainDocumentoAssociato::Set_SCONTO_EXTRA(const Decimal& value) {
    m_SCONTO_EXTRA = Rounded(value, m_PRECISIONE_SCONTI);
}

void CDomainDocumentoAssociato::Set_SCONTO_EXTRA(const QString& text) {
    Set_SCONTO_EXTRA(Decimal(text, LOCALE_INVARIANT));
}

// ID must be set beforehand, since it is the only search key; the remaining fields are written by
// the row callback.
bool CDomainDocumentoAssociato::DB_Load() {
    return domain_rows::Shown([this] {
        return domain_rows::ReadRows<CRicercaDocumentoSet>(
            GetDatabase(), QStringLiteral("ID_DOCUMENTO = ?"), {qlonglong(m_ID)}, {}, true,
            [this](const CRicercaDocumentoSet& rs) { FromRecordset(rs); });
    });
}

namespace {

// The columns every link view shares (REF_ prefix) or RICERCA_DOCUMENTO has plain; the year
// is the document date's.
template <class Set> void leggiRef(CDomainDocumentoAssociato& d, const Set& rs) {
    d.Set_ID(rs.m_REF_ID_DOCUMENTO);
    d.Set_NUMERO(rs.m_REF_NUMERO);
    d.Set_SERIE(rs.m_REF_SERIE);
    d.Set_DATA_DOCUMENTO(rs.m_REF_DATA_DOCUMENTO);
    d.Set_DATA_MOVIMENTO(rs.m_REF_DATA_MOVIMENTO);
    d.Set_CAUSALE_ID(rs.m_REF_CAUSALE_ID);
    d.Set_CAUSALE_DESCRIZIONE(rs.m_REF_CAUSALE_DESCRIZIONE);
    d.Set_TIPO_DOCUMENTO(rs.m_REF_TIPO_DOCUMENTO);
}

} // namespace

void CDomainDocumentoAssociato::FromRecordset(const CDocumentiReferenziatiSet& rs) {
    leggiRef(*this, rs);
    Set_TOTALE(rs.m_REF_TOTALE);
    Set_TOTALE_IVA(rs.m_REF_TOTALE_IVA);
    Set_SCONTO_EXTRA(rs.m_REF_SCONTO_EXTRA);
}

// The amounts are not touched here: they stay zero on a new object and keep their earlier values
// on a reused one.
void CDomainDocumentoAssociato::FromRecordset(const CDocumentiVuotiReferenziatiSet& rs) {
    leggiRef(*this, rs);
}

void CDomainDocumentoAssociato::FromRecordset(const CRicercaDocumentoSet& rs) {
    m_ID = rs.m_ID_DOCUMENTO;
    m_NUMERO = rs.m_NUMERO;
    m_SERIE = rs.m_SERIE;
    // Goes through the setter, unlike the plain assignments around it, because the setter also
    // brings m_ANNO in line with the date.
    Set_DATA_DOCUMENTO(rs.m_DATA_DOCUMENTO);
    m_DATA_MOVIMENTO = rs.m_DATA_MOVIMENTO;
    m_CAUSALE_ID = rs.m_ID_CAUSALE;
    m_CAUSALE_DESCRIZIONE = rs.m_DESC_CAUSALE;
    m_TIPO_DOCUMENTO = rs.m_TIPO_DOCUMENTO;
    Set_TOTALE(rs.m_TOTALE);
    Set_TOTALE_IVA(rs.m_TOTALE_IVA);
    Set_SCONTO_EXTRA(rs.m_SCONTO_EXTRA);
}

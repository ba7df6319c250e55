/*
 * Moves a VAT code between its fields and its table row, keeping the rate at the precision read at
 * construction. Loading filters by code and passes the row to FromRecordset; storing checks the
 * rate, opens or adds a row and fills it through ToRecordset. The two conversions mirror each
 * other, including the -1 that stands for a null cash-register code.
 */
#include "data/warehouse/CDomainIva.h"
#include "data/core/CConfigReader.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "warehouse/CIvaSet.h"
#include "data/warehouse/DomainRounding.h"

CDomainIva::CDomainIva(CDatabase* database)
    : CDomainClass(database), m_nPrecisioneIva(CConfigReader::GetParamAsInt(database, kPrecisioneIva)) {}

// The rate is rounded with the source's precision, so the copy needs no settings read of its own.
CDomainIva::CDomainIva(const CDomainIva& other)
    : CDomainClass(other), m_nPrecisioneIva(other.m_nPrecisioneIva), m_CODICE(other.m_CODICE),
      m_DESCRIZIONE(other.m_DESCRIZIONE), m_ALIQUOTA(Rounded(other.m_ALIQUOTA, other.m_nPrecisioneIva)),
      m_CODICE_CASSA(other.m_CODICE_CASSA), m_NOTE(other.m_NOTE) {}

CDomainIva::~CDomainIva() = default;

void CDomainIva::Set_ALIQUOTA(const Decimal& value) {
    m_ALIQUOTA = Rounded(value, m_nPrecisioneIva);
}

// The text is read in invariant notation, as the set holds it, not in the user's.
void CDomainIva::Set_ALIQUOTA(const QString& text) {
    Set_ALIQUOTA(Decimal(text, LOCALE_INVARIANT));
}

bool CDomainIva::DB_Load() {
    if (m_CODICE.isEmpty())
        return false;
    CIvaSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("CODICE = ?");
    rs.setFilterParams({m_CODICE});
    rs.Open();
    if (rs.IsEOF())
        return false;
    FromRecordset(rs);
    return true;
}

void CDomainIva::FromRecordset(const CIvaSet& rs) {
    m_CODICE = rs.m_CODICE;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    Set_ALIQUOTA(rs.m_ALIQUOTA);
    // Null becomes -1 so that 0 remains a usable cash-register code; ToRecordset turns it back.
    m_CODICE_CASSA = rs.IsFieldNull(&rs.m_CODICE_CASSA) ? -1 : rs.m_CODICE_CASSA;
    m_NOTE = rs.m_NOTE;
}

void CDomainIva::ToRecordset(CIvaSet& rs) const {
    rs.m_CODICE = m_CODICE;
    rs.m_DESCRIZIONE = m_DESCRIZIONE;
    rs.m_ALIQUOTA = m_ALIQUOTA.ToStoredString();
    rs.m_CODICE_CASSA = m_CODICE_CASSA;
    if (m_CODICE_CASSA < 0)
        rs.SetFieldNull(&rs.m_CODICE_CASSA);
    rs.m_NOTE = m_NOTE;
}

bool CDomainIva::DB_Update(EDB_Operation operation) {
    // Deletion skips the check, so a row already holding a negative rate can still be removed. The
    // zero test lets through a zero that carries a minus sign.
    if (operation != DB_OP_DELETE && m_ALIQUOTA.IsNegative() && !m_ALIQUOTA.IsZero()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nL'aliquota del codice IVA \"%1\" non può essere negativa (%2%).")
                          .arg(m_CODICE, m_ALIQUOTA.ToString2(LOCALE_SYSTEM, false)),
                      MB_ICONEXCLAMATION);
        return false;
    }
    try {
        CIvaSet rs(GetDatabase());
        if (operation == DB_OP_ADDNEW) {
            // Matches no row that has a code, so existing rows are not read just to add one.
            rs.m_strFilter = QStringLiteral("CODICE IS NULL");
        } else {
            // The row is sought by the code held now, so an edit cannot rename a code: after
            // Set_CODICE it looks for the new one.
            rs.m_strFilter = QStringLiteral("CODICE = ?");
            rs.setFilterParams({m_CODICE});
        }
        rs.Open();
        if (operation != DB_OP_ADDNEW && rs.IsEOF())
            return false;
        if (operation == DB_OP_DELETE) {
            rs.Delete();
            return true;
        }
        if (operation == DB_OP_ADDNEW)
            rs.AddNew();
        else
            rs.Edit();
        ToRecordset(rs);
        rs.Update();
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

QString CDomainIva::GetDescrizioneCompleta() const {
    // One arg call fills all three places, so a "%3" inside a description stays as text.
    return QStringLiteral("%1 - %2 (%3%)").arg(m_CODICE, m_DESCRIZIONE, m_ALIQUOTA.ToString2(LOCALE_SYSTEM, false));
}

/*
 * Represents a batch identified by year and number, derives its printable code with an EAN-13
 * check digit, and loads, numbers and stores it. Reading goes through CLottoCompletoSet and
 * writing through CLottoSet, whose quantities differ by the document movements, so an edit
 * subtracts those before storing. The setters of year and number recompute the check digit; code
 * that assigns the fields directly has to call CalcolaCheckDigit afterwards. New batches take the
 * next number of their year and try again when another insert got there first.
 */
#include "data/warehouse/CDomainLotto.h"
#include "data/core/CConfigReader.h"
#include "dblib/CEANCode.h"
#include "dblib/CODBCRecordset.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "warehouse/CLottoCompletoSet.h"
#include "warehouse/CLottoSet.h"
#include "data/warehouse/DomainRounding.h"

namespace {

// The leading decimal digits of a text read as a number (0 when there are none).
long LeadingNumber(const QString& text) {
    // Reading stops at the first other character: "12a4" gives 12, while a leading space or sign
    // gives 0.
    long value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

bool IsKeyTaken(const CDBException& e) {
    // Either sign is enough: the return code or the wording of the message. Inserisci retries on
    // this answer alone, and other errors go on to its caller.
    return e.m_nRetCode == -803 || e.m_strError.contains(QLatin1String("PRIMARY or UNIQUE KEY"));
}

QString MessaggioLottoMancante(long anno, long numero) {
    return QStringLiteral("ATTENZIONE!\n\nIl lotto %1/%2 non esiste: potrebbe essere stato eliminato da un "
                          "altro utente.")
        .arg(anno)
        .arg(numero);
}

// A new batch that finds its number taken tries the following ones this many times.
constexpr int kTentativiNumero = 50;

} // namespace

CDomainLotto::CDomainLotto(CDatabase* database)
    : CDomainClass(database),
      m_nPrecisioneQuantita(CConfigReader::GetParamAsInt(database, kPrecisioneQuantita)),
      m_DATA_CREAZIONE(COleDateTime::GetCurrentTime()) {
    // A new batch belongs to the year of its creation date; without a valid date the year is -1,
    // for which no code is formed.
    m_ANNO = m_DATA_CREAZIONE.GetStatus() == COleDateTime::valid ? m_DATA_CREAZIONE.GetYear() : -1;
    m_DATA_SCADENZA.SetStatus(COleDateTime::null);
    m_QUANTITA_CARICATA = Rounded(Decimal(0), m_nPrecisioneQuantita);
    m_QUANTITA_SCARICATA = m_QUANTITA_CARICATA;
}

CDomainLotto::~CDomainLotto() = default;

void CDomainLotto::Delete() {
    // Valid only for an object created with new; the pointer must not be used afterwards.
    delete this;
}

// ---- Year, number and check digit ----

void CDomainLotto::Set_ANNO(long anno) {
    m_ANNO = anno;
    CalcolaCheckDigit();
}

void CDomainLotto::Set_ANNO(const QString& anno) {
    // Text that is not a whole number becomes 0, which counts as no year.
    Set_ANNO(anno.trimmed().toLong());
}

void CDomainLotto::Set_NUMERO(long numero) {
    m_NUMERO = numero;
    CalcolaCheckDigit();
}

void CDomainLotto::Set_NUMERO(const QString& numero) {
    Set_NUMERO(numero.trimmed().toLong());
}

void CDomainLotto::Get_NUMERO(QString& out, bool padded) const {
    // With padding, 42 becomes "00000042".
    out = padded ? QString::asprintf("%08ld", m_NUMERO) : QString::number(m_NUMERO);
}

QString CDomainLotto::TestoCodice(long anno, long numero) {
    // Year 2024 and number 37 give "202400000037". The widths are minimums: a number above
    // 99999999 makes the text longer than 12 characters, which the callers that need a check digit
    // test for.
    return QString::asprintf("%04ld%08ld", anno, numero);
}

void CDomainLotto::CalcolaCheckDigit() {
    // The check digit has meaning only while year and number are both at least 1; Get_CODICE
    // applies the same condition before using it.
    if (m_ANNO < 1 || m_NUMERO < 1)
        return;
    const QString text = TestoCodice(m_ANNO, m_NUMERO);
    const char digit = text.size() == 12 ? CEANCode::GetEAN13CheckDigit(text) : 0;
    m_CHECK_DIGIT = digit ? QString(QLatin1Char(digit)) : QString();
}

QString CDomainLotto::Get_CODICE() const {
    if (m_ANNO < 1 || m_NUMERO < 1)
        return {};
    // When no check digit could be computed, the code ends after the number. GetCodiceLotto
    // instead returns an empty text for a year and number that do not fit in 12 digits.
    return TestoCodice(m_ANNO, m_NUMERO) + m_CHECK_DIGIT.left(1);
}

void CDomainLotto::Set_CODICE(const QString& code) {
    if (code.isEmpty()) {
        m_ANNO = -1;
        m_NUMERO = -1;
    } else {
        // The first four characters are the year and the next eight the number: "202400000037"
        // plus its digit gives 2024 and 37. The digit in the text is not compared; it is computed
        // afresh below.
        m_ANNO = GetAnnoFromCodice(code);
        m_NUMERO = GetNumeroFromCodice(code);
    }
    CalcolaCheckDigit();
}

QString CDomainLotto::GetCodiceLotto(long anno, long numero) {
    if (anno < 1 || numero < 1)
        return {};
    const QString text = TestoCodice(anno, numero);
    if (text.size() != 12)
        return {};
    return text + QLatin1Char(CEANCode::GetEAN13CheckDigit(text));
}

long CDomainLotto::GetAnnoFromCodice(const QString& code) {
    return code.isEmpty() ? -1 : LeadingNumber(code.left(4));
}

long CDomainLotto::GetNumeroFromCodice(const QString& code) {
    return code.isEmpty() ? -1 : LeadingNumber(code.mid(4, 8));
}

long CDomainLotto::GetCheckDigitFromCodice(const QString& code) {
    return code.isEmpty() ? -1 : LeadingNumber(code.right(1));
}

// ---- Quantities ----

void CDomainLotto::Set_QUANTITA_CARICATA(const Decimal& value) {
    m_QUANTITA_CARICATA = Rounded(value, m_nPrecisioneQuantita);
}

void CDomainLotto::Set_QUANTITA_SCARICATA(const Decimal& value) {
    m_QUANTITA_SCARICATA = Rounded(value, m_nPrecisioneQuantita);
}

// ---- Rows ----

// The columns both sets have; the article's key is named differently in the view.
template <class Set> void CDomainLotto::CopiaRiga(const Set& rs, const QString& articolo) {
    // Going through the setters recomputes the check digit, which is right once the number has
    // followed the year. The quantities below also use their setters, so they are rounded to the
    // configured precision.
    Set_ANNO(rs.m_ANNO);
    Set_NUMERO(rs.m_NUMERO);
    m_DATA_CREAZIONE = rs.m_DATA_CREAZIONE;
    m_DATA_SCADENZA = rs.m_DATA_SCADENZA;
    m_ARTICOLO_ID = articolo;
    Set_QUANTITA_CARICATA(Decimal(rs.m_QUANTITA_CARICATA, LOCALE_INVARIANT));
    Set_QUANTITA_SCARICATA(Decimal(rs.m_QUANTITA_SCARICATA, LOCALE_INVARIANT));
    m_F_CHIUSO = rs.m_F_CHIUSO;
    m_CODICE_FORNITORE = rs.m_CODICE_FORNITORE;
}

void CDomainLotto::FromRecordset(const CLottoCompletoSet& rs) {
    CopiaRiga(rs, rs.m_ARTICOLO_ID);
    m_ARTICOLO_DESCRIZIONE = rs.m_ARTICOLO_DESCRIZIONE;
}

void CDomainLotto::FromRecordset(const CLottoSet& rs) {
    // This row has no article description to copy, so the one already held stays.
    CopiaRiga(rs, rs.m_ID_ARTICOLO);
}

void CDomainLotto::ToRecordset(CLottoSet& rs) const {
    rs.m_ANNO = m_ANNO;
    rs.m_NUMERO = m_NUMERO;
    rs.m_DATA_CREAZIONE = m_DATA_CREAZIONE;
    // A missing expiry date is written as an explicit NULL, because the object's date is then not
    // a valid value to store.
    if (m_DATA_SCADENZA.GetStatus() == COleDateTime::valid)
        rs.m_DATA_SCADENZA = m_DATA_SCADENZA;
    else
        rs.SetFieldNull(&rs.m_DATA_SCADENZA);
    rs.m_ID_ARTICOLO = m_ARTICOLO_ID;
    rs.m_F_CHIUSO = m_F_CHIUSO;
    rs.m_CODICE_FORNITORE = m_CODICE_FORNITORE;
    rs.m_QUANTITA_CARICATA = m_QUANTITA_CARICATA.ToStoredString();
    rs.m_QUANTITA_SCARICATA = m_QUANTITA_SCARICATA.ToStoredString();
}

// Replaces the quantities in the row with the part that does not come from document movements:
// with 100 loaded into the batch and 30 of it from movements, 70 is written. It must run after
// ToRecordset, which puts the full quantities there, and before Update. The sums travel as text so
// that they are parsed as exact decimals.
void CDomainLotto::QuantitaProprie(CLottoSet& rs) const {
    CODBCRecordset q(GetDatabase());
    const QByteArray sql =
        QStringLiteral("SELECT CAST(COALESCE(SUM(CARICATO), 0) AS VARCHAR(40)), "
                       "CAST(COALESCE(SUM(SCARICATO), 0) AS VARCHAR(40)) FROM MOVIMENTO_VOCE_DOCUMENTO "
                       "WHERE LOTTO_ANNO = %1 AND LOTTO_NUMERO = %2")
            .arg(m_ANNO)
            .arg(m_NUMERO)
            .toUtf8();
    q.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly);
    if (q.IsEOF())
        return;
    const Decimal caricato = m_QUANTITA_CARICATA - Decimal(q.GetString(0), LOCALE_INVARIANT);
    const Decimal scaricato = m_QUANTITA_SCARICATA - Decimal(q.GetString(1), LOCALE_INVARIANT);
    rs.m_QUANTITA_CARICATA = caricato.ToStoredString();
    rs.m_QUANTITA_SCARICATA = scaricato.ToStoredString();
}

// ---- Numbering ----

long CDomainLotto::NumeroSuccessivo() const {
    CODBCRecordset rs(GetDatabase());
    const QByteArray sql =
        QStringLiteral("SELECT MAX(NUMERO) AS NUMERO FROM LOTTO WHERE (ANNO = %1)").arg(m_ANNO).toUtf8();
    rs.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly);
    // MAX over a year without batches returns one row holding NULL, hence the test on the field as
    // well as on the end of the set; the first number is then 1. The number is not reserved, so
    // two workstations can get the same one.
    if (!rs.IsEOF() && !rs.Field(0).IsNull())
        return rs.GetLong(0) + 1;
    return 1;
}

void CDomainLotto::GeneraNumeroLotto() {
    // If the query fails, the user sees the error and the number stays -1, which Inserisci takes
    // as a request to number the batch itself.
    m_NUMERO = -1;
    try {
        m_NUMERO = NumeroSuccessivo();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    CalcolaCheckDigit();
}

// ---- Load and store ----

bool CDomainLotto::DB_Load() {
    try {
        CLottoCompletoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("(ANNO = ?) AND (NUMERO = ?)");
        rs.setFilterParams({QVariant::fromValue(m_ANNO), QVariant::fromValue(m_NUMERO)});
        rs.Open();
        // A batch that is not found gives false without a message, unlike a database error; the
        // fields keep their values.
        if (rs.IsEOF())
            return false;
        FromRecordset(rs);
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

void CDomainLotto::Inserisci() {
    if (m_NUMERO < 1)
        m_NUMERO = NumeroSuccessivo();
    // At most fifty inserts are made, the first included; the last failure goes to the caller. If
    // 12 is taken and the highest stored number is now 15, the next try uses 16; if the query
    // still answers 12, it uses 13.
    for (int tentativo = 1;; ++tentativo) {
        try {
            CLottoSet rs(GetDatabase());
            // No batch with a positive year and number matches, so the set opens without rows,
            // just to add one.
            rs.m_strFilter = QStringLiteral("(ANNO = -1) AND (NUMERO = -1)");
            rs.Open();
            rs.AddNew();
            // The number may have been changed directly above or by the last retry, so the digit
            // is brought back in line with it.
            CalcolaCheckDigit();
            ToRecordset(rs);
            rs.m_F_MODIFICA_MANUALE = 0;
            rs.Update();
            return;
        } catch (const CDBException& e) {
            if (!IsKeyTaken(e) || tentativo >= kTentativiNumero)
                throw;
        }
        // Taken by another workstation meanwhile: the highest number now, and never one
        // already tried.
        m_NUMERO = std::max(m_NUMERO + 1, NumeroSuccessivo());
    }
}

bool CDomainLotto::DB_Update(EDB_Operation operation) {
    // Other operations count as done without touching the database.
    if (operation != DB_OP_ADDNEW && operation != DB_OP_EDIT && operation != DB_OP_DELETE)
        return true;
    // Inserisci may move the number on several times before it fails. Putting the first value back
    // lets a batch that had no number be numbered afresh at the next attempt.
    const long numeroIniziale = m_NUMERO;
    try {
        if (operation == DB_OP_ADDNEW) {
            Inserisci();
            return true;
        }
        CLottoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("(ANNO = ?) AND (NUMERO = ?)");
        rs.setFilterParams({QVariant::fromValue(m_ANNO), QVariant::fromValue(m_NUMERO)});
        rs.Open();
        // The row can have been deleted since it was loaded; both edit and delete then stop with a
        // message.
        if (rs.IsEOF()) {
            AfxMessageBox(MessaggioLottoMancante(m_ANNO, m_NUMERO), MB_ICONEXCLAMATION);
            return false;
        }
        if (operation == DB_OP_DELETE) {
            rs.Delete();
            return true;
        }
        rs.Edit();
        // The order matters: ToRecordset fills in the full quantities and QuantitaProprie then
        // overwrites them. Reversed, the movements would be stored in the row as well and be
        // subtracted no longer.
        ToRecordset(rs);
        QuantitaProprie(rs);
        rs.m_F_MODIFICA_MANUALE = 1;
        rs.Update();
        return true;
    } catch (const CDBException& e) {
        if (operation == DB_OP_ADDNEW) {
            m_NUMERO = numeroIniziale;
            CalcolaCheckDigit();
        }
        AfxMessageBox(e);
        return false;
    }
}

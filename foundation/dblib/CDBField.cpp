/*
 * Implements a database field whose value has one kind at a time, tagged by m_dwType, next to a
 * separate null flag and the column's bind name, SQL type, precision and scale. The Set methods
 * replace the kind along with the value, whereas assigning a plain value converts it into the kind
 * the field already has and picks a new kind only when the field is DBVT_NULL. The As methods
 * convert the other way and give a neutral result for a null field. Exchange hands the current
 * value to the RFX function of its kind and returns the address that was passed. The helpers above
 * the class methods do the text and number conversions, clamping or truncating where a plain cast
 * would be undefined.
 */
#include "dblib/CDBField.h"
#include "platform/CFieldExchange.h"
#include "platform/SqlTypes.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include <QDateTime>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

// The number at the start of a text, the way atol reads it (leading blanks, a sign, digits;
// 0 when there is none), clamped to the range of long long instead of overflowing.
long long leadingInteger(const QString& text) {
    // The sign is kept apart and the digits gathered as an unsigned magnitude, because LLONG_MIN
    // has a magnitude one larger than LLONG_MAX. "  -12abc" gives -12 and "3.9" gives 3.
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    unsigned long long value = 0;
    bool overflow = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const unsigned digit = text[i].unicode() - u'0';
        // Tests before multiplying whether value * 10 + digit still fits. Once set, the overflow
        // flag stays set, so what the remaining digits do to value no longer matters.
        if (value > (ULLONG_MAX - digit) / 10)
            overflow = true;
        else
            value = value * 10 + digit;
    }
    // A negative number may reach 2^63 in magnitude, hence the + 1. The subtraction is done
    // unsigned, where wrapping is defined: for 5 it gives 2^64 - 5, which the cast turns into -5.
    if (negative)
        return overflow || value > static_cast<unsigned long long>(LLONG_MAX) + 1
                   ? LLONG_MIN
                   : static_cast<long long>(0 - value);
    return overflow || value > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX
                                                                          : static_cast<long long>(value);
}

// The number at the start of a text, the way atof reads it, always with '.' as the
// separator whatever the process locale is; 0 when there is none.
double leadingReal(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    // std::from_chars accepts a leading minus but no plus, so without this step "+1.5" would read
    // as 0.
    if (begin != end && *begin == '+')
        ++begin;
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value);
    // Text after the number is ignored, as in "2.5 kg", which gives 2.5. A number outside the
    // range of double is reported as an error and gives 0.
    return result.ec == std::errc() ? value : 0.0;
}

// A double truncated towards zero and kept inside the range of long long (NaN gives 0).
long long truncated(double value) {
    // NaN has to be caught first: it fails both range tests below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(value))
        return 0;
    // The literal rounds up to 2^63 as a double, so the test must be >= and not >. The next
    // smaller double is 2^63 - 1024, which fits in long long.
    if (value >= 9223372036854775807.0)
        return LLONG_MAX;
    if (value <= -9223372036854775808.0)
        return LLONG_MIN;
    return static_cast<long long>(value);
}

// Only a capital 'T' or '1' counts as true; 't' and 'Y' are false.
bool isTrueCharacter(QChar c) {
    return c == u'T' || c == u'1';
}

// Gives the Latin-1 code of the first character, or 0 both for an empty text and for a character
// outside Latin-1.
unsigned char firstCharacter(const QString& text) {
    return text.isEmpty() ? 0 : static_cast<unsigned char>(text[0].toLatin1());
}

QString fixedText(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// The fraction is dropped, so whatever goes through here is precise to the second.
COleDateTime fromTimestamp(const TIMESTAMP_STRUCT& ts) {
    return COleDateTime(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second);
}

// The parts of a date-time, each -1 when it is not valid, fraction 0.
TIMESTAMP_STRUCT toTimestamp(const COleDateTime& dt) {
    TIMESTAMP_STRUCT ts{};
    ts.year = static_cast<short>(dt.GetYear());
    ts.month = static_cast<unsigned short>(dt.GetMonth());
    ts.day = static_cast<unsigned short>(dt.GetDay());
    ts.hour = static_cast<unsigned short>(dt.GetHour());
    ts.minute = static_cast<unsigned short>(dt.GetMinute());
    ts.second = static_cast<unsigned short>(dt.GetSecond());
    ts.fraction = 0;
    return ts;
}

// The outcome of the parse is not reported separately; the caller has to go by the date-time it
// gets back.
COleDateTime parsedDateTime(const QString& text) {
    COleDateTime dt;
    dt.ParseDateTime(text, 0, LOCALE_USER_DEFAULT);
    return dt;
}

// A NUMERIC or DECIMAL text with a leading zero before a bare '.' and exactly `scale`
// decimals when it has fewer. A text that is not a plain number is left as it is.
QString completedNumeric(const QString& stored, int scale) {
    // The sign is set aside so that the zero lands between it and the point. With scale 2, "-.5"
    // becomes "-0.50", "12" becomes "12.00", and "1.234" stays as it is because decimals are added
    // but not cut.
    QString sign;
    QString body = stored;
    if (body.startsWith(u'-') || body.startsWith(u'+')) {
        sign = body.left(1);
        body.remove(0, 1);
    }
    int dots = 0;
    for (QChar c : body) {
        if (c == u'.')
            ++dots;
        else if (c < u'0' || c > u'9')
            return stored;
    }
    // A sign alone, an empty text or two points are not numbers. An exponent such as "1e5" was
    // already turned away in the loop.
    if (body.isEmpty() || dots > 1)
        return stored;
    if (body.startsWith(u'.'))
        body.prepend(u'0');
    if (scale > 0) {
        const qsizetype dot = body.indexOf(u'.');
        if (dot < 0)
            body += u'.' + QString(scale, u'0');
        else if (body.size() - dot - 1 < scale)
            body += QString(scale - (body.size() - dot - 1), u'0');
    }
    return sign + body;
}

// Stores a number into the field's current kind: `whole` is the value truncated, `real`
// the value, `text` its text form. False when the kind takes no number.
bool assignNumber(CDBVariant& f, long long whole, double real, const QString& text) {
    // Expects the caller to have given an untyped field its kind beforehand; DBVT_NULL, dates and
    // binaries end in the default and change nothing. The null flag is left to the caller, who
    // lowers it only on true.
    switch (f.m_dwType) {
    case DBVT_BOOL:
        f.m_boolVal = real != 0.0;
        return true;
    case DBVT_UCHAR:
        // Integers too large for the kind keep their low bits: 300 stored in a byte becomes 44.
        f.m_chVal = static_cast<unsigned char>(whole & 0xFF);
        return true;
    case DBVT_SHORT:
        f.m_iVal = static_cast<short>(whole);
        return true;
    case DBVT_LONG:
        f.m_lVal = static_cast<long>(whole);
        return true;
    case DBVT_SINGLE:
        f.m_fltVal = static_cast<float>(real);
        return true;
    case DBVT_DOUBLE:
        f.m_dblVal = real;
        return true;
    case DBVT_STRING:
        *f.m_pstring = text;
        return true;
    default:
        return false;
    }
}

// Needs nothing but operator< of the type, so one template serves numbers and QString alike.
template <typename T> int compareValues(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

CDBField::CDBField() = default;

CDBField::CDBField(const CDBField& other)
    : CDBVariant(other), m_nScale(other.m_nScale), m_nPrecision(other.m_nPrecision),
      m_nSQLType(other.m_nSQLType), m_strBindName(other.m_strBindName), m_bIsNull(other.m_bIsNull) {}

// Unlike the assignments of plain values, this takes over the other field whole, with its kind,
// column attributes and null flag. Self-assignment returns before CopyValueFrom touches the value.
CDBField& CDBField::operator=(const CDBField& other) {
    if (this == &other)
        return *this;
    CopyValueFrom(other);
    m_strBindName = other.m_strBindName;
    m_nSQLType = other.m_nSQLType;
    m_nPrecision = other.m_nPrecision;
    m_nScale = other.m_nScale;
    m_bIsNull = other.m_bIsNull;
    return *this;
}

// A CDBVariant has no bind name, SQL type, precision or scale to offer, so only the value is
// copied.
CDBField& CDBField::operator=(const CDBVariant& other) {
    if (this != &other)
        CopyValueFrom(other);
    return *this;
}

CDBField::~CDBField() = default;

// Releases the value and gives the field an empty value of `kind`.
void CDBField::SetKind(unsigned int kind) {
    // Has to come before the members are written: the new pointer or the zero would otherwise
    // overwrite the pointer to an object the field owns.
    Clear();
    switch (kind) {
    case DBVT_DATE:
        m_pdate = new TIMESTAMP_STRUCT{0, 0, 0, 0, 0, 0, 0};
        break;
    case DBVT_STRING:
        m_pstring = new QString;
        break;
    case DBVT_BINARY:
        m_pbinary = new CLongBinary;
        break;
    default:
        m_lVal = 0;
        break;
    }
    // The kind is written only once the storage it announces exists. The null flag is not touched
    // here; callers lower it after storing their value.
    m_dwType = kind;
}

// The Set methods discard the former kind: a text field given a long this way becomes a long
// field, while operator= would have kept it as text.
void CDBField::Set(long value) {
    SetKind(DBVT_LONG);
    m_lVal = value;
    m_bIsNull = false;
}

// There is no separate kind for int, so it is stored as a long.
void CDBField::Set(int value) {
    Set(static_cast<long>(value));
}

void CDBField::Set(short value) {
    SetKind(DBVT_SHORT);
    m_iVal = value;
    m_bIsNull = false;
}

void CDBField::Set(float value) {
    SetKind(DBVT_SINGLE);
    m_fltVal = value;
    m_bIsNull = false;
}

void CDBField::Set(double value) {
    SetKind(DBVT_DOUBLE);
    m_dblVal = value;
    m_bIsNull = false;
}

void CDBField::Set(bool value) {
    SetKind(DBVT_BOOL);
    m_boolVal = value;
    m_bIsNull = false;
}

// The length is only recorded as the precision of the column; a longer text is not cut to it.
void CDBField::Set(const QString& value, int length) {
    SetKind(DBVT_STRING);
    *m_pstring = value;
    m_nPrecision = length;
    m_bIsNull = false;
}

void CDBField::Set(const COleDateTime& value) {
    // The old value goes in either case. A date that is not valid returns before SetKind, so the
    // field gets no date kind and the null flag is not lowered here.
    Clear();
    if (value.GetStatus() != COleDateTime::valid)
        return;
    SetKind(DBVT_DATE);
    *m_pdate = toTimestamp(value);
    m_bIsNull = false;
}

// Numbers are true when not zero, but a byte is read as a character code: 'T' and '1' (49) are
// true, the byte value 1 is not. Dates and binaries give false.
bool CDBField::AsBool() const {
    if (IsNull())
        return false;
    switch (m_dwType) {
    case DBVT_BOOL:
        return m_boolVal;
    case DBVT_UCHAR:
        return m_chVal == 'T' || m_chVal == '1';
    case DBVT_SHORT:
        return m_iVal != 0;
    case DBVT_LONG:
        return m_lVal != 0;
    case DBVT_SINGLE:
        return m_fltVal != 0.0f;
    case DBVT_DOUBLE:
        return m_dblVal != 0.0;
    case DBVT_STRING:
        return !m_pstring->isEmpty() && isTrueCharacter(m_pstring->at(0));
    default:
        return false;
    }
}

unsigned char CDBField::AsChar() const {
    if (IsNull())
        return 0;
    switch (m_dwType) {
    case DBVT_BOOL:
        return m_boolVal ? 'T' : 'F';
    case DBVT_UCHAR:
        return m_chVal;
    case DBVT_SHORT:
        // Only the low byte is kept, so 300 gives 44. Real numbers are truncated first, so -1.5
        // goes through -1 to 255.
        return static_cast<unsigned char>(m_iVal & 0xFF);
    case DBVT_LONG:
        return static_cast<unsigned char>(m_lVal & 0xFF);
    case DBVT_SINGLE:
        return static_cast<unsigned char>(truncated(m_fltVal) & 0xFF);
    case DBVT_DOUBLE:
        return static_cast<unsigned char>(truncated(m_dblVal) & 0xFF);
    case DBVT_STRING:
        return firstCharacter(*m_pstring);
    default:
        return 0;
    }
}

// Kinds other than short and text go through AsLong. A value beyond 16 bits keeps its low part:
// 70000 gives 4464.
short CDBField::AsShort() const {
    if (IsNull())
        return 0;
    switch (m_dwType) {
    case DBVT_SHORT:
        return m_iVal;
    case DBVT_STRING:
        return static_cast<short>(leadingInteger(*m_pstring));
    default:
        return static_cast<short>(AsLong());
    }
}

// Fractions are cut towards zero and a text is read up to its first non-digit. Dates and binaries
// have no number and give 0, the same as a null field, so callers who must tell them apart need
// IsNull.
long CDBField::AsLong() const {
    if (IsNull())
        return 0;
    switch (m_dwType) {
    case DBVT_BOOL:
        return m_boolVal ? 1 : 0;
    case DBVT_UCHAR:
        return m_chVal;
    case DBVT_SHORT:
        return m_iVal;
    case DBVT_LONG:
        return m_lVal;
    case DBVT_SINGLE:
        return static_cast<long>(truncated(m_fltVal));
    case DBVT_DOUBLE:
        return static_cast<long>(truncated(m_dblVal));
    case DBVT_STRING:
        return static_cast<long>(leadingInteger(*m_pstring));
    default:
        return 0;
    }
}

float CDBField::AsFloat() const {
    // A float is returned directly; the rest takes the route through AsDouble, which also deals
    // with null.
    if (!IsNull() && m_dwType == DBVT_SINGLE)
        return m_fltVal;
    return static_cast<float>(AsDouble());
}

double CDBField::AsDouble() const {
    if (IsNull())
        return 0.0;
    switch (m_dwType) {
    case DBVT_BOOL:
        return m_boolVal ? 1.0 : 0.0;
    case DBVT_UCHAR:
        return m_chVal;
    case DBVT_SHORT:
        return m_iVal;
    case DBVT_LONG:
        return static_cast<double>(m_lVal);
    case DBVT_SINGLE:
        return m_fltVal;
    case DBVT_DOUBLE:
        return m_dblVal;
    case DBVT_STRING:
        return leadingReal(*m_pstring);
    default:
        return 0.0;
    }
}

COleDateTime CDBField::AsDate() const {
    // The status tells the two empty results apart: null for a field without a value, invalid for
    // a kind that cannot be read as a date (bool, byte, binary).
    COleDateTime dt;
    if (IsNull()) {
        dt.SetStatus(COleDateTime::null);
        return dt;
    }
    switch (m_dwType) {
    case DBVT_SHORT:
    case DBVT_LONG:
    case DBVT_SINGLE:
    case DBVT_DOUBLE:
        // Numbers count as seconds since 1 January 1970 UTC, taken by Qt in local time. AsLong
        // drops any fraction, so 86400.9 is the same instant as 86400.
        return COleDateTime(QDateTime::fromSecsSinceEpoch(AsLong()));
    case DBVT_DATE:
        return fromTimestamp(*m_pdate);
    case DBVT_STRING:
        return parsedDateTime(*m_pstring);
    default:
        dt.SetStatus(COleDateTime::invalid);
        return dt;
    }
}

QString CDBField::AsString() const {
    if (IsNull())
        return QString();
    switch (m_dwType) {
    case DBVT_BOOL:
        return m_boolVal ? QStringLiteral("T") : QStringLiteral("F");
    case DBVT_UCHAR:
        // A byte is written as its number, not as a character: a stored 'T' gives "84", while
        // AsChar gives 'T'.
        return QString::number(m_chVal);
    case DBVT_SHORT:
        return QString::number(m_iVal);
    case DBVT_LONG:
        return QString::number(m_lVal);
    case DBVT_SINGLE:
        // The decimals are fixed and trailing zeros stay: 0.5 gives "0.500000" here and fifteen
        // decimals from a double.
        return fixedText(m_fltVal, 6);
    case DBVT_DOUBLE:
        return fixedText(m_dblVal, 15);
    case DBVT_DATE:
        return fromTimestamp(*m_pdate).Format();
    case DBVT_STRING:
        // Exact numbers held as text are completed on the way out only, so ".5" with scale 2 reads
        // as "0.50" while the stored text stays ".5".
        if (m_nSQLType == SQL_NUMERIC || m_nSQLType == SQL_DECIMAL)
            return completedNumeric(*m_pstring, m_nScale);
        return *m_pstring;
    case DBVT_BINARY:
        return QString::fromUtf8(m_pbinary->m_data);
    default:
        return QString();
    }
}

// Small kinds are widened to the types QVariant handles: byte and short to int, long to qlonglong,
// float to double. A text comes out as stored, without the completion AsString does, and a binary
// gives an invalid QVariant.
QVariant CDBField::AsVariant() const {
    if (IsNull())
        return QVariant();
    switch (m_dwType) {
    case DBVT_BOOL:
        return m_boolVal;
    case DBVT_UCHAR:
        return static_cast<int>(m_chVal);
    case DBVT_SHORT:
        return static_cast<int>(m_iVal);
    case DBVT_LONG:
        return static_cast<qlonglong>(m_lVal);
    case DBVT_SINGLE:
        return static_cast<double>(m_fltVal);
    case DBVT_DOUBLE:
        return m_dblVal;
    case DBVT_DATE:
        return ToQDateTime(*m_pdate);
    case DBVT_STRING:
        return *m_pstring;
    default:
        return QVariant();
    }
}

// Returns the field's own object, not a copy. The caller must not delete it, nor keep it past a
// Set or another change of kind, which releases it.
CLongBinary* CDBField::AsBinary() const {
    if (IsNull() || m_dwType != DBVT_BINARY)
        return nullptr;
    return m_pbinary;
}

CDBField& CDBField::operator=(bool value) {
    if (m_dwType == DBVT_NULL)
        SetKind(DBVT_BOOL);
    switch (m_dwType) {
    case DBVT_BOOL:
        m_boolVal = value;
        break;
    // A byte gets the letter, not 1 or 0, because AsBool looks for 'T' or '1' when it reads a byte
    // back.
    case DBVT_UCHAR:
        m_chVal = value ? 'T' : 'F';
        break;
    case DBVT_STRING:
        *m_pstring = value ? QStringLiteral("T") : QStringLiteral("F");
        break;
    default:
        // Text was handled above, so the empty string passed here is not stored. Dates and
        // binaries refuse the value, and the early return leaves the null flag as it was.
        if (!assignNumber(*this, value ? 1 : 0, value ? 1.0 : 0.0, QString()))
            return *this;
        break;
    }
    m_bIsNull = false;
    return *this;
}

// Going through unsigned char keeps codes above 127 positive: a signed char of -23 arrives as 233.
CDBField& CDBField::operator=(char value) {
    return *this = static_cast<unsigned char>(value);
}

// An untyped field becomes a long and holds the character's code, so 'A' is stored as 65; a text
// field gets the character itself.
CDBField& CDBField::operator=(unsigned char value) {
    if (m_dwType == DBVT_NULL)
        SetKind(DBVT_LONG);
    switch (m_dwType) {
    case DBVT_BOOL:
        m_boolVal = value == 'T' || value == '1';
        break;
    case DBVT_UCHAR:
        m_chVal = value;
        break;
    case DBVT_STRING:
        *m_pstring = QString(QChar::fromLatin1(static_cast<char>(value)));
        break;
    default:
        if (!assignNumber(*this, value, value, QString()))
            return *this;
        break;
    }
    m_bIsNull = false;
    return *this;
}

CDBField& CDBField::operator=(short value) {
    if (m_dwType == DBVT_NULL)
        SetKind(DBVT_SHORT);
    // When the kind takes no number, the value and the null flag both stay as they were. The other
    // numeric assignments below follow the same rule.
    if (assignNumber(*this, value, value, QString::number(value)))
        m_bIsNull = false;
    return *this;
}

CDBField& CDBField::operator=(int value) {
    if (m_dwType == DBVT_NULL)
        SetKind(DBVT_LONG);
    if (assignNumber(*this, value, value, QString::number(value)))
        m_bIsNull = false;
    return *this;
}

CDBField& CDBField::operator=(long value) {
    if (m_dwType == DBVT_NULL)
        SetKind(DBVT_LONG);
    if (assignNumber(*this, value, static_cast<double>(value), QString::number(value)))
        m_bIsNull = false;
    return *this;
}

CDBField& CDBField::operator=(float value) {
    if (m_dwType == DBVT_NULL)
        SetKind(DBVT_SINGLE);
    if (assignNumber(*this, truncated(value), value, fixedText(value, 6)))
        m_bIsNull = false;
    return *this;
}

CDBField& CDBField::operator=(double value) {
    if (m_dwType == DBVT_NULL)
        SetKind(DBVT_DOUBLE);
    // A text field receives six decimals, fewer than AsString writes for a double field:
    // 0.123456789 is stored as "0.123457".
    if (assignNumber(*this, truncated(value), value, fixedText(value, 6)))
        m_bIsNull = false;
    return *this;
}

// Only date and text fields accept a date-time. Other kinds keep their value and null flag, so
// numbers are not turned into epoch seconds here although AsDate reads them that way.
CDBField& CDBField::operator=(const COleDateTime& value) {
    if (m_dwType == DBVT_NULL)
        SetKind(DBVT_DATE);
    switch (m_dwType) {
    case DBVT_DATE:
        *m_pdate = toTimestamp(value);
        break;
    case DBVT_STRING:
        *m_pstring = value.Format();
        break;
    default:
        return *this;
    }
    m_bIsNull = false;
    return *this;
}

// The text is parsed into the field's kind: "12abc" gives 12 in a long field. An empty text does
// not make the field null; it gives 0 or false and lowers the null flag.
CDBField& CDBField::operator=(const QString& value) {
    if (m_dwType == DBVT_NULL) {
        SetKind(DBVT_STRING);
        // Only a field that had no kind gets this precision; an existing text field keeps its own.
        m_nPrecision = 255;
    }
    switch (m_dwType) {
    case DBVT_BOOL:
        m_boolVal = !value.isEmpty() && isTrueCharacter(value[0]);
        break;
    case DBVT_UCHAR:
        m_chVal = firstCharacter(value);
        break;
    case DBVT_SHORT:
        m_iVal = static_cast<short>(leadingInteger(value));
        break;
    case DBVT_LONG:
        m_lVal = static_cast<long>(leadingInteger(value));
        break;
    case DBVT_SINGLE:
        m_fltVal = static_cast<float>(leadingReal(value));
        break;
    case DBVT_DOUBLE:
        m_dblVal = leadingReal(value);
        break;
    case DBVT_DATE:
        *m_pdate = toTimestamp(parsedDateTime(value));
        break;
    case DBVT_STRING:
        *m_pstring = value;
        break;
    default:
        return *this;
    }
    m_bIsNull = false;
    return *this;
}

// Without this overload a string literal would choose operator=(bool), since the language prefers
// the pointer-to-bool conversion to building a QString. The bytes are read as UTF-8.
CDBField& CDBField::operator=(const char* value) {
    return *this = QString::fromUtf8(value);
}

namespace {

// -1, 0 or 1 for two values of the same kind `kind`; dates by their parts.
int compareSameKind(const CDBVariant& a, const CDBVariant& b) {
    // The member of b is read by the kind of a, so callers must have checked that the two kinds
    // agree.
    switch (a.m_dwType) {
    case DBVT_BOOL:
        return compareValues(int(a.m_boolVal), int(b.m_boolVal));
    case DBVT_UCHAR:
        return compareValues(a.m_chVal, b.m_chVal);
    case DBVT_SHORT:
        return compareValues(a.m_iVal, b.m_iVal);
    case DBVT_LONG:
        return compareValues(a.m_lVal, b.m_lVal);
    case DBVT_SINGLE:
        return compareValues(a.m_fltVal, b.m_fltVal);
    case DBVT_DOUBLE:
        return compareValues(a.m_dblVal, b.m_dblVal);
    case DBVT_STRING:
        return compareValues(*a.m_pstring, *b.m_pstring);
    // Dates also end here and would count as equal, which is why callers compare them before
    // calling.
    default:
        return 0;
    }
}

// Compares the stored parts directly, fraction included, without building a COleDateTime.
bool sameDateParts(const TIMESTAMP_STRUCT& a, const TIMESTAMP_STRUCT& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second && a.fraction == b.fraction;
}

bool equalVariants(const CDBVariant& a, const CDBVariant& b) {
    if (a.m_dwType != b.m_dwType)
        return false;
    if (a.m_dwType == DBVT_DATE)
        return sameDateParts(*a.m_pdate, *b.m_pdate);
    return compareSameKind(a, b) == 0;
}

} // namespace

bool CDBField::operator<(const CDBField& other) const {
    // Values of different kinds are not converted to each other: <, > and == all give false. A
    // false result of one therefore does not imply the opposite order.
    if (m_dwType != other.m_dwType)
        return false;
    if (m_dwType == DBVT_NULL || m_dwType == DBVT_BINARY)
        return true;
    // Dates are ordered as COleDateTime values, down to whole seconds. Texts below go by QString's
    // own order, which is case-sensitive.
    if (m_dwType == DBVT_DATE)
        return fromTimestamp(*m_pdate) < fromTimestamp(*other.m_pdate);
    return compareSameKind(*this, other) < 0;
}

bool CDBField::operator>(const CDBField& other) const {
    if (m_dwType != other.m_dwType)
        return false;
    if (m_dwType == DBVT_NULL || m_dwType == DBVT_BINARY)
        return true;
    if (m_dwType == DBVT_DATE)
        return fromTimestamp(*m_pdate) > fromTimestamp(*other.m_pdate);
    return compareSameKind(*this, other) > 0;
}

bool CDBField::operator==(const CDBField& other) const {
    // The cast selects the CDBVariant overload; without it this operator would call itself without
    // end. Bind name, SQL type, precision and scale play no part in equality.
    return *this == static_cast<const CDBVariant&>(other);
}

bool CDBField::operator==(const CDBVariant& other) const {
    if (m_dwType != other.m_dwType)
        return false;
    if (m_dwType == DBVT_NULL || m_dwType == DBVT_BINARY)
        return true;
    return equalVariants(*this, other);
}

// Adds only within one kind, with no conversion: a long added to a double field changes nothing.
// Texts are joined, and a byte wraps, so 200 plus 100 gives 44. Bools, dates and binaries stay as
// they are, and the null flag is not updated.
CDBField& CDBField::operator+=(const CDBField& other) {
    if (m_dwType != other.m_dwType)
        return *this;
    switch (m_dwType) {
    case DBVT_UCHAR:
        m_chVal = static_cast<unsigned char>(m_chVal + other.m_chVal);
        break;
    case DBVT_SHORT:
        m_iVal = static_cast<short>(m_iVal + other.m_iVal);
        break;
    case DBVT_LONG:
        m_lVal += other.m_lVal;
        break;
    case DBVT_SINGLE:
        m_fltVal += other.m_fltVal;
        break;
    case DBVT_DOUBLE:
        m_dblVal += other.m_dblVal;
        break;
    case DBVT_STRING:
        *m_pstring += *other.m_pstring;
        break;
    default:
        break;
    }
    return *this;
}

// The returned address lies in the field, in an object it owns or, for a bool, in the caller's
// buffer. While a recordset is bound to it, the field must not change kind, since SetKind releases
// the old object, and boolBuffer must stay alive.
void* CDBField::Exchange(CFieldExchange* pFX, const char* name, BOOL& boolBuffer, int textLength, int textType,
                         short textScale) {
    switch (m_dwType) {
    case DBVT_BOOL:
        // RFX_Bool works on a BOOL, so the member travels through the buffer. During Fixup the
        // buffer already holds the fetched value, and copying the member in would overwrite it;
        // the copy goes the other way after the call.
        if (pFX->m_nOperation != CFieldExchange::Fixup)
            boolBuffer = m_boolVal ? TRUE : FALSE;
        RFX_Bool(pFX, name, boolBuffer);
        if (pFX->m_nOperation == CFieldExchange::Fixup)
            m_boolVal = boolBuffer != FALSE;
        return &boolBuffer;
    case DBVT_UCHAR:
        RFX_Byte(pFX, name, m_chVal);
        return &m_chVal;
    case DBVT_SHORT: {
        // The value is saved before m_lVal is written, since the members of the variant share
        // storage. The field stays a long from here on, so the address handed out below agrees
        // with its kind and later calls go straight to the long case.
        const short value = m_iVal;
        m_dwType = DBVT_LONG;
        m_lVal = value;
        [[fallthrough]];
    }
    case DBVT_LONG:
        RFX_Long(pFX, name, m_lVal);
        return &m_lVal;
    case DBVT_SINGLE:
        RFX_Single(pFX, name, m_fltVal);
        return &m_fltVal;
    case DBVT_DOUBLE:
        RFX_Double(pFX, name, m_dblVal);
        return &m_dblVal;
    case DBVT_DATE:
        RFX_Date(pFX, name, *m_pdate);
        return m_pdate;
    case DBVT_STRING:
        RFX_Text(pFX, name, *m_pstring, textLength, textType, textScale);
        return m_pstring;
    case DBVT_BINARY:
        RFX_LongBinary(pFX, name, *m_pbinary);
        return m_pbinary;
    // A field that has no kind yet exchanges nothing, and the null pointer tells the caller that
    // no address was passed.
    default:
        return nullptr;
    }
}

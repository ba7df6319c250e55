/*
 * Reads rows of an SQL source into bound member variables and writes the current row back. Open
 * registers the members through DoFieldExchange, execute builds and runs the statement, and Move
 * picks a row and has fixup run the exchange that fills them. A snapshot holds its rows in memory
 * and can be written, while a forward-only set holds one row at a time. AddNew and Edit save the
 * members before the program changes them, and Update sends the columns marked dirty. Bound
 * columns match result columns by position, so the order of both must stay the same.
 */
#include "platform/CRecordset.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CDatabaseCharset.h"
#include "platform/CLongBinary.h"
#include "platform/COleDateTime.h"
#include "platform/CRecordsetPrivate.h"
#include "platform/CSqlTranslator.h"
#include "platform/CTime.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include <QDateTime>
#include <QVarLengthArray>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

IMPLEMENT_DYNAMIC(CRecordset, CObject)

using Field = CRecordset::Private::Field;
using Column = CRecordsetStatement::Column;

namespace {

// Reserved values that mean "not set" in a member with no room for a null. setPseudoNull puts them
// in, and bindValue writes them as NULL even when the field's null flag is off.
constexpr long kPseudoNullLong = LONG_MIN;
constexpr long long kPseudoNullBigInt = LLONG_MIN;
// Outside 0 and 1, so that it differs from both real readings of a flag.
constexpr BOOL kPseudoNullBool = 2;
constexpr time_t kPseudoNullTime = LLONG_MIN;

// The engine's type codes the column descriptions carry.
enum : int {
    kFbVarying = 448,
    kFbText = 452,
    kFbDouble = 480,
    kFbFloat = 482,
    kFbLong = 496,
    kFbShort = 500,
    kFbTimestamp = 510,
    kFbBlob = 520,
    kFbTime = 560,
    kFbDate = 570,
    kFbInt64 = 580,
    kFbBoolean = 32764,
};

// Year, month and day 0 are what isPseudoNullOf looks for. The 65535 in hour, minute and second is
// out of range, so that the value is no time of day either.
TIMESTAMP_STRUCT invalidTimestamp() { return TIMESTAMP_STRUCT{0, 0, 0, 65535, 65535, 65535, 0}; }

// The parts of a stored date, time or timestamp, straight from its day and time of day: a
// local date-time would ask the time-zone rules for every row, and a midnight skipped by a
// daylight-saving change would become 01:00.
TIMESTAMP_STRUCT stampParts(qint64 stamp) {
    QDate day;
    QTime time;
    CRecordsetRows::split(stamp, day, time);
    // A stamp without a valid day or time, or with a year that a signed short cannot hold, gives
    // all zeros. load takes year 0 as the sign of an invalid date.
    if (!day.isValid() || day.year() < 1 || day.year() > 32767 || !time.isValid())
        return TIMESTAMP_STRUCT{0, 0, 0, 0, 0, 0, 0};
    // The fraction counts nanoseconds: 250 ms becomes 250000000.
    return TIMESTAMP_STRUCT{static_cast<short>(day.year()),
                            static_cast<unsigned short>(day.month()),
                            static_cast<unsigned short>(day.day()),
                            static_cast<unsigned short>(time.hour()),
                            static_cast<unsigned short>(time.minute()),
                            static_cast<unsigned short>(time.second()),
                            static_cast<unsigned int>(time.msec()) * 1000000u};
}

// The kinds whose stampValue may be read. Callers convert the other kinds through text or a
// QDateTime.
bool isStampKind(CRecordsetRows::Kind kind) {
    return kind == CRecordsetRows::kTimestamp || kind == CRecordsetRows::kDate || kind == CRecordsetRows::kTime;
}

// The bytes of a date structure as a value that a QVariant can hold, so that an invalid or null
// date is saved and compared as exactly as a good one. Fit for types that hold no pointers.
template <typename T> QByteArray rawBytes(const T& v) {
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof(T));
}
template <typename T> void fromRaw(const QVariant& v, T& out) {
    const QByteArray b = v.toByteArray();
    // A value of another size is ignored and `out` keeps what it had, so that no structure is
    // filled in part.
    if (b.size() == sizeof(T))
        std::memcpy(static_cast<void*>(&out), b.constData(), sizeof(T));
}

// A null that still carries the type of its kind. Update recognises it by isNull() and writes the
// word NULL for it, and a query parameter passes it on as it is.
QVariant typedNull(CFieldExchange::Kind kind) {
    switch (kind) {
    case CFieldExchange::kText:
        return QVariant(QMetaType::fromType<QString>());
    case CFieldExchange::kLong:
    case CFieldExchange::kBigInt:
        return QVariant(QMetaType::fromType<qlonglong>());
    case CFieldExchange::kShort:
    case CFieldExchange::kInt:
    case CFieldExchange::kBool:
    case CFieldExchange::kByte:
        return QVariant(QMetaType::fromType<int>());
    case CFieldExchange::kDouble:
    case CFieldExchange::kSingle:
        return QVariant(QMetaType::fromType<double>());
    case CFieldExchange::kTimestamp:
    case CFieldExchange::kOleDate:
    case CFieldExchange::kTime:
        return QVariant(QMetaType::fromType<QDateTime>());
    case CFieldExchange::kBinary:
    case CFieldExchange::kLongBinary:
        return QVariant(QMetaType::fromType<QByteArray>());
    }
    return {};
}

// Tries ISO with milliseconds, then the form with a space between date and time, then a date
// alone, which is taken at midnight. Text that fits none of them gives an invalid date-time, which
// the caller must expect.
QDateTime parseDateTime(const QString& text) {
    const QString s = text.trimmed();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
    return dt;
}

// A quote inside the name is doubled. SQL compares a quoted name with its case, so the name must
// come in the spelling that the database stores.
QString quotedName(const QString& plainUpper) {
    return '"' + QString(plainUpper).replace('"', QStringLiteral("\"\"")) + '"';
}

// codice and [codice] both give CODICE, while "Codice" in double quotes keeps its case and has its
// doubled quotes undone. The result is what quotedName expects.
QString plainName(QString n) {
    n = n.trimmed();
    if (n.startsWith('[') && n.endsWith(']'))
        return n.mid(1, n.size() - 2).toUpper();
    if (n.startsWith('"') && n.endsWith('"'))
        return n.mid(1, n.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return n.toUpper();
}

// Brackets or quotes need at least one character between them. A bare name starts with a letter or
// an underscore, so A.B, a number and a text with spaces are refused.
bool isName(const QString& w) {
    if (w.isEmpty())
        return false;
    if ((w.startsWith('[') && w.endsWith(']')) || (w.startsWith('"') && w.endsWith('"')))
        return w.size() > 2;
    if (!(w[0].isLetter() || w[0] == '_'))
        return false;
    for (QChar c : w)
        if (!(c.isLetterOrNumber() || c == '_' || c == '$'))
            return false;
    return true;
}

// The words of an SQL text at parenthesis depth 0: quoted texts and names whole, a
// parenthesised group as "(", punctuation alone.
QStringList topLevelWords(const QString& s) {
    QStringList words;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        bool comment = false;
        const qsizetype after = CSqlTranslator::SkipLiteral(s, i, &comment);
        if (c.isSpace()) {
            ++i;
        } else if (after > i) {
            // A comment is passed over without becoming a word, so that a JOIN or UNION written in
            // one does not make relationOf refuse the source.
            if (!comment)
                words << s.mid(i, after - i);
            i = after;
        } else if (c == '[') {
            // A bracket that is never closed takes the rest of the text.
            const qsizetype j = s.indexOf(']', i);
            const qsizetype end = j < 0 ? n : j + 1;
            words << s.mid(i, end - i);
            i = end;
        } else if (c == '(') {
            // Runs to the matching parenthesis, so that the words of a subquery stay hidden from
            // relationOf. "SELECT A, (SELECT MAX(B) FROM T) FROM U" gives SELECT, A, a comma, "(",
            // FROM and U, and the FROM that counts is the one of U.
            int depth = 0;
            qsizetype j = i;
            for (; j < n; ++j) {
                // A parenthesis inside a quoted text closes nothing. A doubled quote reads here as
                // two texts side by side, which end at the same place.
                if (s[j] == '\'') {
                    for (++j; j < n && s[j] != '\''; ++j) {
                    }
                    continue;
                }
                if (s[j] == '(')
                    ++depth;
                else if (s[j] == ')' && --depth == 0)
                    break;
            }
            words << QStringLiteral("(");
            // When the group is never closed, j is at the end and the scan stops here.
            i = j + 1;
        } else if (c.isLetterOrNumber() || c == '_' || c == '$') {
            qsizetype j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == '_' || s[j] == '$'))
                ++j;
            words << s.mid(i, j - i);
            i = j;
        } else {
            words << QString(c);
            ++i;
        }
    }
    return words;
}

// The one table or view a bare name or a "SELECT ... FROM name [alias] [WHERE ...]" reads,
// upper-case; empty for anything else (joins, unions, groups, derived tables, procedures).
QString relationOf(const QString& source) {
    const QString s = source.trimmed();
    // A brace opens a call escape, which names no table to write to.
    if (s.isEmpty() || s.startsWith('{'))
        return {};
    // Other text counts only when the whole of it is one name. A statement that starts with WITH
    // or EXECUTE holds spaces and so fails isName.
    if (!s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        return isName(s) ? plainName(s) : QString();
    const QStringList w = topLevelWords(s);
    // With one of these words at depth 0, a row of the result no longer stands for one row of one
    // table, so the set must not be written.
    static const QSet<QString> refused = {QStringLiteral("UNION"),     QStringLiteral("JOIN"),
                                          QStringLiteral("GROUP"),     QStringLiteral("HAVING"),
                                          QStringLiteral("DISTINCT"),  QStringLiteral("INTERSECT"),
                                          QStringLiteral("EXCEPT"),    QStringLiteral("NATURAL")};
    qsizetype from = -1;
    for (qsizetype i = 0; i < w.size(); ++i) {
        const QString u = w[i].toUpper();
        if (refused.contains(u))
            return {};
        if (u == QLatin1String("FROM") && from < 0)
            from = i;
    }
    // A derived table shows up here as "(", which is no name, and is refused.
    if (from < 0 || from + 1 >= w.size() || !isName(w[from + 1]))
        return {};
    static const QSet<QString> after = {QStringLiteral("WHERE"), QStringLiteral("ORDER"), QStringLiteral("ROWS"),
                                        QStringLiteral("PLAN"),  QStringLiteral("FOR"),   QStringLiteral("WITH")};
    // After the table come an optional AS and an optional alias, and then either the end or a word
    // of `after`. "FROM A, B" leaves the comma and "FROM P(1)" leaves "(", so both are refused.
    qsizetype i = from + 2;
    if (i < w.size() && w[i].toUpper() == QLatin1String("AS"))
        ++i;
    if (i < w.size() && isName(w[i]) && !after.contains(w[i].toUpper()))
        ++i; // an alias
    if (i < w.size() && !after.contains(w[i].toUpper()))
        return {}; // a second table, a procedure's arguments, ...
    return plainName(w[from + 1]);
}

// A filter's comparisons of a column with a literal ("ID = 5", "(CODICE = 'A''B')") with the
// literals as "?" markers, so that a set requeried by key runs the statement it prepared.
// `values` gets every marker's value in text order (the given ones for the filter's own "?"),
// `literals` the positions of the literals among them. Numbers become whole numbers or exact
// texts, texts are unquoted. Anything less plain stays as written.
QString parameterizeFilter(const QString& filter, const QVariantList& given, QVariantList& values,
                           QVector<int>& literals, QVector<bool>& quoted) {
    // A piece of the filter, from `from` up to but not including `to`.
    struct Token {
        enum Kind { Name, Number, String, Op, Marker, Other } kind;
        qsizetype from, to;
    };
    QVarLengthArray<Token, 32> t;
    const qsizetype n = filter.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = filter[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == '\'') {
            // A doubled quote belongs to the text, so 'A''B' is one token and not two.
            qsizetype j = i + 1;
            for (; j < n; ++j)
                if (filter[j] == '\'') {
                    if (j + 1 < n && filter[j + 1] == '\'') {
                        ++j;
                        continue;
                    }
                    break;
                }
            // The limit keeps the token inside the filter when the closing quote is missing.
            t.push_back({Token::String, i, qMin(j + 1, n)});
            i = j + 1;
        } else if (c == '"' || c == '[') {
            const qsizetype j = filter.indexOf(c == '"' ? '"' : ']', i + 1);
            const qsizetype end = j < 0 ? n : j + 1;
            t.push_back({Token::Name, i, end});
            i = end;
        } else if (c.isDigit()) {
            qsizetype j = i;
            while (j < n && (filter[j].isDigit() || filter[j] == '.'))
                ++j;
            // Digits that run into a letter, as in 1e5 or 12A, are no plain number. They become
            // Other, which is never replaced by a marker.
            const bool glued = j < n && (filter[j].isLetter() || filter[j] == '_');
            t.push_back({glued ? Token::Other : Token::Number, i, j});
            i = j;
        } else if (c.isLetter() || c == '_') {
            qsizetype j = i;
            // The dot is part of the name, so that C.ID is one token and can stand before an
            // operator.
            while (j < n && (filter[j].isLetterOrNumber() || filter[j] == '_' || filter[j] == '$' || filter[j] == '.'))
                ++j;
            t.push_back({Token::Name, i, j});
            i = j;
        } else if (c == '=' || c == '<' || c == '>' || c == '!') {
            // Takes the following "=" and ">" along, so that <=, >=, <> and != are each one token.
            qsizetype j = i + 1;
            while (j < n && (filter[j] == '=' || filter[j] == '>'))
                ++j;
            t.push_back({Token::Op, i, j});
            i = j;
        } else if (c == '?') {
            t.push_back({Token::Marker, i, i + 1});
            ++i;
        } else {
            t.push_back({Token::Other, i, i + 1});
            ++i;
        }
    }
    auto text = [&](int k) { return QStringView(filter).mid(t[k].from, t[k].to - t[k].from); };
    // These words were read as Name tokens, but none of them can be the column of a comparison.
    auto isKeyword = [](QStringView word) {
        for (const char* k : {"AND", "OR", "NOT", "IS", "NULL", "LIKE", "IN", "BETWEEN"})
            if (word.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QString out;
    // End of the filter text already carried into `out`. It moves only when a literal is replaced,
    // so that everything between two literals, spaces included, is copied as written.
    qsizetype copied = 0;
    int given_i = 0;
    for (int k = 0; k < t.size(); ++k) {
        if (t[k].kind == Token::Marker) {
            // A marker of the filter's own stays in the text and takes the next given value. When
            // the list is too short, value() returns an invalid QVariant instead of failing.
            values << given.value(given_i++);
            continue;
        }
        if (t[k].kind != Token::Number && t[k].kind != Token::String)
            continue;
        // NAME OP [-]LITERAL, then the end, ")", AND, OR or ORDER
        int op = k - 1;
        // A minus sign belongs to the number only when an operator stands before it. For "ID = -5"
        // the walk goes back from 5 over "-" to "=" and to ID, and the text becomes "ID = ?" with
        // the value -5.
        const bool negative = op >= 0 && t[op].kind == Token::Other && text(op) == u"-" && t[k].kind == Token::Number;
        if (negative)
            --op;
        // Needs an operator with a name before it. In "CODICE LIKE 'A%'" the token before the text
        // is the name LIKE, so the literal stays, as do those of IN and BETWEEN lists.
        if (op < 1 || t[op].kind != Token::Op || t[op - 1].kind != Token::Name ||
            isKeyword(text(op - 1)))
            continue;
        // A literal followed by anything else is part of a larger expression: "ID = 5 + 1" stays
        // as written.
        if (k + 1 < t.size()) {
            const QStringView next = text(k + 1);
            auto is = [&next](const char* word) { return next.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
            if (!is(")") && !is("AND") && !is("OR") && !is("ORDER"))
                continue;
        }
        const qsizetype from = negative ? t[k - 1].from : t[k].from;
        QVariant v;
        if (t[k].kind == Token::String) {
            // Drops the outer quotes and undoes the doubled ones: 'A''B' is passed as A'B.
            v = text(k).mid(1, text(k).size() - 2).toString().replace(QStringLiteral("''"), QStringLiteral("'"));
        } else {
            const QString number = QStringView(filter).mid(from, t[k].to - from).toString();
            bool ok = false;
            const qlonglong whole = number.toLongLong(&ok);
            // A number that is not whole, such as 12.50, or that is too large for 64 bits is
            // passed as its text, so that no rounding to a double comes in.
            v = ok ? QVariant(whole) : QVariant(number);
        }
        out += QStringView(filter).mid(copied, from - copied);
        out += '?';
        copied = t[k].to;
        // Taken before the value is appended, so the position also counts the given markers: in "A
        // = ? AND B = 5" the literal has position 1. `quoted` grows in step, one entry for each
        // literal.
        literals << int(values.size());
        quoted << (t[k].kind == Token::String);
        values << v;
    }
    out += QStringView(filter).mid(copied);
    return out;
}

// The "not set" value of each kind, in the form of memberValueOf(); invalid for a byte,
// which has no spare value.
QVariant pseudoNull(CFieldExchange::Kind kind) {
    // Each case must have the same QVariant type as in memberValueOf, because isPseudoNullOf
    // compares the two.
    switch (kind) {
    case CFieldExchange::kText:
        // An empty text equals this one in a comparison, so an empty member counts as not set.
        return QString();
    case CFieldExchange::kLong:
        return qlonglong(kPseudoNullLong);
    case CFieldExchange::kShort:
        return int(SHRT_MIN);
    case CFieldExchange::kInt:
        return int(INT_MIN);
    case CFieldExchange::kBigInt:
        return qlonglong(kPseudoNullBigInt);
    case CFieldExchange::kBool:
        return int(kPseudoNullBool);
    case CFieldExchange::kByte:
        return {};
    case CFieldExchange::kDouble:
        return -DBL_MAX;
    case CFieldExchange::kSingle:
        return -FLT_MAX;
    case CFieldExchange::kTimestamp:
        return rawBytes(invalidTimestamp());
    case CFieldExchange::kOleDate: {
        // The null state is in the status, not in the number, which is 0 for a real date too.
        COleDateTime d(0.0);
        d.SetStatus(COleDateTime::null);
        return rawBytes(d);
    }
    case CFieldExchange::kTime:
        return rawBytes(CTime(kPseudoNullTime));
    case CFieldExchange::kBinary:
    case CFieldExchange::kLongBinary:
        return QByteArray();
    }
    return {};
}

// Reads through an untyped pointer, so `kind` must name the member's real type. The date kinds
// come back as raw bytes, which lets setMemberOf restore them with their status.
QVariant memberValueOf(const Field& f) {
    switch (f.kind) {
    case CFieldExchange::kText:
        return *static_cast<const QString*>(f.value);
    case CFieldExchange::kLong:
        return qlonglong(*static_cast<const long*>(f.value));
    case CFieldExchange::kShort:
        return int(*static_cast<const short*>(f.value));
    case CFieldExchange::kInt:
        return *static_cast<const int*>(f.value);
    case CFieldExchange::kBigInt:
        return qlonglong(*static_cast<const long long*>(f.value));
    case CFieldExchange::kBool:
        return int(*static_cast<const BOOL*>(f.value));
    case CFieldExchange::kByte:
        return uint(*static_cast<const BYTE*>(f.value));
    case CFieldExchange::kDouble:
        return *static_cast<const double*>(f.value);
    case CFieldExchange::kSingle:
        return *static_cast<const float*>(f.value);
    case CFieldExchange::kTimestamp:
        return rawBytes(*static_cast<const TIMESTAMP_STRUCT*>(f.value));
    case CFieldExchange::kOleDate:
        return rawBytes(*static_cast<const COleDateTime*>(f.value));
    case CFieldExchange::kTime:
        return rawBytes(*static_cast<const CTime*>(f.value));
    case CFieldExchange::kBinary:
        return *static_cast<const QByteArray*>(f.value);
    case CFieldExchange::kLongBinary:
        return static_cast<const CLongBinary*>(f.value)->m_data;
    }
    return {};
}

// Sets a member of a whole-number kind; false for the other kinds.
bool setWhole(Field& f, qint64 v) {
    // BOOL is left to the callers, because load reads it in its own way from a text column.
    switch (f.kind) {
    case CFieldExchange::kLong:
        *static_cast<long*>(f.value) = static_cast<long>(v);
        return true;
    case CFieldExchange::kShort:
        *static_cast<short*>(f.value) = static_cast<short>(v);
        return true;
    case CFieldExchange::kInt:
        *static_cast<int*>(f.value) = static_cast<int>(v);
        return true;
    case CFieldExchange::kBigInt:
        *static_cast<long long*>(f.value) = v;
        return true;
    case CFieldExchange::kByte:
        *static_cast<BYTE*>(f.value) = static_cast<BYTE>(v);
        return true;
    default:
        return false;
    }
}

// Restores a member from memberValueOf(), or clears it to its null reading when `v` is invalid.
void setMemberOf(Field& f, const QVariant& v) {
    // An invalid QVariant is what clears, not a null one. A number is then 0 and not its reserved
    // value, and the field's null flag tells it from a real 0. For a byte pseudoNull() is invalid
    // too, so setPseudoNull leaves it at 0.
    const bool clear = !v.isValid();
    if (setWhole(f, clear ? 0 : v.toLongLong()))
        return;
    switch (f.kind) {
    case CFieldExchange::kText:
        *static_cast<QString*>(f.value) = clear ? QString() : v.toString();
        break;
    case CFieldExchange::kBool:
        *static_cast<BOOL*>(f.value) = clear ? 0 : v.toInt();
        break;
    case CFieldExchange::kDouble:
        *static_cast<double*>(f.value) = clear ? 0.0 : v.toDouble();
        break;
    case CFieldExchange::kSingle:
        *static_cast<float*>(f.value) = clear ? 0.0f : v.toFloat();
        break;
    case CFieldExchange::kTimestamp:
        if (clear)
            *static_cast<TIMESTAMP_STRUCT*>(f.value) = invalidTimestamp();
        else
            fromRaw(v, *static_cast<TIMESTAMP_STRUCT*>(f.value));
        break;
    case CFieldExchange::kOleDate:
        if (clear) {
            auto* d = static_cast<COleDateTime*>(f.value);
            // The number is reset along with the status, so that no part of the old date remains.
            d->m_dt = 0.0;
            d->SetStatus(COleDateTime::null);
        } else {
            fromRaw(v, *static_cast<COleDateTime*>(f.value));
        }
        break;
    case CFieldExchange::kTime:
        if (clear)
            *static_cast<CTime*>(f.value) = CTime(time_t(0));
        else
            fromRaw(v, *static_cast<CTime*>(f.value));
        break;
    case CFieldExchange::kBinary:
        *static_cast<QByteArray*>(f.value) = clear ? QByteArray() : v.toByteArray();
        break;
    case CFieldExchange::kLongBinary:
        static_cast<CLongBinary*>(f.value)->SetData(clear ? QByteArray() : v.toByteArray());
        break;
    default: // the whole-number kinds, set above
        break;
    }
}

bool isPseudoNullOf(const Field& f) {
    // The two date kinds with a case of their own are tested by meaning and not by bytes. A
    // timestamp with day, month and year 0 is not set whatever its hour holds, and an OLE date
    // counts by its status alone.
    switch (f.kind) {
    case CFieldExchange::kByte:
        // Each of the 256 values is a real one, so a byte is NULL only through its null flag.
        return false;
    case CFieldExchange::kTimestamp: {
        const auto* ts = static_cast<const TIMESTAMP_STRUCT*>(f.value);
        return ts->year == 0 && ts->month == 0 && ts->day == 0;
    }
    case CFieldExchange::kOleDate:
        return static_cast<const COleDateTime*>(f.value)->GetStatus() == COleDateTime::null;
    default:
        return memberValueOf(f) == pseudoNull(f.kind);
    }
}

void setPseudoNull(Field& f) { setMemberOf(f, pseudoNull(f.kind)); }

// The member as a value for the engine; throws when it cannot be written.
QVariant bindValue(const Field& f) {
    // The null flag comes first: what the member holds no longer counts then. With the flag off,
    // the reserved value of a kind still gives NULL.
    if (f.null)
        return typedNull(f.kind);
    auto invalidDate = [&f]() {
        return CDBException(-1, QStringLiteral("Il campo %1 contiene una data non valida.").arg(f.column));
    };
    switch (f.kind) {
    case CFieldExchange::kText: {
        const QString& s = *static_cast<const QString*>(f.value);
        // An empty text is stored as NULL, not as a text of length 0.
        if (s.isEmpty())
            return typedNull(f.kind);
        // A maximum of 0 or less sets no limit. The length is counted in the UTF-16 units of
        // QString, and the check runs before anything is sent, so that the message can name the
        // column.
        if (f.maxLength > 0 && s.size() > f.maxLength)
            throw CDBException(-1, QStringLiteral("Il testo del campo %1 è lungo %2 caratteri: il massimo è %3.")
                                       .arg(f.column)
                                       .arg(s.size())
                                       .arg(f.maxLength));
        return s;
    }
    case CFieldExchange::kLong: {
        const long v = *static_cast<const long*>(f.value);
        if (v == kPseudoNullLong)
            return typedNull(f.kind);
        // A value within 32 bits goes as an int and a larger one, such as 3000000000, as 64 bits.
        if (v >= INT_MIN && v <= INT_MAX)
            return int(v);
        return qlonglong(v);
    }
    case CFieldExchange::kShort:
    case CFieldExchange::kInt:
    case CFieldExchange::kBigInt:
    case CFieldExchange::kBool:
    case CFieldExchange::kByte:
    case CFieldExchange::kDouble:
    case CFieldExchange::kSingle:
        if (isPseudoNullOf(f))
            return typedNull(f.kind);
        return memberValueOf(f);
    case CFieldExchange::kTimestamp: {
        const auto& ts = *static_cast<const TIMESTAMP_STRUCT*>(f.value);
        // Tested before the conversion: a timestamp with month and day 0 is no calendar date, and
        // would be refused as invalid instead of written as NULL.
        if (isPseudoNullOf(f))
            return typedNull(f.kind);
        const QDateTime dt = ToQDateTime(ts);
        if (!dt.isValid())
            throw invalidDate();
        return dt;
    }
    case CFieldExchange::kOleDate: {
        const auto& d = *static_cast<const COleDateTime*>(f.value);
        // The null status is sorted out first. Any other status but valid is an error, so that a
        // date typed wrongly is never stored as NULL unnoticed.
        if (d.GetStatus() == COleDateTime::null)
            return typedNull(f.kind);
        const QDateTime dt = d.ToQDateTime();
        if (d.GetStatus() != COleDateTime::valid || !dt.isValid())
            throw invalidDate();
        return dt;
    }
    case CFieldExchange::kTime: {
        const auto& t = *static_cast<const CTime*>(f.value);
        if (isPseudoNullOf(f))
            return typedNull(f.kind);
        return t.ToQDateTime();
    }
    case CFieldExchange::kBinary:
        return *static_cast<const QByteArray*>(f.value);
    case CFieldExchange::kLongBinary:
        return static_cast<const CLongBinary*>(f.value)->m_data;
    }
    return {};
}

short odbcType(const Column& c) {
    switch (c.type) {
    case kFbShort:
        // The engine keeps a NUMERIC column as a whole number with a scale. A short with scale 2
        // is therefore reported as SQL_NUMERIC, and one with scale 0 as SQL_SMALLINT. The long and
        // 64-bit types follow the same rule.
        return c.scale > 0 ? SQL_NUMERIC : SQL_SMALLINT;
    case kFbLong:
        return c.scale > 0 ? SQL_NUMERIC : SQL_INTEGER;
    case kFbInt64:
        return c.scale > 0 ? SQL_NUMERIC : SQL_BIGINT;
    case kFbFloat:
        return SQL_REAL;
    case kFbDouble:
        return SQL_DOUBLE;
    case kFbTimestamp:
        return SQL_TIMESTAMP;
    case kFbDate:
        return SQL_DATE;
    case kFbTime:
        return SQL_TIME;
    case kFbText:
        return SQL_CHAR;
    case kFbVarying:
        return SQL_VARCHAR;
    case kFbBlob:
        // Sub-type 1 is a text blob and is reported as long text. The others are reported as
        // binary.
        return c.subType == 1 ? SQL_LONGVARCHAR : SQL_LONGVARBINARY;
    case kFbBoolean:
        return SQL_BIT;
    default:
        return SQL_VARCHAR;
    }
}

} // namespace

QVariant CRecordset::Private::memberValue(const Field& f) { return memberValueOf(f); }
void CRecordset::Private::setMember(Field& f, const QVariant& v) { setMemberOf(f, v); }
bool CRecordset::Private::isPseudoNull(const Field& f) { return isPseudoNullOf(f); }

// Members from the value of result column `index` of the current row.
void CRecordset::Private::load(CRecordset& rs, Field& f, int index) {
    // A forward-only set keeps just the row it fetched last, at index 0, while m_current goes on
    // counting.
    const int row = rs.m_openType == forwardOnly ? 0 : int(rs.m_current);
    // A column that the result lacks, a position without a row and a database NULL all end the
    // same way: the flag is set and the member cleared, so that no value of the row before stays
    // in it.
    if (index >= rows.columnCount() || row < 0 || row >= rows.rowCount() || rows.isNull(row, index)) {
        f.null = true;
        Private::setMember(f, QVariant());
        return;
    }
    f.null = false;
    const CRecordsetRows::Kind kind = rows.kind(index);
    auto whole = [&]() -> qint64 {
        // Decimals are cut off, not rounded: 12.75 gives 12. A text is tried as a whole number
        // first, which keeps all digits of a large one, and then as a double. Kinds that hold no
        // number give 0.
        switch (kind) {
        case CRecordsetRows::kInt:
            return rows.intValue(row, index);
        case CRecordsetRows::kScaled:
        case CRecordsetRows::kDouble:
            return qint64(rows.doubleValue(row, index));
        case CRecordsetRows::kText: {
            bool ok = false;
            const QString t = rows.text(row, index).trimmed();
            const qint64 n = t.toLongLong(&ok);
            return ok ? n : qint64(t.toDouble());
        }
        default:
            return 0;
        }
    };
    // The way through a QDateTime, used for CTime members and for columns of another kind, whose
    // text is parsed. Timestamp and OLE date members take stampParts when the column is a stamp.
    auto stamp = [&]() -> QDateTime {
        switch (kind) {
        case CRecordsetRows::kTimestamp:
        case CRecordsetRows::kDate:
        case CRecordsetRows::kTime:
            return CRecordsetRows::toDateTime(rows.stampValue(row, index));
        default:
            return parseDateTime(rows.text(row, index));
        }
    };
    switch (f.kind) {
    case CFieldExchange::kText:
        if (kind == CRecordsetRows::kText)
            *static_cast<QString*>(f.value) = rows.textValue(row, index);
        else
            *static_cast<QString*>(f.value) = rows.text(row, index);
        break;
    case CFieldExchange::kLong:
    case CFieldExchange::kShort:
    case CFieldExchange::kInt:
    case CFieldExchange::kBigInt:
    case CFieldExchange::kByte:
        setWhole(f, whole());
        break;
    case CFieldExchange::kBool:
        if (kind == CRecordsetRows::kText) {
            // In a text column the first character decides: T or 1 is true and any other is false,
            // a lower-case t included.
            const QChar c = rows.firstChar(row, index);
            *static_cast<BOOL*>(f.value) = c == 'T' || c == '1';
        } else {
            *static_cast<BOOL*>(f.value) = whole() != 0;
        }
        break;
    case CFieldExchange::kDouble:
        *static_cast<double*>(f.value) = rows.doubleValue(row, index);
        break;
    case CFieldExchange::kSingle:
        *static_cast<float*>(f.value) = static_cast<float>(rows.doubleValue(row, index));
        break;
    case CFieldExchange::kTimestamp:
        *static_cast<TIMESTAMP_STRUCT*>(f.value) =
            isStampKind(kind) ? stampParts(rows.stampValue(row, index)) : ToTimestampStruct(stamp());
        break;
    case CFieldExchange::kOleDate:
        if (isStampKind(kind)) {
            const TIMESTAMP_STRUCT ts = stampParts(rows.stampValue(row, index));
            COleDateTime& date = *static_cast<COleDateTime*>(f.value);
            // Year 0 comes from stampParts for a stamp it could not split. The member then becomes
            // invalid and not null, since the column does hold a value.
            if (ts.year == 0)
                date.SetStatus(COleDateTime::invalid);
            else
                date.SetDateTime(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second);
        } else {
            *static_cast<COleDateTime*>(f.value) = COleDateTime(stamp());
        }
        break;
    case CFieldExchange::kTime:
        *static_cast<CTime*>(f.value) = CTime(stamp());
        break;
    case CFieldExchange::kBinary:
        *static_cast<QByteArray*>(f.value) = rows.bytes(row, index);
        break;
    case CFieldExchange::kLongBinary:
        static_cast<CLongBinary*>(f.value)->SetData(rows.bytes(row, index));
        break;
    }
}

// The connection need not be open yet, or even given: Open checks both.
CRecordset::CRecordset(CDatabase* database) : m_pDatabase(database), d(std::make_unique<Private>()) {}

// Ends a statement that is still running before its holder goes.
CRecordset::~CRecordset() { Close(); }

QString CRecordset::GetDefaultConnect() { return QStringLiteral("ODBC;DSN="); }
QString CRecordset::GetDefaultSQL() { return {}; }
// The base class binds nothing. A set without bound columns reads a named table with "SELECT *",
// and its values are reached through GetFieldValue.
void CRecordset::DoFieldExchange(CFieldExchange*) {}

void CRecordset::ThrowDBException(long retCode, const QString& statement) {
    Q_UNUSED(statement);
    throw CDBException(retCode, QStringLiteral("Errore del database (codice %1).").arg(retCode));
}

int CRecordset::BoundColumnCount() const { return static_cast<int>(d->columns.size()); }

// The derived class has one DoFieldExchange for every pass. The operation tells the pass apart:
// naming the columns and parameters, filling the members, or marking what to write.
void CRecordset::runExchange(UINT operation) {
    CFieldExchange fx(operation, this);
    DoFieldExchange(&fx);
}

void CRecordset::describe() {
    // The Name pass fills these lists from the start, so they are emptied first, or each member
    // would be listed twice. The texts built before name the old columns and are dropped at the
    // end.
    d->columns.clear();
    d->params.clear();
    d->byPointer.clear();
    runExchange(CFieldExchange::Name);
    m_rebind = false;
    d->forgetBuilt();
}

void CRecordset::fixup() {
    // A changed binding is described again before any value is loaded, so that members and columns
    // match.
    if (m_rebind)
        describe();
    // Each bound column takes the result column at its own position, so a shorter result would
    // leave members without a source. A longer one is accepted.
    if (d->columns.size() > d->result.size())
        throw CDBException(-1, QStringLiteral("Il recordset collega %1 colonne ma l'interrogazione ne restituisce %2.")
                                   .arg(d->columns.size())
                                   .arg(d->result.size()));
    runExchange(CFieldExchange::Fixup);
}

BOOL CRecordset::Open(UINT openType, const char* sql, DWORD options) {
    if (m_open)
        Close();
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        throw CDBException(-1, QStringLiteral("La connessione al database non è aperta."));
    m_openType = openType == useDefaultType ? m_nDefaultType : openType;
    // Each type but forwardOnly becomes a snapshot, so the rest of the class has two cases to tell
    // apart.
    if (m_openType != forwardOnly)
        m_openType = snapshot;
    m_options = options;
    m_source = sql ? QString::fromUtf8(sql) : GetDefaultSQL();
    m_editMode = noMode;
    // Must come before execute, which takes the column list from the bound columns and the first
    // values from the bound parameters.
    describe();
    // Empty when the source is not one plain table or view. The set can then be read but
    // checkWritable refuses every write.
    m_table = relationOf(m_source);
    execute();
    // Set after execute, so that an Open that throws leaves the set closed, and before Move, which
    // refuses a closed set.
    m_open = true;
    // Position -1 with both flags off means "before the first step". Move then goes to the first
    // row, or sets both flags when there is none.
    m_current = -1;
    m_bof = m_eof = false;
    Move(1, SQL_FETCH_NEXT);
    return TRUE;
}

void CRecordset::release() {
    // Outside a transaction the driver keeps a statement's own transaction until the
    // statement goes: a statement that has done its work goes at once. One the connection
    // keeps ends its run and goes back.
    if (d->select && d->select->isStandalone())
        d->select->close();
    d->select.reset();
    // fetchForward looks at this flag first and reports the end once it is off.
    d->fetching = false;
}

void CRecordset::Close() {
    // The running statement goes first and then what was kept for the next ones. The bound members
    // keep their last values, and both position flags end up on, as for an empty set.
    release();
    d->forgetBuilt();
    d->writes.clear();
    d->rows.clear();
    d->deleted.clear();
    m_rowCount = 0;
    m_current = -1;
    m_bof = m_eof = true;
    m_open = false;
    m_editMode = noMode;
}

QString CRecordset::buildSelect(const QString& source, const QString& filter) {
    QString sql = source.trimmed();
    // A call escape takes neither a filter nor a sort.
    if (sql.startsWith('{'))
        return sql;
    // A whole statement (a SELECT, with common table expressions or not, a block, a call)
    // stands as written; a name is read through the bound columns.
    qsizetype end = 0;
    while (end < sql.size() && (sql[end].isLetter() || sql[end] == '_'))
        ++end;
    // The whole first word is compared, so a table whose name merely begins with SELECT still
    // counts as a name.
    const QStringView first = QStringView(sql).left(end);
    auto is = [&first](const char* word) { return first.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
    if (!is("SELECT") && !is("WITH") && !is("EXECUTE")) {
        QStringList cols;
        // A column left out by SetReadColumns keeps its place as a NULL, because members and
        // result match by position. With columns A and B of table T and only A to be read, the
        // text is "SELECT A, CAST(NULL AS VARCHAR(1)) FROM T".
        for (const Field& f : d->columns)
            cols << (m_readColumns.isEmpty() || m_readColumns.contains(f.column) ? f.sqlName
                                                                                : QStringLiteral("CAST(NULL AS VARCHAR(1))"));
        sql = QStringLiteral("SELECT ") + (cols.isEmpty() ? QStringLiteral("*") : cols.join(QStringLiteral(", "))) +
              QStringLiteral(" FROM ") + sql;
    }
    // Filter and sort are simply added at the end, so a source statement that is used with them
    // must not bring a WHERE or an ORDER BY of its own.
    if (!filter.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + filter;
    if (!m_strSort.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_strSort;
    return sql;
}

void CRecordset::SetReadColumns(const QStringList& columns) {
    m_readColumns.clear();
    // Upper-case, because buildSelect compares these names with the bound ones by case. With an
    // empty list every column is read.
    for (const QString& c : columns)
        m_readColumns << c.toUpper();
}

QVariantList CRecordset::bindValues() const {
    // In the order of the markers in the text: the parameters of the source come first, and those
    // of the filter, which buildSelect adds at the end, come last.
    QVariantList values;
    for (const Field& p : d->params)
        if (p.fieldType == CFieldExchange::inputParam || p.fieldType == CFieldExchange::inoutParam)
            values << bindValue(p);
    values << m_filterParams;
    return values;
}

void CRecordset::readOutputParams() {
    int column = 0;
    for (Field& p : d->params) {
        if (p.fieldType != CFieldExchange::outputParam && p.fieldType != CFieldExchange::inoutParam)
            continue;
        if (column < d->rows.columnCount() && d->rows.rowCount() > 0) {
            // load reads the row that m_current names, and no row is current yet, so position 0 is
            // set for this one call and then put back.
            const long saved = m_current;
            m_current = 0;
            d->load(*this, p, column);
            m_current = saved;
        } else {
            // Without a row the parameter becomes null, so that the result of an earlier call is
            // not taken for this one's.
            p.null = true;
            Private::setMember(p, QVariant());
        }
        // Counts output parameters only. With one in, one out and one in-out parameter, the out
        // reads column 0 and the in-out column 1.
        ++column;
    }
}

void CRecordset::execute() {
    // A procedure that writes may be refused by a key: told in Italian like any write.
    try {
        // The filter's literals as markers, unless the engine types one of them otherwise (a
        // number compared with a text column, a text with a date): then the filter as written.
        QVariantList filterValues;
        QVector<int> literals;
        QVector<bool> quoted;
        const QString filter = parameterizeFilter(m_strFilter, m_filterParams, filterValues, literals, quoted);
        QVariantList values;
        for (const Field& p : d->params)
            if (p.fieldType == CFieldExchange::inputParam || p.fieldType == CFieldExchange::inoutParam)
                values << bindValue(p);
        // The number of markers that the source itself uses. With two input parameters, the filter
        // value at position 0 belongs to marker 2 of the statement.
        const int first = int(values.size());
        values << filterValues;
        // A set requeried with the same filter shape and sort sends the statement it built last.
        if (d->metadataSerial != m_pDatabase->MetadataSerial()) {
            // The built texts and the row address rest on what the database said of its tables, so
            // they go when that has changed.
            d->forgetBuilt();
            d->metadataSerial = m_pDatabase->MetadataSerial();
        }
        Private::BuiltSelect& built = d->builtSelect;
        // The filter is compared in its marker form, so "ID = 5" followed by "ID = 6" needs no new
        // text, just another value.
        if (!built.valid || built.filter != filter || built.sort != m_strSort || built.source != m_source) {
            built.sql = m_pDatabase->TranslateSQL(buildSelect(m_source, filter));
            built.filter = filter;
            built.sort = m_strSort;
            built.source = m_source;
            built.valid = true;
        }
        QString sql = built.sql;
        // The old rows go before the statement runs, so that a run that fails cannot leave them
        // there as its result.
        d->rows.clear();
        d->deleted.clear();
        m_rowCount = 0;
        d->fetching = false;
        // The prepared SELECT runs again when it is the same text in the same transaction.
        // Outside a transaction it is prepared again: Qt's driver gives a statement prepared
        // outside one a transaction of its own, started by the prepare and ended only when the
        // statement goes, and runs it again in that same transaction. A statement kept across
        // Requery would read the rows as they were at its first run (its snapshot) and hold back
        // the engine's garbage collection while it lives.
        // Outside a transaction a SELECT the connection keeps prepared runs in a transaction of
        // its own for each run; inside one, the connection hands over the statement another set
        // prepared for the same text in it.
        const quint64 serial = m_pDatabase->TransactionSerial();
        // The serial tells one transaction from the next: a statement prepared in an earlier one
        // is not run again.
        const bool reuse = d->select && d->select->isPrepared() && m_strSQL == sql && m_pDatabase->InDriverTransaction() &&
                           d->select->boundSerial == serial;
        auto prepared = [this](const QString& text) { return m_pDatabase->ReadStatement(text); };
        if (!reuse) {
            release();
            // Without literals there is no marker type to check, and the text comes straight from
            // the filter as written.
            bool plain = literals.isEmpty();
            if (!plain) {
                try {
                    d->select = prepared(sql);
                    // Preparing tells the type that the engine gives each marker. For "CODICE = 5"
                    // on a VARCHAR column the marker is a text and the literal a number, so the
                    // filter runs as written and the engine converts as it does for literals.
                    const auto& params = d->select->parameters();
                    for (int i = 0; i < literals.size(); ++i) {
                        const int at = first + literals[i];
                        // A marker that the statement does not describe gets type 0. That is
                        // neither text nor number, so it also leads back to the filter as written.
                        const int type = at < params.size() ? params[at].type : 0;
                        const bool text = type == kFbVarying || type == kFbText;
                        const bool numeric = type == kFbShort || type == kFbLong || type == kFbInt64 ||
                                             type == kFbFloat || type == kFbDouble;
                        if (quoted[i] ? !text : !numeric)
                            plain = true;
                    }
                } catch (const CDBException&) {
                    // The marker form may be one that the engine cannot prepare. The filter as
                    // written is tried next, and if that fails too, its error is the one the
                    // caller gets.
                    plain = true;
                }
            }
            if (plain) {
                // Text and values change together: the literals are back in the text, so their
                // values must leave the list. The statement prepared for the check is released
                // before the new one is made.
                sql = m_pDatabase->TranslateSQL(buildSelect(m_source, m_strFilter));
                values = bindValues();
                release();
                d->select = prepared(sql);
            }
            // 0 marks a statement that is tied to no transaction of the connection.
            d->select->boundSerial = m_pDatabase->InDriverTransaction() ? serial : 0;
        } else {
            // Ends the earlier run, so that the statement can be executed again.
            d->select->close();
        }
        // The text that really ran. After a return to the filter as written it differs from the
        // marker text, so the next Requery does not reuse the statement and checks the types
        // again.
        m_strSQL = sql;
        CRecordsetStatement& st = *d->select;
        // A reused statement has the same columns, so their description and the passed check for
        // writing are kept. With a new statement, or when the counts disagree, both start again.
        if (!reuse || d->result.size() != st.columns().size() || d->rows.columnCount() != d->result.size()) {
            d->result = st.columns();
            d->rows.setColumns(st.kinds(), st.scales());
            d->writableChecked = false;
        }
        st.exec(values);

        bool hasOutput = false;
        for (const Field& p : d->params)
            hasOutput |= p.fieldType == CFieldExchange::outputParam || p.fieldType == CFieldExchange::inoutParam;
        // A call or block without a result. The row store is empty, so output parameters become
        // null, and the Move that follows finds an empty set.
        if (!st.returnsRows()) {
            d->result.clear();
            if (hasOutput)
                readOutputParams();
            if (!m_pDatabase->InDriverTransaction())
                release();
            return;
        }
        if (hasOutput) {
            // The one row fetched here carries the output parameters and is no record. It is
            // cleared once they are read, so that Move does not stop on it.
            st.fetch(d->rows);
            readOutputParams();
            d->rows.clear();
            d->result = d->columns.isEmpty() ? QVector<Column>() : d->result;
            release();
            return;
        }
        if (m_openType == snapshot) {
            // Each fetch adds a row to the store until there are no more. The statement is then no
            // longer needed: inside a transaction it is closed but kept for a Requery, outside one
            // it is released.
            while (st.fetch(d->rows)) {
            }
            m_rowCount = d->rows.rowCount();
            // One flag for each row, by the same index as the row store. Delete sets it and Move
            // reads it.
            d->deleted.assign(size_t(m_rowCount), false);
            if (m_pDatabase->InDriverTransaction())
                st.close();
            else
                release();
        } else {
            // The statement stays open. Each step forward fetches one row from it, until the end
            // or an error releases it.
            d->fetching = true;
        }
    } catch (CDBException& e) {
        // Caught by reference, so that the bare throw passes on the same exception that was handed
        // over to be explained.
        m_pDatabase->ExplainConstraint(e);
        throw;
    }
}

bool CRecordset::fetchForward() {
    if (!d->fetching || !d->select)
        return false;
    // Emptied before each fetch, so that the fetched row is always at index 0.
    d->rows.clear();
    bool got = false;
    try {
        got = d->select->fetch(d->rows);
    } catch (CDBException& e) {
        // Released first, so that a statement that failed holds no transaction open while the
        // error is explained.
        release();
        m_pDatabase->ExplainConstraint(e);
        throw;
    } catch (...) {
        release();
        throw;
    }
    if (!got) {
        release();
        return false;
    }
    // Counts the rows read so far, not those the query would return.
    ++m_rowCount;
    return true;
}

QVariant CRecordset::CurrentValue(int index) const {
    // Reads the stored row and not the members, so during an Edit it still gives the value as it
    // was read. addressRow and Update rely on this to find the row by its old key.
    const int row = m_openType == forwardOnly ? 0 : int(m_current);
    if (index < 0 || index >= d->rows.columnCount() || row < 0 || row >= d->rows.rowCount())
        return {};
    return d->rows.value(row, index);
}

void CRecordset::Move(long rows, WORD fetchType) {
    if (!m_open)
        throw CDBException(-1, QStringLiteral("Il recordset non è aperto."));
    // A move ends a pending AddNew or Edit without writing it.
    m_editMode = noMode;
    if (m_openType == forwardOnly) {
        // Going to the first row is allowed here just while no row has been read, where it means
        // the same as the next one.
        const bool atStart = m_current < 0;
        const bool next = fetchType == SQL_FETCH_NEXT || (fetchType == SQL_FETCH_RELATIVE && rows == 1) ||
                          (fetchType == SQL_FETCH_FIRST && atStart);
        if (!next)
            throw CDBException(-1, QStringLiteral("Operazione non consentita: il recordset si legge solo in avanti."));
        // On a set without rows m_current stays at -1, so another step finds the end again instead
        // of throwing.
        if (m_eof && !atStart)
            throw CDBException(-1, QStringLiteral("Impossibile spostarsi oltre la fine del recordset."));
        if (fetchForward()) {
            ++m_current;
            m_bof = m_eof = false;
            fixup();
        } else {
            // No row at all: with both flags on, the set shows as empty.
            if (atStart)
                m_bof = true;
            m_eof = true;
        }
        return;
    }

    // Passes over deleted rows in the direction of `step`. It may end at -1 or at m_rowCount,
    // which the checks below turn into the start or the end. With row 1 of three deleted, the next
    // from row 0 is row 2.
    auto nextLive = [this](long from, int step) {
        long i = from;
        while (i >= 0 && i < m_rowCount && d->deleted[size_t(i)])
            i += step;
        return i;
    };
    long target = m_current;
    switch (fetchType) {
    case SQL_FETCH_NEXT:
        if (m_eof)
            throw CDBException(-1, QStringLiteral("Impossibile spostarsi oltre la fine del recordset."));
        target = nextLive(m_current + 1, 1);
        break;
    case SQL_FETCH_PRIOR:
        if (m_bof)
            throw CDBException(-1, QStringLiteral("Impossibile spostarsi prima dell'inizio del recordset."));
        target = nextLive(m_current - 1, -1);
        break;
    case SQL_FETCH_FIRST:
        target = nextLive(0, 1);
        break;
    case SQL_FETCH_LAST:
        target = nextLive(m_rowCount - 1, -1);
        break;
    case SQL_FETCH_ABSOLUTE:
        // Positive positions count from 1 and negative ones from the end: of 10 rows, 3 is index 2
        // and -1 is index 9. Deleted rows are not passed over here, and IsDeleted tells when one
        // was reached.
        target = rows > 0 ? rows - 1 : m_rowCount + rows;
        break;
    case SQL_FETCH_RELATIVE:
    default:
        // The distance counts deleted rows too. Just a landing on one goes on to the next live row
        // in the same direction. A distance of 0 stays and loads the current row again.
        target = m_current + rows;
        if (rows > 0)
            target = nextLive(target, 1);
        else if (rows < 0)
            target = nextLive(target, -1);
        break;
    }
    if (m_rowCount == 0) {
        m_bof = m_eof = true;
        m_current = -1;
        return;
    }
    // The position past the end is m_rowCount, so that a step back from it lands on the last row.
    // Before the start it is -1, so that a step forward lands on row 0.
    if (target >= m_rowCount) {
        m_eof = true;
        m_bof = false;
        m_current = m_rowCount;
        return;
    }
    if (target < 0) {
        m_bof = true;
        m_eof = false;
        m_current = -1;
        return;
    }
    m_current = target;
    m_bof = m_eof = false;
    fixup();
}

// For a snapshot this is the number of rows read, deleted ones included. For a forward-only set it
// grows with each step.
long CRecordset::GetRecordCount() const { return m_rowCount; }

BOOL CRecordset::IsDeleted() const {
    // The range is checked first, since the position may be -1 or one past the last row, where
    // there is no flag.
    return m_openType != forwardOnly && m_current >= 0 && m_current < m_rowCount && d->deleted[size_t(m_current)];
}

BOOL CRecordset::CanUpdate() const {
    // A quick answer from the type, the options and the source. checkWritable also compares the
    // columns, so a write may still be refused after a TRUE here.
    return m_open && m_openType != forwardOnly && !(m_options & readOnly) && !m_table.isEmpty();
}

void CRecordset::checkWritable(const char* operation) const {
    if (!m_open)
        throw CDBException(-1, QStringLiteral("Il recordset non è aperto."));
    const QString what = QString::fromLatin1(operation);
    if (m_openType == forwardOnly || (m_options & readOnly))
        throw CDBException(-1, QStringLiteral("%1 non consentito: il recordset è di sola lettura.").arg(what));
    if (m_table.isEmpty())
        throw CDBException(-1, QStringLiteral("%1 non consentito: il recordset non legge da una sola tabella o vista "
                                              "(%2).")
                                   .arg(what, m_source.left(200)));
    // Every bound column must be that relation's own column, as it stands (checked once for
    // the columns the statement describes).
    if (d->writableChecked)
        return;
    for (int i = 0; i < d->columns.size() && i < d->result.size(); ++i) {
        const Column& c = d->result[i];
        // Refuses a computed column or one of another relation, whose name would otherwise go into
        // a write on this table.
        if (c.relation != m_table || c.origin != d->columns[i].column)
            throw CDBException(-1, QStringLiteral("%1 non consentito: la colonna %2 del recordset non è una colonna "
                                                  "di %3.")
                                       .arg(what, d->columns[i].column, m_table));
    }
    d->writableChecked = true;
}

void CRecordset::storeFields() {
    for (Field& f : d->columns) {
        // Value and null flag are saved apart, because a cleared number and a real 0 look the
        // same. With the dirty flags off, just what changes from here on is written.
        f.saved = Private::memberValue(f);
        f.savedNull = f.null;
        f.dirty = false;
    }
}

void CRecordset::restoreFields() {
    for (Field& f : d->columns) {
        Private::setMember(f, f.saved);
        f.null = f.savedNull;
        f.dirty = false;
    }
}

void CRecordset::AddNew() {
    checkWritable("Inserimento");
    // A second AddNew without an Update in between first brings back the row's own values.
    // Otherwise the blanks of the first would be saved over them and CancelUpdate could not
    // restore them.
    if (m_editMode == addnew)
        restoreFields();
    storeFields();
    // Each member starts as not set and not dirty. A column that stays so is left out of the
    // INSERT, and the table's default or trigger gives its value.
    for (Field& f : d->columns) {
        setPseudoNull(f);
        f.null = true;
        f.dirty = false;
    }
    m_editMode = addnew;
}

void CRecordset::Edit() {
    checkWritable("Modifica");
    // The position must be on a live row, since its stored values are what addresses the row in
    // the UPDATE.
    if (m_bof || m_eof || IsDeleted())
        throw CDBException(-1, QStringLiteral("Nessun record corrente da modificare."));
    // An AddNew that was given up leaves blanks in the members. The row's values must be back
    // before they are saved and edited.
    if (m_editMode == addnew)
        restoreFields();
    storeFields();
    m_editMode = edit;
}

void CRecordset::CancelUpdate() {
    if (m_editMode == noMode)
        return;
    // Also brings back the members of the current row after an AddNew, with no new read from the
    // database.
    restoreFields();
    m_editMode = noMode;
}

// A prepared write, kept by its text; prepared again once the transaction it ran in ended
// (unless it is one of ours, which runs in any).
// `kept`, when given, holds the statement the caller found for this text last time.
CRecordsetStatement& CRecordset::writeStatement(const QString& sql, std::shared_ptr<CRecordsetStatement>* kept) {
    const quint64 serial = m_pDatabase->TransactionSerial();
    // Serial 0 means that the statement has not been tied to a transaction yet. A standalone one
    // runs in any.
    auto usable = [serial](const std::shared_ptr<CRecordsetStatement>& st) {
        return st && st->isPrepared() && (st->isStandalone() || st->boundSerial == 0 || st->boundSerial == serial);
    };
    // The search goes from the cheapest to the dearest: the caller's own, this set's by text, the
    // transaction's, and at last a new one to prepare.
    if (kept && usable(*kept))
        return **kept;
    auto it = d->writes.find(sql);
    if (it != d->writes.end() && usable(*it)) {
        if (kept)
            *kept = *it;
        return **it;
    }
    // Inside a transaction, the statement another set prepared for the same text in it.
    std::shared_ptr<CRecordsetStatement> st = m_pDatabase->TransactionStatement(sql);
    if (!st) {
        st = std::make_shared<CRecordsetStatement>(m_pDatabase->Connection());
        st->prepare(sql);
        st->boundSerial = 0;
    }
    // Takes the place of an outdated statement with the same text. This entry also keeps the
    // statement alive while the caller works with the reference.
    d->writes.insert(sql, st);
    if (kept)
        *kept = st;
    return *st;
}

// Works out how the current row is addressed: the table's primary key (`unique`), the view's
// declared key, or every column; once for the set's binding.
void CRecordset::resolveAddress() {
    // Checked here as well as in execute, because the tables may have changed since the set was
    // last read.
    if (d->metadataSerial != m_pDatabase->MetadataSerial()) {
        d->forgetBuilt();
        d->metadataSerial = m_pDatabase->MetadataSerial();
    }
    Private::Address& a = d->address;
    if (a.known)
        return;
    const CDatabase::RelationInfo& rel = m_pDatabase->Relation(m_table);
    if (!rel.exists)
        throw CDBException(-1, QStringLiteral("Impossibile scrivere: %1 non è una tabella o una vista.").arg(m_table));
    auto indexOf = [this](const QString& column) {
        for (int i = 0; i < d->columns.size(); ++i)
            if (d->columns[i].column == column)
                return i;
        return -1;
    };
    QVector<int> keys;
    const QStringList& declared = rel.isView ? rel.viewKey : rel.primaryKey;
    for (const QString& k : declared) {
        const int i = indexOf(k);
        // A key counts only when each of its columns is bound. Of a key on A and B, A alone could
        // match several rows.
        if (i < 0) {
            keys.clear();
            break;
        }
        keys << i;
    }
    // The database enforces a table's primary key, so a write through it can touch one row at
    // most. The key of a view is merely declared, so such writes must stay undoable.
    const bool unique = !keys.isEmpty() && !rel.isView;
    if (keys.isEmpty()) {
        bool all = !rel.columns.isEmpty();
        // Without a key the row is found by comparing all its columns, so the set must read every
        // one of them.
        for (const QString& c : rel.columns)
            all = all && indexOf(c) >= 0;
        if (!all) {
            const QString why = rel.isView ? QStringLiteral("la vista %1 non dichiara una chiave").arg(m_table)
                                           : QStringLiteral("la tabella %1 non ha una chiave primaria").arg(m_table);
            throw CDBException(-1, QStringLiteral("Impossibile individuare il record da scrivere: %1 tra le colonne del "
                                                  "recordset, che non le legge tutte.")
                                       .arg(why));
        }
        // Blobs stay out of the comparison. Two rows that differ just in a blob therefore look
        // alike, and a write that hits both is undone by runWrite.
        for (int i = 0; i < d->columns.size(); ++i)
            if (!rel.blob.contains(d->columns[i].column))
                keys << i;
    }
    a.keys = keys;
    a.unique = unique;
    // Set last, so that an attempt that threw is worked out anew the next time.
    a.known = true;
}

// The condition that addresses the current row, with its values appended to `binds`.
QString CRecordset::addressRow(QVariantList& binds, bool& unique) {
    resolveAddress();
    const Private::Address& a = d->address;
    unique = a.unique;
    QStringList parts;
    for (int i : a.keys) {
        // The value as it was read. When another user has changed it since, the condition matches
        // no row and the caller reports that.
        const QVariant old = CurrentValue(i);
        const QString name = quotedName(d->columns[i].column);
        // In SQL "= NULL" is never true, so a null needs its own test and no value. With A = 5 and
        // B null the result is "A" = ? AND "B" IS NULL, with 5 as the one value.
        if (old.isNull()) {
            parts << name + QStringLiteral(" IS NULL");
        } else {
            parts << name + QStringLiteral(" = ?");
            binds << old;
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

// Runs a write; an undoable one (not addressed by a primary key) in a short transaction of
// its own or behind a savepoint, so that one that touches more than one row is undone.
// Returns the rows affected. A character the database lacks is named by its column, a refusal
// by a key by its table, field and value.
long CRecordset::runWrite(const QString& sql, const QVariantList& binds, bool undoable, const QVector<int>& written,
                          const QVariantList& values, std::shared_ptr<CRecordsetStatement>* kept) {
    // Must come before the statement is looked up: it may open a transaction, and which statement
    // is usable depends on the current one. Without it the token is -1 and is not used.
    const int token = undoable ? m_pDatabase->BeginUndoableWrite() : -1;
    long affected = 0;
    try {
        CRecordsetStatement& st = writeStatement(sql, kept);
        if (m_pDatabase->InDriverTransaction())
            st.boundSerial = m_pDatabase->TransactionSerial();
        st.exec(binds);
        affected = st.rowsAffected();
    } catch (CDBException& e) {
        // Undone before the error is explained, so that the write is settled whatever follows.
        if (undoable)
            m_pDatabase->EndUndoableWrite(token, false);
        // A refusal by a key is told in Italian, naming what it is about.
        using Op = CConstraintExplainer::Operation;
        // The kind of write is read from the first word of the text, which Update and Delete
        // always write in capitals. An INSERT counts as Other.
        m_pDatabase->ExplainConstraint(e, sql.startsWith(QLatin1String("DELETE"))   ? Op::Delete
                                          : sql.startsWith(QLatin1String("UPDATE")) ? Op::Update
                                                                                    : Op::Other);
        if (e.m_strError.contains(QLatin1String("Cannot transliterate"), Qt::CaseInsensitive)) {
            // The engine's own words follow the first line break. A message of one line is used
            // whole.
            const qsizetype at = e.m_strError.indexOf('\n');
            const QString engine = at < 0 ? e.m_strError : e.m_strError.mid(at + 1);
            // `written` and `values` go side by side: values[k] was meant for column written[k].
            // The first text with a character that the database lacks names the column, and
            // without one the error goes on as it was.
            for (int k = 0; k < written.size(); ++k) {
                const QString text = values[k].toString();
                if (!CDatabaseCharset::FirstMissing(text).isEmpty())
                    throw CDatabase::EngineException(e.m_nRetCode, engine, d->columns[written[k]].column, text);
            }
        }
        throw;
    }
    if (undoable)
        m_pDatabase->EndUndoableWrite(token, affected == 1);
    return affected;
}

BOOL CRecordset::Update() {
    if (m_editMode == noMode)
        throw CDBException(-1, QStringLiteral("Aggiornamento senza inserimento o modifica in corso."));
    checkWritable("Aggiornamento");
    const bool adding = m_editMode == addnew;
    // The exchange compares or flags the members, and the loop below takes those that are dirty
    // after it.
    runExchange(adding ? CFieldExchange::MarkForAddNew : CFieldExchange::MarkForUpdate);

    // The two lists go in step: values[k] belongs to the column with index written[k].
    QVariantList values;
    QVector<int> written;
    for (int i = 0; i < d->columns.size(); ++i) {
        const Field& f = d->columns[i];
        if (!f.dirty)
            continue;
        // May throw for a text that is too long or an invalid date. Nothing has been sent by then
        // and the edit is still pending, so the member can be corrected and Update called again.
        values << bindValue(f);
        written << i;
    }
    // Nothing changed, so nothing is sent, and FALSE tells this apart from a write. After an
    // AddNew the members return to the current row.
    if (written.isEmpty()) {
        if (adding)
            restoreFields();
        m_editMode = noMode;
        return FALSE;
    }

    // A NULL is written as the literal, never as a marker: the engine describes the marker of
    // a NOT NULL column as not nullable, and the driver would bind its value (0, an empty
    // text) in place of the NULL, so that a key its trigger should give would be stored as 0.
    QVariantList binds;
    // Nulls are left out here and written as NULL by `marker`, so markers and values stay equal in
    // number: for 5 and a null the text has "?, NULL" and the list holds 5 alone.
    for (const QVariant& v : values)
        if (!v.isNull())
            binds << v;
    auto marker = [&values](int k) { return values[k].isNull() ? QStringLiteral("NULL") : QStringLiteral("?"); };
    if (adding) {
        QStringList names;
        QStringList markers;
        for (int k = 0; k < written.size(); ++k) {
            names << quotedName(d->columns[written[k]].column);
            markers << marker(k);
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(quotedName(m_table), names.join(QStringLiteral(", ")),
                                     markers.join(QStringLiteral(", ")));
        // Not undoable, since this INSERT adds a single row and so can touch no others.
        runWrite(sql, binds, false, written, values);
        // The members go back to the row that was current before AddNew. The new row is not in the
        // snapshot and appears after a Requery.
        restoreFields();
        m_editMode = noMode;
        return TRUE;
    }
    // The statement depends only on which columns are written, which of them as NULL and
    // which key values are NULL: built once for each such shape.
    resolveAddress();
    const Private::Address& address = d->address;
    const bool unique = address.unique;
    QVector<int> shape;
    shape.reserve(written.size() + address.keys.size() + 1);
    // A written column goes in as its index, or as -1 minus the index when it is NULL, so that
    // column 0 too has two forms. INT_MIN ends this part, and the key columns that are NULL
    // follow. Columns 1 and 2 written, with 2 as NULL and no null key, give 1, -3, INT_MIN.
    for (int k = 0; k < written.size(); ++k)
        shape << (values[k].isNull() ? -1 - written[k] : written[k]);
    shape << INT_MIN;
    for (int i : address.keys) {
        // The key values are added after those of the SET part, as the WHERE comes after it in the
        // text.
        const QVariant old = CurrentValue(i);
        if (old.isNull())
            shape << i;
        else
            binds << old;
    }
    Private::BuiltUpdate* built = nullptr;
    for (Private::BuiltUpdate& b : d->builtUpdates)
        if (b.shape == shape)
            built = &b;
    if (!built) {
        QStringList sets;
        for (int k = 0; k < written.size(); ++k)
            sets << quotedName(d->columns[written[k]].column) + QStringLiteral(" = ") + marker(k);
        QStringList parts;
        // Null keys are looked up after the INT_MIN mark only, because the same number before it
        // means a written column.
        for (int i : address.keys)
            parts << quotedName(d->columns[i].column) +
                         (shape.indexOf(i, shape.indexOf(INT_MIN) + 1) >= 0 ? QStringLiteral(" IS NULL")
                                                                        : QStringLiteral(" = ?"));
        // At most 16 shapes are kept. The one built first gives way, and its statement may still
        // be found by its text in writeStatement.
        if (d->builtUpdates.size() >= 16)
            d->builtUpdates.removeFirst();
        d->builtUpdates.push_back({shape,
                                   QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                       .arg(quotedName(m_table), sets.join(QStringLiteral(", ")),
                                            parts.join(QStringLiteral(" AND "))),
                                   {}});
        built = &d->builtUpdates.last();
    }
    const QString sql = built->sql;
    // A row addressed by a primary key needs no undo. In the other cases runWrite has already
    // undone the write when the count is not 1. The errors below leave the edit pending, so that
    // the caller can still cancel it.
    const long affected = runWrite(sql, binds, !unique, written, values, &built->statement);
    if (affected == 0)
        throw CDBException(-1, QStringLiteral("Nessun record aggiornato: il record è stato eliminato o modificato "
                                              "da un altro utente."));
    if (affected != 1)
        throw CDBException(-1, QStringLiteral("Modifica annullata: avrebbe cambiato %1 record invece di uno "
                                              "(nessuna colonna del recordset li distingue).")
                                   .arg(affected));
    // The snapshot keeps the row as written.
    CRecordsetRows& rows = d->rows;
    // Starts from the stored row, so the columns that were not written keep their values. The new
    // ones must be stored, because the next write finds the row by them. What a trigger changed in
    // the table shows after a Requery.
    rows.beginRowFrom(int(m_current));
    for (int k = 0; k < written.size(); ++k)
        rows.setValue(written[k], values[k]);
    rows.replaceRow(int(m_current));
    fixup();
    m_editMode = noMode;
    return TRUE;
}

void CRecordset::Delete() {
    checkWritable("Eliminazione");
    if (m_bof || m_eof || IsDeleted())
        throw CDBException(-1, QStringLiteral("Nessun record corrente da eliminare."));
    QVariantList binds;
    bool unique = false;
    // addressRow fills both the values and `unique`, which the next line needs.
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(quotedName(m_table), addressRow(binds, unique));
    const long affected = runWrite(sql, binds, !unique, {}, {});
    if (affected == 0)
        throw CDBException(-1, QStringLiteral("Nessun record eliminato: il record non esiste più."));
    if (affected != 1)
        throw CDBException(-1, QStringLiteral("Eliminazione annullata: avrebbe eliminato %1 record invece di uno "
                                              "(nessuna colonna del recordset li distingue).")
                                   .arg(affected));
    // The row stays in the store with its flag set, so the indexes of the others do not shift. It
    // also stays current, and IsDeleted is true until the next move.
    d->deleted[size_t(m_current)] = true;
    m_editMode = noMode;
}

BOOL CRecordset::Requery() {
    if (!m_open)
        throw CDBException(-1, QStringLiteral("Il recordset non è aperto."));
    m_editMode = noMode;
    // Runs with the filter, sort and parameters as they are now. The members are not described
    // again, so the bindings made at Open stay in use.
    execute();
    // Back to the state before the first step, as in Open, so that Move does not refuse to start
    // from the old end.
    m_current = -1;
    m_bof = m_eof = false;
    Move(1, SQL_FETCH_NEXT);
    return TRUE;
}

void CRecordset::SetFieldNull(void* field, BOOL null) {
    auto find = [this](void* v) -> Field* {
        auto it = d->byPointer.constFind(v);
        if (it == d->byPointer.constEnd())
            return nullptr;
        // One number covers both lists: 0 and up is a column, and below 0 is a parameter, with -1
        // for the first and -3 for the third.
        return *it >= 0 ? &d->columns[*it] : &d->params[-1 - *it];
    };
    // A null pointer stands for all columns. Parameters are not touched.
    if (field == nullptr) {
        for (Field& f : d->columns) {
            if (null)
                setPseudoNull(f);
            f.null = null;
            f.dirty = true;
        }
        return;
    }
    Field* f = find(field);
    // The address of a member that is not bound is ignored.
    if (!f)
        return;
    // With FALSE the value stays as it is, and just the flags change. Either way the field becomes
    // dirty, so the pass in Update finds it marked.
    if (null)
        setPseudoNull(*f);
    f->null = null;
    f->dirty = true;
}

BOOL CRecordset::IsFieldNull(const void* field) const {
    auto it = d->byPointer.constFind(field);
    // A member that is not bound reads as not null, with no error.
    if (it == d->byPointer.constEnd())
        return FALSE;
    const Field& f = *it >= 0 ? d->columns[*it] : d->params[-1 - *it];
    return f.null;
}

void CRecordset::SetFieldDirty(void* field, BOOL dirty) {
    // As in SetFieldNull, a null pointer stands for all columns and leaves the parameters alone.
    if (field == nullptr) {
        for (Field& f : d->columns)
            f.dirty = dirty;
        return;
    }
    auto it = d->byPointer.constFind(field);
    if (it != d->byPointer.constEnd())
        (*it >= 0 ? d->columns[*it] : d->params[-1 - *it]).dirty = dirty;
}

BOOL CRecordset::IsFieldDirty(const void* field) const {
    auto it = d->byPointer.constFind(field);
    if (it == d->byPointer.constEnd())
        return FALSE;
    return (*it >= 0 ? d->columns[*it] : d->params[-1 - *it]).dirty;
}

QString CRecordset::GetFieldColumnName(const void* field) const {
    auto it = d->byPointer.constFind(field);
    // A parameter has a negative number and no column, so its name is empty.
    if (it == d->byPointer.constEnd() || *it < 0)
        return {};
    QString column = d->columns[*it].column;
    if (column.startsWith(QLatin1Char('[')) && column.endsWith(QLatin1Char(']')))
        column = column.mid(1, column.size() - 2);
    return column;
}

BOOL CRecordset::IsFieldNullable(const void* field) {
    auto it = d->byPointer.constFind(field);
    // A parameter or an unknown member counts as nullable.
    if (it == d->byPointer.constEnd() || *it < 0)
        return TRUE;
    const Field& f = d->columns[*it];
    const QString relation = m_table.isEmpty() ? relationOf(m_source) : m_table;
    // The description of the table comes first. When it does not know the column, the result
    // column at the same position answers.
    if (!relation.isEmpty() && m_pDatabase) {
        const CDatabase::RelationInfo& rel = m_pDatabase->Relation(relation);
        auto n = rel.nullable.constFind(f.column);
        if (n != rel.nullable.constEnd())
            return *n;
    }
    if (*it < d->result.size())
        return d->result[*it].nullable;
    return TRUE;
}

short CRecordset::GetODBCFieldCount() const { return static_cast<short>(d->result.size()); }

int CRecordset::columnIndex(const char* name) const {
    const QString n = QString::fromUtf8(name).toUpper();
    // Case does not matter. When two result columns have the same name, the first one is found.
    for (int i = 0; i < d->result.size(); ++i)
        if (d->result[i].name.toUpper() == n)
            return i;
    return -1;
}

void CRecordset::GetODBCFieldInfo(short index, CODBCFieldInfo& info) const {
    if (index < 0 || index >= d->result.size())
        throw CDBException(-1, QStringLiteral("Indice di colonna %1 non valido.").arg(index));
    const Column& c = d->result[index];
    info.m_strName = c.name;
    info.m_nSQLType = odbcType(c);
    info.m_nScale = static_cast<short>(c.scale);
    switch (info.m_nSQLType) {
    case SQL_NUMERIC:
        // The number of digits that the storage holds in full, not the declared precision: 18 in
        // 64 bits, 9 in 32 bits and 4 in 16 bits. The whole-number types below give the digits of
        // their largest value instead, such as 5 for 32767.
        info.m_nPrecision = c.type == kFbInt64 ? 18 : (c.type == kFbLong ? 9 : 4);
        break;
    case SQL_CHAR:
    case SQL_VARCHAR:
        info.m_nPrecision = static_cast<unsigned long>(c.charLength);
        break;
    case SQL_SMALLINT:
        info.m_nPrecision = 5;
        break;
    case SQL_INTEGER:
        info.m_nPrecision = 10;
        break;
    case SQL_BIGINT:
        info.m_nPrecision = 19;
        break;
    case SQL_DOUBLE:
        info.m_nPrecision = 15;
        break;
    default:
        // The other types report their length, with a negative one shown as 0.
        info.m_nPrecision = static_cast<unsigned long>(c.length > 0 ? c.length : 0);
        break;
    }
    info.m_nNullability = c.nullable ? SQL_NULLABLE : SQL_NO_NULLS;
}

void CRecordset::GetODBCFieldInfo(const char* name, CODBCFieldInfo& info) const {
    const int i = columnIndex(name);
    if (i < 0)
        throw CDBException(-1, QStringLiteral("Colonna %1 non trovata.").arg(QString::fromUtf8(name)));
    GetODBCFieldInfo(static_cast<short>(i), info);
}

void CRecordset::GetFieldValue(short index, CDBVariant& value) const {
    if (index < 0 || index >= d->result.size())
        throw CDBException(-1, QStringLiteral("Indice di colonna %1 non valido.").arg(index));
    // Cleared before the test for null, so that a null column leaves an empty variant and not the
    // value of an earlier call.
    value.Clear();
    // Comes from the stored row, so a change made to a member by a pending Edit does not show
    // here.
    const QVariant v = CurrentValue(index);
    if (v.isNull())
        return;
    switch (odbcType(d->result[index])) {
    case SQL_SMALLINT:
        value.m_dwType = DBVT_SHORT;
        value.m_iVal = static_cast<short>(v.toInt());
        break;
    case SQL_INTEGER:
        value.m_dwType = DBVT_LONG;
        value.m_lVal = static_cast<long>(v.toLongLong());
        break;
    case SQL_DOUBLE:
        value.m_dwType = DBVT_DOUBLE;
        value.m_dblVal = v.toDouble();
        break;
    case SQL_REAL:
        value.m_dwType = DBVT_SINGLE;
        value.m_fltVal = v.toFloat();
        break;
    case SQL_BIT:
        value.m_dwType = DBVT_BOOL;
        value.m_boolVal = v.toBool();
        break;
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP: {
        value.m_dwType = DBVT_DATE;
        const int row = m_openType == forwardOnly ? 0 : int(m_current);
        // Takes the parts straight from the stamp, as load does, so that no time-zone rule can
        // shift the hour.
        if (isStampKind(d->rows.kind(index))) {
            value.m_pdate = new TIMESTAMP_STRUCT(stampParts(d->rows.stampValue(row, index)));
            break;
        }
        // A time without a day is placed on 30 December 1899, day zero of OLE dates. A date
        // without a time is taken at midnight.
        const QDateTime dt = v.typeId() == QMetaType::QDate   ? QDateTime(v.toDate(), QTime(0, 0))
                             : v.typeId() == QMetaType::QTime ? QDateTime(QDate(1899, 12, 30), v.toTime())
                                                              : v.toDateTime();
        value.m_pdate = new TIMESTAMP_STRUCT(ToTimestampStruct(dt));
        break;
    }
    case SQL_LONGVARBINARY:
        value.m_dwType = DBVT_BINARY;
        value.m_pbinary = new CLongBinary;
        value.m_pbinary->SetData(v.toByteArray());
        break;
    // SQL_NUMERIC, SQL_BIGINT and SQL_LONGVARCHAR have no case above, so they arrive here and are
    // returned as text.
    default:
        value.m_dwType = DBVT_STRING;
        value.m_pstring = new QString(v.toString());
        break;
    }
}

void CRecordset::GetFieldValue(const char* name, CDBVariant& value) const {
    const int i = columnIndex(name);
    if (i < 0)
        throw CDBException(-1, QStringLiteral("Colonna %1 non trovata.").arg(QString::fromUtf8(name)));
    GetFieldValue(static_cast<short>(i), value);
}

/*
 * Rewrites a statement in one left-to-right pass, replacing each "@" name found outside quoted
 * names and comments with what the caller's resolver returns for it. Bind and Inline share the
 * Scanner and differ only in whether it holds a value list: with one, values leave as "?" markers
 * and are appended to the list, without one they are written into the text. Text and list grow in
 * the same step, so marker order and value order agree. Substitute stands apart, a plain
 * replacement that knows nothing of SQL quoting.
 */
#include "platform/CSqlReferenceBinder.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

using Reference = CSqlReferenceBinder::Reference;

// The part of a quoted SQL literal that stands for a bound text value.
QString boundText(const QString& value) {
    // The statement must give the value a type: a bare "?" inside an expression has none.
    const qsizetype length = std::clamp<qsizetype>(value.size(), 1, 8191);
    // The declared length follows the value: a text of 10 characters gives VARCHAR(10), while an
    // empty one still gets VARCHAR(1), since a length of zero is not a valid type.
    return QStringLiteral("CAST(? AS VARCHAR(%1))").arg(length);
}

QString doubledQuotes(QString text) {
    return text.replace(QLatin1Char('\''), QStringLiteral("''"));
}

// One pass over a statement, in either mode.
class Scanner {
public:
    Scanner(const QString& sql, const CSqlReferenceBinder::Resolver& resolve, QVariantList* values)
        : m_sql(sql), m_resolve(resolve), m_values(values) {}

    QString Run();

private:
    bool binding() const { return m_values != nullptr; }
    bool literal(const QString& body, QString& out);
    // Call only while binding: it reads m_values without testing it. `out` is extended only on
    // success, so after -1 the caller can go on from the same position.
    qsizetype typedLiteral(qsizetype i, QString& out);
    QString pasted(const Reference& r);

    // The statement and the resolver are held by reference, so a Scanner must not outlive the
    // arguments of the call that made it. Bind and Inline run it within one expression.
    const QString& m_sql;
    const CSqlReferenceBinder::Resolver& m_resolve;
    // Null selects inline mode.
    QVariantList* m_values;
};

// A quoted literal (its text between the quotes, quotes still doubled). Binding: as written
// when no value is bound in it, else the concatenation of its pieces and the bound texts
// (true). Inline: the values' texts written into it, quotes doubled.
bool Scanner::literal(const QString& body, QString& out) {
    QStringList pieces;
    QString piece;
    bool bound = false;
    qsizetype i = 0;
    while (i < body.size()) {
        if (body.at(i) != QLatin1Char('@')) {
            piece += body.at(i++);
            continue;
        }
        const qsizetype end = CSqlReferenceBinder::NameEnd(body, i + 1);
        const Reference r = m_resolve(body.mid(i + 1, end - i - 1));
        if (r.kind == Reference::Keep) {
            piece += body.mid(i, end - i);
        } else if (r.kind == Reference::SqlText) {
            piece += r.text;
        } else if (!binding()) {
            piece += doubledQuotes(r.text);
        } else {
            // The written text so far is closed as its own piece before the value, which keeps the
            // order. With "ab" for x, '%@x%' becomes ('%' || CAST(? AS VARCHAR(2)) || '%'). Empty
            // pieces are left out, so '@x' alone gives just the cast in parentheses.
            if (!piece.isEmpty())
                pieces << QLatin1Char('\'') + piece + QLatin1Char('\'');
            piece.clear();
            pieces << boundText(r.text);
            *m_values << r.text;
            bound = true;
        }
        i = end;
    }
    if (!bound) {
        // Nothing was bound, so one ordinary literal is enough. The false result tells
        // typedLiteral that the DATE or {d prefix can stay before it.
        out = QLatin1Char('\'') + piece + QLatin1Char('\'');
        return false;
    }
    if (!piece.isEmpty())
        pieces << QLatin1Char('\'') + piece + QLatin1Char('\'');
    // The parentheses keep the concatenation a single operand, whatever operator stands next to it
    // in the statement.
    out = QLatin1Char('(') + pieces.join(QStringLiteral(" || ")) + QLatin1Char(')');
    return true;
}

// A typed literal ({d '...'}, DATE '...') with a value bound in it becomes a cast of the
// text; -1 when there is none at `i` or nothing is bound in it.
qsizetype Scanner::typedLiteral(qsizetype i, QString& out) {
    // \G ties the match to the offset given to match(). Without it the search would run ahead and
    // could find a typed literal further on in the statement.
    static const QRegularExpression escape(QStringLiteral(R"(\G\{\s*(d|ts|t)\s*')"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keyword(QStringLiteral(R"(\G(DATE|TIMESTAMP|TIME)\s*')"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression closeEscape(QStringLiteral(R"(\G\s*\})"));
    const bool isEscape = m_sql.at(i) == QLatin1Char('{');
    // A keyword must start a word: the D at index 2 of UPDATE follows a name character and is not
    // the start of DATE.
    if (!isEscape && i > 0 && CSqlReferenceBinder::IsNameChar(m_sql.at(i - 1)))
        return -1;
    const QRegularExpressionMatch m = (isEscape ? escape : keyword).match(m_sql, i);
    if (!m.hasMatch())
        return -1;
    // Both patterns end with the opening quote, so it is the last character matched. In DATE '@d'
    // the match ends at 6, `open` is 5 and `close` is 8.
    const qsizetype open = m.capturedEnd() - 1;
    const qsizetype close = CSqlReferenceBinder::LiteralEnd(m_sql, open);
    if (close >= m_sql.size())
        return -1;
    qsizetype after = close + 1;
    if (isEscape) {
        const QRegularExpressionMatch c = closeEscape.match(m_sql, after);
        if (!c.hasMatch())
            return -1;
        after = c.capturedEnd();
    }
    const qsizetype mark = m_values->size();
    QString expression;
    if (!literal(m_sql.mid(open + 1, close - open - 1), expression)) {
        while (m_values->size() > mark)
            m_values->removeLast();
        // Run then copies the prefix character by character and meets the literal again as an
        // ordinary one. The resolver is therefore asked twice for the same names and must give the
        // same answer each time.
        return -1;
    }
    const QString kind = m.captured(1).toLower();
    const QString type = kind == QLatin1String("d") || kind == QLatin1String("date")   ? QStringLiteral("DATE")
                         : kind == QLatin1String("t") || kind == QLatin1String("time") ? QStringLiteral("TIME")
                                                                                       : QStringLiteral("TIMESTAMP");
    // With the text 2024-01-31 for d, DATE '@d' becomes CAST((CAST(? AS VARCHAR(10))) AS DATE).
    // The prefix has to go because it accepts only a literal after it, not an expression.
    out += QStringLiteral("CAST(%1 AS %2)").arg(expression, type);
    return after;
}

// A fragment of the program pasted as it is; inline, its "?" markers outside literals take
// the values' literals.
QString Scanner::pasted(const Reference& r) {
    if (binding()) {
        *m_values << r.textValues;
        return r.text;
    }
    if (r.textValues.isEmpty())
        return r.text;
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < r.text.size(); ++i) {
        const QChar c = r.text.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype close = CSqlReferenceBinder::LiteralEnd(r.text, i);
            out += r.text.mid(i, close + 1 - i);
            // The loop's own increment steps past the closing quote.
            i = close;
        } else if (c == QLatin1Char('?') && next < r.textValues.size()) {
            // "IN (?, ?)" with the values 1 and 2 becomes "IN (1, 2)". Once the values run out,
            // further markers are copied as they are.
            out += CSqlReferenceBinder::Literal(r.textValues.at(next++));
        } else {
            out += c;
        }
    }
    return out;
}

QString Scanner::Run() {
    QString out;
    out.reserve(m_sql.size() + 16);
    qsizetype i = 0;
    const qsizetype n = m_sql.size();
    while (i < n) {
        const QChar c = m_sql.at(i);
        const QChar next = i + 1 < n ? m_sql.at(i + 1) : QChar();
        if (c == QLatin1Char('\'')) {
            const qsizetype close = CSqlReferenceBinder::LiteralEnd(m_sql, i);
            if (close >= n) {
                out += m_sql.mid(i); // an unclosed literal: the statement stays as broken as it is
                break;
            }
            QString expression;
            // The result can be ignored here: `expression` is filled whether or not a value was
            // bound.
            literal(m_sql.mid(i + 1, close - i - 1), expression);
            out += expression;
            i = close + 1;
        } else if (c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            // A doubled quote belongs to the name and is stepped over as a pair. For an unclosed
            // name `j` reaches the end, mid() stops there and the loop finishes.
            while (j < n && !(m_sql.at(j) == QLatin1Char('"') && !(j + 1 < n && m_sql.at(j + 1) == QLatin1Char('"'))))
                j += m_sql.at(j) == QLatin1Char('"') ? 2 : 1;
            out += m_sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            qsizetype j = m_sql.indexOf(QLatin1Char('\n'), i);
            // The line break is left for the next round, and a comment on the last line runs to
            // the end.
            j = j < 0 ? n : j;
            out += m_sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype j = m_sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += m_sql.mid(i, j - i);
            i = j;
        } else if (binding() && (c == QLatin1Char('{') || c == QLatin1Char('D') || c == QLatin1Char('d') ||
                                 c == QLatin1Char('T') || c == QLatin1Char('t'))) {
            const qsizetype after = typedLiteral(i, out);
            if (after < 0) {
                // Only this one character is copied, so an ordinary word starting with D or T
                // passes through unchanged and the scan resumes right after it.
                out += c;
                ++i;
            } else {
                i = after;
            }
        } else if (c == QLatin1Char('@')) {
            const qsizetype end = CSqlReferenceBinder::NameEnd(m_sql, i + 1);
            const Reference r = m_resolve(m_sql.mid(i + 1, end - i - 1));
            if (r.kind == Reference::Keep) {
                out += m_sql.mid(i, end - i);
            } else if (r.kind == Reference::SqlText) {
                out += pasted(r);
            } else if (binding()) {
                // No cast here, unlike inside a literal: the marker stands alone and the value
                // keeps its own type.
                out += QLatin1Char('?');
                *m_values << r.bound;
            } else {
                out += CSqlReferenceBinder::Literal(r.bound);
            }
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace

QString CSqlReferenceBinder::Bind(const QString& sql, QVariantList& values, const Resolver& resolve) {
    return Scanner(sql, resolve, &values).Run();
}

QString CSqlReferenceBinder::Inline(const QString& sql, const Resolver& resolve) {
    return Scanner(sql, resolve, nullptr).Run();
}

QString CSqlReferenceBinder::Substitute(const QString& text, const std::function<QString(const QString&)>& value) {
    if (!text.contains(QLatin1Char('@')))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) != QLatin1Char('@')) {
            out += text.at(i++);
            continue;
        }
        const qsizetype end = NameEnd(text, i + 1);
        // The value goes in as returned, with no quotes added or doubled.
        out += value(text.mid(i + 1, end - i - 1));
        i = end;
    }
    return out;
}

QString CSqlReferenceBinder::Literal(const QVariant& value) {
    // Tested before the type, so a null value never reaches the quoting below; an empty text does,
    // and is written as ''.
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits are enough to read back the same double, so 0.1 is written
        // as 0.10000000000000001. The decimal separator is a point in any locale.
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return QLatin1Char('\'') + value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    case QMetaType::QDateTime:
        return QLatin1Char('\'') + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
               QLatin1Char('\'');
    default:
        return QLatin1Char('\'') + doubledQuotes(value.toString()) + QLatin1Char('\'');
    }
}

// ASCII only, so an accented letter or a "$" ends a name. typedLiteral uses the same test for the
// start of a keyword, so a change here affects both.
bool CSqlReferenceBinder::IsNameChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'.' ||
           u == u'_';
}

qsizetype CSqlReferenceBinder::NameEnd(const QString& text, qsizetype from) {
    qsizetype end = from;
    // In "@cust.id," the name ends at the comma, index 8. A dot closing a sentence would be taken
    // into the name, and a lone "@" yields an empty name that is still passed to the resolver.
    while (end < text.size() && IsNameChar(text.at(end)))
        ++end;
    return end;
}

// `open` must be the index of the opening quote. For 'it''s' the doubled pair at 3 and 4 is
// skipped and the result is 6. An unclosed literal gives the text's size, which callers compare
// against before using the result as a quote's position.
qsizetype CSqlReferenceBinder::LiteralEnd(const QString& sql, qsizetype open) {
    qsizetype j = open + 1;
    while (j < sql.size()) {
        if (sql.at(j) == QLatin1Char('\'')) {
            if (j + 1 < sql.size() && sql.at(j + 1) == QLatin1Char('\''))
                j += 2;
            else
                break;
        } else {
            ++j;
        }
    }
    return j;
}

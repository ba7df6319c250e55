/*
 * Each condition passes through Add, which extends the text and the value list in the same call,
 * so the nth marker in Condition() belongs to the nth entry of Values(). The typed helpers only
 * decide whether there is something to add and shape the fragment. A caller reads Where() and
 * Values() together once the last condition is in.
 */
#include "framework/search/CSearchFilter.h"
#include "platform/CSqlStatement.h"

#include <QDateTime>
#include <QStringList>

void CSearchFilter::Add(const QString& fragment, const QVariantList& values) {
    if (!m_strCondition.isEmpty())
        m_strCondition += QStringLiteral(" AND ");
    // The parentheses keep a fragment such as "A = ? OR B = ?" one condition when " AND " follows
    // it.
    m_strCondition += QStringLiteral("( ") + fragment + QStringLiteral(" )");
    m_values += values;
}

bool CSearchFilter::AddNumber(const QString& column, const QString& typed, const QString& field) {
    if (typed.trimmed().isEmpty())
        return true;
    qlonglong value = 0;
    if (!ParseNumber(typed, value)) {
        m_strError = NotANumber(field);
        return false;
    }
    Add(column + QStringLiteral(" = ?"), {value});
    return true;
}

void CSearchFilter::AddEquals(const QString& column, const QVariant& value) {
    // Only null and the empty string are skipped: a number 0 still adds "column = 0".
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return;
    Add(column + QStringLiteral(" = ?"), {value});
}

void CSearchFilter::AddContains(const QString& column, const QString& typed) {
    if (typed.isEmpty())
        return;
    Add(column + QStringLiteral(" LIKE ? ESCAPE '\\'"), {ContainsPattern(typed)});
}

void CSearchFilter::AddDayFrom(const QString& column, const QDate& day) {
    if (!day.isValid())
        return;
    Add(column + QStringLiteral(" >= ?"), {QDateTime(day, QTime(0, 0))});
}

void CSearchFilter::AddDayUntil(const QString& column, const QDate& day) {
    if (!day.isValid())
        return;
    // Until 31 January gives "< 1 February 00:00", so a record of the 31st at 23:59 is found.
    Add(column + QStringLiteral(" < ?"), {QDateTime(day.addDays(1), QTime(0, 0))});
}

void CSearchFilter::AddIn(const QString& column, const QVariantList& values) {
    if (values.isEmpty())
        return;
    Add(column + QStringLiteral(" IN (") + CSqlStatement::Markers(int(values.size())) + QStringLiteral(")"), values);
}

void CSearchFilter::AddExists(const QString& subquery, const QVariantList& values) {
    Add(QStringLiteral("EXISTS (") + subquery + QStringLiteral(")"), values);
}

QString CSearchFilter::Where() const {
    return m_strCondition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_strCondition;
}


QString CSearchFilter::ContainsPattern(const QString& typed) {
    QString pattern;
    pattern.reserve(typed.size() + 6);
    pattern += QLatin1Char('%');
    // "50%_a" becomes "%50\%\_a%"; the backslash must stay the character named in AddContains's
    // ESCAPE.
    for (const QChar c : typed) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    pattern += QLatin1Char('%');
    return pattern;
}

bool CSearchFilter::ParseNumber(const QString& typed, qlonglong& value) {
    const QString digits = typed.trimmed();
    // Ten digits is the length of the largest value accepted, 2147483647, so the conversion below
    // cannot overflow; "2147483648" passes here and is refused by the last test.
    if (digits.isEmpty() || digits.size() > 10)
        return false;
    // Signs, separators and digits of other scripts are refused, so "-5" is no number here.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    bool ok = false;
    value = digits.toLongLong(&ok);
    return ok && value <= 2147483647LL;
}

QString CSearchFilter::NotANumber(const QString& field) {
    return QStringLiteral("ATTENZIONE!\n\nIl campo \"%1\" deve contenere un numero.").arg(field);
}

/*
 * Turns typed text into LIKE patterns and into a checked number. Contains and StartsWith escape
 * the text before they add their own percent signs, so only the added ones act as wildcards.
 */
#include "partners/partners/PartnerSearchText.h"

namespace PartnerSearchText {

namespace {

QString Escaped(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        // The escape sign itself needs escaping too. Typed 50% leaves here as 50\% and Contains
        // makes it %50\%%.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

} // namespace

QString LikeEscaped(const QString& column) {
    return column + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

QString Contains(const QString& text) {
    return QLatin1Char('%') + Escaped(text) + QLatin1Char('%');
}

QString StartsWith(const QString& text) {
    return Escaped(text) + QLatin1Char('%');
}

QString Typed(const QString& text) {
    return text;
}

bool ParseCode(const QString& text, long& id) {
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return false;
    // toLongLong alone would also accept a sign, as in +5.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok);
    if (!ok || value < 1 || value > 2147483647LL)
        return false;
    // Written only on success, so a refused text leaves the caller's id unchanged.
    id = static_cast<long>(value);
    return true;
}

} // namespace PartnerSearchText

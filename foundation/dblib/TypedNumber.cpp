/*
 * Reads a typed number in stages: parsing to an invariant text with a decimal point, the check of
 * the decimals, the conversion to Decimal, then the sign. A stage that refuses ends the call, and
 * the caller's value is assigned only after the last one.
 */
#include "dblib/TypedNumber.h"

#include "platform/LocaleService.h"

#include <algorithm>

namespace {

bool refuse(QString* message, const QString& text) {
    if (message)
        *message = text;
    return false;
}

} // namespace

bool TypedNumber::Read(const QString& typed, Decimal* value, QString* message) const {
    QString invariant;
    if (!CLocaleService::ParseTypedNumber(typed, &invariant))
        return refuse(message, m_decimals > 0 ? QStringLiteral("Immettere un numero.")
                                              : QStringLiteral("Immettere un numero intero."));
    // The decimals that count: a trailing zero changes no value. The typed scale is kept
    // ("1.234,50" is 1234.50) unless it passes the field's, when only zeros are let go.
    const qsizetype point = invariant.indexOf(u'.');
    qsizetype decimals = 0;
    if (point >= 0) {
        qsizetype end = invariant.size();
        while (end > point + 1 && invariant.at(end - 1) == u'0')
            --end;
        decimals = end - point - 1;
        const qsizetype typed = invariant.size() - point - 1;
        if (typed > m_decimals) {
            // With two decimals allowed, "1.5000" is cut to "1.50", while "1.2340" keeps its
            // significant digits as "1.234" and is refused below. With none allowed, "5.00" loses
            // its point as well and becomes "5".
            const qsizetype kept = std::max<qsizetype>(decimals, m_decimals);
            invariant.truncate(kept == 0 ? point : point + 1 + kept);
        }
    }
    if (decimals > m_decimals) {
        if (m_decimals <= 0)
            return refuse(message, QStringLiteral("Immettere un numero intero."));
        return refuse(message, QStringLiteral("Il numero ha troppi decimali: al massimo %1.").arg(m_decimals));
    }
    Decimal read;
    if (!read.FromString(invariant, LOCALE_INVARIANT))
        return refuse(message, QStringLiteral("Il numero è troppo lungo."));
    if (read.IsNegative() && !read.IsZero() && !m_negative)
        return refuse(message, QStringLiteral("Immettere un numero non negativo."));
    // A typed minus zero is accepted even where negatives are not, and loses its sign here.
    if (read.IsNegative() && read.IsZero())
        read = Decimal(0);
    *value = read;
    return true;
}

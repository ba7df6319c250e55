/*
 * Converts between typed cell text and Decimal, using the invariant locale in both directions so
 * that the point is the decimal separator.
 */
#include "warehouse/counter/DeskCelle.h"

#include "platform/LocaleService.h"

#include <QRegularExpression>
#include <algorithm>

namespace desk_celle {

bool LeggiNumero(QString text, Decimal& value) {
    text = text.trimmed();
    // Every comma becomes a point, so "1.234,5" turns into "1.234.5" and is refused; "5." and ",5"
    // pass. On refusal value is left untouched.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression numero(QStringLiteral("^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!numero.match(text).hasMatch())
        return false;
    value = Decimal(text, LOCALE_INVARIANT);
    return true;
}

QString Testo(const Decimal& value) {
    return value.ToString(LOCALE_INVARIANT);
}

QString Testo(const Decimal& value, int decimals) {
    return Importo(Decimal(value).Round3(std::clamp(decimals, 0, 28)), decimals);
}

// Pads the text only: 12.2 with 2 decimals becomes "12.20", 7 becomes "7.00".
QString Importo(const Decimal& value, int decimals) {
    QString text = value.ToString(LOCALE_INVARIANT);
    const qsizetype punto = text.indexOf(QLatin1Char('.'));
    const qsizetype presenti = punto < 0 ? 0 : text.size() - punto - 1;
    if (presenti < decimals) {
        if (punto < 0)
            text += QLatin1Char('.');
        text += QString(decimals - presenti, QLatin1Char('0'));
    }
    return text;
}

} // namespace desk_celle

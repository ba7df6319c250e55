#include "warehouse/counter/DeskCelle.h"

#include "platform/LocaleService.h"

#include <QRegularExpression>

namespace desk_celle {

bool LeggiNumero(QString text, Decimal& value) {
    text = text.trimmed();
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
    return value.Round(decimals).ToString(LOCALE_INVARIANT);
}

} // namespace desk_celle

#include "accounting/ContAmounts.h"
#include "core/CConfigReader.h"
#include "platform/LocaleService.h"
#include <algorithm>

namespace cont_amounts {

int PrecisioneTotali(CDatabase* database) {
    return std::clamp(CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali")), 0, 28);
}

Decimal Rounded(Decimal value, int decimals) {
    return value.Round3(decimals);
}

Decimal FromText(const QString& text, int decimals) {
    return Rounded(Decimal(text, LOCALE_INVARIANT), decimals);
}

QString ToText(const Decimal& value) {
    return value.ToStoredString();
}

} // namespace cont_amounts

#pragma once
// The warehouse tests' decimals from and to their invariant text ("12.50").
#include "dblib/Decimal.h"
#include "platform/LocaleService.h"

#include <QString>

namespace decimal_text {

inline Decimal dec(const char* text) {
    return Decimal(QString::fromLatin1(text), LOCALE_INVARIANT);
}

inline QString text(const Decimal& d) {
    return d.ToString2(LOCALE_INVARIANT, false);
}

} // namespace decimal_text

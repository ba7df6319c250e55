#pragma once
// Values the warehouse tests' fixtures share: the company and depot of their databases, and a
// decimal from its invariant text.
#include "dblib/Decimal.h"
#include "platform/LocaleService.h"

namespace warehouse_test_values {

constexpr long kSocieta = 1;
constexpr long kDeposito = 10;

inline Decimal dec(const char* text) {
    return Decimal(QString::fromLatin1(text), LOCALE_INVARIANT);
}

} // namespace warehouse_test_values

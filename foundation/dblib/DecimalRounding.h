#pragma once
// The system's rounding for an amount, a price, a quantity or a percentage shown, stored or
// printed: half away from zero (0.125 gives 0.13, -0.125 gives -0.13). As Decimal::Round, a
// value with n decimals or fewer is returned unchanged (its scale kept); Decimal::Round itself
// rounds ties to even, as the platform's decimal type does.
#include "dblib/Decimal.h"
#include <algorithm>

inline Decimal RoundHalfAway(const Decimal& value, int n) {
    n = std::clamp(n, 0, 28);
    if (value.scale <= n)
        return value;
    return Decimal(value).Round3(n);
}

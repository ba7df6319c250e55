#pragma once
// Values the warehouse tests' fixtures share: the company and depot of their databases, and a
// decimal from its invariant text.
#include "data/warehouse/tests/DecimalText.h"

namespace warehouse_test_values {

constexpr long kSocieta = 1;
constexpr long kDeposito = 10;

using decimal_text::dec;

} // namespace warehouse_test_values

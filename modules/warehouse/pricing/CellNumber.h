#pragma once
// The number a cell edit ends with. The list's number box hands its value in the invariant
// form it has already checked; a text set as typed (no editor: the edit carries no item
// data) is read by the rule for typed numbers. False with *message set when it is no number.
#include "dblib/Decimal.h"
#include <QString>

struct NMLVDISPINFO;

namespace PricingCells {

bool ReadCellNumber(const NMLVDISPINFO& info, int decimals, Decimal* value, QString* message);

} // namespace PricingCells

#pragma once
// Amounts of the accounting tables: rounded to the total precision and written as invariant
// text with their scale ("12.50").
#include "dblib/Decimal.h"
#include <QString>

class CDatabase;

namespace cont_amounts {

// "precisione/totali" as Round3 takes it (0 to 28).
int PrecisioneTotali(CDatabase* database);
// The value rounded half away from zero to `decimals`, with exactly that scale.
Decimal Rounded(Decimal value, int decimals);
// The number text of a column parsed and rounded; an empty text, or one that is no number
// text (stored before the columns were checked: "12,50", more than 6 decimals), is 0 as the
// views count it.
Decimal FromText(const QString& text, int decimals);
// "." as separator, no grouping, every decimal of the scale.
QString ToText(const Decimal& value);

} // namespace cont_amounts

#pragma once
// The numbers of the counter screens' list cells: read from a typed text, written back.
#include "dblib/Decimal.h"

#include <QString>

namespace desk_celle {

// A number typed into a cell: digits with an optional sign and one decimal separator ("," is
// read as "."); false for anything else.
bool LeggiNumero(QString text, Decimal& value);

QString Testo(const Decimal& value);
// Rounded half away from zero to the decimals, as every amount of the counter, and written
// with all of them ("12.20", 7.245 as "7.25").
QString Testo(const Decimal& value, int decimals);
// An amount with its own decimals, at least `decimals` of them: zeros are added, nothing is
// rounded (the cell still sums to what the line holds).
QString Importo(const Decimal& value, int decimals);

} // namespace desk_celle

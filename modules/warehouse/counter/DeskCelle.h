#pragma once
// The numbers of the counter screens' list cells: read from a typed text, written back.
#include "dblib/Decimal.h"

#include <QString>

namespace desk_celle {

// A number typed into a cell: digits with an optional sign and one decimal separator ("," is
// read as "."); false for anything else.
bool LeggiNumero(QString text, Decimal& value);

QString Testo(const Decimal& value);
QString Testo(const Decimal& value, int decimals);

} // namespace desk_celle

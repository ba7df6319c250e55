#pragma once
// What the windows of the station's day share: the question asked before typed work is
// dropped, and the reading of a number cell (an invariant number text, as the list's number
// editor writes it).
#include "dblib/Decimal.h"

#include <QString>

class CDatabase;

namespace FuelDaily {

// The Yes/No/Cancel question (question icon) before a change of the window's options drops
// what was typed: IDYES, IDNO or IDCANCEL.
int ChiediSalvataggio();

// An invariant number text ("1234.567", "-2", "0.5"); an empty text is 0. False for anything
// else, or a number the database cannot store.
bool LeggiNumero(const QString& text, Decimal* value);

// The decimals of a fuel price, planned or read at the pump: three (a litre is sold at 1.899),
// more where the price precision ("precisione/prezzi") has more.
int DecimaliPrezzoCarburante(CDatabase* database);

} // namespace FuelDaily

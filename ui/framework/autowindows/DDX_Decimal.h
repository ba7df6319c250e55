#pragma once
// Data exchange of amounts, prices and quantities held as Decimal (the text columns of the
// tables): the same rules as the numbers of platform/widgets/CDataExchange.h.
#include "platform/widgets/CDataExchange.h"

class Decimal;

// Loading writes the value with its own decimals in the Italian form, without grouping
// ("1234,50"); saving reads it as the user typed it ("1.234" is 1234, "1.234,50" is 1234.50)
// and fails with "Immettere un numero." when the text is no number or does not fit.
void DDX_Text(CDataExchange* pDX, QLineEdit* edit, Decimal& value);

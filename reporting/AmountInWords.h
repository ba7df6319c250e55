#pragma once
// A whole amount in Italian words, as cheques and receipts write it: no blanks between the
// parts ("milleduecentotrentaquattro"). Empty for 0, for a negative value and for a value
// above 999 999 999 999.
#include <QString>

QString AmountInWords(long long value);

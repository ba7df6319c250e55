#pragma once
// The precision settings of the warehouse domain objects and the one rounding they use:
// half away from zero to n decimals (n kept within 0..28), the scale then exactly n.
#include "dblib/Decimal.h"
#include <QString>
#include <algorithm>

inline const QString kPrecisioneQuantita = QStringLiteral("precisione/quantita");
inline const QString kPrecisionePrezzi = QStringLiteral("precisione/prezzi");
inline const QString kPrecisioneTotali = QStringLiteral("precisione/totali");
inline const QString kPrecisioneSconti = QStringLiteral("precisione/sconti");
inline const QString kPrecisioneIva = QStringLiteral("precisione/iva");

inline Decimal Rounded(Decimal value, int decimals) {
    return value.Round3(std::clamp(decimals, 0, 28));
}

#pragma once
// What the totals bars share: bold labels and read-only amount edits, right-aligned, at the
// totals' precision.
#include "dblib/Decimal.h"
#include <QString>

class CDecimalCurrencyEdit;
class QLabel;
class QWidget;

namespace TotaliUi {
QLabel* Etichetta(QWidget* parent, const QString& testo);
CDecimalCurrencyEdit* Importo(QWidget* parent, const Decimal& valore, int precisione);
} // namespace TotaliUi

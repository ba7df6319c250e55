/*
 * Scales a fraction by 100 in the preparation hook and leaves parsing, grouping and signs to the
 * number cell. The product goes back as invariant text, which the number cell reads through its
 * string branch.
 */
#include "controls/CExtGridCellPercentage.h"

#include "dblib/Decimal.h"
#include "platform/LocaleService.h"

CExtGridCellPercentage::CExtGridCellPercentage(QObject* parent) : CExtGridCellNumber(parent) {}

CExtGridCellPercentage::~CExtGridCellPercentage() = default;

bool CExtGridCellPercentage::OnTextGetPrepareVariant(QVariant* value) const {
    if (!value)
        return false;
    Decimal number;
    const QString text = value->typeId() == QMetaType::Double || value->typeId() == QMetaType::Float
                             ? QLocale::c().toString(value->toDouble(), 'f', QLocale::FloatingPointShortest)
                             : value->toString().trimmed();
    if (text.isEmpty() || !number.FromString(text, LOCALE_INVARIANT))
        return true; // no number: the number cell shows nothing
    // Multiplying as Decimal avoids binary rounding: 0.07 gives 7, where doubles would give
    // 7.000000000000001.
    number *= Decimal(100L);
    *value = number.ToString2(LOCALE_INVARIANT, false);
    return true;
}

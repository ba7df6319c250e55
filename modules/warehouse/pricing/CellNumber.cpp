/*
 * Turns the text of an ended cell edit into a Decimal, falling back to the typed-number rule when
 * the invariant reading does not apply or fails.
 */
#include "warehouse/pricing/CellNumber.h"

#include "controls/ListViewTypes.h"
#include "dblib/TypedNumber.h"
#include "platform/LocaleService.h"

namespace PricingCells {

bool ReadCellNumber(const NMLVDISPINFO& info, int decimals, Decimal* value, QString* message) {
    const QString text = info.item.pszText ? info.item.pszText->trimmed() : QString();
    // A null or blank text counts as 0, so clearing a cell succeeds.
    if (text.isEmpty()) {
        *value = Decimal(0);
        return true;
    }
    if (info.item.mask & LVIF_PARAM) {
        // From the number box: invariant, already within the column's decimals.
        Decimal parsed;
        if (parsed.FromString(text, LOCALE_INVARIANT)) {
            *value = parsed;
            return true;
        }
    }
    return TypedNumber(decimals, false).Read(text, value, message);
}

} // namespace PricingCells

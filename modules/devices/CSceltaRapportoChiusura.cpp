/*
 * Passes the choice of a report to the installed callback or, without one, takes the first item
 * marked as default.
 */
#include "devices/CSceltaRapportoChiusura.h"

namespace {
CSceltaRapportoChiusura::Chooser& chooser() {
    static CSceltaRapportoChiusura::Chooser c;
    return c;
}
} // namespace

CSceltaRapportoChiusura::Chooser CSceltaRapportoChiusura::SetChooser(Chooser c) {
    // Moved out before the new chooser takes its place, so the caller can restore it later.
    Chooser previous = std::move(chooser());
    chooser() = std::move(c);
    return previous;
}

long CSceltaRapportoChiusura::Choose(const QString& list, const QList<CItem>& items) {
    if (chooser())
        return chooser()(list, items);
    for (const CItem& item : items)
        if (item.isDefault)
            return item.value;
    return -1;
}

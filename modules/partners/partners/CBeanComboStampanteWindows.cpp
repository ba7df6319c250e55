#include "CBeanComboStampanteWindows.h"
#include <QPrinterInfo>

namespace {
std::optional<QStringList>& testNames() {
    static std::optional<QStringList> names;
    return names;
}
} // namespace

CBeanComboStampanteWindows::CBeanComboStampanteWindows(CDatabase* database) : CBeanComboStringData(database) {}

void CBeanComboStampanteWindows::SetNomiStampanti(const std::optional<QStringList>& names) {
    testNames() = names;
}

void CBeanComboStampanteWindows::CaricaElementi() {
    const QStringList names = testNames() ? *testNames() : QPrinterInfo::availablePrinterNames();
    for (const QString& name : names)
        AggiungiElemento(name, name);
}

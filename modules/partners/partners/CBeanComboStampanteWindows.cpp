/*
 * Lists printer names, each as both text and key, without using the database. The names come from
 * a process-wide override when one is set, otherwise from Qt.
 */
#include "partners/partners/CBeanComboStampanteWindows.h"
#include <QPrinterInfo>

namespace {
std::optional<QStringList>& PrinterNamesForTesting() {
    // Created on the first call and shared by all combos, so an override stays in force until it
    // is reset.
    static std::optional<QStringList> names;
    return names;
}
} // namespace

CBeanComboStampanteWindows::CBeanComboStampanteWindows(CDatabase* database)
    : CBeanComboStringData(database) {}

CBeanComboStampanteWindows::~CBeanComboStampanteWindows() = default;

void CBeanComboStampanteWindows::SetPrinterNamesForTesting(std::optional<QStringList> names) {
    PrinterNamesForTesting() = std::move(names);
}

QStringList CBeanComboStampanteWindows::GetPrinterNames() {
    // Tests whether a list is set, not whether it has names: an empty list stands for a machine
    // without printers.
    if (PrinterNamesForTesting())
        return *PrinterNamesForTesting();
    return QPrinterInfo::availablePrinterNames();
}

void CBeanComboStampanteWindows::CaricaElementi() {
    for (const QString& name : GetPrinterNames())
        AggiungiElemento(name, name);
}

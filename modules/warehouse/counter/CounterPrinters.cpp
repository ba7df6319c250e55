/*
 * Opens a printer context by name through a replaceable opener; while none is set, the report
 * engine looks the name up.
 */
#include "warehouse/counter/CounterPrinters.h"

#include "platform/CDC.h"
#include "reporting/CDorvoReportEx.h"

namespace counter_printers {

namespace {
Opener& opener() {
    static Opener o;
    return o;
}
} // namespace

std::unique_ptr<CDC> Apri(const QString& name) {
    if (opener())
        return opener()(name);
    return CDorvoReportEx::GetPrinterDC(name);
}

void SetOpener(Opener o) {
    opener() = std::move(o);
}

} // namespace counter_printers

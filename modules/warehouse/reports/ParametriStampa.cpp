#include "warehouse/reports/ParametriStampa.h"

#include "framework/application/CDorvoShellRegistry.h"
#include "warehouse/payments/reports/CDlgParserGiornaleCassa.h"
#include "warehouse/payments/reports/CDlgParserPrimaNota.h"
#include "warehouse/payments/reports/CDlgParserScadenzario1.h"
#include "warehouse/reports/CDlgParserBanco.h"
#include "warehouse/reports/CDlgParserListaDocumenti.h"

namespace ParametriStampa {

namespace {

template <class TDialog> CDorvoShellRegistry::ParserCreator creatore() {
    return [](QWidget* parent, CDatabase* database) -> CDorvoParserDialog* { return new TDialog(parent, database); };
}

const struct {
    const char* name;
    CDorvoShellRegistry::ParserCreator (*creator)();
} kParser[] = {
    {"parserscadenzario1", &creatore<CDlgParserScadenzario1>},
    {"parsergiornalecassa", &creatore<CDlgParserGiornaleCassa>},
    {"parserprimanota", &creatore<CDlgParserPrimaNota>},
    {"parserbanco", &creatore<CDlgParserBanco>},
    {"parserlistadocumenti", &creatore<CDlgParserListaDocumenti>},
};

} // namespace

void Registra() {
    for (const auto& p : kParser)
        CDorvoShellRegistry::RegisterParser(QString::fromLatin1(p.name), p.creator());
}

void Rimuovi() {
    for (const auto& p : kParser)
        CDorvoShellRegistry::RegisterParser(QString::fromLatin1(p.name), {});
}

} // namespace ParametriStampa

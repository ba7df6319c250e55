/*
 * Ties parser names to the dialogs that ask for a report's parameters. Registra and Rimuovi walk
 * the same table, so what is registered is also what is taken back. A new dialog needs its include
 * and one row here.
 */
#include "warehouse/reports/ParametriStampa.h"

#include "framework/application/CDorvoShellRegistry.h"
#include "warehouse/payments/cashjournal/CDlgParserGiornaleCassa.h"
#include "warehouse/payments/reports/CDlgParserPrimaNota.h"
#include "warehouse/payments/reports/CDlgParserScadenzario1.h"
#include "warehouse/reports/CDlgParserBanco.h"
#include "warehouse/reports/CDlgParserEsportazioneArticolo.h"
#include "warehouse/reports/CDlgParserListaDocumenti.h"
#include "warehouse/reports/CDlgParserListino.h"
#include "warehouse/reports/CDlgParserLotto.h"
#include "warehouse/reports/CDlgParserMagazzino1.h"
#include "warehouse/reports/CDlgParserMagazzinoModa.h"
#include "warehouse/reports/CDlgParserOrdine.h"
#include "warehouse/reports/CDlgParserOrdineModa.h"
#include "warehouse/reports/CDlgParserStampeVuoti.h"

namespace ParametriStampa {

namespace {

// Makes a creator for one dialog type. The type must have a constructor taking the parent and the
// database and must derive from CDorvoParserDialog, or the row using it does not compile.
template <class TDialog> CDorvoShellRegistry::ParserCreator creatore() {
    return [](QWidget* parent, CDatabase* database) -> CDorvoParserDialog* { return new TDialog(parent, database); };
}

const struct {
    const char* name;
    // A plain function pointer, so the creator itself is built only when Registra calls it.
    CDorvoShellRegistry::ParserCreator (*creator)();
} kParser[] = {
    {"parserscadenzario1", &creatore<CDlgParserScadenzario1>},
    {"parsergiornalecassa", &creatore<CDlgParserGiornaleCassa>},
    {"parserprimanota", &creatore<CDlgParserPrimaNota>},
    {"parserbanco", &creatore<CDlgParserBanco>},
    {"parserlistadocumenti", &creatore<CDlgParserListaDocumenti>},
    {"parsermagazzino1", &creatore<CDlgParserMagazzino1>},
    {"parserlotto", &creatore<CDlgParserLotto>},
    {"parsermagazzinomoda", &creatore<CDlgParserMagazzinoModa>},
    {"parserordine", &creatore<CDlgParserOrdine>},
    {"parserordinemoda", &creatore<CDlgParserOrdineModa>},
    {"parserlistino", &creatore<CDlgParserListino>},
    {"parservuoti", &creatore<CDlgParserStampeVuoti>},
    {"parserexparticoli", &creatore<CDlgParserEsportazioneArticolo>},
};

} // namespace

void Registra() {
    for (const auto& p : kParser)
        CDorvoShellRegistry::RegisterParser(QString::fromLatin1(p.name), p.creator());
}

void Rimuovi() {
    // An empty creator is registered under the name, leaving no pointer to this library's code
    // there.
    for (const auto& p : kParser)
        CDorvoShellRegistry::RegisterParser(QString::fromLatin1(p.name), {});
}

} // namespace ParametriStampa

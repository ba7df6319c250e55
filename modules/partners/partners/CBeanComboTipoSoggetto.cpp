/*
 * Offers a fixed list of relation filters, added in key order. "All" is an ordinary item with key
 * -1, so code that reads the key must treat -1 as no restriction.
 */
#include "partners/partners/CBeanComboTipoSoggetto.h"

CBeanComboTipoSoggetto::CBeanComboTipoSoggetto(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboTipoSoggetto::~CBeanComboTipoSoggetto() = default;

void CBeanComboTipoSoggetto::CaricaElementi() {
    AggiungiElemento(QStringLiteral("*** Tutti ***"), -1);
    AggiungiElemento(QStringLiteral("Solo soggetti"), 0);
    AggiungiElemento(QStringLiteral("Solo clienti"), 1);
    AggiungiElemento(QStringLiteral("Solo fornitori"), 2);
    AggiungiElemento(QStringLiteral("Solo clienti/fornitori"), 3);
}

/*
 * Offers a fixed choice of schedule kind without a database: the constructor sets up and selects
 * the null item, and CaricaElementi adds the two signed kinds.
 */
#include "warehouse/combos/CBeanComboTipoScadenzario.h"

CBeanComboTipoScadenzario::CBeanComboTipoScadenzario() : CBeanComboLongData(nullptr) {
    AggiungiElementoNull(true, QStringLiteral("Scad. attivo e passivo"), 0);
    SetID(0);
}

CBeanComboTipoScadenzario::~CBeanComboTipoScadenzario() = default;

void CBeanComboTipoScadenzario::CaricaElementi() {
    AggiungiElemento(QStringLiteral("Scad. attivo"), 1);
    AggiungiElemento(QStringLiteral("Scad. passivo"), -1);
}

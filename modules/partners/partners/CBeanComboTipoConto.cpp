/*
 * Offers two fixed account kinds, keyed by the numbers that CBeanComboConto compares with F_TIPO.
 */
#include "partners/partners/CBeanComboTipoConto.h"

CBeanComboTipoConto::CBeanComboTipoConto(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboTipoConto::~CBeanComboTipoConto() = default;

void CBeanComboTipoConto::CaricaElementi() {
    AggiungiElemento(QStringLiteral("Conto generico"), 0);
    AggiungiElemento(QStringLiteral("Conto corrente bancario"), 1);
}

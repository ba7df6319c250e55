/*
 * Fills a combo with the payment types. The load has no filter and sorts by DESCRIZIONE; each row
 * gives an item with that description as text and ID as key.
 */
#include "partners/partners/CBeanComboTipoPagamento.h"
#include "partners/partners/BeanComboLoad.h"
#include "warehouse/CTipoPagamentoSet.h"

CBeanComboTipoPagamento::CBeanComboTipoPagamento(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboTipoPagamento::~CBeanComboTipoPagamento() = default;

void CBeanComboTipoPagamento::CaricaElementi() {
    LoadBeanComboRows<CTipoPagamentoSet>(
        GetDatabase(), {}, {}, QStringLiteral("DESCRIZIONE"),
        [this](CTipoPagamentoSet& set) { AggiungiElemento(set.m_DESCRIZIONE, set.m_ID); });
}

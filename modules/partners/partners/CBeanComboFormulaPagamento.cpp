/*
 * Fills a combo with the payment formulas. The load is unfiltered and sorted by DESCRIZIONE, and
 * the callback turns each row into an item with DESCRIZIONE as its text and ID as its key.
 */
#include "partners/partners/CBeanComboFormulaPagamento.h"
#include "partners/partners/BeanComboLoad.h"
#include "data/warehouse/CFormulaPagamentoSet.h"

CBeanComboFormulaPagamento::CBeanComboFormulaPagamento(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboFormulaPagamento::~CBeanComboFormulaPagamento() = default;

void CBeanComboFormulaPagamento::CaricaElementi() {
    LoadBeanComboRows<CFormulaPagamentoSet>(
        GetDatabase(), {}, {}, QStringLiteral("DESCRIZIONE"),
        [this](CFormulaPagamentoSet& set) { AggiungiElemento(set.m_DESCRIZIONE, set.m_ID); });
}

/*
 * Fills a combo through LoadBeanComboRows with an empty filter, so the query excludes no state;
 * the name is the text and the numeric id the key.
 */
#include "warehouse/combos/CBeanComboStatoOrdine.h"
#include "partners/partners/BeanComboLoad.h"
#include "warehouse/CStatoOrdineSet.h"

CBeanComboStatoOrdine::CBeanComboStatoOrdine(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboStatoOrdine::~CBeanComboStatoOrdine() = default;

void CBeanComboStatoOrdine::CaricaElementi() {
    LoadBeanComboRows<CStatoOrdineSet>(
        GetDatabase(), QString(), {}, QStringLiteral("NOME"),
        [this](CStatoOrdineSet& set) { AggiungiElemento(set.m_NOME, set.m_ID); });
}

/*
 * Fills a combo through LoadBeanComboRows with an empty filter, showing each type's description
 * with its numeric id as key; sorting on ID makes the order independent of the wording.
 */
#include "warehouse/combos/CBeanComboTipoArticolo.h"
#include "partners/partners/BeanComboLoad.h"
#include "warehouse/CTipoArticoloSet.h"

CBeanComboTipoArticolo::CBeanComboTipoArticolo(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboTipoArticolo::~CBeanComboTipoArticolo() = default;

void CBeanComboTipoArticolo::CaricaElementi() {
    LoadBeanComboRows<CTipoArticoloSet>(
        GetDatabase(), QString(), {}, QStringLiteral("ID"),
        [this](CTipoArticoloSet& set) { AggiungiElemento(set.m_DESCRIZIONE, set.m_ID); });
}

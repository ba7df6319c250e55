/*
 * Fills a combo with the contact types. Rows are read without a filter in NOME order, and each
 * becomes an item showing NOME and keyed by ID.
 */
#include "partners/partners/CBeanComboTipoContatto.h"
#include "core/CTipoContattoSet.h"
#include "partners/partners/BeanComboLoad.h"

CBeanComboTipoContatto::CBeanComboTipoContatto(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboTipoContatto::~CBeanComboTipoContatto() = default;

void CBeanComboTipoContatto::CaricaElementi() {
    LoadBeanComboRows<CTipoContattoSet>(
        GetDatabase(), {}, {}, QStringLiteral("NOME"),
        [this](CTipoContattoSet& set) { AggiungiElemento(set.m_NOME, set.m_ID); });
}

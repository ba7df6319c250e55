/*
 * Fills a combo with the contact areas. The loader gets no filter and no parameters and sorts by
 * NOME; the callback adds one item per row, NOME as the text and ID as the key.
 */
#include "partners/partners/CBeanComboAreaContatto.h"
#include "core/CAreaContattoSet.h"
#include "partners/partners/BeanComboLoad.h"

CBeanComboAreaContatto::CBeanComboAreaContatto(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboAreaContatto::~CBeanComboAreaContatto() = default;

void CBeanComboAreaContatto::CaricaElementi() {
    LoadBeanComboRows<CAreaContattoSet>(
        GetDatabase(), {}, {}, QStringLiteral("NOME"),
        [this](CAreaContattoSet& set) { AggiungiElemento(set.m_NOME, set.m_ID); });
}

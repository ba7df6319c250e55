/*
 * Fills a combo with the contact states. The load is unfiltered and sorted by NOME, and the
 * callback adds each row with NOME as text and ID as key.
 */
#include "partners/partners/CBeanComboStatoContatto.h"
#include "core/CStatoContattoSet.h"
#include "partners/partners/BeanComboLoad.h"

CBeanComboStatoContatto::CBeanComboStatoContatto(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboStatoContatto::~CBeanComboStatoContatto() = default;

void CBeanComboStatoContatto::CaricaElementi() {
    LoadBeanComboRows<CStatoContattoSet>(
        GetDatabase(), {}, {}, QStringLiteral("NOME"),
        [this](CStatoContattoSet& set) { AggiungiElemento(set.m_NOME, set.m_ID); });
}

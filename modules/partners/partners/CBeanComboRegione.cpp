/*
 * Fills a combo with the regions. The load has no filter and sorts by NOME; each row becomes an
 * item with NOME as text and ID as key.
 */
#include "partners/partners/CBeanComboRegione.h"
#include "core/CRegioneSet.h"
#include "partners/partners/BeanComboLoad.h"

CBeanComboRegione::CBeanComboRegione(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboRegione::~CBeanComboRegione() = default;

void CBeanComboRegione::CaricaElementi() {
    LoadBeanComboRows<CRegioneSet>(GetDatabase(), {}, {}, QStringLiteral("NOME"),
                                   [this](CRegioneSet& set) { AggiungiElemento(set.m_NOME, set.m_ID); });
}

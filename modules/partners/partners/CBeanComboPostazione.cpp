/*
 * Fills a combo with the workstations, sorted by ID. The ID column is both the text and the key of
 * an item, which is why the combo has string keys.
 */
#include "partners/partners/CBeanComboPostazione.h"
#include "partners/partners/BeanComboLoad.h"
#include "warehouse/CPostazioneSet.h"

CBeanComboPostazione::CBeanComboPostazione(CDatabase* database) : CBeanComboStringData(database) {}

CBeanComboPostazione::~CBeanComboPostazione() = default;

void CBeanComboPostazione::CaricaElementi() {
    LoadBeanComboRows<CPostazioneSet>(GetDatabase(), {}, {}, QStringLiteral("ID"),
                                      [this](CPostazioneSet& set) { AggiungiElemento(set.m_ID, set.m_ID); });
}

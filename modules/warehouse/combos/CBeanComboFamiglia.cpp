/*
 * Fills a combo with family descriptions keyed by their codes. A category code, when set, becomes
 * a bound condition; otherwise filter and parameters both stay empty and the load is unrestricted.
 */
#include "warehouse/combos/CBeanComboFamiglia.h"
#include "partners/partners/BeanComboLoad.h"
#include "warehouse/CFamigliaSet.h"

CBeanComboFamiglia::CBeanComboFamiglia(CDatabase* database) : CBeanComboStringData(database) {}

CBeanComboFamiglia::~CBeanComboFamiglia() = default;

void CBeanComboFamiglia::CaricaElementi() {
    QString filter;
    QVariantList params;
    if (!m_strCategoria.isEmpty()) {
        filter = QStringLiteral("ID_CATEGORIA = ?");
        params << m_strCategoria;
    }
    LoadBeanComboRows<CFamigliaSet>(
        GetDatabase(), filter, params, QStringLiteral("DESCRIZIONE"),
        [this](CFamigliaSet& set) { AggiungiElemento(set.m_DESCRIZIONE, set.m_ID); });
}

/*
 * Fills a combo with group descriptions keyed by their codes. A family code, when set, becomes a
 * bound condition; otherwise filter and parameters both stay empty and the load is unrestricted.
 */
#include "warehouse/combos/CBeanComboGruppo.h"
#include "partners/partners/BeanComboLoad.h"
#include "warehouse/CGruppoSet.h"

CBeanComboGruppo::CBeanComboGruppo(CDatabase* database) : CBeanComboStringData(database) {}

CBeanComboGruppo::~CBeanComboGruppo() = default;

void CBeanComboGruppo::CaricaElementi() {
    QString filter;
    QVariantList params;
    if (!m_strFamiglia.isEmpty()) {
        filter = QStringLiteral("ID_FAMIGLIA = ?");
        params << m_strFamiglia;
    }
    LoadBeanComboRows<CGruppoSet>(GetDatabase(), filter, params, QStringLiteral("DESCRIZIONE"),
                                  [this](CGruppoSet& set) { AggiungiElemento(set.m_DESCRIZIONE, set.m_ID); });
}

/*
 * Fills a combo with category descriptions keyed by their codes. The setters only store the
 * filters, which CaricaElementi turns into SQL conditions with bound values.
 */
#include "warehouse/combos/CBeanComboCategoria.h"
#include "partners/partners/BeanComboLoad.h"
#include "warehouse/CCategoriaSet.h"

CBeanComboCategoria::CBeanComboCategoria(CDatabase* database) : CBeanComboStringData(database) {}

CBeanComboCategoria::~CBeanComboCategoria() = default;

void CBeanComboCategoria::CaricaElementi() {
    QStringList conditions;
    QVariantList params;
    if (!m_strReparto.isEmpty()) {
        conditions << QStringLiteral("(ID_REPARTO = ?)");
        params << m_strReparto;
    }
    if (m_bSoloComplete)
        conditions << QStringLiteral("(F_COMPLETA = 1)");
    // Joining an empty list gives an empty filter, so with neither option set the load has no
    // condition.
    LoadBeanComboRows<CCategoriaSet>(
        GetDatabase(), conditions.join(QStringLiteral(" AND ")), params, QStringLiteral("DESCRIZIONE"),
        [this](CCategoriaSet& set) { AggiungiElemento(set.m_DESCRIZIONE, set.m_ID); });
}

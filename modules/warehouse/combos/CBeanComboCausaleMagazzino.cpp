/*
 * Fills a combo with causals, narrowed by the conditions that are switched on and widened to keep
 * the selected one.
 */
#include "warehouse/combos/CBeanComboCausaleMagazzino.h"
#include "partners/partners/BeanComboLoad.h"
#include "warehouse/CCausaleSet.h"
#include "warehouse/combos/CausaleModulo.h"

CBeanComboCausaleMagazzino::CBeanComboCausaleMagazzino(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboCausaleMagazzino::~CBeanComboCausaleMagazzino() = default;

void CBeanComboCausaleMagazzino::CaricaElementi() {
    QStringList conditions;
    QVariantList params;
    // Module 0 filters too; only negative values switch this condition off.
    if (m_nIdModulo >= 0) {
        conditions << QStringLiteral("( %1 )").arg(CausaleModuloCondition(QStringLiteral("CAUSALE.ID")));
        params << m_nIdModulo;
    }
    if (m_bCheckFNuovo)
        conditions << QStringLiteral(" ( F_NUOVO = 1 ) ");
    if (m_bVenditaBanco)
        conditions << QStringLiteral(" ( F_VENDITA_BANCO = 1 ) ");
    QString filter = conditions.join(QStringLiteral(" AND "));
    // The selected causal is always offered; without conditions every causal is, so it is too.
    if (m_lID > 0 && !filter.isEmpty()) {
        // The inner parentheses keep the OR outside the AND chain. With module 6 and selected
        // causal 12, the bound values are 6 then 12, in the order of their placeholders.
        filter = QStringLiteral(" ( %1 ) OR  ( ID = ? ) ").arg(filter);
        params << qlonglong(m_lID);
    }
    LoadBeanComboRows<CCausaleSet>(
        GetDatabase(), filter, params, QStringLiteral("DESCRIZIONE, ID"),
        [this](CCausaleSet& set) { AggiungiElemento(set.m_DESCRIZIONE, set.m_ID); });
}

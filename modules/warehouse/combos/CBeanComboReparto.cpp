/*
 * Fills a combo with departments read through CRepartoCompletoSet, keyed by department id. The
 * company flag is read once, when the combo is built, and later affects only the sort order.
 */
#include "warehouse/combos/CBeanComboReparto.h"
#include "data/core/CConfigReader.h"
#include "partners/partners/BeanComboLoad.h"
#include "warehouse/CRepartoCompletoSet.h"

// The base is built first, so GetDatabase() already answers here; with a null database the setting
// is not read and the flag stays false.
CBeanComboReparto::CBeanComboReparto(CDatabase* database)
    : CBeanComboStringData(database),
      m_bAssociaSocieta(GetDatabase() &&
                        CConfigReader::GetParamAsInt(GetDatabase(),
                                                     QStringLiteral("default/reparto/associasocieta")) != 0) {
}

CBeanComboReparto::~CBeanComboReparto() = default;

void CBeanComboReparto::CaricaElementi() {
    const QString sort = m_bAssociaSocieta ? QStringLiteral("REP_SOCIETA_NOME, REP_DESCRIZIONE")
                                           : QStringLiteral("REP_DESCRIZIONE");
    LoadBeanComboRows<CRepartoCompletoSet>(
        GetDatabase(), QString(), {}, sort, [this](CRepartoCompletoSet& set) {
            QString text = set.m_REP_DESCRIZIONE;
            if (!set.IsFieldNull(&set.m_REP_SOCIETA_NOME))
                text += QStringLiteral(" (") + set.m_REP_SOCIETA_NOME + QLatin1Char(')');
            AggiungiElemento(text, set.m_REP_ID);
        });
}

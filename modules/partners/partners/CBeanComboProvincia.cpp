/*
 * Lists the provinces sorted by NOME, with an optional condition on their region.
 */
#include "partners/partners/CBeanComboProvincia.h"
#include "core/CProvinciaSet.h"
#include "partners/partners/BeanComboLoad.h"

CBeanComboProvincia::CBeanComboProvincia(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboProvincia::~CBeanComboProvincia() = default;

void CBeanComboProvincia::CaricaElementi() {
    QString filter;
    QVariantList params;
    // Filter and parameter are set together or not at all: region 4 gives "IDREGIONE = ?" with 4,
    // while the initial -1 leaves both empty and lists all provinces.
    if (m_lIdRegione > 0) {
        filter = QStringLiteral("IDREGIONE = ?");
        params << qlonglong(m_lIdRegione);
    }
    LoadBeanComboRows<CProvinciaSet>(GetDatabase(), filter, params, QStringLiteral("NOME"),
                                     [this](CProvinciaSet& set) { AggiungiElemento(set.m_NOME, set.m_ID); });
}

/*
 * Lists the sites of one company as type, street, postal area and province code. The company
 * condition is applied even when no company is set, and IDSOCIETA is then compared with -1.
 */
#include "partners/partners/CBeanComboSedeSocieta.h"
#include "core/CSedeSocietaCompletaSet.h"
#include "partners/partners/BeanComboLoad.h"

CBeanComboSedeSocieta::CBeanComboSedeSocieta(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboSedeSocieta::~CBeanComboSedeSocieta() = default;

void CBeanComboSedeSocieta::CaricaElementi() {
    // Descending order puts the higher SEDEFATTURAZIONE values first; sites with equal values
    // follow by type name.
    const QString sort = m_bFatturazione ? QStringLiteral("SEDEFATTURAZIONE DESC, NOMETIPOSEDE")
                                         : QStringLiteral("NOMETIPOSEDE");
    LoadBeanComboRows<CSedeSocietaCompletaSet>(
        GetDatabase(), QStringLiteral("IDSOCIETA = ?"), {qlonglong(m_lIdSocieta)}, sort,
        [this](CSedeSocietaCompletaSet& set) {
            AggiungiElemento(
                QStringLiteral("%1, %2 %3 (%4)")
                    .arg(set.m_NOMETIPOSEDE, set.m_VIA, set.m_NOMEZONAPOSTALE, set.m_SIGLAPROVINCIA),
                set.m_ID);
        });
}

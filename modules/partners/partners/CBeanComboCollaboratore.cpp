/*
 * Lists collaborators as surname, space and name, restricted by a single id that is bound as the
 * filter's one parameter.
 */
#include "partners/partners/CBeanComboCollaboratore.h"
#include "core/CCollaboratoreCompletoSet.h"
#include "partners/partners/BeanComboLoad.h"

CBeanComboCollaboratore::CBeanComboCollaboratore(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboCollaboratore::~CBeanComboCollaboratore() = default;

void CBeanComboCollaboratore::CaricaElementi() {
    // The site replaces the company condition and is not added to it: company 3 with site 7 gives
    // IDSEDESOCIETA = 7 alone. With neither set, IDSOCIETA is compared with -1.
    const bool bySite = m_lIdSedeSocieta > 0;
    const QString filter = bySite ? QStringLiteral("IDSEDESOCIETA = ?") : QStringLiteral("IDSOCIETA = ?");
    const QVariantList params{qlonglong(bySite ? m_lIdSedeSocieta : m_lIdSocieta)};
    LoadBeanComboRows<CCollaboratoreCompletoSet>(
        GetDatabase(), filter, params, QStringLiteral("COGNOME,NOME"),
        [this](CCollaboratoreCompletoSet& set) {
            AggiungiElemento(set.m_COGNOME + QLatin1Char(' ') + set.m_NOME, set.m_ID);
        });
}

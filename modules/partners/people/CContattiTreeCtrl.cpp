/*
 * Reads the rows of the contact tree through CMaxContattoSet, sorted by next contact date and then
 * by collaborator, and leaves the actual loading to LeggiSet.
 */
#include "partners/people/CContattiTreeCtrl.h"

#include "core/CMaxContattoSet.h"

IMPLEMENT_DYNAMIC(CContattiTreeCtrl, CContattiTreeBase)

CContattiTreeCtrl::CContattiTreeCtrl(QWidget* parent) : CContattiTreeBase(parent, 5592, 5586, false) {}

CContattiTreeCtrl::~CContattiTreeCtrl() = default;

void CContattiTreeCtrl::LeggiRighe(const QString& filter, const QVariantList& params,
                                   std::vector<CRiga>& rows) {
    LeggiSet<CMaxContattoSet>(filter, params, QStringLiteral("DATAPROSSIMOCONTATTO, IDCOLLABORATORE2"), rows);
}

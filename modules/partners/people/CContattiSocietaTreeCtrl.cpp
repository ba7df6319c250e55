/*
 * Supplies the rows for the tree with company levels; the sort by company, due date and
 * collaborator sets the order in which the base meets the rows and makes its levels.
 */
#include "partners/people/CContattiSocietaTreeCtrl.h"

#include "core/CMaxContattoSocietaSet.h"

IMPLEMENT_DYNAMIC(CContattiSocietaTreeCtrl, CContattiTreeBase)

CContattiSocietaTreeCtrl::CContattiSocietaTreeCtrl(QWidget* parent)
    : CContattiTreeBase(parent, 5589, 5587, true) {}

CContattiSocietaTreeCtrl::~CContattiSocietaTreeCtrl() = default;

void CContattiSocietaTreeCtrl::LeggiRighe(const QString& filter, const QVariantList& params,
                                          std::vector<CRiga>& rows) {
    LeggiSet<CMaxContattoSocietaSet>(
        filter, params, QStringLiteral("IDSOCIETA, DATAPROSSIMOCONTATTO, IDCOLLABORATORE2"), rows);
}

#include "partners/people/CContattiSocietaTreeCtrl.h"

#include "core/CMaxContattoSocietaSet.h"

IMPLEMENT_DYNAMIC(CContattiSocietaTreeCtrl, CContattiTreeBase)

CContattiSocietaTreeCtrl::CContattiSocietaTreeCtrl(QWidget* parent) : CContattiTreeBase(parent, 5589, 5587, true) {}

CContattiSocietaTreeCtrl::~CContattiSocietaTreeCtrl() = default;

int CContattiSocietaTreeCtrl::GetItemSelectdImage(BYTE type) {
    switch (type) {
    case TypeRoot:
    case TypeScaduti:
        return 1;
    case TypeCollaboratore:
        return 2;
    case TypeAzienda:
    case TypeAziendaContatto:
        return 3;
    case TypeData:
        return 15;
    case TypeSocieta:
        return 25;
    default:
        return -1;
    }
}

void CContattiSocietaTreeCtrl::LeggiRighe(const QString& filter, const QVariantList& params,
                                          std::vector<CRiga>& rows) {
    LeggiSet<CMaxContattoSocietaSet>(filter, params, QStringLiteral("IDSOCIETA, DATAPROSSIMOCONTATTO, IDCOLLABORATORE2"), rows);
}

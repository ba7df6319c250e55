#include "partners/people/CContattiTreeCtrl.h"

#include "core/CMaxContattoSet.h"

IMPLEMENT_DYNAMIC(CContattiTreeCtrl, CContattiTreeBase)

CContattiTreeCtrl::CContattiTreeCtrl(QWidget* parent) : CContattiTreeBase(parent, 5592, 5586, false) {}

CContattiTreeCtrl::~CContattiTreeCtrl() = default;

int CContattiTreeCtrl::GetItemSelectdImage(BYTE type) {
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
    default:
        return -1;
    }
}

int CContattiTreeCtrl::GetItemUnSelectdImage(BYTE type) {
    return type == TypeRoot || type == TypeScaduti ? 0 : GetItemSelectdImage(type);
}

void CContattiTreeCtrl::LeggiRighe(const QString& filter, const QVariantList& params, std::vector<CRiga>& rows) {
    LeggiSet<CMaxContattoSet>(filter, params, QStringLiteral("DATAPROSSIMOCONTATTO, IDCOLLABORATORE2"), rows);
}

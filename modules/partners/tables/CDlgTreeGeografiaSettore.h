#pragma once
// The pane of the geography-and-sector tree (regions, provinces, sectors, subsectors, partners), with its filters and buttons (see CDlgTreeGeografiaBase).
#include "partners/tables/CDlgTreeGeografiaBase.h"

class CGeografiaSettoreTreeCtrl;

class CDlgTreeGeografiaSettore : public CDlgTreeGeografiaBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgTreeGeografiaSettore)

public:
    CDlgTreeGeografiaSettore(QWidget* parent, CDatabase* database);
    ~CDlgTreeGeografiaSettore() override;
};

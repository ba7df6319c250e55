#pragma once
// The pane of the geography tree (regions, provinces, postal zones, partners), with its filters and buttons (see CDlgTreeGeografiaBase).
#include "partners/tables/CDlgTreeGeografiaBase.h"

class CGeografiaTreeCtrl;

class CDlgTreeGeografia : public CDlgTreeGeografiaBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgTreeGeografia)

public:
    CDlgTreeGeografia(QWidget* parent, CDatabase* database);
    ~CDlgTreeGeografia() override;
};

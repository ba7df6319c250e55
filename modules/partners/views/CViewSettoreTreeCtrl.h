#pragma once
// The partner explorer by region, province, sector and subsector (form 7): "... settorialmente".
#include "partners/views/CViewAlberoSoggetti.h"

class CGeografiaSettoreTreeCtrl;

class CViewSettoreTreeCtrl : public CViewAlberoSoggettiDi<CGeografiaSettoreTreeCtrl> {
    Q_OBJECT
    DECLARE_DYNCREATE(CViewSettoreTreeCtrl)
public:
    enum { IDD = 7 };

    CViewSettoreTreeCtrl();
    ~CViewSettoreTreeCtrl() override;
};

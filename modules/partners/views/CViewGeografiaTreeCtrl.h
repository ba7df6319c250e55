#pragma once
// The partner explorer by region, province and postal zone (form 5): "... geograficamente".
#include "partners/views/CViewAlberoSoggetti.h"

class CGeografiaTreeCtrl;

class CViewGeografiaTreeCtrl : public CViewAlberoSoggettiDi<CGeografiaTreeCtrl> {
    Q_OBJECT
    DECLARE_DYNCREATE(CViewGeografiaTreeCtrl)
public:
    enum { IDD = 5 };

    CViewGeografiaTreeCtrl();
    ~CViewGeografiaTreeCtrl() override;

protected:
    void PreparaAlbero() override;
};

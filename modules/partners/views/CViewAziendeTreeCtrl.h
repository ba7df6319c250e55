#pragma once
// The partner explorer by initial and agent (form 4): "Esplora clienti", "fornitori", "soggetti".
#include "partners/views/CViewAlberoSoggetti.h"

class CAziendeTreeCtrl;

class CViewAziendeTreeCtrl : public CViewAlberoSoggettiDi<CAziendeTreeCtrl> {
    Q_OBJECT
    DECLARE_DYNCREATE(CViewAziendeTreeCtrl)
public:
    enum { IDD = 4 };

    CViewAziendeTreeCtrl();
    ~CViewAziendeTreeCtrl() override;
};

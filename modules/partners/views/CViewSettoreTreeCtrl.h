#pragma once
// The partner explorer by region, province, sector and subsector (form 7): "... settorialmente".
#include "partners/views/CViewAlberoSoggetti.h"

class CGeografiaSettoreTreeCtrl;

class CViewSettoreTreeCtrl : public CViewAlberoSoggetti {
    Q_OBJECT
    DECLARE_DYNCREATE(CViewSettoreTreeCtrl)
public:
    enum { IDD = 7 };

    CViewSettoreTreeCtrl();
    ~CViewSettoreTreeCtrl() override;

    CGeografiaSettoreTreeCtrl* GetTreeCtrl() const { return m_Tree; }

protected:
    bool Search() override;
    bool SearchNext() override;
    void SearchStop() override;
    void InsertAzienda(long id) override;
    void PreparaAlbero() override;

private:
    explicit CViewSettoreTreeCtrl(CGeografiaSettoreTreeCtrl* tree);

    CGeografiaSettoreTreeCtrl* m_Tree;
};

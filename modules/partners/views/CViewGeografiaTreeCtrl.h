#pragma once
// The partner explorer by region, province and postal zone (form 5): "... geograficamente".
#include "partners/views/CViewAlberoSoggetti.h"

class CGeografiaTreeCtrl;

class CViewGeografiaTreeCtrl : public CViewAlberoSoggetti {
    Q_OBJECT
    DECLARE_DYNCREATE(CViewGeografiaTreeCtrl)
public:
    enum { IDD = 5 };

    CViewGeografiaTreeCtrl();
    ~CViewGeografiaTreeCtrl() override;

    CGeografiaTreeCtrl* GetTreeCtrl() const { return m_Tree; }

protected:
    bool Search() override;
    bool SearchNext() override;
    void SearchStop() override;
    void InsertAzienda(long id) override;
    void PreparaAlbero() override;

private:
    explicit CViewGeografiaTreeCtrl(CGeografiaTreeCtrl* tree);

    CGeografiaTreeCtrl* m_Tree;
};

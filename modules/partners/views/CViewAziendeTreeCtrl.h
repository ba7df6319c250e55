#pragma once
// The partner explorer by initial and agent (form 4): "Esplora clienti", "fornitori", "soggetti".
#include "partners/views/CViewAlberoSoggetti.h"

class CAziendeTreeCtrl;

class CViewAziendeTreeCtrl : public CViewAlberoSoggetti {
    Q_OBJECT
    DECLARE_DYNCREATE(CViewAziendeTreeCtrl)
public:
    enum { IDD = 4 };

    CViewAziendeTreeCtrl();
    ~CViewAziendeTreeCtrl() override;

    CAziendeTreeCtrl* GetTreeCtrl() const { return m_Tree; }

protected:
    bool Search() override;
    bool SearchNext() override;
    void SearchStop() override;
    void InsertAzienda(long id) override;
    void PreparaAlbero() override;

private:
    explicit CViewAziendeTreeCtrl(CAziendeTreeCtrl* tree);

    CAziendeTreeCtrl* m_Tree;
};

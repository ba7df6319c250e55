#pragma once
// One own company whole in one tree: the company, its sites each with its address line and
// the folder "Collaboratori" of the collaborators assigned to it, each with its home address.
// The tree is always read whole and expanded, collaborators left closed.
//
// Item types: 1 company, 2 site, 3 collaborator, 4 folder "Collaboratori", 5 address line.
#include "controls/CBaseTreeCtrl.h"

class CInfoSocietaTreeCtrl : public CBaseTreeCtrl {
    Q_OBJECT
    DECLARE_DYNCREATE(CInfoSocietaTreeCtrl)

public:
    enum : BYTE {
        TypeSocieta = 1,
        TypeSede = 2,
        TypeCollaboratore = 3,
        TypeCartellaCollaboratori = 4,
        TypeIndirizzo = 5,
    };

    explicit CInfoSocietaTreeCtrl(QWidget* parent = nullptr);
    ~CInfoSocietaTreeCtrl() override;

    // The base's Init, then the images of bitmap 11356 after the tree's own; 0 when the base
    // fails.
    BOOL Init(CDatabase* database) override;
    // The number of images before those Init appended.
    int GetPrimaImmagineAggiunta() const { return m_nPrimaImmagine; }

    // Reads the company; when it exists the tree becomes that company, then it is expanded.
    void Load(long idSocieta);
    // Loads the root's company again; nothing on an empty tree.
    void Reload();
    // The item and, first, every descendant expanded; collaborators stay closed.
    void Expand(HTREEITEM item);
    void LoadSede(HTREEITEM item);
    void LoadCollaboratori(HTREEITEM item);

    int GetItemSelectdImage(BYTE type) override;
    int GetItemUnSelectdImage(BYTE type) override;
    void InsertRootItem() override {}
    // The tree is always loaded whole.
    void LoadItem(HTREEITEM) override {}

protected:
    void OnSelChanged(HTREEITEM item) override;

private:
    HTREEITEM Top() const;
    int m_nPrimaImmagine = 0;
};

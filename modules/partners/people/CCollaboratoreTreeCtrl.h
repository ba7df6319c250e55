#pragma once
// The own companies ("Società"), their sites and the collaborators of each site, each with its
// home address below it; a level is read when its item is first selected. With present-only
// on, collaborators with an end date are left out from the next site loaded.
#include "controls/CBaseTreeCtrl.h"

class CCollaboratoreTreeCtrl : public CBaseTreeCtrl {
    Q_OBJECT
    DECLARE_DYNAMIC(CCollaboratoreTreeCtrl)
public:
    static constexpr BYTE TypeRoot = 1;
    static constexpr BYTE TypeSocieta = 2;
    static constexpr BYTE TypeSede = 3;
    static constexpr BYTE TypeIndirizzo = 4;
    static constexpr BYTE TypeCollaboratore = 5;
    static constexpr BYTE TypeCollaboratoreSospeso = 6;

    explicit CCollaboratoreTreeCtrl(QWidget* parent = nullptr);
    ~CCollaboratoreTreeCtrl() override;

    int GetItemSelectdImage(BYTE type) override;
    int GetItemUnSelectdImage(BYTE type) override;
    void InsertRootItem() override;
    void LoadItem(HTREEITEM item) override;

    // Everything below the root read again.
    void Reload();
    void VisualizzaSoloPresenti(int soloPresenti) { m_bSoloPresenti = soloPresenti != 0; }

protected:
    void LoadRoot(HTREEITEM item);
    void LoadSocieta(HTREEITEM item);
    void LoadSede(HTREEITEM item);
    void OnSelChanged(HTREEITEM item) override;

private:
    bool m_bSoloPresenti = false;
};

#pragma once
// The sectors and their subsectors, read in one pass when the root is first selected; every
// item comes loaded, so selecting one reads nothing more.
#include "controls/CBaseTreeCtrl.h"

class CSettoreTreeCtrl : public CBaseTreeCtrl {
    Q_OBJECT
    DECLARE_DYNAMIC(CSettoreTreeCtrl)

public:
    static constexpr BYTE TypeRoot = 1;
    static constexpr BYTE TypeSettore = 2;
    static constexpr BYTE TypeSottosettore = 3;

    explicit CSettoreTreeCtrl(QWidget* parent = nullptr);

    // Reads every sector and subsector under the root; on a database error the root stays
    // not loaded, so a later selection tries again.
    void LoadRoot();

    int GetItemSelectdImage(BYTE type) override;
    int GetItemUnSelectdImage(BYTE type) override;
    void InsertRootItem() override;
    void LoadItem(HTREEITEM item) override;

protected:
    void OnSelChanged(HTREEITEM item) override;
};

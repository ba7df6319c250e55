#pragma once
// The business partners by region, province, business sector and subsector: under each
// province the sectors of the partners with a site there, under a sector its subsectors,
// under a subsector the partners. Partners without a subsector gather under "NESSUN SETTORE
// SPECIFICATO" and "NESSUN SOTTOSETTORE SPECIFICATO".
#include "partners/tables/CGeografiaTreeBase.h"

class CGeografiaSettoreTreeCtrl : public CGeografiaTreeBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CGeografiaSettoreTreeCtrl)

public:
    static constexpr BYTE TypeSettore = 4;
    static constexpr BYTE TypeSottosettore = 5;
    static constexpr BYTE TypeAziendaSettore = 7;

    explicit CGeografiaSettoreTreeCtrl(QWidget* parent = nullptr);

    BYTE TypeAzienda() const override { return TypeAziendaSettore; }

protected:
    void LoadProvincia(HTREEITEM item);
    void LoadSettore(HTREEITEM item);
    void LoadSottosettore(HTREEITEM item);
    int InsertSelectAzienda(long id, bool insert) override;
    int LevelImage(BYTE type) const override;
    void LoadLevel(HTREEITEM item, BYTE type) override;
};

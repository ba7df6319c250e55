#pragma once
// The business partners by where their sites are: regions, provinces, postal zones and the
// partners with a site in the zone, each group labelled with its number of sites, each level
// read when its node is first selected.
#include "partners/tables/CGeografiaTreeBase.h"

class CGeografiaTreeCtrl : public CGeografiaTreeBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CGeografiaTreeCtrl)

public:
    static constexpr BYTE TypeZonaPostale = 4;
    static constexpr BYTE TypeAziendaGeografia = 6;

    explicit CGeografiaTreeCtrl(QWidget* parent = nullptr);

    // Stored only: the zones of a province are ordered by name, CAP and id.
    void SetTipoOrdinamentoZonaPostale(long type) { m_lTipoOrdinamentoZonaPostale = type; }

    BYTE TypeAzienda() const override { return TypeAziendaGeografia; }

protected:
    void LoadProvincia(HTREEITEM item);
    void LoadZonaPostale(HTREEITEM item);
    int InsertSelectAzienda(long id, bool insert) override;
    int LevelImage(BYTE type) const override;
    void LoadLevel(HTREEITEM item, BYTE type) override;

private:
    long m_lTipoOrdinamentoZonaPostale = 0;
};

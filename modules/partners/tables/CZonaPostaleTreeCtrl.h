#pragma once
// Regions, their provinces and their postal zones, read level by level as they are opened.
// A postal zone is labelled by its CAP and name in the order of the item sort string ("CAP"
// or "NOME"), which also orders the zones of a province. Selecting a zone is told to the
// owner through SelChanged; selecting anything else only loads it.
#include "controls/CBaseTreeCtrl.h"
#include <QString>

class CZonaPostaleTreeCtrl : public CBaseTreeCtrl {
    Q_OBJECT
    DECLARE_DYNAMIC(CZonaPostaleTreeCtrl)

public:
    // Item types.
    static constexpr BYTE TypeRoot = 1;
    static constexpr BYTE TypeRegione = 2;
    static constexpr BYTE TypeProvincia = 3;
    static constexpr BYTE TypeZonaPostale = 4;

    explicit CZonaPostaleTreeCtrl(QWidget* parent = nullptr);

    // "CAP" or "NOME"; applies to the provinces loaded from now on.
    void SetItemSortString(const QString& sort) { m_strItemSortString = sort; }
    const QString& GetItemSortString() const { return m_strItemSortString; }

    int GetItemSelectdImage(BYTE type) override;
    int GetItemUnSelectdImage(BYTE type) override;
    void InsertRootItem() override;
    void LoadItem(HTREEITEM item) override;

Q_SIGNALS:
    // A postal zone was selected (each time: zones are never marked loaded).
    void SelChanged(HTREEITEM item);

protected:
    int LoadRoot(HTREEITEM item);
    void LoadRegione(HTREEITEM item);
    void LoadProvincia(HTREEITEM item);
    void OnSelChanged(HTREEITEM item) override;

private:
    QString m_strItemSortString = QStringLiteral("CAP");
};

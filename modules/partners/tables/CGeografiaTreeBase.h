#pragma once
// What the two trees of business partners by place share (CGeografiaTreeCtrl and
// CGeografiaSettoreTreeCtrl): the root "Regioni" and its regions and provinces, each with the
// number of sites it holds, the partner level merged by partner, the search criteria and
// filters, the search that opens the path to each hit, and the notification of partner
// selections (SelChanged, every time: partners are never marked loaded). Only sites that are
// no shipping address count.
#include "controls/CBaseTreeCtrl.h"
#include "partners/partners/PartnerTreeQuery.h"

class CODBCRecordset;

class CGeografiaTreeBase : public CBaseTreeCtrl, public CPartnerTreeCriteria {
    Q_OBJECT
    DECLARE_DYNAMIC(CGeografiaTreeBase)

public:
    static constexpr BYTE TypeRoot = 1;
    static constexpr BYTE TypeRegione = 2;
    static constexpr BYTE TypeProvincia = 3;

    bool Search();
    bool SearchNext();
    bool SearchStop();
    // Open the path to the partner (from a fresh region level); 1 when its node was reached.
    int InsertAzienda(unsigned int id) { return InsertSelectAzienda(long(id), true); }
    int SelectAzienda(long id) { return InsertSelectAzienda(id, false); }

    void InsertRootItem() override;
    int GetItemSelectdImage(BYTE type) override;
    int GetItemUnSelectdImage(BYTE type) override;
    // The root and the regions here, the levels below by LoadLevel.
    void LoadItem(HTREEITEM item) override;
    // The partner nodes' type.
    virtual BYTE TypeAzienda() const = 0;

Q_SIGNALS:
    void SelChanged(HTREEITEM item);

protected:
    explicit CGeografiaTreeBase(QWidget* parent);
    ~CGeografiaTreeBase() override;

    virtual int InsertSelectAzienda(long id, bool insert) = 0;
    // The image of the nodes of a type below the provinces (255: none).
    virtual int LevelImage(BYTE type) const = 0;
    virtual void LoadLevel(HTREEITEM item, BYTE type) = 0;
    int LoadRoot(HTREEITEM item);
    void LoadRegione(HTREEITEM item);
    void OnSelChanged(HTREEITEM item) override;

    // A level's statement: the site condition first; Finish adds the relation and agent filters.
    static CPartnerTreeQuery SiteQuery(const QString& columns, const QString& from);
    void Finish(CPartnerTreeQuery& q) const;
    // One child per row, labelled "%s ( %d )" with the name and NUMERO; `none` names a row
    // whose ID is NULL (its node gets id 0). False after a database error (shown).
    bool LoadCounted(HTREEITEM item, const CPartnerTreeQuery& q, BYTE type, const QString& none = {});
    // The partner level: a row per site; a partner's sites are counted in one node.
    void LoadAziende(HTREEITEM item, const CPartnerTreeQuery& q);
    // The first row of the partner's place; false when none (or an error, shown).
    bool ReadPlace(const CPartnerTreeQuery& q, CODBCRecordset& rs);
    // From a fresh root, each (type, id) in turn is selected and expanded; the last one is
    // selected. 1 when every node was found.
    int OpenPath(const QList<QPair<BYTE, long>>& path);
    static long IdOrZero(CODBCRecordset& rs, const char* column);

    // The root is marked loaded after a database error too.
    bool m_bRootLoadedOnError = false;
};

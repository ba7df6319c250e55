/*
 * Loads a tree of partner sites level by level, reading a node's children when it is first
 * selected. LoadItem handles the root and the regions and leaves deeper levels to the derived
 * class through LoadLevel. Level queries start in SiteQuery, gain their own conditions, and get
 * the relation and agent filters from Finish. LoadCounted then adds grouping nodes and LoadAziende
 * adds partners. OpenPath relies on the same loading by selection to walk down to one partner,
 * which is also how search results are shown.
 */
#include "partners/tables/CGeografiaTreeBase.h"

#include "dblib/CODBCRecordset.h"
#include "framework/messages/DbErrorBox.h"
#include "platform/CDBException.h"
#include "platform/widgets/CWaitCursor.h"

#include <QHash>
#include <vector>

IMPLEMENT_DYNAMIC(CGeografiaTreeBase, CBaseTreeCtrl)

namespace {

// The plain joins mean that a region appears only if a partner has a site in it.
const char* const kRootFrom = "SEDE S JOIN ZONA_POSTALE ZP ON S.IDZONAPOSTALE = ZP.ID JOIN PROVINCIA P ON "
                              "ZP.IDPROVINCIA = P.ID JOIN REGIONE R ON P.IDREGIONE = R.ID JOIN AZIENDA A ON "
                              "S.IDAZIENDA = A.ID ";

// Paints once, when the level is in.
class CUpdatesOff {
public:
    // Painting is switched back on by the destructor, so it also returns when a query throws.
    explicit CUpdatesOff(QWidget* w) : m_w(w) { m_w->setUpdatesEnabled(false); }
    ~CUpdatesOff() { m_w->setUpdatesEnabled(true); }

private:
    QWidget* m_w;
};

} // namespace

CGeografiaTreeBase::CGeografiaTreeBase(QWidget* parent)
    : CBaseTreeCtrl(parent), CPartnerTreeCriteria(CPartnerTreeQuery::ESpacing::Spaced) {}

CGeografiaTreeBase::~CGeografiaTreeBase() = default;

void CGeografiaTreeBase::InsertRootItem() {
    InsertItem(QStringLiteral("Regioni"), 0, TypeRoot, FALSE, FALSE);
}

int CGeografiaTreeBase::GetItemSelectdImage(BYTE type) {
    switch (type) {
    case TypeRoot:
        return 1;
    case TypeRegione:
    case TypeProvincia:
        return 2;
    default:
        return LevelImage(type);
    }
}

int CGeografiaTreeBase::GetItemUnSelectdImage(BYTE type) {
    // Only the root has two images, 0 when unselected and 1 when selected; other types use one for
    // both.
    return type == TypeRoot ? 0 : GetItemSelectdImage(type);
}

void CGeografiaTreeBase::LoadItem(HTREEITEM item) {
    const BYTE type = GetItemType(item);
    if (type == TypeRoot)
        LoadRoot(item);
    else if (type == TypeRegione)
        LoadRegione(item);
    else
        LoadLevel(item, type);
}

CPartnerTreeQuery CGeografiaTreeBase::SiteQuery(const QString& columns, const QString& from) {
    CPartnerTreeQuery q;
    q.columns = columns;
    q.from = from;
    // Sites flagged F_SPEDIZIONE are left out of every level, which keeps the counts of parents
    // and children on the same basis.
    q.Add(QStringLiteral("( S.F_SPEDIZIONE = 0 ) "));
    return q;
}

void CGeografiaTreeBase::Finish(CPartnerTreeQuery& q) const {
    // Call this for each level: a level without these filters would show numbers that disagree
    // with the node above it.
    q.AddRelation(GetClienteFornitore(), CPartnerTreeQuery::ESpacing::Spaced);
    q.AddAgent(GetIdAgente(), CPartnerTreeQuery::ESpacing::Spaced);
}

long CGeografiaTreeBase::IdOrZero(CODBCRecordset& rs, const char* column) {
    // 0 is also the id LoadCounted gives a group whose key is NULL, so a path built from this
    // value finds that node.
    CDBField& field = rs.Field(column);
    return field.IsNull() ? 0 : field.AsLong();
}

bool CGeografiaTreeBase::LoadCounted(HTREEITEM item, const CPartnerTreeQuery& q, BYTE type, const QString& none) {
    CWaitCursor wait;
    CUpdatesOff quiet(this);
    try {
        CODBCRecordset rs(GetDatabase());
        Run(rs, q);
        // NUMERO counts joined rows, that is sites: one partner with three sites in a province
        // adds 3 to it.
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const bool isNull = rs.Field("ID").IsNull();
            const QString name = isNull && !none.isEmpty() ? none : rs.GetString("NOME");
            QString label = QStringLiteral("%1 ( %2 )").arg(name).arg(rs.GetLong("NUMERO"));
            if (rs.GetFieldID("CAP") >= 0) // a postal zone: its CAP too
                label = QStringLiteral("%1 [%2] ( %3 )").arg(name, rs.GetString("CAP")).arg(rs.GetLong("NUMERO"));
            // A NULL key is stored as id 0, which the level below reads as "not specified".
            InsertItem(label, DWORD(isNull ? 0 : rs.GetLong("ID")), type, FALSE, FALSE, item);
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
    return true;
}

void CGeografiaTreeBase::LoadAziende(HTREEITEM item, const CPartnerTreeQuery& q) {
    CWaitCursor wait;
    // The partners of the level by id with their site counts: those already under the node and
    // those read now. Labels are written once each, and the new nodes go in at once.
    struct Node {
        HTREEITEM item; // null: a new node
        QString name;
        DWORD id;
        int sites;
    };
    // The hash holds positions in this vector, not pointers, because push_back may move the
    // elements.
    std::vector<Node> nodes;
    QHash<DWORD, size_t> byId;
    for (int i = 0; i < item->childCount(); ++i) {
        HTREEITEM child = item->child(i);
        const QString label = child->text(0);
        // The count follows the last bracket, since a name may contain brackets itself: "Alfa
        // (Nord) ( 3 )" splits into the name "Alfa (Nord)" and the number 3.
        const qsizetype open = label.lastIndexOf(QLatin1Char('('));
        if (GetItemType(child) != TypeAzienda() || open < 0)
            continue;
        QString number = label.mid(open + 1);
        number.remove(QLatin1Char(' ')).remove(QLatin1Char(')'));
        byId.insert(GetItemId(child), nodes.size());
        nodes.push_back({child, label.left(open).trimmed(), GetItemId(child), number.toInt()});
    }
    try {
        CODBCRecordset rs(GetDatabase());
        Run(rs, q);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const DWORD id = DWORD(rs.GetLong("ID"));
            const auto found = byId.constFind(id);
            // The query gives one row per site, so a repeated id is another site of the same
            // partner. A node showing 2 that meets one more row becomes 3.
            if (found != byId.constEnd()) {
                ++nodes[*found].sites;
                continue;
            }
            byId.insert(id, nodes.size());
            nodes.push_back({nullptr, rs.GetString("RAGIONESOCIALE"), id, 1});
        }
    } catch (const CDBException& e) {
        // Rows read before the error are kept and still reach the tree below.
        DbErrorBox::ShowText(this, e);
    }
    std::vector<CNewItem> added;
    for (const Node& n : nodes) {
        const QString label = QStringLiteral("%1 ( %2 )").arg(n.name).arg(n.sites);
        if (n.item)
            n.item->setText(0, label);
        else
            added.push_back({label, n.id, TypeAzienda(), FALSE, TRUE});
    }
    AppendItems(item, added);
}

int CGeografiaTreeBase::LoadRoot(HTREEITEM item) {
    CPartnerTreeQuery q = SiteQuery(QStringLiteral("R.ID, R.NOME, COUNT(A.ID) AS NUMERO"), QString::fromLatin1(kRootFrom));
    Finish(q);
    q.group = QStringLiteral("R.ID, R.NOME ");
    q.order = QStringLiteral("R.NOME ");
    const bool ok = LoadCounted(item, q, TypeRegione);
    // Unless the derived class asks otherwise, a failed root stays unloaded, and selecting it
    // again retries the query.
    if (ok || m_bRootLoadedOnError)
        SetItemLoadStatus(item, TRUE);
    return ok ? 1 : 0;
}

void CGeografiaTreeBase::LoadRegione(HTREEITEM item) {
    CPartnerTreeQuery q = SiteQuery(QStringLiteral("P.ID, P.NOME, COUNT(A.ID) AS NUMERO "),
                                    QStringLiteral("SEDE S JOIN ZONA_POSTALE ZP ON S.IDZONAPOSTALE = ZP.ID JOIN "
                                                   "PROVINCIA P ON ZP.IDPROVINCIA = P.ID JOIN AZIENDA A ON "
                                                   "S.IDAZIENDA = A.ID "));
    q.Add(QStringLiteral("( P.IDREGIONE = ? ) "), {qlonglong(GetItemId(item))});
    Finish(q);
    q.group = QStringLiteral("P.NOME, P.ID ");
    q.order = QStringLiteral("P.NOME, P.ID ");
    LoadCounted(item, q, TypeProvincia);
    SetItemLoadStatus(item, TRUE);
}

void CGeografiaTreeBase::OnSelChanged(HTREEITEM item) {
    // A loaded node is not read again on selection; ReloadItem is the way to refresh it.
    if (!item || GetItemLoadStatus(item))
        return;
    LoadItem(item);
    if (GetItemType(item) == TypeAzienda())
        Q_EMIT SelChanged(item);
}

bool CGeografiaTreeBase::ReadPlace(const CPartnerTreeQuery& q, CODBCRecordset& rs) {
    try {
        Run(rs, q);
        // The recordset stays on the first row for the caller to read. A partner with several
        // sites is therefore placed by whichever site comes first.
        return !rs.IsEOF() && !rs.GetString("RAGIONESOCIALE").isEmpty();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
}

int CGeografiaTreeBase::OpenPath(const QList<QPair<BYTE, long>>& path) {
    HTREEITEM root = topLevelItem(0);
    if (!root)
        return 0;
    if (GetItemLoadStatus(root))
        ReloadItem(root); // the whole tree collapses to a fresh region level
    else
        LoadItem(root);
    HTREEITEM at = root;
    // Each step looks among the children that the previous selection has just loaded, so the path
    // must list the levels from region to partner without gaps.
    for (qsizetype step = 0; step < path.size(); ++step) {
        HTREEITEM next = nullptr;
        for (int i = 0; i < at->childCount() && !next; ++i) {
            HTREEITEM child = at->child(i);
            // The type is compared as well as the id, because ids of different levels come from
            // different tables and may coincide.
            if (GetItemType(child) == path[step].first && GetItemId(child) == DWORD(path[step].second))
                next = child;
        }
        // The tree stays open as far as the path could be followed.
        if (!next)
            return 0;
        setCurrentItem(next); // loads its children
        // Inner nodes are expanded; the last one, the partner, is scrolled into view instead.
        if (step + 1 < path.size())
            next->setExpanded(true);
        else
            scrollToItem(next);
        at = next;
    }
    return 1;
}

bool CGeografiaTreeBase::Search() {
    // The search hands back a partner id, and the derived class finds its place and selects it.
    return m_search.Search(GetDatabase(), this, [this](long id) { InsertSelectAzienda(id, false); });
}

bool CGeografiaTreeBase::SearchNext() {
    return m_search.SearchNext(GetDatabase(), this, [this](long id) { InsertSelectAzienda(id, false); });
}

bool CGeografiaTreeBase::SearchStop() {
    return m_search.SearchStop();
}

/*
 * Shows the partners in three levels: a root named after the relation, 27 initials with their
 * counts, and the partners under each initial. A level is read when its node is selected and then
 * marked loaded, so selecting it again runs no query. The relation and the agent restrict both the
 * counts and the lists. Finding or inserting a partner by id goes the other way: the id gives the
 * name, the name its initial, and making that initial current loads the partners to look through.
 */
#include "partners/partners/CAziendeTreeCtrl.h"

#include "core/CAziendaListSet.h"
#include "dblib/CODBCRecordset.h"
#include "framework/messages/DbErrorBox.h"
#include "platform/CDBException.h"
#include "platform/widgets/CWaitCursor.h"

IMPLEMENT_DYNAMIC(CAziendeTreeCtrl, CBaseTreeCtrl)

namespace {
constexpr UINT kImageStrip = 5590;
// Slot 0 is for '#', slots 1 to 26 for A to Z.
constexpr int kInitials = 27;
} // namespace

CAziendeTreeCtrl::CAziendeTreeCtrl(QWidget* parent)
    : CBaseTreeCtrl(parent), CPartnerTreeCriteria(CPartnerTreeQuery::ESpacing::Compact) {
    SetBitmapIds(kImageStrip, 0);
}

CAziendeTreeCtrl::~CAziendeTreeCtrl() = default;

int CAziendeTreeCtrl::GetItemSelectdImage(BYTE type) {
    switch (type) {
    case TypeRoot:
        return 1;
    case TypeCarattere:
        return 2;
    case TypeAzienda:
        return 3;
    default:
        return 255;
    }
}

// Only the root has a second picture, 0 against 1 when selected; the other types look the same
// either way.
int CAziendeTreeCtrl::GetItemUnSelectdImage(BYTE type) {
    return type == TypeRoot ? 0 : GetItemSelectdImage(type);
}

// Both 0 and 3, neither or both relations, fall to the general word.
QString CAziendeTreeCtrl::RootLabel() const {
    switch (GetClienteFornitore()) {
    case 1:
        return QStringLiteral("Clienti");
    case 2:
        return QStringLiteral("Fornitori");
    default:
        return QStringLiteral("Soggetti");
    }
}

// 'A' is 65 and gives 1, 'Z' is 90 and gives 26. Lower case, digits, accented letters and the null
// character give 0, so the result is always a valid index into the 27 counts.
int CAziendeTreeCtrl::CharIndex(QChar c) {
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        return c.unicode() - 64;
    return 0;
}

// Gives '#' exactly where CharIndex gives 0. An empty name yields a null character, which is
// outside A to Z and so ends there too.
QChar CAziendeTreeCtrl::Iniziale(const QString& name) {
    const QChar first = name.isEmpty() ? QChar() : name.at(0);
    return first >= QLatin1Char('A') && first <= QLatin1Char('Z') ? first : QLatin1Char('#');
}

void CAziendeTreeCtrl::InsertRootItem() {
    InsertItem(RootLabel(), 0, TypeRoot, FALSE, FALSE);
}

void CAziendeTreeCtrl::LoadItem(HTREEITEM item) {
    switch (GetItemType(item)) {
    case TypeRoot:
        LoadRoot(item);
        break;
    case TypeCarattere:
        LoadCarattere(item);
        break;
    default:
        break;
    }
}

// One grouped query counts the partners of all initials. The 27 nodes are inserted whatever it
// returns: an initial without partners shows 0, and after a database error the counts read until
// then are shown.
void CAziendeTreeCtrl::LoadRoot(HTREEITEM item) {
    CWaitCursor wait;
    long counts[kInitials] = {};
    try {
        CPartnerTreeQuery q;
        q.columns = QStringLiteral("A.INIZIALE, COUNT(1) AS NUMERO");
        q.from = QStringLiteral("AZIENDA A");
        q.AddRelation(GetClienteFornitore(), CPartnerTreeQuery::ESpacing::Compact);
        q.AddAgent(GetIdAgente(), CPartnerTreeQuery::ESpacing::Compact);
        q.group = QStringLiteral("INIZIALE");
        q.order = QStringLiteral("INIZIALE");
        CODBCRecordset rs(GetDatabase());
        Run(rs, q);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const QString initial = rs.GetString("INIZIALE");
            // Added rather than assigned, since several stored initials can share slot 0.
            counts[CharIndex(initial.isEmpty() ? QChar() : initial.at(0))] += rs.GetLong("NUMERO");
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    // The character code serves as the node's id: 'B' is stored as 66 and shows counts[2].
    // LoadCarattere turns the id back into the character for its query, and FindCarattere compares
    // against it.
    InsertItem(QStringLiteral("# (%1)").arg(counts[0]), '#', TypeCarattere, FALSE, FALSE, item);
    for (char c = 'A'; c <= 'Z'; ++c)
        InsertItem(QStringLiteral("%1 (%2)").arg(QLatin1Char(c)).arg(counts[c - 64]), DWORD(c), TypeCarattere, FALSE,
                   FALSE, item);
    SetItemLoadStatus(item, TRUE);
}

void CAziendeTreeCtrl::LoadCarattere(HTREEITEM item) {
    CWaitCursor wait;
    // The initial's partners go in at once, when all are read (after an error, those read).
    std::vector<CNewItem> partners;
    try {
        CPartnerTreeQuery q;
        q.columns = QStringLiteral("A.ID, A.RAGIONESOCIALE");
        q.from = QStringLiteral("AZIENDA A");
        // The node's id becomes a one-letter string again, 66 giving "B", and is bound to the
        // marker.
        q.Add(QStringLiteral(" (INIZIALE = ?) "), {QString(QChar(char16_t(GetItemId(item))))});
        q.AddRelation(GetClienteFornitore(), CPartnerTreeQuery::ESpacing::Compact);
        q.AddAgent(GetIdAgente(), CPartnerTreeQuery::ESpacing::Compact);
        q.order = QStringLiteral("A.RAGIONESOCIALE");
        CODBCRecordset rs(GetDatabase());
        Run(rs, q);
        for (; !rs.IsEOF(); rs.MoveNext())
            partners.push_back({rs.GetString("RAGIONESOCIALE"), DWORD(rs.GetLong("ID")), TypeAzienda, FALSE, TRUE});
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    AppendItems(item, partners);
    SetItemLoadStatus(item, TRUE);
}

// An item marked loaded stops here, which is what keeps an initial from being read at each
// selection. For a partner LoadItem does nothing; its selection is announced through SelChanged
// instead.
void CAziendeTreeCtrl::OnSelChanged(HTREEITEM item) {
    if (!item || GetItemLoadStatus(item))
        return;
    LoadItem(item);
    if (GetItemType(item) == TypeAzienda)
        Q_EMIT SelChanged(item);
}

void CAziendeTreeCtrl::ReloadItem(HTREEITEM item) {
    // The relation may have changed since the root was inserted, so its label is set again before
    // the reload.
    if (HTREEITEM root = topLevelItem(0))
        root->setText(0, RootLabel());
    CBaseTreeCtrl::ReloadItem(item);
}

// No row, an empty name and a database error all give false, so callers treat them alike as a
// partner that cannot be placed. The criteria of the tree are not applied here.
bool CAziendeTreeCtrl::ReadName(long id, QString& name) {
    try {
        CAziendaListSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(QString::number(id));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (rs.IsEOF())
            return false;
        name = rs.m_RAGIONESOCIALE;
        return !name.isEmpty();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
}

HTREEITEM CAziendeTreeCtrl::FindCarattere(QChar initial) {
    HTREEITEM root = topLevelItem(0);
    if (!root)
        return nullptr;
    // The initials are the root's children: no deeper walk is needed.
    for (int i = 0; i < root->childCount(); ++i) {
        HTREEITEM child = root->child(i);
        if (GetItemType(child) == TypeCarattere && GetItemId(child) == initial.unicode())
            return child;
    }
    return nullptr;
}

// Gives 1 with the partner's node current, or 0 when the name cannot be read or the initial's node
// is not in the tree yet.
int CAziendeTreeCtrl::InsertAzienda(unsigned int id) {
    CWaitCursor wait;
    QString name;
    if (!ReadName(long(id), name))
        return 0;
    HTREEITEM initial = FindCarattere(Iniziale(name));
    if (!initial)
        return 0;
    setCurrentItem(initial); // loads the initial's partners when they are not loaded
    initial->setExpanded(true);
    // The node the loading just made for the partner is taken instead of a second one.
    HTREEITEM node = nullptr;
    for (int i = 0; i < initial->childCount() && !node; ++i)
        if (GetItemType(initial->child(i)) == TypeAzienda && GetItemId(initial->child(i)) == id)
            node = initial->child(i);
    // Reached when the initial had been loaded before this partner was stored, so that its list
    // lacks it.
    if (!node)
        node = InsertSortedItem(name, id, TypeAzienda, FALSE, TRUE, initial, InsertFindInParent);
    setCurrentItem(node);
    return 1;
}

int CAziendeTreeCtrl::SelectAzienda(long id) {
    QString name;
    if (!ReadName(id, name))
        return 0;
    return SelectAzienda(id, name);
}

// Gives 0 when the partner is not under its initial, for example because the relation or the agent
// leaves it out.
int CAziendeTreeCtrl::SelectAzienda(long id, const QString& name) {
    HTREEITEM initial = FindCarattere(Iniziale(name));
    if (!initial)
        return 0;
    // A collapsed initial may not be loaded yet; making it current reads its partners before the
    // search below. An expanded one is searched as it stands.
    if (!initial->isExpanded()) {
        setCurrentItem(initial);
        initial->setExpanded(true);
    }
    for (int i = 0; i < initial->childCount(); ++i) {
        HTREEITEM child = initial->child(i);
        if (GetItemType(child) == TypeAzienda && long(GetItemId(child)) == id) {
            setCurrentItem(child);
            scrollToItem(child);
            setFocus();
            return 1;
        }
    }
    return 0;
}

// A hit arrives as an id alone, so the overload that first reads the name is used to learn which
// initial to open.
bool CAziendeTreeCtrl::Search() {
    return m_search.Search(GetDatabase(), this, [this](long id) { SelectAzienda(id); });
}

bool CAziendeTreeCtrl::SearchNext() {
    return m_search.SearchNext(GetDatabase(), this, [this](long id) { SelectAzienda(id); });
}

bool CAziendeTreeCtrl::SearchStop() {
    return m_search.SearchStop();
}

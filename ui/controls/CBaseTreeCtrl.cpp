/*
 * Keeps a tree whose items own a record and reads a level only when its parent becomes current:
 * currentItemChanged leads to OnSelChanged, which calls the derived LoadItem if the record is not
 * marked loaded. MakeItem gives a new item its icons, InsertItem or AppendItems its record, and
 * the other methods reach that record through Info. A move is a copy followed by a deletion, so
 * item pointers do not survive it. Init has to load the image lists before it inserts the root,
 * since icons are built at creation. For printing, MakePaging stores the first item and row count
 * of each page, and DrawTreeCtrl repeats the same walk with the pictures made by CreateDibArrays.
 */
#include "controls/CBaseTreeCtrl.h"

#include "controls/CPrintInfo.h"
#include "controls/ColorFunctions.h"
#include "controls/ImageStrip.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"

#include <QCursor>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

IMPLEMENT_DYNAMIC(CBaseTreeCtrl, CObject)

namespace {

constexpr int kImageRole = Qt::UserRole + 1;         // the item's image index
constexpr int kSelectedImageRole = Qt::UserRole + 2; // its image when selected
constexpr int kStateImageRole = Qt::UserRole + 3;    // its state image (0: none)
constexpr int kImageSize = 16;
constexpr int kButtonSize = 11;

// The expand button as printed: a box with a plus (collapsed) or a minus (expanded).
QImage ButtonPicture(bool expanded) {
    QImage button(kButtonSize, kButtonSize, QImage::Format_RGB32);
    button.fill(Qt::white);
    QPainter painter(&button);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, kButtonSize - 1, kButtonSize - 1);
    painter.setPen(Qt::black);
    // With a size of 11 the middle is 5 and the bar runs from 2 to 8, leaving a gap to the frame
    // at 0 and 10.
    painter.drawLine(2, kButtonSize / 2, kButtonSize - 3, kButtonSize / 2);
    if (!expanded)
        painter.drawLine(kButtonSize / 2, 2, kButtonSize / 2, kButtonSize - 3);
    return button;
}

// Null after the last sibling, because Qt returns null for an index out of range. Root items need
// the second path: their parent() is null.
HTREEITEM NextSibling(const QTreeWidget* tree, HTREEITEM item) {
    if (QTreeWidgetItem* parent = item->parent())
        return parent->child(parent->indexOfChild(item) + 1);
    return tree->topLevelItem(tree->indexOfTopLevelItem(item) + 1);
}

} // namespace

// Paints an item's state image left of its image, the rest of the item moved right by its width.
class CBaseTreeCtrl::CStateImageDelegate : public QStyledItemDelegate {
public:
    // The tree becomes the QObject parent and so deletes the delegate; setItemDelegate itself
    // takes no ownership.
    explicit CStateImageDelegate(CBaseTreeCtrl* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int state = index.data(kStateImageRole).toInt();
        if (state <= 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The state number is used directly as the list index, so picture 0 is never drawn. A
        // number past the end draws nothing, yet the item still moves right.
        const QList<QPixmap>& images = m_tree->m_stateImageList;
        if (state < images.size())
            painter->drawPixmap(option.rect.left(), option.rect.top() + (option.rect.height() - kImageSize) / 2,
                                images.at(state));
        QStyleOptionViewItem rest(option);
        rest.rect.setLeft(option.rect.left() + kImageSize);
        QStyledItemDelegate::paint(painter, rest, index);
    }

    // Has to add the same 16 pixels that paint takes away, or the end of the label would be cut
    // off.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (index.data(kStateImageRole).toInt() > 0)
            size.rwidth() += kImageSize;
        return size;
    }

private:
    const CBaseTreeCtrl* m_tree;
};

// A tree item owning its record; state bits as the tree view keeps them.
class CBaseTreeCtrl::CTreeItem : public QTreeWidgetItem {
public:
    // Null until InsertItem or AppendItems fills it, and null again after Reset; Info then returns
    // null and the item counts as having no record.
    std::unique_ptr<CItemInfo> m_info;
    UINT m_state = 0;
};

CBaseTreeCtrl::CBaseTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(kImageSize, kImageSize));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new CStateImageDelegate(this));
    // A failed read is told to the user; the tree stays usable.
    connect(this, &QTreeWidget::currentItemChanged, this,
            CExceptionReport::Guarded(this, [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnSelChanged(current); }));
}

// The derived part is already destroyed here, so a selection change that reached LoadItem would
// call a pure virtual function. That is why the signals are blocked before clear().
CBaseTreeCtrl::~CBaseTreeCtrl() {
    // The records go with their items; no selection hook runs meanwhile.
    blockSignals(true);
    clear();
}

// TVI_FIRST and TVI_LAST are position markers, not items, and must be sorted out before the
// pointer is used. The cast relies on the tree holding only items made by MakeItem.
CBaseTreeCtrl::CItemInfo* CBaseTreeCtrl::Info(HTREEITEM item) {
    if (!item || item == TVI_FIRST || item == TVI_LAST)
        return nullptr;
    return static_cast<CTreeItem*>(item)->m_info.get();
}

// The current item is null when the tree becomes empty; Info covers that case. LoadItem has to set
// the load status, otherwise each new selection of the item would read its children again.
void CBaseTreeCtrl::OnSelChanged(HTREEITEM item) {
    const CItemInfo* info = Info(item);
    if (info && !info->IsLoaded())
        LoadItem(item);
}

// --- Insertion ---------------------------------------------------------------------------------

CBaseTreeCtrl::CTreeItem* CBaseTreeCtrl::MakeItem(const QString& label, BYTE type) {
    // The item belongs to no tree and has no record yet; the caller supplies both. The indexes are
    // stored even when out of range, because TextRect and DrawNodes take a negative one as "no
    // image".
    auto* item = new CTreeItem;
    item->setText(0, label);
    const int image = GetItemUnSelectdImage(type);
    const int selected = GetItemSelectdImage(type);
    item->setData(0, kImageRole, image);
    item->setData(0, kSelectedImageRole, selected);
    // The icon holds its own pixmaps, so later changes to m_imageList do not reach it. An index
    // outside the list just leaves that mode without a picture.
    QIcon icon;
    if (image >= 0 && image < m_imageList.size())
        icon.addPixmap(m_imageList.at(image), QIcon::Normal);
    if (selected >= 0 && selected < m_imageList.size())
        icon.addPixmap(m_imageList.at(selected), QIcon::Selected);
    item->setIcon(0, icon);
    return item;
}

// Changes only the look of this item. The type in the record stays, so a copy made by InsertItem
// gets the images of its type again.
void CBaseTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
    if (!item || item == TVI_FIRST || item == TVI_LAST)
        return;
    item->setData(0, kImageRole, image);
    item->setData(0, kSelectedImageRole, selectedImage);
    QIcon icon;
    if (image >= 0 && image < m_imageList.size())
        icon.addPixmap(m_imageList.at(image), QIcon::Normal);
    if (selectedImage >= 0 && selectedImage < m_imageList.size())
        icon.addPixmap(m_imageList.at(selectedImage), QIcon::Selected);
    item->setIcon(0, icon);
}

bool CBaseTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
    image = selectedImage = -1;
    if (!item || item == TVI_FIRST || item == TVI_LAST)
        return false;
    image = item->data(0, kImageRole).toInt();
    selectedImage = item->data(0, kSelectedImageRole).toInt();
    return true;
}

// The result is the index of the first added image: with 12 images present, adding 3 returns 12
// and the new ones are 12 to 14. Pictures for printing are not extended, so CreateDibArrays has to
// run after this.
int CBaseTreeCtrl::AppendImages(const QList<QPixmap>& images) {
    const int before = int(m_imageList.size());
    m_imageList += images;
    return before;
}

// A null parent means root level. An `after` that is not a child of this parent is ignored and the
// item goes last; a valid one at index 2 gives position 3. The record is still missing on return,
// and InsertItem adds it.
HTREEITEM CBaseTreeCtrl::NewItem(const QString& label, BYTE type, HTREEITEM parent, HTREEITEM after) {
    QTreeWidgetItem* owner = parent ? parent : invisibleRootItem();
    int index = owner->childCount();
    if (after == TVI_FIRST)
        index = 0;
    else if (after && after != TVI_LAST && after->parent() == parent && owner->indexOfChild(after) >= 0)
        index = owner->indexOfChild(after) + 1;
    CTreeItem* item = MakeItem(label, type);
    owner->insertChild(index, item);
    return item;
}

// Each item gets its record before addChildren, so the view learns of the whole level at once and
// of no item without a record.
void CBaseTreeCtrl::AppendItems(HTREEITEM parent, const std::vector<CNewItem>& items) {
    m_bFound = FALSE;
    QList<QTreeWidgetItem*> made;
    made.reserve(qsizetype(items.size()));
    for (const CNewItem& n : items) {
        CTreeItem* item = MakeItem(n.label, n.type);
        item->m_info = std::make_unique<CItemInfo>(n.id, n.type, n.loaded, n.lastLevel);
        made << item;
    }
    (parent ? parent : invisibleRootItem())->addChildren(made);
}

HTREEITEM CBaseTreeCtrl::InsertItem(const QString& label, DWORD id, BYTE type, BOOL loaded, BOOL lastLevel,
                                    HTREEITEM parent, HTREEITEM after, UINT flags) {
    m_bFound = FALSE;
    // The low byte says where to look and the next one what to compare. Flags 0x102 search from
    // the first root item by id alone; flags 2 leave no comparison bit and so compare id, type and
    // label.
    const UINT where = flags & 0xFF;
    if (where == InsertFindInTree || where == InsertFindInParent) {
        DWORD compare = flags & 0xFF00;
        if (compare == 0)
            compare = CFindItem::CompareId | CFindItem::CompareType | CFindItem::CompareLabel;
        const CFindItem find(compare, id, type, label);
        // FindItem tests the start item as well and goes down through all levels, so a search from
        // the parent can return the parent itself or a deeper descendant. With a null start
        // nothing is searched and the item is inserted.
        HTREEITEM start = where == InsertFindInTree ? topLevelItem(0) : parent;
        if (HTREEITEM found = start ? FindItem(start, find) : nullptr) {
            m_bFound = TRUE;
            return found;
        }
    }
    HTREEITEM item = NewItem(label, type, parent, after);
    static_cast<CTreeItem*>(item)->m_info = std::make_unique<CItemInfo>(id, type, loaded, lastLevel);
    return item;
}

HTREEITEM CBaseTreeCtrl::InsertItem(CBaseTreeCtrl* source, HTREEITEM item, HTREEITEM parent, HTREEITEM after,
                                    UINT flags) {
    // Info is static, so the record can be read from an item of another tree. Children are not
    // copied here; RecurseCopy does that.
    const CItemInfo* info = Info(item);
    if (!source || !info)
        return nullptr;
    // The load status goes along, so a copy marked loaded is not read again when selected. Its
    // images come from this tree's MakeItem by type.
    HTREEITEM copy = InsertItem(item->text(0), info->GetId(), info->GetType(), info->GetLoadStatus(),
                                info->IsLastLevel(), parent, after, flags);
    if (copy) {
        // InsertItem takes no data word or state, so they follow afterwards. If the flags led to
        // an item already present, that item receives them. Of the state bits only the state image
        // is carried over.
        SetItemData(copy, info->GetData());
        SetItemState(copy, source->GetItemState(item, TVIS_STATEIMAGEMASK), TVIS_STATEIMAGEMASK);
    }
    return copy;
}

HTREEITEM CBaseTreeCtrl::InsertSortedItem(const QString& label, DWORD id, BYTE type, BOOL loaded, BOOL lastLevel,
                                          HTREEITEM parent, UINT flags) {
    m_bFound = FALSE;
    const UINT where = flags & 0xFF;
    if (where == InsertFindInTree || where == InsertFindInParent) {
        // Compares all three fields whatever comparison bits the flags hold.
        const CFindItem find(CFindItem::CompareId | CFindItem::CompareType | CFindItem::CompareLabel, id, type, label);
        HTREEITEM start = where == InsertFindInTree ? topLevelItem(0) : parent;
        if (HTREEITEM found = start ? FindItem(start, find) : nullptr) {
            m_bFound = TRUE;
            return found;
        }
    }
    QTreeWidgetItem* owner = parent ? parent : invisibleRootItem();
    HTREEITEM after = TVI_LAST;
    // Relies on the children being sorted already. With A, C, D and the new label B, the scan
    // stops at C and inserts after A; an equal label does not stop it, so the new item follows its
    // equals. Being case-sensitive, it puts Z before a.
    for (int i = 0; i < owner->childCount(); ++i) {
        if (owner->child(i)->text(0).compare(label, Qt::CaseSensitive) > 0) {
            after = i == 0 ? TVI_FIRST : owner->child(i - 1);
            break;
        }
    }
    // The search is already done, so the item is inserted directly. This call clears m_bFound
    // again, which is right for a new item.
    return InsertItem(label, id, type, loaded, lastLevel, parent, after, InsertDirect);
}

// --- Moves and deletion ------------------------------------------------------------------------

bool CBaseTreeCtrl::IsUnder(HTREEITEM item, HTREEITEM ancestor) const {
    // The item counts as being under itself. A null item, meaning the root level, gives false, so
    // moves to the root are allowed.
    for (HTREEITEM up = item; up; up = up->parent())
        if (up == ancestor)
            return true;
    return false;
}

// Appending each child last keeps the original order. Where InsertItem returns null, as for a
// child without a record, the subtree of that child is left out.
void CBaseTreeCtrl::RecurseCopy(HTREEITEM item, HTREEITEM newParent) {
    for (int i = 0; i < item->childCount(); ++i) {
        HTREEITEM child = item->child(i);
        if (HTREEITEM copy = InsertItem(this, child, newParent, TVI_LAST, InsertDirect))
            RecurseCopy(child, copy);
    }
}

void CBaseTreeCtrl::MoveItem(HTREEITEM item, HTREEITEM parent, HTREEITEM after) {
    // Under itself or a descendant the copy would never end.
    if (!Info(item) || IsUnder(parent, item))
        return;
    HTREEITEM copy = InsertItem(this, item, parent, after, InsertDirect);
    if (!copy)
        return;
    // The original must stay until its whole subtree is copied. After DeleteItem the caller's
    // pointer is invalid, as are pointers to the descendants; the copies are new items.
    RecurseCopy(item, copy);
    DeleteItem(item);
}

void CBaseTreeCtrl::MoveItemUp(HTREEITEM item) {
    QTreeWidgetItem* parent = item ? item->parent() : nullptr;
    if (!parent)
        return;
    const int index = parent->indexOfChild(item);
    if (index <= 0)
        return;
    // The original still holds its place while the copy is inserted. From index 3 the copy goes
    // after child 1, to index 2, and the original, now at 4, is deleted. From index 1 no sibling
    // precedes the target, hence TVI_FIRST.
    MoveItem(item, parent, index >= 2 ? parent->child(index - 2) : TVI_FIRST);
}

void CBaseTreeCtrl::MoveItemDown(HTREEITEM item) {
    QTreeWidgetItem* parent = item ? item->parent() : nullptr;
    if (!parent)
        return;
    const int index = parent->indexOfChild(item);
    if (index < 0 || index >= parent->childCount() - 1)
        return;
    // From index 1 the copy goes after child 2, to index 3; deleting the original then moves it to
    // 2.
    MoveItem(item, parent, parent->child(index + 1));
}

void CBaseTreeCtrl::Reset(HTREEITEM item) {
    if (!item)
        return;
    for (int i = 0; i < item->childCount(); ++i)
        Reset(item->child(i));
    static_cast<CTreeItem*>(item)->m_info.reset();
}

void CBaseTreeCtrl::DeleteItem(HTREEITEM item) {
    if (!item || item == TVI_FIRST || item == TVI_LAST)
        return;
    // Deleting may change the current item. With the records released first, a selection change
    // that reaches an item of this subtree finds no record and loads nothing.
    Reset(item);
    // Qt takes the item out of its tree and deletes its children with it.
    delete item;
}

// Takes the first root item each time, because every deletion shifts the others down.
void CBaseTreeCtrl::DeleteAllItems() {
    while (topLevelItemCount() > 0)
        DeleteItem(topLevelItem(0));
}

// --- Records -----------------------------------------------------------------------------------

HTREEITEM CBaseTreeCtrl::FindItem(HTREEITEM start, const CFindItem& find) {
    // An item without a record ends the search of its branch, its children included.
    const CItemInfo* info = Info(start);
    if (!info)
        return nullptr;
    const DWORD flags = find.GetFlags();
    // A comparison that is not asked for counts as passed, so with no flags the start item itself
    // matches. An item is tested before its children, which makes the topmost match of a branch
    // win.
    if ((!(flags & CFindItem::CompareId) || info->GetId() == find.GetId()) &&
        (!(flags & CFindItem::CompareType) || info->GetType() == find.GetType()) &&
        (!(flags & CFindItem::CompareLabel) || start->text(0) == find.GetLabel()))
        return start;
    for (int i = 0; i < start->childCount(); ++i)
        if (HTREEITEM found = FindItem(start->child(i), find))
            return found;
    return nullptr;
}

// Works on the items present in the tree and loads nothing itself; LoadAll comes first when the
// whole subtree is wanted.
void CBaseTreeCtrl::ExpandAll(HTREEITEM item) {
    if (!item)
        return;
    for (int i = 0; i < item->childCount(); ++i)
        ExpandAll(item->child(i));
    item->setExpanded(true);
}

void CBaseTreeCtrl::SetItemLoadStatus(HTREEITEM item, BOOL status) {
    if (CItemInfo* info = Info(item))
        info->SetLoadStatus(status);
}

void CBaseTreeCtrl::SetItemLastLevelStatus(HTREEITEM item, BOOL status) {
    if (CItemInfo* info = Info(item))
        info->SetLastLevel(status);
}

void CBaseTreeCtrl::SetItemId(HTREEITEM item, DWORD id) {
    if (CItemInfo* info = Info(item))
        info->SetId(id);
}

void CBaseTreeCtrl::SetItemData(HTREEITEM item, DWORD data) {
    if (CItemInfo* info = Info(item))
        info->SetData(data);
}

void CBaseTreeCtrl::SetItemType(HTREEITEM item, BYTE type) {
    if (CItemInfo* info = Info(item))
        info->SetType(type);
}

// The 0 returned without a record could also be a real id; GetSelectedItemId answers 0xFFFFFFFF
// instead.
DWORD CBaseTreeCtrl::GetItemId(HTREEITEM item) const {
    const CItemInfo* info = Info(item);
    return info ? info->GetId() : 0;
}

DWORD CBaseTreeCtrl::GetItemData(HTREEITEM item) const {
    const CItemInfo* info = Info(item);
    // The same value as the initial data word of a record, so a missing record and a word never
    // set look alike.
    return info ? info->GetData() : 0xFFFFFFFF;
}

BYTE CBaseTreeCtrl::GetItemType(HTREEITEM item) const {
    const CItemInfo* info = Info(item);
    return info ? info->GetType() : 0;
}

BOOL CBaseTreeCtrl::GetItemLoadStatus(HTREEITEM item) const {
    const CItemInfo* info = Info(item);
    return info ? info->GetLoadStatus() : FALSE;
}

BOOL CBaseTreeCtrl::GetItemLastLevelStatus(HTREEITEM item) const {
    const CItemInfo* info = Info(item);
    return info ? info->IsLastLevel() : FALSE;
}

HTREEITEM CBaseTreeCtrl::GetSelectedItem(BOOL byCursor) const {
    if (!byCursor)
        return currentItem();
    // itemAt expects viewport coordinates, hence the conversion from the screen position. Null
    // when no row lies under the cursor.
    return itemAt(viewport()->mapFromGlobal(QCursor::pos()));
}

DWORD CBaseTreeCtrl::GetSelectedItemId(BOOL byCursor) const {
    const CItemInfo* info = Info(GetSelectedItem(byCursor));
    return info ? info->GetId() : 0xFFFFFFFF;
}

BYTE CBaseTreeCtrl::GetSelectedItemType(BOOL byCursor) const {
    const CItemInfo* info = Info(GetSelectedItem(byCursor));
    return info ? info->GetType() : 255;
}

int CBaseTreeCtrl::GetSelectedItemLoadStatus(BOOL byCursor) const {
    const CItemInfo* info = Info(GetSelectedItem(byCursor));
    return info ? info->GetLoadStatus() : -1;
}

HTREEITEM CBaseTreeCtrl::GetLastChildItem(HTREEITEM item) const {
    if (!item || item->childCount() == 0)
        return nullptr;
    return item->child(item->childCount() - 1);
}

HTREEITEM CBaseTreeCtrl::GetParentFormType(HTREEITEM item, BYTE type) const {
    // Ancestors without a record are passed over, not taken as the end of the search.
    for (HTREEITEM up = item; up; up = up->parent())
        if (const CItemInfo* info = Info(up); info && info->GetType() == type)
            return up;
    return nullptr;
}

void CBaseTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
    if (!item || item == TVI_FIRST || item == TVI_LAST)
        return;
    auto* it = static_cast<CTreeItem*>(item);
    // Only the bits in the mask change. State 0x1300 with new state 0x2000 and mask 0xF000 becomes
    // 0x2300: the overlay bits stay and the state image is 2.
    it->m_state = (it->m_state & ~mask) | (state & mask);
    if (mask & TVIS_STATEIMAGEMASK) {
        // The delegate reads the number from the item's data, not from m_state, so both have to be
        // kept in step. The overlay bits have no role of their own; drawing reads them only when
        // printing.
        const int stateImage = int((it->m_state & TVIS_STATEIMAGEMASK) >> 12);
        if (it->data(0, kStateImageRole).toInt() != stateImage)
            it->setData(0, kStateImageRole, stateImage); // repaints the item
    }
}

UINT CBaseTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
    if (!item || item == TVI_FIRST || item == TVI_LAST)
        return 0;
    return static_cast<const CTreeItem*>(item)->m_state & mask;
}

// --- Loading -----------------------------------------------------------------------------------

void CBaseTreeCtrl::LoadAll(HTREEITEM item) {
    LoadSubTree(item, nullptr);
}

// Making the current item current again emits no signal, which is why that case calls OnSelChanged
// directly. The walk leaves the selection on the last item it visited.
void CBaseTreeCtrl::LoadSubTree(HTREEITEM item, QWidget*) {
    if (!item)
        return;
    // Selecting loads the children; an item already selected is loaded the same way.
    if (currentItem() == item)
        OnSelChanged(item);
    else
        setCurrentItem(item);
    HTREEITEM first = item->child(0);
    // The first child stands for its whole level: if it is marked last level, none of its siblings
    // is visited. The children exist only after the selection above has loaded them.
    if (!first || GetItemLastLevelStatus(first))
        return;
    for (int i = 0; i < item->childCount(); ++i)
        LoadSubTree(item->child(i), nullptr);
}

// SetBitmapIds has to come before this, since an id of 0 skips the loading of that list. The work
// cannot be done in the constructor, where the derived InsertRootItem is not callable yet.
BOOL CBaseTreeCtrl::Init(CDatabase* database) {
    m_pDatabase = database;
    if (m_nBitmapId)
        m_imageList = LoadImageStrip(m_nBitmapId, kImageSize, kImageSize);
    if (m_nStateBitmapId)
        m_stateImageList = LoadImageStrip(m_nStateBitmapId, kImageSize, kImageSize);
    // Needs the image lists above: MakeItem builds the icons now, and they are not rebuilt later.
    InsertRootItem();
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, ColorFromRef(BackgroundColour));
    viewport()->setPalette(pal);
    setAnimated(false);
    return TRUE;
}

void CBaseTreeCtrl::ReloadItem(HTREEITEM item) {
    if (!Info(item))
        return;
    {
        const QSignalBlocker quiet(this); // selecting must not read the old children again
        // The current item may be one of the children about to be deleted. Moving the selection to
        // their parent first keeps their deletion from changing it.
        setCurrentItem(item);
    }
    while (item->childCount() > 0)
        DeleteItem(item->child(0));
    // Cleared before the read, so if LoadItem throws before setting it, the item remains not
    // loaded and selecting it again repeats the read.
    SetItemLoadStatus(item, FALSE);
    LoadItem(item);
}

void CBaseTreeCtrl::ReloadSelectedItem() {
    if (HTREEITEM item = currentItem())
        ReloadItem(item);
}

// --- Printing ----------------------------------------------------------------------------------

QRect CBaseTreeCtrl::RowRect(HTREEITEM item) const {
    // The rectangle is in viewport coordinates and moves with scrolling. Paging and drawing both
    // subtract the top of the page's first item, so the scroll position cancels out.
    return visualItemRect(item);
}

// Skips the pictures drawn before the label: a row starting at 40 with a state image and an item
// image has its text at 72. DrawNodes goes back by the same widths, so the two must agree.
QRect CBaseTreeCtrl::TextRect(HTREEITEM item) const {
    QRect text = RowRect(item);
    if (item->data(0, kImageRole).toInt() >= 0)
        text.setLeft(text.left() + kImageSize);
    if (GetItemState(item, TVIS_STATEIMAGEMASK))
        text.setLeft(text.left() + kImageSize);
    return text;
}

void CBaseTreeCtrl::MakePaging(QPainter* dc, CPrintInfo* printInfo) {
    m_pages.clear();
    m_nPageItemCount = 0;
    HTREEITEM first = topLevelItem(0);
    if (!first || !dc || !printInfo) {
        if (printInfo)
            printInfo->SetMaxPage(0);
        return;
    }
    m_hPageFirstItem = first;
    m_nPageTop = RowRect(first).top();
    // Brings the printable area into the tree's own pixels: at a painter scale of 4, a height of
    // 3000 becomes 750.
    const QRect draw = dc->transform().inverted().mapRect(printInfo->m_rectDraw);
    PageWalk(first, draw.height());
    // PageWalk stores a page only when the next one begins, so the last page is still open here
    // and has to be added.
    m_pages.push_back({m_hPageFirstItem, m_nPageItemCount});
    m_nPageItemCount = 0;
    printInfo->SetMaxPage(static_cast<unsigned>(m_pages.size()));
}

// Goes through the rows in display order; the page fields are members so that they carry on across
// recursion levels. With a height of 100 and rows of 30 from top 0, the fourth row would reach
// 120: a page of 3 items is stored and the next begins at top 90.
void CBaseTreeCtrl::PageWalk(HTREEITEM item, int drawHeight) {
    for (HTREEITEM it = item; it; it = NextSibling(this, it)) {
        ++m_nPageItemCount;
        const QRect row = RowRect(it);
        // A page ends before the first item reaching more than a printable height below the
        // top of its first item; an item taller than a page still gets a page of its own.
        if (drawHeight < row.y() + row.height() - m_nPageTop && m_nPageItemCount > 1) {
            // The count already includes the item that opens the next page, hence one less.
            m_pages.push_back({m_hPageFirstItem, m_nPageItemCount - 1});
            m_hPageFirstItem = it;
            m_nPageItemCount = 1;
            m_nPageTop = row.y();
        }
        if (it->isExpanded() && it->childCount() > 0)
            PageWalk(it->child(0), drawHeight);
    }
}

void CBaseTreeCtrl::DrawTreeCtrl(QPainter* dc, CPrintInfo* printInfo) {
    // Pages count from 1. MakePaging has to run first, and the items must not be deleted or
    // expanded differently in between: m_pages holds plain pointers and row counts.
    if (!dc || !printInfo || printInfo->m_nCurPage < 1 || printInfo->m_nCurPage > m_pages.size())
        return;
    m_bPrinting = TRUE;
    const PagingInfos& page = m_pages[printInfo->m_nCurPage - 1];
    m_nItemsToPrint = page.m_nItemCount;
    dc->save();
    dc->translate(0, -RowRect(page.m_hFirstItem).top());
    HTREEITEM start = page.m_hFirstItem;
    // DrawNodes covers the start item, its later siblings and their open subtrees. If the page
    // still has rows left, drawing goes on at the next sibling of the nearest ancestor that has
    // one, as when a page begins in the middle of a deep level.
    while (start && m_nItemsToPrint > 0 && DrawNodes(dc, start)) {
        HTREEITEM next = nullptr;
        for (HTREEITEM up = start->parent(); up && !next; up = up->parent())
            next = NextSibling(this, up);
        start = next;
    }
    dc->restore();
    // The flag stays set between pages and is cleared only after the last one.
    if (printInfo->m_nCurPage == m_pages.size())
        m_bPrinting = FALSE;
}

// Has to visit items in the same order as PageWalk, or rows would be repeated or lost between
// pages. A missing picture is reported and the row continues, while a failed overlay conversion
// ends the page.
bool CBaseTreeCtrl::DrawNodes(QPainter* dc, HTREEITEM item) {
    for (HTREEITEM it = item; it; it = NextSibling(this, it)) {
        dc->setFont(font());
        const QRect row = RowRect(it);
        const QRect text = TextRect(it);
        const int image = it->data(0, kImageRole).toInt();
        const UINT stateImage = GetItemState(it, TVIS_STATEIMAGEMASK) >> 12;
        const UINT overlay = GetItemState(it, TVIS_OVERLAYMASK) >> 8;
        // Goes back from the label to the leftmost picture: text at 72 with both pictures gives
        // 40, the state image at 40 and the item image at 56. Lines and buttons are placed from
        // this x too.
        int x = text.left();
        if (image >= 0)
            x -= kImageSize;
        if (stateImage)
            x -= kImageSize;
        if (stateImage) {
            const QImage dib = stateImage < m_stateImageDibs.size() ? m_stateImageDibs[stateImage] : QImage();
            if (!PrintDIB(dc, dib, x, row.top()))
                AfxMessageBox(QStringLiteral("Stampa DIB bitmap fallita"));
        }
        if (image >= 0) {
            const int at = x + (stateImage ? kImageSize : 0);
            QImage dib;
            // An overlay depends on the item's state, so this picture is composed now; without one
            // the prepared picture serves.
            if (overlay) {
                dib = ImageToDIB(m_imageList, image, true, it);
                if (dib.isNull()) {
                    AfxMessageBox(QStringLiteral("Conversione DIB bitmap fallita"));
                    return false;
                }
            } else if (image < static_cast<int>(m_imageDibs.size())) {
                dib = m_imageDibs[static_cast<size_t>(image)];
            }
            if (!PrintDIB(dc, dib, at, row.top()))
                AfxMessageBox(QStringLiteral("Stampa DIB bitmap fallita"));
        }
        dc->setBackground(palette().color(QPalette::Base));
        dc->setPen(palette().color(QPalette::Text));
        dc->drawText(QRect(text.left() + 4, row.top(), std::max(1, text.width() + 200), row.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, it->text(0));
        DrawTreeLines(dc, it, x, row);
        // Drawn after the lines so that the button covers their crossing.
        DrawTreeButtons(dc, it, x, row);
        // The counter is shared by all recursion levels, so false from the deepest one ends every
        // level above it.
        if (--m_nItemsToPrint <= 0)
            return false;
        if (it->isExpanded() && it->childCount() > 0 && !DrawNodes(dc, it->child(0)))
            return false;
    }
    return true;
}

// With an indentation of 20 and x at 40, the horizontal line runs from 30 to 40 and the vertical
// one stands at 30. Each item draws its own vertical line past its earlier siblings. A parent on a
// previous page simply gives a top above this page's first row.
void CBaseTreeCtrl::DrawTreeLines(QPainter* dc, HTREEITEM item, int x, const QRect& row) {
    const int h = indentation() / 2;
    const int middle = row.top() + row.height() / 2;
    dc->save();
    dc->setPen(QPen(Qt::black, 1, Qt::DotLine));
    dc->drawLine(x - h, middle, x, middle);
    if (item != topLevelItem(0)) {
        // Up to the parent's label; a later root item reaches the root before it.
        int top;
        if (QTreeWidgetItem* parent = item->parent()) {
            const QRect up = TextRect(parent);
            top = up.y() + up.height();
        } else {
            // The index is at least 1 here, since the first root item was excluded above.
            const QRect up = RowRect(topLevelItem(indexOfTopLevelItem(item) - 1));
            top = up.top() + up.height() / 2;
        }
        dc->drawLine(x - h, middle, x - h, top);
    }
    dc->restore();
}

void CBaseTreeCtrl::DrawTreeButtons(QPainter* dc, HTREEITEM item, int x, const QRect& row) {
    if (item->childCount() == 0)
        return;
    const QImage& button = m_buttonDibs[item->isExpanded() ? 1 : 0];
    const int h = indentation() / 2;
    // The 5 is half of the 11 pixel button and centres it on the crossing of the lines: with x 40
    // and h 10 it covers 25 to 35 around 30.
    if (!PrintDIB(dc, button, x - h - 5, row.top() + row.height() / 2 - 5))
        AfxMessageBox(QStringLiteral("Stampa DIB bitmap fallita"));
}

void CBaseTreeCtrl::CreateDibArrays() {
    // Starting empty matters because pictures are appended: their position must equal the image
    // index that DrawNodes looks up. For the same reason a failed image ends the loop and is not
    // skipped.
    DeleteDibArrays();
    for (int i = 0; i < m_imageList.size(); ++i) {
        QImage dib = ImageToDIB(m_imageList, i, false, nullptr);
        if (dib.isNull()) {
            AfxMessageBox(QStringLiteral("Conversione DIB bitmap fallita"));
            return;
        }
        m_imageDibs.push_back(dib);
    }
    if (m_nStateBitmapId) {
        for (int i = 0; i < m_stateImageList.size(); ++i) {
            QImage dib = ImageToDIB(m_stateImageList, i, false, nullptr);
            if (dib.isNull()) {
                AfxMessageBox(QStringLiteral("Conversione DIB bitmap fallita"));
                return;
            }
            m_stateImageDibs.push_back(dib);
        }
    }
    m_buttonDibs[0] = ButtonPicture(false);
    m_buttonDibs[1] = ButtonPicture(true);
}

void CBaseTreeCtrl::DeleteDibArrays() {
    m_imageDibs.clear();
    m_stateImageDibs.clear();
    m_buttonDibs[0] = QImage();
    m_buttonDibs[1] = QImage();
}

// A null result means failure to the callers: an index outside the list or an empty pixmap.
QImage CBaseTreeCtrl::ImageToDIB(const QList<QPixmap>& list, int image, bool withOverlay, HTREEITEM item) const {
    if (image < 0 || image >= list.size() || list.at(image).isNull())
        return QImage();
    const QPixmap& picture = list.at(image);
    QImage dib(picture.size(), QImage::Format_RGB32);
    // The format has no transparency, so the transparent parts of the picture show this colour.
    dib.fill(palette().color(QPalette::Base));
    QPainter painter(&dib);
    painter.drawPixmap(0, 0, picture);
    // The overlay n is image n - 1 of the list, drawn over the item's image.
    const int overlay = withOverlay && item ? static_cast<int>(GetItemState(item, TVIS_OVERLAYMASK) >> 8) : 0;
    if (overlay > 0 && overlay - 1 < list.size())
        painter.drawPixmap(0, 0, list.at(overlay - 1));
    return dib;
}

BOOL CBaseTreeCtrl::PrintDIB(QPainter* dc, const QImage& dib, int x, int y) const {
    if (!dc || dib.isNull())
        return FALSE;
    dc->drawImage(x, y, dib);
    return TRUE;
}

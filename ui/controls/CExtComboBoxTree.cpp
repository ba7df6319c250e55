/*
 * Replaces the combo's flat list with a pop-up tree whose nodes are addressed by number handles; 0
 * stands for no node. The tree maps handles to nodes, and each node owns its record. Two positions
 * are kept apart: Qt's current item is the highlight, and m_currentItem is the choice that the box
 * paints. Mouse and keys in the tree change these and post notices to the combo, where
 * OnReflectedNotify adjusts focus and visibility before the listeners hear them. The tree must
 * exist before any item call.
 */
#include "controls/CExtComboBoxTree.h"

#include "dblib/CDorvoImageHelper.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

// Return types are named before their class: the node handle under a name of this file.
using HNODE = CExtComboBoxTree::HTREEITEM;
using CTreeCtrlFolder = CExtComboBoxTree::CTreeCtrlFolder;

namespace {

// Names and paths are compared without regard to case throughout, so adding "a\B" finds an
// existing "A\b".
bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// --- Records and nodes ----------------------------------------------------------------------

CTreeCtrlFolder::CFolder::CFolder(int image, int openImage, const QString& name, const QString& path,
                                  DWORD data)
    : m_image(image), m_openImage(openImage), m_name(name), m_path(path), m_data(data) {}

CTreeCtrlFolder::CFolder::~CFolder() = default;

// A tree item with its handle and record; it leaves the tree's table when deleted (its
// children are deleted with it).
class CTreeCtrlFolder::Node : public QTreeWidgetItem {
public:
    Node(CTreeCtrlFolder* tree, HTREEITEM handle, std::unique_ptr<CFolder> folder)
        : m_tree(tree), m_handle(handle), m_folder(std::move(folder)) {}
    // Deleting a node makes Qt delete its children too, and each of them takes itself out of the
    // table here. The tree must still be alive at that moment.
    ~Node() override { m_tree->forget(m_handle); }

    // Not owned; HandleOf compares it to turn away nodes of another tree.
    CTreeCtrlFolder* m_tree;
    HTREEITEM m_handle;
    // Owned by the node, so a pointer from GetFolder ends with the node.
    std::unique_ptr<CFolder> m_folder;
};

// --- The drop-down tree ---------------------------------------------------------------------

CTreeCtrlFolder::CTreeCtrlFolder(CExtComboBoxTree& combo) : QTreeWidget(&combo), m_combo(&combo) {
    // As a pop-up the tree is a window of its own and receives mouse presses made outside it,
    // which event() relies on.
    setWindowFlags(Qt::Popup);
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // Without tracking, moves with no button held would not arrive and the highlight could not
    // follow the mouse.
    setMouseTracking(true);
    setFrameShape(QFrame::Box);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { showOpenImage(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { showOpenImage(item, false); });
}

// Left to the base class, the nodes would be deleted after m_nodes is gone, and forget would reach
// into a destroyed table.
CTreeCtrlFolder::~CTreeCtrlFolder() {
    // Every node and its record goes while the table still exists.
    clear();
}

// Null for 0 and for the handle of a deleted node; the callers use this as their validity check.
QTreeWidgetItem* CTreeCtrlFolder::ItemOf(HTREEITEM item) const {
    const auto it = m_nodes.find(item);
    return it == m_nodes.end() ? nullptr : it->second;
}

// The cast also accepts null, so callers can pass the result of itemAt or currentItem unchecked
// and get 0.
HNODE CTreeCtrlFolder::HandleOf(const QTreeWidgetItem* item) const {
    const auto* node = dynamic_cast<const Node*>(item);
    return node && node->m_tree == this ? node->m_handle : 0;
}

// Parent 0 means the top level. An unknown parent gives 0, and the record passed in is destroyed
// with the argument.
HNODE CTreeCtrlFolder::InsertItem(std::unique_ptr<CFolder> folder, const QString& text, int image,
                                  int selectedImage, HTREEITEM parent) {
    QTreeWidgetItem* parentItem = parent ? ItemOf(parent) : nullptr;
    if (parent && !parentItem)
        return 0;
    // Deleting nodes does not wind the counter back, so an old handle finds nothing instead of a
    // newer node.
    const HTREEITEM handle = m_nextHandle++;
    auto* node = new Node(this, handle, std::move(folder));
    m_nodes[handle] = node;
    node->setText(0, text);
    node->setIcon(0, GetImage(image));
    Q_UNUSED(selectedImage);
    if (parentItem)
        parentItem->addChild(node);
    else
        addTopLevelItem(node);
    return handle;
}

BOOL CTreeCtrlFolder::DeleteItem(HTREEITEM item) {
    QTreeWidgetItem* node = ItemOf(item);
    if (!node)
        return FALSE;
    delete node;
    // The chosen node may have been a descendant of the deleted one, so the table is asked instead
    // of comparing the two handles.
    if (!IsItem(m_currentItem))
        m_currentItem = 0;
    return TRUE;
}

BOOL CTreeCtrlFolder::DeleteAllItems() {
    clear();
    m_currentItem = 0;
    return TRUE;
}

CTreeCtrlFolder::CFolder* CTreeCtrlFolder::GetFolder(HTREEITEM item) const {
    const auto it = m_nodes.find(item);
    return it == m_nodes.end() ? nullptr : it->second->m_folder.get();
}

QString CTreeCtrlFolder::GetItemText(HTREEITEM item) const {
    const QTreeWidgetItem* node = ItemOf(item);
    return node ? node->text(0) : QString();
}

HNODE CTreeCtrlFolder::GetRootItem() const {
    return topLevelItemCount() > 0 ? HandleOf(topLevelItem(0)) : 0;
}

HNODE CTreeCtrlFolder::GetChildItem(HTREEITEM item) const {
    const QTreeWidgetItem* node = ItemOf(item);
    return node && node->childCount() > 0 ? HandleOf(node->child(0)) : 0;
}

// Top-level nodes have no parent item, so their position comes from the tree itself. The last
// sibling gives 0, which ends a loop over siblings.
HNODE CTreeCtrlFolder::GetNextSiblingItem(HTREEITEM item) const {
    const QTreeWidgetItem* node = ItemOf(item);
    if (!node)
        return 0;
    if (QTreeWidgetItem* parent = node->parent()) {
        const int at = parent->indexOfChild(const_cast<QTreeWidgetItem*>(node));
        return at + 1 < parent->childCount() ? HandleOf(parent->child(at + 1)) : 0;
    }
    const int at = indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(node));
    return at + 1 < topLevelItemCount() ? HandleOf(topLevelItem(at + 1)) : 0;
}

HNODE CTreeCtrlFolder::GetParentItem(HTREEITEM item) const {
    const QTreeWidgetItem* node = ItemOf(item);
    return node && node->parent() ? HandleOf(node->parent()) : 0;
}

// This is the highlight, which differs from m_currentItem while the mouse moves over the open
// tree.
HNODE CTreeCtrlFolder::GetSelectedItem() const {
    return HandleOf(currentItem());
}

// Moves just the highlight; the choice stays and no notice is posted.
BOOL CTreeCtrlFolder::SelectItem(HTREEITEM item) {
    QTreeWidgetItem* node = ItemOf(item);
    if (!node)
        return FALSE;
    setCurrentItem(node);
    return TRUE;
}

// Cuts the bitmap into 16 by 16 images from left to right, which records then name by position. A
// bitmap that cannot be loaded leaves no images and size 0.
void CTreeCtrlFolder::LoadImages(UINT bitmapId) {
    m_images.clear();
    const QImage strip(
        CDorvoImageHelper::ResourcePath(QString::number(bitmapId), QStringLiteral("RT_BITMAP")));
    m_imageSize = strip.isNull() ? 0 : 16;
    if (m_imageSize > 0) {
        // A rest narrower than one image is left out: a strip 40 pixels wide gives images at 0 and
        // 16.
        for (int x = 0; x + m_imageSize <= strip.width(); x += m_imageSize) {
            QPixmap image = QPixmap::fromImage(strip.copy(x, 0, m_imageSize, m_imageSize));
            // Black pixels become transparent.
            image.setMask(image.createMaskFromColor(Qt::black, Qt::MaskInColor));
            m_images.append(image);
        }
    }
    setIconSize(QSize(m_imageSize, m_imageSize));
    // Nodes added before the bitmap was changed get their icons from the new images.
    for (const auto& [handle, node] : m_nodes)
        showOpenImage(node, node->isExpanded());
}

// An index outside the strip gives a null pixmap, so the node just has no icon.
QPixmap CTreeCtrlFolder::GetImage(int index) const {
    return index >= 0 && index < m_images.size() ? m_images.at(index) : QPixmap();
}

// Runs on every expand and collapse, by mouse, key or code, through the connections made in the
// constructor.
void CTreeCtrlFolder::showOpenImage(QTreeWidgetItem* item, bool open) {
    const CFolder* folder = GetFolder(HandleOf(item));
    if (folder)
        item->setIcon(0, GetImage(open ? folder->m_openImage : folder->m_image));
}

// Posted in this order, so listeners hear how the selection ended before they hear that the list
// closed.
void CTreeCtrlFolder::endWith(int code) {
    m_combo->PostNotify(code);
    if (isVisible())
        m_combo->PostNotify(CBN_CLOSEUP);
}

bool CTreeCtrlFolder::event(QEvent* event) {
    // A press outside the pop-up (it comes to the tree, not to its viewport) closes it; on
    // the combo box itself it is not passed on, so that the box does not open it again.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (!rect().contains(mapFromGlobal(global))) {
            if (m_combo->rect().contains(m_combo->mapFromGlobal(global)))
                setAttribute(Qt::WA_NoMouseReplay);
            // Closes without a choice: m_currentItem stays, and CBN_CLOSEUP is the one notice
            // posted.
            m_combo->ShowDropDown(FALSE);
            event->accept();
            return true;
        }
    }
    return QTreeWidget::event(event);
}

void CTreeCtrlFolder::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // A move event at an unchanged position is skipped, so a list scrolling under a resting mouse
    // does not pull the highlight away from the keyboard.
    if (pos != m_lastMousePos && !(event->buttons() & Qt::LeftButton)) {
        m_lastMousePos = pos;
        if (QTreeWidgetItem* item = itemAt(pos))
            setCurrentItem(item);
    }
    QTreeWidget::mouseMoveEvent(event);
}

// A left release makes the choice. Over an item that item is taken; over empty space it is the
// highlighted one, and with neither the old choice stays.
void CTreeCtrlFolder::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(pos);
    if (item && item->childCount() > 0 && pos.x() < visualItemRect(item).left()) {
        // On the expand button: the tree opens or closes the node, nothing is chosen.
        m_combo->PostNotify(CBN_SELENDCANCEL);
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
    const HTREEITEM chosen = item ? HandleOf(item) : GetSelectedItem();
    if (chosen)
        m_currentItem = chosen;
    // Listeners get CBN_SELENDOK, CBN_CLOSEUP and CBN_SELCHANGE in that order, the last even when
    // the same node is chosen again. Since they are posted, the tree is already hidden below when
    // they arrive, and the combo's close-up handling finds nothing left to close.
    endWith(CBN_SELENDOK);
    m_combo->PostNotify(CBN_SELCHANGE);
    if (m_combo->GetDroppedState())
        m_combo->HideTree();
}

// Arrow and page keys move the choice along with the highlight at once. Enter and F4 therefore
// have no node to store and just end the selection; Escape ends it with the cancel code and leaves
// m_currentItem as it stands.
void CTreeCtrlFolder::keyPressEvent(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
        endWith(CBN_SELENDOK);
        event->accept();
        return;
    case Qt::Key_Escape:
        endWith(CBN_SELENDCANCEL);
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (alt) {
            endWith(CBN_SELENDOK);
            event->accept();
            return;
        }
        [[fallthrough]];
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: {
        QTreeWidget::keyPressEvent(event);
        const HTREEITEM selected = GetSelectedItem();
        // Down on the last row leaves the highlight where it was, so no change is announced.
        if (selected && selected != m_currentItem) {
            m_currentItem = selected;
            m_combo->PostNotify(CBN_SELCHANGE);
        }
        return;
    }
    default:
        QTreeWidget::keyPressEvent(event);
    }
}

// m_closing keeps the tree's own hiding from posting a second close-up.
void CTreeCtrlFolder::focusOutEvent(QFocusEvent* event) {
    QTreeWidget::focusOutEvent(event);
    // The focus went to another window than the combo box while the tree is shown.
    if (!m_closing && isVisible() && QApplication::focusWidget() != m_combo &&
        event->reason() != Qt::PopupFocusReason)
        m_combo->PostNotify(CBN_CLOSEUP);
}

// The flag has to span hide(), since hiding takes the focus away and can call focusOutEvent from
// within.
void CTreeCtrlFolder::Close() {
    m_closing = true;
    hide();
    m_closing = false;
}

// --- The combo box --------------------------------------------------------------------------

CExtComboBoxTree::CExtComboBoxTree(QWidget* parent) : CExtComboBox(parent) {
    // Built at once and not on the first drop-down, because the item calls work directly on the
    // tree even if it is never shown.
    CreateTree();
}

// As a child widget the tree would otherwise be deleted by the base class, when this class's part
// of the combo is already gone.
CExtComboBoxTree::~CExtComboBoxTree() {
    // The tree goes first, with every record.
    delete m_tree;
    m_tree = nullptr;
}

void CExtComboBoxTree::CreateTree() {
    if (m_tree)
        return;
    m_tree = new CTreeCtrlFolder(*this);
    m_tree->LoadImages(m_bitmapId);
}

// The box paints the chosen node's image too, so it is redrawn along with the tree.
void CExtComboBoxTree::SetIDBitmapResource(UINT id) {
    m_bitmapId = id;
    m_tree->LoadImages(id);
    update();
}

// The text is taken as a path with backslashes, and the answer is the handle of its last node. A
// text of nothing but backslashes has no names and gives CB_ERR.
int CExtComboBoxTree::AddString(const QString& text) {
    if (text.isEmpty())
        return CB_ERR;
    const HTREEITEM node = AddPath(text);
    update();
    return node ? node : CB_ERR;
}

// Adds just the missing end of a path. For "A\B\C" the full paths are "A", "A\B" and "A\B\C"; if
// "A\B" exists, two levels match, i stops at 2 and only "C" is inserted below it. A path already
// present gives its existing handle, so no duplicates arise.
HNODE CExtComboBoxTree::AddPath(const QString& path) {
    const QStringList names = path.split(u'\\', Qt::SkipEmptyParts);
    QStringList paths;
    for (const QString& name : names)
        paths.append(paths.isEmpty() ? name : paths.last() + u'\\' + name);
    if (names.isEmpty())
        return 0;

    // The existing chain: the first full path anywhere in the tree, then each next one among
    // the children of the node before.
    auto pathOf = [this](HTREEITEM item) {
        // A node without a record is compared by its text instead.
        const CFolder* folder = m_tree->GetFolder(item);
        return folder ? folder->m_path : m_tree->GetItemText(item);
    };
    HTREEITEM node = findNode(0, [&](HTREEITEM item) { return sameName(pathOf(item), paths.first()); });
    HTREEITEM parent = 0;
    int i = 0;
    // Each round looks through one level, from node along its later siblings. It stops when no
    // sibling matches, when the match has no children or when the names run out; parent is then
    // the deepest match.
    while (node && i < names.size()) {
        HTREEITEM match = node;
        while (match && !sameName(pathOf(match), paths.at(i)))
            match = m_tree->GetNextSiblingItem(match);
        if (!match)
            break;
        parent = match;
        node = m_tree->GetChildItem(match);
        ++i;
    }
    // Each new node becomes the parent of the next. The records get image 0 closed, image 1 open
    // and data 0.
    for (; i < names.size(); ++i)
        parent = m_tree->InsertItem(std::make_unique<CFolder>(0, 1, names.at(i), paths.at(i), 0), names.at(i),
                                    0, 0, parent);
    update();
    return parent;
}

HNODE CExtComboBoxTree::AddFolder(std::unique_ptr<CFolder> folder, HTREEITEM parent) {
    if (!folder)
        return 0;
    // Name and image are copied first, because the record no longer belongs to this function once
    // it is moved into InsertItem.
    const QString name = folder->m_name;
    const int image = folder->m_image;
    return m_tree->InsertItem(std::move(folder), name, image, image, parent);
}

// Walks depth first and tests a node before its children, so the uppermost match in display order
// wins. A start handle limits the search to that node and its descendants; 0 searches the whole
// tree, and an unknown handle finds nothing.
HNODE CExtComboBoxTree::findNode(HTREEITEM from, const std::function<bool(HTREEITEM)>& hit) const {
    std::function<HTREEITEM(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) -> HTREEITEM {
        const HTREEITEM handle = m_tree->HandleOf(item);
        if (handle && hit(handle))
            return handle;
        for (int c = 0; c < item->childCount(); ++c)
            if (const HTREEITEM found = walk(item->child(c)))
                return found;
        return 0;
    };
    if (from) {
        QTreeWidgetItem* start = m_tree->ItemOf(from);
        return start ? walk(start) : 0;
    }
    for (int t = 0; t < m_tree->topLevelItemCount(); ++t)
        if (const HTREEITEM found = walk(m_tree->topLevelItem(t)))
            return found;
    return 0;
}

// Sets choice and highlight together, so that the box and the tree agree. No notice is posted
// here, so a selection made from code does not look like one by the user.
HNODE CExtComboBoxTree::makeCurrent(HTREEITEM item) {
    m_tree->SetCurrentItem(item);
    m_tree->SelectItem(item);
    update();
    return item;
}

int CExtComboBoxTree::GetCurSel() const {
    const HTREEITEM current = m_tree->GetCurrentItem();
    return current ? current : CB_ERR;
}

// Unlike the base class, a bad handle leaves the present selection alone.
int CExtComboBoxTree::SetCurSel(int item) {
    if (!m_tree->IsItem(item))
        return CB_ERR;
    return makeCurrent(item);
}

// Searches from the top whatever the start argument says. None found gives 0 here, not the CB_ERR
// that FindString gives.
int CExtComboBoxTree::SelectString(int, const QString& text) {
    const HTREEITEM found = text.isEmpty() ? 0 : findNode(0, [&](HTREEITEM item) {
        const QString name = m_tree->GetItemText(item);
        return sameName(name.left(text.size()), text);
    });
    return found ? makeCurrent(found) : 0;
}

HNODE CExtComboBoxTree::SelectItemData(DWORD data) {
    const HTREEITEM found = FindItemData(0, data);
    // FindItemData answers CB_ERR for none, while this method's own answer for none is 0.
    return found != CB_ERR ? makeCurrent(found) : 0;
}

int CExtComboBoxTree::FindString(int, const QString& text) const {
    if (text.isEmpty())
        return CB_ERR;
    // left() returns a shorter name whole, so "Doc" finds "documents" but "documents" does not
    // find "Doc".
    const HTREEITEM found = findNode(
        0, [&](HTREEITEM item) { return sameName(m_tree->GetItemText(item).left(text.size()), text); });
    return found ? found : CB_ERR;
}

int CExtComboBoxTree::FindStringExact(int, const QString& text) const {
    const HTREEITEM found =
        findNode(0, [&](HTREEITEM item) { return sameName(m_tree->GetItemText(item), text); });
    return found ? found : CB_ERR;
}

// Nodes made by AddPath carry 0 until SetItemData is called, so a search for 0 stops at the first
// of those.
HNODE CExtComboBoxTree::FindItemData(HTREEITEM start, DWORD data) const {
    const HTREEITEM found = findNode(start, [&](HTREEITEM item) {
        const CFolder* folder = m_tree->GetFolder(item);
        return folder && folder->m_data == data;
    });
    return found ? found : CB_ERR;
}

int CExtComboBoxTree::GetLBText(int item, QString& text) const {
    if (!m_tree->IsItem(item))
        return CB_ERR;
    text = m_tree->GetItemText(item);
    return static_cast<int>(text.size());
}

int CExtComboBoxTree::GetLBTextLen(int item) const {
    return m_tree->IsItem(item) ? static_cast<int>(m_tree->GetItemText(item).size()) : CB_ERR;
}

// An unknown handle and a node without a record both give 0xFFFFFFFF.
DWORD CExtComboBoxTree::GetItemData(int item) const {
    const CFolder* folder = m_tree->GetFolder(item);
    return folder ? folder->m_data : static_cast<DWORD>(CB_ERR);
}

int CExtComboBoxTree::SetItemData(int item, DWORD data) {
    CFolder* folder = m_tree->GetFolder(item);
    if (!folder)
        return CB_ERR;
    folder->m_data = data;
    return item;
}

// Unlike in the base class, pointer and data word share one place in the record, so setting one
// replaces the other. The sign extension turns 0xFFFFFFFF into the pointer -1 that the base class
// gives for a bad index.
void* CExtComboBoxTree::GetItemDataPtr(int item) const {
    return reinterpret_cast<void*>(static_cast<quintptr>(static_cast<qint32>(GetItemData(item))));
}

// Just the low 32 bits are kept: small numbers and -1 come back as they were set.
int CExtComboBoxTree::SetItemDataPtr(int item, void* data) {
    return SetItemData(item, static_cast<DWORD>(reinterpret_cast<quintptr>(data)));
}

// The node's whole subtree goes with it, and the choice is cleared if it was in there.
int CExtComboBoxTree::DeleteString(int item) {
    if (!m_tree->DeleteItem(item))
        return CB_ERR;
    update();
    return m_tree->GetCount();
}

void CExtComboBoxTree::ResetContent() {
    m_tree->DeleteAllItems();
    update();
}

int CExtComboBoxTree::GetCount() const {
    return m_tree->GetCount();
}

QString CExtComboBoxTree::GetSelectedPath() const {
    const CFolder* folder = m_tree->GetFolder(m_tree->GetCurrentItem());
    return folder ? folder->m_path : QString();
}

// --- Drop-down ------------------------------------------------------------------------------

BOOL CExtComboBoxTree::GetDroppedState() const {
    // The tree's visibility is the state here; the base class's own flag stays unset because its
    // showPopup is not called.
    return m_tree && m_tree->isVisible() ? TRUE : FALSE;
}

// The notices are posted but the tree is shown or hidden at once, so listeners find the new state
// already in place. OnReflectedNotify then repeats the step, which has no effect by that time.
void CExtComboBoxTree::ShowDropDown(BOOL show) {
    if (show) {
        PostNotify(CBN_DROPDOWN);
        ShowTree();
    } else if (GetDroppedState()) {
        PostNotify(CBN_CLOSEUP);
        HideTree();
    }
}

// Qt's own requests to open or close the list are led to the tree, so the built-in list stays
// closed.
void CExtComboBoxTree::showPopup() {
    ShowDropDown(TRUE);
}

void CExtComboBoxTree::hidePopup() {
    ShowDropDown(FALSE);
}

void CExtComboBoxTree::ShowTree() {
    if (GetDroppedState())
        return;
    const int rows = std::max(1, maxVisibleItems());
    // With 16 pixel images, a font height of 15, 10 rows and a frame of 1, a row is 20 high and
    // the tree 202.
    const int rowHeight = std::max(m_tree->GetImageSize(), fontMetrics().height()) + 4;
    const QSize size(width(), rows * rowHeight + 2 * m_tree->frameWidth());
    // A pop-up is placed in screen coordinates, so the box's lower left corner is converted first.
    m_tree->setGeometry(QRect(mapToGlobal(QPoint(0, height())), size));
    m_tree->show();
    m_tree->setFocus(Qt::PopupFocusReason);
    // Hovering may have left the highlight elsewhere when the tree was last closed; it goes back
    // to the chosen node.
    if (QTreeWidgetItem* current = m_tree->ItemOf(m_tree->GetCurrentItem())) {
        m_tree->setCurrentItem(current);
        m_tree->scrollToItem(current, QAbstractItemView::PositionAtTop);
    }
}

void CExtComboBoxTree::HideTree() {
    m_tree->Close();
    setFocus(Qt::OtherFocusReason);
    update();
}

// Queued, so that the tree's mouse or key handler has finished before a listener runs and perhaps
// changes the nodes. Notices arrive in the order they were posted.
void CExtComboBoxTree::PostNotify(int code) {
    QMetaObject::invokeMethod(
        this, [this, code] { SendNotify(code); }, Qt::QueuedConnection);
}

void CExtComboBoxTree::OnReflectedNotify(int code) {
    switch (code) {
    case CBN_SELCHANGE:
        // With the tree open, taking the focus would pull it out of the tree in the middle of a
        // selection.
        if (!GetDroppedState())
            setFocus(Qt::OtherFocusReason);
        update();
        break;
    case CBN_DROPDOWN:
        ShowTree();
        break;
    case CBN_CLOSEUP:
        // Enter, Escape and a lost focus just post the close-up, and the tree is hidden here.
        // After ShowDropDown(FALSE) it is hidden already and this is skipped.
        if (GetDroppedState()) {
            m_tree->Close();
            setFocus(Qt::OtherFocusReason);
            update();
        }
        break;
    default:
        break;
    }
}

// --- Face, mouse and keys -------------------------------------------------------------------

void CExtComboBoxTree::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The base class holds no items, so text and icon are filled in from the chosen node. With no
    // choice both stay empty.
    const HTREEITEM current = m_tree->GetCurrentItem();
    const CFolder* folder = m_tree->GetFolder(current);
    option.currentText = m_tree->GetItemText(current);
    // The closed image is used even when the node is expanded in the tree.
    option.currentIcon = folder ? QIcon(m_tree->GetImage(folder->m_image)) : QIcon();
    option.iconSize = QSize(m_tree->GetImageSize(), m_tree->GetImageSize());
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void CExtComboBoxTree::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    ShowDropDown(GetDroppedState() ? FALSE : TRUE);
    event->accept();
}

void CExtComboBoxTree::mouseDoubleClickEvent(QMouseEvent* event) {
    // A quick second click counts as another press and switches the drop-down again.
    mousePressEvent(event);
}

void CExtComboBoxTree::keyPressEvent(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    const int key = event->key();
    if (key == Qt::Key_F4 || (alt && (key == Qt::Key_Up || key == Qt::Key_Down))) {
        ShowDropDown(GetDroppedState() ? FALSE : TRUE);
        event->accept();
        return;
    }
    // Moves in the tree, shown or not; Left and Right stand for Up and Down.
    int treeKey = 0;
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
        treeKey = key;
        break;
    case Qt::Key_Left:
        treeKey = Qt::Key_Up;
        break;
    case Qt::Key_Right:
        treeKey = Qt::Key_Down;
        break;
    default:
        break;
    }
    if (treeKey) {
        // The highlight can be unset while a choice exists; the move has to start from the choice.
        if (!m_tree->currentItem() && m_tree->GetCurrentItem())
            m_tree->SelectItem(m_tree->GetCurrentItem());
        // A new event is built because the key may have been exchanged: Left arrives in the tree
        // as Up.
        QKeyEvent moved(QEvent::KeyPress, treeKey, event->modifiers(), event->nativeScanCode(),
                        event->nativeVirtualKey(), event->nativeModifiers());
        // Handled before sendEvent returns: the tree's keyPressEvent moves the choice and posts
        // CBN_SELCHANGE, even while hidden.
        QApplication::sendEvent(m_tree, &moved);
        event->accept();
        return;
    }
    CExtComboBox::keyPressEvent(event);
}

// Ignored, so the wheel goes on to the parent, which can scroll, and turning it over the box does
// not alter the choice.
void CExtComboBoxTree::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

/*
 * A panel holding a command tree whose items carry action strings. InsertItem turns a
 * slash-separated path into nested folders and a leaf that stores the action; when the tree
 * reports a command on an item, the stored string goes to the application administrator to be run.
 * The tree exists from construction, so items can be inserted early, but it stays hidden until
 * Create puts it in a frame.
 */
#include "framework/trees/CDorvoTreeControlBar.h"

#include "framework/application/CApplicationAdministrator.h"
#include "platform/widgets/CDialogItem.h"
#include "framework/controlpanel/CDorvoCommandTree.h"
#include "framework/dialogs/CVaziVovaroThinFrame.h"
#include "platform/CExceptionReport.h"
#include <QColor>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDorvoTreeControlBar, CObject)

namespace {

// Folders made by InsertItem leave this role unset; a leaf sets it even for an empty action, so
// HasAction tests validity, not text.
constexpr int kActionRole = Qt::UserRole;

} // namespace

CDorvoTreeControlBar::CDorvoTreeControlBar(QWidget* parent) : QWidget(parent), m_tree(new CDorvoCommandTree(this)) {
    CDialogItem::SetID(m_tree, static_cast<int>(IDC_TREE));
    m_tree->hide();
    const QList<QPixmap> images = CDorvoCommandTree::LoadImageStrip(IDB_IMAGES, 16, QColor(255, 255, 255));
    m_tree->SetImageList(images);
    m_tree->SetStateImageList(QList<QPixmap>());
    setFocusProxy(m_tree);
    connect(m_tree, &CDorvoCommandTree::itemCommand, this,
            CExceptionReport::Guarded(this, [this](QTreeWidgetItem* item) { OnItemCommand(item); }));
}

// Runs while the tree, a child widget, still exists; only the action data is cleared, and Qt
// deletes the items later with the tree.
CDorvoTreeControlBar::~CDorvoTreeControlBar() {
    DestroyTreeItems();
}

void CDorvoTreeControlBar::DestroyTreeItems() {
    for (QTreeWidgetItem* item : m_tree->Children(nullptr))
        DestroyTreeItems(item);
}

void CDorvoTreeControlBar::DestroyTreeItems(QTreeWidgetItem* item) {
    if (!item)
        return;
    for (QTreeWidgetItem* child : m_tree->Children(item))
        DestroyTreeItems(child);
    item->setData(0, kActionRole, QVariant());
}

BOOL CDorvoTreeControlBar::Create(QWidget* parent) {
    if (!parent)
        return FALSE;
    if (parentWidget() != parent)
        setParent(parent);
    // The frame is built once; a repeated call only moves the panel to the new parent and shows
    // it, since setParent hides a widget.
    if (!m_frame) {
        m_frame = new CVaziVovaroThinFrame(this);
        CDialogItem::SetID(m_frame, static_cast<int>(IDC_TREE));
        // The frame takes over the tree's ID, so the two never share it.
        CDialogItem::SetID(m_tree, 0);
        m_tree->setParent(m_frame);
        m_tree->show();
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_frame);
    }
    show();
    return TRUE;
}

QString CDorvoTreeControlBar::GetItemAction(const QTreeWidgetItem* item) {
    return item ? item->data(0, kActionRole).toString() : QString();
}

bool CDorvoTreeControlBar::HasAction(const QTreeWidgetItem* item) {
    return item && item->data(0, kActionRole).isValid();
}

// With "A/B/C", A and B are reused where a child has that text, else created, and C is always
// added as a new item. insertAfter counts only at the first level: if A already exists it has no
// effect.
QTreeWidgetItem* CDorvoTreeControlBar::InsertItem(const QString& action, const QString& path, int image,
                                                  int selectedImage, QTreeWidgetItem* parent,
                                                  QTreeWidgetItem* insertAfter) {
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The position after insertAfter among the children of the parent; -1 (last) otherwise.
    auto positionAfter = [this](QTreeWidgetItem* under, QTreeWidgetItem* after) {
        const int index = after ? m_tree->Children(under).indexOf(after) : -1;
        // A sibling at index 0 gives position 1; a null or foreign one gives -1.
        return index < 0 ? -1 : index + 1;
    };
    QTreeWidgetItem* current = parent;
    bool first = true;
    for (int i = 0; i + 1 < parts.size(); ++i) {
        QTreeWidgetItem* folder = nullptr;
        for (QTreeWidgetItem* child : m_tree->Children(current)) {
            if (child->text(0) == parts.at(i)) {
                folder = child;
                break;
            }
        }
        if (!folder)
            folder = m_tree->InsertItem(parts.at(i), kFolderImage, kFolderSelectedImage, current,
                                        first ? positionAfter(current, insertAfter) : -1);
        first = false;
        current = folder;
    }
    const QString text = parts.isEmpty() ? QString() : parts.last();
    QTreeWidgetItem* leaf =
        m_tree->InsertItem(text, image, selectedImage, current, first ? positionAfter(current, insertAfter) : -1);
    leaf->setData(0, kActionRole, action);
    return leaf;
}

void CDorvoTreeControlBar::ExpandAllItems() {
    // Only the first top-level item's branch is opened; an empty tree yields null, which the
    // overload ignores.
    ExpandAllItems(m_tree->topLevelItem(0));
}

void CDorvoTreeControlBar::ExpandAllItems(QTreeWidgetItem* item) {
    if (!item)
        return;
    for (QTreeWidgetItem* child : m_tree->Children(item))
        ExpandAllItems(child);
    item->setExpanded(true);
}

void CDorvoTreeControlBar::SetFont(const QFont* font, BOOL) {
    // Null selects the default application font.
    const QFont chosen = font ? *font : QFont();
    setFont(chosen);
    m_tree->setFont(chosen);
}

void CDorvoTreeControlBar::OnItemCommand(QTreeWidgetItem* item) {
    if (HasAction(item))
        CApplicationAdministrator::GetInstance()->ExecuteAction(GetItemAction(item));
}

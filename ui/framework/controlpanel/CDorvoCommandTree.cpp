/*
 * Shows a tree whose items carry a state picture and a normal picture side by side, and reports a
 * click on an item or Enter as one itemCommand signal. The picture numbers are stored in the
 * item's data, and the two are painted into one icon whenever a number or an image list changes. A
 * click counts only on the icon or label, which is worked out from the style's own layout. After a
 * click a program-wide filter swallows the second half of a double click, so that a window opened
 * by the command does not receive it.
 */
#include "framework/controlpanel/CDorvoCommandTree.h"

#include "dblib/CDorvoImageHelper.h"
#include <QApplication>
#include <QBitmap>
#include <QElapsedTimer>
#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QStyledItemDelegate>

namespace {

// The item delegate with its option set-up reachable for hit-testing.
class CommandTreeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    using QStyledItemDelegate::initStyleOption;
};

// -1 stands for a null item or a number never set; as a picture number it draws nothing.
int roleValue(const QTreeWidgetItem* item, int role) {
    const QVariant value = item ? item->data(0, role) : QVariant();
    return value.isValid() ? value.toInt() : -1;
}

// The first picture speaks for the whole list, so the pictures of a list should share one size. An
// empty list takes no room.
QSize stripSize(const QList<QPixmap>& images) {
    return images.isEmpty() ? QSize(0, 0) : images.first().size();
}

} // namespace

// Watches the whole program from a command's click until its double click would be over: the
// second click's press, double click and release reach no widget but the tree's viewport.
class CDorvoCommandTree::CSecondClickFilter : public QObject {
public:
    explicit CSecondClickFilter(CDorvoCommandTree* tree) : QObject(tree), m_tree(tree) {}

    void Start(const QPoint& at) {
        m_clock.start();
        // Kept in global coordinates, since the second click may land in a different widget with
        // coordinates of its own.
        m_at = at;
        // Installing the same filter again does not double it, so Start may follow Start without a
        // Stop.
        qApp->installEventFilter(this);
    }
    void Stop() {
        m_clock.invalidate();
        // Harmless when the filter is not installed. The application object may already be gone
        // when a tree is destroyed late.
        if (qApp)
            qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseButtonRelease)
            return false;
        // Only widgets get the click; the windows that carry them pass it on. The tree's own
        // viewport counts its second click itself.
        if (!qobject_cast<QWidget*>(watched) || watched == m_tree->viewport())
            return false;
        // A click later or farther than a double click's second one is a click of its own.
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // The distance is the sum of both axes: a move of 3 and 4 pixels counts as 7, not 5. With
        // an interval of 400 ms, a press after 450 ms ends the watch and goes through to its
        // widget.
        if (!m_clock.isValid() || m_clock.elapsed() > QApplication::doubleClickInterval() ||
            (at - m_at).manhattanLength() > QApplication::styleHints()->mouseDoubleClickDistance()) {
            Stop();
            return false;
        }
        // The release is the last event of the second click, so the watch ends with it; press and
        // double click leave it running.
        if (type == QEvent::MouseButtonRelease)
            Stop();
        return true;
    }

private:
    CDorvoCommandTree* m_tree;
    QElapsedTimer m_clock;
    QPoint m_at;
};

CDorvoCommandTree::CDorvoCommandTree(QWidget* parent)
    : QTreeWidget(parent), m_secondClick(new CSecondClickFilter(this)) {
    // ItemHitRect casts the item delegate to this type without a check, so the tree must keep this
    // delegate.
    setItemDelegate(new CommandTreeDelegate(this));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

CDorvoCommandTree::~CDorvoCommandTree() {
    // The filter is a child object and would outlive the tree's own part of the destruction;
    // stopped here, it can no longer ask a half-destroyed tree for its viewport.
    m_secondClick->Stop();
}

QList<QPixmap> CDorvoCommandTree::LoadImageStrip(UINT bitmapId, int width, const QColor& mask) {
    QList<QPixmap> images;
    // A bitmap that cannot be read, or a width below 1, gives an empty list and no error.
    const QImage bitmap(CDorvoImageHelper::ResourcePath(QString::number(bitmapId), QStringLiteral("RT_BITMAP")));
    if (bitmap.isNull() || width < 1)
        return images;
    QPixmap strip = QPixmap::fromImage(bitmap.convertToFormat(QImage::Format_RGB32));
    // Pixels of exactly the mask colour become transparent.
    strip.setMask(strip.createMaskFromColor(mask, Qt::MaskInColor));
    // Only whole pictures are cut: a strip 50 pixels wide at width 16 gives pictures at 0, 16 and
    // 32, and the last 2 pixels are dropped.
    for (int x = 0; x + width <= strip.width(); x += width)
        images << strip.copy(x, 0, width, strip.height());
    return images;
}

void CDorvoCommandTree::SetImageList(const QList<QPixmap>& images) {
    m_images = images;
    // Icons are painted in advance, so items already in the tree need new ones. This lets the
    // lists be set before or after filling.
    UpdateAllIcons();
}

void CDorvoCommandTree::SetStateImageList(const QList<QPixmap>& images) {
    m_stateImages = images;
    UpdateAllIcons();
}

QTreeWidgetItem* CDorvoCommandTree::InsertItem(const QString& text, int image, int selectedImage,
                                               QTreeWidgetItem* parent, int index) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    const int count = parent ? parent->childCount() : topLevelItemCount();
    // Any index outside the present children appends: with three children, both -1 and 7 become 3.
    if (index < 0 || index > count)
        index = count;
    if (parent)
        parent->insertChild(index, item);
    else
        insertTopLevelItem(index, item);
    SetItemImage(item, image, selectedImage);
    return item;
}

void CDorvoCommandTree::SetItemImage(QTreeWidgetItem* item, int image, int selectedImage) {
    if (!item)
        return;
    item->setData(0, ImageRole, image);
    item->setData(0, SelectedImageRole, selectedImage);
    UpdateItemIcon(item);
}

void CDorvoCommandTree::SetItemState(QTreeWidgetItem* item, int stateImage) {
    if (!item)
        return;
    item->setData(0, StateImageRole, stateImage);
    UpdateItemIcon(item);
}

int CDorvoCommandTree::GetItemImage(const QTreeWidgetItem* item) {
    return roleValue(item, ImageRole);
}

int CDorvoCommandTree::GetItemSelectedImage(const QTreeWidgetItem* item) {
    return roleValue(item, SelectedImageRole);
}

int CDorvoCommandTree::GetItemState(const QTreeWidgetItem* item) {
    // An item whose state was never set gives -1, raised here to 0, the value for no state
    // picture.
    return qMax(0, roleValue(item, StateImageRole));
}

// The state picture goes on the left and the normal one to its right: with 16 by 16 pictures in
// both lists the result is 32 by 16 and the normal picture starts at x = 16. A number outside its
// list leaves its place transparent. At least one list must be filled, or the picture has no size
// to paint on; UpdateItemIcon sees to that.
QPixmap CDorvoCommandTree::Compose(int state, int image) const {
    const QSize stateSize = stripSize(m_stateImages);
    const QSize imageSize = stripSize(m_images);
    QPixmap picture(stateSize.width() + imageSize.width(), qMax(stateSize.height(), imageSize.height()));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    if (state > 0 && state < m_stateImages.size())
        painter.drawPixmap(0, 0, m_stateImages.at(state));
    if (image >= 0 && image < m_images.size())
        painter.drawPixmap(stateSize.width(), 0, m_images.at(image));
    return picture;
}

void CDorvoCommandTree::UpdateItemIcon(QTreeWidgetItem* item) {
    if (m_images.isEmpty() && m_stateImages.isEmpty()) {
        item->setIcon(0, QIcon());
        return;
    }
    const int state = GetItemState(item);
    QIcon icon;
    icon.addPixmap(Compose(state, GetItemImage(item)), QIcon::Normal);
    // The view draws this version while the item is selected, which is how a folder shows as open.
    // The state picture is the same in both.
    icon.addPixmap(Compose(state, GetItemSelectedImage(item)), QIcon::Selected);
    item->setIcon(0, icon);
}

void CDorvoCommandTree::UpdateAllIcons() {
    const QSize stateSize = stripSize(m_stateImages);
    const QSize imageSize = stripSize(m_images);
    // The icon size has to cover both pictures together, or the view would shrink the combined
    // icon to fit.
    if (!m_images.isEmpty() || !m_stateImages.isEmpty())
        setIconSize(QSize(stateSize.width() + imageSize.width(), qMax(stateSize.height(), imageSize.height())));
    // Works through the tree level by level with a queue, each item adding its children at the
    // end.
    QList<QTreeWidgetItem*> pending = Children(nullptr);
    while (!pending.isEmpty()) {
        QTreeWidgetItem* item = pending.takeFirst();
        UpdateItemIcon(item);
        pending << Children(item);
    }
}

QList<QTreeWidgetItem*> CDorvoCommandTree::Children(const QTreeWidgetItem* parent) const {
    QList<QTreeWidgetItem*> children;
    const int count = parent ? parent->childCount() : topLevelItemCount();
    for (int i = 0; i < count; ++i)
        children << (parent ? parent->child(i) : topLevelItem(i));
    return children;
}

QRect CDorvoCommandTree::ItemHitRect(const QTreeWidgetItem* item) const {
    const QModelIndex index = indexFromItem(item, 0);
    // An item inside a collapsed parent has no visible cell and therefore no hit area.
    const QRect cell = index.isValid() ? visualRect(index) : QRect();
    if (cell.isEmpty())
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = cell;
    // The view's general options come first; this then adds the item's own text, font and icon,
    // which the style needs to place them.
    static_cast<const CommandTreeDelegate*>(itemDelegate())->initStyleOption(&option, index);
    const QStyle* s = style();
    const QRect text = s->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    const int margin = s->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, this) + 1;
    // The style's text area may run on past the label, so the text is measured. With a margin of
    // 3, a text of 60 pixels gives 66, cut to the text area if that is narrower.
    const int textWidth = option.text.isEmpty() ? 0 : option.fontMetrics.horizontalAdvance(option.text) + 2 * margin;
    QRect hit(text.left(), cell.top(), qMin(textWidth, text.width()), cell.height());
    if (option.features & QStyleOptionViewItem::HasDecoration) {
        const QRect decoration = s->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, this);
        const QRect icons(decoration.left(), cell.top(), decoration.width(), cell.height());
        // The union also covers the gap between icon and label, so a click there counts.
        hit = hit.isEmpty() ? icons : hit.united(icons);
    }
    return hit;
}

QTreeWidgetItem* CDorvoCommandTree::HitTestOnItem(const QPoint& pos) const {
    QTreeWidgetItem* item = itemAt(pos);
    // itemAt accepts a point anywhere in the row; the hit area rules out the empty space beside
    // the label.
    return item && ItemHitRect(item).contains(pos) ? item : nullptr;
}

void CDorvoCommandTree::keyPressEvent(QKeyEvent* event) {
    // Enter is a command on the chosen item (a click beside a label chooses it without one).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        QTreeWidgetItem* item = currentItem();
        if (item && item->isSelected())
            emit itemCommand(item);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CDorvoCommandTree::mousePressEvent(QMouseEvent* event) {
    m_bDoubleClick = false;
    QTreeWidget::mousePressEvent(event);
}

void CDorvoCommandTree::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends press, release, double click, release. The flag set here marks the second release,
    // so a double click gives one command and not two.
    m_bDoubleClick = true;
    QTreeWidget::mouseDoubleClickEvent(event);
}

void CDorvoCommandTree::mouseReleaseEvent(QMouseEvent* event) {
    // The base class handles the release first, so its own work is finished before a command runs.
    QTreeWidget::mouseReleaseEvent(event);
    const bool secondClick = m_bDoubleClick;
    // Reset before the early return, so the flag never outlasts the release it was meant for.
    m_bDoubleClick = false;
    if (event->button() != Qt::LeftButton || secondClick)
        return;
    if (QTreeWidgetItem* item = HitTestOnItem(event->position().toPoint())) {
        // The window the command opens may lie under the pointer: the second click of a double
        // click is the tree's, and reaches no other window.
        m_secondClick->Start(event->globalPosition().toPoint());
        // Comes last, with the filter already running: a slot that opens a window with its own
        // event loop lets the second click arrive before this call returns. The item is not used
        // afterwards, so a slot may remove it.
        emit itemCommand(item);
    }
}


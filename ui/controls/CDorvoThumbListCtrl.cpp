/*
 * Shows pictures in an icon-mode list that keeps just a caption and a full path in each item;
 * inserting an item loads no picture. The delegate's paint takes the path from the item and asks
 * its cache, which decodes the file through ReadFitted when the path is new or the icon area has
 * changed size. FitImage serves both decoding and drawing, so the two agree on proportions. The
 * folder is joined to the file name at insertion, so SetImageDirectory has to be called before the
 * items are added.
 */
#include "controls/CDorvoThumbListCtrl.h"

#include "dblib/CDorvoImageHelper.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kPathRole = Qt::UserRole + 1;

int RoundHalfUp(double value) {
    return CDorvoImageHelper::DoubleAsRoundedInteger(value);
}

} // namespace

// Draws the caption as usual and the picture over the item's icon area.
class CDorvoThumbListCtrl::CThumbDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The decoded pictures by file, each for the area it was decoded for.
    struct SCached {
        QSize area;
        QImage picture;
    };
    // Mutable because paint is const. Items naming the same file share one entry, and a file asked
    // for at another size replaces its entry.
    mutable QHash<QString, SCached> m_cache;
    mutable int m_decoded = 0;

    // The reference points into m_cache, so use it before the next call, which may insert. A
    // failed read is stored as a null picture too, which keeps a missing file from being tried
    // again at each repaint.
    const QImage& Picture(const QString& path, const QSize& area) const {
        auto it = m_cache.find(path);
        if (it == m_cache.end() || it->area != area) {
            ++m_decoded;
            it = m_cache.insert(path, SCached{area, ReadFitted(path, area)});
        }
        return it->picture;
    }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // No icon of its own, but the icon area of the thumbnail size is kept free.
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon = QIcon();
        // The cast relies on the delegate serving a list view, as the constructor sets it up. The
        // base class measures items with this size too, so room for the picture is reserved before
        // paint draws it.
        option->decorationSize = option->widget ? static_cast<const QListView*>(option->widget)->iconSize()
                                                : option->decorationSize;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget* widget = opt.widget;
        const QStyle* style = widget ? widget->style() : nullptr;
        if (!style)
            return;
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, widget);
        // Decoding happens below, so an item scrolled out of sight costs no file read.
        if (!area.intersects(widget->rect()))
            return;
        const bool focused = (opt.state & QStyle::State_HasFocus) != 0;
        const QString path = index.data(kPathRole).toString();
        const QImage& picture = Picture(path, area.size());
        painter->save();
        if (!picture.isNull()) {
            // Matters for turned photos: a 4000x3000 file with a quarter-turn orientation is
            // decoded at 320x240, comes out 240x320 and is drawn in a 320x240 area at 180x240, 70
            // pixels from the left.
            const QRect target = FitImage(picture.size(), area, true);
            painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter->drawImage(target, picture);
            const QColor frame = opt.palette.color(focused ? QPalette::Highlight : QPalette::Base);
            painter->setPen(QPen(frame, 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(target); // the pen's middle on the picture's edge
        } else {
            QFont font(QStringLiteral("Arial"));
            font.setStyleHint(QFont::SansSerif);
            font.setPointSize(72);
            painter->setFont(font);
            painter->setPen(QColor(255, 0, 0, focused ? 0x77 : 0xFF));
            painter->drawText(area, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("?"));
            painter->setPen(QPen(QColor(255, 0, 0), 1));
            // A 1-pixel pen puts the right and bottom lines just outside the rectangle's size,
            // hence one pixel less.
            painter->drawRect(area.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }
};

CDorvoThumbListCtrl::CDorvoThumbListCtrl(QWidget* parent) : QListWidget(parent) {
    // The list owns the delegate as its parent. DeleteAllItems and GetDecodeCount cast
    // itemDelegate() back to this type, so it must not be replaced by another kind.
    setItemDelegate(new CThumbDelegate(this));
    Initialize();
}

CDorvoThumbListCtrl::~CDorvoThumbListCtrl() = default;

void CDorvoThumbListCtrl::Initialize() {
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setWrapping(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    // Hot tracking: the item under the mouse becomes the current one; one click activates.
    if (!m_initialized) {
        // Connected once, because Initialize can be called again and a second pair of connections
        // would emit activated twice for one click. The entered signal needs the mouse tracking
        // set above.
        connect(this, &QAbstractItemView::entered, this, [this](const QModelIndex& index) { setCurrentIndex(index); });
        connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { emit activated(index); });
        m_initialized = true;
    }
}

QString CDorvoThumbListCtrl::ImageFolder(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}

void CDorvoThumbListCtrl::SetImageDirectory(const QString& folder) {
    m_imageDirectory = ImageFolder(folder);
}

int CDorvoThumbListCtrl::InsertItem(int index, const QString& caption, const QString& fileName) {
    if (index < 0)
        return -1;
    index = std::min(index, count());
    auto* item = new QListWidgetItem(caption);
    item->setData(kPathRole, m_imageDirectory + fileName);
    insertItem(index, item);
    return index;
}

BOOL CDorvoThumbListCtrl::DeleteItem(int index) {
    if (index < 0 || index >= count())
        return FALSE;
    // takeItem hands ownership back, so the item has to be deleted here. Its cached picture stays,
    // as other items may name the same file.
    delete takeItem(index);
    return TRUE;
}

BOOL CDorvoThumbListCtrl::DeleteAllItems() {
    clear();
    // A reload may name changed files.
    static_cast<CThumbDelegate*>(itemDelegate())->m_cache.clear();
    return TRUE;
}

int CDorvoThumbListCtrl::GetDecodeCount() const {
    // Counts cache misses, failed reads included; DeleteAllItems does not reset it.
    return static_cast<const CThumbDelegate*>(itemDelegate())->m_decoded;
}

QImage CDorvoThumbListCtrl::ReadFitted(const QString& path, const QSize& area) {
    if (path.isEmpty() || area.isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Some formats give no size before decoding; those are read whole below and scaled afterwards.
    if (size.isValid()) {
        // Decoded at its fitted size (a photo turned by its orientation comes out turned and
        // is fitted again where it is drawn).
        const QSize target = FitImage(size, QRect(QPoint(0, 0), area), false).size();
        // A very flat picture can round to nothing: 10000x1 in 100x100 gives 100x0, so it is
        // decoded unscaled.
        if (target != size && !target.isEmpty())
            reader.setScaledSize(target);
        return reader.read();
    }
    const QImage whole = reader.read();
    if (whole.isNull())
        return whole;
    const QSize target = FitImage(whole.size(), QRect(QPoint(0, 0), area), false).size();
    return target == whole.size() || target.isEmpty() ? whole
                                                       : whole.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString CDorvoThumbListCtrl::GetItemImageFilename(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->data(kPathRole).toString() : QString();
}

void CDorvoThumbListCtrl::SetThumbnailSize(int width, int height) {
    setUpdatesEnabled(false);
    // A new icon size changes the area asked of the cache, so pictures are decoded again at their
    // next paint.
    setIconSize(QSize(width > 0 ? width : 320, height > 0 ? height : 240));
    doItemsLayout();
    setUpdatesEnabled(true);
}

QRect CDorvoThumbListCtrl::FitImage(const QSize& picture, const QRect& area, bool centred) {
    int width = picture.width();
    int height = picture.height();
    if (width <= 0 || height <= 0 || area.isEmpty())
        return QRect(area.topLeft(), QSize(0, 0));
    if (width > area.width() || height > area.height()) {
        // The side exceeding the area by more drives; the other follows the proportions.
        const double ratio = static_cast<double>(picture.width()) / picture.height();
        // The larger excess in pixels need not be the tighter limit, hence the loops. 800x400 in
        // 400x100 exceeds by 400 and 300, so width becomes 400 and height 200; width then shrinks
        // until height rounds to 100, giving 200x100.
        if (picture.height() - area.height() >= picture.width() - area.width()) {
            height = area.height();
            width = RoundHalfUp(height * ratio);
            while (width > area.width() && height > 0)
                width = RoundHalfUp(--height * ratio);
        } else {
            width = area.width();
            height = RoundHalfUp(width / ratio);
            while (height > area.height() && width > 0)
                height = RoundHalfUp(--width / ratio);
        }
    }
    QPoint origin = area.topLeft();
    if (centred)
        origin += QPoint(RoundHalfUp((area.width() - width) / 2.0), RoundHalfUp((area.height() - height) / 2.0));
    return QRect(origin, QSize(width, height));
}

/*
 * Lays out a fixed square grid of cells and paints them itself, with the texts in a Qt item model
 * and the picture paths and decoded pictures in m_records. Row k of the model belongs to
 * m_records[k], so inserting and deleting must change both. UpdateCellSize derives the cell size
 * from the viewport and the mode, and visualRect places the cells by it. paintEvent passes the
 * exposed cells to the delegate, which has their pictures decoded on demand. Clicks are tested
 * against the same strip rectangles the delegate draws, then lead to a button hook or the quantity
 * editor.
 */
#include "controls/CDorvoThumbListCtrl2.h"

#include "controls/CDorvoThumbListCtrl.h"
#include "controls/CDorvoThumbListCtrl2NumlEditBox.h"
#include "controls/ColorFunctions.h"
#include "dblib/CDorvoImageHelper.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <cmath>
#include <qdrawutil.h>

namespace {

// A rectangle from its edges, right and bottom exclusive.
QRect Edges(int left, int top, int right, int bottom) {
    // Edges that cross give an empty rectangle instead of a negative size, so the panel or the
    // caption vanishes when there is no room for it.
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}
// QRect::right() is the last pixel inside, one less than this. The layout below counts with the
// first pixel outside, so the two must not be mixed.
int Right(const QRect& r) {
    return r.x() + r.width();
}
int Bottom(const QRect& r) {
    return r.y() + r.height();
}

Qt::Alignment ColumnAlignment(int format) {
    // Other bits of the format are masked off. The result is horizontal only; callers add the
    // vertical part.
    switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
        return Qt::AlignRight;
    case LVCFMT_CENTER:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// A sunken frame: shadow on the top and left, highlight on the bottom and right.
void SunkenFrame(QPainter* painter, const QRect& r, const QColor& shadow, const QColor& highlight) {
    painter->fillRect(r.x(), r.y(), r.width(), 1, shadow);
    painter->fillRect(r.x(), r.y(), 1, r.height(), shadow);
    painter->fillRect(r.x(), Bottom(r) - 1, r.width(), 1, highlight);
    painter->fillRect(Right(r) - 1, r.y(), 1, r.height(), highlight);
}

} // namespace

// Draws a whole cell: picture, value panel, caption, quantity box and buttons.
class CDorvoThumbListCtrl2::CThumbDelegate : public QStyledItemDelegate {
public:
    explicit CThumbDelegate(CDorvoThumbListCtrl2* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_list->m_cellSize; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int item = index.row();
        // Checked against m_records because Picture indexes that vector without a check.
        if (item < 0 || item >= static_cast<int>(m_list->m_records.size()))
            return;
        const CDorvoThumbListCtrl2& l = *m_list;
        const QPalette pal = option.palette;
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        const QRect bounds = option.rect;
        const QSize icon = l.iconSize();
        // Top and height follow from the icon size UpdateCellSize set. A 400x300 cell has icons of
        // 390x279, so this area is 390x279 at (5, 6), and the inset below leaves 386x275 at (7, 8)
        // for the picture.
        const QRect iconRect = Edges(bounds.x() + 5, Bottom(bounds) - DTLC2_LABEL_HEIGHT - icon.height(),
                                     Right(bounds) - 5, Bottom(bounds) - DTLC2_LABEL_HEIGHT);
        QRect thumb = iconRect.adjusted(2, 2, -2, -2);
        const QRect strip = GetStripRect(bounds);

        painter->save();
        // Keeps the wide frame pen and long texts out of neighbouring cells; the restore at the
        // end lifts the clip again.
        painter->setClipRect(bounds);
        painter->fillRect(bounds, ColorFromRef(l.m_bkColor));

        // The picture at the thumbnail area's top-left corner, or the notice that there is none.
        const QImage& picture = l.Picture(item, thumb.size());
        if (!picture.isNull()) {
            // From here on thumb is the picture's real rectangle, and the panel is placed beside
            // it.
            thumb = CDorvoThumbListCtrl::FitImage(picture.size(), thumb, false);
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->drawImage(thumb, picture);
            painter->setPen(QPen(pal.color(selected ? QPalette::Highlight : QPalette::Base), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(thumb); // the pen's middle on the picture's edge
        } else {
            // The notice takes the room a 640x480 picture would: in 386x275 that is 367x275.
            thumb = CDorvoThumbListCtrl::FitImage(QSize(640, 480), thumb, false);
            painter->fillRect(thumb, QColor(0xF0, 0xF8, 0xFF)); // AliceBlue
            QFont font(QStringLiteral("Tahoma"));
            font.setStyleHint(QFont::SansSerif);
            font.setBold(true);
            // Qt rejects a pixel size of 0, which a height under 6 would give.
            font.setPixelSize(std::max(1, thumb.height() / 6));
            painter->setFont(font);
            painter->setRenderHint(QPainter::TextAntialiasing, true);
            painter->setPen(QColor(0xB0, 0xC4, 0xDE)); // LightSteelBlue
            painter->drawText(thumb, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("FOTO NON DISPONIBILE"));
        }

        // The panel with the columns' titles and values.
        painter->setFont(l.font());
        // Takes the width the picture leaves. In the 400-wide cell a 367-wide picture leaves 379
        // to 393, while one filling all 386 pixels ends at 393 and leaves nothing, so no panel is
        // drawn.
        const QRect panel = Edges(Right(thumb) + 5, thumb.y(), Right(iconRect) - 2, Bottom(thumb));
        if (!panel.isEmpty()) {
            qDrawWinButton(painter, panel, pal, false, &pal.brush(QPalette::Button));
            const int left = panel.x() + 3;
            const int right = Right(panel) - 3;
            // y is the top of a value box; its title sits in the rows just above, and each column
            // shown takes 30 pixels. A panel from 8 to 283 starts at 23 and has room for nine
            // columns, the last box starting at 263.
            int y = thumb.y() + 15;
            for (int column = 1; column < l.GetColumnCount(); ++column) {
                // This column appears in the quantity box instead. It is skipped before y moves,
                // so it leaves no gap.
                if (column == l.m_editableSubItem)
                    continue;
                if (y + 15 > Bottom(panel))
                    break;
                const Qt::Alignment align = ColumnAlignment(l.m_model->headerData(column, Qt::Horizontal, Qt::UserRole).toInt());
                painter->setPen(pal.color(QPalette::ButtonText));
                painter->drawText(Edges(left + 1, y - 14, right - 1, y - 1), align | Qt::AlignVCenter | Qt::TextSingleLine,
                                  l.m_model->headerData(column, Qt::Horizontal).toString());
                const QRect box = Edges(left, y, right, y + 15);
                painter->fillRect(box, ColorFromRef(l.m_valueBackground));
                SunkenFrame(painter, box, ColorFromRef(l.m_frameShadow), ColorFromRef(l.m_frameHighlight));
                painter->setPen(ColorFromRef(l.m_valueText));
                painter->drawText(box.adjusted(2, 0, -2, 0), align | Qt::AlignVCenter | Qt::TextSingleLine,
                                  l.GetItemText(item, column));
                y += 30;
            }
        }

        // The caption, the quantity box and the two buttons in the strip below.
        const QRect caption = GetCaptionRect(strip);
        painter->fillRect(caption, ColorFromRef(selected ? l.m_selectedCaptionBackground : l.m_captionBackground));
        painter->setPen(ColorFromRef(selected ? l.m_selectedCaptionText : l.m_captionText));
        // Measured with the list's font, which was set again after the notice's own font.
        const QString text = painter->fontMetrics().elidedText(l.GetItemText(item, 0), Qt::ElideRight, caption.width());
        painter->drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);

        const QRect quantity = GetQtaRect(strip);
        painter->fillRect(quantity, pal.color(QPalette::Base));
        SunkenFrame(painter, quantity, ColorFromRef(l.m_frameShadow), ColorFromRef(l.m_frameHighlight));
        painter->setPen(pal.color(QPalette::Text));
        painter->drawText(quantity.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                          l.m_editableSubItem >= 0 ? l.GetItemText(item, l.m_editableSubItem) : QString());
        // Built by the helpers that mouseReleaseEvent tests, so drawing and clicking stay in step
        // when the layout changes.
        for (const auto& [rect, label] : {std::pair{GetZoomRect(strip), QStringLiteral("Z")},
                                          std::pair{GetAddRect(strip), QStringLiteral("+")}}) {
            qDrawShadePanel(painter, rect, pal, false, 1, &pal.brush(QPalette::Button));
            painter->setPen(pal.color(QPalette::ButtonText));
            painter->drawText(rect, Qt::AlignCenter, label);
        }
        painter->restore();
    }

private:
    CDorvoThumbListCtrl2* m_list;
};

CDorvoThumbListCtrl2::CDorvoThumbListCtrl2(QWidget* parent)
    : QAbstractItemView(parent), m_model(new QStandardItemModel(this)) {
    const QPalette pal = palette();
    // The colours are taken from the palette once, here. m_bkColor must be set before SetUp, which
    // gives it to the viewport.
    m_bkColor = ColorToRef(pal.color(QPalette::Dark)); // the application workspace
    m_frameShadow = ColorToRef(pal.color(QPalette::Dark));
    m_frameHighlight = ColorToRef(pal.color(QPalette::Light));
    m_valueBackground = ColorToRef(pal.color(QPalette::ToolTipBase));
    m_valueText = ColorToRef(pal.color(QPalette::ToolTipText));
    m_captionBackground = ColorToRef(pal.color(QPalette::Base));
    m_captionText = ColorToRef(pal.color(QPalette::Text));
    m_selectedCaptionBackground = ColorToRef(pal.color(QPalette::Highlight));
    m_selectedCaptionText = ColorToRef(pal.color(QPalette::HighlightedText));
    // This also creates the selection model that paintEvent and setSelection use.
    setModel(m_model);
    setItemDelegate(new CThumbDelegate(this));
    SetUp();
}

CDorvoThumbListCtrl2::~CDorvoThumbListCtrl2() {
    // Deleted here, while the list's own members still exist, since the editor was given a pointer
    // to this list. The QPointer is null when the editor has already gone.
    if (m_editBox) {
        m_editBox->Abandon();
        delete m_editBox;
    }
}

void CDorvoThumbListCtrl2::SetUp() {
    // The grid fills the viewport, and items beyond its n x n cells lie below it: with 2 cells per
    // row, item 4 starts the third row.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, ColorFromRef(m_bkColor));
    viewport()->setPalette(pal);
    UpdateCellSize();
}

int CDorvoThumbListCtrl2::InsertColumn(int column, const QString& heading, int format) {
    column = std::clamp(column, 0, m_model->columnCount());
    // The column must exist first, as setHeaderData refuses a section out of range. The format
    // goes under Qt::UserRole, where paint and DrawNumEditBox read it for the alignment.
    m_model->insertColumn(column);
    m_model->setHeaderData(column, Qt::Horizontal, heading);
    m_model->setHeaderData(column, Qt::Horizontal, format, Qt::UserRole);
    return column;
}

int CDorvoThumbListCtrl2::GetColumnCount() const {
    return m_model->columnCount();
}

int CDorvoThumbListCtrl2::GetItemCount() const {
    return m_model->rowCount();
}

QString CDorvoThumbListCtrl2::GetItemText(int item, int subItem) const {
    if (item < 0 || item >= m_model->rowCount() || subItem < 0 || subItem >= m_model->columnCount())
        return QString();
    return m_model->data(m_model->index(item, subItem)).toString();
}

BOOL CDorvoThumbListCtrl2::SetItemText(int item, int subItem, const QString& text) {
    if (item < 0 || item >= m_model->rowCount() || subItem < 0 || subItem >= m_model->columnCount())
        return FALSE;
    // The model's change signal repaints the whole cell, because visualRect gives the same
    // rectangle for each column of an item.
    return m_model->setData(m_model->index(item, subItem), text) ? TRUE : FALSE;
}

QRect CDorvoThumbListCtrl2::GetItemRect(int item) const {
    if (item < 0 || item >= m_model->rowCount())
        return QRect();
    return visualRect(m_model->index(item, 0));
}

void CDorvoThumbListCtrl2::SetImageDirectory(const QString& folder) {
    // Applies to items inserted later; existing records keep their full path.
    m_imageDirectory = CDorvoThumbListCtrl::ImageFolder(folder);
}

int CDorvoThumbListCtrl2::InsertItem(int index, const QString& caption, const QString& fileName) {
    if (index < 0)
        return -1;
    // Without a column the model has no cell to hold the caption.
    if (m_model->columnCount() == 0)
        m_model->setColumnCount(1);
    index = std::min(index, m_model->rowCount());
    CRecord record;
    record.path = m_imageDirectory + fileName;
    // The model goes first: if it refuses the row, m_records is still untouched and both keep the
    // same length.
    if (!m_model->insertRow(index))
        return -1;
    // The record holds just the path so far. Its decodedFor is invalid, so the first Picture call
    // decodes the file.
    m_records.insert(m_records.begin() + index, std::move(record));
    m_model->setData(m_model->index(index, 0), caption);
    return index;
}

BOOL CDorvoThumbListCtrl2::DeleteItem(int index) {
    if (index < 0 || index >= m_model->rowCount())
        return FALSE;
    // Erased at the same index in both stores, or later items would show their neighbours'
    // pictures.
    m_records.erase(m_records.begin() + index);
    m_model->removeRow(index);
    return TRUE;
}

BOOL CDorvoThumbListCtrl2::DeleteAllItems() {
    m_records.clear();
    m_model->removeRows(0, m_model->rowCount());
    return TRUE;
}

QString CDorvoThumbListCtrl2::GetItemImageFilename(int index) const {
    if (index < 0 || index >= static_cast<int>(m_records.size()))
        return QString();
    return m_records[static_cast<size_t>(index)].path;
}

// The pointer leads into m_records: it holds until items are inserted or deleted, and its picture
// changes when decoded for another size.
const QImage* CDorvoThumbListCtrl2::GetItemImage(int index) const {
    if (index < 0 || index >= static_cast<int>(m_records.size()))
        return nullptr;
    const QSize icon = iconSize();
    // The 4 pixels are the 2-pixel inset paint applies on each side, so both ask for the same
    // area, 386x275 in a 400x300 cell, and share one decode. With differing areas each call would
    // discard the other's picture.
    const QImage& picture = Picture(index, QSize(std::max(1, icon.width() - 4), std::max(1, icon.height() - 4)));
    return picture.isNull() ? nullptr : &picture;
}

// Expects a valid item. The record is marked with the area before the file is read, so a failed
// read counts as done and is not repeated until the cell size changes.
const QImage& CDorvoThumbListCtrl2::Picture(int item, const QSize& area) const {
    CRecord& record = m_records[static_cast<size_t>(item)];
    if (record.decodedFor != area) {
        record.decodedFor = area;
        ++m_decoded;
        QImage loaded = CDorvoThumbListCtrl::ReadFitted(record.path, area);
        if (!loaded.isNull() && loaded.hasAlphaChannel()) {
            // Onto white, so that transparent parts show white.
            QImage copy(loaded.size(), QImage::Format_ARGB32_Premultiplied);
            copy.fill(Qt::white);
            QPainter painter(&copy);
            painter.drawImage(0, 0, loaded);
            // Ended before the assignment, because copying a QImage while a painter is active on
            // it makes a deep copy.
            painter.end();
            loaded = copy;
        }
        record.picture = loaded;
    }
    return record.picture;
}

BOOL CDorvoThumbListCtrl2::Arrange() {
    // Positions are computed from the item's index when needed, so a repaint is all there is to
    // do.
    viewport()->update();
    return TRUE;
}

void CDorvoThumbListCtrl2::SetImgNumber(EImgNumber mode) {
    m_mode = mode;
    UpdateCellSize();
}

void CDorvoThumbListCtrl2::UpdateCellSize() {
    const QSize client = viewport()->size();
    // Without a client area the cells keep their former size; the next resize event comes back
    // here.
    if (client.isEmpty())
        return;
    int n;
    switch (m_mode) {
    case IMG_1:
        n = 1;
        break;
    case IMG_4:
        n = 2;
        break;
    case IMG_9:
        n = 3;
        break;
    case IMG_16:
        n = 4;
        break;
    default:
        return;
    }
    setUpdatesEnabled(false);
    // Whole pixels per cell: a client 801 wide with 4 per row gives 200, and the last pixel column
    // stays background.
    m_cellSize = QSize(client.width() / n, client.height() / n);
    m_cellsPerRow = n;
    // 10 is the 5-pixel margin on either side, 21 the 15-pixel strip plus 6 pixels above the icon
    // area; the delegate's paint relies on the same margins. A changed size makes Picture decode
    // again at the next paint.
    setIconSize(QSize(std::max(1, m_cellSize.width() - 10), std::max(1, m_cellSize.height() - 21)));
    setUpdatesEnabled(true);
    viewport()->update();
}

QRect CDorvoThumbListCtrl2::GetStripRect(const QRect& cell) {
    return Edges(cell.x() + 3, Bottom(cell) - DTLC2_LABEL_HEIGHT, Right(cell) - 3, Bottom(cell));
}

// The parts are measured from the right, so the caption alone takes up changes of width. In a
// 400x300 cell the strip runs from 3 to 397: caption 3 to 256, zoom 258 to 288, quantity 290 to
// 365, add 367 to 397.
QRect CDorvoThumbListCtrl2::GetQtaRect(const QRect& strip) {
    return Edges(Right(strip) - 107, strip.y(), Right(strip) - 32, Bottom(strip));
}

QRect CDorvoThumbListCtrl2::GetAddRect(const QRect& strip) {
    return Edges(Right(strip) - 30, strip.y(), Right(strip), Bottom(strip));
}

QRect CDorvoThumbListCtrl2::GetZoomRect(const QRect& strip) {
    return Edges(Right(strip) - 139, strip.y(), Right(strip) - 109, Bottom(strip));
}

QRect CDorvoThumbListCtrl2::GetCaptionRect(const QRect& strip) {
    // A strip of 141 pixels or less leaves no caption.
    return Edges(strip.x(), strip.y(), Right(strip) - 141, Bottom(strip));
}

void CDorvoThumbListCtrl2::resizeEvent(QResizeEvent* event) {
    QAbstractItemView::resizeEvent(event);
    UpdateCellSize();
}

int CDorvoThumbListCtrl2::ItemAt(const QPoint& point) const {
    // The mode's value is the number of cells, so its root is the cells per row: 9 gives 3.
    const int n = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(m_mode))));
    const QSize client = viewport()->size();
    const int width = client.width() / n;
    const int height = client.height() / n;
    if (width <= 0 || height <= 0 || point.x() < 0 || point.y() < 0)
        return -1;
    const int column = point.x() / width;
    const int row = point.y() / height;
    // Leftover pixels at the right or bottom belong to no cell: x = 800 in a client 801 wide with
    // 4 per row gives column 4.
    if (column >= n || row >= n)
        return -1;
    // A cell past the last item holds none.
    const int item = row * n + column;
    return item < GetItemCount() ? item : -1;
}

void CDorvoThumbListCtrl2::mouseReleaseEvent(QMouseEvent* event) {
    // The base class finishes its own handling of the release before a hook or the editor can run.
    QAbstractItemView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const int item = ItemAt(point);
    if (item < 0)
        return;
    const QRect bounds = GetItemRect(item);
    if (point.y() < Bottom(bounds) - DTLC2_LABEL_HEIGHT || point.y() >= Bottom(bounds))
        return;
    // The areas that were drawn.
    const QRect strip = GetStripRect(bounds);
    if (GetAddRect(strip).contains(point))
        OnButton2Pressed(item);
    else if (GetZoomRect(strip).contains(point))
        OnButton1Pressed(item);
    else if (GetQtaRect(strip).contains(point))
        DrawNumEditBox(GetQtaRect(strip), item, m_editableSubItem, false);
}

CDorvoThumbListCtrl2NumlEditBox* CDorvoThumbListCtrl2::DrawNumEditBox(const QRect& rect, int item, int subItem,
                                                                       bool keepEmpty) {
    // Also covers a click on the quantity box when no column is editable: subItem is then -1 and
    // no editor opens.
    if (item < 0 || item >= GetItemCount() || subItem < 0 || subItem >= GetColumnCount())
        return nullptr;
    auto* box = new CDorvoThumbListCtrl2NumlEditBox(this, item, subItem, keepEmpty);
    box->setAlignment(ColumnAlignment(m_model->headerData(subItem, Qt::Horizontal, Qt::UserRole).toInt()) |
                      Qt::AlignVCenter);
    box->setGeometry(rect.adjusted(0, 0, 0, -1));
    // Selected so that typing replaces what the box holds.
    box->selectAll();
    box->show();
    box->setFocus(Qt::OtherFocusReason);
    m_editBox = box;
    return box;
}

// --- The view over the cells ---------------------------------------------------------------------

QRect CDorvoThumbListCtrl2::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != m_model || m_cellSize.isEmpty())
        return QRect();
    const int item = index.row();
    // With 3 cells per row and cells of 200x150, item 7 is in column 1 of row 2, at (200, 300).
    return QRect(QPoint((item % m_cellsPerRow) * m_cellSize.width(), (item / m_cellsPerRow) * m_cellSize.height()),
                 m_cellSize);
}

// Nothing scrolls here, but the base class declares this pure virtual.
void CDorvoThumbListCtrl2::scrollTo(const QModelIndex&, ScrollHint) {}

QModelIndex CDorvoThumbListCtrl2::indexAt(const QPoint& point) const {
    if (m_cellSize.isEmpty() || point.x() < 0 || point.y() < 0)
        return QModelIndex();
    const int column = point.x() / m_cellSize.width();
    // Without this test a point right of the last cell would count as the first cell of the next
    // row.
    if (column >= m_cellsPerRow)
        return QModelIndex();
    const int item = (point.y() / m_cellSize.height()) * m_cellsPerRow + column;
    return item < m_model->rowCount() ? m_model->index(item, 0) : QModelIndex();
}

QModelIndex CDorvoThumbListCtrl2::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int count = m_model->rowCount();
    if (count == 0)
        return QModelIndex();
    // With no current item, movement starts from the first one.
    int item = currentIndex().isValid() ? currentIndex().row() : 0;
    switch (action) {
    case MoveLeft:
    case MovePrevious:
        item -= 1;
        break;
    case MoveRight:
    case MoveNext:
        item += 1;
        break;
    case MoveUp:
        item -= m_cellsPerRow;
        break;
    case MoveDown:
        item += m_cellsPerRow;
        break;
    case MoveHome:
    case MovePageUp:
        item = 0;
        break;
    case MoveEnd:
    case MovePageDown:
        item = count - 1;
        break;
    }
    // Clamped to the ends rather than refused: with 5 items, 3 per row, Down from item 3 aims at 6
    // and lands on 4.
    return m_model->index(std::clamp(item, 0, count - 1), 0);
}

void CDorvoThumbListCtrl2::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
    QItemSelection selection;
    for (int item = 0; item < m_model->rowCount(); ++item) {
        const QModelIndex index = m_model->index(item, 0);
        // A rectangle dragged up or to the left can have a negative size, so it is normalized
        // before the test.
        if (visualRect(index).intersects(rect.normalized()))
            selection.select(index, index);
    }
    // Runs with an empty selection too, so flags that clear still take effect when no cell was
    // hit.
    selectionModel()->select(selection, flags);
}

QRegion CDorvoThumbListCtrl2::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    // Qt repaints this region when the selection changes; whole cells are needed, as both the
    // picture's frame and the caption change colour.
    for (const QModelIndex& index : selection.indexes())
        region += visualRect(index);
    return region;
}

void CDorvoThumbListCtrl2::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // Covers what no cell paints, such as unused places in the grid and leftover pixels.
    painter.fillRect(event->rect(), ColorFromRef(m_bkColor));
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex current = currentIndex();
    for (int item = 0; item < m_model->rowCount(); ++item) {
        const QModelIndex index = m_model->index(item, 0);
        option.rect = visualRect(index);
        // Cells outside the exposed area are skipped, which also leaves their pictures undecoded.
        if (!option.rect.intersects(event->rect()))
            continue;
        // One option serves all cells in turn, so the state set for the previous one has to be
        // removed.
        option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (index == current && hasFocus())
            option.state |= QStyle::State_HasFocus;
        itemDelegate()->paint(&painter, option, index);
    }
}

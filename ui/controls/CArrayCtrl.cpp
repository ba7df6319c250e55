/*
 * Shows a scrollable grid of equal cells whose contents are painted by an owner through
 * notifications. Changes to items, sizes or grid lines go through LayOut, which derives rows and
 * columns, sets the scroll bars and redraws an off-screen view image; paintEvent just copies that
 * image to the screen. Each item is first drawn on an item surface, framed on a grid surface when
 * there are lines, and then copied into the view. Positions are pixels in the whole area, kept
 * equal to the scroll bars' values. While the control is inactive, layout and drawing are put off
 * until SetRedraw or Activate turns it on again.
 */
#include "controls/CArrayCtrl.h"

#include "controls/ColorFunctions.h"

#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <utility>

namespace {

// Translates the Qt button and modifier state into the MK_ flags that a notice carries.
UINT keyFlags(const QMouseEvent* event) {
    UINT flags = 0;
    // The button that caused the event is added, because Qt leaves it out of buttons() on a
    // release.
    const Qt::MouseButtons buttons = event->buttons() | event->button();
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// Division rounded up for counts that are not negative: 10 items over 4 columns give 13 / 4 = 3
// rows. A divisor of 0 or less gives 0.
int ceilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}

} // namespace

void CArrayCtrl::CSurface::Create(int width, int height, const QColor& colour) {
    // At least 1 by 1 pixel, because a QImage without area is null and cannot be painted on.
    image = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    brush = colour;
    Fill();
}

void CArrayCtrl::CSurface::Fill() {
    if (!image.isNull())
        image.fill(brush);
}

CArrayCtrl::CArrayCtrl(QWidget* parent) : QAbstractScrollArea(parent), m_cursor(Qt::ArrowCursor) {
    RegisterWindowClass();
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without tracking, Qt sends move events just while a button is held, and the tooltip could
    // not follow the pointer from item to item.
    viewport()->setMouseTracking(true);
    // paintEvent covers the whole viewport, so Qt need not erase it first, which avoids flicker.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    for (int bar : {SB_HORZ, SB_VERT}) {
        QScrollBar* sb = Bar(bar);
        sb->setRange(0, 0);
        // Catches the user's moves of the bar before the bar applies its own step; see
        // OnBarAction.
        connect(sb, &QAbstractSlider::actionTriggered, this, [this, bar](int action) { OnBarAction(bar, action); });
    }
}

CArrayCtrl::~CArrayCtrl() = default;

BOOL CArrayCtrl::RegisterWindowClass() {
    return TRUE;
}

// Sets the control up in one call. An empty rectangle is refused before anything is changed. The
// order matters: item size and line thickness must be known before Initialize builds the surfaces
// from them.
BOOL CArrayCtrl::Create(DWORD style, const QRect& rect, QWidget* parent, UINT id, const QSize& itemSize) {
    if (rect.isEmpty())
        return FALSE;
    m_itemWidth = itemSize.width();
    m_itemHeight = itemSize.height();
    // The caller's style replaces the low 8 bits; the higher bits of m_style stay as they are.
    m_style = (m_style & ~0xFFu) | (style & 0xFFu);
    m_id = id;
    if (parent && parent != parentWidget())
        setParent(parent);
    if (style & ACS_CLIENTEDGE)
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setGeometry(rect);
    if (style & ACS_GRIDLINES) {
        m_gridThickness = 1;
        m_thickness = 1;
    }
    show();
    Initialize();
    if (style & ACS_TOOLTIPS)
        SetToolTip(style & ACS_BALLOONTIPS ? 0x40 : 0);
    return TRUE;
}

// Prepares a control that was not set up through Create. Item data is switched on, and values are
// zeroed when their number does not match the items.
void CArrayCtrl::PreSubclassWindow() {
    m_style |= ACS_ITEMDATA;
    if (m_data.size() != static_cast<size_t>(m_count))
        m_data.assign(static_cast<size_t>(m_count), 0);
    Initialize();
}

// Builds the surfaces from the current sizes and draws for the first time. The font is taken over
// from the parent, replacing the one held so far.
void CArrayCtrl::Initialize() {
    if (QWidget* parent = parentWidget())
        m_font = parent->font();
    m_clientWidth = viewport()->width();
    m_clientHeight = viewport()->height();
    m_view.Create(m_clientWidth, m_clientHeight, ColorFromRef(m_bkColor));
    m_item.Create(m_itemWidth, m_itemHeight, ColorFromRef(m_bkColor));
    // Set before UpdateGridSurface, which does nothing on a control that is not created.
    m_created = true;
    UpdateGridSurface();
    DrawView();
}

// An owner set explicitly wins; otherwise the nearest parent widget that implements
// CArrayCtrlOwner is taken. The search runs anew on each call, so a change of parent is followed.
// The result can be null.
CArrayCtrlOwner* CArrayCtrl::GetOwner() const {
    if (m_owner)
        return m_owner;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* owner = dynamic_cast<CArrayCtrlOwner*>(w))
            return owner;
    return nullptr;
}

// Hook for a derived class: returning true ends the notification there, with the result it stored,
// and the owner is not told.
bool CArrayCtrl::OnReflectNotify(NMARRAYCTRL*, int*) {
    return false;
}

// Fills in the sender, then offers the notice to the control's own class first and to the owner
// second. Without either the answer is 0.
int CArrayCtrl::SendNotify(NMARRAYCTRL* notice) {
    notice->hwndFrom = this;
    notice->idFrom = m_id;
    int result = 0;
    if (OnReflectNotify(notice, &result))
        return result;
    if (CArrayCtrlOwner* owner = GetOwner())
        return owner->OnArrayCtrlNotify(notice);
    return 0;
}

// False as soon as there is no item or a size is not positive. HitTest divides by the item size
// and relies on this check.
bool CArrayCtrl::IsDrawable() const {
    return m_count > 0 && m_itemWidth > 0 && m_itemHeight > 0 && m_clientWidth > 0 && m_clientHeight > 0;
}

// --- Items -------------------------------------------------------------------------------------

void CArrayCtrl::SetItemCount(int count) {
    // The old items go first, each with its delete notice, so the owner can release what their
    // data refers to. A count of 0 or less thus just empties the control.
    RemoveAllItems();
    if (count <= 0)
        return;
    m_count = count;
    if (m_style & ACS_ITEMDATA)
        m_data.assign(static_cast<size_t>(count), 0);
    m_selected = -1;
    if (!IsInactive())
        LayOut();
}

int CArrayCtrl::AddItem(LPARAM data) {
    return AddItem(-2, data);
}

// Inserts after the item `index`: with 3 items, index 1 gives position 2. -1 means the front, -2
// or the item count the end, and any other value is refused with -1. Returns the position of the
// new item.
int CArrayCtrl::AddItem(int index, LPARAM data) {
    int position;
    if (index == -2 || index == m_count)
        position = m_count;
    else if (index == -1)
        position = 0;
    else if (index >= 0 && index < m_count)
        position = index + 1;
    else
        return -1;
    if (m_style & ACS_ITEMDATA) {
        // Brings the values up to one per item first; otherwise the insert position could lie past
        // the end of the vector.
        m_data.resize(static_cast<size_t>(m_count), 0);
        m_data.insert(m_data.begin() + position, data);
    }
    ++m_count;
    // The selection stays on its item.
    if (m_selected >= position)
        ++m_selected;
    if (!IsInactive())
        LayOut();
    return position;
}

// Tells the owner, removes the item and clears the selection, even when another item was selected.
void CArrayCtrl::RemoveItem(int index) {
    if (index < 0 || index >= m_count)
        return;
    NMARRAYCTRL notice;
    notice.code = ACN_DELETEITEM;
    notice.pArrayCtrl = this;
    notice.iItem = index;
    notice.uState = 0;
    notice.iRow = 0;
    notice.iColumn = 0;
    notice.lParam = GetItemData(index);
    // Sent while the item and its data are still in place, so that the index in the notice is
    // valid for the owner's queries.
    SendNotify(&notice);
    if (index < static_cast<int>(m_data.size()))
        m_data.erase(m_data.begin() + index);
    --m_count;
    m_lastTipItem = -1;
    HideToolTip();
    // SetDimensions does nothing without items, so the last removal must zero the rows, totals and
    // positions itself; otherwise the bars would keep their old range.
    if (m_count == 0) {
        m_rows = m_columns = 0;
        m_vertPos = m_horzPos = 0;
        m_totalHeight = m_totalWidth = 0;
        m_data.clear();
        m_selected = -1;
        SetBar(SB_HORZ);
        SetBar(SB_VERT);
        ClearView();
        return;
    }
    m_selected = -1;
    if (!IsInactive())
        LayOut();
}

// Sends a delete notice for each item in order, and drops data and count after the last one, so
// that the indexes stay valid during the loop.
void CArrayCtrl::RemoveAllItems() {
    for (int i = 0; i < m_count; ++i) {
        NMARRAYCTRL notice;
        notice.code = ACN_DELETEITEM;
        notice.pArrayCtrl = this;
        notice.iItem = i;
        notice.iRow = 0;
        notice.iColumn = 0;
        notice.lParam = GetItemData(i);
        SendNotify(&notice);
    }
    m_data.clear();
    m_count = 0;
    m_rows = m_columns = 0;
    m_totalHeight = m_totalWidth = 0;
    m_vertPos = m_horzPos = 0;
    m_selected = -1;
    m_lastTipItem = -1;
    HideToolTip();
    // The totals are 0 by now, so both bars get the range 0 to 0.
    SetBar(SB_HORZ);
    SetBar(SB_VERT);
    ClearView();
}

// Returns the value held before, or 0 when the control keeps no item data or the index is out of
// range.
LPARAM CArrayCtrl::SetItemData(int index, LPARAM data) {
    if (!(m_style & ACS_ITEMDATA) || index < 0 || index >= m_count)
        return 0;
    if (m_data.size() != static_cast<size_t>(m_count))
        m_data.resize(static_cast<size_t>(m_count), 0);
    return std::exchange(m_data[static_cast<size_t>(index)], data);
}

LPARAM CArrayCtrl::GetItemData(int index) const {
    // Checked against the stored values rather than the item count, because the vector can be
    // shorter until SetItemData or AddItem fills it up.
    if (!(m_style & ACS_ITEMDATA) || index < 0 || index >= static_cast<int>(m_data.size()))
        return 0;
    return m_data[static_cast<size_t>(index)];
}

// --- Layout ------------------------------------------------------------------------------------

void CArrayCtrl::SetItemSize(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    m_itemWidth = width;
    m_itemHeight = height;
    // Before creation the size is just remembered; Initialize makes the surfaces from it.
    if (!m_created)
        return;
    m_item.Create(width, height, ColorFromRef(m_bkColor));
    UpdateGridSurface();
    if (!IsInactive())
        LayOut();
}

void CArrayCtrl::SetItemSize(const QSize* size) {
    if (size)
        SetItemSize(size->width(), size->height());
}

void CArrayCtrl::GetItemSize(QSize* size) const {
    if (size)
        *size = QSize(m_itemWidth, m_itemHeight);
}

// Fixes the number of columns and gives up fixed rows, as the two exclude each other. 0 returns to
// columns derived from the client width.
void CArrayCtrl::SetColumns(int columns) {
    m_style &= ~FixedRows;
    m_rows = 0;
    if (columns != 0)
        m_style |= FixedColumns;
    else
        m_style &= ~FixedColumns;
    m_columns = std::max(0, columns);
    // Kept apart from m_columns, which removing the items sets to 0, so that the next layout can
    // use it again.
    m_fixedCount = m_columns;
    if (!IsInactive())
        LayOut();
}

void CArrayCtrl::SetRows(int rows) {
    m_style &= ~FixedColumns;
    m_columns = 0;
    if (rows != 0)
        m_style |= FixedRows;
    else
        m_style &= ~FixedRows;
    m_rows = std::max(0, rows);
    m_fixedCount = m_rows;
    if (!IsInactive())
        LayOut();
}

void CArrayCtrl::SetDimension(int n, int which) {
    if (which == 1)
        SetColumns(n);
    else if (which == 2)
        SetRows(n);
}

// Changes the dimension that is fixed now; when neither is, the number goes to the rows.
void CArrayCtrl::SetDimension(int n) {
    if (m_style & FixedColumns)
        SetColumns(n);
    else
        SetRows(n);
}

// Returns the current count of the fixed dimension, with 1 for columns and 2 for rows in `which`.
// Both are 0 when the layout is automatic.
int CArrayCtrl::GetDimension(int* which) const {
    int kind = 0;
    int n = 0;
    if (m_style & FixedColumns) {
        kind = 1;
        n = m_columns;
    } else if (m_style & FixedRows) {
        kind = 2;
        n = m_rows;
    }
    if (which)
        *which = kind;
    return n;
}

// Items fill one row after the other: with 4 columns, item 6 lies in row 6 / 4 = 1 and column 6 %
// 4 = 2. Before a layout there are no columns, and the answer is -1.
int CArrayCtrl::GetRowIndex(int index) const {
    if (index < 0 || index >= m_count || m_columns <= 0)
        return -1;
    return index / m_columns;
}

int CArrayCtrl::GetColumnIndex(int index) const {
    if (index < 0 || index >= m_count || m_columns <= 0)
        return -1;
    return index % m_columns;
}

void CArrayCtrl::LayOut() {
    // Reached through resizeEvent when a bar appears or goes during the loop below. The call just
    // leaves a mark, and the running layout makes another pass.
    if (m_layingOut) {
        m_resizedInLayout = true;
        return;
    }
    ++m_layingOut;
    // Showing or hiding a scroll bar resizes the client area: lay out again for the new size.
    for (int pass = 0; pass < 3; ++pass) {
        m_resizedInLayout = false;
        SetDimensions();
        SetScrollBars();
        if (!m_resizedInLayout)
            break;
    }
    --m_layingOut;
    DrawView();
}

void CArrayCtrl::SetDimensions() {
    if (m_count <= 0)
        return;
    // A fixed count survives the removal of every item (rows and columns go to 0 then).
    if (m_style & FixedRows) {
        // Fixed rows decide how many columns are needed: 10 items in 3 rows give 4 columns. The
        // row count is then derived again from the columns.
        m_columns = ceilDiv(m_count, std::max(1, m_fixedCount));
    } else if (m_style & FixedColumns) {
        m_columns = std::max(1, m_fixedCount);
    } else {
        // Each column takes the item and one line: a client width of 200 with items of 50 and
        // lines of 1 gives 200 / 51 = 3 columns. A client narrower than one item still gets one.
        const int divisor = m_itemWidth + m_thickness;
        m_columns = divisor > 0 ? m_clientWidth / divisor : 0;
        if (m_columns < 1)
            m_columns = 1;
    }
    m_rows = ceilDiv(m_count, m_columns);
}

void CArrayCtrl::SetScrollBars() {
    const int t = m_thickness;
    if (m_rows > 0 && m_columns > 0) {
        // Each item brings one line and one more closes the area: 4 columns of 50 with lines of 1
        // make 51 * 4 + 1 = 205.
        m_totalWidth = (m_itemWidth + t) * m_columns + t;
        m_totalHeight = t + (m_itemHeight + t) * m_rows;
    } else {
        m_totalWidth = m_totalHeight = 0;
    }
    for (int bar : {SB_VERT, SB_HORZ}) {
        int& pos = Position(bar);
        if (Total(bar) < Client(bar)) {
            pos = 0;
        } else {
            const int step = bar == SB_VERT ? (m_vertLine ? m_vertLine : m_itemHeight + 2 * t)
                                            : (m_horzLine ? m_horzLine : m_itemWidth);
            // After the area has shrunk, goes back in whole line steps until the position lies
            // within it. SetBar then limits it to the last position of the bar.
            while (step > 0 && pos > Total(bar))
                pos -= step;
            if (pos < 0)
                pos = 0;
        }
    }
    SetBar(SB_VERT);
    SetBar(SB_HORZ);
}

QScrollBar* CArrayCtrl::Bar(int bar) const {
    return bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
}

// The bar over the whole area with a page of the client size: its last position shows the
// last pixel at the client's edge.
void CArrayCtrl::SetBar(int bar) {
    QScrollBar* sb = Bar(bar);
    const int last = std::max(0, Total(bar) - Client(bar));
    // Changing the range or value makes Qt call scrollContentsBy, which would overwrite the stored
    // positions with the bar's values halfway through. The flag makes it and OnBarAction return at
    // once.
    m_settingBars = true;
    sb->setRange(0, last);
    sb->setPageStep(std::max(1, Client(bar)));
    sb->setSingleStep(std::max(1, LineStep(bar)));
    sb->setValue(Position(bar));
    m_settingBars = false;
    // The view never shows past the bar's last position.
    Position(bar) = sb->value();
}

// Redraws the whole view image. Each item is offered to DrawOneItem, which skips those outside the
// visible part, so the owner is asked to paint just the ones in sight.
void CArrayCtrl::DrawView() {
    if (!m_view.Exists() || IsInactive())
        return;
    m_view.Fill();
    if (IsDrawable()) {
        const QRect view = ViewRect();
        for (int i = 0; i < m_count; ++i)
            DrawOneItem(i, view);
    }
    Repaint();
}

// The cell in area coordinates, lines on both sides included. Neighbours share a line: with items
// of 50 and lines of 1, column 0 covers 0 to 51 and column 1 starts at 51.
QRect CArrayCtrl::CellRect(int index) const {
    if (m_columns <= 0)
        return QRect();
    const int t = m_thickness;
    const int column = index % m_columns;
    const int row = index / m_columns;
    return QRect((m_itemWidth + t) * column, (m_itemHeight + t) * row, m_itemWidth + 2 * t, m_itemHeight + 2 * t);
}

// The visible part in the same area coordinates as CellRect, so that the two can be intersected.
QRect CArrayCtrl::ViewRect() const {
    return QRect(m_horzPos, m_vertPos, m_clientWidth, m_clientHeight);
}

// Has the owner paint the item on its own surface, from 0,0 and without regard to scrolling, then
// copies the visible part into the view image. An index out of range is ignored, so callers may
// pass a selection of -1.
void CArrayCtrl::DrawOneItem(int index, const QRect& view) {
    if (IsInactive() || !m_view.Exists() || index < 0 || index >= m_count)
        return;
    const QRect cell = CellRect(index);
    if (!cell.intersects(view))
        return;
    m_item.Fill();
    {
        // The inner block ends this painter before the image serves as a source.
        QPainter painter(&m_item.image);
        painter.setFont(m_font);
        NMARRAYCTRL notice;
        notice.code = ACN_DRAWITEM;
        notice.pArrayCtrl = this;
        notice.iItem = index;
        notice.uState = ACIS_VISIBLE | (index == m_selected ? ACIS_SELECTED : 0);
        notice.iRow = GetRowIndex(index);
        notice.iColumn = GetColumnIndex(index);
        notice.pDC = &painter;
        notice.cxItem = m_itemWidth;
        notice.cyItem = m_itemHeight;
        notice.lParam = GetItemData(index);
        SendNotify(&notice);
    }
    const QImage* source = &m_item.image;
    QPoint sourceOrigin(0, 0); // where the cell's top-left corner lies in the source
    const int t = m_thickness;
    if (t > 0) {
        if (m_grid.Exists()) {
            QPainter grid(&m_grid.image);
            grid.setCompositionMode(QPainter::CompositionMode_Source);
            // Replaces just the inside of the grid surface; the lines around it keep the colour
            // they were filled with, ready for the next item.
            grid.drawImage(t, t, m_item.image);
            source = &m_grid.image;
        } else {
            sourceOrigin = QPoint(-t, -t); // no grid surface: the item alone, inside its lines
        }
    }
    const QRect part = cell & view;
    QPainter painter(&m_view.image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Maps the visible part back into the cell: with the view at 30 and the cell starting at 0,
    // copying starts at source row 30 and lands on view row 0.
    const QRect from(part.topLeft() - cell.topLeft() + sourceOrigin, part.size());
    painter.drawImage(part.topLeft() - view.topLeft(), *source, from & source->rect());
}

// Called after m_selected has changed. Redraws just the two cells involved; either index may be
// -1.
void CArrayCtrl::DrawSelectionChange(int previous) {
    if (IsInactive() || !IsDrawable())
        return;
    const QRect view = ViewRect();
    DrawOneItem(previous, view);
    DrawOneItem(m_selected, view);
    Repaint();
}

// Schedules a paint rather than painting at once, so several changes in a row can end in one copy
// to the screen.
void CArrayCtrl::Repaint() {
    if (!IsInactive())
        viewport()->update();
}

// Clears the image even while the control is inactive, so that removed items do not stay on
// screen.
void CArrayCtrl::ClearView() {
    m_view.Fill();
    viewport()->update();
}

void CArrayCtrl::DrawItem(int index) {
    if (IsInactive() || !IsDrawable())
        return;
    DrawOneItem(index, ViewRect());
    Repaint();
}

// --- Selection and hit tests -------------------------------------------------------------------

void CArrayCtrl::SelectItem(int index) {
    // An invalid index changes nothing, so this cannot clear the selection. Unlike a click, the
    // change sends no selection notice.
    if (index < 0 || index >= m_count || index == m_selected)
        return;
    const int previous = m_selected;
    m_selected = index;
    DrawSelectionChange(previous);
}

// Selects the item and tells the owner as if it had been double-clicked. With no selection, the
// overload without an argument passes -1 and nothing happens.
void CArrayCtrl::ActivateItem(int index) {
    if (index < 0 || index >= m_count)
        return;
    SelectItem(index);
    NMARRAYCTRL notice;
    notice.code = ACN_DBLCLK;
    notice.pArrayCtrl = nullptr;
    notice.iItem = index;
    notice.uState = 1;
    notice.iRow = GetRowIndex(index);
    notice.iColumn = GetColumnIndex(index);
    notice.lParam = GetItemData(index);
    SendNotify(&notice);
}

void CArrayCtrl::ActivateItem() {
    ActivateItem(m_selected);
}

UINT CArrayCtrl::GetItemState(int index) const {
    UINT state = IsVisible(index) ? ACIS_VISIBLE : ACIS_HIDDEN;
    if (index >= 0 && index == m_selected)
        state |= ACIS_SELECTED;
    return state;
}

// An item that is partly in view counts as visible.
BOOL CArrayCtrl::IsVisible(int index) const {
    if (index < 0 || index >= m_count || !IsDrawable() || m_columns <= 0)
        return FALSE;
    const int t = m_thickness;
    const int left = (m_itemWidth + t) * GetColumnIndex(index);
    const int top = (m_itemHeight + t) * GetRowIndex(index);
    if (top > m_clientHeight + m_vertPos || top + m_itemHeight < m_vertPos || left > m_clientWidth + m_horzPos ||
        left + m_itemWidth < m_horzPos)
        return FALSE;
    return TRUE;
}

void CArrayCtrl::EnsureVisible(int index) {
    if (index < 0 || index >= m_count || m_columns <= 0)
        return;
    const int t = m_thickness;
    // The top-left corner of the item's cell becomes the wanted scroll position, also for an item
    // already in view. MoveTo limits it, so an item near the end lands lower or further right.
    const int vertical = (m_itemHeight + t) * GetRowIndex(index);
    const int horizontal = (m_itemWidth + t) * GetColumnIndex(index);
    MoveTo(SB_VERT, std::clamp(vertical, 0, std::max(0, m_totalHeight)));
    MoveTo(SB_HORZ, std::clamp(horizontal, 0, std::max(0, m_totalWidth)));
}

// Finds the item under a point of the viewport, or -1. A grid line belongs to the item before it:
// with items of 50 and lines of 1, x = 51 gives (51 - 1) / 51 = 0 and x = 52 gives column 1.
int CArrayCtrl::HitTest(const QPoint& point) const {
    const int x = point.x();
    const int y = point.y();
    if (!IsDrawable() || x < 0 || x > m_clientWidth || y < 0 || y > m_clientHeight)
        return -1;
    const int t = m_thickness;
    const int column = (m_horzPos - t + x) / (m_itemWidth + t);
    if (column >= m_columns)
        return -1;
    const int row = (m_vertPos - t + y) / (m_itemHeight + t);
    if (row >= m_rows)
        return -1;
    const int index = row * m_columns + column;
    // The last row may be partly filled, so a place inside the grid can still have no item.
    return index < m_count ? index : -1;
}

// --- Drawing state -----------------------------------------------------------------------------

void CArrayCtrl::SetRedraw(BOOL redraw) {
    if (!redraw) {
        m_style |= Inactive;
        return;
    }
    m_style &= ~Inactive;
    // Catches up on the changes made while inactive, which stored their values but skipped the
    // layout.
    LayOut();
}

void CArrayCtrl::Activate(BOOL active) {
    if (!active) {
        m_style |= Inactive;
        hide();
        return;
    }
    m_style &= ~Inactive;
    show();
    LayOut();
}

// --- Colours and grid --------------------------------------------------------------------------

void CArrayCtrl::SetBkColor(COLORREF colour) {
    if (colour == CLR_NONE || !m_created)
        return;
    m_bkColor = colour;
    // The brushes are changed on the existing surfaces; DrawView then fills the view image with
    // the new colour before the items go on it.
    m_view.brush = m_item.brush = ColorFromRef(colour);
    m_item.Fill();
    DrawView();
}

void CArrayCtrl::SetGridColor(COLORREF colour) {
    if (colour != CLR_NONE)
        m_gridColor = colour;
    // CLR_NONE keeps the colour. Fill does nothing while there is no grid surface, and
    // UpdateGridSurface uses m_gridColor when it makes one.
    m_grid.brush = ColorFromRef(m_gridColor);
    m_grid.Fill();
    DrawView();
}

void CArrayCtrl::SetColors(COLORREF background, COLORREF grid) {
    if (background != CLR_NONE)
        SetBkColor(background);
    if (grid != CLR_NONE)
        SetGridColor(grid);
}

// m_gridThickness remembers the wanted width while m_thickness is the one in force: a width of 3
// becomes 0 when the lines are switched off and 3 again when they return.
void CArrayCtrl::SetGridLines(BOOL on) {
    if (on) {
        m_style |= ACS_GRIDLINES;
        // A control made without grid lines has no thickness yet: lines of 1 pixel.
        if (m_gridThickness <= 0)
            m_gridThickness = 1;
        m_thickness = m_gridThickness;
    } else {
        m_style &= ~ACS_GRIDLINES;
        m_thickness = 0;
    }
    UpdateGridSurface();
    if (!IsInactive())
        LayOut();
}

void CArrayCtrl::SetGridThickness(int thickness) {
    if (thickness <= 0)
        return;
    m_gridThickness = thickness;
    // With the lines off, the width is just remembered for SetGridLines.
    if (m_style & ACS_GRIDLINES)
        m_thickness = thickness;
    UpdateGridSurface();
    if (!IsInactive())
        LayOut();
}

// The grid surface exists whenever lines are drawn, whether or not the control was made
// with them, so that no copy goes through a missing surface.
void CArrayCtrl::UpdateGridSurface() {
    if (!m_created)
        return;
    if (m_thickness > 0)
        m_grid.Create(m_itemWidth + 2 * m_thickness, m_itemHeight + 2 * m_thickness, ColorFromRef(m_gridColor));
    else
        m_grid = CSurface();
}

// --- Scrolling ---------------------------------------------------------------------------------

int CArrayCtrl::LineStep(int bar) const {
    // 0 stands for no step of its own; the step then follows the item size.
    if (bar == SB_VERT)
        return m_vertLine ? m_vertLine : m_itemHeight + 2 * m_thickness;
    return m_horzLine ? m_horzLine : m_itemWidth;
}

int CArrayCtrl::PageStep(int bar) const {
    if (bar == SB_VERT)
        return m_vertPage ? m_vertPage : m_clientHeight;
    return m_horzPage ? m_horzPage : m_clientWidth;
}

// Works out where a scroll code leads without moving anything. `thumb` matters for the two thumb
// codes alone, and an unknown code gives the current position.
int CArrayCtrl::ScrollTarget(int bar, int code, int thumb) const {
    int pos = bar == SB_VERT ? m_vertPos : m_horzPos;
    switch (code) {
    case SB_LINEUP:
        pos -= LineStep(bar);
        break;
    case SB_LINEDOWN:
        pos += LineStep(bar);
        break;
    case SB_PAGEUP:
        pos -= PageStep(bar);
        break;
    case SB_PAGEDOWN:
        pos += PageStep(bar);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        pos = thumb;
        break;
    case SB_TOP:
        pos = 0;
        break;
    case SB_BOTTOM:
        pos = Total(bar) - Client(bar);
        break;
    default:
        break;
    }
    // A wide limit: MoveTo, or the bar itself, narrows it to the total less the client size.
    return std::clamp(pos, 0, std::max(0, Total(bar)));
}

// Moves the view and its bar together. The position is limited to 0 up to the total less the
// client: a total of 500 and a client of 200 allow at most 300.
void CArrayCtrl::MoveTo(int bar, int position) {
    int& current = Position(bar);
    if (position == current)
        return;
    const int last = Total(bar) - Client(bar);
    if (position > last)
        position = last;
    if (position < 0)
        position = 0;
    current = position;
    SetBar(bar);
    DrawView();
}

void CArrayCtrl::Scroll(int bar, int code) {
    if (bar != SB_HORZ && bar != SB_VERT)
        return;
    switch (code) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_PAGEUP:
    case SB_PAGEDOWN:
    case SB_TOP:
    case SB_BOTTOM:
        MoveTo(bar, ScrollTarget(bar, code, 0));
        break;
    default:
        break;
    }
}

// Line and page codes are repeated `n` times, each from where the last one ended; for
// SB_THUMBPOSITION `n` is the position itself.
void CArrayCtrl::Scroll(int bar, int code, int n) {
    if (bar != SB_HORZ && bar != SB_VERT)
        return;
    if (code >= SB_LINEUP && code <= SB_PAGEDOWN) {
        for (int i = 0; i < n; ++i)
            MoveTo(bar, ScrollTarget(bar, code, 0));
    } else if (code == SB_THUMBPOSITION) {
        MoveTo(bar, ScrollTarget(bar, code, n));
    }
}

// The bar moved by the user: our steps in place of the bar's own.
void CArrayCtrl::OnBarAction(int bar, int action) {
    // Qt reports an action after proposing a slider position and before applying it as the value,
    // so setting the position here replaces the bar's own step.
    if (m_settingBars)
        return;
    QScrollBar* sb = Bar(bar);
    int code = -1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = SB_TOP;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = SB_BOTTOM;
        break;
    case QAbstractSlider::SliderMove:
        code = SB_THUMBTRACK;
        break;
    default:
        return;
    }
    // The bar itself keeps the target within its range; scrollContentsBy follows it.
    sb->setSliderPosition(ScrollTarget(bar, code, sb->sliderPosition()));
}

// Follows the bars after a move by the user. The view image is redrawn for the new position
// instead of shifting pixels on the screen.
void CArrayCtrl::scrollContentsBy(int, int) {
    if (m_settingBars)
        return;
    const int h = horizontalScrollBar()->value();
    const int v = verticalScrollBar()->value();
    if (h == m_horzPos && v == m_vertPos)
        return;
    m_horzPos = h;
    m_vertPos = v;
    DrawView();
}

// Sets a step of the control's own, with 0 for the default. The page step comes first, because a
// line step must be smaller than the page step set; a page step must be smaller than the whole
// area.
BOOL CArrayCtrl::SetScrollSize(int bar, int kind, int size) {
    if (bar != SB_HORZ && bar != SB_VERT)
        return FALSE;
    if (kind == ACSS_LINE) {
        const int page = bar == SB_VERT ? m_vertPage : m_horzPage;
        if (size < 0 || size >= page)
            return FALSE;
        (bar == SB_VERT ? m_vertLine : m_horzLine) = size;
        return TRUE;
    }
    if (kind == ACSS_PAGE) {
        if (size < 0 || size >= Total(bar))
            return FALSE;
        (bar == SB_VERT ? m_vertPage : m_horzPage) = size;
        return TRUE;
    }
    return FALSE;
}

int CArrayCtrl::GetScrollSize(int bar, int kind) const {
    const bool vertical = bar == SB_VERT;
    if (kind == ACSS_LINE) {
        const int set = vertical ? m_vertLine : m_horzLine;
        return set ? set : (vertical ? m_itemHeight : m_itemWidth);
    }
    if (kind == ACSS_PAGE) {
        const int set = vertical ? m_vertPage : m_horzPage;
        return set ? set : (vertical ? m_clientHeight : m_clientWidth);
    }
    return 0;
}

// --- Tooltips, cursor, font --------------------------------------------------------------------

void CArrayCtrl::SetToolTip(DWORD style) {
    delete m_tip;
    m_tip = new QLabel(this, Qt::ToolTip);
    m_tip->setObjectName(QStringLiteral("ArrayCtrlTip"));
    m_tip->setTextFormat(Qt::PlainText);
    m_tip->setMargin(2);
    m_tip->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_tipStyle = style;
    // A new label knows nothing of colours chosen earlier, so they are applied again; CLR_NONE
    // leaves those never chosen at the palette's own.
    SetTipColor(m_tipBackground.isValid() ? ColorToRef(m_tipBackground) : CLR_NONE,
                m_tipText.isValid() ? ColorToRef(m_tipText) : CLR_NONE);
}

void CArrayCtrl::SetTipColor(COLORREF background, COLORREF text) {
    if (background != CLR_NONE)
        m_tipBackground = ColorFromRef(background);
    if (text != CLR_NONE)
        m_tipText = ColorFromRef(text);
    // Without a tip the colours are kept for the one SetToolTip makes.
    if (!m_tip)
        return;
    QPalette pal = m_tip->palette();
    pal.setColor(QPalette::Window, m_tipBackground.isValid() ? m_tipBackground : pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, m_tipText.isValid() ? m_tipText : pal.color(QPalette::ToolTipText));
    m_tip->setPalette(pal);
    m_tip->setAutoFillBackground(true);
}

void CArrayCtrl::HideToolTip() {
    if (m_tip)
        m_tip->hide();
}

void CArrayCtrl::ShowToolTip(const QPoint& point) {
    const int index = HitTest(point);
    if (!m_tip || index < 0) {
        HideToolTip();
        return;
    }
    NMARRAYCTRLTIP notice;
    notice.hwndFrom = this;
    notice.idFrom = m_id;
    notice.pArrayCtrl = this;
    notice.iItem = index;
    notice.uState = GetItemState(index);
    notice.iRow = GetRowIndex(index);
    notice.iColumn = GetColumnIndex(index);
    notice.lParam = GetItemData(index);
    // The text is asked from the owner directly, without passing through OnReflectNotify.
    if (CArrayCtrlOwner* owner = GetOwner())
        owner->OnArrayCtrlGetTipText(&notice);
    const QString text = notice.szText.left(MaxTipText);
    // An empty text is how the owner says that an item has no tip.
    if (text.isEmpty()) {
        HideToolTip();
        return;
    }
    m_tip->setText(text);
    m_tip->adjustSize();
    // Placed a little right of and below the point, so that the pointer does not cover it.
    m_tip->move(viewport()->mapToGlobal(point) + QPoint(12, 16));
    m_tip->show();
}

void CArrayCtrl::SetCursor(const QCursor* cursor) {
    m_cursor = cursor ? *cursor : QCursor(Qt::ArrowCursor);
    viewport()->setCursor(m_cursor);
}

void CArrayCtrl::SetFont(const QFont& font, BOOL) {
    // Used from the next item drawn on; nothing is redrawn here.
    m_font = font;
}

BOOL CArrayCtrl::GetFont(QFont* font) const {
    if (!font)
        return FALSE;
    *font = m_font;
    return TRUE;
}

// --- Events ------------------------------------------------------------------------------------

bool CArrayCtrl::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip:
        if (m_tip) {
            ShowToolTip(static_cast<QHelpEvent*>(event)->pos());
            // Handled here, so Qt does not go on to its own tooltip.
            return true;
        }
        break;
    case QEvent::Leave:
        HideToolTip();
        break;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CArrayCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    if (m_view.Exists())
        painter.drawImage(0, 0, m_view.image);
    else
        painter.fillRect(viewport()->rect(), ColorFromRef(m_bkColor));
}

void CArrayCtrl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    const QSize client = viewport()->size();
    // Nothing to do when the client size is unchanged and the image is there.
    if (client.width() == m_clientWidth && client.height() == m_clientHeight && m_view.Exists())
        return;
    m_clientWidth = client.width();
    m_clientHeight = client.height();
    if (!m_created)
        return;
    // The image must have the new size before LayOut draws into it. When this event comes from
    // within a layout, LayOut just marks the need for another pass.
    m_view.Create(m_clientWidth, m_clientHeight, ColorFromRef(m_bkColor));
    if (!IsInactive())
        LayOut();
}

// A place without an item gives -1, which clears the selection; the notice is still sent, with
// item, row and column -1 and state 0. The selection changes before the notice, so the owner
// already sees the new one.
void CArrayCtrl::Click(QMouseEvent* event, UINT code) {
    const QPoint point = event->position().toPoint();
    const int index = HitTest(point);
    if (index != m_selected) {
        const int previous = m_selected;
        m_selected = index;
        DrawSelectionChange(previous);
    }
    NMARRAYCTRL notice;
    notice.code = code;
    notice.pArrayCtrl = this;
    notice.iItem = index;
    notice.uState = index >= 0 ? 1 : 0;
    notice.iRow = GetRowIndex(index);
    notice.iColumn = GetColumnIndex(index);
    notice.ptAction = point;
    notice.uKeyFlags = keyFlags(event);
    notice.lParam = GetItemData(index);
    SendNotify(&notice);
}

void CArrayCtrl::mousePressEvent(QMouseEvent* event) {
    HideToolTip();
    if (event->button() == Qt::LeftButton)
        Click(event, ACN_CLICK);
    else if (event->button() == Qt::RightButton)
        Click(event, ACN_RCLICK);
}

// Qt delivers an ordinary press first, so the owner gets ACN_CLICK before ACN_DBLCLK.
void CArrayCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Click(event, ACN_DBLCLK);
}

void CArrayCtrl::mouseMoveEvent(QMouseEvent* event) {
    viewport()->setCursor(m_cursor);
    if (!m_tip)
        return;
    const int index = HitTest(event->position().toPoint());
    // The tip belongs to one item and goes when the pointer reaches another or an empty place;
    // Qt's next tooltip event brings up the new one.
    if (index < 0 || index != m_lastTipItem)
        HideToolTip();
    if (index >= 0)
        m_lastTipItem = index;
}

/*
 * Draws and runs a horizontal table header by hand on top of QHeaderView: titles with hover and
 * pressed looks, a sort mark and an optional row of filter cells below them. A column exists
 * twice, as an entry of m_items (text, format, owned info) and as a section of the base, which
 * holds its width and visual place; the logical index ties the two. Hidden columns are sections of
 * width 0 that SetColumnOrder gathers at the right end. Mouse events pass through HitTest, which
 * separates divider drags done here, the filter editor, and clicks and moves left to the base. The
 * attached list, which may be null, receives filter changes, sizing commands and repaints.
 */
#include "controls/CDorvoHeaderCtrl.h"

#include "controls/CDlgDorvoListCtrlColumns.h"
#include "controls/CDorvoHeaderFilterEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/ColorFunctions.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <algorithm>

IMPLEMENT_DYNCREATE(CDorvoHeaderCtrl, CObject)

namespace {

// How near a divider the mouse must be to grab it.
constexpr int DividerMargin = 4;

// Top and left in one colour, bottom and right in the other.
void draw3dRect(QPainter* p, const QRect& r, COLORREF topLeft, COLORREF bottomRight) {
    // An empty rectangle would still give lines, since QRect's right and bottom edges then lie
    // before its left and top.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p->setPen(ColorFromRef(topLeft));
    p->drawLine(r.topLeft(), r.topRight());
    p->drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, so the bottom left and top right corners end up in the bottom-right colour.
    p->setPen(ColorFromRef(bottomRight));
    p->drawLine(r.bottomLeft(), r.bottomRight());
    p->drawLine(r.topRight(), r.bottomRight());
}

QFont styledFont(const QFont& base, DWORD style) {
    QFont f = base;
    // Style 0 leaves the weight of the base font alone; a nonzero style gives bold, so FontItalic
    // by itself yields bold italic. Italic, underline and strike-out follow their bits even when
    // the base font has them set.
    if (style != 0)
        f.setBold(true);
    f.setItalic((style & CDorvoListColumnInfo::FontItalic) != 0);
    f.setUnderline((style & CDorvoListColumnInfo::FontUnderline) != 0);
    f.setStrikeOut((style & CDorvoListColumnInfo::FontStrikeOut) != 0);
    return f;
}

// The funnel of the filter cells, 16 x 16.
void drawFilterIcon(QPainter* p, const QPoint& at, const QColor& colour) {
    QPolygon funnel;
    funnel << QPoint(2, 3) << QPoint(13, 3) << QPoint(9, 8) << QPoint(9, 13) << QPoint(6, 11) << QPoint(6, 8);
    funnel.translate(at);
    // Saved and restored because antialiasing, pen and brush would otherwise stay on for the
    // straight lines and text drawn next with the same painter.
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setPen(colour);
    p->setBrush(colour.lighter(160));
    p->drawPolygon(funnel);
    p->restore();
}

} // namespace

CDorvoHeaderCtrl::CDorvoHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setSectionsMovable(true);
    setFirstSectionMovable(true);
    setHighlightSections(false);
    setStretchLastSection(false);
    // Columns are hidden by giving their section width 0, which a larger minimum size would
    // prevent.
    setMinimumSectionSize(0);
    // The dividers are dragged by this class, never by the base.
    setSectionResizeMode(QHeaderView::Fixed);
    // Moves must arrive with no button down, or neither the hot title nor the divider cursor would
    // follow the mouse.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    ReadColors();
}

CDorvoHeaderCtrl::~CDorvoHeaderCtrl() = default;

void CDorvoHeaderCtrl::SetListCtrl(CDorvoListCtrl* list) {
    m_list = list;
}

CDorvoListCtrl* CDorvoHeaderCtrl::GetListCtrl() const {
    return m_list;
}

CDorvoHeaderFilterEdit* CDorvoHeaderCtrl::GetFilterEdit() const {
    return m_filterEdit;
}

// --- Items ----------------------------------------------------------------------------------

void CDorvoHeaderCtrl::InsertItem(int column, std::unique_ptr<CDorvoListColumnInfo> info) {
    // The info must not be null. A column index out of range is clamped: with 3 items, 7 becomes 3
    // and the item is appended.
    column = std::clamp(column, 0, GetItemCount());
    Item item;
    item.text = info->m_title;
    item.format = info->fmt & LVCFMT_JUSTIFYMASK;
    // A width in pixels never clips the column's title ("Si…" for "Sigla"): at least the
    // title's own width in the header's font. A column of width 0 stays hidden.
    int width = std::max(0, info->cx);
    if (width > 0 && !info->m_title.isEmpty()) {
        width = std::max(width, TitleWidth(info->m_title));
        info->cx = width; // the width the column comes back with when shown again
    }
    // Mask and position are read before the info is moved into the item, because the local pointer
    // is null after that.
    const bool order = (info->mask & LVCF_ORDER) != 0;
    const int position = info->iOrder;
    item.info = std::move(info);
    m_items.insert(m_items.begin() + column, std::move(item));
    // The sort mark stays with its column: with column 2 sorted, an insertion at 1 or 2 makes it
    // 3, one at 3 leaves it at 2.
    if (m_sortedColumn >= column)
        ++m_sortedColumn;
    // Width and position can be applied only when the base already has a section for this index;
    // otherwise just the item is stored.
    if (column < count()) {
        resizeSection(column, width);
        if (order) {
            // The requested position is visual, while the column is a logical index, so the
            // section is looked up by visualIndex before it is moved.
            const int target = std::clamp(position, 0, count() - 1);
            const int from = visualIndex(column);
            if (from >= 0 && from != target)
                moveSection(from, target);
        }
    }
    viewport()->update();
}

void CDorvoHeaderCtrl::DeleteItem(int column) {
    if (column < 0 || column >= GetItemCount())
        return;
    // deleteLater and not delete, so the editor lives until control is back in the event loop,
    // even if one of its own handlers led here.
    if (m_filterColumn == column && m_filterEdit)
        m_filterEdit->deleteLater();
    m_items.erase(m_items.begin() + column);
    // Deleting the sorted column leaves none sorted. One further left shifts the mark: with 3
    // sorted, deleting 1 makes it 2.
    if (m_sortedColumn == column)
        m_sortedColumn = -1;
    else if (m_sortedColumn > column)
        --m_sortedColumn;
    viewport()->update();
}

CDorvoListColumnInfo* CDorvoHeaderCtrl::GetColumnInfo(int column) const {
    // The info stays owned by the item. Its address survives growth of m_items, since the vector
    // moves just the unique_ptr, but not the deletion of the column.
    return column >= 0 && column < GetItemCount() ? m_items[column].info.get() : nullptr;
}

QString CDorvoHeaderCtrl::GetItemText(int column) const {
    return column >= 0 && column < GetItemCount() ? m_items[column].text : QString();
}

int CDorvoHeaderCtrl::GetItemFormat(int column) const {
    return column >= 0 && column < GetItemCount() ? m_items[column].format : LVCFMT_LEFT;
}

BOOL CDorvoHeaderCtrl::SetColumn(int column, const CDorvoListColumnInfo& info) {
    if (column < 0 || column >= GetItemCount() || column >= count())
        return FALSE;
    // Text and format go to the item, width and place to the section; the item's info is left as
    // it was. ShowColumn and RestoreColumns therefore still use the stored cx, not the width given
    // here.
    Item& item = m_items[column];
    item.text = info.m_title.left(256);
    item.format = info.fmt & LVCFMT_JUSTIFYMASK;
    resizeSection(column, std::max(0, info.cx));
    const int target = std::clamp(info.iOrder, 0, count() - 1);
    const int from = visualIndex(column);
    if (from >= 0 && from != target)
        moveSection(from, target);
    viewport()->update();
    return TRUE;
}

BOOL CDorvoHeaderCtrl::ShowColumn(int column, BOOL show) {
    if (column < 0 || column >= GetItemCount() || column >= count())
        return FALSE;
    CDorvoListColumnInfo* info = GetColumnInfo(column);
    const int visible = show ? 1 : 0;
    // Nothing to do also answers TRUE: no info, or the flag already has the wanted value.
    if (!info || info->m_visible == visible)
        return TRUE;
    // The flag is set first because GetVisibleColumnCount and SetColumnOrder below both read it;
    // set later, a shown column would be sorted in with the hidden ones.
    info->m_visible = visible;
    std::vector<int> order = GetColumnOrder();
    if (!show) {
        resizeSection(column, 0);
    } else {
        resizeSection(column, std::max(0, info->cx));
        // The column returns to its logical index, or behind the last visible one if that comes
        // first. With 0 and 1 visible and 3 being shown, the count is now 3, so the target is
        // min(3, 2) = 2 and the order becomes 0, 1, 3, 2.
        const int target = std::min(column, GetVisibleColumnCount() - 1);
        const auto at = std::find(order.begin(), order.end(), column);
        if (at != order.end() && target >= 0) {
            order.erase(at);
            order.insert(order.begin() + std::min<int>(target, static_cast<int>(order.size())), column);
        }
    }
    // Run for hiding too: this call is what moves the column that has just become width 0 behind
    // the visible ones.
    SetColumnOrder(static_cast<int>(order.size()), order.data());
    repaintList();
    return TRUE;
}

BOOL CDorvoHeaderCtrl::SetColumnOrder(int n, const int* order) {
    // The order must name as many entries as the base has sections; a null pointer passes only
    // when there are none.
    if (n != count() || (n > 0 && !order))
        return FALSE;
    std::vector<int> front;
    std::vector<int> back;
    for (int i = 0; i < n; ++i) {
        const CDorvoListColumnInfo* info = GetColumnInfo(order[i]);
        // An index without an item gives a null info and lands at the back, where applyOrder drops
        // it if it is no section either.
        if (info && info->m_visible && order[i] < n)
            front.push_back(order[i]);
        else
            back.push_back(order[i]);
    }
    std::vector<int> result = front;
    // Visible columns keep the given sequence and the others follow in reverse. With 1 and 3
    // hidden, the order 0, 1, 2, 3 becomes 0, 2, 3, 1.
    result.insert(result.end(), back.rbegin(), back.rend());
    applyOrder(result);
    repaintList();
    return TRUE;
}

void CDorvoHeaderCtrl::applyOrder(const std::vector<int>& order) {
    // Entries outside the items or repeated are dropped; columns the order does not name
    // keep their place after the named ones.
    const int n = count();
    std::vector<char> seen(n, 0);
    std::vector<int> final;
    final.reserve(n);
    // With 3 sections in their natural order, the request 2, 2, 7 keeps a single 2; the loop after
    // it adds 0 and 1, giving 2, 0, 1.
    for (int c : order) {
        if (c >= 0 && c < n && !seen[c]) {
            seen[c] = 1;
            final.push_back(c);
        }
    }
    // The present visual order is read in full before the first moveSection, which would change
    // what logicalIndex answers.
    for (int v = 0; v < n; ++v) {
        const int c = logicalIndex(v);
        if (!seen[c])
            final.push_back(c);
    }
    // Places are filled from the left. Positions before v are already final, so the section wanted
    // at v is found at v or to its right, and moving it does not disturb them.
    for (int v = 0; v < n; ++v) {
        const int from = visualIndex(final[v]);
        if (from != v)
            moveSection(from, v);
    }
}

std::vector<int> CDorvoHeaderCtrl::GetColumnOrder() const {
    std::vector<int> order(count());
    for (int v = 0; v < count(); ++v)
        order[v] = logicalIndex(v);
    return order;
}

int CDorvoHeaderCtrl::GetVisibleColumnCount() const {
    // Counts by flag, not by width, so a visible column dragged down to 0 pixels is included.
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [](const Item& i) { return i.info && i.info->m_visible; }));
}

int CDorvoHeaderCtrl::TitleWidth(const QString& title) const {
    // The text is drawn inside the section less the spacing at each side (DrawHeaderItem).
    return fontMetrics().horizontalAdvance(title) + 2 * m_spacing + 1;
}

int CDorvoHeaderCtrl::GetItemWidth(int column) const {
    return column >= 0 && column < count() ? sectionSize(column) : -1;
}

BOOL CDorvoHeaderCtrl::SetItemWidth(int column, int width) {
    if (column < 0 || column >= count())
        return FALSE;
    resizeSection(column, std::max(0, width));
    return TRUE;
}

BOOL CDorvoHeaderCtrl::GetItemWidths(int n, int* widths) const {
    for (int i = 0; i < n; ++i) {
        // Stops at the first column without a section: its entry holds -1 and the entries after it
        // are not written.
        widths[i] = GetItemWidth(i);
        if (widths[i] < 0)
            return FALSE;
    }
    return TRUE;
}

BOOL CDorvoHeaderCtrl::SetItemWidths(int n, const int* widths) {
    BOOL ok = TRUE;
    for (int i = 0; i < n; ++i)
        ok = SetItemWidth(i, widths[i]) && ok;
    repaintList();
    return ok;
}

void CDorvoHeaderCtrl::GetVisibleArray(int n, int* visible) const {
    for (int i = 0; i < n; ++i) {
        // A column without an item or info is reported as 0, the same as a hidden one.
        const CDorvoListColumnInfo* info = GetColumnInfo(i);
        visible[i] = info ? info->m_visible : 0;
    }
}

void CDorvoHeaderCtrl::SetVisibleArray(int n, const int* visible) {
    for (int i = 0; i < n; ++i)
        ShowColumn(i, visible[i] != 0);
}

int CDorvoHeaderCtrl::GetClosingVisibleColumn(int item) const {
    if (item < 0 || item >= count())
        return -1;
    if (const CDorvoListColumnInfo* info = GetColumnInfo(item); info && info->m_visible)
        return item;
    // Walks visually to the left from a hidden column. With the visual order 0, 2, 3, 1 and 3 and
    // 1 hidden, both give 2; with no visible column on the left the answer is -1.
    for (int v = visualIndex(item) - 1; v >= 0; --v) {
        const int c = logicalIndex(v);
        if (const CDorvoListColumnInfo* info = GetColumnInfo(c); info && info->m_visible)
            return c;
    }
    return -1;
}

UINT CDorvoHeaderCtrl::HitTest(const QPoint& point, int* item) const {
    int hit = -1;
    UINT result = HHT_NOWHERE;
    // Outside the viewport the answer is HHT_NOWHERE and the item -1.
    if (viewport()->rect().contains(point)) {
        const int x = point.x();
        // Dividers are tested before cells, so they can be grabbed in the filter row as well.
        // Where two grab zones overlap, the visually first column wins.
        for (int v = 0; v < count() && result == HHT_NOWHERE; ++v) {
            const int c = logicalIndex(v);
            const int size = sectionSize(c);
            // A zero-width section has no divider of its own here; it is reached through the
            // visible column before it.
            if (size == 0)
                continue;
            const int right = sectionViewportPosition(c) + size;
            // A column at 100 with width 60 has its divider at 160 and is grabbed from 156 to 164.
            if (x < right - DividerMargin || x > right + DividerMargin)
                continue;
            // Right of a divider followed by zero-width columns: the divider of the last of them.
            int lastZero = -1;
            for (int w = v + 1; w < count() && sectionSize(logicalIndex(w)) == 0; ++w)
                lastZero = logicalIndex(w);
            // With hidden columns behind that divider, 156 to 159 still means the visible column,
            // while 160 to 164 reports the last hidden one as HHT_ONDIVOPEN.
            if (lastZero >= 0 && x >= right) {
                hit = lastZero;
                result = HHT_ONDIVOPEN;
            } else {
                hit = c;
                result = HHT_ONDIVIDER;
            }
        }
        if (result == HHT_NOWHERE) {
            // logicalIndexAt gives -1 right of the last section, and the result then stays
            // HHT_NOWHERE.
            hit = logicalIndexAt(x);
            if (hit >= 0)
                result = m_filterRow && point.y() >= GetFilterRowRect().top() ? HHT_ONFILTER : HHT_ONHEADER;
        }
    }
    if (item)
        *item = hit;
    return result;
}

// --- Sort marks and filter row --------------------------------------------------------------

void CDorvoHeaderCtrl::SetSortMark(int column, bool ascending) {
    // Only the drawing changes; nothing is sorted here. A column of -1 shows no mark.
    m_sortedColumn = column;
    m_ascending = ascending;
    viewport()->update();
}

void CDorvoHeaderCtrl::SetFilterRow(bool on) {
    if (m_filterRow == on)
        return;
    m_filterRow = on;
    // sizeHint includes the filter row, so the layout has to ask for the height again;
    // geometriesChanged tells the view to place the header and its viewport anew.
    updateGeometry();
    emit geometriesChanged();
    viewport()->update();
}

void CDorvoHeaderCtrl::OpenFilterEdit(int column) {
    CDorvoListColumnInfo* info = GetColumnInfo(column);
    if (!m_filterRow || !info || column >= count())
        return;
    if (m_filterEdit) {
        // Hidden at once, because deleteLater keeps the old editor alive until the event loop runs
        // and it would show beside the new one.
        m_filterEdit->hide();
        m_filterEdit->deleteLater();
    }
    m_filterColumn = column;
    QRect cell = GetFilterCellRect(column);
    // A cell partly out of sight scrolls the list to show it.
    if (m_list && (cell.left() < 0 || cell.right() >= viewport()->width())) {
        QScrollBar* bar = m_list->horizontalScrollBar();
        // In a viewport 300 wide, a cell from 250 to 349 shifts by min(250, 50) = 50, just enough
        // to show its right end. A cell from 20 to 419 shifts by min(20, 120) = 20, so a cell too
        // wide to fit shows its beginning.
        const int shift =
            cell.left() < 0 ? cell.left() : std::min(cell.left(), cell.right() - viewport()->width() + 1);
        bar->setValue(bar->value() + shift);
        // Cell rectangles are in viewport coordinates, so scrolling has made the first one stale.
        cell = GetFilterCellRect(column);
    }
    auto* edit = new CDorvoHeaderFilterEdit(this, column);
    edit->setGeometry(cell);
    edit->setText(info->m_filterText);
    edit->selectAll();
    edit->show();
    edit->setFocus(Qt::MouseFocusReason);
    m_filterEdit = edit;
    viewport()->update();
}

int CDorvoHeaderCtrl::OnFilterChange(int column, const QString* text) {
    viewport()->update();
    // The editor is forgotten before the list is told: DrawHeader leaves out the cell being
    // edited, and any repaint from here on must draw it again. The editor is not deleted here.
    m_filterColumn = -1;
    m_filterEdit = nullptr;
    int answer = 0;
    if (m_list) {
        // The list's answer is handed back unchanged; without a list it is 0.
        answer = m_list->OnFilterChange(column, text);
        m_list->setFocus(Qt::OtherFocusReason);
    }
    return answer;
}

// --- Column menu ----------------------------------------------------------------------------

QMenu* CDorvoHeaderCtrl::CreateColumnMenu(int column) {
    if (!m_list || !m_list->IsColumnMenuEnabled())
        return nullptr;
    Q_UNUSED(column);
    // The caller owns the menu and has to delete it; the header as parent is only a fallback for
    // its lifetime.
    auto* menu = new QMenu(this);
    auto add = [](QMenu* m, int id, const QString& text) {
        QAction* a = m->addAction(text);
        a->setData(id);
        return a;
    };
    add(menu, ID_AUTOSIZE_COLUMN, QStringLiteral("Adatta colonna al contenuto"));
    add(menu, ID_AUTOSIZE_COLUMNS, QStringLiteral("Adatta colonne al contenuto"));
    add(menu, ID_PROPORTIONAL_COLUMNS, QStringLiteral("Proporziona colonne"));
    add(menu, ID_RESTORE_COLUMNS, QStringLiteral("Rispristina colonne"));
    add(menu, ID_MOVE_LEFT, QStringLiteral("Sposta a sinistra"));
    add(menu, ID_MOVE_RIGHT, QStringLiteral("Sposta a destra"));
    add(menu, ID_ORDER_COLUMNS, QStringLiteral("Ordina colonne..."));
    menu->addSeparator();
    QMenu* columns = menu->addMenu(QStringLiteral("Colonne"));
    // Columns are listed as they stand on screen, and those not marked m_removable are left out,
    // so they cannot be hidden from here.
    for (int v = 0; v < count(); ++v) {
        const int c = logicalIndex(v);
        const CDorvoListColumnInfo* info = GetColumnInfo(c);
        if (!info || !info->m_removable)
            continue;
        // The id is the logical index plus one, which keeps 0 free for "no command";
        // OnColumnMenuCommand subtracts it again. The ID_ constants must not fall within 1 to
        // count(), since their cases are matched first.
        QAction* a = add(columns, c + 1, GetItemText(c).left(63));
        a->setCheckable(true);
        a->setChecked(info->m_visible != 0);
    }
    return menu;
}

void CDorvoHeaderCtrl::OnColumnMenuCommand(int id, int column) {
    if (!m_list || !m_list->IsColumnMenuEnabled())
        return;
    switch (id) {
    case ID_AUTOSIZE_COLUMN:
        // Column 0 and -1, a click beside the columns, are both refused here and in the two move
        // commands.
        if (column > 0)
            m_list->AutoSizeColumns(column);
        break;
    case ID_AUTOSIZE_COLUMNS:
        m_list->AutoSizeColumns(-1);
        break;
    case ID_PROPORTIONAL_COLUMNS:
        m_list->AutoProportionalSizeColumns();
        break;
    case ID_RESTORE_COLUMNS:
        RestoreColumns();
        break;
    case ID_MOVE_LEFT:
        if (column > 0 && column < count()) {
            const int position = visualIndex(column);
            if (position > 0)
                moveSection(position, position - 1);
        }
        break;
    case ID_MOVE_RIGHT:
        if (column > 0 && column < count()) {
            const int position = visualIndex(column);
            if (position + 1 < count()) {
                const CDorvoListColumnInfo* next = GetColumnInfo(logicalIndex(position + 1));
                // Visible columns stand in front of the hidden ones, so a hidden neighbour means
                // this is already the last place. Moving left needs no such test.
                if (next && next->m_visible)
                    moveSection(position, position + 1);
            }
        }
        break;
    case ID_ORDER_COLUMNS:
        ShowColumnChooser();
        break;
    default:
        // A column id toggles its column. The flag m_removable is checked again, since the id may
        // come from a caller that did not use the menu.
        if (id >= 1 && id <= count()) {
            const CDorvoListColumnInfo* info = GetColumnInfo(id - 1);
            if (info && info->m_removable)
                ShowColumn(id - 1, info->m_visible ? FALSE : TRUE);
        }
        break;
    }
    repaintList();
}

void CDorvoHeaderCtrl::RestoreColumns() {
    const int n = count();
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i)
        order[i] = i;
    // The natural order comes first, with hidden columns still at the end; showing them then slots
    // them in. With 1 hidden out of 3 the order is 0, 2, 1, and ShowColumn(1) turns it into 0, 1,
    // 2.
    SetColumnOrder(n, order.data());
    // Going upwards matters. With 1 and 2 hidden out of 4, showing 1 and then 2 gives 0, 1, 2, 3;
    // showing 2 first would end in 0, 1, 3, 2.
    for (int i = 0; i < n; ++i) {
        const CDorvoListColumnInfo* info = GetColumnInfo(i);
        if (info && info->m_removable)
            ShowColumn(i, TRUE);
    }
    // Widths go back to the stored cx, which a divider drag does not change. Hidden columns that
    // are not removable stay at 0.
    for (int i = 0; i < n; ++i) {
        const CDorvoListColumnInfo* info = GetColumnInfo(i);
        if (info && info->m_visible)
            resizeSection(i, std::max(0, info->cx));
    }
    repaintList();
}

void CDorvoHeaderCtrl::ShowColumnChooser() {
    if (!m_list)
        return;
    QWidget* parent = nullptr;
    // The first main window found becomes the parent of the dialog; an application without one
    // falls back to the window holding the list.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w)) {
            parent = w;
            break;
        }
    }
    if (!parent)
        parent = m_list->window();
    CDlgDorvoListCtrlColumns dialog(parent, m_list);
    dialog.exec();
}

// --- Geometry -------------------------------------------------------------------------------

QRect CDorvoHeaderCtrl::GetItemRect(int item) const {
    if (item < 0 || item >= count())
        return {};
    // In viewport coordinates, so it moves with scrolling. A hidden column gives width 0 but keeps
    // its height and is thus not null; a null rectangle stands for an index out of range.
    return QRect(sectionViewportPosition(item), 0, sectionSize(item), viewport()->height());
}

QRect CDorvoHeaderCtrl::GetFilterRowRect() const {
    QRect client = viewport()->rect();
    if (m_filterRow)
        client.setTop(client.bottom() - FilterRowHeight + 1);
    return client;
}

QRect CDorvoHeaderCtrl::GetFilterCellRect(int item) const {
    QRect r = GetItemRect(item);
    if (r.isNull())
        return r;
    // Does not look at m_filterRow; the callers here do so before asking.
    r.setTop(r.bottom() - FilterRowHeight + 1);
    return r;
}

QRect CDorvoHeaderCtrl::GetTitleRowRect() const {
    QRect client = viewport()->rect();
    if (m_filterRow)
        client.setBottom(client.bottom() - FilterRowHeight);
    return client;
}

QRect CDorvoHeaderCtrl::GetTitleCellRect(int item) const {
    QRect r = GetItemRect(item);
    if (!r.isNull() && m_filterRow)
        r.setBottom(r.bottom() - FilterRowHeight);
    return r;
}

QSize CDorvoHeaderCtrl::sectionSizeFromContents(int logicalIndex) const {
    const QAbstractItemModel* source = model();
    // Polishing may still set the font or style, so it has to come before both are compared with
    // those the cache was filled under.
    ensurePolished();
    const QStyle* current = style();
    // Titles with a size, font or image of their own, and style sheets (whose rules may
    // depend on the section), are measured every time.
    if (!source || current->inherits("QStyleSheetStyle") ||
        source->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid() ||
        source->headerData(logicalIndex, orientation(), Qt::FontRole).isValid() ||
        source->headerData(logicalIndex, orientation(), Qt::DecorationRole).isValid())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    // The cache is keyed by title alone, so whatever else affects the size must empty it: style,
    // sort indicator, font. It is also emptied once it has grown past 512 titles, which bounds its
    // memory.
    if (m_titleSizesStyle != current || m_titleSizesSortIndicator != isSortIndicatorShown() ||
        m_titleSizesFont != font() || m_titleSizes.size() > 512) {
        m_titleSizes.clear();
        m_titleSizesStyle = current;
        m_titleSizesSortIndicator = isSortIndicatorShown();
        m_titleSizesFont = font();
    }
    // An empty title and a null one measure differently: neither is kept.
    const QString title = source->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    if (title.isEmpty())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    const auto known = m_titleSizes.constFind(title);
    if (known != m_titleSizes.constEnd())
        return *known;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    m_titleSizes.insert(title, size);
    return size;
}

QSize CDorvoHeaderCtrl::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    // At least the font height plus 8 for the titles, with the filter row added on top of that: a
    // base hint of 20 and a font height of 15 give 23 before the filter row.
    size.setHeight(std::max(size.height(), fontMetrics().height() + 8) + (m_filterRow ? FilterRowHeight : 0));
    return size;
}

// --- Painting -------------------------------------------------------------------------------

void CDorvoHeaderCtrl::ReadColors() {
    // These are copies, so changeEvent has to call this again when the palette or style changes.
    const QPalette& pal = palette();
    m_highlight = ColorToRef(pal.color(QPalette::Light));
    m_shadow = ColorToRef(pal.color(QPalette::Dark));
    m_face = ColorToRef(pal.color(QPalette::Button));
    m_text = ColorToRef(pal.color(QPalette::ButtonText));
}

void CDorvoHeaderCtrl::paintEvent(QPaintEvent*) {
    // The base's paintEvent is not called; what appears in the header comes from DrawHeader.
    QPainter painter(viewport());
    DrawHeader(&painter);
}

void CDorvoHeaderCtrl::DrawHeader(QPainter* p) {
    p->fillRect(viewport()->rect(), ColorFromRef(m_face));
    for (int v = 0; v < count(); ++v) {
        const int c = logicalIndex(v);
        const CDorvoListColumnInfo* info = GetColumnInfo(c);
        if (!info || !info->m_visible)
            continue;
        const QRect r = GetTitleCellRect(c);
        if (r.width() > 0) {
            p->save();
            p->setFont(styledFont(font(), info->m_fontStyle));
            // m_hotItem is kept while m_hotTracking is off, so an open context menu suppresses the
            // hover look without losing the item.
            const bool hot = m_hotTracking && m_hotItem == c;
            // The pressed look below also needs hot: a held title goes back to the normal look
            // once the mouse is no longer over it.
            const bool pressed = m_pressedItem == c && m_pressed;
            const QRect frame = r.adjusted(0, 0, -1, -1);
            bool underline = false;
            if (hot && !pressed) {
                const COLORREF light = LighterColor(m_highlight, 1.2f);
                p->fillRect(r, ColorFromRef(light));
                draw3dRect(p, frame, m_highlight, light);
                underline = true;
            } else if (hot && pressed) {
                p->fillRect(r, ColorFromRef(DarkerColor(m_face, 0.8f)));
                draw3dRect(p, frame, m_shadow, m_highlight);
            } else {
                p->fillRect(r, ColorFromRef(m_face));
                draw3dRect(p, frame, m_highlight, m_shadow);
            }
            p->setPen(ColorFromRef(m_text));
            DrawHeaderItem(p, r.adjusted(m_spacing, 0, -m_spacing, 0), c, c == m_sortedColumn, m_ascending);
            if (underline) {
                // Two pixels high, over the lower edge of the frame: for a title from 0 to 99 and
                // 0 to 29 it fills rows 27 and 28 from 1 to 97, between the frame's side lines.
                const int y = r.bottom() - 1;
                p->fillRect(QRect(QPoint(r.left() + 1, y - 1), QPoint(r.right() - 2, y)),
                            QColor(248, 178, 48));
            }
            p->restore();
        }
        if (m_filterRow) {
            const QRect cell = GetFilterCellRect(c);
            // The cell under the open editor is skipped, since the editor covers it. The painter's
            // state is already restored here, so leaving the loop body early is balanced.
            if (cell.width() <= 0 || cell.height() <= 0 || (c == m_filterColumn && m_filterEdit))
                continue;
            p->save();
            const COLORREF back = DarkerColor(RGB(255, 255, 255), 0.95f);
            p->fillRect(cell, ColorFromRef(back));
            draw3dRect(p, cell.adjusted(0, 0, -1, -1), m_highlight, m_shadow);
            const QRect box(cell.left() + 2, cell.top() + 2, 18, cell.height() - 4);
            draw3dRect(p, box.adjusted(0, 0, -1, -1), m_highlight, m_shadow);
            drawFilterIcon(p, QPoint(cell.left() + 2, cell.top() + 2), ColorFromRef(m_text));
            // 2 pixels of margin, 18 of icon box and 2 more of gap put the text at 22.
            const QRect textRect = cell.adjusted(22, 0, -2, 0);
            if (textRect.width() > 0 && !info->m_filterText.isEmpty()) {
                p->setPen(ColorFromRef(m_text));
                const QString shown =
                    p->fontMetrics().elidedText(info->m_filterText, Qt::ElideRight, textRect.width());
                p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
            }
            p->restore();
        }
    }
}

void CDorvoHeaderCtrl::DrawHeaderItem(QPainter* p, const QRect& rect, int item, BOOL sorted, BOOL ascending) {
    if (rect.width() <= 0)
        return;
    const QString text = GetItemText(item);
    const QFontMetrics fm = p->fontMetrics();
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    // The room is the mark plus a gap to the text. With a mark of 8 and a spacing of 6, 14 pixels
    // are taken from the text.
    const int markRoom = sorted ? m_sortMarkWidth + m_spacing : 0;
    const int markTop = rect.top() + (rect.height() - m_sortMarkHeight) / 2;
    switch (GetItemFormat(item)) {
    case LVCFMT_RIGHT:
    case LVCFMT_CENTER: {
        // The sort mark at the right end, the text right-aligned or centred before it.
        QRect textRect = rect;
        // A cell narrower than the mark drops it and leaves its whole width to the text.
        // Otherwise, in a cell from 0 to 99 with a mark of 8 and a spacing of 6, the mark takes 92
        // to 99 and the text ends at 85.
        if (sorted && rect.width() >= m_sortMarkWidth) {
            drawSortMark(
                p, QRect(rect.right() - m_sortMarkWidth + 1, markTop, m_sortMarkWidth, m_sortMarkHeight),
                ascending);
            textRect.setRight(rect.right() - markRoom);
        }
        if (textRect.width() > 0) {
            const int align = GetItemFormat(item) == LVCFMT_RIGHT ? Qt::AlignRight : Qt::AlignHCenter;
            p->drawText(textRect, flags | align, fm.elidedText(text, Qt::ElideRight, textRect.width()));
        }
        break;
    }
    default: {
        // The text at the left, the sort mark right after it.
        QRect textRect = rect;
        textRect.setRight(rect.right() - markRoom);
        QString shown;
        if (textRect.width() > 0) {
            shown = fm.elidedText(text, Qt::ElideRight, textRect.width());
            p->drawText(textRect, flags | Qt::AlignLeft, shown);
        }
        if (sorted) {
            // Placed by the text as drawn, after eliding. With the same numbers, a 30 pixel text
            // puts the mark at 36; a text filling its 86 pixels puts it at 92, where 92 + 8 = 100
            // still just fits.
            const int x = rect.left() + (shown.isEmpty() ? 0 : fm.horizontalAdvance(shown) + m_spacing);
            if (x + m_sortMarkWidth <= rect.right() + 1)
                drawSortMark(p, QRect(x, markTop, m_sortMarkWidth, m_sortMarkHeight), ascending);
        }
        break;
    }
    }
}

void CDorvoHeaderCtrl::drawSortMark(QPainter* p, const QRect& r, bool ascending) const {
    const QColor light = ColorFromRef(m_highlight);
    const QColor dark = ColorFromRef(m_shadow);
    const int mid = r.left() + r.width() / 2;
    QPolygon triangle;
    // Ascending points up, descending down.
    if (ascending)
        triangle << QPoint(mid, r.top()) << QPoint(r.right(), r.bottom()) << QPoint(r.left(), r.bottom());
    else
        triangle << QPoint(r.left(), r.top()) << QPoint(r.right(), r.top()) << QPoint(mid, r.bottom());
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(dark);
    p->drawPolygon(triangle);
    // Outlined in 3D: shadow on the sides facing up and left, highlight on the others.
    if (ascending) {
        p->setPen(dark);
        p->drawLine(QPoint(mid, r.top()), QPoint(r.left(), r.bottom()));
        p->setPen(light);
        p->drawLine(QPoint(r.left(), r.bottom()), QPoint(r.right(), r.bottom()));
        p->drawLine(QPoint(r.right(), r.bottom()), QPoint(mid, r.top()));
    } else {
        p->setPen(dark);
        p->drawLine(QPoint(r.left(), r.top()), QPoint(r.right(), r.top()));
        p->drawLine(QPoint(r.left(), r.top()), QPoint(mid, r.bottom()));
        p->setPen(light);
        p->drawLine(QPoint(r.right(), r.top()), QPoint(mid, r.bottom()));
    }
    p->restore();
}

// --- Mouse ----------------------------------------------------------------------------------

void CDorvoHeaderCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    int item = -1;
    // Dividers and filter cells are consumed here and never reach the base, which would otherwise
    // start a click or a section move on them.
    const UINT hit = HitTest(pos, &item);
    if (hit == HHT_ONDIVIDER || hit == HHT_ONDIVOPEN) {
        // The divider is dragged here; a hidden column never opens.
        const int column = hit == HHT_ONDIVIDER ? item : GetClosingVisibleColumn(item);
        if (column >= 0) {
            m_dragColumn = column;
            m_dragStart = pos;
            m_dragStartWidth = sectionSize(column);
        }
        event->accept();
        return;
    }
    if (hit == HHT_ONFILTER) {
        OpenFilterEdit(item);
        event->accept();
        return;
    }
    if (m_list)
        m_list->setFocus(Qt::MouseFocusReason);
    m_pressedItem = item;
    m_pressed = true;
    // Recorded before the base sees the press, so that the release can tell whether the base moved
    // a section.
    m_orderAtPress = GetColumnOrder();
    QHeaderView::mousePressEvent(event);
    viewport()->update();
}

void CDorvoHeaderCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (m_dragColumn >= 0) {
        // Reckoned from the start of the drag, not from the last move, so clamping loses nothing.
        // From width 80 at x 200, x 100 gives -20 and so 0, and going back to 210 gives 90.
        resizeSection(m_dragColumn, std::max(0, m_dragStartWidth + pos.x() - m_dragStart.x()));
        event->accept();
        return;
    }
    QHeaderView::mouseMoveEvent(event);
    int item = -1;
    const UINT hit = HitTest(pos, &item);
    // A divider counts as its title, so the hover look does not flicker off near the edge. The y
    // test is needed because dividers are also hit in the filter row.
    const bool overTitle =
        (hit == HHT_ONHEADER || hit == HHT_ONDIVIDER) && pos.y() < GetTitleRowRect().bottom() + 1;
    setHotItem(overTitle ? item : -1);
    const bool sizing = hit == HHT_ONDIVIDER || (hit == HHT_ONDIVOPEN && GetClosingVisibleColumn(item) >= 0);
    if (sizing)
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->setCursor(Qt::ArrowCursor);
}

void CDorvoHeaderCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (m_dragColumn >= 0) {
        // Other buttons released during a drag are swallowed and do not end it.
        if (event->button() == Qt::LeftButton)
            endDividerDrag(false);
        event->accept();
        return;
    }
    // Cleared before the base handles the release, because that may emit sectionClicked and the
    // slots should find the title no longer held down.
    m_pressed = false;
    QHeaderView::mouseReleaseEvent(event);
    m_pressedItem = -1;
    // A title dropped among the hidden columns goes back in front of them.
    if (!m_orderAtPress.empty() && GetColumnOrder() != m_orderAtPress) {
        const std::vector<int> order = GetColumnOrder();
        SetColumnOrder(static_cast<int>(order.size()), order.data());
    }
    m_orderAtPress.clear();
    viewport()->update();
}

void CDorvoHeaderCtrl::endDividerDrag(bool cancel) {
    // Harmless without a drag in progress, so changeEvent can call it without checking.
    if (m_dragColumn < 0)
        return;
    // m_dragColumn is still needed here and is reset only afterwards.
    if (cancel)
        resizeSection(m_dragColumn, m_dragStartWidth);
    m_dragColumn = -1;
    repaintList();
}

void CDorvoHeaderCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    int item = -1;
    const UINT hit = HitTest(event->position().toPoint(), &item);
    if (event->button() == Qt::LeftButton && (hit == HHT_ONDIVIDER || hit == HHT_ONDIVOPEN)) {
        // A hit on HHT_ONDIVOPEN names a hidden column, so the visible one to its left is sized
        // instead.
        const int column = GetClosingVisibleColumn(item);
        if (m_list && column >= 0 && (hit == HHT_ONDIVIDER || sectionSize(column) > 0))
            m_list->OnHeaderDividerDblClick(column);
        event->accept();
        return;
    }
    // Swallowed, because the base would report a double click on the section although no title was
    // hit.
    if (hit == HHT_ONFILTER) {
        event->accept();
        return;
    }
    QHeaderView::mouseDoubleClickEvent(event);
}

void CDorvoHeaderCtrl::contextMenuEvent(QContextMenuEvent* event) {
    // Accepted before the checks, so the event does not travel on to the parent even when the
    // column menu is disabled.
    event->accept();
    if (!m_list || !m_list->IsColumnMenuEnabled())
        return;
    const int column = logicalIndexAt(event->pos().x());
    // The menu must outlive the last use of chosen, which is one of its actions.
    std::unique_ptr<QMenu> menu(CreateColumnMenu(column));
    if (!menu)
        return;
    viewport()->setCursor(Qt::ArrowCursor);
    // The title would otherwise stay drawn as hot for as long as the menu is open, since exec
    // returns only when it closes.
    m_hotTracking = false;
    viewport()->update();
    QAction* chosen = menu->exec(event->globalPos());
    m_hotTracking = true;
    viewport()->update();
    if (chosen)
        OnColumnMenuCommand(chosen->data().toInt(), column);
}

void CDorvoHeaderCtrl::leaveEvent(QEvent* event) {
    // No move event comes once the mouse is outside, so the hot title has to be cleared here.
    setHotItem(-1);
    QHeaderView::leaveEvent(event);
}

void CDorvoHeaderCtrl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        ReadColors();
        viewport()->update();
    }
    // Another window took the mouse during a divider drag: the width it started with.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        endDividerDrag(true);
    QHeaderView::changeEvent(event);
}

void CDorvoHeaderCtrl::setHotItem(int item) {
    // Mouse moves arrive in quick succession; repainting only on a change keeps them cheap.
    if (m_hotItem == item)
        return;
    m_hotItem = item;
    viewport()->update();
}

void CDorvoHeaderCtrl::repaintList() {
    // The list's cells depend on the widths and order of the header, so both viewports are
    // repainted together.
    viewport()->update();
    if (m_list)
        m_list->viewport()->update();
}

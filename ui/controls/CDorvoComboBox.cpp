/*
 * Shows a combo box whose items have several text columns, with tooltips for texts too wide for
 * their column. AddString marks an item as having a record, and the item methods here refuse items
 * without that mark. DrawItem paints the columns and also serves the closed box through
 * paintEvent. Mouse moves over the box and, through the event filter, over the open list lead to
 * TooltipText, which decides whether a tooltip is needed; two timers take the tooltips down once
 * the cursor has left.
 */
#include "controls/CDorvoComboBox.h"
#include "controls/COwnerDrawItemDelegate.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>

namespace {

// AddString sets this mark; an item inserted by another route reads as having no record.
constexpr int kRecordRole = Qt::UserRole + 20; // set on the items that have a record

// The tooltip flag makes the label a window of its own, while the parent still deletes it. Plain
// text format shows an item text containing tags literally.
QLabel* MakeTooltip(QWidget* parent) {
    auto* tip = new QLabel(parent, Qt::ToolTip | Qt::WindowStaysOnTopHint);
    tip->setTextFormat(Qt::PlainText);
    tip->setMargin(0);
    tip->setContentsMargins(0, -1, 0, -1);
    tip->setFrameStyle(QFrame::Box | QFrame::Plain);
    tip->setAutoFillBackground(true);
    return tip;
}

} // namespace

CDorvoComboBox::CDorvoComboBox(QWidget* parent)
    : CExtComboBox(parent), m_tooltip(MakeTooltip(this)), m_listTooltip(MakeTooltip(this)),
      m_timer(new QTimer(this)), m_listTimer(new QTimer(this)) {
    setItemDelegate(new COwnerDrawItemDelegate<CDorvoComboBox>(this));
    setMouseTracking(true);
    m_tooltip->setObjectName(QStringLiteral("ComboTooltip"));
    m_listTooltip->setObjectName(QStringLiteral("ListTooltip"));
    // Without tracking, moves arrive only while a button is held, and no tooltip would appear on
    // hovering.
    view()->viewport()->setMouseTracking(true);
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);

    m_timer->setInterval(80);
    // The cursor can leave without a further move event reaching the box, so its position is
    // polled while the tooltip is up.
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (!TestArea().contains(mapFromGlobal(QCursor::pos()))) {
            m_timer->stop();
            m_tooltip->hide();
        }
    });
    m_listTimer->setInterval(40);
    connect(m_listTimer, &QTimer::timeout, this, [this] {
        QWidget* list = view()->viewport();
        if (!list->isVisible() || !list->rect().contains(list->mapFromGlobal(QCursor::pos()))) {
            m_listTimer->stop();
            m_listTooltip->hide();
        }
    });
    // A change of selection is a move at the cursor's place; the list's tooltip goes.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        m_listTooltip->hide();
        UpdateTooltip(mapFromGlobal(QCursor::pos()));
    });
}

CDorvoComboBox::~CDorvoComboBox() = default;

// Returns the new column's index. The last column is drawn to the right edge whatever its width
// here.
int CDorvoComboBox::InsertColumn(int width, EColumnAlign alignment) {
    m_columns.emplace_back(width, alignment);
    return static_cast<int>(m_columns.size()) - 1;
}

int CDorvoComboBox::GetColumnWidth(int column) const {
    return column >= 0 && column < GetColumnCount() ? m_columns[static_cast<size_t>(column)].m_width : 0;
}

int CDorvoComboBox::GetColumnAlignment(int column) const {
    return column >= 0 && column < GetColumnCount() ? m_columns[static_cast<size_t>(column)].m_align : 0;
}

bool CDorvoComboBox::HasRecord(int item) const {
    return validIndex(item) && itemData(item, kRecordRole).toBool();
}

int CDorvoComboBox::AddString(const QString& text) {
    const int index = CExtComboBox::AddString(text);
    if (index >= 0) {
        setItemData(index, true, kRecordRole);
        CExtComboBox::SetItemData(index, 0);
    }
    return index;
}

// Returns 1, or -1 for an item without a record or a negative column.
int CDorvoComboBox::SetItemText(int item, int column, const QString& text) {
    if (!HasRecord(item) || column < 0)
        return -1;
    CExtComboBox::SetItemText(item, column, text);
    return 1;
}

int CDorvoComboBox::SetItemData(int item, DWORD data) {
    if (!HasRecord(item))
        return -1;
    CExtComboBox::SetItemData(item, data);
    return 1;
}

// An item holding 0xFFFFFFFF as its data cannot be told from one without a record.
DWORD CDorvoComboBox::GetItemData(int item) const {
    return HasRecord(item) ? CExtComboBox::GetItemData(item) : 0xFFFFFFFF;
}

// Returns the text's length, 0 for an empty column; on -1 the caller's text is left untouched.
int CDorvoComboBox::GetLBText(int item, QString& text, int column) const {
    if (!HasRecord(item))
        return -1;
    text = GetItemText(item, column);
    return static_cast<int>(text.size());
}

// The search begins after startAfter and does not wrap: with five items, 2 looks at items 3 and 4,
// and -1 is needed to include item 0. The whole text must match, including case.
int CDorvoComboBox::FindString(int startAfter, const QString& text, int column) const {
    for (int i = startAfter < 0 ? 0 : startAfter + 1; i < count(); ++i)
        if (HasRecord(i) && GetItemText(i, column) == text)
            return i;
    return -1;
}

// The text comes first here, unlike in FindString.
int CDorvoComboBox::SelectString(const QString& text, int startAfter, int column) {
    const int found = FindString(startAfter, text, column);
    return found < 0 ? -1 : SetCurSel(found);
}

void CDorvoComboBox::ResetContent() {
    // The tooltips show texts of items that are about to go.
    HideTooltips();
    CExtComboBox::ResetContent();
}

QStringList CDorvoComboBox::Texts(int item) const {
    QStringList texts;
    if (!HasRecord(item))
        return texts;
    for (int c = 0; c < GetColumnCount(); ++c)
        texts << GetItemText(item, c); // a text never set reads empty
    return texts;
}

// Expects the caller to have set the painter's background and text pen, as DrawItem does. Returns
// false when some text did not fit its column, although it is drawn all the same.
bool CDorvoComboBox::DrawItemText(QPainter* painter, const QRect& rect, int item) const {
    const QStringList texts = Texts(item);
    const QColor background = painter->background().color();
    const QPen textPen = painter->pen();
    const QPen linePen(palette().color(QPalette::Mid), 1);
    static constexpr Qt::Alignment align[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    painter->save();
    painter->setPen(linePen);
    painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    const QFontMetrics fm(painter->font());
    const int right = rect.left() + rect.width();
    bool fitted = true;
    int x = rect.left();
    for (int c = 0; c < GetColumnCount(); ++c) {
        const QString text = texts.value(c);
        if (text.isEmpty())
            continue; // the next column starts where this one would have
        // With widths 80 and 120 in a 200 pixel row the cells are 0 to 80 and 80 to 200. If the
        // second text is empty, the first cell still ends at 80.
        const int end = c == GetColumnCount() - 1 ? right : x + GetColumnWidth(c);
        const QRect cell(x, rect.top(), end - x, rect.height() - 1);
        // The text has 5 pixels free on its left and 4 on its right, so an 80 pixel cell takes a
        // text of up to 70 pixels.
        if (fm.horizontalAdvance(text) >= cell.width() - 9)
            fitted = false;
        // Texts are drawn unclipped, so this fill also covers what spilled over from the column
        // before; the columns must be drawn from left to right.
        painter->fillRect(cell, background);
        painter->setPen(textPen);
        painter->drawText(QRect(cell.left() + 5, cell.top(), cell.width() - 9, cell.height()),
                          align[GetColumnAlignment(c)] | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                          text);
        painter->setPen(linePen);
        // Drawn after the fill, which would cover it, and started one pixel higher to meet the
        // line of the row above.
        painter->drawLine(cell.left(), rect.top() - 1, cell.left(), rect.bottom());
        x = end;
    }
    painter->restore();
    return fitted;
}

void CDorvoComboBox::DrawItem(QPainter* painter, const QRect& rect, int item, bool selected) const {
    const QPalette pal = palette();
    const QColor background = pal.color(selected ? QPalette::Highlight : QPalette::Base);
    painter->save();
    painter->fillRect(rect, background);
    painter->setBackground(background);
    painter->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // With nothing selected the item is -1 and the background alone is painted.
    if (validIndex(item))
        DrawItemText(painter, rect, item);
    painter->restore();
}

// Returns an empty string when no tooltip is needed, otherwise the texts of all columns, one per
// line, even if just one of them is too wide. The width is that of the whole row.
QString CDorvoComboBox::TooltipText(int item, int width) const {
    const QStringList texts = Texts(item);
    const QFontMetrics fm(font());
    bool fitted = true;
    int x = 0;
    for (int c = 0; c < GetColumnCount(); ++c) {
        const QString text = texts.value(c);
        // With columns of 100 and 80 in a width of 150, the last one has 50 pixels, so a text over
        // 38 asks for a tooltip.
        const int room = c == GetColumnCount() - 1 ? width - x : GetColumnWidth(c);
        if (!text.isEmpty()) {
            // A column of 12 pixels or less does not count as too narrow, so its text alone brings
            // up no tooltip.
            if (room - 12 > 0 && fm.horizontalAdvance(text) > room - 12)
                fitted = false;
            x += GetColumnWidth(c);
        }
    }
    return fitted ? QString() : texts.join(u'\n');
}

// Leaves out the drop-down button, taken as a scroll bar's width plus 2; the lower limit of 0
// covers a box narrower than that.
QRect CDorvoComboBox::TestArea() const {
    const int button = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2;
    return QRect(0, 0, std::max(0, width() - button), height());
}

void CDorvoComboBox::HideTooltips() {
    m_timer->stop();
    m_listTimer->stop();
    m_tooltip->hide();
    m_listTooltip->hide();
}

// The point is in the box's own coordinates. An empty text, also the result for no selection,
// takes the tooltip down.
void CDorvoComboBox::UpdateTooltip(const QPoint& point) {
    const QRect area = TestArea();
    const QString text = area.contains(point) ? TooltipText(currentIndex(), area.width()) : QString();
    if (text.isEmpty()) {
        m_timer->stop();
        m_tooltip->hide();
        return;
    }
    QPalette pal = m_tooltip->palette();
    const bool focused = hasFocus();
    pal.setColor(QPalette::Window, palette().color(focused ? QPalette::ToolTipBase : QPalette::Base));
    pal.setColor(QPalette::WindowText, palette().color(focused ? QPalette::ToolTipText : QPalette::Text));
    m_tooltip->setPalette(pal);
    m_tooltip->setFont(font());
    m_tooltip->setMaximumWidth(std::max(1, area.width() - 1));
    m_tooltip->setText(text);
    // The size follows from the font, the maximum width and the text, so these are set first.
    m_tooltip->adjustSize();
    m_tooltip->move(mapToGlobal(QPoint(area.left() + 4, area.bottom() + 1)));
    m_tooltip->show();
    m_timer->start();
}

// The point is in the list viewport's coordinates. A tooltip appears only when the row under it is
// also the list's current row.
void CDorvoComboBox::UpdateListTooltip(const QPoint& point) {
    QAbstractItemView* list = view();
    const QModelIndex index = list->indexAt(point);
    const QRect itemRect = list->visualRect(index);
    const QString text =
        index.isValid() && index == list->currentIndex() ? TooltipText(index.row(), itemRect.width()) : QString();
    if (text.isEmpty()) {
        m_listTimer->stop();
        m_listTooltip->hide();
        return;
    }
    m_listTooltip->setFont(font());
    m_listTooltip->setMaximumWidth(std::max(1, itemRect.width()));
    m_listTooltip->setText(text);
    m_listTooltip->adjustSize();
    m_listTooltip->move(list->viewport()->mapToGlobal(QPoint(itemRect.left() + 3, itemRect.bottom() + 1)));
    m_listTooltip->show();
    m_listTimer->start();
}

void CDorvoComboBox::mouseMoveEvent(QMouseEvent* event) {
    UpdateTooltip(event->position().toPoint());
    CExtComboBox::mouseMoveEvent(event);
}

bool CDorvoComboBox::eventFilter(QObject* watched, QEvent* event) {
    // Both cases pass the event on to the base, so the list still handles it. Scrolling moves the
    // row away from under its tooltip, which is why the wheel hides it; the list timer then stops
    // by itself once the cursor is outside or the list is closed.
    if (watched == view()->viewport() && event->type() == QEvent::MouseMove)
        UpdateListTooltip(static_cast<QMouseEvent*>(event)->position().toPoint());
    else if (event->type() == QEvent::Wheel || event->type() == QEvent::Hide)
        m_listTooltip->hide();
    return CExtComboBox::eventFilter(watched, event);
}

// The closed box shows the selected item's columns.
void CDorvoComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = PaintOwnerDrawnComboFrame(painter, this, option);
    // Focus stands in for selection here, so a focused box shows the highlight colours.
    DrawItem(&painter, field, currentIndex(), hasFocus());
}

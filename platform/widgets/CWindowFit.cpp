#include "platform/widgets/CWindowFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QTreeView>
#include <QWindow>
#include <algorithm>
#include <array>
#include <vector>

namespace {

const char* const kWrapped = "corvaFitScrollArea";

// The views of the root's own window: no header, no popup list of a combo box, nothing of
// another window.
QList<QAbstractItemView*> ownViews(QWidget* root) {
    QList<QAbstractItemView*> views;
    for (QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
        if (qobject_cast<QHeaderView*>(view) || view->window() != root->window())
            continue;
        views.append(view);
    }
    return views;
}

bool isVertical(const QBoxLayout* box) {
    return box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop;
}

// Gives the item of `layout` that holds `widget` (itself or through inner layouts) a vertical
// stretch where it has none, at every level; true when the widget is in the layout.
bool stretchTowards(QLayout* layout, QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        const bool holds =
            item->widget() == widget || (item->layout() && stretchTowards(item->layout(), widget));
        if (!holds)
            continue;
        if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
            if (isVertical(box) && box->stretch(i) == 0)
                box->setStretch(i, 1);
        } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            if (grid->rowStretch(row) == 0)
                grid->setRowStretch(row, 1);
        }
        // A form layout gives its spare height to the fields that expand, as a list does.
        return true;
    }
    return false;
}

// The list and every container up to the root take the spare height of their layouts.
void stretchList(QWidget* root, QWidget* view) {
    for (QWidget* w = view; w && w != root; w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        if (parent && parent->layout())
            stretchTowards(parent->layout(), w);
    }
}

int rowHeight(const QAbstractItemView* view) {
    if (auto* table = qobject_cast<const QTableView*>(view))
        return std::max(1, table->verticalHeader()->defaultSectionSize());
    if (view->model() && view->model()->rowCount(view->rootIndex()) > 0) {
        const int hint = view->sizeHintForRow(0);
        if (hint > 0)
            return hint;
    }
    return view->fontMetrics().height() + 4;
}

int headerHeight(const QAbstractItemView* view) {
    const QHeaderView* header = nullptr;
    if (auto* table = qobject_cast<const QTableView*>(view))
        header = table->horizontalHeader();
    else if (auto* tree = qobject_cast<const QTreeView*>(view))
        header = tree->header();
    return header && !header->isHidden() ? header->sizeHint().height() : 0;
}

} // namespace

namespace window_fit {

// Distinct texts of a column measured whole, the widest by their estimates.
constexpr int kWidestMeasured = 8;

// How far kerning may move a text's width off the sum of its characters' advances.
qreal Tolerance(qreal estimate) {
    return 2 + estimate / 20;
}

// The advances of single characters in a font, kept once read: the width of a text without
// shaping it. Only characters that shaping leaves alone: the Latin ones before the combining
// marks, and the punctuation and currency signs (dashes, quotes, ellipsis, euro).
class CharAdvances {
public:
    explicit CharAdvances(const QFont& font) : m_metrics(font) { m_advance.fill(-1); }
    // The sum of the characters' advances; -1 for a text with any other character (a control
    // or format character, a mark, another script), whose width only shaping tells.
    qreal Estimate(const QString& text) {
        qreal sum = 0;
        for (const QChar c : text) {
            const int slot = Slot(c.unicode());
            if (slot < 0)
                return -1;
            qreal& advance = m_advance[size_t(slot)];
            if (advance < 0)
                advance = m_metrics.horizontalAdvance(c);
            sum += advance;
        }
        return sum;
    }

private:
    static constexpr int kLatin = 0x300;
    static constexpr int kSigns = 0x2010, kSignsEnd = 0x20D0;

    static int Slot(char16_t u) {
        if (u >= 0x20 && u < kLatin && !(u >= 0x7F && u < 0xA0) && u != 0xAD)
            return u;
        const bool sign =
            (u >= kSigns && u < 0x2028) || (u >= 0x2030 && u < 0x205F) || (u >= 0x20A0 && u < kSignsEnd);
        return sign ? kLatin + (u - kSigns) : -1;
    }

    QFontMetricsF m_metrics;
    std::array<qreal, kLatin + (kSignsEnd - kSigns)> m_advance;
};

} // namespace window_fit

QRect CWindowFit::AvailableArea(const QWidget* window) {
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QMargins CWindowFit::FrameMargins(const QWidget* window) {
    if (!window || (window->windowFlags() & Qt::FramelessWindowHint))
        return {};
    // A title bar and borders as window managers draw them; the real ones when larger.
    const int border = 4;
    const int title = std::max(30, window->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    QMargins margins(border, title + border, border, border);
    if (window->testAttribute(Qt::WA_WState_Created) && window->isVisible()) {
        const QRect frame = window->frameGeometry();
        const QRect client = window->geometry();
        margins = QMargins(std::max(margins.left(), client.left() - frame.left()),
                           std::max(margins.top(), client.top() - frame.top()),
                           std::max(margins.right(), frame.right() - client.right()),
                           std::max(margins.bottom(), frame.bottom() - client.bottom()));
    }
    return margins;
}

int CWindowFit::ListHeightForRows(const QAbstractItemView* view, int rows) {
    int height = 2 * view->frameWidth() + headerHeight(view) + rows * rowHeight(view);
    if (view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        height += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    return height;
}

void CWindowFit::FitLists(QWidget* root) {
    if (!root)
        return;
    for (QAbstractItemView* view : ownViews(root)) {
        const int height = ListHeightForRows(view, kMinListRows);
        // A maximum below five rows was a cramped layout's: the list grows with its window.
        if (view->maximumHeight() < height)
            view->setMaximumHeight(QWIDGETSIZE_MAX);
        if (view->minimumHeight() < height)
            view->setMinimumHeight(height);
        stretchList(root, view);
    }
}

void CWindowFit::FitColumns(QTableView* view, int maxWidth) {
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model)
        return;
    QHeaderView* header = view->horizontalHeader();
    const QFontMetrics titleMetrics = header->fontMetrics();
    const QFontMetrics cellMetrics = view->fontMetrics();
    window_fit::CharAdvances advances(view->font());
    const int icon = view->iconSize().isValid() ? view->iconSize().width() : cellMetrics.height();
    // A cell's check box beside its text.
    const int check = view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view) + 6;
    const int rows = std::min(model->rowCount(view->rootIndex()), kMeasuredRows);
    struct Candidate {
        qreal estimate;
        int row;
        QString text;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(size_t(rows));
    for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
        // A hidden column stays hidden (its width is 0 in lists that hide by width).
        if (header->isSectionHidden(column) || header->sectionSize(column) <= 0)
            continue;
        // A column that the header sizes itself (stretched, to its contents) keeps its rule.
        const QHeaderView::ResizeMode mode = header->sectionResizeMode(column);
        if (mode == QHeaderView::Stretch || mode == QHeaderView::ResizeToContents)
            continue;
        int width = titleMetrics.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString()) +
                    kHeaderTextRoom;
        auto cellWidth = [&](const QModelIndex& index, const QString& text) {
            int cell = cellMetrics.horizontalAdvance(text) + kCellTextRoom;
            if (model->data(index, Qt::DecorationRole).isValid())
                cell += icon;
            if (model->data(index, Qt::CheckStateRole).isValid())
                cell += check;
            return cell;
        };
        // Shaping a text is what costs: each value is estimated by the advances of its
        // characters, and only the widest estimates are measured whole. A text whose
        // characters shaping may join or reorder is always measured.
        candidates.clear();
        for (int row = 0; row < rows && width < maxWidth; ++row) {
            const QModelIndex index = model->index(row, column, view->rootIndex());
            const QString text = model->data(index, Qt::DisplayRole).toString();
            const qreal estimate = advances.Estimate(text);
            if (estimate < 0) {
                width = std::max(width, cellWidth(index, text));
                continue;
            }
            const bool decorated = model->data(index, Qt::DecorationRole).isValid();
            const bool checked = model->data(index, Qt::CheckStateRole).isValid();
            candidates.push_back({estimate + kCellTextRoom + (decorated ? icon : 0) + (checked ? check : 0), row, text});
        }
        std::sort(candidates.begin(), candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.estimate > b.estimate; });
        QSet<QString> measured;
        for (const Candidate& c : candidates) {
            // Kerning moves a text's width off its estimate by a few pixels at most, well inside
            // a cell's room: the widest estimates are measured, while they could be wider.
            if (width >= maxWidth || int(measured.size()) >= window_fit::kWidestMeasured ||
                c.estimate + window_fit::Tolerance(c.estimate) < width)
                break;
            if (measured.contains(c.text))
                continue;
            measured.insert(c.text);
            width = std::max(width, cellWidth(model->index(c.row, column, view->rootIndex()), c.text));
        }
        width = std::min(width, maxWidth);
        if (header->sectionSize(column) < width)
            header->resizeSection(column, width);
    }
}

void CWindowFit::FitFields(QWidget* root, int maxWidth) {
    if (!root)
        return;
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        if (!edit->isReadOnly() || edit->text().isEmpty() || edit->window() != root->window())
            continue;
        const QMargins text = edit->textMargins();
        const int frame = edit->hasFrame() ? 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        const int width = std::min(maxWidth, edit->fontMetrics().horizontalAdvance(edit->text()) +
                                                 text.left() + text.right() + frame + 8);
        if (edit->minimumWidth() < width && edit->maximumWidth() >= width)
            edit->setMinimumWidth(width);
    }
}

int CWindowFit::TitleWidth(const QWidget* window) {
    if (!window || window->windowTitle().isEmpty())
        return 0;
    // Title bars draw their text bold: measured so, a title fits whichever way the frame draws it.
    QFont titolo = QApplication::font();
    titolo.setBold(true);
    return QFontMetrics(titolo).horizontalAdvance(window->windowTitle()) + kTitleTextRoom;
}

namespace {

// A row (or column) of the window's commands: buttons and the space between them only.
bool isButtonRow(QLayoutItem* item) {
    if (QWidget* widget = item->widget())
        return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QDialogButtonBox*>(widget);
    QLayout* layout = item->layout();
    if (!layout)
        return false;
    bool button = false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* inner = layout->itemAt(i);
        if (inner->spacerItem())
            continue;
        if (!isButtonRow(inner))
            return false;
        button = true;
    }
    return button;
}

// Takes the item out of its layout, keeping its stretch.
struct STakenItem {
    QLayoutItem* item;
    int stretch;
};
STakenItem take(QBoxLayout* box, int index) {
    const int stretch = box->stretch(index);
    QLayoutItem* item = box->takeAt(index);
    return {item, stretch};
}

// A part of a control that the control keeps in its own tab order (a combo's or a spin
// box's field, a list's editor).
bool insideCompound(const QWidget* widget, const QWidget* root) {
    for (const QWidget* w = widget->parentWidget(); w && w != root; w = w->parentWidget())
        if (w->focusProxy() || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
            qobject_cast<const QAbstractSpinBox*>(w))
            return true;
    return false;
}

// The widgets of a layout item, at every depth.
void collectWidgets(QLayoutItem* item, QSet<QWidget*>& widgets) {
    if (QWidget* widget = item->widget())
        widgets.insert(widget);
    if (QLayout* layout = item->layout())
        for (int i = 0; i < layout->count(); ++i)
            collectWidgets(layout->itemAt(i), widgets);
}

void put(QBoxLayout* box, const STakenItem& taken) {
    if (QLayout* layout = taken.item->layout()) {
        box->addLayout(layout, taken.stretch);
        return;
    }
    box->addItem(taken.item);
    box->setStretch(box->count() - 1, taken.stretch);
}

} // namespace

bool CWindowFit::WrapInScrollArea(QWidget* window) {
    QLayout* layout = window ? window->layout() : nullptr;
    if (!layout || window->property(kWrapped).toBool())
        return false;
    window->setProperty(kWrapped, true);
    // The window's commands (the rows of buttons that open and close its layout) stay in
    // view: only what lies between them scrolls.
    QList<STakenItem> before, after;
    auto* box = qobject_cast<QBoxLayout*>(layout);
    const QMargins margins = layout->contentsMargins();
    if (box) {
        // A row kept in view must fit the screen across itself.
        const int across = AvailableArea(window).width() - 40;
        const auto keep = [&](int index) {
            QLayoutItem* item = box->itemAt(index);
            return box->count() > 1 && isButtonRow(item) && item->minimumSize().width() <= across;
        };
        while (keep(box->count() - 1))
            after.prepend(take(box, box->count() - 1));
        while (keep(0))
            before.append(take(box, 0));
    }
    // The order in which Tab visits the window's controls, kept across the move.
    QList<QPointer<QWidget>> tabOrder;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !insideCompound(w, window))
            tabOrder.append(w);
    auto* contents = new QWidget;
    // The contents take the window's layout, and with it the controls it lays out.
    contents->setLayout(layout);
    // What no layout places (pages laid over a tab control, panes placed by hand) lies over
    // the contents and scrolls with them; the command rows kept in view were taken out of the
    // layout and stay the window's.
    QSet<QWidget*> commands;
    for (const QList<STakenItem>* row : {&before, &after})
        for (const STakenItem& taken : *row)
            collectWidgets(taken.item, commands);
    for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || commands.contains(child))
            continue;
        const bool shown = child->isVisible() || (child->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
                                                  !child->testAttribute(Qt::WA_WState_Hidden));
        const QRect place = child->geometry();
        child->setParent(contents);
        child->setGeometry(place);
        if (shown)
            child->show();
    }
    auto* area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("corvaFitScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(contents);
    auto* outer = new QBoxLayout(box ? box->direction() : QBoxLayout::TopToBottom, window);
    if (before.isEmpty() && after.isEmpty()) {
        outer->setContentsMargins(0, 0, 0, 0);
    } else {
        // The commands keep the margins they had round them; the contents scroll between.
        outer->setContentsMargins(margins);
        outer->setSpacing(box->spacing());
        layout->setContentsMargins(0, 0, 0, 0);
    }
    for (const STakenItem& taken : before)
        put(outer, taken);
    outer->addWidget(area, 1);
    for (const STakenItem& taken : after)
        put(outer, taken);
    for (int i = 1; i < tabOrder.size(); ++i)
        if (tabOrder[i - 1] && tabOrder[i] && tabOrder[i - 1]->window() == window && tabOrder[i]->window() == window)
            QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    return true;
}

namespace {

// The area left to the client of a window on its screen.
QSize clientRoom(const QWidget* window) {
    const QRect area = CWindowFit::AvailableArea(window);
    const QMargins margins = CWindowFit::FrameMargins(window);
    return QSize(std::max(100, area.width() - margins.left() - margins.right()),
                 std::max(100, area.height() - margins.top() - margins.bottom()));
}

// A list widened to its columns, and the smallest width it had before.
struct SWidened {
    QPointer<QTableView> table;
    int before;
};

// Lists, columns and fields of the root, each bounded by the room's width; the lists widened to
// their columns.
std::vector<SWidened> fitParts(QWidget* root, const QSize& room) {
    std::vector<SWidened> widened;
    root->ensurePolished();
    CWindowFit::FitLists(root);
    for (QAbstractItemView* view : ownViews(root))
        if (auto* table = qobject_cast<QTableView*>(view)) {
            CWindowFit::FitColumns(table, room.width());
            // The list at least as wide as its columns, so that none opens cut by its edge.
            QHeaderView* header = table->horizontalHeader();
            if (header->stretchLastSection() || !table->model())
                continue;
            int columns = 0;
            for (int c = 0; c < header->count(); ++c)
                if (!header->isSectionHidden(c))
                    columns += header->sectionSize(c);
            const int width = columns + 2 * table->frameWidth() +
                              (table->verticalHeader()->isHidden() ? 0 : table->verticalHeader()->sizeHint().width()) +
                              table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
            // Never below the list's own smallest width (an editable list's command band).
            const int smallest = std::max(width, table->minimumSizeHint().width());
            // A list of many columns scrolls across them, as wide as its window lets it.
            if (width <= room.width() * 2 / 3 && table->minimumWidth() < smallest &&
                table->maximumWidth() >= smallest) {
                widened.push_back({table, table->minimumWidth()});
                table->setMinimumWidth(smallest);
            }
        }
    // A field takes at most half the room, so that its label and buttons fit beside it.
    CWindowFit::FitFields(root, room.width() / 2);
    return widened;
}

// Lists side by side, each widened to its columns, can together need more than the room: they
// give their widths back and scroll across their columns, rather than the whole window
// scrolling with its buttons past its edge.
void narrowWidened(QWidget* root, const std::vector<SWidened>& widened, const QSize& room);

QSize smallest(QWidget* widget) {
    if (QLayout* layout = widget->layout())
        layout->activate();
    return widget->minimumSizeHint().expandedTo(widget->minimumSize());
}

void narrowWidened(QWidget* root, const std::vector<SWidened>& widened, const QSize& room) {
    if (widened.empty() || smallest(root).width() <= room.width())
        return;
    for (const SWidened& w : widened)
        if (w.table)
            w.table->setMinimumWidth(w.before);
}

bool exceeds(const QSize& size, const QSize& room) {
    return size.width() > room.width() || size.height() > room.height();
}

} // namespace

void CWindowFit::FitWindow(QWidget* window) {
    if (!window || !window->isWindow())
        return;
    const QSize room = clientRoom(window);
    narrowWidened(window, fitParts(window, room), room);
    const QSize minimum = smallest(window);
    // A size given before the window shows is kept, never below what its layout asks for.
    QSize wanted = (window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint()).expandedTo(minimum);
    // Never narrower than its title, at opening nor when the user shrinks it: the frame would cut
    // the title ("Inserisci zona…ostale/comune").
    const int title = std::min(TitleWidth(window), room.width());
    if (window->minimumWidth() < title && window->maximumWidth() >= title)
        window->setMinimumWidth(title);
    wanted.setWidth(std::max(wanted.width(), title));
    if (exceeds(minimum, room) && WrapInScrollArea(window)) {
        smallest(window);
        // Contents that scroll up and down keep their width beside the scroll bar.
        if (minimum.height() > room.height())
            wanted.rwidth() += window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    }
    window->resize(wanted.boundedTo(room));
}

void CWindowFit::KeepOnScreen(QWidget* window) {
    if (!window || !window->isWindow() || !window->isVisible() || window->isMaximized() ||
        window->isFullScreen())
        return;
    const QRect area = AvailableArea(window);
    QRect frame = window->frameGeometry();
    if (area.contains(frame))
        return;
    if (frame.width() > area.width() || frame.height() > area.height()) {
        const QSize client = window->size() - (frame.size() - frame.size().boundedTo(area.size()));
        if (exceeds(smallest(window), client))
            WrapInScrollArea(window);
        window->resize(client);
        frame = window->frameGeometry();
    }
    const int x =
        std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width() + 1));
    const int y =
        std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1));
    if (x != frame.left() || y != frame.top())
        window->move(x, y);
}

void CWindowFit::FitContents(QWidget* widget, const QSize& area) {
    if (!widget)
        return;
    narrowWidened(widget, fitParts(widget, area), area);
    if (exceeds(smallest(widget), area))
        WrapInScrollArea(widget);
}

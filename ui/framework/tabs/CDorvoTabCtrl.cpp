/*
 * Shows a row or column of tabs in an inner QTabBar, while the pages are separate widgets embedded
 * in the control's parent, beside the control rather than inside it. A tab keeps a guarded pointer
 * to its page as tab data. Changes made in code run under InternalChange and call the hooks
 * themselves; a selection made by the user arrives through currentChanged and OnSelChange. Both
 * ways hide the old page and show the new one. LayOutTabs must run before ResizeDialog, because
 * page positions are worked out from the tab rectangles. Painting goes to the system style or to
 * the drawing methods here, depending on m_nDrawType.
 */
#include "framework/tabs/CDorvoTabCtrl.h"

#include "controls/ColorFunctions.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "platform/widgets/CDialogItem.h"

#include <QDialog>
#include <QEvent>
#include <QPaintEvent>
#include <algorithm>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include <algorithm>

// Static, so the look flags apply to every control of this class at once.
DWORD CDorvoTabCtrl::s_dwCustomLook = 13;

namespace {

// A pointer kept in a tab that turns null when its page is deleted.
using PagePointer = QPointer<QWidget>;

// Programmatic changes of the tab bar, which are no user's selection.
class InternalChange {
public:
    // A depth count rather than a flag, so that nested scopes work: the inner one ending takes 2
    // back to 1, and the bar's signals stay ignored until the outer one ends too.
    explicit InternalChange(int& depth) : m_depth(depth) { ++m_depth; }
    ~InternalChange() { --m_depth; }
    InternalChange(const InternalChange&) = delete;
    InternalChange& operator=(const InternalChange&) = delete;

private:
    int& m_depth;
};

// A minimum size given in code takes the place of the control's own smallest size in its
// layout: where it is below what the tabs and the largest page ask, it is raised to that.
void RaiseMinimumToPages(CDorvoTabCtrl* tabs) {
    // The minimum is raised but not lowered, and a dimension of 0 counts as not set and stays 0.
    // With a minimum of 200x0 and pages asking 260x180, the result is 260x0.
    const QSize pages = tabs->minimumSizeHint();
    QSize minimum = tabs->minimumSize();
    if (minimum.width() > 0 && minimum.width() < pages.width())
        minimum.setWidth(pages.width());
    if (minimum.height() > 0 && minimum.height() < pages.height())
        minimum.setHeight(pages.height());
    if (minimum != tabs->minimumSize())
        tabs->setMinimumSize(minimum);
}

// The object name by which AddPage finds the watcher it made earlier, so that one watcher serves
// all pages of a control.
const char* const kPageWatcher = "corvaPageWatcher";

// The pages lie beside the control, outside its layout: a page whose layout changes makes
// the control ask its own layout again.
class PageWatcher : public QObject {
public:
    // The control is the parent and so deletes the watcher; m_tabs therefore stays valid for as
    // long as the watcher lives.
    explicit PageWatcher(CDorvoTabCtrl* tabs) : QObject(tabs), m_tabs(tabs) {
        setObjectName(QString::fromLatin1(kPageWatcher));
    }

protected:
    // The event is passed on to the base class and not swallowed, so the page still carries out
    // its own layout.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) {
            RaiseMinimumToPages(m_tabs);
            m_tabs->updateGeometry();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CDorvoTabCtrl* m_tabs;
};

} // namespace

// The tabs: painted by the control's drawing operations unless the system draws them.
class CDorvoTabCtrl::CTabBar : public QTabBar {
public:
    explicit CTabBar(CDorvoTabCtrl* owner) : QTabBar(owner), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        if (m_owner->m_nDrawType == 0) {
            QTabBar::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setFont(font());
        // The painter works in the bar's coordinates, which is why PaintTabs can use tabRect
        // without moving it.
        m_owner->PaintTabs(painter);
    }

private:
    CDorvoTabCtrl* m_owner;
};

CDorvoTabCtrl::CDorvoTabCtrl(QWidget* parent) : QWidget(parent), m_tabBar(new CTabBar(this)) {
    // The frame round the display area is drawn by the control's own paintEvent, so the bar leaves
    // out its base line.
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    m_tabBar->setUsesScrollButtons(true);
    // A click on a tab takes the focus.
    m_tabBar->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_tabBar);
    // Adding, removing or switching tabs in code also emits currentChanged. Without the test of
    // m_nInternal the hooks would run twice for one change.
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        if (m_nInternal == 0)
            OnSelChange(index);
    });
    LayOutTabs();
}

// The pages are hidden while the bar and its tab data still exist. The bar itself is deleted
// later, in the QWidget destructor, when this class's members are gone; the disconnect keeps a
// late signal from reaching the lambda. Calls made from a destructor do not reach overrides in a
// derived class.
CDorvoTabCtrl::~CDorvoTabCtrl() {
    DestroyWindow();
    disconnect(m_tabBar, nullptr, this, nullptr);
}

// ---------------------------------------------------------------------------------------
// Pages

bool CDorvoTabCtrl::HasWindow(const CPage* page) {
    return page && page->IsInitialized();
}

bool CDorvoTabCtrl::CheckIndex(int nIndex) const {
    return nIndex >= 0 && nIndex < m_tabBar->count();
}

int CDorvoTabCtrl::GetItemCount() const {
    return m_tabBar->count();
}

CDorvoTabCtrl::CPage* CDorvoTabCtrl::GetItemWindow(int nIndex) const {
    if (!CheckIndex(nIndex))
        return nullptr;
    // Gives null for a bad index, for a tab added without a page and for a page deleted since, so
    // callers must test the result.
    return dynamic_cast<CPage*>(m_tabBar->tabData(nIndex).value<PagePointer>().data());
}

int CDorvoTabCtrl::AddPage(const QString& title, CPage& page) {
    return AddPage(title, &page);
}

// Adds the tab, embeds the page in the control's parent, places it and runs the hooks. A null page
// is allowed and gives a tab with nothing behind it. The result is the new index, or a negative
// value if the bar refused the tab.
int CDorvoTabCtrl::AddPage(const QString& title, CPage* page) {
    int index;
    {
        // The first tab becomes current as soon as it is added, which emits currentChanged. The
        // guard holds that back, and OnActivatePage is called further down, once the page is
        // embedded and placed.
        InternalChange change(m_nInternal);
        index = m_tabBar->addTab(title);
        if (index < 0)
            return index;
        m_tabBar->setTabData(index, QVariant::fromValue(PagePointer(page)));
        // Keeps the record of the shown page in step with the bar, since OnSelChange did not run
        // to do it.
        m_nSelected = m_tabBar->currentIndex();
    }
    LayOutTabs();
    QWidget* parent = parentWidget();
    if (HasWindow(page) && parent) {
        CDorvoWindowSupport::Embed(page, parent);
        // The page and the control are siblings that overlap, so the page has to lie above the
        // control to be seen.
        page->raise();
        CDorvoWindowSupport::PlaceInTabOrder(this, page);
        // Only the selected page shows: a later one waits for its activation.
        if (index > 0)
            page->hide();
    }
    ResizeDialog(index);
    OnInitPage(index);
    // The first page is activated at once, matching the bar, which has already made tab 0 current.
    if (index == 0)
        OnActivatePage(0);
    if (page) {
        QObject* watcher = findChild<QObject*>(QString::fromLatin1(kPageWatcher), Qt::FindDirectChildrenOnly);
        page->installEventFilter(watcher ? watcher : new PageWatcher(this));
    }
    // Runs after the tab data is set and the page embedded, so that the new page counts in the
    // size asked for.
    RaiseMinimumToPages(this);
    updateGeometry();
    return index;
}

// Takes the tab away and hides its page; the page object is not deleted. If the active tab goes, a
// neighbour is activated first: of three tabs, removing active tab 0 activates 1, and removing
// active tab 2 activates 1 as well.
bool CDorvoTabCtrl::RemovePage(int nIndex) {
    if (!CheckIndex(nIndex))
        return false;
    const int count = m_tabBar->count();
    if (count > 1 && nIndex == GetActivePage())
        ActivatePage(nIndex == count - 1 ? nIndex - 1 : nIndex + 1);
    // For the last remaining tab no neighbour was activated, so this call is what hides its page.
    // It must come before removeTab, which discards the pointer to the page.
    OnDeactivatePage(nIndex);
    {
        InternalChange change(m_nInternal);
        m_tabBar->removeTab(nIndex);
        // Removing a tab shifts the later indexes: with tab 1 active, removing tab 0 makes the
        // active index 0.
        m_nSelected = m_tabBar->currentIndex();
    }
    LayOutTabs();
    updateGeometry();
    update();
    return true;
}

bool CDorvoTabCtrl::RemovePage(const CDorvoChildDialog* page) {
    const int index = GetPage(page);
    return index >= 0 && RemovePage(index);
}

bool CDorvoTabCtrl::RemovePage(const QString& title) {
    const int index = GetPage(title);
    return index >= 0 && RemovePage(index);
}

// Asking for the tab already active succeeds without running any hook. Otherwise the old page is
// hidden, the bar is switched, and the new page is placed before it shows, so it does not appear
// at an old position.
bool CDorvoTabCtrl::ActivatePage(int nIndex) {
    if (!CheckIndex(nIndex))
        return false;
    const int selected = GetActivePage();
    if (nIndex == selected)
        return true;
    if (selected >= 0)
        OnDeactivatePage(selected);
    {
        InternalChange change(m_nInternal);
        m_tabBar->setCurrentIndex(nIndex);
        // The next selection by the user reads m_nSelected to know which page to hide.
        m_nSelected = m_tabBar->currentIndex();
    }
    ResizeDialog(nIndex);
    OnActivatePage(nIndex);
    return true;
}

bool CDorvoTabCtrl::ActivatePage(const CDorvoChildDialog* page) {
    const int index = GetPage(page);
    return index >= 0 && ActivatePage(index);
}

bool CDorvoTabCtrl::ActivatePage(const QString& title) {
    const int index = GetPage(title);
    return index >= 0 && ActivatePage(index);
}

int CDorvoTabCtrl::GetActivePage() const {
    return m_tabBar->currentIndex();
}

// With no active tab the result is -1 and the title is left as it was.
int CDorvoTabCtrl::GetActivePageTitle(QString& title) const {
    const int index = GetActivePage();
    if (index >= 0)
        title = m_tabBar->tabText(index);
    return index;
}

CDorvoChildDialog* CDorvoTabCtrl::GetPage(int nIndex) const {
    return dynamic_cast<CDorvoChildDialog*>(GetItemWindow(nIndex));
}

int CDorvoTabCtrl::GetPage(const CDorvoChildDialog* page) const {
    // Tabs whose page is null or deleted hold a null pointer, so a null argument would otherwise
    // match one of them.
    if (!page)
        return -1;
    const QWidget* wanted = page;
    for (int i = 0; i < m_tabBar->count(); ++i) {
        if (m_tabBar->tabData(i).value<PagePointer>().data() == wanted)
            return i;
    }
    return -1;
}

// The comparison is exact and case-sensitive; where two tabs share a title, the lower index is
// returned.
int CDorvoTabCtrl::GetPage(const QString& title) const {
    for (int i = 0; i < m_tabBar->count(); ++i) {
        if (m_tabBar->tabText(i) == title)
            return i;
    }
    return -1;
}

bool CDorvoTabCtrl::GetPageTitle(int nIndex, QString& title) const {
    if (!CheckIndex(nIndex))
        return false;
    // Cuts the title to 1023 characters; GetActivePageTitle returns it whole.
    title = m_tabBar->tabText(nIndex).left(1023);
    return true;
}

bool CDorvoTabCtrl::SetPageTitle(int nIndex, const QString& title) {
    if (!CheckIndex(nIndex))
        return false;
    m_tabBar->setTabText(nIndex, title);
    // A new title can change the size the bar asks for.
    LayOutTabs();
    update();
    return true;
}

BOOL CDorvoTabCtrl::DeleteAllItems() {
    // Going from last to first keeps the remaining indexes valid. If the last of three tabs is
    // active, RemovePage activates tab 1 and then tab 0 on the way, so their activation hooks run
    // too.
    for (int i = m_tabBar->count() - 1; i >= 0; --i)
        RemovePage(i);
    InternalChange change(m_nInternal);
    while (m_tabBar->count() > 0)
        m_tabBar->removeTab(m_tabBar->count() - 1);
    m_nSelected = -1;
    LayOutTabs();
    return TRUE;
}

// Works once: the flag turns a second call, such as the destructor's after an explicit one, into a
// no-op.
void CDorvoTabCtrl::DestroyWindow() {
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    // OnDestroyPage runs for the pages before any tab is removed, because it finds its page
    // through the tab data.
    for (int i = m_tabBar->count() - 1; i >= 0; --i)
        OnDestroyPage(i);
    InternalChange change(m_nInternal);
    while (m_tabBar->count() > 0)
        m_tabBar->removeTab(m_tabBar->count() - 1);
    m_nSelected = -1;
}

// By the time this runs the bar has already switched, so m_nSelected is the remaining record of
// the page shown before. An index of -1 hides the old page and shows none.
void CDorvoTabCtrl::OnSelChange(int nIndex) {
    // The user chose another tab: the page shown before hides, the new one shows.
    if (CheckIndex(m_nSelected) && m_nSelected != nIndex)
        OnDeactivatePage(m_nSelected);
    m_nSelected = nIndex;
    if (CheckIndex(nIndex))
        OnActivatePage(nIndex);
}

// ---------------------------------------------------------------------------------------
// Hooks

bool CDorvoTabCtrl::OnInitPage(int) {
    // AddPage ignores this result, so returning false does not undo the adding.
    return true;
}

void CDorvoTabCtrl::OnActivatePage(int nIndex) {
    CPage* page = GetItemWindow(nIndex);
    if (!HasWindow(page))
        return;
    page->show();
    page->update();
}

void CDorvoTabCtrl::OnDeactivatePage(int nIndex) {
    CPage* page = GetItemWindow(nIndex);
    if (HasWindow(page))
        page->hide();
}

void CDorvoTabCtrl::OnDestroyPage(int nIndex) {
    // The page object, which is also its window, stays with its owner (and its parent).
    CPage* page = GetItemWindow(nIndex);
    if (HasWindow(page))
        page->hide();
}

// ---------------------------------------------------------------------------------------
// Layout

void CDorvoTabCtrl::ModifyStyle(DWORD remove, DWORD add) {
    // Bits are removed first and added second, so a bit named in both ends up set.
    m_dwStyle = (m_dwStyle & ~remove) | add;
    LayOutTabs();
    for (int i = 0; i < m_tabBar->count(); ++i)
        ResizeDialog(i);
    update();
}

void CDorvoTabCtrl::LayOutTabs() {
    const bool vertical = (m_dwStyle & TCS_VERTICAL) != 0;
    // One test serves both cases because TCS_BOTTOM and TCS_RIGHT are the same bit in the Windows
    // headers.
    const bool other = (m_dwStyle & TCS_BOTTOM) != 0; // bottom, or right when vertical
    const QTabBar::Shape shape = vertical ? (other ? QTabBar::RoundedEast : QTabBar::RoundedWest)
                                          : (other ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    if (m_tabBar->shape() != shape)
        m_tabBar->setShape(shape);
    // An empty bar is given no thickness, which leaves the whole control to the display area.
    const QSize hint = m_tabBar->count() > 0 ? m_tabBar->sizeHint() : QSize(0, 0);
    if (vertical) {
        const int w = std::min(hint.width(), width());
        m_tabBar->setGeometry(other ? width() - w : 0, 0, w, height());
    } else {
        // The bar never becomes thicker than the control. In a control 200 high with a hint of 24,
        // bottom tabs start at y 176; in one only 20 high, the bar is 20 high and starts at 0.
        const int h = std::min(hint.height(), height());
        m_tabBar->setGeometry(0, other ? height() - h : 0, width(), h);
    }
}

QSize CDorvoTabCtrl::PagesSize(bool smallest) const {
    // A view of the MDI area takes the room its frame has, its pages scrolling inside it; a
    // dialog opens large enough for its pages.
    if (!qobject_cast<const QDialog*>(window()))
        return smallest ? QWidget::minimumSizeHint() : QWidget::sizeHint();
    QSize page(0, 0);
    for (int i = 0; i < m_tabBar->count(); ++i) {
        const CPage* window = GetItemWindow(i);
        if (!HasWindow(window))
            continue;
        const QSize wanted = smallest ? window->minimumSizeHint() : window->sizeHint();
        // Takes the largest width and the largest height separately: pages of 200x100 and 150x180
        // give 200x180. A minimum set on a page counts even where its hint is smaller.
        page = page.expandedTo(wanted.expandedTo(window->minimumSize()));
    }
    const QSize bar =
        m_tabBar->count() > 0 ? (smallest ? m_tabBar->minimumSizeHint() : m_tabBar->sizeHint()) : QSize(0, 0);
    // The page's place inside the display area, as ResizeDialog gives it.
    if (m_dwStyle & TCS_VERTICAL)
        return QSize(bar.width() + page.width() + 8, std::max(bar.height(), page.height() + 8));
    // The margins of 10 here and 8 for vertical tabs must match what ResizeDialog takes off, or a
    // page would get less room than it asked for. A 200x180 page under a bar 24 high and 120 wide
    // gives 210x214.
    return QSize(std::max(bar.width(), page.width() + 10), bar.height() + page.height() + 10);
}

QSize CDorvoTabCtrl::sizeHint() const {
    return PagesSize(false);
}

QSize CDorvoTabCtrl::minimumSizeHint() const {
    return PagesSize(true);
}

QRect CDorvoTabCtrl::GetItemRect(int nIndex) const {
    if (!CheckIndex(nIndex))
        return QRect();
    // tabRect is relative to the bar; the shift turns it into the control's coordinates.
    return m_tabBar->tabRect(nIndex).translated(m_tabBar->pos());
}

int CDorvoTabCtrl::GetRowCount() const {
    // The bar scrolls instead of wrapping, so there is one row at most. ResizeDialog multiplies by
    // this, so no room is taken off when there are no tabs.
    return m_tabBar->count() > 0 ? 1 : 0;
}

// The area left beside the bar, in the control's coordinates and 2 pixels in on every side. QRect
// edges are inclusive, hence the steps of 1: in a 300x200 control with a top bar 24 high,
// bar.bottom() is 23, the area starts at 24, and the result runs from (2, 26) to (297, 197).
QRect CDorvoTabCtrl::GetDisplayRect() const {
    QRect area = rect();
    if (m_tabBar->count() > 0) {
        const QRect bar = m_tabBar->geometry();
        if (m_dwStyle & TCS_VERTICAL) {
            if (m_dwStyle & TCS_RIGHT)
                area.setRight(bar.left() - 1);
            else
                area.setLeft(bar.right() + 1);
        } else if (m_dwStyle & TCS_BOTTOM) {
            area.setBottom(bar.top() - 1);
        } else {
            area.setTop(bar.bottom() + 1);
        }
    }
    return area.adjusted(2, 2, -2, -2);
}

void CDorvoTabCtrl::ResizeDialog(int nIndex) {
    CPage* page = GetItemWindow(nIndex);
    QWidget* parent = parentWidget();
    if (!page || !parent)
        return;
    // geometry() is relative to the parent, which is what the pages need as siblings of the
    // control. For a control at (10, 10) of 300x200 with top tabs 24 high, the page gets position
    // (14, 40) and size 290x166.
    const QRect client = geometry();
    const QRect tab = m_tabBar->tabRect(nIndex);
    const int rows = GetRowCount();
    QRect place;
    if (m_dwStyle & TCS_VERTICAL) {
        const int x = (m_dwStyle & TCS_RIGHT) ? client.x() + 4 : client.x() + rows * tab.width() + 4;
        place = QRect(x, client.y() + 4, client.width() - rows * tab.width() - 8, client.height() - 8);
    } else {
        const int y = (m_dwStyle & TCS_BOTTOM) ? client.y() + 6 : client.y() + rows * tab.height() + 6;
        place = QRect(client.x() + 4, y, client.width() - 10, client.height() - rows * tab.height() - 10);
    }
    if (!HasWindow(page))
        return;
    QWidget* pageParent = page->parentWidget();
    // A page that lies in some other widget needs its position in that widget's coordinates; the
    // size stays the same.
    if (pageParent && pageParent != parent)
        place.moveTopLeft(pageParent->mapFromGlobal(parent->mapToGlobal(place.topLeft())));
    page->setGeometry(place);
}

void CDorvoTabCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutTabs();
    // Hidden pages are placed too, which is why OnSelChange can show one without sizing it first.
    for (int i = 0; i < m_tabBar->count(); ++i)
        ResizeDialog(i);
    update();
}

void CDorvoTabCtrl::moveEvent(QMoveEvent* event) {
    // The pages are siblings: they follow the control when a layout moves it.
    QWidget::moveEvent(event);
    // The bar is a child and moves along by itself, so LayOutTabs is not needed here.
    for (int i = 0; i < m_tabBar->count(); ++i)
        ResizeDialog(i);
}

// ---------------------------------------------------------------------------------------
// Look

void CDorvoTabCtrl::EnableCustomLook(BOOL bEnable, DWORD dwFlags) {
    // Asks for no repaint; controls already on screen take the new look when they are next
    // painted.
    s_dwCustomLook = bEnable ? dwFlags : 0;
}

void CDorvoTabCtrl::SetBkgndColor(COLORREF colour) {
    m_crBack = colour;
    update();
    m_tabBar->update();
}

// Type 0 leaves the drawing to the system, 1 draws the tabs here, and 2 adds borders to the tabs
// and the display area. Other values are refused and change nothing.
BOOL CDorvoTabCtrl::EnableDraw(int nType) {
    if (nType < 0 || nType > 2)
        return FALSE;
    m_nDrawType = nType;
    // The style bit is kept in step with the type, but the painting here tests m_nDrawType alone.
    if (nType == 0)
        m_dwStyle &= ~TCS_OWNERDRAWFIXED;
    else
        m_dwStyle |= TCS_OWNERDRAWFIXED;
    update();
    m_tabBar->update();
    return TRUE;
}

COLORREF CDorvoTabCtrl::FaceColor() const {
    return ColorToRef(palette().color(QPalette::Button));
}

COLORREF CDorvoTabCtrl::BackColor() const {
    // NO_BKCOLOR means that no colour was set, and the palette's button colour is used instead.
    return m_crBack != NO_BKCOLOR ? m_crBack : FaceColor();
}

COLORREF CDorvoTabCtrl::GetTabColor(BOOL bSelected) const {
    const DWORD look = s_dwCustomLook;
    const COLORREF base = (look & LOOK_BKCOLOR) ? BackColor() : FaceColor();
    // Without LOOK_HIGHLIGHT the selected tab takes the face colour, even when LOOK_BKCOLOR gives
    // the others a colour of their own.
    if (bSelected)
        return (look & LOOK_HIGHLIGHT) ? LighterColor(base, 1.4f) : FaceColor();
    // Flat tabs blend into the background unless LOOK_BACKTABS asks for their shapes to be seen.
    if ((look & LOOK_FLAT) && !(look & LOOK_BACKTABS))
        return BackColor();
    return DarkerColor(base, 0.9f);
}

COLORREF CDorvoTabCtrl::GetTabTextColor(BOOL bSelected) const {
    if (bSelected)
        return ColorToRef(palette().color(QPalette::ButtonText));
    const DWORD look = s_dwCustomLook;
    // The text of an unselected tab is a darkened form of its surroundings, so it looks dimmed
    // beside the selected one.
    return DarkerColor((look & (LOOK_BKCOLOR | LOOK_FLAT)) ? BackColor() : FaceColor(), 0.5f);
}

// Returns pairs of row offset and colour, one for every 2 rows. With height 20 and a channel going
// from 200 to 100, offset 10 gives 150 and the last band, at 18, gives 110, so the end colour
// itself is not reached. A height of 0 gives an empty list, and the division is never made.
QList<QPair<int, COLORREF>> CDorvoTabCtrl::GradientBands(COLORREF start, COLORREF end, int height) {
    QList<QPair<int, COLORREF>> bands;
    auto channel = [height](int from, int to, int y) { return from + (to - from) * y / height; };
    for (int y = 0; y < height; y += 2) {
        bands.append({y, RGB(channel(GetRValue(start), GetRValue(end), y), channel(GetGValue(start), GetGValue(end), y),
                             channel(GetBValue(start), GetBValue(end), y))});
    }
    return bands;
}

// ---------------------------------------------------------------------------------------
// Painting

DRAWITEMSTRUCT CDorvoTabCtrl::DrawRecord(QPainter& painter) {
    // Fills the fields common to all drawing calls; the caller adds the rectangle and, for a tab,
    // its index and state. The record holds the painter's address and must not outlive it.
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_TAB;
    dis.CtlID = static_cast<UINT>(CDialogItem::GetID(this));
    dis.hwndItem = this;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hDC = &painter;
    return dis;
}

void CDorvoTabCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ColorFromRef(FaceColor()));
    const QRect display = GetDisplayRect();
    // Type 2 draws its own border; types 0 and 1 both use the style's tab frame.
    if (m_nDrawType == 2) {
        DRAWITEMSTRUCT dis = DrawRecord(painter);
        dis.rcItem = rect();
        // The border runs round the display area, 2 pixels out.
        if (m_dwStyle & TCS_VERTICAL) {
            if (m_dwStyle & TCS_RIGHT)
                dis.rcItem.setRight(display.right() + 2);
            else
                dis.rcItem.setLeft(display.left() - 2);
        } else if (m_dwStyle & TCS_BOTTOM) {
            dis.rcItem.setBottom(display.bottom() + 2);
        } else {
            dis.rcItem.setTop(display.top() - 2);
        }
        DrawMainBorder(&dis);
        return;
    }
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // Undoes the 2 pixel inset of GetDisplayRect, so the frame touches the bar.
    frame.rect = display.adjusted(-2, -2, 2, 2);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

void CDorvoTabCtrl::PaintTabs(QPainter& painter) {
    const int selected = GetActivePage();
    const bool horizontalTop = !(m_dwStyle & (TCS_VERTICAL | TCS_BOTTOM));
    for (int i = 0; i < m_tabBar->count(); ++i) {
        DRAWITEMSTRUCT dis = DrawRecord(painter);
        dis.itemID = static_cast<UINT>(i);
        dis.itemState = i == selected ? (ODS_SELECTED | ODS_FOCUS) : ODS_INACTIVE;
        dis.rcItem = m_tabBar->tabRect(i);
        // The selected tab stands 2 pixels above the others.
        if (i != selected && horizontalTop)
            dis.rcItem.setTop(dis.rcItem.top() + 2);
        // The fill comes first, since the border drawn after it lies partly on the same pixels.
        DrawItem(&dis);
        if (m_nDrawType == 2)
            DrawItemBorder(&dis);
    }
}

void CDorvoTabCtrl::DrawMainBorder(LPDRAWITEMSTRUCT dis) {
    if (!dis || !dis->hDC)
        return;
    const COLORREF c = GetTabColor(FALSE);
    const QRect r = dis->rcItem;
    QPainter& p = *dis->hDC;
    // Light lines at the top and left and dark ones at the bottom and right make the area look
    // raised. The dark lines come second and take the two corners they share with the light ones.
    p.setPen(ColorFromRef(LighterColor(c, 1.5f)));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(ColorFromRef(DarkerColor(c, 0.75f)));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void CDorvoTabCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (!dis || !dis->hDC)
        return;
    QPainter& p = *dis->hDC;
    // The state is taken from the active index here, while DrawItemBorder goes by itemState;
    // PaintTabs sets both from the same index.
    const bool selected = static_cast<int>(dis->itemID) == GetActivePage();
    const int index = static_cast<int>(dis->itemID);
    QRect fill = dis->rcItem;
    fill.setBottom(selected ? fill.bottom() - 1 : fill.bottom() + 2);

    const DWORD look = s_dwCustomLook;
    // Needs at least 16 bits of colour depth; below that, or with no height to fill, the tab gets
    // one plain colour.
    if ((look & LOOK_GRADIENT) && depth() >= 16 && fill.height() > 0) {
        const COLORREF start = GetTabColor(selected);
        const COLORREF end =
            selected ? FaceColor() : DarkerColor((look & LOOK_BKCOLOR) ? BackColor() : FaceColor(), 0.7f);
        // The last band is cut to what is left: with a height of 21, the band at 20 is one row
        // high.
        for (const auto& [y, colour] : GradientBands(start, end, fill.height()))
            p.fillRect(QRect(fill.left(), fill.top() + y, fill.width(), std::min(2, fill.height() - y)),
                       ColorFromRef(colour));
    } else {
        p.fillRect(fill, ColorFromRef(GetTabColor(selected)));
    }

    // With tabs at the top, the selected tab starts 2 pixels higher but its text is moved down by
    // 1, so the text rises by just 1 pixel.
    QRect content(QPoint(fill.left() + 3, fill.top() + 3 + (selected ? 1 : 0)),
                  QPoint(fill.right() - 3, dis->rcItem.bottom()));
    if (!m_tabBar->tabIcon(index).isNull()) {
        p.drawPixmap(content.topLeft(), m_tabBar->tabIcon(index).pixmap(16, 16));
        // Leaves room for the 16 pixel icon and a gap of 3.
        content.setLeft(content.left() + 19);
    }
    const QString text = m_tabBar->tabText(index).left(255);
    p.setPen(ColorFromRef(GetTabTextColor(selected)));
    p.drawText(content, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
               p.fontMetrics().elidedText(text, Qt::ElideRight, content.width()));
}

void CDorvoTabCtrl::DrawItemBorder(LPDRAWITEMSTRUCT dis) {
    if (!dis || !dis->hDC)
        return;
    QPainter& p = *dis->hDC;
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    const COLORREF c = GetTabColor(selected);
    const QColor light = ColorFromRef(LighterColor(c, 1.5f));
    const QColor dark = ColorFromRef(DarkerColor(c, 0.75f));
    QRect r = dis->rcItem;
    // Without LOOK_BACKTABS an unselected tab gets no outline, just a dark separator on either
    // side. The left one lies a pixel outside the tab's own rectangle.
    if (!selected && !(s_dwCustomLook & LOOK_BACKTABS)) {
        p.setPen(dark);
        p.drawLine(r.left() - 1, r.top(), r.left() - 1, r.bottom());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        return;
    }
    // No line is drawn along the bottom, so the tab stays open on that side.
    r.setBottom(selected ? r.bottom() - 1 : r.bottom() + 1);
    p.setPen(light);
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.setPen(dark);
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

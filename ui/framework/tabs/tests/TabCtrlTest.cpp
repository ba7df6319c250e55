/*
 * Tests the tab control on real widgets, with child dialogs as its pages. A derived control writes
 * its hook calls into a list, so a test acts, takes the list as one string and compares order and
 * indexes at once. The fixture shows an owner window holding the control; pages are made as
 * children of that window, so their geometry is compared in the owner's coordinates. The look
 * flags are shared by the whole process, so the fixture sets them before and after its tests. The
 * last test does without the fixture and checks sizes inside a dialog's layout.
 */
#include "controls/ColorFunctions.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include "framework/tabs/CDorvoTabCtrl.h"

#include <QApplication>
#include <QDialog>
#include <QTabBar>
#include <QVBoxLayout>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A tab control that writes down its hooks ("Init 0", "Activate 1", ...).
class CRecordingTabCtrl : public CDorvoTabCtrl {
public:
    using CDorvoTabCtrl::CDorvoTabCtrl;
    using CDorvoTabCtrl::DestroyWindow;
    using CDorvoTabCtrl::EnableCustomLook;
    using CDorvoTabCtrl::EnableDraw;
    using CDorvoTabCtrl::GetDrawType;
    using CDorvoTabCtrl::GetItemWindow;
    using CDorvoTabCtrl::GetTabColor;
    using CDorvoTabCtrl::GetTabTextColor;
    using CDorvoTabCtrl::GradientBands;
    using CDorvoTabCtrl::SetBkgndColor;

    // Reading empties the list, so an expectation sees just the hooks since the previous call.
    // Tests also call it and drop the result to discard the hooks of their preparation.
    QString Take() {
        const QString calls = m_calls.join(' ');
        m_calls.clear();
        return calls;
    }

protected:
    // Like the other overrides, this records before it calls the base, so anything the base sets
    // off would be listed after it.
    bool OnInitPage(int n) override {
        m_calls << QString("Init %1").arg(n);
        return CDorvoTabCtrl::OnInitPage(n);
    }
    void OnActivatePage(int n) override {
        m_calls << QString("Activate %1").arg(n);
        CDorvoTabCtrl::OnActivatePage(n);
    }
    void OnDeactivatePage(int n) override {
        m_calls << QString("Deactivate %1").arg(n);
        CDorvoTabCtrl::OnDeactivatePage(n);
    }
    void OnDestroyPage(int n) override {
        m_calls << QString("Destroy %1").arg(n);
        CDorvoTabCtrl::OnDestroyPage(n);
    }

private:
    QStringList m_calls;
};

// The owner must outlive the pages. Members are destroyed in reverse order, so m_pages goes first
// and each page leaves its parent's child list; with m_owner destroyed first, Qt would delete the
// pages and the unique_ptrs would delete them again.
class TabCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        CRecordingTabCtrl::EnableCustomLook(TRUE, 13);
        m_owner.resize(400, 300);
        m_tabs = new CRecordingTabCtrl(&m_owner);
        // The control is placed away from the owner's corner, so a page positioned in the
        // control's coordinates instead of the owner's would fail the geometry checks.
        m_tabs->setGeometry(20, 30, 300, 200);
        // isVisible() is true only when the ancestors are visible too, so the owner has to be
        // shown before a test can ask which page shows.
        m_owner.show();
    }
    // Puts the default flags back after tests that change them. The call is static because a test
    // may have deleted m_tabs by now.
    void TearDown() override { CRecordingTabCtrl::EnableCustomLook(TRUE, 13); }

    // A page created as a child dialog of the owner.
    CDorvoChildDialog* page() {
        m_pages.push_back(std::make_unique<CDorvoChildDialog>());
        // EXPECT and not ASSERT: a fatal assertion returns void and does not compile in a function
        // that returns a value.
        EXPECT_TRUE(m_pages.back()->Create(6000, &m_owner));
        return m_pages.back().get();
    }
    void clickTab(int n) {
        QTabBar* bar = m_tabs->GetTabBar();
        // The click goes to the bar itself, in the bar's coordinates, so the selection changes the
        // way a user changes it and not through ActivatePage.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(n).center());
    }
    // The rectangle the pages take: beside the tabs, 4 to 6 pixels in.
    QRect pageArea() const {
        // Needs at least one tab, since the height comes from tab 0. With the control at (20, 30),
        // 300 x 200, and a tab 20 high, the result is (24, 56), 290 x 170: 4 pixels in at the left
        // and below, 6 at the right and under the tabs.
        const QRect c = m_tabs->geometry();
        const int h = m_tabs->GetItemRect(0).height();
        return QRect(c.x() + 4, c.y() + h + 6, c.width() - 10, c.height() - h - 10);
    }

    QWidget m_owner;
    CRecordingTabCtrl* m_tabs = nullptr;
    std::vector<std::unique_ptr<CDorvoChildDialog>> m_pages;
};

} // namespace

TEST_F(TabCtrlTest, PagesAreAddedActivatedAndRemovedWithTheirHooks) {
    CDorvoChildDialog* a = page();
    CDorvoChildDialog* b = page();
    CDorvoChildDialog* c = page();
    EXPECT_EQ(m_tabs->AddPage("Generale", a), 0);
    EXPECT_EQ(m_tabs->AddPage("Prezzi", b), 1);
    EXPECT_EQ(m_tabs->AddPage("Note", c), 2);
    // Every page is initialised when added, but only the first is activated, because nothing was
    // selected before it.
    EXPECT_EQ(m_tabs->Take(), "Init 0 Activate 0 Init 1 Init 2");
    EXPECT_EQ(m_tabs->GetActivePage(), 0);
    // Only the selected page shows, over the display area.
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(a->geometry(), pageArea());
    EXPECT_EQ(b->geometry(), pageArea());

    EXPECT_TRUE(m_tabs->ActivatePage(0)); // already selected: no hook
    EXPECT_FALSE(m_tabs->ActivatePage(3));
    EXPECT_FALSE(m_tabs->ActivatePage(-1));
    EXPECT_EQ(m_tabs->Take(), "");
    EXPECT_TRUE(m_tabs->ActivatePage(2));
    EXPECT_EQ(m_tabs->Take(), "Deactivate 0 Activate 2");
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(c->isVisible());

    // A user's click on a tab.
    clickTab(1);
    EXPECT_EQ(m_tabs->Take(), "Deactivate 2 Activate 1");
    EXPECT_EQ(m_tabs->GetActivePage(), 1);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(c->isVisible());

    // The selected last page hands the selection to the one before it.
    ASSERT_TRUE(m_tabs->ActivatePage(2));
    m_tabs->Take();
    EXPECT_TRUE(m_tabs->RemovePage(2));
    // The leaving page is deactivated twice: once as the selection moves to its neighbour, and
    // once more after that. The indexes are those from before the tab goes.
    EXPECT_EQ(m_tabs->Take(), "Deactivate 2 Activate 1 Deactivate 2");
    EXPECT_EQ(m_tabs->GetItemCount(), 2);
    EXPECT_EQ(m_tabs->GetPage(m_tabs->GetActivePage()), b);
    EXPECT_FALSE(c->isVisible()); // left to its owner, hidden
    EXPECT_EQ(c->parentWidget(), &m_owner);

    // A selected page that is not the last hands it to the next one.
    ASSERT_TRUE(m_tabs->ActivatePage(a));
    m_tabs->Take();
    EXPECT_TRUE(m_tabs->RemovePage(0));
    // Activate 1 names b by its index before the removal; afterwards b has moved down to index 0,
    // as the next checks show.
    EXPECT_EQ(m_tabs->Take(), "Deactivate 0 Activate 1 Deactivate 0");
    EXPECT_EQ(m_tabs->GetActivePage(), 0);
    EXPECT_EQ(m_tabs->GetPage(0), b);
    EXPECT_TRUE(b->isVisible());

    // The only page: nothing is activated.
    EXPECT_TRUE(m_tabs->RemovePage(b));
    // With no neighbour to select there is a single Deactivate.
    EXPECT_EQ(m_tabs->Take(), "Deactivate 0");
    EXPECT_EQ(m_tabs->GetActivePage(), -1);
    EXPECT_FALSE(m_tabs->RemovePage(0));
    EXPECT_FALSE(m_tabs->RemovePage(a));
    EXPECT_FALSE(m_tabs->ActivatePage(a));
    EXPECT_EQ(m_tabs->Take(), "");
}

TEST_F(TabCtrlTest, PagesAreFoundByPointerAndExactTitle) {
    CDorvoChildDialog* a = page();
    CDorvoChildDialog* b = page();
    CDorvoChildDialog* c = page();
    m_tabs->AddPage("Generale", a);
    m_tabs->AddPage("Prezzi", b);
    // Uses the reference overload and repeats the first title on purpose, so that title lookups
    // have two candidates.
    m_tabs->AddPage("Generale", *c);

    EXPECT_EQ(m_tabs->GetPage("Generale"), 0);
    EXPECT_EQ(m_tabs->GetPage("generale"), -1);
    EXPECT_EQ(m_tabs->GetPage(c), 2);
    EXPECT_EQ(m_tabs->GetPage(static_cast<const CDorvoChildDialog*>(nullptr)), -1);
    EXPECT_EQ(m_tabs->GetPage(3), nullptr);
    EXPECT_EQ(m_tabs->GetPage(-1), nullptr);
    EXPECT_EQ(m_tabs->GetItemWindow(1), b);

    // Starts with a text no tab has, so the check below proves that the title was really written.
    QString title = "x";
    EXPECT_EQ(m_tabs->GetActivePageTitle(title), 0);
    EXPECT_EQ(title, "Generale");
    EXPECT_TRUE(m_tabs->ActivatePage("Prezzi"));
    EXPECT_FALSE(m_tabs->ActivatePage("prezzi"));
    EXPECT_EQ(m_tabs->GetActivePage(), 1);
    EXPECT_TRUE(m_tabs->GetPageTitle(2, title));
    EXPECT_EQ(title, "Generale");
    // A failed call must leave the caller's string as it was, hence the same title again.
    EXPECT_FALSE(m_tabs->GetPageTitle(3, title));
    EXPECT_EQ(title, "Generale");
    EXPECT_TRUE(m_tabs->SetPageTitle(1, "Listini"));
    EXPECT_FALSE(m_tabs->SetPageTitle(3, "Altro"));
    EXPECT_EQ(m_tabs->GetPage("Listini"), 1);
    EXPECT_EQ(m_tabs->GetPage("Prezzi"), -1);
    EXPECT_FALSE(m_tabs->RemovePage("Assente"));
    // Takes only the first tab with this title. Page c carries it too and stays, moving from index
    // 2 to 1, while b moves to 0.
    EXPECT_TRUE(m_tabs->RemovePage("Generale"));
    EXPECT_EQ(m_tabs->GetPage(c), 1);

    // A page deleted by its owner is no page any more.
    m_pages.at(1).reset();
    // The tab of the deleted page stays and only its page reads as null, so c is still at index 1.
    // Activating c must also cope with leaving a tab whose page is gone.
    EXPECT_EQ(m_tabs->GetPage(0), nullptr);
    EXPECT_TRUE(m_tabs->ActivatePage(1));

    m_tabs->Take();
    EXPECT_TRUE(m_tabs->DeleteAllItems());
    EXPECT_EQ(m_tabs->GetItemCount(), 0);
    EXPECT_EQ(m_tabs->GetActivePage(), -1);
    EXPECT_EQ(c->parentWidget(), &m_owner);
}

TEST_F(TabCtrlTest, DestroyingTheControlDestroysThePagesLastFirst) {
    CDorvoChildDialog* a = page();
    CDorvoChildDialog* b = page();
    m_tabs->AddPage("Uno", a);
    m_tabs->AddPage("Due", b);
    // A tab may carry no page at all; it still counts and gets its own OnDestroyPage call.
    m_tabs->AddPage("Tre", nullptr);
    m_tabs->Take();
    m_tabs->DestroyWindow();
    EXPECT_EQ(m_tabs->Take(), "Destroy 2 Destroy 1 Destroy 0");
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(m_tabs->GetItemCount(), 0);
    // A second call must find nothing to do, because the destructor runs the same teardown when
    // nobody did.
    m_tabs->DestroyWindow();
    EXPECT_EQ(m_tabs->Take(), "");
    // The page objects stay with their owner.
    delete m_tabs;
    EXPECT_EQ(a->parentWidget(), &m_owner);
}

TEST_F(TabCtrlTest, APageAddedBeforeItsWindowExistsIsPlacedLater) {
    CDorvoChildDialog* first = page();
    // A local of the test, so it is destroyed before the fixture's owner and is never deleted by
    // its parent.
    CDorvoChildDialog late;
    m_tabs->AddPage("Primo", first);
    EXPECT_EQ(m_tabs->AddPage("Dopo", &late), 1);
    EXPECT_EQ(late.parentWidget(), nullptr);
    EXPECT_FALSE(late.IsInitialized());

    ASSERT_TRUE(late.Create(6000, &m_owner));
    // A deliberately wrong rectangle: only a new placement by the control can correct it. The
    // resize must do so although this page is not the selected one; the same trick is repeated for
    // ActivatePage.
    late.setGeometry(0, 0, 10, 10);
    m_tabs->resize(320, 220);
    EXPECT_EQ(late.geometry(), pageArea());
    late.setGeometry(0, 0, 10, 10);
    ASSERT_TRUE(m_tabs->ActivatePage(1));
    EXPECT_EQ(late.geometry(), pageArea());
    EXPECT_TRUE(late.isVisible());
    EXPECT_FALSE(first->isVisible());

    // A first page without a window is activated without being shown.
    CRecordingTabCtrl other(&m_owner);
    // Declared after the control, so it is destroyed first and the control is then torn down with
    // its page already gone.
    CDorvoChildDialog none;
    EXPECT_EQ(other.AddPage("Primo", none), 0);
    EXPECT_EQ(other.Take(), "Init 0 Activate 0");
    EXPECT_FALSE(none.IsInitialized());
}

TEST_F(TabCtrlTest, PagesFillTheDisplayAreaForTabsOnEachSide) {
    CDorvoChildDialog* a = page();
    m_tabs->AddPage("Generale", a);
    const QRect c = m_tabs->geometry();
    const struct {
        DWORD style;
        const char* side;
    } sides[] = {{0, "top"},
                 {CDorvoTabCtrl::TCS_BOTTOM, "bottom"},
                 {CDorvoTabCtrl::TCS_VERTICAL, "left"},
                 {CDorvoTabCtrl::TCS_VERTICAL | CDorvoTabCtrl::TCS_RIGHT, "right"}};
    for (const auto& s : sides) {
        // TCS_BOTTOM and TCS_RIGHT are the same bit, read according to TCS_VERTICAL. Removing
        // these two styles therefore clears any side left by the previous round.
        m_tabs->ModifyStyle(CDorvoTabCtrl::TCS_VERTICAL | CDorvoTabCtrl::TCS_BOTTOM, s.style);
        // The tab's rectangle is in the control's coordinates and the page's in the owner's, which
        // is why c.x() and c.y() are added to the expected rectangles.
        const QRect tab = m_tabs->GetItemRect(0);
        const int w = tab.width(), h = tab.height();
        QRect expected;
        switch (s.style) {
        case 0:
            EXPECT_EQ(tab.top(), 0);
            expected = QRect(c.x() + 4, c.y() + h + 6, c.width() - 10, c.height() - h - 10);
            break;
        case CDorvoTabCtrl::TCS_BOTTOM:
            // QRect::bottom() and right() give the last pixel inside, hence the minus one.
            EXPECT_EQ(tab.bottom(), c.height() - 1);
            // The offsets stay as for tabs at the top, only without h in y. In a control 200 high
            // the page ends at 196 - h and the tabs start at 200 - h, leaving 4 pixels between
            // them.
            expected = QRect(c.x() + 4, c.y() + 6, c.width() - 10, c.height() - h - 10);
            break;
        case CDorvoTabCtrl::TCS_VERTICAL:
            EXPECT_EQ(tab.left(), 0);
            expected = QRect(c.x() + w + 4, c.y() + 4, c.width() - w - 8, c.height() - 8);
            break;
        // Vertical tabs on the right, the two bits together. For both vertical sides the margin is
        // 4 pixels all round.
        default:
            EXPECT_EQ(tab.right(), c.width() - 1);
            expected = QRect(c.x() + 4, c.y() + 4, c.width() - w - 8, c.height() - 8);
            break;
        }
        EXPECT_EQ(a->geometry(), expected) << s.side;
        // The page lies beside the tabs.
        EXPECT_FALSE(a->geometry().intersects(tab.translated(c.topLeft()))) << s.side;
    }

    // Moved by a layout, the control takes its pages along.
    m_tabs->ModifyStyle(CDorvoTabCtrl::TCS_VERTICAL | CDorvoTabCtrl::TCS_BOTTOM, 0);
    // A move without a resize, so the pages follow only if the control reacts to the move itself;
    // being siblings, they are not carried along by Qt.
    m_tabs->move(40, 50);
    EXPECT_EQ(a->geometry(), pageArea());
}

TEST_F(TabCtrlTest, DrawTypesOutsideZeroToTwoAreRefused) {
    EXPECT_EQ(m_tabs->GetDrawType(), 2);
    // Kept to show that a refused type leaves the owner-draw style alone as well, not just the
    // type.
    const DWORD style = m_tabs->GetStyle();
    EXPECT_FALSE(m_tabs->EnableDraw(3));
    EXPECT_FALSE(m_tabs->EnableDraw(-1));
    EXPECT_EQ(m_tabs->GetDrawType(), 2);
    EXPECT_EQ(m_tabs->GetStyle(), style);
    EXPECT_TRUE(m_tabs->EnableDraw(0));
    EXPECT_EQ(m_tabs->GetStyle() & CDorvoTabCtrl::TCS_OWNERDRAWFIXED, 0u);
    EXPECT_TRUE(m_tabs->EnableDraw(1));
    EXPECT_EQ(m_tabs->GetDrawType(), 1);
    EXPECT_NE(m_tabs->GetStyle() & CDorvoTabCtrl::TCS_OWNERDRAWFIXED, 0u);
    // Each type paints without trouble.
    m_tabs->AddPage("Generale", page());
    for (int type : {0, 1, 2}) {
        m_tabs->EnableDraw(type);
        // grab() renders the control at once, so the painting code of each type runs here without
        // waiting for a paint event.
        EXPECT_FALSE(m_tabs->grab().isNull());
    }

    // The control's own painting with the default look: the selected tab starts from the
    // lighter face under its light top line, the other from the face between two dark side
    // lines.
    const COLORREF F = RGB(200, 120, 60);
    QPalette palette = m_tabs->palette();
    palette.setColor(QPalette::Button, ColorFromRef(F));
    m_tabs->setPalette(palette);
    m_tabs->AddPage("Prezzi", page());
    ASSERT_TRUE(m_tabs->EnableDraw(2));
    QTabBar* bar = m_tabs->GetTabBar();
    const QImage picture = bar->grab().toImage();
    const QRect selected = bar->tabRect(0);
    // An unselected tab is painted 2 pixels lower than its rectangle, so its first row is looked
    // for there.
    const QRect other = bar->tabRect(1).adjusted(0, 2, 0, 0);
    // Both helpers drop the alpha byte. A COLORREF keeps red in its lowest byte and a QRgb keeps
    // blue there, so colours are converted before they are compared.
    auto at = [&picture](int x, int y) { return picture.pixel(x, y) & 0xFFFFFF; };
    auto rgb = [](COLORREF c) { return ColorFromRef(c).rgb() & 0xFFFFFF; };
    // Two pixels in from the left keeps clear of the side border. The row under the top line shows
    // the start of the gradient; the top line itself is that colour lightened again.
    EXPECT_EQ(at(selected.left() + 2, selected.top() + 1), rgb(LighterColor(F, 1.4f)));
    EXPECT_EQ(at(selected.left() + 2, selected.top()), rgb(LighterColor(LighterColor(F, 1.4f), 1.5f)));
    EXPECT_EQ(at(other.left() + 2, other.top()), rgb(F));
    EXPECT_EQ(at(other.right(), other.center().y()), rgb(DarkerColor(F, 0.75f)));
}

TEST_F(TabCtrlTest, TabColoursFollowTheLookFlagsAndTheBackgroundColour) {
    const COLORREF F = RGB(200, 120, 60), B = RGB(100, 150, 250), T = RGB(10, 20, 30);
    QPalette palette = m_tabs->palette();
    palette.setColor(QPalette::Button, ColorFromRef(F));
    palette.setColor(QPalette::ButtonText, ColorFromRef(T));
    m_tabs->setPalette(palette);
    constexpr COLORREF none = CDorvoTabCtrl::NO_BKCOLOR;
    // The looks are sums of the LOOK_ flags: 13 is flat, highlight and gradient, 15 adds the
    // background colour, 29 adds the back tabs to 13, and 31 has all five. In row {29, FALSE, B}
    // the tab is darkened from the face, as flag 2 is missing, while its text is darkened from B,
    // as the look is flat.
    const struct {
        DWORD look;
        BOOL selected;
        COLORREF back;
        COLORREF tab;
        COLORREF text;
    } cases[] = {
        // The default look: flat, highlighted selection, gradient.
        {13, TRUE, none, LighterColor(F, 1.4f), T},
        {13, FALSE, none, F, DarkerColor(F, 0.5f)},
        {13, TRUE, B, LighterColor(F, 1.4f), T},
        {13, FALSE, B, B, DarkerColor(B, 0.5f)},
        // With the background colour flag.
        {15, TRUE, B, LighterColor(B, 1.4f), T},
        {15, FALSE, B, B, DarkerColor(B, 0.5f)},
        {15, TRUE, none, LighterColor(F, 1.4f), T},
        // Not flat.
        {8, TRUE, B, F, T},
        {8, FALSE, B, DarkerColor(F, 0.9f), DarkerColor(F, 0.5f)},
        {10, FALSE, B, DarkerColor(B, 0.9f), DarkerColor(B, 0.5f)},
        {2, FALSE, none, DarkerColor(F, 0.9f), DarkerColor(F, 0.5f)},
        // Flat with borders on the back tabs.
        {29, FALSE, B, DarkerColor(F, 0.9f), DarkerColor(B, 0.5f)},
        {31, FALSE, B, DarkerColor(B, 0.9f), DarkerColor(B, 0.5f)},
        {0, TRUE, B, F, T},
    };
    for (const auto& c : cases) {
        CRecordingTabCtrl::EnableCustomLook(TRUE, c.look);
        // Set in every round, also to NO_BKCOLOR, so that no row inherits the colour of the one
        // before.
        m_tabs->SetBkgndColor(c.back);
        EXPECT_EQ(m_tabs->GetTabColor(c.selected), c.tab) << c.look << " " << c.selected << " " << c.back;
        EXPECT_EQ(m_tabs->GetTabTextColor(c.selected), c.text) << c.look << " " << c.selected << " " << c.back;
    }
    // Disabling the look clears every flag, for every tab control.
    CRecordingTabCtrl::EnableCustomLook(FALSE, 13);
    EXPECT_EQ(CDorvoTabCtrl::s_dwCustomLook, 0u);
}

TEST_F(TabCtrlTest, GradientBandsTruncateTowardZero) {
    // Red falls, green rises, blue barely moves: every step truncates.
    const auto bands = CRecordingTabCtrl::GradientBands(RGB(200, 100, 0), RGB(100, 200, 7), 7);
    // The change is truncated, not the sum. At offset 2 of 7, red changes by -100 * 2 / 7 =
    // -28.57, cut to -28, which gives 172; rounding the sum down would give 171. The last band
    // starts at 6 and has one pixel left, so the end colour is never reached.
    const QList<QPair<int, COLORREF>> expected = {
        {0, RGB(200, 100, 0)}, {2, RGB(172, 128, 2)}, {4, RGB(143, 157, 4)}, {6, RGB(115, 185, 6)}};
    EXPECT_EQ(bands, expected);
    // No height gives no bands, while a single pixel still gets one.
    EXPECT_TRUE(CRecordingTabCtrl::GradientBands(RGB(1, 2, 3), RGB(4, 5, 6), 0).isEmpty());
    EXPECT_EQ(CRecordingTabCtrl::GradientBands(RGB(1, 2, 3), RGB(4, 5, 6), 1).size(), 1);
}

// In a dialog's layout, a minimum size given in code below what the pages ask never hides
// them: the control opens as large as its largest page, and grows with a page that grows.
TEST(TabCtrlFit, AMinimumGivenInCodeNeverPutsAPageBelowItsOwn) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* tabs = new CDorvoTabCtrl(&dialog);
    // In a Qt layout an explicit minimum size replaces minimumSizeHint(), so 200 x 60 alone would
    // let the layout squeeze the control below its page.
    tabs->setMinimumSize(200, 60);
    layout->addWidget(tabs);
    // Declared after the dialog, so it is destroyed first; otherwise the dialog would delete an
    // object on the stack.
    CDorvoChildDialog page;
    ASSERT_TRUE(page.Create(6000, &dialog));
    // A widget holds one layout at a time, so one that already exists is reused. The cast gives
    // null for a layout that is not a box, which the assertion catches.
    auto* pageLayout = page.layout() ? qobject_cast<QBoxLayout*>(page.layout()) : new QVBoxLayout(&page);
    ASSERT_NE(pageLayout, nullptr);
    auto* tall = new QWidget(&page);
    tall->setMinimumSize(300, 250);
    pageLayout->addWidget(tall);
    tabs->AddPage("Generale", &page);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::processEvents();
    EXPECT_GE(page.height(), page.minimumSizeHint().height());
    EXPECT_GE(page.width(), page.minimumSizeHint().width());

    auto* more = new QWidget(&page);
    // Wider than the first widget and, in a vertical layout, stacked under it: the page then needs
    // at least 340 x 400.
    more->setMinimumSize(340, 150);
    pageLayout->addWidget(more);
    // Size changes travel upwards through posted events, and handling one can post the next, so a
    // few rounds are run before measuring.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_GE(page.height(), page.minimumSizeHint().height());
    EXPECT_GE(page.width(), 340);
}

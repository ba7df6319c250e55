/*
 * Drives a CArrayCtrl in a shown window and checks layout, drawing, hit tests, selection,
 * scrolling, item data and tooltips. The owner window paints the items it is asked for and keeps a
 * copy of each notice, so a test acts on the control and then reads return values, pixels and the
 * recorded notices. Notices pile up, so they are cleared before a step whose notices are counted.
 * Cells fill left to right, then down: an item's index is row * columns + column.
 */
#include "controls/CArrayCtrl.h"
#include "controls/ColorFunctions.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QColor kItem(200, 40, 40);
const QColor kSelected(40, 40, 200);
const COLORREF kBackground = RGB(250, 250, 210);

// The window owning the array: draws every item in one colour (another when selected),
// keeps every notice and answers tooltip requests with `tipText`.
class ArrayOwner : public QWidget, public CArrayCtrlOwner {
public:
    // The item is painted from 0, 0, so the painter received must already be set to the item's own
    // surface. The copy keeps pDC too, which the tests compare with null and do not draw through.
    int OnArrayCtrlNotify(NMARRAYCTRL* n) override {
        if (n->code == ACN_DRAWITEM && n->pDC)
            n->pDC->fillRect(0, 0, n->cxItem, n->cyItem, (n->uState & ACIS_SELECTED) ? kSelected : kItem);
        notices.push_back(*n);
        return 0;
    }
    // The owner answers by writing into the record; the check on entry makes sure the control
    // hands over an empty text, not one left from an earlier request.
    void OnArrayCtrlGetTipText(NMARRAYCTRLTIP* n) override {
        EXPECT_TRUE(n->szText.isEmpty());
        tips.push_back(*n);
        n->szText = tipText;
    }
    std::vector<NMARRAYCTRL> Of(UINT code) const {
        std::vector<NMARRAYCTRL> out;
        for (const NMARRAYCTRL& n : notices)
            if (n.code == code)
                out.push_back(n);
        return out;
    }
    std::vector<NMARRAYCTRL> notices;
    std::vector<NMARRAYCTRLTIP> tips;
    QString tipText;
};

class ArrayCtrlTest : public ::testing::Test {
protected:
    // An array of 40 x 30 items in a control of the given size, items with data 100, 101, ...
    CArrayCtrl* Make(DWORD style, int width, int height, int items, QSize itemSize = QSize(40, 30)) {
        owner.resize(600, 500);
        owner.show();
        // Make puts the new control in ctrl without deleting the previous one, so a test that
        // calls it repeatedly deletes the control itself.
        ctrl = new CArrayCtrl;
        EXPECT_TRUE(ctrl->Create(style, QRect(0, 0, width, height), &owner, 77, itemSize));
        ctrl->SetBkColor(kBackground);
        for (int i = 0; i < items; ++i)
            ctrl->AddItem(100 + i);
        // Adding the items has already made the owner draw, so the record starts empty for the
        // test.
        owner.notices.clear();
        return ctrl;
    }
    QColor Pixel(int x, int y) const { return ctrl->viewport()->grab().toImage().pixelColor(x, y); }
    std::vector<LPARAM> Data() const {
        std::vector<LPARAM> data;
        for (int i = 0; i < ctrl->GetItemCount(); ++i)
            data.push_back(ctrl->GetItemData(i));
        return data;
    }

    ArrayOwner owner;
    CArrayCtrl* ctrl = nullptr;
};

} // namespace

TEST_F(ArrayCtrlTest, SevenItemsInThreeColumnsLeaveTheLastCellsInTheBackground) {
    Make(ACS_ITEMDATA, 130, 200, 7);
    // 130 / 40 gives three whole columns and 10 pixels over; seven items then need three rows, and
    // item 6 falls at row 6 / 3 = 2, column 6 % 3 = 0. Row 2 covers y 60 to 89, hence the probes
    // at 75.
    EXPECT_EQ(ctrl->GetColumns(), 3);
    EXPECT_EQ(ctrl->GetRows(), 3);
    EXPECT_EQ(ctrl->GetRowIndex(6), 2);
    EXPECT_EQ(ctrl->GetColumnIndex(6), 0);
    EXPECT_EQ(Pixel(20, 75), kItem) << "item 6 at row 2, column 0";
    EXPECT_EQ(Pixel(60, 75), ColorFromRef(kBackground));
    EXPECT_EQ(Pixel(100, 75), ColorFromRef(kBackground));
    EXPECT_EQ(Pixel(125, 10), ColorFromRef(kBackground)) << "right of the third column";

    // Fixing the rows makes the columns follow from the item count: seven items in two rows need
    // four columns, though 160 pixels exceed the control's width.
    ctrl->SetRows(2);
    EXPECT_EQ(ctrl->GetColumns(), 4);
    EXPECT_EQ(ctrl->GetRows(), 2);
    int which = -1;
    // GetDimension returns the fixed count and tells through its argument what is fixed: 2 for
    // rows, 0 when neither is.
    EXPECT_EQ(ctrl->GetDimension(&which), 2);
    EXPECT_EQ(which, 2);
    ctrl->SetColumns(0);
    EXPECT_EQ(ctrl->GetColumns(), 3) << "back to columns from the width";
    EXPECT_EQ(ctrl->GetDimension(&which), 0);
    EXPECT_EQ(which, 0);
}

TEST_F(ArrayCtrlTest, GridLinesShareOneLineBetweenCells) {
    Make(ACS_ITEMDATA | ACS_GRIDLINES, 300, 200, 3);
    ctrl->SetGridColor(RGB(0, 0, 0));
    ctrl->SetColumns(3);
    // Each column takes 40 pixels and the line on its left, and one more line closes the grid: 3 *
    // 41 + 1 = 124, and 31 + 1 = 32 for the single row. Column 1's item thus starts at 42.
    EXPECT_EQ(ctrl->GetTotalWidth(), 124);
    EXPECT_EQ(ctrl->GetTotalHeight(), 32);
    EXPECT_EQ(Pixel(0, 5), QColor(Qt::black));
    EXPECT_EQ(Pixel(1, 5), kItem);
    EXPECT_EQ(Pixel(40, 5), kItem);
    EXPECT_EQ(Pixel(41, 5), QColor(Qt::black)) << "the line between columns 0 and 1";
    EXPECT_EQ(Pixel(42, 5), kItem) << "column 1's item";
    EXPECT_EQ(Pixel(123, 5), QColor(Qt::black));
    EXPECT_EQ(Pixel(124, 5), ColorFromRef(kBackground));
    EXPECT_EQ(ctrl->HitTest(QPoint(42, 5)), 1);
}

TEST_F(ArrayCtrlTest, GridLinesTurnedOnLaterDrawTheirLines) {
    Make(ACS_ITEMDATA, 300, 200, 3);
    ctrl->SetGridColor(RGB(0, 0, 0));
    ctrl->SetColumns(3);
    // The thickness set while the lines are off must be kept for later: 2 pixels then make each
    // column 42 wide, with the first line at 0 and 1 and the first item from 2 to 41.
    ctrl->SetGridThickness(2);
    EXPECT_EQ(Pixel(40, 5), kItem) << "no lines while they are off";
    ctrl->SetGridLines(TRUE);
    EXPECT_TRUE(ctrl->GetGridLines());
    EXPECT_EQ(ctrl->GetTotalWidth(), 42 * 3 + 2);
    EXPECT_EQ(Pixel(1, 5), QColor(Qt::black));
    EXPECT_EQ(Pixel(2, 5), kItem);
    EXPECT_EQ(Pixel(42, 5), QColor(Qt::black));
    ctrl->SetGridLines(FALSE);
    EXPECT_EQ(ctrl->GetTotalWidth(), 120);
    EXPECT_EQ(Pixel(0, 5), kItem);

    // Made without lines and no thickness set: lines of one pixel.
    CArrayCtrl other;
    ASSERT_TRUE(other.Create(ACS_ITEMDATA, QRect(0, 0, 300, 100), &owner, 78, QSize(40, 30)));
    other.AddItem(1);
    other.AddItem(2);
    other.SetGridLines(TRUE);
    EXPECT_EQ(other.GetGridThickness(), 1);
    EXPECT_EQ(other.GetTotalHeight(), 32);
}

TEST_F(ArrayCtrlTest, AddItemInsertsByPosition) {
    struct Case {
        int index;
        std::vector<LPARAM> expected;
        int result;
    };
    // The index names the item to insert after: 0 puts 9 behind the first item and returns 1. -1
    // means the front and -2 the end; 2, the count itself, also appends, while 5 is refused with
    // -1 and leaves the array alone.
    const Case cases[] = {
        {-1, {9, 1, 2}, 0}, {0, {1, 9, 2}, 1}, {1, {1, 2, 9}, 2},
        {-2, {1, 2, 9}, 2}, {2, {1, 2, 9}, 2}, {5, {1, 2}, -1},
    };
    for (const Case& c : cases) {
        Make(ACS_ITEMDATA, 200, 100, 0);
        ctrl->AddItem(1);
        ctrl->AddItem(2);
        EXPECT_EQ(ctrl->AddItem(c.index, 9), c.result) << c.index;
        EXPECT_EQ(Data(), c.expected) << c.index;
        delete ctrl;
    }
    ctrl = nullptr;
}

TEST_F(ArrayCtrlTest, HitTests) {
    EXPECT_EQ(Make(ACS_ITEMDATA, 130, 200, 0)->HitTest(QPoint(5, 5)), -1) << "no items";
    for (int i = 0; i < 7; ++i)
        ctrl->AddItem(i);
    // With three columns, 85, 35 is row 1, column 2, so item 5; 45, 65 is row 2, column 1, which
    // would be item 7 where the last is 6. The points 39, 29 and 40, 0 lie on either side of a
    // cell edge.
    const struct {
        QPoint point;
        int item;
    } cases[] = {
        {{0, 0}, 0},   {{39, 29}, 0}, {{40, 0}, 1},   {{85, 35}, 5},  {{5, 65}, 6},
        {{45, 65}, -1}, // a cell past the last item
        {{125, 5}, -1}, // right of the last column
        {{5, 95}, -1},  // below the last row
        {{-1, 5}, -1},  {{5, 201}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ctrl->HitTest(c.point), c.item) << c.point.x() << "," << c.point.y();
}

TEST_F(ArrayCtrlTest, ClicksMoveTheSelectionAndNotifyTheOwner) {
    Make(ACS_ITEMDATA, 130, 200, 7);
    // The point 50, 40 lies in row 1, column 1, so it hits item 1 * 3 + 1 = 4, whose data is 104.
    QTest::mouseClick(ctrl->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 40));
    ASSERT_EQ(owner.Of(ACN_CLICK).size(), 1u);
    NMARRAYCTRL n = owner.Of(ACN_CLICK).front();
    EXPECT_EQ(n.hwndFrom, ctrl);
    EXPECT_EQ(n.idFrom, 77u);
    EXPECT_EQ(n.pArrayCtrl, ctrl);
    EXPECT_EQ(n.iItem, 4);
    EXPECT_EQ(n.uState, 1u);
    EXPECT_EQ(n.iRow, 1);
    EXPECT_EQ(n.iColumn, 1);
    EXPECT_EQ(n.ptAction, QPoint(50, 40));
    EXPECT_EQ(n.uKeyFlags, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(n.lParam, 104);
    EXPECT_EQ(ctrl->GetSelectedItem(), 4);
    // Reading the pixel repaints the viewport before the draw notices are counted, so the count of
    // one also shows that a repaint does not ask the owner to draw again.
    EXPECT_EQ(Pixel(50, 40), kSelected);
    // The selection change redrew the new item only (none was selected before).
    ASSERT_EQ(owner.Of(ACN_DRAWITEM).size(), 1u);
    EXPECT_EQ(owner.Of(ACN_DRAWITEM).front().uState, ACIS_VISIBLE | ACIS_SELECTED);

    owner.notices.clear();
    // Row 2, column 2 would be item 8, so the click hits nothing: the notice still goes out, with
    // -1 and zeros, and the selection is dropped, which repaints item 4 as unselected.
    QTest::mouseClick(ctrl->viewport(), Qt::RightButton, {}, QPoint(100, 75));
    n = owner.Of(ACN_RCLICK).at(0);
    EXPECT_EQ(n.iItem, -1) << "no item there";
    EXPECT_EQ(n.uState, 0u);
    EXPECT_EQ(n.iRow, -1);
    EXPECT_EQ(n.iColumn, -1);
    EXPECT_EQ(n.lParam, 0);
    EXPECT_EQ(n.uKeyFlags, MK_RBUTTON);
    EXPECT_EQ(ctrl->GetSelectedItem(), -1);
    EXPECT_EQ(Pixel(50, 40), kItem);

    owner.notices.clear();
    QTest::mouseDClick(ctrl->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(owner.Of(ACN_DBLCLK).size(), 1u);
    EXPECT_EQ(owner.Of(ACN_DBLCLK).front().iItem, 0);
    EXPECT_EQ(owner.Of(ACN_DBLCLK).front().lParam, 100);

    owner.notices.clear();
    // Activation from code selects the item and sends the double-click notice without mouse data:
    // point 0, 0 and no key flags. Row and column are still filled in, item 5 being at row 1,
    // column 2.
    ctrl->ActivateItem(5);
    n = owner.Of(ACN_DBLCLK).at(0);
    EXPECT_EQ(n.pArrayCtrl, nullptr) << "the activation notice carries no control";
    EXPECT_EQ(n.iItem, 5);
    EXPECT_EQ(n.uState, 1u);
    EXPECT_EQ(n.iRow, 1);
    EXPECT_EQ(n.iColumn, 2);
    EXPECT_EQ(n.ptAction, QPoint(0, 0));
    EXPECT_EQ(n.uKeyFlags, 0u);
    EXPECT_EQ(n.lParam, 105);
    EXPECT_EQ(ctrl->GetSelectedItem(), 5);
    EXPECT_EQ(ctrl->GetItemState(5), ACIS_VISIBLE | ACIS_SELECTED);

    owner.notices.clear();
    ctrl->SelectItem(6);
    EXPECT_TRUE(owner.Of(ACN_CLICK).empty() && owner.Of(ACN_DBLCLK).empty()) << "selecting notifies nothing";
    EXPECT_EQ(owner.Of(ACN_DRAWITEM).size(), 2u) << "only the old and the new item are drawn";
}

TEST_F(ArrayCtrlTest, DrawNoticesCarryTheItemSurface) {
    Make(ACS_ITEMDATA, 130, 200, 0);
    ctrl->AddItem(42);
    const auto draws = owner.Of(ACN_DRAWITEM);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NE(draws[0].pDC, nullptr);
    EXPECT_EQ(draws[0].cxItem, 40);
    EXPECT_EQ(draws[0].cyItem, 30);
    EXPECT_EQ(draws[0].uState, ACIS_VISIBLE);
    EXPECT_EQ(draws[0].iItem, 0);
    EXPECT_EQ(draws[0].iRow, 0);
    EXPECT_EQ(draws[0].iColumn, 0);
    EXPECT_EQ(draws[0].lParam, 42);
}

TEST_F(ArrayCtrlTest, NothingIsDrawnWhileRedrawIsOff) {
    Make(ACS_ITEMDATA, 130, 200, 2);
    ctrl->SetRedraw(FALSE);
    for (int i = 0; i < 5; ++i)
        ctrl->AddItem(i);
    ctrl->SetItemSize(30, 20);
    ctrl->SetBkColor(RGB(1, 2, 3));
    ctrl->SelectItem(3);
    ctrl->DrawItem(3);
    EXPECT_TRUE(owner.Of(ACN_DRAWITEM).empty());
    EXPECT_EQ(ctrl->GetItemCount(), 7) << "the changes themselves take effect";
    ctrl->SetRedraw(TRUE);
    // The two items from Make and the five added here are drawn once each when redraw returns,
    // however many changes came between. The new item width counts as well: 130 / 30 gives four
    // columns.
    EXPECT_EQ(owner.Of(ACN_DRAWITEM).size(), 7u);
    EXPECT_EQ(ctrl->GetColumns(), 4);
}

TEST_F(ArrayCtrlTest, RemovingTheOnlyItemClearsTheView) {
    Make(ACS_ITEMDATA, 100, 60, 0);
    ctrl->SetColumns(1);
    ctrl->AddItem(7);
    ctrl->AddItem(8);
    ctrl->AddItem(9);
    // Three rows of 30 in a height of 60 leave something to scroll; starting from the bottom shows
    // that emptying the array really brings the position back to 0.
    ctrl->VertScroll(SB_BOTTOM);
    ASSERT_GT(ctrl->verticalScrollBar()->maximum(), 0);
    ASSERT_GT(ctrl->GetScrollPosition(SB_VERT), 0);
    ctrl->RemoveItem(1);
    ctrl->RemoveItem(0);
    EXPECT_EQ(Data(), std::vector<LPARAM>{9});
    owner.notices.clear();
    // The notice must carry the position and data word of the item that goes, so they have to be
    // taken before its record is erased.
    ctrl->RemoveItem(0);
    const auto deletes = owner.Of(ACN_DELETEITEM);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].iItem, 0);
    EXPECT_EQ(deletes[0].lParam, 9);
    EXPECT_EQ(deletes[0].uState, 0u);
    EXPECT_EQ(deletes[0].iRow, 0);
    EXPECT_EQ(deletes[0].iColumn, 0);
    EXPECT_EQ(ctrl->GetItemCount(), 0);
    EXPECT_EQ(ctrl->GetRows(), 0);
    EXPECT_EQ(ctrl->GetTotalHeight(), 0);
    EXPECT_EQ(ctrl->GetScrollPosition(SB_VERT), 0);
    EXPECT_EQ(ctrl->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(Pixel(5, 5), ColorFromRef(kBackground));
    EXPECT_EQ(ctrl->HitTest(QPoint(5, 5)), -1);
    ctrl->RemoveItem(0); // nothing left: ignored
    EXPECT_EQ(owner.Of(ACN_DELETEITEM).size(), 1u);

    // A fixed column count outlives the emptied array.
    ctrl->AddItem(1);
    ctrl->AddItem(2);
    EXPECT_EQ(ctrl->GetColumns(), 1);
    EXPECT_EQ(ctrl->GetRows(), 2);
}

TEST_F(ArrayCtrlTest, RemoveAllItemsNotifiesEveryItemInOrder) {
    Make(ACS_ITEMDATA, 130, 200, 3);
    ctrl->RemoveAllItems();
    const auto deletes = owner.Of(ACN_DELETEITEM);
    ASSERT_EQ(deletes.size(), 3u);
    // The indexes run 0, 1, 2: each item is announced under the place it had before the call, not
    // as 0 each time as repeated removal from the front would give.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(deletes[i].iItem, i);
        EXPECT_EQ(deletes[i].lParam, 100 + i);
    }
    EXPECT_EQ(ctrl->GetItemCount(), 0);
    EXPECT_EQ(ctrl->GetSelectedItem(), -1);
}

TEST_F(ArrayCtrlTest, ItemDataNeedsTheItemDataStyle) {
    Make(0, 130, 200, 3);
    EXPECT_EQ(ctrl->GetItemCount(), 3);
    // SetItemData returns the former value, and 0 also stands for a control without data words or
    // an index out of range. Neither the 101 passed when adding nor this 5 is kept, so the first
    // call after the style is on returns 0.
    EXPECT_EQ(ctrl->SetItemData(1, 5), 0);
    EXPECT_EQ(ctrl->GetItemData(1), 0);
    ctrl->PreSubclassWindow(); // a dialog's item always keeps data words
    EXPECT_EQ(ctrl->SetItemData(1, 5), 0);
    EXPECT_EQ(ctrl->SetItemData(1, 6), 5);
    EXPECT_EQ(ctrl->GetItemData(1), 6);
    EXPECT_EQ(ctrl->SetItemData(3, 1), 0) << "out of range";
}

TEST_F(ArrayCtrlTest, ScrollSizesAreAcceptedWithinTheirLimits) {
    Make(ACS_ITEMDATA, 200, 100, 30);
    ctrl->SetColumns(3);
    ASSERT_EQ(ctrl->GetTotalHeight(), 300);
    EXPECT_EQ(ctrl->GetScrollSize(SB_VERT, ACSS_LINE), 30) << "default: the item height";
    EXPECT_EQ(ctrl->GetScrollSize(SB_HORZ, ACSS_LINE), 40);
    EXPECT_EQ(ctrl->GetScrollSize(SB_VERT, ACSS_PAGE), ctrl->GetHeight());

    // The limits are line step below page step below total height, so the page step has to be set
    // first.
    EXPECT_FALSE(ctrl->SetScrollSize(SB_VERT, ACSS_LINE, 10)) << "no page step set yet";
    EXPECT_FALSE(ctrl->SetScrollSize(SB_VERT, ACSS_PAGE, 300)) << "not below the total height";
    EXPECT_FALSE(ctrl->SetScrollSize(SB_VERT, ACSS_PAGE, -1));
    EXPECT_TRUE(ctrl->SetScrollSize(SB_VERT, ACSS_PAGE, 50));
    EXPECT_FALSE(ctrl->SetScrollSize(SB_VERT, ACSS_LINE, 50)) << "not below the page step";
    EXPECT_TRUE(ctrl->SetScrollSize(SB_VERT, ACSS_LINE, 10));
    EXPECT_EQ(ctrl->GetScrollSize(SB_VERT, ACSS_LINE), 10);
    EXPECT_EQ(ctrl->GetScrollSize(SB_VERT, ACSS_PAGE), 50);

    // The steps set drive the scroll codes.
    const int last = 300 - ctrl->GetHeight();
    // The moves are cumulative, each starting where the one before ended: 3 lines of 10 go from 10
    // to 40, a page of 50 goes on to 90, and results outside 0 to last are clamped.
    const struct {
        int code;
        int n;
        int position;
    } moves[] = {
        {SB_LINEDOWN, 1, 10}, {SB_LINEDOWN, 3, 40},   {SB_PAGEDOWN, 1, 90},        {SB_LINEUP, 1, 80},
        {SB_PAGEUP, 2, 0},    {SB_LINEUP, 1, 0},      {SB_THUMBPOSITION, 123, 123}, {SB_THUMBPOSITION, 999, last},
        {SB_PAGEUP, 1, last - 50},
    };
    for (const auto& m : moves) {
        ctrl->VertScroll(m.code, m.n);
        EXPECT_EQ(ctrl->GetScrollPosition(SB_VERT), m.position) << m.code << " x " << m.n;
        EXPECT_EQ(ctrl->verticalScrollBar()->value(), m.position);
    }
    ctrl->VertScroll(SB_TOP);
    EXPECT_EQ(ctrl->GetScrollPosition(SB_VERT), 0);
    ctrl->VertScroll(SB_BOTTOM);
    EXPECT_EQ(ctrl->GetScrollPosition(SB_VERT), last);
    EXPECT_EQ(ctrl->HitTest(QPoint(5, ctrl->GetHeight() - 1)), 27) << "the last row at the bottom";
    EXPECT_TRUE(ctrl->IsVisible(27));
    EXPECT_FALSE(ctrl->IsVisible(0));
    EXPECT_EQ(ctrl->GetItemState(0), ACIS_HIDDEN);

    // Item 6 is in row 2, which starts at 60; reached from below, it comes to the top edge of the
    // view.
    ctrl->EnsureVisible(6);
    EXPECT_EQ(ctrl->GetScrollPosition(SB_VERT), 60);
    EXPECT_EQ(ctrl->HitTest(QPoint(5, 1)), 6);
    // The user dragging the bar moves the view too.
    ctrl->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(ctrl->GetScrollPosition(SB_VERT), 70);
    ctrl->verticalScrollBar()->setValue(150);
    EXPECT_EQ(ctrl->GetScrollPosition(SB_VERT), 150);
    // Position 150 / 30 puts row 5 at the top, and its first item is 15.
    EXPECT_EQ(ctrl->HitTest(QPoint(5, 1)), 15);
}

TEST_F(ArrayCtrlTest, TooltipsAskTheOwnerAndAreCutTo79Characters) {
    Make(ACS_ITEMDATA | ACS_TOOLTIPS, 130, 200, 7);
    // The tip is found by its object name, so renaming it in the control breaks this test.
    auto* tip = ctrl->findChild<QLabel*>(QStringLiteral("ArrayCtrlTip"));
    ASSERT_NE(tip, nullptr);
    ctrl->SelectItem(4);
    owner.tipText = QString(100, u'x');
    const QPoint at(50, 40);
    QHelpEvent help(QEvent::ToolTip, at, ctrl->viewport()->mapToGlobal(at));
    QApplication::sendEvent(ctrl->viewport(), &help);
    ASSERT_EQ(owner.tips.size(), 1u);
    const NMARRAYCTRLTIP& n = owner.tips[0];
    EXPECT_EQ(n.code, ACN_GETTIPTEXT);
    EXPECT_EQ(n.hwndFrom, ctrl);
    EXPECT_EQ(n.idFrom, 77u);
    EXPECT_EQ(n.pArrayCtrl, ctrl);
    EXPECT_EQ(n.iItem, 4);
    EXPECT_EQ(n.uState, ACIS_VISIBLE | ACIS_SELECTED);
    EXPECT_EQ(n.iRow, 1);
    EXPECT_EQ(n.iColumn, 1);
    EXPECT_EQ(n.lParam, 104);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), QString(79, u'x'));

    // Over no item nothing is asked and the tip goes.
    const QPoint empty(100, 75);
    QHelpEvent none(QEvent::ToolTip, empty, ctrl->viewport()->mapToGlobal(empty));
    QApplication::sendEvent(ctrl->viewport(), &none);
    EXPECT_EQ(owner.tips.size(), 1u);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(ArrayCtrlTest, CreateRefusesAnEmptyRectangle) {
    CArrayCtrl array;
    EXPECT_TRUE(CArrayCtrl::RegisterWindowClass());
    // A width of 0 is enough to refuse, though the height is valid.
    EXPECT_FALSE(array.Create(0, QRect(0, 0, 0, 10), &owner, 1, QSize(10, 10)));
    EXPECT_FALSE(array.IsCreated());
}

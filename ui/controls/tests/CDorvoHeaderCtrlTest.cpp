/*
 * Checks the header control of a report list: how columns hide, show and change place, how
 * dividers and titles react to the mouse, and what the column menu, the filter row, the painting
 * and the title measuring do. Tests work on a real list and read the outcome back through the list
 * and its header. Columns are named by their logical index, which stays the same when a column
 * moves; an order vector gives those indexes from left to right. Tests that aim at pixels show the
 * window first, so that the positions they ask for are laid out. Steps inside a test build on each
 * other, so moving one changes what the later ones expect.
 */
#include "ListTestSupport.h"

#include "controls/CDorvoHeaderFilterEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CDorvoListOwner.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

using T = CDorvoListColumnInfo;
using H = CDorvoHeaderCtrl;

namespace {

// Five columns 60, 90, 70, 80, 90 pixels wide (each wider than its title); column 0 cannot
// be removed.
void BuildHeaderList(CDorvoListCtrl& list) {
    // The trailing 0 of "Codice" is the removable flag. The other columns leave it out and can be
    // removed from the menu.
    AddColumns(list, {{"Codice", T::eText, 60, LVCFMT_LEFT, 0},
                      {"Descrizione", T::eText, 90},
                      {"Prezzo", T::eEuro, 70, LVCFMT_RIGHT},
                      {"Data", T::eDate, 80, LVCFMT_CENTER},
                      {"Note", T::eText, 90}});
}

// Widths by logical index, not by place on the screen: moving a column leaves this vector as it
// was, and a hidden column contributes 0.
std::vector<int> widths(CDorvoListCtrl& list) {
    std::vector<int> w;
    for (int c = 0; c < list.GetColumnCount(); ++c)
        w.push_back(list.GetColumnWidth(c));
    return w;
}

// Sends a mouse event straight to the widget and returns once it is handled, so the caller can
// check the result on its next line. As in Qt's own events, a move names no button of its own; the
// ones held down go in buttons, which is why a drag passes LeftButton there and a release passes
// NoButton.
void sendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

// A hidden column keeps its logical index but has width 0 and a place behind the visible ones.
// Showing it again puts it at its own index, or at the last visible place if that comes first.
TEST(CDorvoHeaderCtrl, HidingPutsAColumnBehindTheVisibleOnesAndShowingBringsItBack) {
    CDorvoListCtrl list;
    BuildHeaderList(list);
    H* header = list.GetHeaderCtrl();
    EXPECT_EQ(list.SetColumnVisible(1, FALSE), TRUE);
    EXPECT_EQ(list.GetColumnWidth(1), 0);
    EXPECT_EQ(Order(list), (std::vector<int>{0, 2, 3, 4, 1}));
    EXPECT_EQ(header->GetVisibleColumnCount(), 4);
    // The column hidden last goes to the very end, so column 1 slides from place 4 to place 3 to
    // make room for column 3.
    list.SetColumnVisible(3, FALSE);
    EXPECT_EQ(Order(list), (std::vector<int>{0, 2, 4, 1, 3}))
        << "the hidden ones fill the order from the back";

    list.SetColumnWidth(4, 200); // a width of the user's: showing takes the inserted width
    list.SetColumnVisible(3, TRUE);
    EXPECT_EQ(list.GetColumnWidth(3), 80);
    EXPECT_EQ(Order(list), (std::vector<int>{0, 2, 4, 3, 1})) << "position min(3, 4 - 1)";
    list.SetColumnVisible(1, TRUE);
    EXPECT_EQ(list.GetColumnWidth(1), 90);
    EXPECT_EQ(Order(list), (std::vector<int>{0, 1, 2, 4, 3})) << "position min(1, 5 - 1)";
    EXPECT_EQ(list.GetColumnWidth(4), 200);

    // Nothing changes for a state already in force; FALSE outside the items.
    EXPECT_EQ(header->ShowColumn(2, TRUE), TRUE);
    EXPECT_EQ(Order(list), (std::vector<int>{0, 1, 2, 4, 3}));
    EXPECT_EQ(header->ShowColumn(5, TRUE), FALSE);
    EXPECT_EQ(header->ShowColumn(-1, FALSE), FALSE);

    // An order naming hidden columns early still puts the visible ones first.
    list.SetColumnVisible(2, FALSE);
    // Column 2 is hidden, so it drops from the front to the back while 4, 0, 3, 1 keep their
    // sequence.
    const int order[] = {2, 4, 0, 3, 1};
    EXPECT_EQ(header->SetColumnOrder(5, order), TRUE);
    EXPECT_EQ(Order(list), (std::vector<int>{4, 0, 3, 1, 2}));
    // The count has to match the five columns; an order of four is refused and the one in force
    // stays.
    EXPECT_EQ(header->SetColumnOrder(4, order), FALSE);
    // IndexToOrder goes from logical index to place: in 4, 0, 3, 1, 2 column 0 stands at place 1.
    // An unknown column gives -1.
    EXPECT_EQ(list.IndexToOrder(0), 1);
    EXPECT_EQ(list.IndexToOrder(9), -1);

    // A descriptor inserted hidden gives a hidden column.
    CDorvoListColumnInfo hidden = MakeColumn({"Id", T::eInteger, 40, LVCFMT_LEFT, 0, 0}, 5);
    // The last 0 of the descriptor is its visible flag. The shown width is 0 while the descriptor
    // keeps 40, the width to use when the column is shown.
    ASSERT_EQ(list.InsertColumn(5, hidden), 5);
    EXPECT_EQ(list.GetColumnVisible(5), 0);
    EXPECT_EQ(list.GetColumnWidth(5), 0);
    CDorvoListColumnInfo stored;
    ASSERT_TRUE(list.GetColumn(5, stored));
    EXPECT_EQ(stored.cx, 40);
}

// Hidden columns have no width, so their right edges fall together with that of the last visible
// column before them. The lookup turns such an edge into the visible column a drag there should
// size.
TEST(CDorvoHeaderCtrl, TheVisibleColumnADividerCloses) {
    CDorvoListCtrl list;
    BuildHeaderList(list);
    list.SetColumnVisible(2, FALSE);
    list.SetColumnVisible(4, FALSE); // order 0 1 3 2 4
    H* header = list.GetHeaderCtrl();
    EXPECT_EQ(header->GetClosingVisibleColumn(1), 1);
    // Columns 2 and 4 stand behind column 3 in the order 0 1 3 2 4, so both edges belong to column
    // 3.
    EXPECT_EQ(header->GetClosingVisibleColumn(4), 3);
    EXPECT_EQ(header->GetClosingVisibleColumn(2), 3);
    EXPECT_EQ(header->GetClosingVisibleColumn(9), -1);
    list.SetColumnVisible(0, FALSE);
    list.SetColumnVisible(1, FALSE);
    list.SetColumnVisible(3, FALSE);
    // With no visible column left there is nothing to size, and the answer is -1 as for an unknown
    // column.
    EXPECT_EQ(header->GetClosingVisibleColumn(4), -1);
}

// A and B fill x 0 to 200 and the closed C sits at x 200 with no width. The two sides of that one
// edge therefore belong to different columns, and the drag has to pick B from either side.
TEST(CDorvoHeaderCtrl, DividerDraggingNeverOpensAHiddenColumn) {
    CDorvoListCtrl list;
    AddColumns(list, {{"A", T::eText, 100}, {"B", T::eText, 100}, {"C", T::eText, 100}});
    AddRow(list, {"a", "un testo molto, molto più lungo della colonna", "c"});
    list.SetColumnVisible(2, FALSE);
    ASSERT_TRUE(ShowActive(list));
    H* header = list.GetHeaderCtrl();
    QWidget* vp = header->viewport();
    const int y = header->GetTitleRowRect().center().y();
    int item = -1;

    // Two pixels right of the edge the hit falls on the closed C, two pixels left of it on B's own
    // divider. The hit test reports the difference even though dragging treats both as B.
    EXPECT_EQ(header->HitTest(QPoint(202, y), &item), HHT_ONDIVOPEN);
    EXPECT_EQ(item, 2);
    EXPECT_EQ(header->HitTest(QPoint(198, y), &item), HHT_ONDIVIDER);
    EXPECT_EQ(item, 1);
    EXPECT_EQ(header->HitTest(QPoint(150, y), &item), HHT_ONHEADER);
    EXPECT_EQ(item, 1);

    // Right of B's divider, over the hidden C: B grows, C stays closed.
    sendMouse(vp, QEvent::MouseMove, QPoint(202, y), Qt::NoButton);
    EXPECT_EQ(vp->cursor().shape(), Qt::SplitHCursor);
    // The pointer travels from 202 to 252, and these 50 pixels are added to B: 100 becomes 150.
    // The 2 pixels between the pointer and the edge at the press do not count.
    sendMouse(vp, QEvent::MouseButtonPress, QPoint(202, y), Qt::LeftButton);
    sendMouse(vp, QEvent::MouseMove, QPoint(230, y), Qt::LeftButton);
    sendMouse(vp, QEvent::MouseMove, QPoint(252, y), Qt::LeftButton);
    sendMouse(vp, QEvent::MouseButtonRelease, QPoint(252, y), Qt::NoButton);
    EXPECT_EQ(widths(list), (std::vector<int>{100, 150, 0}));
    EXPECT_EQ(list.GetColumnVisible(2), 0);
    EXPECT_EQ(list.GetSortedColumn(), -1) << "a divider drag never sorts";

    // A plain divider: A shrinks, never below 0.
    sendMouse(vp, QEvent::MouseButtonPress, QPoint(101, y), Qt::LeftButton);
    // From 101 to -50 is 151 pixels to the left, more than A's 100, so the width stops at 0.
    sendMouse(vp, QEvent::MouseMove, QPoint(-50, y), Qt::LeftButton);
    sendMouse(vp, QEvent::MouseButtonRelease, QPoint(-50, y), Qt::NoButton);
    EXPECT_EQ(widths(list), (std::vector<int>{0, 150, 0}));
    // Puts B's right edge back at 100 + 150 = 250, where the double click at 252 expects it.
    list.SetColumnWidth(0, 100);

    // A double click there fits the visible column to its content.
    sendMouse(vp, QEvent::MouseButtonDblClick, QPoint(252, y), Qt::LeftButton);
    const int fitted = list.GetColumnWidth(1);
    EXPECT_GT(fitted, 200);
    EXPECT_EQ(list.GetColumnWidth(2), 0);
    // Away from the dividers and with no button held, the cursor returns to the arrow and the
    // title under the pointer becomes the hot one.
    sendMouse(vp, QEvent::MouseMove, QPoint(50, y), Qt::NoButton);
    EXPECT_EQ(vp->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(header->GetHotItem(), 0);
}

// The hidden D must remain behind the visible columns even when a title is dropped far to the
// right of them.
TEST(CDorvoHeaderCtrl, ATitleDraggedPastTheLastVisibleColumnStaysLastAmongThem) {
    CDorvoListCtrl list;
    AddColumns(list,
               {{"A", T::eText, 100}, {"B", T::eText, 100}, {"C", T::eText, 100}, {"D", T::eText, 100}});
    list.SetColumnVisible(3, FALSE);
    ASSERT_TRUE(ShowActive(list));
    H* header = list.GetHeaderCtrl();
    QWidget* vp = header->viewport();
    const int y = header->GetTitleRowRect().center().y();
    sendMouse(vp, QEvent::MouseButtonPress, QPoint(40, y), Qt::LeftButton);
    // Carries the pointer in steps of 20 from inside A to x 420, well past the visible columns,
    // which end at 300. A lands at place 2, in front of D.
    for (int x = 60; x <= 420; x += 20)
        sendMouse(vp, QEvent::MouseMove, QPoint(x, y), Qt::LeftButton);
    sendMouse(vp, QEvent::MouseButtonRelease, QPoint(420, y), Qt::NoButton);
    EXPECT_EQ(Order(list), (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(list.GetSortedColumn(), -1) << "a dragged title does not sort";
}

// Runs the column menu's commands by id, without opening it. The order carries over from one
// command to the next until the restore command.
TEST(CDorvoHeaderCtrl, ColumnMenuCommands) {
    CDorvoListCtrl list;
    BuildHeaderList(list);
    AddRow(list, {"1", "una descrizione lunga quanto basta", "10.5", "01/02/2024", ""});
    list.SetColumnVisible(4, FALSE); // order 0 1 2 3 4
    list.resize(500, 200);
    H* header = list.GetHeaderCtrl();

    EXPECT_EQ(header->CreateColumnMenu(1), nullptr) << "the column menu is off by default";
    // While the menu is off its commands do nothing either; otherwise column 1 would have moved to
    // place 2.
    header->OnColumnMenuCommand(H::ID_MOVE_RIGHT, 1);
    EXPECT_EQ(Order(list), (std::vector<int>{0, 1, 2, 3, 4}));
    list.EnableColumnMenu(true);

    // The test owns the returned menu, and the unique_ptr deletes it together with its submenu.
    std::unique_ptr<QMenu> menu(header->CreateColumnMenu(1));
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, QStringList({"Adatta colonna al contenuto", "Adatta colonne al contenuto",
                                  "Proporziona colonne", "Rispristina colonne", "Sposta a sinistra",
                                  "Sposta a destra", "Ordina colonne...", "-", "Colonne"}));
    QMenu* columns = menu->actions().last()->menu();
    ASSERT_NE(columns, nullptr);
    QStringList entries;
    // Each entry is read as title, command id and check mark. The id is the logical column plus 1,
    // so "Note", column 4, carries 5, and its 0 shows that it is hidden.
    for (QAction* a : columns->actions())
        entries << QStringLiteral("%1:%2:%3").arg(a->text()).arg(a->data().toInt()).arg(a->isChecked());
    EXPECT_EQ(entries, QStringList({"Descrizione:2:1", "Prezzo:3:1", "Data:4:1", "Note:5:0"}))
        << "a column that cannot be removed is not offered";

    // A command id, the column it is applied to (-1 for none) and the order expected afterwards.
    struct Step {
        int id;
        int column;
        std::vector<int> order;
    };
    // The steps are cumulative: each starts from the order the one before it left. In the first,
    // the neighbour to the right of column 3 is the hidden column 4, so there is no visible place
    // to move to.
    const Step steps[] = {
        {H::ID_MOVE_RIGHT, 3, {0, 1, 2, 3, 4}}, // the last visible column
        {H::ID_MOVE_LEFT, 0, {0, 1, 2, 3, 4}},  // column 0 never moves
        {H::ID_MOVE_RIGHT, 0, {0, 1, 2, 3, 4}},
        {H::ID_MOVE_LEFT, 2, {0, 2, 1, 3, 4}},
        {H::ID_MOVE_RIGHT, 1, {0, 2, 3, 1, 4}},
        {H::ID_MOVE_RIGHT, -1, {0, 2, 3, 1, 4}}, // no column under the mouse
        {5, -1, {0, 2, 3, 1, 4}},                // "Note" shown at min(4, 4)
        {3, -1, {0, 3, 1, 4, 2}},                // "Prezzo" hidden
        {1, -1, {0, 3, 1, 4, 2}},                // column 0 is not removable: no change
    };
    for (const Step& s : steps) {
        header->OnColumnMenuCommand(s.id, s.column);
        EXPECT_EQ(Order(list), s.order) << "command " << s.id << " on column " << s.column;
    }
    // The first visible column moves no further left.
    list.GetHeaderCtrl()->moveSection(list.IndexToOrder(3), 0);
    // Column 3 was just put at place 0 through moveSection, in front of column 0. That makes it
    // the first visible column, and the command leaves the order alone.
    header->OnColumnMenuCommand(H::ID_MOVE_LEFT, 3);
    EXPECT_EQ(Order(list), (std::vector<int>{3, 0, 1, 4, 2}));

    // Restoring also shows "Prezzo" again, which a step above had hidden, and brings back the
    // widths given at insertion.
    header->OnColumnMenuCommand(H::ID_RESTORE_COLUMNS, -1);
    EXPECT_EQ(Order(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(widths(list), (std::vector<int>{60, 90, 70, 80, 90}));

    header->OnColumnMenuCommand(H::ID_AUTOSIZE_COLUMN, 0);
    EXPECT_EQ(list.GetColumnWidth(0), 60) << "column 0 is never auto-sized from the menu";
    header->OnColumnMenuCommand(H::ID_AUTOSIZE_COLUMN, 1);
    EXPECT_GT(list.GetColumnWidth(1), 100);
    // Unlike the command for a single column, this one sizes column 0 too: its cell holds just "1"
    // and needs less than 60. The content counts here and not the title, which is why "Note" can
    // shrink to 10.
    header->OnColumnMenuCommand(H::ID_AUTOSIZE_COLUMNS, -1);
    EXPECT_EQ(list.GetColumnWidth(4), 10) << "an empty column gets the 10-pixel minimum";
    EXPECT_LT(list.GetColumnWidth(0), 60);
}

// The visible columns share the viewport's width in proportion to their present widths; a hidden
// one takes no part and stays at 0.
TEST(CDorvoHeaderCtrl, ProportionalSizingFillsTheWidthEvenFromZeroWidths) {
    CDorvoListCtrl list;
    AddColumns(list, {{"A", T::eText, 100}, {"B", T::eText, 300}, {"C", T::eText, 50, LVCFMT_LEFT, 1, 0}});
    list.resize(500, 200);
    list.show();
    // Read after show, when the viewport has its real size. The widths 100 and 300 add up to 400,
    // so A gets a quarter and B three quarters: a viewport of 496 would give 124 and 372.
    const int client = list.viewport()->width();
    list.AutoProportionalSizeColumns();
    EXPECT_EQ(widths(list), (std::vector<int>{client / 4, client * 3 / 4, 0}));

    // Every visible column of width 0: no proportions to keep, equal shares, no division by zero.
    list.SetColumnWidth(0, 0);
    list.SetColumnWidth(1, 0);
    list.AutoProportionalSizeColumns();
    EXPECT_EQ(widths(list), (std::vector<int>{client / 2, client / 2, 0}));
    list.SetColumnVisible(0, FALSE);
    list.SetColumnVisible(1, FALSE);
    list.AutoProportionalSizeColumns(); // no visible column: nothing to do
    EXPECT_EQ(widths(list), (std::vector<int>{0, 0, 0}));
}

// Goes through the real popup: a context menu event on a title has to open the menu for that
// column and carry out the entry picked there.
TEST(CDorvoHeaderCtrl, ARightClickOpensTheMenuAndRunsTheChosenCommand) {
    CDorvoListCtrl list;
    BuildHeaderList(list);
    list.EnableColumnMenu(true);
    ASSERT_TRUE(ShowActive(list));
    H* header = list.GetHeaderCtrl();
    QStringList seen;
    // Queued before the event is sent, because the open menu holds up sendEvent until it closes.
    // The timer fires meanwhile, makes the wanted entry active and presses Return to run it. With
    // no popup it leaves at once, and the checks below fail instead of the test crashing.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions()) {
            seen << a->text();
            if (a->data().toInt() == H::ID_MOVE_RIGHT)
                menu->setActiveAction(a);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // The centre of column 1's title decides the column the command works on, so column 1 trades
    // places with column 2.
    const QPoint at = header->GetTitleCellRect(1).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
    QApplication::sendEvent(header->viewport(), &event);
    EXPECT_TRUE(seen.contains(QStringLiteral("Sposta a destra")));
    EXPECT_EQ(Order(list), (std::vector<int>{0, 2, 1, 3, 4}));

    list.EnableColumnMenu(false);
    bool opened = false;
    // Closes a popup that should not be there, so a failure shows up in the flag and does not
    // leave the test waiting in a menu.
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    QApplication::sendEvent(header->viewport(), &event);
    // Lets the timer run before the flag is read, and while the variables it refers to still
    // exist.
    QApplication::processEvents();
    EXPECT_FALSE(opened);
}

namespace {

// A window answering the filter changes of its list.
class FilterOwner : public QWidget, public CDorvoListOwner {
public:
    // Records the column and the text. A null pointer, sent when the edit is cancelled, is written
    // as "<null>" to tell it from a filter emptied on purpose. The answer decides the outcome: 1
    // lets the new text in, 0 keeps the old one.
    int OnListFilterChange(CDorvoListCtrl* list, int column, const QString* text) override {
        calls.push_back({column, text ? *text : QStringLiteral("<null>")});
        return answer;
    }
    int answer = 1;
    std::vector<std::pair<int, QString>> calls;
};

} // namespace

// Follows a filter text from the click that opens the editor, through the owner's answer, to the
// column's descriptor. The plain list has no filter row and serves as the measure for the header's
// height.
TEST(CDorvoHeaderCtrl, TheFilterRowEditsAColumnsFilterText) {
    CDorvoListCtrl plain;
    BuildHeaderList(plain);
    FilterOwner owner;
    auto* list = new CDorvoListCtrl(&owner);
    list->ShowFilterHeader(true);
    BuildHeaderList(*list);
    list->setGeometry(0, 0, 500, 200);
    ASSERT_TRUE(ShowActive(owner, 500, 200));
    H* header = list->GetHeaderCtrl();
    EXPECT_EQ(header->sizeHint().height(), plain.GetHeaderCtrl()->sizeHint().height() + 20);
    EXPECT_EQ(header->height(), header->sizeHint().height());
    EXPECT_EQ(header->GetFilterRowRect().height(), 20);

    // Opens the editor by a click in the middle of the column's filter cell and returns it. The
    // result may be null, so callers check it before typing.
    auto openFilter = [&](int column) {
        const QPoint at = header->GetFilterCellRect(column).center();
        int item = -1;
        EXPECT_EQ(header->HitTest(at, &item), HHT_ONFILTER);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        return header->GetFilterEdit();
    };
    // Carries out pending deferred deletions now, so that a closed editor is gone before the
    // checks look for it.
    auto settle = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };

    CDorvoHeaderFilterEdit* edit = openFilter(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(header->GetFilterColumn(), 1);
    EXPECT_EQ(list->GetSortedColumn(), -1) << "a click in the filter row does not sort";
    EXPECT_TRUE(edit->hasFocus());
    QTest::keyClicks(edit, QStringLiteral("ros"));
    // Return hands the text to the owner and, as the answer is 1, stores it in the descriptor. The
    // editor then closes and the focus goes back to the list.
    QTest::keyClick(edit, Qt::Key_Return);
    settle();
    ASSERT_EQ(owner.calls.size(), 1u);
    EXPECT_EQ(owner.calls[0], std::make_pair(1, QStringLiteral("ros")));
    CDorvoListColumnInfo info;
    ASSERT_TRUE(list->GetColumn(1, info));
    EXPECT_EQ(info.m_filterText, QStringLiteral("ros"));
    EXPECT_EQ(header->GetFilterEdit(), nullptr);
    EXPECT_EQ(header->GetFilterColumn(), -1);
    EXPECT_TRUE(list->hasFocus());

    // Escape cancels: the owner hears a null text and the filter stays.
    edit = openFilter(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("ros"));
    // The editor reopens with the stored text fully selected, so typing replaces it.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("ros"));
    QTest::keyClicks(edit, QStringLiteral("bianchi"));
    QTest::keyClick(edit, Qt::Key_Escape);
    settle();
    ASSERT_EQ(owner.calls.size(), 2u);
    EXPECT_EQ(owner.calls[1].second, QStringLiteral("<null>"));
    ASSERT_TRUE(list->GetColumn(1, info));
    EXPECT_EQ(info.m_filterText, QStringLiteral("ros"));

    // An owner answering 0 keeps the old text; Tab ends the edit too.
    owner.answer = 0;
    edit = openFilter(3);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("2024"));
    QTest::keyClick(edit, Qt::Key_Tab);
    settle();
    ASSERT_EQ(owner.calls.size(), 3u);
    EXPECT_EQ(owner.calls[2], std::make_pair(3, QStringLiteral("2024")));
    ASSERT_TRUE(list->GetColumn(3, info));
    EXPECT_TRUE(info.m_filterText.isEmpty());

    // The title part of the same column still sorts.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->GetTitleCellRect(3).center());
    EXPECT_EQ(list->GetSortedColumn(), 3);
}

TEST(CDorvoHeaderCtrl, PaintsSortMarksAndHotTitles) {
    CDorvoListCtrl list;
    BuildHeaderList(list);
    ASSERT_TRUE(ShowActive(list));
    H* header = list.GetHeaderCtrl();
    // Takes a new picture of the header at each call and cuts out one title, so two calls can be
    // compared pixel by pixel.
    auto title = [&](int column) {
        return header->viewport()->grab().toImage().copy(header->GetTitleCellRect(column));
    };
    const QImage plain = title(1);
    // The second argument is the direction: 1 ascending, 2 descending, 0 together with column -1
    // for no sorting.
    list.SetSortedColumn(1, 1);
    const QImage ascending = title(1);
    list.SetSortedColumn(1, 2);
    const QImage descending = title(1);
    EXPECT_NE(plain, ascending);
    EXPECT_NE(ascending, descending);
    list.SetSortedColumn(-1, 0);
    // With the mark removed the title must look exactly as before.
    EXPECT_EQ(title(1), plain);

    const QImage cold = title(2);
    sendMouse(header->viewport(), QEvent::MouseMove, header->GetTitleCellRect(2).center(), Qt::NoButton);
    EXPECT_EQ(header->GetHotItem(), 2);
    EXPECT_NE(title(2), cold);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(header, &leave);
    EXPECT_EQ(header->GetHotItem(), -1);
}

// A column sized in pixels is at least as wide as its title in the header's font, in DejaVu
// Sans as on every machine ("Sigla" never shows as "Si…"); width 0 stays hidden.
TEST(CDorvoHeaderCtrl, AColumnIsAtLeastAsWideAsItsTitle) {
    CDorvoListCtrl list;
    // The first two widths are too small for their titles and are raised; the 90 of "N" is ample
    // and stays.
    AddColumns(list, {{"Sigla", T::eText, 12}, {"Descrizione della provincia", T::eText, 40}, {"N", T::eText, 90}});
    H* header = list.GetHeaderCtrl();
    const QFontMetrics fm(header->font());
    EXPECT_GT(list.GetColumnWidth(0), fm.horizontalAdvance("Sigla"));
    EXPECT_GT(list.GetColumnWidth(1), fm.horizontalAdvance("Descrizione della provincia"));
    EXPECT_EQ(list.GetColumnWidth(2), 90) << "a wide column keeps its width";
    // The width given in place of 12 is exactly what TitleWidth returns, which is more than the
    // bare text.
    EXPECT_EQ(header->TitleWidth("Sigla"), list.GetColumnWidth(0));
}

// The view shows the list's own header, of the kind the list asks for (an editable list's
// ShowEditableHeader, changed before the first column, still decides it), and no other
// horizontal header; a click on a title sorts once.
TEST(CDorvoHeaderCtrl, TheViewShowsTheListsOwnHeaderOfTheKindAsked) {
    // A name for the trace, a function that builds a new list for the case and the class name its
    // header must have.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CDorvoListCtrl>()> make;
        const char* kind;
    };
    // The argument selects the constructor: nullptr gives an editable list with its band, false
    // one without.
    const Case cases[] = {
        {"report list", [] { return std::make_unique<CDorvoListCtrl>(); }, "CDorvoHeaderCtrl"},
        {"editable list", [] { return std::make_unique<CDorvoListEditableCtrl>(nullptr); },
         "CDorvoHeaderEditableCtrl"},
        {"editable list without band", [] { return std::make_unique<CDorvoListEditableCtrl>(false); },
         "CDorvoHeaderCtrl"},
        {"band taken away after construction",
         [] {
             auto list = std::make_unique<CDorvoListEditableCtrl>(nullptr);
             list->ShowEditableHeader(false);
             return list;
         },
         "CDorvoHeaderCtrl"},
        {"band asked after construction",
         [] {
             auto list = std::make_unique<CDorvoListEditableCtrl>(false);
             list->ShowEditableHeader(true);
             return list;
         },
         "CDorvoHeaderEditableCtrl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDorvoListCtrl> list = c.make();
        // as_const selects the const GetHeaderCtrl, which shows that no header is attached yet.
        // Until then its kind can still change, as the last two cases need.
        EXPECT_EQ(std::as_const(*list).GetHeaderCtrl(), nullptr) << "attached at the set-up";
        BuildHeaderList(*list);
        for (int r = 0; r < 3; ++r) {
            // Column 0 receives 3, 2, 1 from the top, so an ascending sort visibly puts "1" first.
            list->InsertItem(r, QString::number(3 - r));
            list->SetItemText(r, 1, QString::number(r));
        }
        H* header = list->GetHeaderCtrl();
        ASSERT_NE(header, nullptr);
        EXPECT_STREQ(header->metaObject()->className(), c.kind);
        EXPECT_EQ(list->horizontalHeader(), header);
        EXPECT_EQ(header->GetListCtrl(), list.get());
        int horizontal = 0;
        // A header that was replaced but left among the children would raise this count to 2.
        // Vertical headers are passed over.
        for (const QHeaderView* h : list->findChildren<QHeaderView*>())
            horizontal += h->orientation() == Qt::Horizontal ? 1 : 0;
        EXPECT_EQ(horizontal, 1);
        EXPECT_EQ(header->count(), 5);
        EXPECT_EQ(list->GetColumnWidth(1), 90);
        // Emits the signal without a mouse click. Ascending order afterwards shows that the list
        // sorted.
        emit header->sectionClicked(0);
        EXPECT_EQ(list->GetSortedColumn(), 0);
        EXPECT_TRUE(header->IsSortAscending());
        EXPECT_EQ(list->GetItemText(0, 0), "1");
    }
}

// The header measures its titles in its current font: after a font change it measures as a
// header made in that font does, and back in the first font as before.
TEST(CDorvoHeaderCtrl, TheHeaderMeasuresItsTitlesInItsCurrentFont) {
    CDorvoListCtrl list;
    BuildHeaderList(list);
    list.resize(600, 300);
    list.show();
    QApplication::processEvents();
    H* header = list.GetHeaderCtrl();
    const QSize small = header->sizeHint();
    const QFont original = list.font();
    const int smallTop = list.viewport()->geometry().top();

    QFont big = list.font();
    big.setPointSize(big.pointSize() * 2);
    list.setFont(big);
    // A second list that has the big font before its columns come serves as the reference for the
    // one whose font changed later.
    CDorvoListCtrl fresh;
    fresh.setFont(big);
    BuildHeaderList(fresh);
    EXPECT_EQ(header->sizeHint(), fresh.GetHeaderCtrl()->sizeHint());
    EXPECT_GT(header->sizeHint().width(), small.width()) << "the widest title grew with the font";
    EXPECT_GT(header->sizeHint().height(), small.height());
    // The new header height reaches the viewport with the pending events, so they run before its
    // position is read.
    QApplication::processEvents();
    EXPECT_GT(list.viewport()->geometry().top(), smallTop) << "the rows start under the taller header";

    list.setFont(original);
    EXPECT_EQ(header->sizeHint(), small);
}

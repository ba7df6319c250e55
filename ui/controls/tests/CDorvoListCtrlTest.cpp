/*
 * Checks the report list itself: display formats, cell access, moving rows, changing columns,
 * searching, selecting, mouse and keyboard input, row images and the notices sent to an owner.
 * Tests fill a small list and read it back by row and logical column, and where painting or clicks
 * matter they show it first. A row has cells just for the columns that existed when it was added
 * or were later inserted in front of them, so a cell can be missing inside the valid range;
 * several tests build on that. Typing tests run on a replaced clock, which is shared state and has
 * to be reset afterwards.
 */
#include "ListTestSupport.h"

#include "controls/CDorvoListItemDelegate.h"
#include "controls/CDorvoListOwner.h"
#include "platform/CClock.h"
#include "platform/COleDateTime.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include <gtest/gtest.h>

using T = CDorvoListColumnInfo;

namespace {

// Restores the real clock when a test that set it ends.
struct ClockGuard {
    // Runs on each way out of the test, also when an ASSERT leaves it early, so later tests do not
    // inherit the fixed time.
    ~ClockGuard() { CClock::Reset(); }
};

} // namespace

// The cell stores plain text with a decimal point; the format is applied when the model is asked
// for the display text.
TEST(CDorvoListCtrl, DisplayFormatsFollowTheColumnTypeInItalian) {
    struct Case {
        T::EType type;
        const char* stored;
        QString shown;
    };
    // Thousands get a point and decimals a comma, with no padding: 0.5 shows as 0,5. A minus goes
    // in front of the euro sign, a percentage is not multiplied by 100, and an empty cell shows
    // neither sign. Integers and plain text stay as stored, without grouping.
    const Case cases[] = {
        {T::eDecimal, "1234567.89", "1.234.567,89"},
        {T::eDecimal, "-1234567", "-1.234.567"},
        {T::eDecimal, "-1234.5", "-1.234,5"},
        {T::eDecimal, "123", "123"},
        {T::eDecimal, "1234", "1.234"},
        {T::eEuro, "-1234.56", QStringLiteral("-\u20AC 1.234,56")},
        {T::eEuro, "0.5", QStringLiteral("\u20AC 0,5")},
        {T::eEuro, "", ""},
        {T::eCurrency, "1000000", QStringLiteral("\u20AC 1.000.000")},
        {T::ePercent, "0.5", "0,5%"},
        {T::ePercent, "1250", "1.250%"},
        {T::ePercent, "", ""},
        {T::eText, "1234.5", "1234.5"},
        {T::eInteger, "1234567", "1234567"},
        {T::eDate, "01/02/2024", "01/02/2024"},
        {T::eDateTime, "01/02/2024 10:20:30", "01/02/2024 10:20:30"},
        {T::eTime, "10:20:30", "10:20:30"},
    };
    for (const Case& c : cases) {
        // The type belongs to the column, so each case gets a list of its own.
        CDorvoListCtrl list;
        AddColumns(list, {{"Valore", c.type, 120}});
        list.InsertItem(0, QString::fromLatin1(c.stored));
        const QModelIndex index = list.model()->index(0, 0);
        EXPECT_EQ(list.model()->data(index, Qt::DisplayRole).toString(), c.shown)
            << c.stored << " type " << c.type;
        // The cell keeps the unformatted text.
        EXPECT_EQ(list.GetItemText(0, 0), QString::fromLatin1(c.stored));
    }
}

// Compares the painted cells with each other, which needs no stored picture. The rows hold 1, 0,
// 7, empty and 1, so rows 0, 2 and 4 must look alike, and rows 1 and 3 likewise.
TEST(CDorvoListCtrl, CheckBoxColumnDrawsACheckedBoxForAnyNonZeroInteger) {
    CDorvoListCtrl list;
    AddColumns(list, {{"Descrizione", T::eText, 100}, {"Attivo", T::eCheckBox, 60}});
    for (const char* value : {"1", "0", "7", "", "1"})
        AddRow(list, {"riga", QString::fromLatin1(value)});
    ASSERT_TRUE(ShowActive(list));
    list.SetExtendedStyle(0); // no grid lines between the cells compared
    const QImage shot = list.viewport()->grab().toImage();
    // Cuts column 1 of a row out of the one picture taken above. That picture does not follow
    // later changes, hence the new grab at the end.
    auto cell = [&](int row) { return shot.copy(list.visualRect(list.model()->index(row, 1))); };
    EXPECT_EQ(cell(0), cell(2)) << "1 and 7 are both checked";
    EXPECT_EQ(cell(0), cell(4));
    EXPECT_NE(cell(0), cell(1)) << "0 is unchecked";
    EXPECT_EQ(cell(1), cell(3)) << "an empty cell is unchecked";
    list.SetItemText(1, 1, QStringLiteral("1"));
    list.viewport()->repaint();
    // Row 1 went from 0 to 1 and must now match the checked box of row 0 in the first picture.
    EXPECT_EQ(list.viewport()->grab().toImage().copy(list.visualRect(list.model()->index(1, 1))), cell(0));
}

// Reading outside the list gives a neutral value and writing there is ignored. The same holds for
// a cell that its row never received.
TEST(CDorvoListCtrl, OutOfRangeRowsColumnsAndCellsAnswerNeutrally) {
    CDorvoListCtrl list;
    AddColumns(list, {{"A"}, {"B"}});
    AddRow(list, {"a0", "b0"});
    AddColumns(list, {{"C"}}); // row 0 has no cell for it
    AddRow(list, {"a1", "b1", "c1"});
    list.SetItemData(0, 0, 42);

    struct Cell {
        int row;
        int column;
    };
    // In turn: a row before the first, a row past the last, a column past the last, a negative
    // column, and the missing cell of row 0 under the later column C.
    for (const Cell c : {Cell{-1, 0}, Cell{2, 0}, Cell{0, 3}, Cell{0, -1}, Cell{0, 2}}) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        // The text is null, not just empty: that is how a caller tells a missing cell from one
        // that holds an empty text.
        EXPECT_TRUE(list.GetItemText(c.row, c.column).isNull());
        EXPECT_EQ(list.GetItemImage(c.row, c.column), -1);
        EXPECT_EQ(list.GetItemStateImage(c.row, c.column), -1);
        EXPECT_EQ(list.GetItemData(c.row, c.column), 0u);
        EXPECT_EQ(list.GetItemBkColor(c.row, c.column), CLR_NONE);
        EXPECT_EQ(list.GetItemCheck(c.row, c.column), 0);
        EXPECT_EQ(list.GetItemLong(c.row, c.column), 0);
        EXPECT_EQ(list.GetItemDateTime(c.row, c.column).GetStatus(), COleDateTime::null);
        EXPECT_FALSE(list.SetItemText(c.row, c.column, QStringLiteral("x")));
        // These two return nothing, so reading back is the way to see that they stored nothing.
        list.SetItemData(c.row, c.column, 7);
        list.SetItemImage(c.row, c.column, 3);
        EXPECT_EQ(list.GetItemData(c.row, c.column), 0u);
        EXPECT_TRUE(list.model()->data(list.model()->index(c.row, c.column)).toString().isEmpty());
    }
    // The writes to bad places must not have landed in a neighbouring cell: 42 is still there.
    EXPECT_EQ(list.GetItemData(0, 0), 42u);
    EXPECT_EQ(list.GetItemText(1, 2), QStringLiteral("c1"));
    EXPECT_FALSE(list.GetItemText(0, 1).isNull());
    for (int row : {-1, 2}) {
        EXPECT_EQ(list.GetItem(row), nullptr);
        EXPECT_FALSE(list.IsItemStrikeOut(row));
        EXPECT_FALSE(list.IsItemNull(row));
        EXPECT_FALSE(list.IsItemSelected(row));
        EXPECT_EQ(list.DeleteItem(row), FALSE);
    }
    // A text set on a missing cell still marks the row as set.
    list.SetItemNull(0, true);
    EXPECT_TRUE(list.IsItemNull(0));
    // The call fails because the cell is missing, yet it clears the row's null flag.
    EXPECT_FALSE(list.SetItemText(0, 2, QStringLiteral("x")));
    EXPECT_FALSE(list.IsItemNull(0));
    // Column descriptors.
    CDorvoListColumnInfo info;
    EXPECT_FALSE(list.GetColumn(3, info));
    EXPECT_FALSE(list.GetColumn(-1, info));
    EXPECT_EQ(list.GetColumnType(3), T::eNone);
    EXPECT_EQ(list.GetColumnEditType(-1), T::eEditNone);
    // The answer is TRUE even though there is no column 9, so it cannot be used to find out
    // whether a column exists.
    EXPECT_EQ(list.SetColumnRemovable(9, FALSE), TRUE);
    EXPECT_EQ(list.InsertColumn(-1, MakeColumn({"X"}, 0)), -1);
    // The cast names the overload that takes a column record; a null record is refused.
    EXPECT_EQ(list.InsertColumn(0, static_cast<const LVCOLUMN*>(nullptr)), -1);
    EXPECT_EQ(list.GetColumnCount(), 3);
}

// Covers the conversions between text and value and the return values of the check functions,
// which give the state before the call.
TEST(CDorvoListCtrl, CellValuesAndChecks) {
    CDorvoListCtrl list;
    AddColumns(list, {{"A"}, {"B"}});
    list.InsertItem(0, 1234L);
    // The flag chooses the part that is written: the date alone, the time alone, or both with 0.
    // The day comes first in the text.
    list.InsertItem(1, COleDateTime(2024, 2, 1, 10, 20, 30), VAR_DATEVALUEONLY);
    list.InsertItem(2, COleDateTime(2024, 2, 1, 10, 20, 30), VAR_TIMEVALUEONLY);
    list.InsertItem(3, COleDateTime(2024, 2, 1, 10, 20, 30), 0);
    EXPECT_EQ(ColumnTexts(list, 0), QStringList({"1234", "01/02/2024", "10:20:30", "01/02/2024 10:20:30"}));
    list.SetItemText(0, 1, -77L);
    EXPECT_EQ(list.GetItemLong(0, 1), -77);
    list.SetItemText(0, 1, QStringLiteral("12abc"));
    // Reading a number stops at the first character that does not belong to it, so "12abc" gives
    // 12.
    EXPECT_EQ(list.GetItemLong(0, 1), 12);
    EXPECT_EQ(list.GetItemDateTime(3, 0), COleDateTime(2024, 2, 1, 10, 20, 30));
    // A text that is no date gives the status invalid, while a missing cell gives null.
    EXPECT_EQ(list.GetItemDateTime(0, 1).GetStatus(), COleDateTime::invalid);

    // Checks: column 0 only when the list has check boxes.
    EXPECT_EQ(list.SetCheck(0, 1), 0);
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_EQ(list.SetItemCheck(0, 1, 1), 0);
    EXPECT_EQ(list.SetItemCheck(0, 1, 0), 1);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_CHECKBOXES);
    // The 0 proves that the call made before the style was set left nothing behind; the second
    // call then returns the 1 stored here.
    EXPECT_EQ(list.SetCheck(0, 1), 0);
    EXPECT_EQ(list.SetCheck(0, 1), 1);
    EXPECT_EQ(list.GetCheck(0), 1);

    list.SetItemStrikeOut(1, true);
    EXPECT_TRUE(list.IsItemStrikeOut(1));
    list.ToggleItemStrikeOut(1);
    EXPECT_FALSE(list.IsItemStrikeOut(1));
}

// Follows the rows through inserting, moving and deleting. Functions that place a row return its
// final index, or -1 when they refuse.
TEST(CDorvoListCtrl, InsertMoveAndDeleteRows) {
    CDorvoListCtrl list;
    AddColumns(list, {{"A"}, {"B"}});
    for (const char* t : {"r0", "r1", "r2", "r3"})
        AddRow(list, {QString::fromLatin1(t), QString::fromLatin1(t) + "b"});
    EXPECT_EQ(list.InsertItem(99, QStringLiteral("end")), 4); // past the end appends
    EXPECT_EQ(list.InsertItem(1, QStringLiteral("mid")), 1);
    EXPECT_EQ(list.InsertItem(-1, QStringLiteral("no")), -1);
    EXPECT_EQ(ColumnTexts(list, 0), QStringList({"r0", "mid", "r1", "r2", "r3", "end"}));
    // The inserted row also has an empty text under B, and it does not count as null.
    EXPECT_EQ(list.GetItemText(1, 1), QString(""));
    EXPECT_FALSE(list.IsItemNull(1));

    // Equal source and target return at once, before the range is looked at: 9 comes back although
    // there are six rows. Real moves beyond either end give -1.
    EXPECT_EQ(list.MoveItem(3, 3), 3);
    EXPECT_EQ(list.MoveItem(9, 9), 9);
    EXPECT_EQ(list.MoveItemUp(0), -1);
    EXPECT_EQ(list.MoveItemDown(5), -1);
    EXPECT_EQ(list.MoveItem(0, 6), -1);

    // A moved row keeps its record and its selection.
    CDorvoListCtrl::CItemInfo* record = list.GetItem(2);
    list.SelectItem(2, true);
    // Row 2 is "r1". It goes to the end, taking the selection and the focus along, then to the
    // front, and one step down to row 1, between "r0" and "mid".
    EXPECT_EQ(list.MoveItemLast(2), 5);
    EXPECT_EQ(list.GetItem(5), record);
    EXPECT_TRUE(list.IsItemSelected(5));
    EXPECT_FALSE(list.IsItemSelected(2));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 5);
    EXPECT_EQ(list.MoveItemFirst(5), 0);
    EXPECT_EQ(list.MoveItemDown(0), 1);
    EXPECT_EQ(ColumnTexts(list, 0), QStringList({"r0", "r1", "mid", "r2", "r3", "end"}));
    EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("r1b"));

    // Row 2 is now "mid", and the rest close the gap. The model's row count has to agree with the
    // list's own.
    EXPECT_EQ(list.DeleteItem(2), TRUE);
    EXPECT_EQ(ColumnTexts(list, 0), QStringList({"r0", "r1", "r2", "r3", "end"}));
    EXPECT_EQ(list.model()->rowCount(), 5);
    EXPECT_EQ(list.DeleteAllItems(), TRUE);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.model()->rowCount(), 0);
}

// Cells are found by logical column, so a column inserted or deleted in the middle has to shift
// the cells of the existing rows along with it.
TEST(CDorvoListCtrl, CellsStayUnderTheirColumnsWhenColumnsComeAndGo) {
    CDorvoListCtrl list;
    AddColumns(list, {{"A"}, {"B"}, {"C"}});
    AddRow(list, {"a", "b", "c"});
    // Inserted in front of existing cells: the row gets an empty cell there.
    list.InsertColumn(1, MakeColumn({"X"}, 1));
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("a"));
    EXPECT_EQ(list.GetItemText(0, 1), QString(""));
    EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("b"));
    EXPECT_EQ(list.GetItemText(0, 3), QStringLiteral("c"));
    // Appended: no cell for the existing row.
    list.InsertColumn(4, MakeColumn({"Y"}, 4));
    // Null and not empty: an appended column adds nothing to the rows already there.
    EXPECT_TRUE(list.GetItemText(0, 4).isNull());
    // Deleted: the cells after it keep their texts under their columns.
    EXPECT_EQ(list.DeleteColumn(1), TRUE);
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("b"));
    EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("c"));
    CDorvoListColumnInfo info;
    ASSERT_TRUE(list.GetColumn(1, info));
    EXPECT_EQ(info.m_title, QStringLiteral("B"));
    EXPECT_EQ(list.DeleteColumn(7), FALSE);
    EXPECT_EQ(list.DeleteAllColumns(), TRUE);
    EXPECT_EQ(list.GetColumnCount(), 0);
    // The header's own items and Qt's sections are counted separately, and both have to be gone.
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 0);
    EXPECT_EQ(list.GetHeaderCtrl()->count(), 0);
}

// The list keeps a copy of the descriptor it is given, and GetColumn fills a copy for the caller.
// Changing either has no effect on the column.
TEST(CDorvoListCtrl, ColumnDescriptorsAreCopiedAndKept) {
    CDorvoListCtrl list;
    CDorvoListColumnInfo info = MakeColumn({"Importo", T::eEuro, 90, LVCFMT_RIGHT}, 0);
    info.m_editType = T::eEditText;
    info.m_fontStyle = T::FontItalic;
    info.m_filterText = QStringLiteral("10");
    ASSERT_EQ(list.InsertColumn(0, info), 0);
    info.m_title = QStringLiteral("changed");
    CDorvoListColumnInfo stored;
    ASSERT_TRUE(list.GetColumn(0, stored));
    EXPECT_EQ(stored.m_title, QStringLiteral("Importo"));
    EXPECT_EQ(stored.m_type, T::eEuro);
    EXPECT_EQ(stored.m_editType, T::eEditText);
    EXPECT_EQ(stored.m_filterText, QStringLiteral("10"));
    EXPECT_EQ(stored.fmt, LVCFMT_RIGHT);
    EXPECT_EQ(list.GetColumnWidth(0), 90);

    // SetColumn changes the header item, never the stored descriptor's other fields.
    CDorvoListColumnInfo changed = stored;
    changed.cx = 150;
    changed.m_title = QStringLiteral("Totale");
    changed.m_type = T::eText;
    EXPECT_TRUE(list.SetColumn(0, changed));
    // There is just column 0 so far; SetColumn does not add one.
    EXPECT_FALSE(list.SetColumn(1, changed));
    EXPECT_EQ(list.GetColumnWidth(0), 150);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemText(0), QStringLiteral("Totale"));
    // The new width and title took effect, but the type in the changed descriptor was passed over:
    // the column is still a euro column.
    EXPECT_EQ(list.GetColumnType(0), T::eEuro);

    // From a bare column record: a text column.
    LVCOLUMN record;
    // The mask says which fields of the record count, here the title and the width. Type,
    // visibility and removability take the values checked below.
    record.mask = LVCF_TEXT | LVCF_WIDTH;
    record.cx = 70;
    record.pszText = QStringLiteral("Note");
    EXPECT_EQ(list.InsertColumn(1, &record), 1);
    ASSERT_TRUE(list.GetColumn(1, stored));
    EXPECT_EQ(stored.m_title, QStringLiteral("Note"));
    EXPECT_EQ(stored.m_type, T::eText);
    EXPECT_EQ(stored.m_visible, 1);
    EXPECT_EQ(stored.m_removable, 1);
}

// Covers two searches with different rules. With CFindInfo the start row is included and the whole
// text must match, with its case. With LVFINDINFO the search begins after the start row, looks in
// the first column and ignores case.
TEST(CDorvoListCtrl, FindItemByDataWordOrExactText) {
    CDorvoListCtrl list;
    AddColumns(list, {{"A"}, {"B"}});
    AddRow(list, {"uno", "Alfa"});
    AddRow(list, {"due", "alfa"});
    AddRow(list, {"tre", "Alfa"});
    // Column C comes after three rows, so row 3 alone has a cell under it.
    AddColumns(list, {{"C"}});
    AddRow(list, {"quattro", "beta", "x"});
    for (int row = 0; row < 4; ++row)
        list.SetItemData(row, 1, 100 + row);

    // Builds a request for an exact text in one column.
    auto byText = [](int column, const QString& text) {
        CDorvoListCtrl::CFindInfo f;
        f.m_flags = CDorvoListCtrl::CFindInfo::ByText;
        f.m_text = text;
        f.m_column = column;
        return f;
    };
    CDorvoListCtrl::CFindInfo byData;
    byData.m_flags = CDorvoListCtrl::CFindInfo::ByData;
    byData.m_data = 102;
    byData.m_column = 1;
    // Neither flag is set, so nothing is found although the text "Alfa" is there.
    CDorvoListCtrl::CFindInfo neither;
    neither.m_text = QStringLiteral("Alfa");
    neither.m_column = 1;

    struct Case {
        CDorvoListCtrl::CFindInfo info;
        int start;
        int expected;
    };
    // From row 1, "Alfa" passes row 1, which is written "alfa", and finds row 2. A negative start
    // counts as the beginning; a start past the end finds nothing, since this search does not
    // wrap.
    const Case cases[] = {
        {byText(1, "Alfa"), 0, 0},
        {byText(1, "Alfa"), 1, 2},
        {byText(1, "alfa"), -5, 1},
        {byText(1, "ALFA"), 0, -1},
        {byText(1, "Alfa"), 9, -1},
        {byData, 0, 2},
        {byData, 3, -1},
        {neither, 0, -1},
        {byText(2, "x"), 0, 3}, // rows without the cell are passed
        {byText(3, "x"), 0, -1},
        {byText(-1, "x"), 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.FindItem(c.info, c.start), c.expected)
            << qPrintable(c.info.m_text) << " from " << c.start;

    LVFINDINFO lv;
    lv.flags = LVFI_STRING;
    lv.psz = QStringLiteral("DUE");
    // "DUE" finds "due" because case is ignored here, and starting at -1 includes row 0.
    EXPECT_EQ(list.FindItem(&lv, -1), 1);
    EXPECT_EQ(list.FindItem(&lv, 1), -1); // the start row itself is not searched
    lv.flags = LVFI_STRING | LVFI_WRAP;
    // With wrapping the search goes round and reaches the start row last, so row 1 finds itself.
    EXPECT_EQ(list.FindItem(&lv, 1), 1);
    lv.flags = LVFI_PARTIAL;
    lv.psz = QStringLiteral("qua");
    // A partial search accepts a beginning: "qua" is enough for "quattro".
    EXPECT_EQ(list.FindItem(&lv, -1), 3);
    lv.flags = LVFI_PARAM;
    // The value attached to a row in this search is the address of its record, not the number set
    // by SetItemData.
    lv.lParam = reinterpret_cast<LPARAM>(list.GetItem(2));
    EXPECT_EQ(list.FindItem(&lv, -1), 2);
    EXPECT_EQ(list.FindItem(static_cast<const LVFINDINFO*>(nullptr), -1), -1);
}

// The second argument of SelectItem and UnselectItem says whether the focus follows. Selection and
// focus are separate, and GetNextItem can ask for either one.
TEST(CDorvoListCtrl, SelectionHelpers) {
    CDorvoListCtrl list;
    AddColumns(list, {{"A"}});
    for (int i = 0; i < 6; ++i)
        AddRow(list, {QString::number(i)});
    list.SelectItem(1, false);
    list.SelectItem(4, true);
    EXPECT_EQ(list.GetSelectedCount(), 2);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    // The search begins after the given row, so passing each result back in walks through the
    // selection until -1.
    EXPECT_EQ(list.GetNextItem(1, LVNI_SELECTED), 4);
    EXPECT_EQ(list.GetNextItem(4, LVNI_SELECTED), -1);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 4);
    list.UnselectItem(4, true);
    EXPECT_FALSE(list.IsItemSelected(4));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), -1);
    list.SelectAllItems();
    EXPECT_EQ(list.GetSelectedCount(), 6);
    // Overlapping and split ranges: each selected row once, in order.
    list.UnselectItem(2, false);
    list.SelectItem(5, false);
    // Rows 0 and 1 are selected already, and taking row 2 out has split the full range. The
    // selection model may now hold overlapping pieces, and the list has to merge them.
    list.selectionModel()->select(QItemSelection(list.model()->index(0, 0), list.model()->index(1, 0)),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(list.GetSelectedRows(), (QList<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(list.GetSelectedCount(), 5);
    list.UnselectAllItems();
    EXPECT_EQ(list.GetSelectedCount(), 0);
    EXPECT_TRUE(list.GetSelectedRows().isEmpty());
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), -1);
}

// A click on a cell selects its row and makes its column the current one. Clicks on no row must
// change neither.
TEST(CDorvoListCtrl, MouseClicksSetTheCurrentColumnToggleChecksAndMissingRowsKeepTheSelection) {
    CDorvoListCtrl list;
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_CHECKBOXES);
    AddColumns(list, {{"A", T::eText, 120}, {"B", T::eText, 120}});
    for (int i = 0; i < 3; ++i)
        AddRow(list, {QString::number(i), "b"});
    ASSERT_TRUE(ShowActive(list));
    const QRect cell = list.visualRect(list.model()->index(1, 1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(list.IsItemSelected(1));
    EXPECT_EQ(list.GetSelectedSubItem(), 1);
    EXPECT_EQ(list.GetCheck(1), 0);

    // Below the last row: swallowed.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, list.viewport()->height() - 5));
    EXPECT_TRUE(list.IsItemSelected(1));
    EXPECT_EQ(list.GetSelectedSubItem(), 1);

    // The check box of a row in column 0.
    QRect first = list.visualRect(list.model()->index(2, 0));
    // The box is worked out from the cell with its left edge moved in by 4 pixels, so the click
    // needs the same rectangle to land on it.
    first.setLeft(first.left() + 4);
    const QPoint box = list.GetCheckRect(first, 0).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box);
    EXPECT_EQ(list.GetCheck(2), 1);
    // The click on the box also moves the current column from 1 to 0.
    EXPECT_EQ(list.GetSelectedSubItem(), 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(first.right() - 5, first.center().y()));
    EXPECT_EQ(list.GetCheck(2), 1) << "a click beside the box leaves it";
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box);
    EXPECT_EQ(list.GetCheck(2), 0);
}

// Letters typed close together form one search text; after a pause a new one begins. The rows are
// Carla, Abete, Aldo, Abramo, Bruno, abaco, numbered from 0.
TEST(CDorvoListCtrl, TypeAheadSearchesTheSortedColumnWithinHalfASecond) {
    ClockGuard clock;
    // Time stands still from here and moves on with Advance, so the outcome does not depend on how
    // fast the test runs.
    CClock::SetNow(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    CDorvoListCtrl list;
    AddColumns(list, {{"Codice"}, {"Gruppo"}, {"Nome"}});
    const QStringList names = {"Carla", "Abete", "Aldo", "Abramo", "Bruno", "abaco"};
    for (int i = 0; i < names.size(); ++i)
        AddRow(list, {QString::number(i), "g", names[i]});
    list.SetSortedColumn(2, 1); // marks only: the rows keep their order
    ASSERT_TRUE(ShowActive(list));
    // The first selected row, or -1 when there is none.
    auto selected = [&] { return list.GetNextItem(-1, LVNI_SELECTED); };

    list.SelectItem(0, true);
    QTest::keyClick(&list, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(selected(), 1); // "Abete": the first "a" after the selection
    CClock::Advance(200);
    // 200 milliseconds keep the search going. "Aldo" in row 2 does not begin with "ab", so the
    // next match is row 3.
    QTest::keyClick(&list, Qt::Key_B, Qt::NoModifier);
    EXPECT_EQ(selected(), 3) << "\"ab\" searched from the row after the selection: Abramo";
    EXPECT_EQ(list.GetSelectedCount(), 1);
    CClock::Advance(200);
    // Rows 4 and 5 do not begin with "abe", so the search goes on from the top and reaches row 1.
    QTest::keyClick(&list, Qt::Key_E, Qt::NoModifier);
    EXPECT_EQ(selected(), 1) << "\"abe\" wraps to Abete";
    CClock::Advance(100);
    QTest::keyClick(&list, Qt::Key_Z, Qt::NoModifier);
    EXPECT_EQ(selected(), 1) << "\"abez\" finds nothing, \"abe\" is searched after the selection and wraps";

    // One millisecond more than half a second is enough to drop the old text, so "b" stands alone.
    CClock::Advance(501);
    QTest::keyClick(&list, Qt::Key_B, Qt::NoModifier);
    EXPECT_EQ(selected(), 4) << "after a pause a new search: Bruno";

    CClock::Advance(600);
    QTest::keyClick(&list, Qt::Key_Q, Qt::NoModifier);
    EXPECT_EQ(selected(), -1) << "nothing starts with q: no selection";

    // Sorted by column 0 (or not at all): the list view's own search.
    list.SetSortedColumn(0, 1);
    list.SelectItem(0, true);
    CClock::Advance(600);
    // The digit matches the code "3" in column 0, and the rows are still in the order they were
    // added.
    QTest::keyClick(&list, Qt::Key_3, Qt::NoModifier);
    EXPECT_EQ(list.currentIndex().row(), 3);
}

// A thumbnail size sets the row height without adding images: 64 gives 65, one pixel more than the
// thumbnail.
TEST(CDorvoListCtrl, RowHeightFollowsThumbnails) {
    CDorvoListCtrl list;
    AddColumns(list, {{"A"}});
    AddRow(list, {"x"});
    const int textHeight = list.GetRowHeight();
    list.SetThumbImageList(64);
    EXPECT_EQ(list.GetRowHeight(), 65);
    EXPECT_EQ(list.rowHeight(0), 65);
    EXPECT_TRUE(list.RowImageList().isEmpty());
    EXPECT_LT(textHeight, 65);

    QPixmap strip(48, 16);
    strip.fill(QColor(0, 128, 128));
    list.SetImageList(strip, 16, QPixmap(), -1);
    // A strip of 48 pixels cut every 16 gives three images.
    EXPECT_EQ(list.RowImageList().size(), 3);
    EXPECT_TRUE(list.RowImageList().at(0).toImage().pixelColor(3, 3).alpha() == 0)
        << "the mask colour is transparent";
}

// The class can be looked up by its name, and the lookup gives the same class object that
// RUNTIME_CLASS names.
TEST(CDorvoListCtrl, IsARegisteredRunTimeClass) {
    CDorvoListCtrl list;
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CDorvoListCtrl)));
    EXPECT_EQ(CRuntimeClass::FromName(QStringLiteral("CDorvoListCtrl")), RUNTIME_CLASS(CDorvoListCtrl));
    // Creating by name needs no list, and the new header belongs to the caller, who deletes it.
    CObject* header = CRuntimeClass::CreateObject(QStringLiteral("CDorvoHeaderCtrl"));
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->IsKindOf(RUNTIME_CLASS(CDorvoHeaderCtrl)));
    delete header;
}

namespace {

// An owner window that records the list's notices.
class CNoticeOwner : public QWidget, public CDorvoListOwner {
public:
    // Notices are kept as short texts in one list, so a single comparison checks their kind, their
    // arguments and their order.
    void OnListDblClick(CDorvoListCtrl*, int row, int column) override { m_notices << QString("dbl %1 %2").arg(row).arg(column); }
    void OnListRDblClick(CDorvoListCtrl*, int row, int column) override { m_notices << QString("rdbl %1 %2").arg(row).arg(column); }
    int OnListContextMenu(CDorvoListCtrl*, int row, const QPoint&) override {
        m_notices << QString("menu %1").arg(row);
        return 1;
    }
    // Asked before a check changes; any answer but 0 prevents it. The notice is recorded first, so
    // a refused attempt shows too.
    int OnListCheckChanging(CDorvoListCtrl*, int row, int check) override {
        m_notices << QString("changing %1 %2").arg(row).arg(check);
        return m_refuse ? 1 : 0;
    }
    void OnListCheckChanged(CDorvoListCtrl*, int row, int check) override { m_notices << QString("changed %1 %2").arg(row).arg(check); }
    QStringList m_notices;
    bool m_refuse = false;
};

} // namespace

// The list reports to the window it was created in, and the notices carry the row and column that
// were hit.
TEST(CDorvoListCtrl, OwnerHearsDoubleClicksContextMenuAndCheckToggles) {
    CNoticeOwner owner;
    auto* list = new CDorvoListCtrl(&owner);
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_CHECKBOXES);
    AddColumns(*list, {{"A", T::eText, 120}, {"B", T::eText, 120}});
    for (int i = 0; i < 3; ++i)
        AddRow(*list, {QString::number(i), "b"});
    owner.resize(300, 300);
    list->resize(300, 300);
    ASSERT_TRUE(ShowActive(owner));
    QWidget* viewport = list->viewport();
    const QPoint row1col1 = list->visualRect(list->model()->index(1, 1)).center();
    // Five pixels above the bottom edge, well below the last of the three rows.
    const QPoint empty(20, viewport->height() - 5);

    QTest::mouseDClick(viewport, Qt::LeftButton, {}, row1col1);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, empty);
    QTest::mouseDClick(viewport, Qt::RightButton, {}, row1col1);
    QTest::mouseDClick(viewport, Qt::RightButton, {}, empty);
    // Empty space is reported too, with -1 for row and column, so an owner has to check them
    // before using them as indexes.
    EXPECT_EQ(owner.m_notices, QStringList({"dbl 1 1", "dbl -1 -1", "rdbl 1 1", "rdbl -1 -1"}));
    EXPECT_TRUE(list->IsItemSelected(1)) << "a double click on empty space keeps the selection";

    owner.m_notices.clear();
    QContextMenuEvent onRow(QContextMenuEvent::Mouse, row1col1, viewport->mapToGlobal(row1col1));
    QApplication::sendEvent(viewport, &onRow);
    QContextMenuEvent onEmpty(QContextMenuEvent::Mouse, empty, viewport->mapToGlobal(empty));
    QApplication::sendEvent(viewport, &onEmpty);
    // The context menu notice follows the same rule: -1 stands for no row.
    EXPECT_EQ(owner.m_notices, QStringList({"menu 1", "menu -1"}));

    // The check box of row 2: the owner may refuse.
    owner.m_notices.clear();
    QRect first = list->visualRect(list->model()->index(2, 0));
    first.setLeft(first.left() + 4);
    const QPoint box = list->GetCheckRect(first, 0).center();
    owner.m_refuse = true;
    // The refusal leaves the box unchecked, and no "changed" follows.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, box);
    EXPECT_EQ(list->GetCheck(2), 0);
    owner.m_refuse = false;
    QTest::mouseClick(viewport, Qt::LeftButton, {}, box);
    EXPECT_EQ(list->GetCheck(2), 1);
    // The first "changing" is the refused click. The second click brings the pair, with the
    // question before the report.
    EXPECT_EQ(owner.m_notices, QStringList({"changing 2 1", "changing 2 1", "changed 2 1"}));
}

// When the list is not sorted, the search uses column 0 and not the column last clicked. The texts
// are chosen so that the two would find different rows.
TEST(CDorvoListCtrl, WithoutASortedColumnTypingSearchesTheFirstColumn) {
    // With G and current column 1, searching that column would stop at row 1, whose group is
    // "gamma"; the expected row 2 has "gamma" as its name. Z matches nothing, and here the
    // selection stays on the clicked row 0.
    const struct {
        int sortedColumn; // -1 none
        int currentColumn;
        Qt::Key key;
        int expected; // the selected row
    } cases[] = {
        {-1, 1, Qt::Key_G, 2}, {-1, 0, Qt::Key_G, 2}, {0, 1, Qt::Key_B, 1}, {-1, 1, Qt::Key_Z, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sortedColumn << " " << c.currentColumn << " " << c.key);
        CDorvoListCtrl list;
        AddColumns(list, {{"Nome"}, {"Gruppo"}});
        AddRow(list, {"alfa", "gamma"});
        AddRow(list, {"beta", "gamma"});
        AddRow(list, {"gamma", "beta"});
        // For -1 the call is left out, so the list stays as it is after creation.
        if (c.sortedColumn >= 0)
            list.SetSortedColumn(c.sortedColumn, 1);
        ASSERT_TRUE(ShowActive(list));
        const QRect cell = list.visualRect(list.model()->index(0, c.currentColumn));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClick(&list, c.key);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), c.expected);
        // The search may move the selection to another row but must leave the current column
        // alone.
        EXPECT_EQ(list.GetSelectedSubItem(), c.currentColumn);
    }
}

// A text its column cuts (an article's long name) shows whole in the cell's tooltip; one that fits
// shows none.
TEST(CDorvoListCtrl, ACellItsColumnCutsShowsItsWholeTextAsATooltip) {
    CDorvoListCtrl list;
    AddColumns(list, {{"Descrizione", T::eText, 120}, {"Prezzo", T::eEuro, 90}});
    const QString lungo =
        QStringLiteral("Tagliata di manzo con rucola, scaglie di grana e riduzione di aceto balsamico");
    AddRow(list, {lungo, "12.5"});
    AddRow(list, {"Acqua", "1"});
    ASSERT_TRUE(ShowActive(list));
    auto* celle = qobject_cast<CDorvoListItemDelegate*>(list.itemDelegate());
    ASSERT_NE(celle, nullptr);
    // CutText takes row and column and returns the full text when the cell is too narrow for it,
    // otherwise an empty one.
    EXPECT_EQ(celle->CutText(0, 0), lungo);
    EXPECT_EQ(celle->CutText(1, 0), QString());
    EXPECT_EQ(celle->CutText(0, 1), QString());
    // The pointer resting on the cut cell shows the whole text.
    const QRect cell = list.visualRect(list.model()->index(0, 0));
    // Sends the event a resting pointer would cause, so the test need not wait for the tooltip
    // delay.
    QHelpEvent help(QEvent::ToolTip, cell.center(), list.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(list.viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), lungo);
    // The tooltip is shared by the whole application, so it is hidden before going on.
    QToolTip::hideText();
    // Wide enough, the long name needs none.
    list.SetColumnWidth(0, QFontMetrics(list.font()).horizontalAdvance(lungo) + 20);
    EXPECT_EQ(celle->CutText(0, 0), QString());
}

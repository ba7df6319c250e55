/*
 * Checks how the list orders its rows, from single cell texts up to mouse clicks on the column
 * titles. The type comparers are called directly first, then the row comparison on bare records,
 * then SortColumn on small lists filled by the test. Direction 1 is ascending and 2 descending
 * throughout, and the expectations depend on two rules: unreadable cells rank with empty ones, and
 * rows that compare equal keep the order they had. The later tests cover what travels with a sort:
 * the column mark, the selection and focus, the call to the owner window and the tint of the
 * sorted column.
 */
#include "ListTestSupport.h"

#include "controls/CDorvoListOwner.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using T = CDorvoListColumnInfo;

namespace {

using Comparer = int (*)(const QString&, const QString&, int);

// One expected sign serves three checks: the test negates it for direction 2 and again for swapped
// arguments, so a 0 here demands equality in all three.
struct CompareCase {
    const char* name;
    Comparer compare;
    const char* a;
    const char* b;
    int ascending; // sign of compare(a, b, 1)
};

// Comparers may return any magnitude, so results are reduced to -1, 0 or 1 before they are
// compared. For 7 this gives 1 - 0 = 1, for -7 it gives 0 - 1 = -1. The reduced value can also be
// negated without overflow, which the smallest int could not.
int sign(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

// In the numeric, date and time rows, a text that cannot be read equals an empty one and ranks
// below real values, negative ones included: "abc" against "-5" gives -1, "abc" against "" gives
// 0. Numbers too large for 64 bits must still order by their sign, and the extreme pairs would
// give the wrong sign if a comparer subtracted and overflowed.
TEST(CDorvoListSort, ComparersByTypeWithEmptyAndUnparsableCells) {
    const CompareCase cases[] = {
        {"text no case", &CDorvoListCtrl::CompareTextNoCase, "abc", "ABD", -1},
        {"text no case equal", &CDorvoListCtrl::CompareTextNoCase, "Rossi", "ROSSI", 0},
        {"text no case empty", &CDorvoListCtrl::CompareTextNoCase, "", "a", -1},
        {"text", &CDorvoListCtrl::CompareText, "a", "B", 1},
        {"int", &CDorvoListCtrl::CompareInt, "10", "9", 1},
        {"int leading digits", &CDorvoListCtrl::CompareInt, "12abc", "12", 0},
        {"int negative", &CDorvoListCtrl::CompareInt, "-5", "3", -1},
        {"int extremes", &CDorvoListCtrl::CompareInt, "9223372036854775807", "-9223372036854775808", 1},
        {"int beyond range", &CDorvoListCtrl::CompareInt, "99999999999999999999", "-99999999999999999999", 1},
        {"int 32-bit extremes", &CDorvoListCtrl::CompareInt, "2147483647", "-2147483648", 1},
        {"int unparsable vs value", &CDorvoListCtrl::CompareInt, "abc", "-5", -1},
        {"int unparsable vs empty", &CDorvoListCtrl::CompareInt, "abc", "", 0},
        {"lire", &CDorvoListCtrl::CompareLire, "1000", "999", 1},
        {"float", &CDorvoListCtrl::CompareFloat, "10.5", "2", 1},
        {"float equal", &CDorvoListCtrl::CompareFloat, "2.50", "2.5", 0},
        {"float negative", &CDorvoListCtrl::CompareFloat, "-0.01", "0", -1},
        {"float unparsable", &CDorvoListCtrl::CompareFloat, "n/d", "-1000", -1},
        {"float nan is unparsable", &CDorvoListCtrl::CompareFloat, "nan", "", 0},
        {"euro", &CDorvoListCtrl::CompareEuro, "1234.56", "1234.5", 1},
        {"date", &CDorvoListCtrl::CompareDate, "01/02/2024", "31/01/2024", 1},
        {"date year", &CDorvoListCtrl::CompareDate, "31/12/2023", "1/1/2024", -1},
        {"date dashes", &CDorvoListCtrl::CompareDate, "01-02-2024", "01/02/2024", 0},
        {"date time ignored", &CDorvoListCtrl::CompareDate, "01/02/2024 23:00", "01/02/2024", 0},
        {"date unparsable", &CDorvoListCtrl::CompareDate, "domani", "01/01/1900", -1},
        {"date impossible", &CDorvoListCtrl::CompareDate, "31/02/2024", "", 0},
        {"date unparsable vs unparsable", &CDorvoListCtrl::CompareDate, "xx", "yy", 0},
        {"datetime", &CDorvoListCtrl::CompareDateTime, "01/02/2024 10:00:01", "01/02/2024 10:00:00", 1},
        {"datetime days", &CDorvoListCtrl::CompareDateTime, "01/02/2024 23:59:59", "02/02/2024 00:00:00", -1},
        {"datetime dashes", &CDorvoListCtrl::CompareDateTime, "01-02-2024 10:00", "01/02/2024 10:00:00", 0},
        {"datetime unparsable", &CDorvoListCtrl::CompareDateTime, "??", "01/02/2024 10:00", -1},
        {"time", &CDorvoListCtrl::CompareTime, "10:00:00", "9:59:59", 1},
        {"time unparsable", &CDorvoListCtrl::CompareTime, "25:00", "00:00:00", -1},
    };
    for (const CompareCase& c : cases) {
        const QString a = QString::fromLatin1(c.a);
        const QString b = QString::fromLatin1(c.b);
        EXPECT_EQ(sign(c.compare(a, b, 1)), c.ascending) << c.name;
        // Descending is the exact mirror of ascending, empties included: they come first in
        // direction 1 and last in direction 2.
        EXPECT_EQ(sign(c.compare(a, b, 2)), -c.ascending) << c.name << " descending";
        EXPECT_EQ(sign(c.compare(b, a, 1)), -c.ascending) << c.name << " swapped";
    }
}

// Sorting algorithms rely on a consistent comparison; given a contradictory one they may leave
// rows in an arbitrary order or misbehave outright. The texts mix numbers, dates, times and words
// on purpose, so that under each type some of them are unreadable.
TEST(CDorvoListSort, RowComparisonIsAStrictWeakOrderForEveryType) {
    // Empty and unparsable texts among values: every type must order them consistently,
    // never making one text "equal" to two texts that differ.
    const QStringList texts = {"",
                               "abc",
                               "10",
                               "9",
                               "-3",
                               "2.5",
                               "01/02/2024",
                               "x",
                               "31/01/2024",
                               "10:00:00",
                               "9:59:59",
                               "01-02-2024",
                               "31/02/2024",
                               "nan",
                               "1e3",
                               "0",
                               "01/02/2024 10:00",
                               "Abc"};
    // 0 and 99 lie outside the run from 1 to 14; a type number outside that run must still give a
    // consistent order.
    const int types[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 99};
    // The vector owns the records while the comparisons see only their addresses, so it has to
    // outlive them. Each record is built with one cell, which makes index 0 valid for writing and
    // matches the column 0 given to MakeSortParam.
    std::vector<std::unique_ptr<CDorvoListCtrl::CItemInfo>> rows;
    for (const QString& t : texts) {
        rows.push_back(std::make_unique<CDorvoListCtrl::CItemInfo>(1));
        rows.back()->m_cells[0].m_text = t;
    }
    auto item = [&](int i) { return reinterpret_cast<LPARAM>(rows[i].get()); };
    const int n = static_cast<int>(rows.size());
    for (int type : types) {
        for (int direction : {1, 2}) {
            const LPARAM param = CDorvoListCtrl::MakeSortParam(0, type, direction);
            // Each pair is compared once per type and direction and the sign stored: 18 texts need
            // 324 calls, while the triple loop below looks at 5832 combinations and only reads
            // this table.
            std::vector<std::vector<int>> results(n, std::vector<int>(n));
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    results[i][j] = sign(CDorvoListCtrl::Compare(item(i), item(j), param));
            auto cmp = [&](int i, int j) { return results[i][j]; };
            for (int i = 0; i < n; ++i) {
                ASSERT_EQ(cmp(i, i), 0) << "type " << type;
                for (int j = 0; j < n; ++j) {
                    // Swapping the arguments must flip the sign. This also catches a pair that
                    // claims to be equal one way round and different the other.
                    ASSERT_EQ(cmp(i, j), -cmp(j, i))
                        << "type " << type << ": " << qPrintable(texts[i]) << " / " << qPrintable(texts[j]);
                    for (int k = 0; k < n; ++k) {
                        // Equality has to carry over: if "31/02/2024" equals the empty text and
                        // the empty text equals "x", then "31/02/2024" must equal "x" too.
                        if (cmp(i, j) == 0 && cmp(j, k) == 0) {
                            ASSERT_EQ(cmp(i, k), 0)
                                << "type " << type << ": equivalence of " << qPrintable(texts[i]) << ", "
                                << qPrintable(texts[j]) << ", " << qPrintable(texts[k]);
                        }
                        // Rules out cycles. A comparer that used numbers when both texts parse and
                        // plain text otherwise would fail here: "9" < "10" as numbers, "10" <
                        // "10:00:00" as text, and "10:00:00" < "9" as text again.
                        if (cmp(i, j) < 0 && cmp(j, k) < 0) {
                            ASSERT_LT(cmp(i, k), 0) << "type " << type;
                        }
                    }
                }
            }
        }
    }
    // A row without the sorted cell counts as empty.
    CDorvoListCtrl::CItemInfo none(0);
    // The record has no cells at all, so the comparison must not index cell 0. It ties with item
    // 0, the empty text, and ranks below item 2, which is "10".
    EXPECT_EQ(CDorvoListCtrl::Compare(reinterpret_cast<LPARAM>(&none), item(0),
                                      CDorvoListCtrl::MakeSortParam(0, 11, 1)),
              0);
    EXPECT_LT(CDorvoListCtrl::Compare(reinterpret_cast<LPARAM>(&none), item(2),
                                      CDorvoListCtrl::MakeSortParam(0, 11, 1)),
              0);
}

TEST(CDorvoListSort, SortColumnOrdersRowsByTheColumnType) {
    // The values are listed in the order the rows are added, which matters for ties: in the date
    // case "" was added before "mai", both count as empty, and so "" stays ahead.
    struct Case {
        T::EType type;
        QStringList values;
        QStringList ascending;
    };
    const Case cases[] = {
        {T::eEuro, {"10.5", "", "2"}, {"", "2", "10.5"}},
        {T::eDecimal, {"1000", "-2.5", "n/d", "999.99"}, {"n/d", "-2.5", "999.99", "1000"}},
        {T::eInteger, {"10", "9", "", "100"}, {"", "9", "10", "100"}},
        {T::eText, {"beta", "Alfa", "alfio", "Gamma"}, {"Alfa", "alfio", "beta", "Gamma"}},
        {T::eDate,
         {"01/02/2024", "15-01-2024", "", "31/12/2023", "mai"},
         {"", "mai", "31/12/2023", "15-01-2024", "01/02/2024"}},
        {T::eTime, {"10:00:00", "09:30:00", "23:59:59"}, {"09:30:00", "10:00:00", "23:59:59"}},
        {T::eAny, {"b", "", "a"}, {"", "b", "a"}}, // unsorted: only empties move, the rest keep their order
    };
    for (const Case& c : cases) {
        CDorvoListCtrl list;
        AddColumns(list, {{"Riga", T::eInteger}, {"Valore", c.type, 100}});
        // Column 0 stores the index at which the row was added. After both sorts the last loop
        // uses it to look up the original value, so a sort that moved one cell without the rest of
        // its row would be caught.
        for (int i = 0; i < c.values.size(); ++i)
            AddRow(list, {QString::number(i), c.values[i]});
        list.SortColumn(1, 1, TRUE);
        EXPECT_EQ(ColumnTexts(list, 1), c.ascending) << "type " << c.type;
        EXPECT_EQ(list.GetSortedColumn(), 1);
        EXPECT_EQ(list.GetSortType(), 1);
        list.SortColumn(1, 2, TRUE);
        // Reversing the ascending result is right only when no two rows tie, since ties are not
        // reversed. The second sort starts from the ascending order, so for eAny {"", "b", "a"}
        // becomes {"b", "a", ""}, where a plain reversal would expect "a" before "b". The date
        // case likewise keeps "" before "mai".
        QStringList descending = c.ascending;
        if (c.type != T::eAny)
            std::reverse(descending.begin(), descending.end());
        else
            descending = QStringList({"b", "a", ""});
        if (c.type == T::eDate)
            descending = QStringList(
                {"01/02/2024", "15-01-2024", "31/12/2023", "", "mai"}); // equal empties keep their order
        EXPECT_EQ(ColumnTexts(list, 1), descending) << "type " << c.type << " descending";
        EXPECT_EQ(list.GetSortType(), 2);
        // Each row's record moved with it.
        for (int row = 0; row < list.GetItemCount(); ++row)
            EXPECT_EQ(list.GetItemText(row, 1), c.values[list.GetItemLong(row, 0)]);
    }
}

// To order by client and then by date, the less important column is sorted first. After the date
// sort the clients read Bianchi, Rossi, Rossi, Bianchi; the sort by client then groups them
// without disturbing the dates inside each group.
TEST(CDorvoListSort, EqualRowsKeepTheirOrderSoSortsCombine) {
    CDorvoListCtrl list;
    AddColumns(list, {{"Cliente"}, {"Data", T::eDate}});
    AddRow(list, {"Rossi", "02/01/2024"});
    AddRow(list, {"Bianchi", "01/01/2024"});
    AddRow(list, {"Rossi", "01/01/2024"});
    AddRow(list, {"Bianchi", "02/01/2024"});
    list.SortColumn(1, 1, TRUE);
    list.SortColumn(0, 1, TRUE);
    EXPECT_EQ(ColumnTexts(list, 0), QStringList({"Bianchi", "Bianchi", "Rossi", "Rossi"}));
    EXPECT_EQ(ColumnTexts(list, 1), QStringList({"01/01/2024", "02/01/2024", "01/01/2024", "02/01/2024"}));
}

TEST(CDorvoListSort, MarksWithoutSortingAndResort) {
    CDorvoListCtrl list;
    AddColumns(list, {{"A", T::eInteger}});
    AddRow(list, {"5"});
    list.SortColumn(0, 2, TRUE);
    EXPECT_EQ(list.GetSortedColumn(), 0) << "one row: not sorted, but marked";
    EXPECT_EQ(list.GetSortType(), 2);
    AddRow(list, {"7"});
    AddRow(list, {"6"});
    // A negative column is ignored here: the mark from the earlier call stays on column 0.
    list.SortColumn(-1, 1, TRUE);
    EXPECT_EQ(list.GetSortedColumn(), 0);
    // Moves the mark to ascending without touching the rows. ReSort then takes column and
    // direction from the mark, which is why 5, 7, 6 becomes 5, 6, 7 only after that call.
    list.SetSortedColumn(0, 1);
    EXPECT_EQ(ColumnTexts(list, 0), QStringList({"5", "7", "6"})) << "marks only";
    list.ReSort();
    EXPECT_EQ(ColumnTexts(list, 0), QStringList({"5", "6", "7"}));
    list.SortColumn(0, 1, FALSE);
    // Unlike SortColumn, this call accepts -1 and clears the mark, so the ReSort that follows has
    // no column to work with and leaves the rows alone.
    list.SetSortedColumn(-1, 0);
    EXPECT_FALSE(list.IsSorted());
    EXPECT_EQ(list.GetSortType(), 0);
    list.ReSort(); // nothing to do
    EXPECT_EQ(ColumnTexts(list, 0), QStringList({"5", "6", "7"}));
}

// Selection and focus belong to the row, not to its position: the row "3" is selected at index 0
// and must be found at index 2 once 1 and 2 have moved above it.
TEST(CDorvoListSort, SelectionFollowsTheSortedRows) {
    CDorvoListCtrl list;
    AddColumns(list, {{"A", T::eInteger}});
    for (const char* v : {"3", "1", "2"})
        AddRow(list, {QString::fromLatin1(v)});
    list.SelectItem(0, true);
    list.SortColumn(0, 1, TRUE);
    EXPECT_TRUE(list.IsItemSelected(2));
    // The search from -1 returns the first selected row. A selection left behind at index 0 would
    // be found first and give "1" instead of "3".
    EXPECT_EQ(list.GetItemText(list.GetNextItem(-1, LVNI_SELECTED), 0), QStringLiteral("3"));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2);
}

namespace {

// A window that records the list's column clicks and the sort in force when each came.
class ClickOwner : public QWidget, public CDorvoListOwner {
public:
    // Copies the list's state during the call, because later clicks change it. The test can then
    // tell whether the rows had already been sorted when the owner was told.
    void OnListColumnClick(CDorvoListCtrl* list, int column) override {
        clicks.push_back({column, list->GetSortedColumn(), list->GetSortType(), list->GetItemText(0, 1)});
    }
    struct Click {
        int column;
        int sortedColumn;
        int sortType;
        QString firstValue;
    };
    std::vector<Click> clicks;
};

} // namespace

TEST(CDorvoListSort, TitleClicksCycleAscendingAndDescendingThenTellTheOwner) {
    ClickOwner owner;
    // The window is handed over only here, so the column clicks must reach the owner through this
    // constructor argument.
    auto* list = new CDorvoListCtrl(&owner);
    AddColumns(*list, {{"Nome", T::eText, 120}, {"Importo", T::eEuro, 120, LVCFMT_RIGHT}});
    AddRow(*list, {"b", "20"});
    AddRow(*list, {"a", "3"});
    AddRow(*list, {"c", "100"});
    list->setGeometry(0, 0, 400, 200);
    ASSERT_TRUE(ShowActive(owner, 400, 200));
    CDorvoHeaderCtrl* header = list->GetHeaderCtrl();
    auto clickTitle = [&](int column) {
        // The click is sent to the header's viewport, the widget that receives mouse events in a
        // Qt scroll area, and the title's rectangle is asked for again on each click.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->GetTitleCellRect(column).center());
    };

    // The amounts show that the column type is used: as plain text the ascending order would be
    // 100, 20, 3, exactly the reverse of what is expected.
    clickTitle(1);
    EXPECT_EQ(ColumnTexts(*list, 1), QStringList({"3", "20", "100"}));
    clickTitle(1);
    EXPECT_EQ(ColumnTexts(*list, 1), QStringList({"100", "20", "3"}));
    clickTitle(1);
    EXPECT_EQ(ColumnTexts(*list, 1), QStringList({"3", "20", "100"}));
    // Another column starts again at ascending. The last click left direction 1, so carrying on
    // the alternation would have given c, b, a.
    clickTitle(0);
    EXPECT_EQ(ColumnTexts(*list, 0), QStringList({"a", "b", "c"}));
    EXPECT_EQ(list->GetSortedColumn(), 0);
    EXPECT_EQ(list->GetSortType(), 1);

    ASSERT_EQ(owner.clicks.size(), 4u);
    // Entry 1 is the second click on Importo: direction 2 and "100" in the top row show the
    // descending sort was complete before the call.
    EXPECT_EQ(owner.clicks[1].column, 1);
    EXPECT_EQ(owner.clicks[1].sortType, 2) << "the owner hears the click after the sort";
    EXPECT_EQ(owner.clicks[1].firstValue, QStringLiteral("100"));
    EXPECT_EQ(owner.clicks[3].column, 0);
    EXPECT_EQ(owner.clicks[3].sortedColumn, 0);

    // Not sortable: the owner still hears the click, the rows stay.
    list->SetSortable(false);
    clickTitle(1);
    EXPECT_EQ(ColumnTexts(*list, 0), QStringList({"a", "b", "c"}));
    EXPECT_EQ(owner.clicks.size(), 5u);
}

TEST(CDorvoListSort, SortedColumnTint) {
    // White is darkened by 8 in each channel, 255 to 247, or 0xF7.
    EXPECT_EQ(CDorvoListCtrl::GetSortColumnColor(nullptr, RGB(255, 255, 255)), 0xF7F7F7u);
    // The expected values fit a tenth added to each channel: 100 becomes 110, 200 becomes 220, and
    // 240 would reach 264 but stops at 255. Black has nothing to grow from and stays black.
    EXPECT_EQ(CDorvoListCtrl::GetSortColumnColor(nullptr, RGB(100, 200, 240)), RGB(110, 220, 255));
    EXPECT_EQ(CDorvoListCtrl::GetSortColumnColor(nullptr, RGB(0, 0, 0)), RGB(0, 0, 0));
    // A background this light is darkened instead of brightened, giving 232, 232, 233. One
    // subtraction handles the three packed channels because each is at least 8, so none borrows
    // from its neighbour.
    EXPECT_EQ(CDorvoListCtrl::GetSortColumnColor(nullptr, RGB(240, 240, 241)),
              RGB(240, 240, 241) - 0x080808u);
    // With an 8-bit indexed image the colour comes back unchanged, while a 32-bit one gives the
    // same tint as passing no image.
    const QImage eightBits(4, 4, QImage::Format_Indexed8);
    EXPECT_EQ(CDorvoListCtrl::GetSortColumnColor(&eightBits, RGB(100, 200, 240)), RGB(100, 200, 240));
    const QImage deep(4, 4, QImage::Format_RGB32);
    EXPECT_EQ(CDorvoListCtrl::GetSortColumnColor(&deep, RGB(100, 200, 240)), RGB(110, 220, 255));
}

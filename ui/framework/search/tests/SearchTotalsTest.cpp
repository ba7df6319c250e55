// The totals of a search view kept from the rows' amounts: signed and rounded like the cells,
// moved by each change of the rows and of the list's selection, pushed once per change.
#include "framework/search/CSearchTotals.h"

#include "controls/tests/ListTestSupport.h"
#include "platform/testing/CTestDatabase.h"

#include <gtest/gtest.h>

namespace {

Decimal D(const char* text) {
    return Decimal(QString::fromLatin1(text), 127);
}

// A list of keyed rows (the key in the data of cell 0) with totals of two amounts.
struct Fixture {
    CDorvoListCtrl list;
    CSearchTotals totals{2};
    QList<std::pair<QString, QString>> pushed; // all, selected of amount 0 at each push

    Fixture() {
        AddColumns(list, {{"Riga"}, {"Importo", CDorvoListColumnInfo::eNumber}});
        totals.Attach(&list, 0);
        totals.SetPush([this](const CSearchTotals& t) {
            pushed.append({CSearchTotals::Text(t.All(0)), CSearchTotals::Text(t.Selected(0))});
        });
    }
    void Add(qint64 key, const char* a, const char* b) {
        const int row = list.GetItemCount();
        list.InsertItem(row, QString::number(key));
        list.SetItemData(row, 0, DWORD(key));
        totals.SetRow(key, {D(a), D(b)});
    }
    void Remove(int row) {
        totals.RemoveRow(qint64(list.GetItemData(row, 0)));
        list.DeleteItem(row);
    }
    // The incremental totals equal a fresh sum of the rows kept.
    void ExpectConsistent() const {
        for (bool sel : {false, true}) {
            const CSearchTotals::Amounts sum = totals.SumOfRows(sel);
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(sel ? totals.Selected(i) : totals.All(i), sum[size_t(i)])
                    << "amount " << i << " sel " << sel;
        }
    }
};

} // namespace

TEST(SearchTotals, AnAmountIsSignedAndRoundedHalfAwayFromZeroAsItsCellShowsIt) {
    struct Case {
        const char* stored;
        long sign;
        int precision;
        const char* shown;
    } cases[] = {
        {"100.00", -1, 2, "-100.00"}, {"100", 1, 2, "100.00"}, {"12.345", 1, 2, "12.35"},
        {"12.345", -1, 2, "-12.35"},  {"2.5", 1, 0, "3"},      {"2.5", -1, 0, "-3"},
        {"0.4", -1, 0, "0"},          {"", 1, 2, "0.00"},      {"1234567.891", 1, 2, "1234567.89"},
    };
    for (const Case& c : cases) {
        CSearchTotals totals(1);
        totals.SetPrecision(c.precision);
        EXPECT_EQ(S(CSearchTotals::Text(totals.Signed(QString::fromLatin1(c.stored), c.sign))), c.shown)
            << c.stored << " x " << c.sign << " at " << c.precision;
    }
}

TEST(SearchTotals, RowsAndSelectionMoveTheTotalsByDifferenceAndPushOncePerChange) {
    Fixture f;
    f.Add(1, "10.00", "1.00");
    f.Add(2, "-100.00", "2.00");
    f.Add(3, "5.50", "3.00");
    f.totals.Push();
    EXPECT_EQ(S(f.totals.All(0).ToString2(127, false)), "-84.50");
    EXPECT_EQ(f.pushed.size(), 1);

    // Select all: one change, one push, the selected totals equal all.
    f.list.SelectAllItems();
    ASSERT_EQ(f.pushed.size(), 2);
    EXPECT_EQ(f.pushed.last(), std::make_pair(QString("-84.50"), QString("-84.50")));
    f.ExpectConsistent();

    // A selected row refreshed moves both totals by its difference.
    f.totals.SetRow(2, {D("-40.00"), D("2.00")});
    f.totals.Push();
    EXPECT_EQ(f.pushed.last(), std::make_pair(QString("-24.50"), QString("-24.50")));
    f.ExpectConsistent();

    // Deselecting one row, then removing a selected one.
    f.list.UnselectItem(0, false);
    EXPECT_EQ(f.pushed.last().second, QString("-34.50"));
    f.Remove(1); // key 2, selected
    f.totals.Push();
    EXPECT_EQ(f.pushed.last(), std::make_pair(QString("15.50"), QString("5.50")));
    EXPECT_FALSE(f.totals.HasRow(2));
    f.ExpectConsistent();
    EXPECT_EQ(S(f.totals.Selected(1).ToString2(127, false)), "3.00");

    // A selection change that touches no kept row pushes nothing; deselect all pushes once.
    const int before = f.pushed.size();
    f.list.UnselectAllItems();
    EXPECT_EQ(f.pushed.size(), before + 1);
    EXPECT_EQ(f.pushed.last().second, QString("0.00"));
    f.list.UnselectAllItems();
    EXPECT_EQ(f.pushed.size(), before + 1);

    // Clear: nothing kept, zero totals pushed.
    f.totals.Clear();
    f.list.DeleteAllItems();
    EXPECT_EQ(f.pushed.last(), std::make_pair(QString("0.00"), QString("0.00")));
    EXPECT_EQ(f.totals.RowCount(), 0);
}

TEST(SearchTotals, AReadInTheBackgroundPushesOnlyOnceItsLastRowIsIn) {
    CTestDatabase db;
    Fixture f;
    int next = 0;
    f.list.ReadRows(
        db.db(),
        [&] {
            if (next == 600)
                return false;
            ++next;
            f.Add(next, "1.00", "0");
            return true;
        },
        [] {});
    QTRY_VERIFY_WITH_TIMEOUT(!f.list.IsReading(), 60000);
    // No push showed a part of the rows.
    ASSERT_EQ(f.pushed.size(), 1);
    EXPECT_EQ(f.pushed.last().first, QString("600.00"));
    EXPECT_EQ(f.totals.PushCount(), f.pushed.size());
}

// Select all and deselect all take the totals whole; selecting the rows one by one ends at the
// same totals, and a listed row that is not kept leaves the selected totals to the rows' keys.
TEST(SearchTotals, AWholeSelectionGivesTheSameTotalsAsItsRows) {
    Fixture f;
    f.Add(1, "10.00", "1.00");
    f.Add(2, "-100.00", "2.00");
    f.Add(3, "5.50", "3.00");
    for (int row = 0; row < 3; ++row)
        f.list.SelectItem(row, false);
    EXPECT_EQ(f.pushed.last(), std::make_pair(QString("-84.50"), QString("-84.50")));
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(f.totals.IsSelected(row + 1));
    f.ExpectConsistent();
    f.list.UnselectAllItems();
    EXPECT_EQ(f.pushed.last().second, QString("0.00"));
    f.list.SelectItem(1, false);
    EXPECT_EQ(f.pushed.last().second, QString("-100.00"));
    f.ExpectConsistent();

    // A fourth listed row without amounts: select all selects the three kept rows.
    const int row = f.list.GetItemCount();
    f.list.InsertItem(row, QStringLiteral("4"));
    f.list.SetItemData(row, 0, DWORD(4));
    f.list.SelectAllItems();
    EXPECT_EQ(f.pushed.last().second, QString("-84.50"));
    f.ExpectConsistent();
    f.list.UnselectItem(2, false);
    EXPECT_EQ(f.pushed.last().second, QString("-90.00"));
    EXPECT_FALSE(f.totals.IsSelected(3));
    f.ExpectConsistent();
}

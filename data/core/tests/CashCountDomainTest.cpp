// A cash count's lines and their list.
#include "data/core/CDomainArrayPezzoMoneta.h"
#include "platform/LocaleService.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Checks two things about a cash count: that a line's total is its coin value times its number of
// pieces in exact decimals, and that the list of lines keeps insertion order, copies by value and
// throws on an index outside it. The lines come from piece, which reads the value from text under
// the invariant locale, so neither binary rounding nor the workstation's decimal separator can
// change a total.
CDomainPezzoMoneta piece(long id, const char* value, long count) {
    CDomainPezzoMoneta p;
    p.Set_ID_PEZZO_MONETA(id);
    p.Set_VALORE_MONETA(Decimal(QString::fromLatin1(value), LOCALE_INVARIANT));
    p.Set_NUMERO_MONETE(count);
    return p;
}

TEST(CashCount, LineTotals) {
    struct Case {
        const char* value;
        long count;
        const char* total;
    };
    for (const Case& c : {Case{"0.50", 3, "1.50"}, Case{"0.50", 0, "0.00"}, Case{"500", 7, "3500"},
                          Case{"0.01", 123456, "1234.56"}})
        EXPECT_EQ(piece(1, c.value, c.count).Get_TOTALE_VALORE().ToString2(LOCALE_INVARIANT, false), QString(c.total));
    EXPECT_EQ(CDomainPezzoMoneta().Get_VALORE_MONETA(), Decimal(0));
}

TEST(CashCount, ListKeepsOrderCopiesAndRefusesIndexesOutside) {
    CDomainArrayPezzoMoneta list;
    EXPECT_EQ(list.Add(piece(5, "2", 1)), 0);
    EXPECT_EQ(list.Add(piece(9, "0.50", 3)), 1);
    EXPECT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(1).Get_ID_PEZZO_MONETA(), 9);
    list.GetAt(0).Set_NUMERO_MONETE(4);
    EXPECT_EQ(list.GetAt(0).Get_NUMERO_MONETE(), 4);

    // A Copy that emptied its target before reading the source would leave no lines here.
    list.Copy(list);
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(0).Get_ID_PEZZO_MONETA(), 5);

    CDomainArrayPezzoMoneta other;
    other.Add(piece(1, "100", 1));
    other.Copy(list);
    ASSERT_EQ(other.GetSize(), 2);
    EXPECT_EQ(other.GetAt(1).Get_TOTALE_VALORE(), Decimal(QString("1.50"), LOCALE_INVARIANT));
    other.GetAt(0).Set_NUMERO_MONETE(0); // copies, not shared lines
    EXPECT_EQ(list.GetAt(0).Get_NUMERO_MONETE(), 4);

    const CDomainArrayPezzoMoneta& constant = list;
    // Two lines make 0 and 1 valid, so -1 and 2 are the nearest indexes outside.
    for (int index : {-1, 2}) {
        EXPECT_THROW(list.GetAt(index), std::invalid_argument) << index;
        EXPECT_THROW(constant.GetAt(index), std::invalid_argument) << index;
    }
    list.RemoveAll();
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_THROW(list.GetAt(list.GetSize()), std::invalid_argument);
}

} // namespace

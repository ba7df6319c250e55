// The article's price arithmetic: the eleven statics with their guards and rounding, the
// precision read at every call, the margin, and the dependent setters with and without
// their flags.
#include "ArticleFixture.h"
#include "data/warehouse/CDomainArticolo.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks the article's price formulas first as static functions and then through the setters that
// chain them. The chain runs from the list price through the discounts to the net cost, then
// through the mark-up and the multiplier to the sale price, and last through the VAT rate to the
// price with VAT. Precisions and multiplier come from CONFIGURAZIONE, where the base fixture
// writes defaults that a test can change midway. Results are compared as text, so the number of
// decimals counts as well as the value.
class ArticlePrices : public ArticleFixture {
protected:
    // Removes the row itself, so that a missing key can be told from one stored with an empty
    // value, which setting() can write.
    void unset(const char* key) { db().ExecuteSQL("DELETE FROM CONFIGURAZIONE WHERE CHIAVE = ?", {QString(key)}); }
};


using A = CDomainArticolo;

// The formulas come in pairs that undo each other: list and net cost, price with and without VAT,
// sale price and cost. Where the inverse would divide by zero (a discount of 100, a VAT rate or a
// mark-up of -100, a multiplier, cost or price of 0) the expected answer is zero at the usual
// number of decimals, not an error.
TEST_F(ArticlePrices, StaticsWithTheirGuards) {
    struct Case {
        const char* what;
        // Held as a function so that each formula runs in the loop, next to the check that names
        // its case. The lambdas capture nothing, which works because dec is static.
        std::function<Decimal()> compute;
        const char* expected;
    };
    // Discounts apply one after the other: 100 x 0.90 x 0.95 = 85.50, not the 85 of a single 15
    // percent. The sale price is multiplier x cost x (1 + mark-up / 100), so 2 x 10 x 1.25 =
    // 25.00. The mark-up is measured on the cost, 4 / 3 - 1 = 33.333 percent, and the margin on
    // the price, (20 - 10) / 20 = 50 percent. A margin m becomes the mark-up 100 x m / (100 - m),
    // so 50 gives 100. Ties go away from zero on both sides: 0.125 to 0.13 and -0.125 to -0.13.
    const Case cases[] = {
        {"net cost 100 -10 -5", [] { return A::CalcolaCostoNetto(dec("100"), dec("10"), dec("5"), 0, 0); }, "85.50"},
        {"net cost half away", [] { return A::CalcolaCostoNetto(dec("0.25"), dec("50"), 0, 0, 0); }, "0.13"},
        {"net cost negative half away", [] { return A::CalcolaCostoNetto(dec("-0.25"), dec("50"), 0, 0, 0); }, "-0.13"},
        {"net cost discount 100", [] { return A::CalcolaCostoNetto(dec("100"), dec("100"), 0, 0, 0); }, "0.00"},
        {"list from net", [] { return A::CalcolaCostoListino(dec("85.5"), dec("10"), dec("5"), 0, 0); }, "100.00"},
        {"list with a discount of 100", [] { return A::CalcolaCostoListino(dec("85.5"), 0, 0, 0, dec("100")); }, "0.00"},
        {"sale price", [] { return A::CalcolaPrezzoVendita(dec("1"), dec("10"), dec("25")); }, "12.50"},
        {"sale price multiplier 2", [] { return A::CalcolaPrezzoVendita(dec("2"), dec("10"), dec("25")); }, "25.00"},
        {"sale price multiplier 0", [] { return A::CalcolaPrezzoVendita(dec("0"), dec("10"), dec("25")); }, "0.00"},
        {"with VAT", [] { return A::CalcolaPrezzoIvato(dec("20"), dec("22")); }, "24.40"},
        {"with VAT half away", [] { return A::CalcolaPrezzoIvato(dec("0.125"), dec("0")); }, "0.13"},
        {"from VAT", [] { return A::CalcolaPrezzoDaIvato(dec("24.4"), dec("22")); }, "20.00"},
        {"from VAT rate -100", [] { return A::CalcolaPrezzoDaIvato(dec("24.4"), dec("-100")); }, "0.00"},
        {"mark-up", [] { return A::CalcolaRicarico(dec("1"), dec("10"), dec("20")); }, "100.000"},
        {"mark-up thirds", [] { return A::CalcolaRicarico(dec("1"), dec("3"), dec("4")); }, "33.333"},
        {"mark-up cost 0", [] { return A::CalcolaRicarico(dec("1"), dec("0"), dec("20")); }, "0.000"},
        {"mark-up multiplier 0", [] { return A::CalcolaRicarico(dec("0"), dec("10"), dec("20")); }, "0.000"},
        {"mark-up of margin 50", [] { return A::CalcolaRicarico(dec("50")); }, "100.000"},
        {"mark-up of margin 0", [] { return A::CalcolaRicarico(dec("0")); }, "0.000"},
        {"mark-up of margin 100", [] { return A::CalcolaRicarico(dec("100")); }, "0.000"},
        {"mark-up of margin -1", [] { return A::CalcolaRicarico(dec("-1")); }, "0.000"},
        {"margin", [] { return A::CalcolaMargine(dec("1"), dec("10"), dec("20")); }, "50.000"},
        {"margin price 0", [] { return A::CalcolaMargine(dec("1"), dec("10"), dec("0")); }, "0.000"},
        {"margin multiplier 0", [] { return A::CalcolaMargine(dec("0"), dec("10"), dec("20")); }, "0.000"},
        // The price over the multiplier, as the mark-up reads it: 40 at M 2 stands for 20.
        {"margin multiplier 2", [] { return A::CalcolaMargine(dec("2"), dec("10"), dec("40")); }, "50.000"},
        {"cost from sale", [] { return A::CalcolaPrezzoAcquistoDaVendita(dec("1"), dec("20"), dec("100")); }, "10.00"},
        {"cost from sale mark-up -100", [] { return A::CalcolaPrezzoAcquistoDaVendita(dec("1"), dec("20"), dec("-100")); }, "0.00"},
        {"cost from sale multiplier 0", [] { return A::CalcolaPrezzoAcquistoDaVendita(dec("0"), dec("20"), dec("10")); }, "0.00"},
        {"discount", [] { return A::CalcolaSconto(dec("80"), dec("60")); }, "25.00"},
        {"discount from 0", [] { return A::CalcolaSconto(dec("0"), dec("60")); }, "0.00"},
        {"discount thirds", [] { return A::CalcolaSconto(dec("3"), dec("2")); }, "33.33"},
        {"discounted", [] { return A::CalcolaPrezzoScontato(dec("80"), dec("25")); }, "60.00"},
        {"discounted 100", [] { return A::CalcolaPrezzoScontato(dec("80"), dec("100")); }, "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(c.compute()), QString(c.expected)) << c.what;
}

TEST_F(ArticlePrices, StaticsReadThePrecisionAtEveryCall) {
    // 1.2345 x 1.10 = 1.35795, which is 1.36 at two decimals and 1.3580 at four. A precision kept
    // from this first call would give 1.36 again below.
    EXPECT_EQ(text(A::CalcolaPrezzoIvato(dec("1.2345"), dec("10"))), QString("1.36"));
    EXPECT_EQ(text(A::CalcolaRicarico(dec("1"), dec("3"), dec("4"))), QString("33.333"));
    // The two precisions are moved apart, to 4 and 0, because at the default 2 and 2 the mark-up
    // and the margin both show three decimals and nobody could tell which setting each one
    // follows.
    setting("precisione/prezzi", "4");
    setting("precisione/sconti", "0");
    EXPECT_EQ(text(A::CalcolaPrezzoIvato(dec("1.2345"), dec("10"))), QString("1.3580"));
    // The mark-up has one decimal more than the prices: 4 + 1 = 5. The margin below has one more
    // than the discounts, 0 + 1 = 1, hence 25.0, while the discount itself takes their precision
    // as it is, hence 33.
    EXPECT_EQ(text(A::CalcolaRicarico(dec("1"), dec("3"), dec("4"))), QString("33.33333"));
    EXPECT_EQ(text(A::CalcolaSconto(dec("3"), dec("2"))), QString("33"));
    EXPECT_EQ(text(A::CalcolaMargine(dec("1"), dec("3"), dec("4"))), QString("25.0"));
}

TEST_F(ArticlePrices, MarginSetsTheMarkUp) {
    setting("precisione/iva", "2");
    A a(&db());
    a.Set_ALIQUOTA_IVA(dec("22"));
    a.Set_PREZZO_ACQ_PZ_EURO(dec("10"));
    // A margin of 50 is stored as the mark-up 50 / (100 - 50) = 100 percent. The flag carries it
    // on to the sale price, 10 x 2 = 20.00, and to the price with VAT, 20 x 1.22 = 24.40.
    EXPECT_TRUE(a.SetMargine(dec("50"), true));
    EXPECT_EQ(text(a.Get_RICARICO()), QString("100.000"));
    EXPECT_EQ(text(a.Get_PREZZO_PZ_EURO()), QString("20.00"));
    EXPECT_EQ(text(a.Get_PREZZO_PZ_EURO_IVATO()), QString("24.40"));
    EXPECT_EQ(text(a.GetMargine()), QString("50.000"));
    // A margin is valid from 0 up to but not including 100, where the mark-up would divide by
    // zero. A refused value answers false and leaves mark-up and price as they were, even with the
    // flag set.
    for (const char* invalid : {"100", "-1", "150"}) {
        EXPECT_FALSE(a.SetMargine(dec(invalid), true)) << invalid;
        EXPECT_EQ(text(a.Get_RICARICO()), QString("100.000")) << invalid;
        EXPECT_EQ(text(a.Get_PREZZO_PZ_EURO()), QString("20.00")) << invalid;
    }
    // Without its flag the margin only sets the mark-up.
    EXPECT_TRUE(a.SetMargine(dec("20"), false));
    // 20 / (100 - 20) = 25 percent. The price stays at 20.00 although this mark-up would make it
    // 12.50.
    EXPECT_EQ(text(a.Get_RICARICO()), QString("25.000"));
    EXPECT_EQ(text(a.Get_PREZZO_PZ_EURO()), QString("20.00"));
    EXPECT_TRUE(A::IsMargineValido(dec("0")));
    // With the multiplier 2 the margin set is the margin shown back.
    setting("default/articolo/moltiplicatorelistino", "2");
    A doppio(&db());
    doppio.Set_PREZZO_ACQ_PZ_EURO(dec("100"));
    EXPECT_TRUE(doppio.SetMargine(dec("50"), true));
    // The mark-up is 100 percent, so the sale price is 2 x 100 x 2 = 400.00. GetMargine divides it
    // by the multiplier first: 400 / 2 = 200 and (200 - 100) / 200 = 50. Without that division it
    // would show 75.
    EXPECT_EQ(text(doppio.Get_PREZZO_PZ_EURO()), QString("400.00"));
    EXPECT_EQ(text(doppio.GetMargine()), QString("50.000"));
    EXPECT_FALSE(A::IsMargineValido(dec("100")));
}

// Each setter on an article with list price 100, discounts 10 and 5 (net cost 85.50),
// mark-up 20 (sale 102.60) and VAT 22 (125.17).
TEST_F(ArticlePrices, DependentSettersWithAndWithoutFlags) {
    // The setters are called without flags, so each stores its own value and recomputes none of
    // the others. The values must therefore agree by themselves: 100 x 0.90 x 0.95 = 85.50, x 1.20
    // = 102.60, x 1.22 = 125.172, stored as 125.17.
    auto start = [this] {
        A a(&db());
        a.Set_ALIQUOTA_IVA(dec("22"));
        a.Set_PREZZO_ACQ_LISTINO_EURO(dec("100"));
        a.Set_SCONTO_1(dec("10"));
        a.Set_SCONTO_2(dec("5"));
        a.Set_RICARICO(dec("20"));
        a.Set_PREZZO_ACQ_PZ_EURO(dec("85.5"));
        a.Set_PREZZO_PZ_EURO(dec("102.6"));
        a.Set_PREZZO_PZ_EURO_IVATO(dec("125.17"));
        return a;
    };
    // list | net | mark-up | sale | with VAT
    auto state = [](const A& a) {
        // The discounts are not part of this string, so a case that changes one shows it only
        // through the prices that follow from it.
        return QStringList{text(a.Get_PREZZO_ACQ_LISTINO_EURO()), text(a.Get_PREZZO_ACQ_PZ_EURO()),
                           text(a.Get_RICARICO()), text(a.Get_PREZZO_PZ_EURO()), text(a.Get_PREZZO_PZ_EURO_IVATO())}
            .join('|');
    };
    struct Case {
        const char* what;
        // Takes the article by reference, so that the setter works on the copy which the loop then
        // reads.
        std::function<void(A&)> set;
        const char* expected;
    };
    // Without a flag only the named value changes. From the list price the sale flag works only
    // together with the cost flag: 200 gives 171.00, then 205.20 and 250.34 with VAT. A discount
    // has one flag for the whole chain. From the net cost the first flag goes backwards, 90 /
    // 0.855 = 105.26, and the second forwards to the sale price. A sale price or a price with VAT
    // keeps the cost and moves the mark-up: 208.62 / 1.22 = 171.00, and 171 / 85.5 = 2 makes 100
    // percent.
    const Case cases[] = {
        {"nothing", [](A&) {}, "100.00|85.50|20.000|102.60|125.17"},
        {"list alone", [](A& a) { a.Set_PREZZO_ACQ_LISTINO_EURO(dec("200")); }, "200.00|85.50|20.000|102.60|125.17"},
        {"list, cost", [](A& a) { a.Set_PREZZO_ACQ_LISTINO_EURO(dec("200"), true); }, "200.00|171.00|20.000|102.60|125.17"},
        {"list, sale without cost", [](A& a) { a.Set_PREZZO_ACQ_LISTINO_EURO(dec("200"), false, true); },
         "200.00|85.50|20.000|102.60|125.17"},
        {"list, cost and sale", [](A& a) { a.Set_PREZZO_ACQ_LISTINO_EURO(dec("200"), true, true); },
         "200.00|171.00|20.000|205.20|250.34"},
        {"discount alone", [](A& a) { a.Set_SCONTO_2(dec("0")); }, "100.00|85.50|20.000|102.60|125.17"},
        {"discount", [](A& a) { a.Set_SCONTO_2(dec("0"), true); }, "100.00|90.00|20.000|108.00|131.76"},
        {"discount 100", [](A& a) { a.Set_SCONTO_4(dec("100"), true); }, "100.00|0.00|20.000|0.00|0.00"},
        {"net cost alone", [](A& a) { a.Set_PREZZO_ACQ_PZ_EURO(dec("90")); }, "100.00|90.00|20.000|102.60|125.17"},
        {"net cost, list", [](A& a) { a.Set_PREZZO_ACQ_PZ_EURO(dec("90"), true); }, "105.26|90.00|20.000|102.60|125.17"},
        {"net cost, list and sale", [](A& a) { a.Set_PREZZO_ACQ_PZ_EURO(dec("90"), true, true); },
         "105.26|90.00|20.000|108.00|131.76"},
        {"mark-up alone", [](A& a) { a.Set_RICARICO(dec("50")); }, "100.00|85.50|50.000|102.60|125.17"},
        {"mark-up", [](A& a) { a.Set_RICARICO(dec("50"), true); }, "100.00|85.50|50.000|128.25|156.47"},
        {"sale alone", [](A& a) { a.Set_PREZZO_PZ_EURO(dec("171")); }, "100.00|85.50|20.000|171.00|125.17"},
        {"sale", [](A& a) { a.Set_PREZZO_PZ_EURO(dec("171"), true); }, "100.00|85.50|100.000|171.00|208.62"},
        {"with VAT alone", [](A& a) { a.Set_PREZZO_PZ_EURO_IVATO(dec("208.62")); }, "100.00|85.50|20.000|102.60|208.62"},
        {"with VAT", [](A& a) { a.Set_PREZZO_PZ_EURO_IVATO(dec("208.62"), true); }, "100.00|85.50|100.000|171.00|208.62"},
    };
    for (const Case& c : cases) {
        // A fresh article for each case, so that no case starts from the prices left by the one
        // before.
        A a = start();
        c.set(a);
        EXPECT_EQ(state(a), QString(c.expected)) << c.what;
    }
}

TEST_F(ArticlePrices, MultiplierFromTheSettings) {
    struct Case {
        const char* value; // nullptr: the key is missing
        const char* sale;
    };
    // A key that is missing, empty or not a number counts as 1: 1 x 10 x 1.25 = 12.50. A stored 0
    // is a number and is used as such, which makes the price 0.00.
    const Case cases[] = {{nullptr, "12.50"}, {"", "12.50"}, {"abc", "12.50"}, {"2", "25.00"}, {"0", "0.00"}};
    for (const Case& c : cases) {
        // The base fixture has already written the key with the value 1, so the missing case has
        // to delete it; merely not writing it would test the default of the fixture.
        if (c.value)
            setting("default/articolo/moltiplicatorelistino", c.value);
        else
            unset("default/articolo/moltiplicatorelistino");
        A a(&db());
        a.Set_PREZZO_ACQ_PZ_EURO(dec("10"));
        // The mark-up comes after the cost because its flag computes the sale price at this call,
        // and a cost set later without flags would not change it.
        a.Set_RICARICO(dec("25"), true);
        EXPECT_EQ(text(a.Get_PREZZO_PZ_EURO()), QString(c.sale)) << (c.value ? c.value : "missing");
    }
}

TEST_F(ArticlePrices, OwnRoundingAndDensity) {
    setting("precisione/iva", "1");
    A a(&db());
    // The VAT rate follows its own precision, here 1, and is given as text: the tie 21.25 goes to
    // 21.3, where half to even would give 21.2. The two values below keep the two decimals of the
    // other settings, and the negative discount rounds away from zero as well.
    a.Set_ALIQUOTA_IVA(QString("21.25"));
    EXPECT_EQ(text(a.Get_ALIQUOTA_IVA()), QString("21.3"));
    a.Set_SCONTO_VEND1(dec("-0.125"));
    EXPECT_EQ(text(a.Get_SCONTO_VEND1()), QString("-0.13"));
    a.Set_PREZZO_IMPOSTO_IVATO(dec("0.125"));
    EXPECT_EQ(text(a.Get_PREZZO_IMPOSTO_IVATO()), QString("0.13"));
    // Density only while managed; switching it off zeroes it.
    a.Set_DENSITA(dec("0.5"));
    // A density set while GESTISCI_DENSITA is 0 is dropped without an error, so the switch must be
    // set before the value.
    EXPECT_EQ(text(a.Get_DENSITA()), QString("0"));
    a.Set_GESTISCI_DENSITA(1);
    a.Set_DENSITA(dec("0.123456"));
    // The density is cut to five decimals by rounding, whatever the price precision: 0.123456
    // becomes 0.12346.
    EXPECT_EQ(text(a.Get_DENSITA()), QString("0.12346"));
    a.Set_GESTISCI_DENSITA(0);
    EXPECT_EQ(text(a.Get_DENSITA()), QString("0"));
}

} // namespace

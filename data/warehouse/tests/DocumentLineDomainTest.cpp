// The document line: its start values, its rounding, the amounts of a row (worked example,
// prices of 0 and below, negative rates, discounts of 100 %, free goods both ways, purchase
// value, commission, margin), prices with and without VAT, the VAT code lookup, equality,
// sums, copies, resets and the rows it reads and writes; and the database's own routine for
// a line's net amount and total, against the line.
#include "data/core/CConfigReader.h"
#include "platform/LocaleService.h"
#include "platform/MessageBoxResponder.h"
#include "data/testing/TableFixture.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include "data/warehouse/tests/DecimalText.h"
#include "warehouse/CVociDocumentoModaLoadSet.h"
#include "warehouse/CVociDocumentoModaOperSet.h"
#include "warehouse/CVociDocumentoOperSet.h"
#include "warehouse/CVociDocumentoSet.h"
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Line = CDomainVoceDocumentoMagazzino;
using LineChange = std::function<void(CDomainVoceDocumento&)>;

using decimal_text::dec;
using decimal_text::text;

// The amounts of a line for extra discount X:
// "importo|omaggio|sconto|netto|imponibile|iva|totale|senza extra|prezzo finito".
std::string amounts(const CDomainVoceDocumento& v, const Decimal& X) {
    // The nine texts are joined with bars so that one comparison checks a whole row, trailing
    // zeros included. In the first worked example the parts add up: 25.00 + 16.21 + 83.79 =
    // 125.00, net plus gift is the taxable 108.79, and net plus VAT is the total 107.72. X goes to
    // the amounts that take an extra discount from the caller; the finished price has no such
    // argument and uses the extra discount stored in the line.
    return QStringList{text(v.Get_TOTALE_IMPORTO()),
                       text(v.Get_TOTALE_OMAGGIO()),
                       text(v.Get_TOTALE_SCONTO(X)),
                       text(v.Get_TOTALE_IMPORTO_NETTO(X)),
                       text(v.Get_TOTALE_IMPONIBILE(X)),
                       text(v.Get_TOTALE_IVA(X)),
                       text(v.Get_TOTALE(X)),
                       text(v.Get_TOTALE_IMPONIBILE_NOSCONTOEXTRA()),
                       text(v.Get_PREZZO_FINITO_IVA_ESCLUSA())}
        .join('|')
        .toStdString();
}

// Gives the tests fixed precisions, on which the expected texts depend: three decimals for
// quantities, two for prices, totals, discounts and rates. A line takes its precisions when it is
// made, so a test that wants other ones must call setting before it constructs the line.
class LineDomain : public TableFixture {
protected:
    void SetUp() override {
        setting("precisione/quantita", "3");
        setting("precisione/prezzi", "2");
        setting("precisione/totali", "2");
        setting("precisione/sconti", "2");
        setting("precisione/iva", "2");
        // Points the configuration reader at the fixture's database, so that the precisions
        // written just above are the ones it finds.
        CConfigReader::SetApplicationDatabase(&db());
    }
    // The registration is static state of the reader and outlives the test object, so it is
    // withdrawn here; otherwise the reader would keep a pointer to the database of a finished
    // test.
    void TearDown() override { CConfigReader::SetApplicationDatabase(nullptr); }
    // Works whether or not the key is already in the table: a row with the same CHIAVE is
    // overwritten, a missing one is inserted. A test can therefore call it again midway to change
    // a precision, but a line that already exists keeps the ones it took.
    void setting(const char* key, const char* value) {
        db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
                        {QString(key), QString(value)});
    }
    // The line of the worked example: 10 pieces, 2 of them free, at 12.50 less 10 % and 5 %,
    // VAT 22 %; the free goods bear VAT.
    static void example(CDomainVoceDocumento& v) {
        v.Set_QUANTITA(QString("10"));
        v.Set_QUANTITA_OMAGGIO(QString("2"));
        v.Set_PREZZO_PZ(QString("12.50"));
        v.Set_SCONTO1(QString("10"));
        v.Set_SCONTO2(QString("5"));
        v.Set_ALIQUOTA_IVA(QString("22"));
        // A new line starts with 1 here, so the value 0, which leaves the free goods in the
        // taxable amount, has to be set explicitly.
        v.Set_SCONTA_IVA(0);
    }
};

// Traces the example twice, changing the free-goods flag alone. Eight paid pieces at 12.50 are
// 100.00; less 10 % and 5 %, one after the other, 85.50; less the extra 2 %, 83.79. VAT is 22 % of
// 83.79 + 25.00, so 23.93, and the customer pays 83.79 + 23.93 = 107.72 without paying for the
// gift itself.
TEST_F(LineDomain, WorkedExample) {
    Line v(&db());
    example(v);
    EXPECT_EQ(amounts(v, dec("2")), "125.00|25.00|16.21|83.79|108.79|23.93|107.72|110.50|10.69");
    // With 1 the free goods count as a discount: the gift column drops to 0.00 and its 25.00 joins
    // the discount, 16.21 + 25.00 = 41.21. The net amount stays 83.79, but VAT now falls on that
    // alone, which gives 18.43.
    v.Set_SCONTA_IVA(1);
    EXPECT_EQ(amounts(v, dec("2")), "125.00|0.00|41.21|83.79|83.79|18.43|102.22|85.50|10.69");
    // The finished price takes the line's own extra discount: 12.50 x 0.855 x 0.98.
    v.Set_SCONTO_EXTRA(QString("2"));
    EXPECT_EQ(text(v.Get_PREZZO_FINITO_IVA_ESCLUSA()), "10.47");
}

// Pins the start values other tests build on: the multiplier and the unit coefficient start at 1,
// so a line that sets neither is not multiplied to zero, and the lot numbers use -1 for no lot.
TEST_F(LineDomain, NewLine) {
    Line v(&db());
    EXPECT_EQ(v.Get_ID(), -1);
    EXPECT_EQ(v.Get_TIPO(), "A");
    EXPECT_EQ(v.Get_PZ_X_CONF(), "1");
    EXPECT_EQ(v.Get_SCONTA_IVA(), 1);
    EXPECT_EQ(v.Get_MOLTIPLICATORE_QTA(), 1);
    EXPECT_EQ(text(v.Get_COEFFICIENTE_UM()), "1.0000");
    EXPECT_EQ(v.Get_LOTTO_ANNO(), -1);
    EXPECT_EQ(v.Get_LOTTO_NUMERO(), -1);
    EXPECT_EQ(v.Get_NRIGA(), 0);
    EXPECT_EQ(v.Get_NUMERO_IMBALLI(), 0);
    EXPECT_TRUE(v.Get_ID_ARTICOLO().isEmpty() && v.Get_ID_IVA().isEmpty() && v.Get_ID_LISTINO().isEmpty());
    // An untouched line must yield zeros at the right number of decimals, not an error, although
    // it has no quantity, price or rate.
    EXPECT_EQ(amounts(v, dec("0")), "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(text(v.Get_TOTALE_IMPORTO_ACQUISTO()), "0.00");
    EXPECT_EQ(text(v.Get_TOTALE_PROVVIGIONE(dec("0"))), "0.00");
    // The revenue is 0 here, so the margin has no base to divide by; the line answers 0 instead of
    // dividing.
    EXPECT_EQ(text(v.Get_MARGINE_APPLICATO()), "0.000");
    EXPECT_EQ(v.GetPrecisioneQuantita(), 3);
    EXPECT_EQ(v.GetPrecisionePrezzi(), 2);
    EXPECT_EQ(v.GetPrecisioneTotali(), 2);
}

// Each case sets just the fields it needs on a new line and compares the whole row, so a change in
// one amount that upsets another shows up too. X is the extra discount handed to the amounts,
// separate from the one a case may store in the line.
TEST_F(LineDomain, AmountEdgeCases) {
    struct Case {
        const char* what;
        LineChange set;
        const char* X;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"price 0", [](CDomainVoceDocumento& v) {
             v.Set_QUANTITA(QString("5")), v.Set_SCONTO1(QString("10")), v.Set_ALIQUOTA_IVA(QString("22"));
         },
         "10", "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"negative price: no discount, extra included", [](CDomainVoceDocumento& v) {
             // Discounts are skipped for a price below 0, both those of the line and the extra
             // one: 2 x -10 stays -20.00 instead of shrinking to -17.10 or less. VAT still
             // applies, -4.40, and the finished price stays -10.00 although the line stores an
             // extra discount of 10.
             v.Set_QUANTITA(QString("2")), v.Set_PREZZO_PZ(QString("-10")), v.Set_SCONTO1(QString("10"));
             v.Set_SCONTO2(QString("5")), v.Set_SCONTO_EXTRA(QString("10")), v.Set_ALIQUOTA_IVA(QString("22"));
         },
         "10", "-20.00|0.00|0.00|-20.00|-20.00|-4.40|-24.40|-20.00|-10.00"},
        {"negative rate: taxable 0, VAT negative", [](CDomainVoceDocumento& v) {
             // The VAT is still computed, 20.00 x -10 % = -2.00, and lowers the total to 18.00,
             // while the two taxable columns report 0.00. Taxable amount and VAT base therefore
             // differ for a negative rate.
             v.Set_QUANTITA(QString("2")), v.Set_PREZZO_PZ(QString("10")), v.Set_ALIQUOTA_IVA(QString("-10"));
         },
         "0", "20.00|0.00|0.00|20.00|0.00|-2.00|18.00|0.00|10.00"},
        {"discount of 100 %", [](CDomainVoceDocumento& v) {
             // The first discount already brings the net amount to 0, so the 50 % and the extra 10
             // % have nothing left to take, and the discount stops at the gross 30.00.
             v.Set_QUANTITA(QString("3")), v.Set_PREZZO_PZ(QString("10")), v.Set_SCONTO1(QString("100"));
             v.Set_SCONTO2(QString("50")), v.Set_ALIQUOTA_IVA(QString("22"));
         },
         "10", "30.00|0.00|30.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"gift bearing VAT", [](CDomainVoceDocumento& v) {
             // VAT is due on the gift but the gift is not charged: the base is 100.00 + 25.00 =
             // 125.00, VAT 27.50, and the total 100.00 + 27.50 = 127.50.
             v.Set_QUANTITA(QString("10")), v.Set_QUANTITA_OMAGGIO(QString("2")), v.Set_PREZZO_PZ(QString("12.50"));
             v.Set_ALIQUOTA_IVA(QString("22")), v.Set_SCONTA_IVA(0);
         },
         "0", "125.00|25.00|0.00|100.00|125.00|27.50|127.50|125.00|12.50"},
        {"goods discount", [](CDomainVoceDocumento& v) {
             // Same goods and prices as the case before, with the flag at 1: the 25.00 moves from
             // the gift to the discount, VAT drops from 27.50 to 22.00 and the total to 122.00.
             v.Set_QUANTITA(QString("10")), v.Set_QUANTITA_OMAGGIO(QString("2")), v.Set_PREZZO_PZ(QString("12.50"));
             v.Set_ALIQUOTA_IVA(QString("22")), v.Set_SCONTA_IVA(1);
         },
         "0", "125.00|0.00|25.00|100.00|100.00|22.00|122.00|100.00|12.50"},
        {"multiplier 3", [](CDomainVoceDocumento& v) {
             // The multiplier scales the quantity, not the price: 2 x 3 x 1.10 = 6.60, less 10 %
             // is 5.94, while the finished price of one piece stays 0.99.
             v.Set_QUANTITA(QString("2")), v.Set_MOLTIPLICATORE_QTA(3), v.Set_PREZZO_PZ(QString("1.10"));
             v.Set_SCONTO1(QString("10")), v.Set_ALIQUOTA_IVA(QString("10"));
         },
         "0", "6.60|0.00|0.66|5.94|5.94|0.59|6.53|5.94|0.99"},
        {"half away from zero", [](CDomainVoceDocumento& v) {
             // Discount and net amount are both exactly 1.005 and each is rounded on its own to
             // 1.01, so together they exceed the gross 2.01 by a cent. Code that relies on the
             // columns adding up to the gross amount must allow for this.
             v.Set_QUANTITA(QString("1")), v.Set_PREZZO_PZ(QString("2.01")), v.Set_SCONTO1(QString("50"));
             v.Set_ALIQUOTA_IVA(QString("10"));
         },
         "0", "2.01|0.00|1.01|1.01|1.01|0.10|1.11|1.01|1.01"},
    };
    for (const Case& c : cases) {
        // A new line for each case, so that no field set by one case reaches the next.
        Line v(&db());
        c.set(v);
        EXPECT_EQ(amounts(v, dec(c.X)), c.expected) << c.what;
    }
}

// Setters round to the decimals of the field's kind, halves away from zero on both sides of 0. The
// configured precisions govern price, quantity, discount and rate; the paid part of the free goods
// keeps five decimals and the unit coefficient four, whatever the settings say here.
TEST_F(LineDomain, Rounding) {
    // Must come before the line is made, since the line would otherwise keep three decimals and
    // show 1.005 unchanged.
    setting("precisione/quantita", "2");
    Line v(&db());
    v.Set_PREZZO_PZ(QString("0.125"));
    EXPECT_EQ(text(v.Get_PREZZO_PZ()), "0.13");
    v.Set_PREZZO_PZ(dec("-0.125"));
    EXPECT_EQ(text(v.Get_PREZZO_PZ()), "-0.13");
    v.Set_QUANTITA(QString("1.005"));
    EXPECT_EQ(text(v.Get_QUANTITA()), "1.01");
    v.Set_QUANTITA_OMAGGIO_PAGATA(QString("0.123456"));
    EXPECT_EQ(text(v.Get_QUANTITA_OMAGGIO_PAGATA()), "0.12346");
    v.Set_COEFFICIENTE_UM(QString("1.23456"));
    EXPECT_EQ(text(v.Get_COEFFICIENTE_UM()), "1.2346");
    v.Set_SCONTO3(QString("12.345"));
    EXPECT_EQ(text(v.Get_SCONTO3()), "12.35");
    v.Set_ALIQUOTA_IVA(QString("abc")); // not a number: 0
    EXPECT_EQ(text(v.Get_ALIQUOTA_IVA()), "0.00");
}

// A line sold at its price with VAT whose amount without VAT is exactly a half cent rounds it
// away from zero, as any amount: 1.586 x 1.75 = 2.7755 is 2.275 without 22 % VAT, so 2.28 and
// 0.50 of VAT (taking the VAT out of the price first, 1.434426..., left it a hair below the
// half, 2.27); 1.83 x 1.51 = 2.7633 is 2.265, so 2.27.
TEST_F(LineDomain, AnExactHalfWithoutVatRoundsAwayFromZero) {
    // The second case shows how the VAT is found: the total 2.7633 rounds to 2.76, the net 2.265
    // to 2.27, and the VAT is their difference, 0.49, where 22 % of the net would round to 0.50.
    // The negative quantity mirrors the first case, so rounding has to be symmetric around 0; its
    // finished price, per piece, stays positive.
    const struct {
        const char* quantity;
        const char* price;
        const char* expected;
    } cases[] = {{"1.586", "1.75", "2.28|0.00|0.00|2.28|2.28|0.50|2.78|2.28|1.43"},
                 {"1.83", "1.51", "2.27|0.00|0.00|2.27|2.27|0.49|2.76|2.27|1.24"},
                 {"-1.586", "1.75", "-2.28|0.00|0.00|-2.28|-2.28|-0.50|-2.78|-2.28|1.43"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        Line v(&db());
        v.Set_QUANTITA(QString::fromLatin1(c.quantity));
        // The rate has to be in place before the next call, which derives the price without VAT
        // from it: 1.75 / 1.22 gives the 1.43 of the last column.
        v.Set_ALIQUOTA_IVA(QString("22"));
        v.Set_PREZZO_PZ_IVATO(QString::fromLatin1(c.price), true);
        // With this flag the amounts start from the price with VAT. From the rounded 1.43, the
        // first case would give 1.586 x 1.43 = 2.268, so 2.27 instead of 2.28.
        v.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
        EXPECT_EQ(amounts(v, dec("0")), c.expected);
    }
}

// Purchase value is the paid quantity x multiplier x unit coefficient x purchase price. The margin
// is (revenue - cost) / revenue in percent, with one decimal more than the discount precision,
// hence 40.000 at a precision of 2.
TEST_F(LineDomain, PurchaseValueCommissionAndMargin) {
    struct Case {
        const char* what;
        LineChange set;
        const char* acquisto;
        const char* margine;
    };
    // Ten pieces bought at 6 and sold at 10: cost 60.00, revenue 100.00, margin 40. The cases
    // below change one or two inputs of this line.
    auto base = [](CDomainVoceDocumento& v) {
        v.Set_QUANTITA(QString("10")), v.Set_PREZZO_PZ(QString("10")), v.Set_PREZZO_ACQUISTO(QString("6"));
    };
    // Three results need care. A cost of 0 gives a margin of 0, not 100, as the coefficient 0
    // shows. The discounted case counts the 20 % but not the extra 50 %: (80 - 60) / 80 = 25,
    // where the extra one would give (40 - 60) / 40 = -50. The coefficient 2 doubles the cost but
    // not the revenue, so the margin can go below zero: (100 - 120) / 100 = -20.
    const std::vector<Case> cases = {
        {"plain", base, "60.00", "40.000"},
        {"free quantity still paid", [&](CDomainVoceDocumento& v) {
             base(v), v.Set_QUANTITA_OMAGGIO(QString("2")), v.Set_QUANTITA_OMAGGIO_PAGATA(QString("1.5"));
         },
         "57.00", "28.750"}, // (revenue 80 - cost 9.5 x 6) / 80
        {"two base units a line unit", [&](CDomainVoceDocumento& v) { base(v), v.Set_COEFFICIENTE_UM(QString("2")); },
         "120.00", "-20.000"},
        {"unit coefficient 0", [&](CDomainVoceDocumento& v) { base(v), v.Set_COEFFICIENTE_UM(QString("0")); },
         "0.00", "0.000"},
        {"all free", [&](CDomainVoceDocumento& v) { base(v), v.Set_QUANTITA_OMAGGIO(QString("10")); }, "0.00",
         "0.000"},
        {"discounted", [&](CDomainVoceDocumento& v) { base(v), v.Set_SCONTO1(QString("20")), v.Set_SCONTO_EXTRA(QString("50")); },
         "60.00", "25.000"},
        {"multiplier left out of the margin", [&](CDomainVoceDocumento& v) { base(v), v.Set_MOLTIPLICATORE_QTA(2); },
         "120.00", "40.000"},
    };
    for (const Case& c : cases) {
        Line v(&db());
        c.set(v);
        EXPECT_EQ(text(v.Get_TOTALE_IMPORTO_ACQUISTO()), c.acquisto) << c.what;
        EXPECT_EQ(text(v.Get_MARGINE_APPLICATO()), c.margine) << c.what;
    }

    // The commission is taken on the rounded net amount: 50 % of 1.01 (1.005) is 0.51.
    Line v(&db());
    // A net amount of exactly 1.005 tells the two orders of rounding apart: half of the unrounded
    // 1.005 is 0.5025 and would give 0.50.
    v.Set_QUANTITA(QString("1"));
    v.Set_PREZZO_PZ(QString("2.01"));
    v.Set_SCONTO1(QString("50"));
    v.Set_PROVVIGIONE(QString("50"));
    EXPECT_EQ(text(v.Get_TOTALE_PROVVIGIONE(dec("0"))), "0.51");
    // An extra discount of 100 % leaves no net amount, and so no commission.
    EXPECT_EQ(text(v.Get_TOTALE_PROVVIGIONE(dec("100"))), "0.00");

    // The margin's decimals follow the setting at each call.
    Line m(&db());
    base(m);
    // The line m already exists, yet the next call shows one decimal: unlike the precisions taken
    // when a line is made, this one is read on each call.
    setting("precisione/sconti", "0");
    EXPECT_EQ(text(m.Get_MARGINE_APPLICATO()), "40.0");
    // Given a precision, the setting is not consulted.
    EXPECT_EQ(text(m.Get_MARGINE_APPLICATO(3)), "40.0000");
}

// The second argument decides whether the other price follows. With true it is recomputed at the
// current rate, 10 x 1.22 = 12.20; with false the two prices may disagree, and both stay as they
// were given.
TEST_F(LineDomain, PricesWithAndWithoutVat) {
    Line v(&db());
    v.Set_ALIQUOTA_IVA(QString("22"));
    v.Set_PREZZO_PZ(dec("10"), true);
    EXPECT_EQ(text(v.Get_PREZZO_PZ_IVATO()), "12.20");
    v.Set_PREZZO_PZ(QString("20"), false);
    EXPECT_EQ(text(v.Get_PREZZO_PZ_IVATO()), "12.20");
    v.Set_PREZZO_PZ_IVATO(QString("24.40"), true);
    EXPECT_EQ(text(v.Get_PREZZO_PZ()), "20.00");
    // 1 / 1.22 = 0.8196..., rounded to the price precision on the way into the net price.
    v.Set_PREZZO_PZ_IVATO(dec("1"), true);
    EXPECT_EQ(text(v.Get_PREZZO_PZ()), "0.82");
    v.Set_PREZZO_PZ_IVATO(dec("5"), false);
    EXPECT_EQ(text(v.Get_PREZZO_PZ()), "0.82");
    // At -100 the divisor 1 + rate / 100 is 0. The net price becomes 0 instead of a failed
    // division.
    v.Set_ALIQUOTA_IVA(dec("-100"));
    v.Set_PREZZO_PZ_IVATO(dec("5"), true);
    EXPECT_EQ(text(v.Get_PREZZO_PZ()), "0.00");
}

// The flag true makes the line fetch the rate of the code from the IVA table; false stores the
// code and leaves the rate alone, which is why 22.00 survives the first call.
TEST_F(LineDomain, VatCodeLookup) {
    CMessageBoxResponder responder;
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('10', 'Ridotta', '10')");
    // The doubled quote in the SQL text stores the code 4'X. The rate 4.005 has one decimal too
    // many and must come back as 4.01, so the looked-up rate passes through the same rounding as
    // one set by hand.
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('4''X', 'Con apice', '4.005')");
    Line v(&db());
    v.Set_ALIQUOTA_IVA(QString("22"));
    v.Set_ID_IVA("10", false);
    EXPECT_EQ(text(v.Get_ALIQUOTA_IVA()), "22.00");
    v.Set_ID_IVA("10", true);
    EXPECT_EQ(text(v.Get_ALIQUOTA_IVA()), "10.00");
    v.Set_ID_IVA("4'X", true);
    EXPECT_EQ(text(v.Get_ALIQUOTA_IVA()), "4.01");
    // The quotes belong to the code being searched for and must not alter the query; if they did,
    // some row would match and the rate would change.
    v.Set_ID_IVA("' OR ''='", true); // no such code: the rate stays
    EXPECT_EQ(v.Get_ID_IVA(), "' OR ''='");
    EXPECT_EQ(text(v.Get_ALIQUOTA_IVA()), "4.01");
    // A code that is not found is no error for the user: no message box may have appeared in any
    // of the lookups.
    EXPECT_EQ(responder.Count(), 0);
}

// Equality asks whether two lines sell the same thing on the same terms. Quantity, extra discount
// and description may differ; article, EAN, unit, price, flags, VAT code, the four line discounts,
// commission, packaging and lot may not. Each case changes one field of an otherwise identical
// pair.
TEST_F(LineDomain, Equality) {
    struct Case {
        const char* what;
        LineChange change;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"same", [](CDomainVoceDocumento&) {}, true},
        {"quantity", [](CDomainVoceDocumento& v) { v.Set_QUANTITA(QString("7")); }, true},
        {"extra discount", [](CDomainVoceDocumento& v) { v.Set_SCONTO_EXTRA(QString("3")); }, true},
        {"description", [](CDomainVoceDocumento& v) { v.Set_DESCRIZIONE("altro"); }, true},
        {"article", [](CDomainVoceDocumento& v) { v.Set_ID_ARTICOLO("B"); }, false},
        {"EAN", [](CDomainVoceDocumento& v) { v.Set_CODICE_EAN("2"); }, false},
        {"unit", [](CDomainVoceDocumento& v) { v.Set_UM("pz"); }, false},
        {"price", [](CDomainVoceDocumento& v) { v.Set_PREZZO_PZ(QString("9.99")); }, false},
        {"free-goods flag", [](CDomainVoceDocumento& v) { v.Set_SCONTA_IVA(0); }, false},
        {"VAT code", [](CDomainVoceDocumento& v) { v.Set_ID_IVA("10"); }, false},
        {"discount 1", [](CDomainVoceDocumento& v) { v.Set_SCONTO1(QString("1")); }, false},
        {"discount 2", [](CDomainVoceDocumento& v) { v.Set_SCONTO2(QString("1")); }, false},
        {"discount 3", [](CDomainVoceDocumento& v) { v.Set_SCONTO3(QString("1")); }, false},
        {"discount 4", [](CDomainVoceDocumento& v) { v.Set_SCONTO4(QString("1")); }, false},
        {"commission", [](CDomainVoceDocumento& v) { v.Set_PROVVIGIONE(QString("1")); }, false},
        {"packaging", [](CDomainVoceDocumento& v) { v.Set_ID_IMBALLO("CRT"); }, false},
        {"lot year", [](CDomainVoceDocumento& v) { v.Set_LOTTO_ANNO(2024); }, false},
        {"lot number", [](CDomainVoceDocumento& v) { v.Set_LOTTO_NUMERO(3); }, false},
    };
    auto make = [this] {
        Line v(&db());
        v.Set_ID_ARTICOLO("A");
        v.Set_CODICE_EAN("1");
        v.Set_UM("PZ");
        v.Set_PREZZO_PZ(QString("10"));
        v.Set_ID_IVA("22");
        v.Set_QUANTITA(QString("1"));
        return v;
    };
    for (const Case& c : cases) {
        const Line left = make();
        Line right = make();
        c.change(right);
        EXPECT_EQ(left == right, c.equal) << c.what;
        // Compared in both directions as well, since a field tested on one side alone would make
        // the answer depend on the order.
        EXPECT_EQ(right == left, c.equal) << c.what;
    }
    Line reference = make();
    // A line of this type equals nothing, not even itself. A search or a removal by equality can
    // therefore never find such a line, and merging equal lines leaves it on its own.
    reference.Set_TIPO("R");
    EXPECT_FALSE(reference == reference);

    // A fashion line also needs the same garment.
    const std::vector<std::pair<const char*, std::function<void(CDomainVoceDocumentoModa&)>>> garment = {
        {"size scale", [](CDomainVoceDocumentoModa& v) { v.Set_ID_SCALA_TAGLIA("S2"); }},
        {"size", [](CDomainVoceDocumentoModa& v) { v.Set_ID_TAGLIA("44"); }},
        {"colour", [](CDomainVoceDocumentoModa& v) { v.Set_ID_COLORE("NERO"); }},
        {"EAN", [](CDomainVoceDocumentoModa& v) { v.Set_CODICE_EAN("9"); }},
        {"garment number", [](CDomainVoceDocumentoModa& v) { v.Set_RN(2); }},
    };
    auto fashion = [this] {
        CDomainVoceDocumentoModa v(&db());
        v.Set_ID_ARTICOLO("A");
        v.Set_ID_SCALA_TAGLIA("S1");
        v.Set_ID_TAGLIA("42");
        v.Set_ID_COLORE("BLU");
        v.Set_RN(1);
        return v;
    };
    CDomainVoceDocumentoModa a = fashion();
    CDomainVoceDocumentoModa b = fashion();
    // The quantity is ignored for fashion lines too, so two entries of the same garment can differ
    // in it and still be equal.
    b.Set_QUANTITA(QString("3"));
    EXPECT_TRUE(a == b);
    for (const auto& [what, change] : garment) {
        CDomainVoceDocumentoModa c = fashion();
        change(c);
        EXPECT_FALSE(a == c) << what;
    }
    // Same article, but the plain line carries no size, colour or garment number to match those of
    // the fashion line.
    Line plain(&db());
    plain.Set_ID_ARTICOLO("A");
    EXPECT_FALSE(a == plain);
}

// A sum adds quantities and keeps the rest of the left operand, so the price stays 1.50 and is not
// averaged with 2.25. Operators + and += must agree, which is why both are held against the same
// text.
TEST_F(LineDomain, Sums) {
    auto fill = [](CDomainVoceDocumento& v, const char* q) {
        v.Set_QUANTITA(QString(q));
        v.Set_QUANTITA_EVASA(QString("1"));
        v.Set_QUANTITA_DA_EVADERE(QString("2"));
        v.Set_QUANTITA_OMAGGIO(QString("0.5"));
        // The smallest step of the five decimals this field keeps; at the quantity precision of
        // three the sum would vanish to 0.
        v.Set_QUANTITA_OMAGGIO_PAGATA(QString("0.00001"));
        v.Set_QUANTITA_LORDA(QString("4"));
        v.Set_NUMERO_IMBALLI(2);
        v.Set_PREZZO_PZ(QString(q));
    };
    auto quantities = [](const CDomainVoceDocumento& v) {
        return QStringList{text(v.Get_QUANTITA()),         text(v.Get_QUANTITA_EVASA()),
                           text(v.Get_QUANTITA_DA_EVADERE()), text(v.Get_QUANTITA_OMAGGIO()),
                           text(v.Get_QUANTITA_OMAGGIO_PAGATA()), text(v.Get_QUANTITA_LORDA()),
                           QString::number(v.Get_NUMERO_IMBALLI()), text(v.Get_PREZZO_PZ())}
            .join('|');
    };
    Line a(&db()), b(&db());
    fill(a, "1.5");
    fill(b, "2.25");
    EXPECT_EQ(quantities(a + b), "3.750|2.000|4.000|1.000|0.00002|8.000|4|1.50");
    a += b;
    EXPECT_EQ(quantities(a), "3.750|2.000|4.000|1.000|0.00002|8.000|4|1.50");

    // Fashion lines sum fewer fields: the gross quantity stays 4.000 and the number of packages 2,
    // both from the left operand, where plain lines gave 8.000 and 4. Differing colours do not
    // prevent the sum; the left one, BLU, is kept.
    CDomainVoceDocumentoModa fa(&db()), fb(&db());
    fill(fa, "1.5");
    fill(fb, "2.25");
    fa.Set_ID_COLORE("BLU");
    fb.Set_ID_COLORE("ROSSO");
    const CDomainVoceDocumentoModa sum = fa + fb;
    EXPECT_EQ(quantities(sum), "3.750|2.000|4.000|1.000|0.00002|4.000|2|1.50");
    EXPECT_EQ(sum.Get_ID_COLORE(), "BLU");
    fa += fb;
    EXPECT_EQ(quantities(fa), "3.750|2.000|4.000|1.000|0.00002|4.000|2|1.50");
}

// Clone must return the real type behind a base pointer, with the garment fields and the database.
// Assignment copies values and precisions but leaves the target's database alone.
TEST_F(LineDomain, CopiesClonesAndReset) {
    CDomainVoceDocumentoModa v(&db());
    example(v);
    v.Set_PREZZO_COMPLETO(QString("11.111"));
    v.Set_ID_TAGLIA("42");
    v.Set_RN(7);
    v.Set_NOTE("nota");
    // The clone is released through its own Delete method, so the smart pointer gets that as its
    // deleter in place of a plain delete.
    std::unique_ptr<CDomainVoceDocumento, void (*)(CDomainVoceDocumento*)> clone(v.Clone(),
                                                                              [](CDomainVoceDocumento* p) { p->Delete(); });
    auto* fashion = dynamic_cast<CDomainVoceDocumentoModa*>(clone.get());
    ASSERT_NE(fashion, nullptr);
    EXPECT_EQ(text(fashion->Get_PREZZO_COMPLETO()), "11.11");
    EXPECT_EQ(fashion->Get_ID_TAGLIA(), "42");
    EXPECT_EQ(fashion->Get_RN(), 7);
    EXPECT_EQ(fashion->Get_NOTE(), "nota");
    EXPECT_EQ(amounts(*fashion, dec("2")), amounts(v, dec("2")));
    EXPECT_EQ(fashion->GetDatabase(), &db());

    // Precisions travel with a copy; a reset reads them again.
    setting("precisione/prezzi", "4");
    Line w(&db());
    example(w);
    w.Set_PREZZO_PZ(QString("1.23456"));
    EXPECT_EQ(text(w.Get_PREZZO_PZ()), "1.2346");
    // Made without a database, to show that neither of the two assignments brings one along.
    Line copy(nullptr);
    copy = Line(v.GetDatabase()); // a line made now: 4 decimals
    // The cast selects assignment from the base type, so a plain line can take over the common
    // part of a fashion line. The precision falls back from four decimals to the two of v, which
    // proves that it comes from the source.
    copy = static_cast<const CDomainVoceDocumento&>(v);
    EXPECT_EQ(copy.GetDatabase(), nullptr);
    EXPECT_EQ(copy.GetPrecisionePrezzi(), 2);
    EXPECT_EQ(text(copy.Get_PREZZO_PZ()), "12.50");
    // The database has to be set before the reset, which reads the precisions from the
    // configuration again and puts back the start values, but keeps this pointer.
    copy.SetDatabase(&db());
    copy.Reset();
    EXPECT_EQ(copy.GetPrecisionePrezzi(), 4);
    EXPECT_EQ(text(copy.Get_QUANTITA()), "0.000");
    EXPECT_EQ(copy.Get_TIPO(), "A");
    EXPECT_EQ(copy.GetDatabase(), &db());
    // Resetting a fashion line must clear its garment fields as well as the common ones.
    v.Reset();
    EXPECT_TRUE(v.Get_ID_TAGLIA().isEmpty());
    EXPECT_EQ(v.Get_RN(), 0);
    EXPECT_EQ(v.GetPrecisionePrezzi(), 4);
}

// Adds real rows to the fixture: a document and an article for the lines to refer to, and helpers
// that send a line through its writing set, fetch it through its reading set, or look at a raw
// column in between.
class LineRows : public LineDomain {
protected:
    void SetUp() override {
        // The precisions and the reader's database come from the base fixture and must be in place
        // before any line is made.
        LineDomain::SetUp();
        sql("INSERT INTO DOCUMENTO (ID, ANNO) VALUES (700, 2024)");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('A1', 'Articolo')");
    }
    // Adds the line to document 700 through the writing set; its key.
    template <class OperSet = CVociDocumentoOperSet, class V> long save(const V& v) {
        OperSet rs(&db());
        // The set is opened to add a row, so the filter asks for a key that no stored line is
        // expected to have and loads nothing.
        rs.m_strFilter = "ID = -1";
        rs.Open();
        rs.AddNew();
        v.ToRecordset(rs);
        // Set after ToRecordset, so that whatever the line writes into the set cannot replace the
        // document number, and before Update, which stores the row.
        rs.m_ID_DOCUMENTO = 700;
        rs.Update();
        // Takes the highest key as that of the row just added, which holds as long as the database
        // hands out rising keys and nothing else inserts lines in the meantime.
        return count("SELECT MAX(ID) FROM VOCI_DOCUMENTO");
    }
    // The line of the key as the reading set gives it.
    template <class V = Line, class LoadSet = CVociDocumentoSet> V load(long id) {
        LoadSet rs(&db());
        rs.m_strFilter = "ID = ?";
        rs.setFilterParams({qlonglong(id)});
        rs.Open();
        V v(&db());
        EXPECT_FALSE(rs.IsEOF());
        // A failed expectation does not stop the function, so the end of the set is tested again
        // before reading; a missing row then yields a new line and a reported failure.
        if (!rs.IsEOF())
            v.FromRecordset(rs);
        return v;
    }
    // Reads the stored value past the record sets, to tell a NULL from an empty text or a 0 that a
    // set might show in its place. A column name cannot be a bound parameter, so it is placed in
    // the statement; callers pass literals.
    QString column(long id, const char* name) {
        QSqlQuery q(db().Connection());
        q.exec(QStringLiteral("SELECT %1 FROM VOCI_DOCUMENTO WHERE ID = %2").arg(name).arg(id));
        return q.next() ? (q.isNull(0) ? QString("NULL") : q.value(0).toString()) : QString("no row");
    }
};

TEST_F(LineRows, WrittenAndReadBack) {
    // The lot the line refers to is created first, together with its article from the fixture.
    sql("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2024, 3, 'A1')");
    Line v(&db());
    example(v);
    v.Set_ID(12345); // never written: the database gives the key
    v.Set_ID_ARTICOLO("A1");
    v.Set_DESCRIZIONE("Riga");
    v.Set_ID_IVA("22");
    // A marker in place of a real price list. It is stored as NULL, and so it reads back as an
    // empty text, not as the marker.
    v.Set_ID_LISTINO("-ULTIMOPREZZO-");
    // Kept beside the net price without changing it: the column PREZZO below still holds 12.50.
    v.Set_PREZZO_PZ_IVATO(QString("15.25"));
    v.Set_PREZZO_COMPLETO(QString("13.3333"));
    v.Set_QUANTITA_OMAGGIO_PAGATA(QString("0.5"));
    v.Set_COEFFICIENTE_UM(QString("2.5"));
    v.Set_LOTTO_ANNO(2024);
    v.Set_LOTTO_NUMERO(3);
    v.Set_NRIGA(4);
    v.Set_MOLTIPLICATORE_QTA(2);
    v.Set_INFO3("CAT");
    const long id = save(v);
    ASSERT_GT(id, 0);
    EXPECT_NE(id, 12345);
    EXPECT_EQ(column(id, "ID_LISTINO"), "NULL");
    EXPECT_EQ(column(id, "PREZZO"), "12.50");
    EXPECT_EQ(column(id, "QUANTITA_OMAGGIO_PAGATA"), "0.50000");
    EXPECT_EQ(column(id, "COEFFICIENTE_UM"), "2.5000");
    EXPECT_EQ(column(id, "PREZZO_COMPLETO"), "13.33");

    const Line back = load(id);
    EXPECT_EQ(back.Get_ID(), id);
    // Equality ignores the quantities and several other fields, so the amounts and the remaining
    // fields are compared separately after it.
    EXPECT_TRUE(back == v);
    EXPECT_EQ(amounts(back, dec("2")), amounts(v, dec("2")));
    EXPECT_EQ(back.Get_ID_LISTINO(), "");
    EXPECT_EQ(back.Get_LOTTO_ANNO(), 2024);
    EXPECT_EQ(back.Get_LOTTO_NUMERO(), 3);
    EXPECT_EQ(back.Get_NRIGA(), 4);
    EXPECT_EQ(back.Get_MOLTIPLICATORE_QTA(), 2);
    EXPECT_EQ(text(back.Get_PREZZO_PZ_IVATO()), "15.25");
    EXPECT_EQ(text(back.Get_PREZZO_COMPLETO()), "13.33");
    EXPECT_EQ(back.Get_INFO3(), "CAT");
    EXPECT_EQ(back.Get_DESCRIZIONE(), "Riga");
}

TEST_F(LineRows, NoLotNoRowNumberNoFullPrice) {
    // Both 0 and -1 mean no lot and are stored as NULL, and reading always gives -1, so a 0 does
    // not come back as 0.
    for (long lot : {0L, -1L}) {
        Line v(&db());
        v.Set_LOTTO_ANNO(lot);
        v.Set_LOTTO_NUMERO(lot);
        const long id = save(v);
        EXPECT_EQ(column(id, "LOTTO_ANNO"), "NULL") << lot;
        EXPECT_EQ(column(id, "LOTTO_NUMERO"), "NULL") << lot;
        // Rewrites the row behind the line's back to produce NULLs in the row number and the full
        // price, and a rate of 7 that contradicts the VAT code 22.
        sql(QStringLiteral("UPDATE VOCI_DOCUMENTO SET NRIGA = NULL, PREZZO_COMPLETO = NULL, ALIQUOTA_IVA = '7', "
                           "ID_IVA = '22' WHERE ID = %1")
                .arg(id));
        const Line back = load(id);
        EXPECT_EQ(back.Get_LOTTO_ANNO(), -1);
        EXPECT_EQ(back.Get_LOTTO_NUMERO(), -1);
        EXPECT_EQ(back.Get_NRIGA(), 0);
        EXPECT_EQ(text(back.Get_PREZZO_COMPLETO()), "0.00");
        // The stored rate stays: the code is not looked up on reading.
        EXPECT_EQ(text(back.Get_ALIQUOTA_IVA()), "7.00");
    }
}

TEST_F(LineRows, FashionColumnsRoundTrip) {
    CDomainVoceDocumentoModa v(&db());
    example(v);
    v.Set_ID_ARTICOLO("A1");
    v.Set_ID_SCALA_TAGLIA("S1");
    v.Set_ID_TAGLIA("42");
    v.Set_ID_COLORE("BLU");
    v.Set_RN(5);
    // The inner call writes through the fashion set and returns the key; the outer one reads that
    // key through the matching fashion reading set, so both sides know the garment columns.
    const auto back = load<CDomainVoceDocumentoModa, CVociDocumentoModaLoadSet>(save<CVociDocumentoModaOperSet>(v));
    EXPECT_EQ(back.Get_ID_SCALA_TAGLIA(), "S1");
    EXPECT_EQ(back.Get_ID_TAGLIA(), "42");
    EXPECT_EQ(back.Get_ID_COLORE(), "BLU");
    EXPECT_EQ(back.Get_RN(), 5);
    EXPECT_TRUE(back == v);
    EXPECT_EQ(amounts(back, dec("2")), amounts(v, dec("2")));
}

// The database's routine against the line, on the line's stored texts.
class LineRoutine : public LineDomain {
protected:
    // Inputs are kept as texts, as the database holds them, so empty, malformed and NULL values
    // can be tried too; a null pointer stands for NULL. Rows that do not start from a price with
    // VAT can omit the last field.
    struct Row {
        const char* what;
        const char* q;
        const char* qo;
        const char* p;
        const char* s1;
        const char* s2;
        const char* s3;
        const char* s4;
        const char* x;
        long scontaIva;
        long m;
        const char* r;
        const char* pi = nullptr; // the price with VAT a line sold at it (flag 2) starts from
    };
    // "netto|totale" of the routine.
    QString routine(const Row& r) {
        QSqlQuery q(db().Connection());
        q.prepare("SELECT NETTO, TOTALE FROM P_VOCE_DOCUMENTO_IMPORTI(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // A null pointer becomes a null value that still has the string type, so the routine
        // receives NULL and not an empty text.
        auto t = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(QMetaType(QMetaType::QString)); };
        for (const QVariant& v :
             {t(r.q), t(r.qo), t(r.p), t(r.s1), t(r.s2), t(r.s3), t(r.s4), t(r.x),
              QVariant(qlonglong(r.scontaIva)), QVariant(qlonglong(r.m)), t(r.r), t(r.pi)})
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << r.what;
        if (!q.next())
            return "no row";
        return q.value(0).toString() + "|" + q.value(1).toString();
    }
    // "netto|totale" of the line read from the same texts.
    QString line(const Row& r) {
        const Line v = built(r);
        // Parsed independently of the user's locale, with the point as decimal sign. NULL becomes
        // an empty text here, so the routine must treat the two alike to match.
        const Decimal X(QString::fromUtf8(r.x ? r.x : ""), LOCALE_INVARIANT);
        return text(v.Get_TOTALE_IMPORTO_NETTO(X)) + "|" + text(v.Get_TOTALE(X));
    }
    // The line read from the texts of the row.
    Line built(const Row& r) {
        // The line is made anew for each row, so it picks up the precisions valid at that moment;
        // the second round of comparisons with other settings depends on this.
        Line v(&db());
        auto s = [](const char* t) { return QString::fromUtf8(t ? t : ""); };
        v.Set_QUANTITA(s(r.q));
        v.Set_QUANTITA_OMAGGIO(s(r.qo));
        v.Set_PREZZO_PZ(s(r.p));
        v.Set_SCONTO1(s(r.s1));
        v.Set_SCONTO2(s(r.s2));
        v.Set_SCONTO3(s(r.s3));
        v.Set_SCONTO4(s(r.s4));
        v.Set_SCONTA_IVA(r.scontaIva);
        v.Set_MOLTIPLICATORE_QTA(r.m);
        v.Set_ALIQUOTA_IVA(s(r.r));
        // Leaves the net price from the row untouched, so a row can pair a net price with a price
        // with VAT that does not agree with it and show which of them the amounts use.
        v.Set_PREZZO_PZ_IVATO(s(r.pi));
        return v;
    }
};

TEST_F(LineRoutine, SameNumbersAsTheLine) {
    // The rounding row turns on each input being rounded before it is used: 1.0005 becomes 1.001,
    // 0.0004 becomes 0.000, 2.005 becomes 2.01, 10.005 becomes 10.01 and 21.995 becomes 22.00. A
    // routine that calculated with the raw texts could drift from the line by a cent.
    const std::vector<Row> rows = {
        {"worked example", "10", "2", "12.50", "10", "5", "0", "0", "2", 0, 1, "22"},
        {"worked example, goods discount", "10", "2", "12.50", "10", "5", "0", "0", "2", 1, 1, "22"},
        {"discount of 100 %", "3", "0", "10", "100", "50", "0", "0", "10", 1, 1, "22"},
        {"extra of 100 %", "3", "1", "10", "0", "0", "0", "0", "100", 0, 1, "22"},
        {"price 0", "5", "0", "0", "10", "0", "0", "0", "10", 1, 1, "22"},
        {"negative price", "2", "0", "-10", "10", "5", "0", "0", "10", 1, 1, "22"},
        {"negative quantity", "-2.5", "0", "3.99", "10", "0", "0", "0", "0", 1, 1, "22"},
        {"gift bearing VAT", "10", "2", "12.50", "0", "0", "0", "0", "0", 0, 1, "22"},
        {"free-goods flag 3", "10", "2", "12.50", "0", "0", "0", "0", "0", 3, 1, "22"},
        {"free-goods flag -1", "10", "2", "12.50", "0", "0", "0", "0", "0", -1, 1, "22"},
        {"multiplier 3", "2", "0", "1.10", "10", "0", "0", "0", "0", 1, 3, "10"},
        {"multiplier 3 with gifts", "7", "2", "1.10", "10", "3", "0", "0", "5", 0, 3, "10"},
        {"four discounts and extra", "13.333", "1.5", "7.777", "12.5", "7.25", "3.3", "1.1", "2.75", 0, 1,
         "22"},
        {"discounts above 100", "4", "0", "5", "150", "0", "0", "0", "0", 1, 1, "22"},
        {"inputs rounded as the line rounds them", "1.0005", "0.0004", "2.005", "10.005", "0", "0", "0", "0",
         0, 1, "21.995"},
        {"negative rate", "2", "0", "10", "0", "0", "0", "0", "0", 1, 1, "-10"},
        {"half away from zero", "1", "0", "2.01", "50", "0", "0", "0", "0", 1, 1, "10"},
        {"empty texts", "", "", "", "", "", "", "", "", 1, 1, ""},
        {"NULL texts", nullptr, nullptr, "5", nullptr, nullptr, nullptr, nullptr, nullptr, 1, 1, nullptr},
        {"malformed texts", "2x", "1", "abc", "1,0", "--5", ".", "5e2", "x", 0, 1, "22%"},
        {"grouped thousands", "1,000.5", "0", "1,234.56", "0", "0", "0", "0", "0", 1, 1, "22"},
        {"multiplier 0", "5", "0", "10", "0", "0", "0", "0", "0", 1, 0, "22"},
        {"large amounts", "123456.789", "0", "98765.43", "1.5", "0", "0", "0", "0.5", 1, 1, "22"},
        // Sold at the price with VAT (flag 2): the total is quantity x that price after the
        // discounts, the net amount that total without the VAT, rounded once. The price without
        // VAT the line shows (rounded) plays no part.
        {"2 x 8.00 at 10 %", "2", "0", "7.27", "0", "0", "0", "0", "0", 2, 1, "10", "8.00"},
        {"3 x 2.50 at 22 %", "3", "0", "2.05", "0", "0", "0", "0", "0", 2, 1, "22", "2.50"},
        {"1 x 0.99 at 4 %", "1", "0", "0.95", "0", "0", "0", "0", "0", 2, 1, "4", "0.99"},
        {"7 x 1.15 at 10 %", "7", "0", "1.05", "0", "0", "0", "0", "0", 2, 1, "10", "1.15"},
        {"price with VAT, discounts and extra", "3", "0", "10.25", "10", "5", "0", "0", "2", 2, 1, "22",
         "12.50"},
        {"price with VAT, an exact half without VAT", "1.586", "0", "1.43", "0", "0", "0", "0", "0", 2, 1,
         "22", "1.75"},
        {"price with VAT, free goods as a discount", "10", "2", "10.25", "10", "0", "0", "0", "0", 2, 1, "22",
         "12.50"},
        {"price with VAT, multiplier 3", "7", "2", "1", "10", "3", "0", "0", "5", 2, 3, "10", "1.10"},
        {"price with VAT, a return", "-2", "0", "7.27", "10", "0", "0", "0", "0", 2, 1, "10", "8"},
        {"price with VAT of 0, a discount", "2", "0", "5", "10", "0", "0", "0", "0", 2, 1, "22", "0"},
        {"negative price with VAT", "2", "0", "-8.20", "10", "0", "0", "0", "0", 2, 1, "22", "-10"},
        {"price with VAT at a rate of 0", "3", "0", "1.99", "0", "0", "0", "0", "0", 2, 1, "0", "1.99"},
        {"price with VAT at a negative rate", "3", "0", "2", "0", "0", "0", "0", "0", 2, 1, "-10", "1.99"},
        {"price with VAT at a rate of -100", "3", "0", "2.01", "10", "0", "0", "0", "0", 2, 1, "-100",
         "1.99"},
        {"price with VAT, inputs rounded as the line rounds them", "1.0005", "0.0004", "2", "10.005", "0",
         "0", "0", "0", 2, 1, "21.995", "2.445"},
        {"price with VAT, no price with VAT", "3", "0", "2", "0", "0", "0", "0", "0", 2, 1, "22", nullptr},
        {"price with VAT, large amounts", "123456.789", "0", "80000", "1.5", "0", "0", "0", "0.5", 2, 1, "22",
         "98765.43"},
        {"price with VAT, a multiplier of 0", "5", "0", "8", "0", "0", "0", "0", "0", 2, 0, "22", "10"},
        // the price with VAT counts only for flag 2
        {"flag 1 with a price with VAT", "2", "0", "7.27", "0", "0", "0", "0", "0", 1, 1, "10", "8.00"},
    };
    // Agreement alone would also hold if both sides made the same mistake, so fixed results for
    // selected rows follow.
    for (const Row& r : rows)
        EXPECT_EQ(routine(r), line(r)) << r.what;
    // The worked example as the Part of the line gives it.
    EXPECT_EQ(routine(rows[0]), "83.79|107.72");
    // These two rows are addressed by position and must stay the first two in the list; the ones
    // below are found by their description.
    EXPECT_EQ(routine(rows[1]), "83.79|102.22");
    // Quantity x price with VAT is the total: "net|total".
    const std::vector<std::pair<const char*, const char*>> ivati = {
        {"2 x 8.00 at 10 %", "14.55|16.00"},
        {"3 x 2.50 at 22 %", "6.15|7.50"},
        {"1 x 0.99 at 4 %", "0.95|0.99"},
        {"7 x 1.15 at 10 %", "7.32|8.05"},
        // 37.50 x 0.90 x 0.95 x 0.98 = 31.42125; / 1.22 = 25.7551...
        {"price with VAT, discounts and extra", "25.76|31.42"},
        // 1.586 x 1.75 = 2.7755, / 1.22 = 2.275 exactly: away from zero
        {"price with VAT, an exact half without VAT", "2.28|2.78"},
        {"price with VAT, a return", "-13.09|-14.40"},
    };
    for (const auto& [what, want] : ivati) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
            // Compares the characters; comparing the pointers would depend on whether the two
            // literals share storage.
            return QLatin1String(r.what) == QLatin1String(what);
        });
        // Stops the test if a description no longer matches a row, before the iterator is
        // dereferenced.
        ASSERT_NE(row, rows.end()) << what;
        EXPECT_EQ(routine(*row), want) << what;
    }

    // Other precisions.
    setting("precisione/prezzi", "4");
    setting("precisione/quantita", "0");
    setting("precisione/sconti", "1");
    setting("precisione/iva", "0");
    for (const Row& r : rows)
        EXPECT_EQ(routine(r), line(r)) << r.what << " (other precisions)";
}

// Lines sold at their price with VAT, discounted: the line and the routine give the exact amounts
// (the line took the VAT out of the price before the discounts and lost the exact halves 4.975,
// 78.795 and 74.375); a price with VAT of three decimals is charged as it is while prices keep 2;
// such a line without a price with VAT is valued as a line of flag 1, from its net price.
TEST_F(LineRoutine, DiscountedPricesWithVatGiveTheExactAmounts) {
    // In the flag 2 rows sold from a price with VAT, the VAT is the difference of two rounded
    // amounts. Take 5 x 1.99 = 9.95 less 45 % = 5.4725: the total is 5.47, the net 5.4725 / 1.10 =
    // 4.975 becomes 4.98, and the VAT is 0.49, though 10 % of 4.98 would round to 0.50. Rows
    // without a usable price with VAT go the other way: 2 x 7.27 = 14.54, plus 1.45, is 15.99.
    const struct {
        Row row;
        const char* exact; // "net|VAT|total"
    } cases[] = {
        {{"5 x 1.99 at 10 % less 45 %", "5", "0", "1.81", "45", "0", "0", "0", "0", 2, 1, "10", "1.99"},
         "4.98|0.49|5.47"},
        {{"5 x 17.51 at 10 % less 1 %", "5", "0", "15.92", "1", "0", "0", "0", "0", 2, 1, "10", "17.51"},
         "78.80|7.87|86.67"},
        {{"5 x 21.25 at 10 % less 23 %", "5", "0", "19.32", "23", "0", "0", "0", "0", 2, 1, "10", "21.25"},
         "74.38|7.43|81.81"},
        {{"the same, 23 % as an extra discount", "5", "0", "19.32", "0", "0", "0", "0", "23", 2, 1, "10",
          "21.25"},
         "74.38|7.43|81.81"},
        {{"100 x 1.899 at 22 %", "100", "0", "1.56", "0", "0", "0", "0", "0", 2, 1, "22", "1.899"},
         "155.66|34.24|189.90"},
        {{"no price with VAT", "2", "0", "7.27", "0", "0", "0", "0", "0", 2, 1, "10", ""}, "14.54|1.45|15.99"},
        {{"price with VAT NULL", "2", "0", "7.27", "10", "0", "0", "0", "0", 2, 1, "10", nullptr},
         "13.09|1.31|14.39"},
        {{"price with VAT 0", "2", "0", "7.27", "0", "0", "0", "0", "0", 2, 1, "10", "0"}, "14.54|1.45|15.99"},
        {{"price with VAT no number", "2", "0", "7.27", "0", "0", "0", "0", "0", 2, 1, "10", "abc"},
         "14.54|1.45|15.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.what);
        const Line v = built(c.row);
        // Needs no guard against a null pointer, as the rows of this test give the extra discount
        // as a text.
        const Decimal X(QString::fromUtf8(c.row.x), LOCALE_INVARIANT);
        EXPECT_EQ(QStringList({text(v.Get_TOTALE_IMPORTO_NETTO(X)), text(v.Get_TOTALE_IVA(X)), text(v.Get_TOTALE(X))})
                      .join('|')
                      .toStdString(),
                  c.exact);
        // None of these rows has free goods, so the taxable amount must equal the net amount.
        EXPECT_EQ(text(v.Get_TOTALE_IMPONIBILE(X)), text(v.Get_TOTALE_IMPORTO_NETTO(X)));
        const QStringList exact = QString::fromLatin1(c.exact).split('|');
        // The routine returns no VAT, so its text is compared with the first and third parts of
        // the expected one.
        EXPECT_EQ(routine(c.row).toStdString(), (exact[0] + "|" + exact[2]).toStdString());
    }

    // The price with VAT the line is sold at keeps its decimals (up to 6); any other line shows it
    // at the price precision.
    Line v = built(cases[4].row);
    EXPECT_EQ(text(v.Get_PREZZO_PZ_IVATO()), "1.899");
    // Beyond six decimals the value is rounded, 1.23456789 to 1.234568; a short one such as 1.9 is
    // still shown with at least the two decimals of a price.
    v.Set_PREZZO_PZ_IVATO(dec("1.23456789"));
    EXPECT_EQ(text(v.Get_PREZZO_PZ_IVATO()), "1.234568");
    v.Set_PREZZO_PZ_IVATO(dec("1.9"));
    EXPECT_EQ(text(v.Get_PREZZO_PZ_IVATO()), "1.90");
    v.Set_PREZZO_PZ_IVATO(dec("1.899"));
    // Changing the flag changes how the price is shown, not what is stored: 1.90 under flag 1, and
    // the full 1.899 again once flag 2 is back. A rounding in the setter would have lost the third
    // decimal for good.
    v.Set_SCONTA_IVA(1);
    EXPECT_EQ(text(v.Get_PREZZO_PZ_IVATO()), "1.90");
    v.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
    EXPECT_EQ(text(v.Get_PREZZO_PZ_IVATO()), "1.899");
}

} // namespace

// The price-list domain object: prices by each rule and their rounding, the precisions taken
// from the settings, what a row read or stored carries, the rule's description, a code with a
// quote, a margin that cannot give a markup, and the prices the database regenerates.
#include "data/core/CDomainListino.h"
#include "core/CListinoSet.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/MessageBoxResponder.h"
#include "data/testing/TableFixture.h"
#include <QSqlQuery>
#include <array>
#include <gtest/gtest.h>

namespace {

// Amounts in the tests are written with a decimal point whatever the machine's locale. An empty
// text gives 0, which the cases with an empty or NULL amount rely on.
Decimal dec(const char* text) {
    return Decimal(QString::fromLatin1(text), LOCALE_INVARIANT);
}

// Trailing zeros are kept, so a comparison through this text checks the number of decimals as well
// as the value: "10.00" differs from "10".
QString text(const Decimal& d) {
    return d.ToString2(LOCALE_INVARIANT, false);
}

// The order of calls matters: precisions() or setting() comes before a CDomainListino is built,
// because the object takes its markup precision at construction. The price precision, by contrast,
// is looked up at each calculation.
class PriceListDomain : public TableFixture {
protected:
    // MATCHING on CHIAVE overwrites a key that already exists, so a test can change a setting
    // several times.
    void setting(const char* key, const char* value) {
        db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
                        {QString(key), QString(value)});
    }
    // Prices with 2 decimals (markups with 3), discounts with 2 (margins with 3).
    void precisions() {
        setting("precisione/prezzi", "2");
        setting("precisione/sconti", "2");
        setting("default/sconti/numero", "4");
    }
    // A list's rule with its percentages.
    struct Rule {
        // Type 1 puts a markup on the cost, 2 takes four discounts in a row off the official
        // price, 3 derives a markup from a margin, and other values are manual. The "0" defaults
        // let a case name only the percentages it needs.
        long tipo;
        const char* ricarico = "0";
        const char* margine = "0";
        std::array<const char*, 4> sconti{"0", "0", "0", "0"};
    };
    // The values pass through the setters and are therefore already rounded: with precisions() a
    // markup of "33.3333" is held as 33.333. Returning the object by value changes nothing more,
    // since a copy rounds to the same decimals.
    CDomainListino list(const Rule& rule) {
        CDomainListino l(&db());
        l.Set_TIPO_LISTINO(rule.tipo);
        l.Set_RICARICO(dec(rule.ricarico));
        l.Set_MARGINE(dec(rule.margine));
        l.Set_SCONTO1(dec(rule.sconti[0]));
        l.Set_SCONTO2(dec(rule.sconti[1]));
        l.Set_SCONTO3(dec(rule.sconti[2]));
        l.Set_SCONTO4(dec(rule.sconti[3]));
        return l;
    }
    // The percentage columns of a stored row as "R|S1|S2|S3|S4|M", NULL as "-".
    QString columns(const QString& id) {
        // The row is read with a plain query and not through the domain object, so NULL columns
        // can be told from zeros.
        QSqlQuery q(db().Connection());
        q.prepare("SELECT RICARICO, SCONTO1, SCONTO2, SCONTO3, SCONTO4, MARGINE FROM LISTINO WHERE ID = ?");
        q.addBindValue(id);
        // An ASSERT cannot be used here because the function returns a value; a failed query is
        // reported and then ends in "no row".
        EXPECT_TRUE(q.exec());
        if (!q.next())
            return "no row";
        QStringList parts;
        for (int i = 0; i < 6; ++i)
            parts << (q.isNull(i) ? QString("-") : q.value(i).toString());
        return parts.join('|');
    }
};

TEST_F(PriceListDomain, PricesByEachRule) {
    precisions();
    struct Case {
        Rule rule;
        const char* costo;
        const char* ufficiale;
        const char* prezzo;
    };
    // A margin m becomes the markup 100m / (100 - m), rounded to the markup's decimals. For 33.333
    // that is 3333.3 / 66.667 = 49.999, and a cost of 1 gives 1.49999, so 1.50. Four discounts of
    // 50 leave 10 / 16 = 0.625. The last two cases have percentages but a type without a rule, so
    // the price is 0.
    const Case cases[] = {
        {{1, "25"}, "8.00", "100", "10.00"},
        {{3, "0", "20"}, "8.00", "100", "10.00"},                        // markup 2000 / 80 = 25.000
        {{2, "0", "0", {"10", "5", "0", "0"}}, "8.00", "100.00", "85.50"}, // 100 x 0.90 x 0.95
        {{2, "0", "0", {"50", "50", "50", "50"}}, "0", "10", "0.63"},      // 0.625 half away from zero
        {{1, "33.3333"}, "3", "0", "4.00"},                              // markup 33.333: 3.99999
        {{3, "0", "33.3333"}, "1", "0", "1.50"},                         // margin 33.333: markup 49.999
        {{1, "10"}, "-2.05", "0", "-2.26"},                              // -2.255 away from zero
        {{1, "25"}, "", "0", "0.00"},                                    // an empty cost is 0
        {{0, "25", "20", {"10", "0", "0", "0"}}, "8", "100", "0.00"},
        {{4, "25", "20", {"10", "0", "0", "0"}}, "8", "100", "0.00"},
    };
    for (const Case& c : cases) {
        CDomainListino l = list(c.rule);
        EXPECT_EQ(text(l.CalcolaPrezzoListino(dec(c.costo), dec(c.ufficiale))), QString(c.prezzo))
            << c.rule.tipo << " " << c.costo << " " << c.ufficiale;
    }
}

TEST_F(PriceListDomain, PricePrecisionIsReadAtEachCall) {
    precisions();
    // 1.2345 x 1.10 is 1.35795: 1.36 with two decimals and, rounding the half up, 1.3580 with
    // four. The same object gives both, so it does not keep the price precision.
    CDomainListino l = list({1, "10"});
    EXPECT_EQ(text(l.CalcolaPrezzoListino(dec("1.2345"), Decimal(0))), QString("1.36"));
    setting("precisione/prezzi", "4");
    EXPECT_EQ(text(l.CalcolaPrezzoListino(dec("1.2345"), Decimal(0))), QString("1.3580"));
    // The markup precision stays as it was at construction.
    l.Set_RICARICO(dec("10.12345"));
    // An object built now, with price precision 4, would keep five decimals and hold 10.12345.
    EXPECT_EQ(text(l.Get_RICARICO()), QString("10.123"));
    // A missing setting counts 0: whole discounts and prices, markups and margins with 1 decimal.
    sql("DELETE FROM CONFIGURAZIONE");
    // This must be a new object: l still holds the precisions it was built with.
    CDomainListino bare(&db());
    bare.Set_TIPO_LISTINO(1);
    bare.Set_RICARICO(dec("12.55"));
    bare.Set_SCONTO1(dec("12.5"));
    bare.Set_MARGINE(dec("0.25"));
    EXPECT_EQ(text(bare.Get_RICARICO()), QString("12.6"));
    EXPECT_EQ(text(bare.Get_SCONTO1()), QString("13"));
    EXPECT_EQ(text(bare.Get_MARGINE()), QString("0.3"));
    // The rounded markup counts, not the 12.55 passed in: 10 x 1.126 = 11.26, which is 11 without
    // decimals.
    EXPECT_EQ(text(bare.CalcolaPrezzoListino(dec("10"), Decimal(0))), QString("11"));
}

TEST_F(PriceListDomain, SettersAndCopiesRoundButAssignmentDoesNot) {
    precisions();
    CDomainListino l(&db());
    l.Set_RICARICO(dec("12.34567"));
    // 1.005 has no exact binary form and would tend to round down to 1.00 as a double; 1.01 needs
    // exact decimals. The -0.125 below shows halves moving away from zero on the negative side as
    // well.
    l.Set_SCONTO1(dec("1.005"));
    l.Set_SCONTO4(dec("-0.125"));
    l.Set_MARGINE(dec("7.77777"));
    EXPECT_EQ(text(l.Get_RICARICO()), QString("12.346"));
    EXPECT_EQ(text(l.Get_SCONTO1()), QString("1.01"));
    EXPECT_EQ(text(l.Get_SCONTO4()), QString("-0.13"));
    EXPECT_EQ(text(l.Get_MARGINE()), QString("7.778"));

    // The Ref_ accessors write straight into the field and skip the setter's rounding, so from
    // here l holds more digits than its precision allows.
    l.Ref_RICARICO() = dec("12.34567");
    l.Ref_SCONTO2() = dec("2.345");
    l.Ref_MARGINE() = dec("1.00049");
    l.Set_ID("L1");
    l.Set_LIVELLO_DISTINTA(3);

    // The copy constructor rounds what it takes over: 2.345 becomes 2.35 and 1.00049 becomes
    // 1.000.
    CDomainListino copy(l);
    EXPECT_EQ(text(copy.Get_RICARICO()), QString("12.346"));
    EXPECT_EQ(text(copy.Get_SCONTO2()), QString("2.35"));
    EXPECT_EQ(text(copy.Get_MARGINE()), QString("1.000"));
    EXPECT_EQ(copy.Get_ID(), QString("L1"));
    EXPECT_EQ(copy.Get_LIVELLO_DISTINTA(), 3);

    // Assignment takes the digits as they are, so a copied and an assigned list may differ and
    // then give different prices.
    CDomainListino assigned(&db());
    assigned = l;
    EXPECT_EQ(text(assigned.Get_RICARICO()), QString("12.34567"));
    EXPECT_EQ(text(assigned.Get_SCONTO2()), QString("2.345"));
    EXPECT_EQ(text(assigned.Get_MARGINE()), QString("1.00049"));
}

TEST_F(PriceListDomain, ARowCarriesOnlyItsRulesPercentages) {
    precisions();
    // Stored: only the rule's percentages are written.
    CDomainListino l = list({1, "25", "20", {"10", "5", "2", "1"}});
    l.Set_ID("R");
    l.Set_DESCRIZIONE("Ricarico");
    ASSERT_TRUE(l.DB_AddNew());
    EXPECT_EQ(columns("R"), QString("25.000|-|-|-|-|-"));
    l.Set_TIPO_LISTINO(2);
    ASSERT_TRUE(l.DB_Edit());
    // An edit writes the columns of the current rule and leaves the others alone: the markup
    // 25.000 stored under type 1 stays, and MARGINE is still NULL until the type becomes 3.
    EXPECT_EQ(columns("R"), QString("25.000|10.00|5.00|2.00|1.00|-"));
    l.Set_TIPO_LISTINO(3);
    ASSERT_TRUE(l.DB_Edit());
    EXPECT_EQ(columns("R"), QString("25.000|10.00|5.00|2.00|1.00|20.000"));

    // Read: only the rule's percentages are taken, rounded; a row of every rule in turn.
    sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO, RICARICO, SCONTO1, SCONTO2, SCONTO3, SCONTO4, "
        "MARGINE, LIVELLO_DISTINTA) VALUES ('X', 'Tutto', 1, '30.12345', '10.555', '5', '', '1', '40', 2)");
    struct Case {
        long tipo;
        const char* expected; // R|S1|S2|S3|S4|M
    };
    // Row X has nearly every percentage filled, so whatever shows up was chosen by the type. "0"
    // marks a field that was not read, while "0.00" is the empty SCONTO3 that was read and
    // rounded. Type 7 has no rule and takes none.
    for (const Case& c : {Case{1, "30.123|0|0|0|0|0"}, Case{2, "0|10.56|5.00|0.00|1.00|0"},
                          Case{3, "0|0|0|0|0|40.000"}, Case{7, "0|0|0|0|0|0"}}) {
        sql(QStringLiteral("UPDATE LISTINO SET TIPO_LISTINO = %1 WHERE ID = 'X'").arg(c.tipo));
        // A new object in each round keeps the percentages of the previous type out of the result.
        CDomainListino read(&db());
        read.Set_ID("X");
        ASSERT_TRUE(read.DB_Load());
        EXPECT_EQ(read.Get_TIPO_LISTINO(), c.tipo);
        EXPECT_EQ(read.Get_DESCRIZIONE(), QString("Tutto"));
        EXPECT_EQ(read.Get_LIVELLO_DISTINTA(), 2);
        const QString got = QStringList{text(read.Get_RICARICO()), text(read.Get_SCONTO1()), text(read.Get_SCONTO2()),
                                        text(read.Get_SCONTO3()), text(read.Get_SCONTO4()), text(read.Get_MARGINE())}
                                .join('|');
        EXPECT_EQ(got, QString(c.expected)) << c.tipo;
    }
}

TEST_F(PriceListDomain, LoadOfAMissingOrEmptyCodeFailsAndLeavesAManualList) {
    precisions();
    // The list is filled beforehand so that the reset can be seen. A failed load clears type,
    // description and markup and sets the level to 1, which is not the 99 of a fresh object;
    // callers must not count on the old values.
    for (const char* code : {"", "NESSUNO"}) {
        CDomainListino l = list({1, "25"});
        l.Set_ID(code);
        l.Set_DESCRIZIONE("Vecchio");
        EXPECT_FALSE(l.DB_Load()) << code;
        EXPECT_EQ(l.Get_TIPO_LISTINO(), 0);
        EXPECT_TRUE(l.Get_DESCRIZIONE().isEmpty());
        EXPECT_EQ(l.Get_RICARICO(), Decimal(0));
        EXPECT_EQ(l.Get_LIVELLO_DISTINTA(), 1);
    }
    // A fresh list has level 99.
    EXPECT_EQ(CDomainListino(&db()).Get_LIVELLO_DISTINTA(), 99);
}

TEST_F(PriceListDomain, ACodeWithAQuoteIsStoredLoadedAndDeleted) {
    precisions();
    // The whole text, quotes included, is one key. If it were read as part of a condition, the
    // statements below would also reach the row Altro, which is there to be left alone.
    const QString code = "L'1 ' OR '1'='1";
    sql("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('Altro', 'Resta')");
    CDomainListino l = list({2, "0", "0", {"10", "0", "0", "0"}});
    l.Set_ID(code);
    l.Set_DESCRIZIONE("Con apostrofo");
    ASSERT_TRUE(l.DB_AddNew());
    CDomainListino read(&db());
    read.Set_ID(code);
    ASSERT_TRUE(read.DB_Load());
    EXPECT_EQ(read.Get_DESCRIZIONE(), QString("Con apostrofo"));
    EXPECT_EQ(text(read.Get_SCONTO1()), QString("10.00"));
    read.Set_DESCRIZIONE("Cambiato");
    ASSERT_TRUE(read.DB_Edit());
    // Exactly one row changed, so the edit did not touch Altro; the count after the delete shows
    // that Altro is still there.
    EXPECT_EQ(count("SELECT COUNT(*) FROM LISTINO WHERE DESCRIZIONE = 'Cambiato'"), 1);
    ASSERT_TRUE(read.DB_Delete());
    EXPECT_EQ(count("SELECT COUNT(*) FROM LISTINO"), 1);

    // Editing a code without a row is an error of the set.
    CDomainListino missing = list({1, "5"});
    missing.Set_ID("NESSUNO");
    // An edit without a row throws, whereas a load without a row returns false.
    EXPECT_THROW(missing.DB_Edit(), CDBException);
}

TEST_F(PriceListDomain, DescriptionOfTheRuleInItalianNotation) {
    precisions();
    struct Case {
        Rule rule;
        const char* expected;
    };
    // Italian notation has a point for thousands and a comma for decimals, so 1234.5 with three
    // decimals reads 1.234,500. The discounts show two decimals, and all four are listed even when
    // they are zero.
    const Case cases[] = {
        {{1, "1234.5"}, "Ricarico: 1.234,500%"},
        {{2, "0", "0", {"10", "5", "0", "0"}}, "Sconto: 10,00% + 5,00% + 0,00% + 0,00%"},
        {{3, "0", "20"}, "Margine: 20,000%"},
        {{0, "25", "20", {"10", "0", "0", "0"}}, "Manuale"},
        {{5, "25", "20", {"10", "0", "0", "0"}}, "Manuale"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list(c.rule).GetDescrizioneTipoListino(), QString(c.expected));
}

TEST_F(PriceListDomain, AMarginOfAHundredOrMoreGivesNoPrice) {
    precisions();
    // 100.0001 is rounded by the setter to 100.000 and so becomes exactly 100. From there on 100 -
    // margin is zero or negative, and no markup can be derived.
    for (const char* margine : {"100", "150", "100.0001"}) {
        // A responder for each round lets the count start at 0, so the numbers below belong to
        // this margin alone.
        CMessageBoxResponder messages;
        CDomainListino l = list({3, "0", margine});
        l.Set_ID("M");
        EXPECT_EQ(l.CalcolaPrezzoListino(dec("8"), dec("10")), Decimal(0)) << margine;
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_TRUE(messages.LastText().contains("inferiore al 100%")) << messages.LastText().toStdString();
        // Regenerating meets the same margin: it reports it with a second message and returns
        // false.
        EXPECT_FALSE(l.GeneraListino());
        EXPECT_EQ(messages.Count(), 2);
    }
    // Just below 100 the markup is large but exact.
    CMessageBoxResponder messages;
    // The markup is 9950 / 0.5 = 19900%, so a cost of 1 becomes 1 x 200.
    EXPECT_EQ(text(list({3, "0", "99.5"}).CalcolaPrezzoListino(dec("1"), Decimal(0))), QString("200.00"));
    EXPECT_EQ(messages.Count(), 0);
}

// The rows GeneraListino leaves are the prices CalcolaPrezzoListino gives, article by
// article, and those prices with the article's VAT rounded alike.
TEST_F(PriceListDomain, RegeneratedPricesAreTheComputedOnes) {
    precisions();
    // The rates are stored in different forms ("22", "4.00" and empty) because the regeneration
    // has to read each of them as a number; an empty one counts as 0.
    sql("UPDATE OR INSERT INTO IVA (CODICE, ALIQUOTA) VALUES ('22', '22')");
    sql("UPDATE OR INSERT INTO IVA (CODICE, ALIQUOTA) VALUES ('4', '4.00')");
    sql("UPDATE OR INSERT INTO IVA (CODICE, ALIQUOTA) VALUES ('ES', '')");
    // aliquota is the rate the test expects to be applied. It has to agree with the IVA rows above
    // and is "0" where the article has no code or the code has no rate.
    struct Article {
        const char* id;
        const char* costo;  // PREZZO_ACQ_PZ_EURO; nullptr: NULL
        const char* prezzo; // PREZZO_PZ_EURO
        const char* iva;    // ID_IVA; nullptr: none
        const char* aliquota;
    };
    // Keep the articles sorted by code: the loop below walks them in step with rows ordered by
    // ID_ARTICOLO. A'2 comes first because the apostrophe sorts before the digits.
    const Article articles[] = {
        {"A'2", "", "12.35", "4", "4"},            // empty cost; listed first by its code
        {"A1", "8.00", "100.00", "22", "22"},
        {"A3", nullptr, nullptr, "22", "22"},        // no amounts at all
        {"A4", "3.3333", "0.005", nullptr, "0"},     // no VAT code
        {"A5", "-2.05", "-19.99", "ES", "0"},        // a VAT code without rate
        {"A6", "987654.321987", "123456789.98765", "22", "22"}, // long digits: exact all the way
        {"A7", "0.004", "0.0049", "4", "4"},
    };
    for (const Article& a : articles) {
        QSqlQuery q(db().Connection());
        q.prepare("INSERT INTO ARTICOLO (ID, PREZZO_ACQ_PZ_EURO, PREZZO_PZ_EURO, ID_IVA) VALUES (?, ?, ?, ?)");
        q.addBindValue(QString::fromUtf8(a.id));
        // A null variant with a string type stores NULL, while an empty text is stored as such;
        // A'2 and A3 cover the two cases.
        q.addBindValue(a.costo ? QVariant(QString(a.costo)) : QVariant(QMetaType(QMetaType::QString)));
        q.addBindValue(a.prezzo ? QVariant(QString(a.prezzo)) : QVariant(QMetaType(QMetaType::QString)));
        q.addBindValue(a.iva ? QVariant(QString(a.iva)) : QVariant(QMetaType(QMetaType::QString)));
        ASSERT_TRUE(q.exec()) << a.id;
    }
    const QString code = "L'1";
    sql("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L''1', 'Con apostrofo')");
    sql("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('ALTRO', 'Resta')");
    // Earlier rows: the list's own are replaced (one even for an article gone), the other list's stay.
    sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO) VALUES ('L''1', 'A1', '1')");
    // VIA is not among the articles, so its row can only vanish if the list's old rows are deleted
    // and not merely overwritten.
    sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO) VALUES ('L''1', 'VIA', '1')");
    sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO) VALUES ('ALTRO', 'A1', '7')");

    // With the discounts -5 and 150 an official price of 100 becomes 100 x 1.05 x -0.5 = -52.5, so
    // a negative price must come out the same on both sides.
    const Rule rules[] = {
        {1, "25"},
        {1, "33.3333"},
        {2, "0", "0", {"10", "5", "0", "0"}},
        {2, "0", "0", {"12.35", "7.77", "3.33", "50"}},
        {2, "0", "0", {"-5", "0", "0", "150"}}, // a surcharge and a discount beyond the price
        {3, "0", "20"},
        {3, "0", "33.3333"},
    };
    // The setting is changed before each list is built, so the markup's decimals change as well:
    // 33.3333 is held as 33.333, 33.3333 and 33.3. Each round also replaces the rows left by the
    // one before.
    for (const char* precision : {"2", "4", "0"}) {
        setting("precisione/prezzi", precision);
        for (const Rule& rule : rules) {
            CDomainListino l = list(rule);
            l.Set_ID(code);
            SCOPED_TRACE(l.GetDescrizioneTipoListino().toStdString() + " / " + precision);
            ASSERT_TRUE(l.GeneraListino());
            const int decimals = QString(precision).toInt();
            QSqlQuery rows(db().Connection());
            ASSERT_TRUE(rows.exec("SELECT ID_ARTICOLO, PREZZO, PREZZO_IVATO FROM LISTINO_ARTICOLO "
                                  "WHERE ID_LISTINO = 'L''1' ORDER BY ID_ARTICOLO"));
            for (const Article& a : articles) {
                ASSERT_TRUE(rows.next()) << a.id;
                EXPECT_EQ(rows.value(0).toString().toStdString(), a.id);
                const Decimal prezzo = l.CalcolaPrezzoListino(dec(a.costo ? a.costo : ""), dec(a.prezzo ? a.prezzo : ""));
                // VAT goes on the price already rounded. With two decimals, a cost of 8 and a
                // markup of 33.333%, the price is 10.67 and with 22% VAT 13.0174, so 13.02;
                // starting from the unrounded 10.66664 would give 13.01.
                const Decimal ivato =
                    (prezzo * (Decimal(1) + dec(a.aliquota) / Decimal(100))).Round3(decimals);
                EXPECT_EQ(rows.value(1).toString().toStdString(), text(prezzo).toStdString()) << a.id;
                EXPECT_EQ(rows.value(2).toString().toStdString(), text(ivato).toStdString()) << a.id;
            }
            // One row per article and no more, so the earlier row for VIA is gone.
            EXPECT_FALSE(rows.next());
        }
    }
    // count() returns the first value of the query, used here to read the price 7 itself and not a
    // number of rows.
    EXPECT_EQ(count("SELECT PREZZO FROM LISTINO_ARTICOLO WHERE ID_LISTINO = 'ALTRO'"), 7);

    // A manual list regenerates nothing and keeps its rows.
    CDomainListino manual = list({0, "25"});
    manual.Set_ID("ALTRO");
    // A manual list is no error: the call returns true even though it does nothing, unlike the
    // false for a margin of 100.
    EXPECT_TRUE(manual.GeneraListino());
    EXPECT_EQ(count("SELECT COUNT(*) FROM LISTINO_ARTICOLO WHERE ID_LISTINO = 'ALTRO'"), 1);
}

} // namespace

// Voucher issue rules: the amounts that earn a voucher, its worth and points, the days it
// runs, its filter texts, its rows with their four lists, and the part of a sale that a rule
// restricted to categories, families and groups counts (view VOCI_DOCUMENTO_CALC).
#include "DocumentFixture.h"
#include "data/warehouse/CDomainEmissioneBuono.h"
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace document_test;

namespace {

// Amounts, points, dates and filter texts are checked on rules held in memory, while the saving
// test follows one rule with its lists through insert, load, edit and delete. VoucherSale adds a
// stored sale on top, because a restricted rule measures the sale through database rows that must
// exist before VerificaEmissioneBuono runs. That call decides whether the voucher is earned and
// also leaves the counted amount in the rule, so GetTotaleArticoliPromozione is read after it. The
// expected amounts are the sums of the line objects' own totals, which ties the view's arithmetic
// to that of the classes.
class VoucherRule : public DocumentFixture {
protected:
    // Kind 0 is worth a percentage of the sale, 1 a fixed amount, 2 goods and 3 points. The
    // default ceiling of 0 means no upper limit.
    CDomainEmissioneBuono rule(long kind, const char* threshold, const char* ceiling = "0") {
        CDomainEmissioneBuono r(&db());
        r.Set_F_TIPO(kind);
        r.Set_IMPORTO_SOGLIA(dec(threshold));
        r.Set_IMPORTO_MASSIMO(dec(ceiling));
        return r;
    }
    // Returns the first column of each row as text. A query that fails marks the test as failed
    // and yields an empty list.
    QStringList column(const QString& sql, const QVariantList& binds = {}) {
        QSqlQuery q(db().Connection());
        q.prepare(sql);
        for (const QVariant& b : binds)
            q.addBindValue(b);
        EXPECT_TRUE(q.exec()) << sql.toStdString();
        QStringList values;
        while (q.next())
            values << q.value(0).toString();
        return values;
    }
};

// Both limits are inclusive, and a ceiling of zero or below sets no limit. The amount is compared
// as it is: 49.999 would reach 50.00 if it were rounded first, and must not.
TEST_F(VoucherRule, AmountsThatEarnTheVoucher) {
    const struct {
        const char* threshold;
        const char* ceiling;
        const char* amount;
        bool earns;
    } cases[] = {
        {"50.00", "0", "49.99", false},       {"50.00", "0", "50.00", true},
        {"50.00", "0", "10000.00", true},     {"50.00", "200.00", "200.00", true},
        {"50.00", "200.00", "200.01", false}, {"50.00", "-1", "300", true},
        {"50.00", "200.00", "49.999", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rule(0, c.threshold, c.ceiling).CheckImporto(dec(c.amount)), c.earns)
            << c.threshold << " " << c.ceiling << " " << c.amount;
}

TEST_F(VoucherRule, WorthAndPoints) {
    // 123.45 x 5 % = 6.1725, rounded to 6.17.
    CDomainEmissioneBuono percent = rule(0, "0");
    percent.Set_SCONTO(dec("5"));
    EXPECT_EQ(percent.GetValoreBuonoSconto(dec("123.45")), dec("6.17"));
    // A fixed amount does not depend on the sale: even a sale of 0 gives 10.00.
    CDomainEmissioneBuono amount = rule(1, "0");
    amount.Set_IMPORTO(dec("10.00"));
    for (const char* sale : {"0", "5.00", "999.99"})
        EXPECT_EQ(amount.GetValoreBuonoSconto(dec(sale)), dec("10.00")) << sale;
    // Both the percentage and the amount are set, to show that these kinds, the unknown 9
    // included, use neither.
    for (long kind : {2L, 3L, 9L}) {
        CDomainEmissioneBuono other = rule(kind, "25.00");
        other.Set_SCONTO(dec("5"));
        other.Set_IMPORTO(dec("10.00"));
        EXPECT_TRUE(other.GetValoreBuonoSconto(dec("100")).IsZero()) << kind;
    }

    // Points are the whole thresholds contained in the amount: 99.99 / 25.00 = 3.9996 gives 3,
    // 100.00 gives 4 and 24.99 gives 0. A threshold of 0 gives no points instead of a division by
    // zero, and the other kinds give none.
    const struct {
        long kind;
        const char* threshold;
        const char* amount;
        long points;
    } points[] = {
        {3, "25.00", "99.99", 3},  {3, "25.00", "100.00", 4}, {3, "25.00", "24.99", 0},
        {0, "25.00", "100.00", 0}, {1, "25.00", "100.00", 0}, {3, "0", "100.00", 0},
    };
    for (const auto& c : points)
        EXPECT_EQ(rule(c.kind, c.threshold).GetPuntiBuonoSconto(dec(c.amount)), c.points)
            << c.kind << " " << c.threshold << " " << c.amount;
    EXPECT_EQ(CDomainEmissioneBuono::GetStrTipoBuonoSconto(3), QStringLiteral("Punti"));
    EXPECT_EQ(rule(2, "0").GetStrTipoBuonoSconto(), QStringLiteral("Bene"));
    // A number outside the known kinds has an empty name.
    EXPECT_TRUE(CDomainEmissioneBuono::GetStrTipoBuonoSconto(4).isEmpty());
}

TEST_F(VoucherRule, RunsWithinItsDates) {
    COleDateTime none;
    // A default COleDateTime is a valid date, so the null status has to be set explicitly to mean
    // "no date".
    none.SetStatus(COleDateTime::null);
    // IsInCorso takes no date, so these cases hold only while the rule's current day is the one
    // called today here.
    const COleDateTime yesterday(2007, 3, 4, 0, 0, 0), today(2007, 3, 5, 0, 0, 0),
        tomorrow(2007, 3, 6, 0, 0, 0);
    const struct {
        const char* name;
        COleDateTime start, end;
        bool running;
    } cases[] = {
        {"no dates", none, none, true},
        {"no start, ends today", none, today, true},
        {"starts tomorrow", tomorrow, none, false},
        {"ended yesterday", yesterday, yesterday, false},
        {"today only", today, today, true},
    };
    // A null date leaves its side open, and the start and end days themselves count. Both dates
    // are set each time because a new rule does not begin without them.
    for (const auto& c : cases) {
        CDomainEmissioneBuono r(&db());
        r.Set_DATA_INIZIO(c.start);
        r.Set_DATA_FINE(c.end);
        EXPECT_EQ(r.IsInCorso(), c.running) << c.name;
    }
}

TEST_F(VoucherRule, FilterTexts) {
    CDomainEmissioneBuono r(&db());
    EXPECT_TRUE(r.GetCausaliFilter().isEmpty());
    EXPECT_TRUE(r.GetCategorieFilter().isEmpty());
    // Numbers are listed bare and text codes in quotes, with a quote inside a code doubled, in the
    // order of the list and with one trailing space. An empty list gives an empty text, with no
    // space.
    r.SetIDCausali({201, 203});
    r.SetIDCategorie({QStringLiteral("O'K"), QStringLiteral("B")});
    // RefIDGruppi hands out the rule's own list, so appending here changes the rule directly.
    r.RefIDGruppi() << QStringLiteral("G1");
    EXPECT_EQ(r.GetCausaliFilter(), QStringLiteral("201,203 "));
    EXPECT_EQ(r.GetCategorieFilter(), QStringLiteral("'O''K','B' "));
    EXPECT_EQ(r.GetGruppiFilter(), QStringLiteral("'G1' "));
    EXPECT_TRUE(r.GetFamiglieFilter().isEmpty());
}

TEST_F(VoucherRule, SavingRewritesTheListsInListOrderAndDeletingTakesThemAlong) {
    sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C2', 'Secondi')");
    sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C1', 'Primi')");
    sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('O''K', 'Con apice')");
    sql("INSERT INTO FAMIGLIA (ID, DESCRIZIONE) VALUES ('F1', 'Famiglia')");
    // The order in which category rows are written.
    sql("CREATE TABLE ORDINE_SCRITTURA (N INTEGER GENERATED BY DEFAULT AS IDENTITY, CODICE VARCHAR(20))");
    // The trigger logs each category as it is inserted, and N numbers the log. Reading
    // EMISSIONE_BUONO_CATEGORIA alone would not show the order of writing.
    sql("CREATE TRIGGER ORDINE_SCRITTURA_BI FOR EMISSIONE_BUONO_CATEGORIA AFTER INSERT AS "
        "BEGIN INSERT INTO ORDINE_SCRITTURA (CODICE) VALUES (NEW.ID_CATEGORIA); END");

    CDomainEmissioneBuono r = rule(3, "25.00", "500.00");
    r.Set_TESTO1(QStringLiteral("Raccolta punti"));
    r.Set_NUMERO_PUNTI(2);
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    r.Set_DATA_INIZIO(none);
    r.SetIDCausali({kFattura, kDdt});
    // Deliberately out of code order, to tell writing in list order (C2, C1) from reading back
    // sorted (C1, C2).
    r.SetIDCategorie({QStringLiteral("C2"), QStringLiteral("C1")});
    r.SetIDFamiglie({QStringLiteral("F1")});
    ASSERT_TRUE(r.DB_AddNew());
    // The ID is assigned during DB_AddNew, so it can be read only after it.
    const long id = r.Get_ID();
    ASSERT_GT(id, 0);
    EXPECT_EQ(column("SELECT CODICE FROM ORDINE_SCRITTURA ORDER BY N"), (QStringList{"C2", "C1"}));

    CDomainEmissioneBuono loaded(&db());
    loaded.Set_ID(id);
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_EQ(loaded.Get_TESTO1(), QStringLiteral("Raccolta punti"));
    EXPECT_TRUE(loaded.Get_TESTO2().isEmpty());
    EXPECT_EQ(loaded.Get_IMPORTO_MASSIMO(), dec("500.00"));
    EXPECT_EQ(loaded.Get_NUMERO_PUNTI(), 2);
    EXPECT_EQ(loaded.Get_DATA_INIZIO().GetStatus(), COleDateTime::null);
    // The end date was never set on the rule: a new rule starts out ending on the current day.
    EXPECT_EQ(loaded.Get_DATA_FINE(), COleDateTime(2007, 3, 5, 0, 0, 0));
    // Read back sorted by code.
    EXPECT_EQ(loaded.GetIDCausali(), (QList<long>{kDdt, kFattura}));
    EXPECT_EQ(loaded.GetIDCategorie(), (QStringList{"C1", "C2"}));
    EXPECT_EQ(loaded.GetIDFamiglie(), (QStringList{"F1"}));
    EXPECT_TRUE(loaded.GetIDGruppi().isEmpty());

    // C2 was already stored and C1 is dropped. The log must show O'K and then C2 again, so the
    // edit removes the old rows and writes the whole list anew.
    loaded.SetIDCategorie({QStringLiteral("O'K"), QStringLiteral("C2")});
    loaded.SetIDFamiglie({});
    ASSERT_TRUE(loaded.DB_Edit());
    // The first save logged two categories, N 1 and 2, so N > 2 leaves just what the edit wrote.
    EXPECT_EQ(column("SELECT CODICE FROM ORDINE_SCRITTURA WHERE N > 2 ORDER BY N"),
              (QStringList{"O'K", "C2"}));
    EXPECT_EQ(column("SELECT ID_CATEGORIA FROM EMISSIONE_BUONO_CATEGORIA WHERE ID_EMISSIONE_BUONO = ? "
                     "ORDER BY ID_CATEGORIA",
                     {qlonglong(id)}),
              (QStringList{"C2", "O'K"}));
    EXPECT_TRUE(column("SELECT ID_FAMIGLIA FROM EMISSIONE_BUONO_FAMIGLIA WHERE ID_EMISSIONE_BUONO = ?",
                       {qlonglong(id)})
                    .isEmpty());

    // The ID alone is enough to delete; the lists do not have to be loaded first for their rows to
    // go.
    CDomainEmissioneBuono gone(&db());
    gone.Set_ID(id);
    ASSERT_TRUE(gone.DB_Delete());
    // The list tables refer to the rule by ID_EMISSIONE_BUONO, while the rule's own table has it
    // as ID.
    for (const char* table : {"EMISSIONE_BUONO_CAUSALE", "EMISSIONE_BUONO_CATEGORIA", "EMISSIONE_BUONO"})
        EXPECT_TRUE(column(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                               .arg(table, QString(table) == "EMISSIONE_BUONO" ? "ID" : "ID_EMISSIONE_BUONO"),
                           {qlonglong(id)})
                        .isEmpty())
            << table;

    // A rule that is not there loads nothing.
    CDomainEmissioneBuono missing(&db());
    missing.Set_ID(id);
    EXPECT_FALSE(missing.DB_Load());
    EXPECT_TRUE(missing.GetIDCausali().isEmpty());
}

// A sale of four lines and a reference line, with a 10 % extra discount: pasta (category
// PRIMI), wine (category VINI, family F1 in INFO4), a line without article (INFO4 F1), one of
// category O'K.
class VoucherSale : public VoucherRule {
protected:
    void SetUp() override {
        VoucherRule::SetUp();
        // The code is pasted into the SQL text, so its quote is doubled by hand; the stored ID is
        // O'K.
        for (const char* c : {"PRIMI", "VINI", "O''K"})
            sql(QStringLiteral("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('%1', 'C')").arg(c));
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('PASTA', 'Pasta', 'PRIMI')");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('VINO', 'Vino', 'VINI')");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('APICE', 'Apice', 'O''K')");
        m_sale = document(kDdt);
        m_sale->Set_SCONTO_EXTRA(dec("10"));
        auto pasta = line("PASTA", "3", "4.15");
        pasta.Set_SCONTO1(dec("7.5"));
        // The wine can be reached in two ways, by its article's category VINI or by the family
        // text F1 on the line.
        auto vino = line("VINO", "2", "9.99", "10");
        vino.Set_INFO4(QStringLiteral("F1"));
        // Without an article there is no category to look up, so only the family text can bring
        // this line into a rule.
        auto libera = line("", "1", "3.33");
        libera.Set_INFO4(QStringLiteral("F1"));
        auto apice = line("APICE", "1", "1.00");
        // The order of adding fixes the indexes used by lineTotal and the cases: 0 pasta, 1 wine,
        // 2 the line without article, 3 O'K. The reference line comes after them.
        for (auto* l : {&pasta, &vino, &libera, &apice})
            m_sale->Fwd_DETTAGLIO_Add(l);
        m_sale->Ref_DETTAGLIO()->AggiungiRiferimentoDocumento(QStringLiteral("DDT"), QString(), 4,
                                                              m_sale->Get_DATA_DOCUMENTO());
        // The totals are worked out after the last line and before saving, so that the stored sale
        // and Get_TOTALE include every line and the extra discount.
        m_sale->Ricalcola_TOTALI();
        ASSERT_TRUE(m_sale->DB_AddNew()) << m_messages.LastText().toStdString();
    }
    // The extra discount belongs to the document, so it has to be passed to the line for its total
    // to match the view's.
    Decimal lineTotal(int index) const {
        return m_sale->Get_DETTAGLIO()->GetAt(index)->Get_TOTALE(m_sale->Get_SCONTO_EXTRA());
    }
    std::unique_ptr<CDomainDocumentoMagazzino> m_sale;
};

TEST_F(VoucherSale, TheViewGivesEachLinesExactTotal) {
    QSqlQuery q(db().Connection());
    q.prepare("SELECT SUM(TOTALE), COUNT(*) FROM VOCI_DOCUMENTO_CALC WHERE ID_DOCUMENTO = ?");
    q.addBindValue(qlonglong(m_sale->Get_ID()));
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    Decimal sum(0);
    // Only the four priced lines are summed, although the view returns five rows: the reference
    // line is listed there but adds nothing to the total.
    for (int i = 0; i < 4; ++i)
        sum += lineTotal(i);
    // The database text uses a decimal point whatever the user's locale, hence the invariant
    // parsing.
    EXPECT_EQ(Decimal(q.value(0).toString(), LOCALE_INVARIANT), sum) << q.value(0).toString().toStdString();
    EXPECT_EQ(q.value(1).toInt(), 5);
    EXPECT_EQ(sum, m_sale->Get_TOTALE());
}

// Lines sold at their price with VAT (flag 2): the view counts each at what the line object
// charges, quantity x that price after the discounts and the document's extra discount.
TEST_F(VoucherSale, LinesSoldAtTheirPriceWithVatCountWhatTheyCharge) {
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('4', 'Minima', '4')");
    auto sale = document(kDdt);
    sale->Set_SCONTO_EXTRA(dec("10"));
    // Rounding comes after the quantity and both discounts: 7 x 1.15 = 8.05, less 10 % = 7.245,
    // gives 7.25, and 3 x 12.50 = 37.50, less 10 % twice = 30.375, gives 30.38. Rounding the
    // discounted unit price first would give 7 x 1.04 = 7.28.
    const struct {
        const char* q;
        const char* prezzo;
        const char* iva;
        const char* sconto;
        const char* totale; // after 10 % extra
    } cases[] = {{"2", "8.00", "10", "0", "14.40"},
                 {"3", "2.50", "22", "0", "6.75"},
                 {"1", "0.99", "4", "0", "0.89"},
                 {"7", "1.15", "10", "0", "7.25"},
                 {"3", "12.50", "22", "10", "30.38"}};
    for (const auto& c : cases) {
        auto v = line("PASTA", c.q, "0", c.iva);
        v.Set_PREZZO_PZ_IVATO(dec(c.prezzo), true);
        v.Set_SCONTO1(dec(c.sconto));
        // The flag makes the line charge from the price with VAT set above; the net price passed
        // to line() is only a zero.
        v.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
        sale->Fwd_DETTAGLIO_Add(&v);
    }
    sale->Ricalcola_TOTALI();
    ASSERT_TRUE(sale->DB_AddNew()) << m_messages.LastText().toStdString();
    QSqlQuery q(db().Connection());
    // The cast has the database write the decimal out as text, so no floating-point value comes
    // between. Ordering by ID pairs the rows with the cases in the order they were added.
    q.prepare(
        "SELECT CAST(TOTALE AS VARCHAR(40)) FROM VOCI_DOCUMENTO_CALC WHERE ID_DOCUMENTO = ? ORDER BY ID");
    q.addBindValue(qlonglong(sale->Get_ID()));
    ASSERT_TRUE(q.exec());
    Decimal sum(0);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        ASSERT_TRUE(q.next()) << i;
        const Decimal got(q.value(0).toString(), LOCALE_INVARIANT);
        EXPECT_EQ(got, dec(cases[i].totale)) << i;
        EXPECT_EQ(got, sale->Get_DETTAGLIO()->GetAt(i)->Get_TOTALE(sale->Get_SCONTO_EXTRA())) << i;
        sum += got;
    }
    EXPECT_EQ(sum, sale->Get_TOTALE());
}

TEST_F(VoucherSale, ARestrictedRuleCountsTheLinesOfItsLists) {
    // The last field holds the indexes of the lines expected to count. The lists are joined by
    // "or": with PRIMI and F1 the pasta comes in by category, and the wine and the free line by
    // their family text.
    const struct {
        const char* name;
        QStringList categories, families, groups;
        QList<int> lines;
    } cases[] = {
        {"by the article's category", {"PRIMI"}, {}, {}, {0}},
        {"by category or by the line's family text", {"PRIMI"}, {"F1"}, {}, {0, 1, 2}},
        {"a code with a quote", {"O'K", "NONE"}, {}, {}, {3}},
        {"nothing matches", {"NONE"}, {}, {"G9"}, {}},
    };
    for (const auto& c : cases) {
        // With the smallest threshold, any matching line earns the voucher, while a counted amount
        // of 0 does not.
        CDomainEmissioneBuono r = rule(0, "0.01");
        // The value 1 limits the rule to its lists; TheWholeSaleOrNothing leaves it unset and the
        // whole sale counts.
        r.Set_F_TIPO_ARTICOLI(1);
        r.SetIDCategorie(c.categories);
        r.SetIDFamiglie(c.families);
        r.SetIDGruppi(c.groups);
        Decimal expected(0);
        for (int i : c.lines)
            expected += lineTotal(i);
        // This call must come first, since it works out the amount read on the next line.
        EXPECT_EQ(r.VerificaEmissioneBuono(*m_sale), !c.lines.isEmpty()) << c.name;
        EXPECT_EQ(r.GetTotaleArticoliPromozione(), expected) << c.name;
    }
    // No message also means that the code with a quote went through the query without an SQL
    // error.
    EXPECT_EQ(m_messages.Count(), 0) << m_messages.LastText().toStdString();
}

TEST_F(VoucherSale, TheWholeSaleOrNothing) {
    CDomainEmissioneBuono whole = rule(0, "10.00", "20.00");
    // Before VAT the wine comes to 17.98 and the pasta to about 10.36, so the sale is over the
    // ceiling of 20.00 and the expected answer is false.
    EXPECT_EQ(whole.VerificaEmissioneBuono(*m_sale), m_sale->Get_TOTALE() <= dec("20.00"));
    // The counted amount is available even when the rule refuses the sale.
    EXPECT_EQ(whole.GetTotaleArticoliPromozione(), m_sale->Get_TOTALE());
    CDomainEmissioneBuono empty = rule(0, "0");
    // Restricted with all its lists empty, the rule counts nothing; it does not fall back to the
    // whole sale, even with a threshold of 0.
    empty.Set_F_TIPO_ARTICOLI(1);
    EXPECT_FALSE(empty.VerificaEmissioneBuono(*m_sale));
    // The value 2 earns nothing either, although PRIMI would match the pasta.
    empty.Set_F_TIPO_ARTICOLI(2);
    empty.SetIDCategorie({QStringLiteral("PRIMI")});
    EXPECT_FALSE(empty.VerificaEmissioneBuono(*m_sale));
}

} // namespace

// Promotions: the discount of each type on one unit with and without VAT, the days a
// promotion runs, the type names, and the row that keeps only its own type's values.
#include "DocumentFixture.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainInfoPromozione.h"
#include "data/warehouse/CDomainPromozione.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace document_test;

namespace {

// Checks how a promotion object works out its discount, its running state and its stored row. The
// tests set a type and values on an object, then either ask it for results in memory or save it
// and read the table back through row(), which bypasses the class under test. The discount cases
// sit in a table whose set-up functions fill the object before the calculation. In the save test
// the insert has to come first, because the later load, edit and delete use the key it gave.
class PromotionDomain : public DocumentFixture {
protected:
    CDomainPromozione promotion(CDomainPromozione::ETipoPromozione type) {
        CDomainPromozione p(&db());
        p.Set_TIPO_PROMOZIONE(type);
        return p;
    }
    // The values of a promotion row, NULL as "NULL".
    QStringList row(long id, const char* columns) {
        // Reading the table directly shows what was stored, even where the class replaces a value
        // on load. The column list is pasted into the text because SQL placeholders stand for
        // values, not for names.
        QSqlQuery q(db().Connection());
        q.prepare(QStringLiteral("SELECT %1 FROM PROMOZIONE WHERE ID = ?").arg(columns));
        q.addBindValue(qlonglong(id));
        EXPECT_TRUE(q.exec());
        QStringList values;
        // A missing row gives an empty list, which differs from a row of NULLs; the check after
        // the delete relies on this.
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        return values;
    }
};

struct DiscountCase {
    const char* name;
    CDomainPromozione::ETipoPromozione type;
    void (*setUp)(CDomainPromozione&);
    const char* price;
    const char* rate;
    // Chooses the discount asked for, not the kind of price passed in: the price includes VAT
    // either way, so 10.00 for the free unit becomes 10.00 / 1.22 = 8.20 without it.
    bool withVat;
    const char* expected;
};

// Three taken and two paid leave 3 - 2 = 1 free unit, so the discount on that unit is its whole
// price.
void mForN(CDomainPromozione& p) {
    p.Set_MXN_PARTE_M(dec("3"));
    p.Set_MXN_PARTE_N(dec("2"));
}
void fixedPriceWithoutVat(CDomainPromozione& p) {
    p.Set_PREZZO_PROMOZIONE(dec("8.00"));
    // Flag 1 marks the price as without VAT: 8.00 x 1.22 = 9.76, and 12.20 - 9.76 = 2.44.
    p.Set_F_TIPO_PREZZO_PROMOZIONE(1);
}
// With the flag left alone the price counts as including VAT, so 12.20 - 15.00 = -2.80. The
// negative result is expected; it is not cut to zero.
void fixedPriceAboveTheArticle(CDomainPromozione& p) {
    p.Set_PREZZO_PROMOZIONE(dec("15.00"));
}
// The second discount applies to what the first leaves: 100 becomes 90, then 81, so the discount
// is 19.00 and not 20.00.
void tenAndTen(CDomainPromozione& p) {
    p.Set_SCONTO_1_PROMOZIONE(dec("10"));
    p.Set_SCONTO_2_PROMOZIONE(dec("10"));
}
void amountWithoutVat(CDomainPromozione& p) {
    p.Set_SCONTO_EURO(dec("2.00"));
    p.Set_F_TIPO_SCONTO_EURO(1);
}
// The amount includes VAT here, so asking without it gives 2.00 / 1.22 = 1.639, rounded to 1.64.
void amountWithVat(CDomainPromozione& p) {
    p.Set_SCONTO_EURO(dec("2.00"));
}
// Fills the set-up slot of the case without a type, because the test calls the pointer without a
// null check.
void nothing(CDomainPromozione&) {}

const DiscountCase kDiscounts[] = {
    {"m for n with vat", CDomainPromozione::TIPO_M_X_N, mForN, "10.00", "22", true, "10.00"},
    {"m for n without vat", CDomainPromozione::TIPO_M_X_N, mForN, "10.00", "22", false, "8.20"},
    {"fixed price without vat", CDomainPromozione::TIPO_PREZZO_FISSO, fixedPriceWithoutVat, "12.20", "22",
     true, "2.44"},
    {"fixed price above the article", CDomainPromozione::TIPO_PREZZO_FISSO, fixedPriceAboveTheArticle,
     "12.20", "22", true, "-2.80"},
    {"ten and ten percent", CDomainPromozione::TIPO_SCONTO_PERCENTUALE, tenAndTen, "100.00", "22", true,
     "19.00"},
    {"ten and ten percent without vat", CDomainPromozione::TIPO_SCONTO_PERCENTUALE, tenAndTen, "100.00", "22",
     false, "15.57"},
    {"amount without vat asked with vat", CDomainPromozione::TIPO_SCONTO_EURO, amountWithoutVat, "12.20",
     "22", true, "2.44"},
    {"amount without vat asked without", CDomainPromozione::TIPO_SCONTO_EURO, amountWithoutVat, "12.20", "22",
     false, "2.00"},
    {"amount with vat asked with vat", CDomainPromozione::TIPO_SCONTO_EURO, amountWithVat, "12.20", "22",
     true, "2.00"},
    {"amount with vat asked without", CDomainPromozione::TIPO_SCONTO_EURO, amountWithVat, "12.20", "22",
     false, "1.64"},
    {"no type", CDomainPromozione::TIPO_NESSUNO, nothing, "12.20", "22", true, "0"},
};

// The fixture already derives from the gtest Test class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class PromotionDiscount : public PromotionDomain, public ::testing::WithParamInterface<DiscountCase> {};

TEST_P(PromotionDiscount, OnOneUnit) {
    const DiscountCase& c = GetParam();
    CDomainPromozione p = promotion(c.type);
    c.setUp(p);
    const Decimal discount = p.CalcolaImportoSconto(dec(c.price), dec(c.rate), c.withVat);
    EXPECT_EQ(discount, dec(c.expected)) << txt(discount).toStdString();
    // Checks the rounding apart from the value: a result of 2.4400 could equal 2.44 and still
    // carry too many decimals.
    EXPECT_LE(discount.scale, 2);
}

INSTANTIATE_TEST_SUITE_P(Types, PromotionDiscount, ::testing::ValuesIn(kDiscounts),
                         [](const auto& info) { return warehouse_test::NameOf(info.param.name); });

TEST_F(PromotionDomain, MForNFreeUnitsAndTheArticleForms) {
    CDomainPromozione p = promotion(CDomainPromozione::TIPO_M_X_N);
    mForN(p);
    EXPECT_EQ(p.Get_QtaScontoMerce(), dec("1"));
    EXPECT_EQ(p.Get_QUANTITA_PROMOZIONE(), dec("3"));

    CDomainPromozione fixed = promotion(CDomainPromozione::TIPO_PREZZO_FISSO);
    fixedPriceWithoutVat(fixed);
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO) "
        "VALUES ('P1', 'Pasta', '22', '10.00', '12.20')");
    CDomainArticolo article(&db());
    article.Set_ID(QStringLiteral("P1"));
    ASSERT_TRUE(article.DB_Load());
    EXPECT_EQ(fixed.CalcolaImportoSconto(article, true), dec("2.44"));
    // This form takes the article's key instead of a loaded object. Without VAT the prices compare
    // directly: 10.00 - 8.00 = 2.00.
    EXPECT_EQ(fixed.CalcolaImportoSconto(QStringLiteral("P1"), false), dec("2.00"));
}

TEST_F(PromotionDomain, RunsFromItsFirstToItsLastDay) {
    // "Today" is 5 March 2007.
    const COleDateTime yesterday(2007, 3, 4, 0, 0, 0), today(2007, 3, 5, 0, 0, 0),
        tomorrow(2007, 3, 6, 0, 0, 0), todayEvening(2007, 3, 5, 18, 30, 0);
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    // The evening case shows that the start's time of day counts: a start at 18:30 today is not
    // running yet. An end dated today at midnight still covers today.
    const struct {
        const char* name;
        COleDateTime start, end;
        bool running;
    } cases[] = {
        {"a new promotion runs today only", today, today, true},
        {"ends today", yesterday, today, true},
        {"starts today in the evening", todayEvening, tomorrow, false},
        {"starts tomorrow", tomorrow, none, false},
        {"no end date", yesterday, none, true},
        {"ended yesterday", yesterday, yesterday, false},
        {"no start date", none, none, false},
    };
    for (const auto& c : cases) {
        CDomainPromozione p(&db());
        // Both dates are set in each case, because a new object starts with today in both and a
        // leftover date would change the outcome.
        p.Set_DATA_INIZIO(c.start);
        p.Set_DATA_FINE(c.end);
        EXPECT_EQ(p.IsInCorso(), c.running) << c.name;
    }
    // A new promotion: today, today.
    EXPECT_TRUE(CDomainPromozione(&db()).IsInCorso());
}

TEST_F(PromotionDomain, TypeNames) {
    const struct {
        CDomainPromozione::ETipoPromozione type;
        QString text;
    } cases[] = {
        {CDomainPromozione::TIPO_PREZZO_FISSO, QStringLiteral("Prezzo fisso")},
        {CDomainPromozione::TIPO_SCONTO_PERCENTUALE, QStringLiteral("Sconto %")},
        {CDomainPromozione::TIPO_M_X_N, QStringLiteral("M x N")},
        {CDomainPromozione::TIPO_SCONTO_EURO, QString::fromUtf8("Sconto \xE2\x82\xAC")},
        {CDomainPromozione::ETipoPromozione(7), QStringLiteral("prima")},
    };
    for (const auto& c : cases) {
        // Reset on each pass, so that the unknown type 7, which leaves the text untouched, is seen
        // to keep this start value.
        QString text = QStringLiteral("prima");
        promotion(c.type).Get_TIPO_PROMOZIONE(text);
        EXPECT_EQ(text, c.text) << int(c.type);
    }
}

TEST_F(PromotionDomain, SavingKeepsOnlyTheTypesValues) {
    CDomainPromozione p = promotion(CDomainPromozione::TIPO_SCONTO_PERCENTUALE);
    tenAndTen(p);
    // These values belong to other types and are set on purpose: saving a percentage promotion
    // must write them as NULL.
    p.Set_PREZZO_PROMOZIONE(dec("5.00"));
    p.Set_MXN_PARTE_N(dec("2"));
    p.Set_SCONTO_EURO(dec("1.00"));
    p.Set_F_TIPO_SCONTO_EURO(1);
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    p.Set_DATA_FINE(none);
    ASSERT_TRUE(p.DB_AddNew()) << m_messages.LastText().toStdString();
    ASSERT_GT(p.Get_ID(), 0);
    // MXN_PARTE_M is stored as 1.000 although it was not set, while the other part, which was set
    // to 2, is dropped.
    EXPECT_EQ(row(p.Get_ID(), "TIPO_PROMOZIONE, SCONTO_1_PROMOZIONE, SCONTO_2_PROMOZIONE, MXN_PARTE_M, "
                              "PREZZO_PROMOZIONE, F_TIPO_PREZZO_PROMOZIONE, MXN_PARTE_N, SCONTO_EURO, "
                              "F_TIPO_SCONTO_EURO, DATA_FINE, ID_SOCIETA"),
              (QStringList{"1", "10.00", "10.00", "1.000", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL",
                           QString::number(m_company)}));

    CDomainPromozione loaded(&db());
    loaded.Set_ID(p.Get_ID());
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_EQ(loaded.Get_TIPO_PROMOZIONE(), CDomainPromozione::TIPO_SCONTO_PERCENTUALE);
    EXPECT_EQ(loaded.Get_SCONTO_2_PROMOZIONE(), dec("10"));
    // The column holds NULL, and the member reads it as zero.
    EXPECT_EQ(loaded.Get_SCONTO_EURO(), dec("0"));
    EXPECT_EQ(loaded.Get_DATA_FINE().GetStatus(), COleDateTime::null);
    EXPECT_TRUE(loaded.IsInCorso());

    // Removing the type clears the type column and its amounts on the next save, including the
    // 1.000 in MXN_PARTE_M.
    loaded.Set_TIPO_PROMOZIONE(CDomainPromozione::TIPO_NESSUNO);
    ASSERT_TRUE(loaded.DB_Edit());
    EXPECT_EQ(row(p.Get_ID(), "TIPO_PROMOZIONE, SCONTO_1_PROMOZIONE, MXN_PARTE_M"),
              (QStringList{"NULL", "NULL", "NULL"}));
    ASSERT_TRUE(loaded.DB_Delete());
    EXPECT_TRUE(row(p.Get_ID(), "ID").isEmpty());
    EXPECT_EQ(m_messages.Count(), 0);
}

TEST_F(PromotionDomain, ReadingAnUnknownTypeZeroesEveryAmount) {
    sql(QStringLiteral(
            "INSERT INTO PROMOZIONE (ID, TIPO_PROMOZIONE, DATA_INIZIO, PREZZO_PROMOZIONE, "
            "F_TIPO_PREZZO_PROMOZIONE, SCONTO_1_PROMOZIONE, MXN_PARTE_M, MXN_PARTE_N, SCONTO_EURO, "
            "ID_SOCIETA) VALUES (70, 7, '2007-01-01', '5.00', 1, '10', '3', '2', '1.00', %1)")
            .arg(m_company));
    // The same stray values under a known type: loading keeps the two M x N parts and zeroes the
    // fixed price and the percentage.
    sql(QStringLiteral("INSERT INTO PROMOZIONE (ID, TIPO_PROMOZIONE, DATA_INIZIO, PREZZO_PROMOZIONE, "
                       "SCONTO_1_PROMOZIONE, MXN_PARTE_M, MXN_PARTE_N, ID_SOCIETA) "
                       "VALUES (71, 2, '2007-01-01', '5.00', '10', '3', '2', %1)")
            .arg(m_company));
    CDomainPromozione unknown(&db());
    unknown.Set_ID(70);
    ASSERT_TRUE(unknown.DB_Load());
    for (const Decimal& amount :
         {unknown.Get_PREZZO_PROMOZIONE(), unknown.Get_SCONTO_1_PROMOZIONE(), unknown.Get_MXN_PARTE_M(),
          unknown.Get_MXN_PARTE_N(), unknown.Get_SCONTO_EURO()})
        EXPECT_TRUE(amount.IsZero());
    EXPECT_EQ(unknown.Get_F_TIPO_PREZZO_PROMOZIONE(), 0);
    EXPECT_TRUE(unknown.CalcolaImportoSconto(dec("10"), dec("22"), true).IsZero());

    CDomainPromozione mxn(&db());
    mxn.Set_ID(71);
    ASSERT_TRUE(mxn.DB_Load());
    EXPECT_EQ(mxn.Get_MXN_PARTE_M(), dec("3"));
    EXPECT_EQ(mxn.Get_MXN_PARTE_N(), dec("2"));
    EXPECT_TRUE(mxn.Get_PREZZO_PROMOZIONE().IsZero());
    EXPECT_TRUE(mxn.Get_SCONTO_1_PROMOZIONE().IsZero());
}

TEST_F(PromotionDomain, AMissingRowDoesNotLoad) {
    sql("INSERT INTO SOCIETA (ID, NOME) VALUES (99, 'Altra')");
    sql("INSERT INTO PROMOZIONE (ID, TIPO_PROMOZIONE, DATA_INIZIO, ID_SOCIETA) VALUES (5, 0, '2007-01-01', "
        "99)");
    // Key 4 has no row; key 5 exists but belongs to company 99, so loading must fail for both and
    // leave the type unset.
    for (long id : {4L, 5L}) {
        CDomainPromozione p(&db());
        p.Set_ID(id);
        EXPECT_FALSE(p.DB_Load()) << id;
        EXPECT_EQ(p.Get_TIPO_PROMOZIONE(), CDomainPromozione::TIPO_NESSUNO);
    }
    // Editing a promotion deleted meanwhile.
    CDomainPromozione gone(&db());
    gone.Set_ID(4);
    EXPECT_FALSE(gone.DB_Edit());
    EXPECT_TRUE(m_messages.LastText().contains(QStringLiteral("eliminata")));
}

TEST_F(PromotionDomain, CopiesAndInfoAmounts) {
    CDomainPromozione p = promotion(CDomainPromozione::TIPO_M_X_N);
    mForN(p);
    p.Set_DESCRIZIONE(QStringLiteral("3 x 2"));
    CDomainPromozione copy(p);
    EXPECT_EQ(copy.Get_DESCRIZIONE(), QStringLiteral("3 x 2"));
    EXPECT_EQ(copy.Get_QtaScontoMerce(), dec("1"));
    EXPECT_EQ(copy.GetDatabase(), &db());

    CDomainInfoPromozione info(&db());
    EXPECT_EQ(info.m_IMPORTO_1.scale, 15);
    info.m_IMPORTO_3 = dec("4.50");
    CDomainInfoPromozione other(nullptr);
    // Assignment takes over the amounts but leaves the target's own database, here null; the copy
    // constructor below takes the database too.
    other = info;
    EXPECT_EQ(other.m_IMPORTO_3, dec("4.50"));
    EXPECT_EQ(other.GetDatabase(), nullptr);
    EXPECT_EQ(CDomainInfoPromozione(info).GetDatabase(), &db());
}

} // namespace

// Discount bands: their description as the settings shape it, loading by code, the price
// list of the discount information, a partner's band and list, and the band of an article's
// category for a partner.
#include "ArticleFixture.h"
#include "core/CAziendaScontoCompletoSet.h"
#include "data/core/CDomainAzienda.h"
#include "platform/MessageBoxResponder.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainInformazioneSconti.h"
#include <gtest/gtest.h>

namespace {

// Two discounts are shown and commissions are on unless a test changes the settings. The three
// bands differ in what they fill: ORO has values in all columns, O'K has an apostrophe in its code
// and an empty commission text, and ARG gives only the first discount.
class DiscountBand : public ArticleFixture {
protected:
    void SetUp() override {
        ArticleFixture::SetUp();
        setting("default/sconti/numero", "2");
        setting("magazzino/provvigione", "1");
        sql("INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1, SCONTO_2, SCONTO_3, SCONTO_4, PROVVIGIONE) "
            "VALUES ('ORO', 'Clienti oro', '10', '5', '0', '0', '3')");
        // The doubled apostrophe is SQL for the code O'K. The value 1.005 has one decimal more
        // than a loaded discount keeps, and the empty commission must load as zero; LoadByCode
        // checks both.
        sql("INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1, PROVVIGIONE) VALUES ('O''K', 'Con apice', '1.005', '')");
        sql("INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1) VALUES ('ARG', 'Argento', '7')");
    }
};

TEST_F(DiscountBand, DescriptionAsTheSettingsShapeIt) {
    struct Case {
        const char* numero;
        const char* provvigione;
        const char* expected;
    };
    // With numero 2 or 4 that many discounts are listed, while 0 and 5 both drop the whole SC.
    // part. Each percentage is followed by a blank, so two blanks stand before the bar of the PR.
    // part and one stays at the end of the text when commissions are off.
    const Case cases[] = {
        {"2", "1", "ORO | Clienti oro | SC. 10,00% 5,00%  | PR. 3,00%"},
        {"4", "1", "ORO | Clienti oro | SC. 10,00% 5,00% 0,00% 0,00%  | PR. 3,00%"},
        {"0", "1", "ORO | Clienti oro | PR. 3,00%"},
        {"5", "1", "ORO | Clienti oro | PR. 3,00%"},
        {"2", "0", "ORO | Clienti oro | SC. 10,00% 5,00% "},
        {"0", "0", "ORO | Clienti oro"},
    };
    for (const Case& c : cases) {
        setting("default/sconti/numero", c.numero);
        setting("magazzino/provvigione", c.provvigione);
        // A new band for each case, made after both settings are written, so the result does not
        // depend on an older object noticing a changed setting.
        CDomainFasciaSconto band(&db());
        band.Set_ID("ORO");
        ASSERT_TRUE(band.DB_Load());
        EXPECT_EQ(band.GetDescrizioneFasciaSconto(), QString(c.expected)) << c.numero << " " << c.provvigione;
    }
    // Never loaded and without an ID, this band gives the fixed text for no band.
    CDomainFasciaSconto none(&db());
    EXPECT_EQ(none.GetDescrizioneFasciaSconto(), QString("NN - NESSUNA FASCIA SCONTO"));
}

TEST_F(DiscountBand, LoadByCode) {
    // In place before the first load. The count at the end covers all four loads of the test,
    // three of which fail, so a failed load does not by itself mean a message.
    CMessageBoxResponder responder;
    CDomainFasciaSconto band(&db());
    band.Set_ID("O'K");
    ASSERT_TRUE(band.DB_Load());
    EXPECT_EQ(band.Get_DESCRIZIONE(), QString("Con apice"));
    EXPECT_EQ(text(band.Get_SCONTO_1()), QString("1.01"));
    EXPECT_EQ(text(band.Get_PROVVIGIONE()), QString("0.00"));
    // A code without a row keeps its ID with an empty description and zero discounts.
    band.Set_ID("NONE");
    // The same object still held the row of O'K, so the failed load has to clear the old
    // description and the 1.01; otherwise they would show under the new code.
    EXPECT_FALSE(band.DB_Load());
    EXPECT_EQ(band.Get_ID(), QString("NONE"));
    EXPECT_EQ(band.Get_DESCRIZIONE(), QString());
    EXPECT_EQ(text(band.Get_SCONTO_1()), QString("0.00"));
    band.Set_ID("");
    EXPECT_FALSE(band.DB_Load());
    // ORO exists in the fixture's database, so this load can fail only because of the unopened
    // connection.
    CDatabase closed;
    band.SetDatabase(&closed);
    band.Set_ID("ORO");
    EXPECT_FALSE(band.DB_Load());
    EXPECT_EQ(responder.Count(), 1);
    // A copy keeps the settings of the original.
    CDomainFasciaSconto copy(band);
    // These are the values of SetUp; they survive the failed loads and the change of database in
    // the source object.
    EXPECT_EQ(copy.Get_NUMERO_SCONTI(), 2);
    EXPECT_EQ(copy.Get_GESTIONE_PROVVIGIONI(), 1);
}

TEST_F(DiscountBand, PriceListOfTheDiscountInformation) {
    sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO) VALUES ('L1', 'Ingrosso', 1)");
    CDomainInformazioneSconti info(&db());
    EXPECT_EQ(info.GetDescrizioneListino(), QString("UFF - LISTINO UFFICIALE"));
    // An empty list ID stands for the official list and has a description but no row, so false
    // here is no sign of a wrong ID. The last price list below behaves alike.
    EXPECT_FALSE(info.DB_Load_LISTINO());
    info.Set_ID_LISTINO(CDomainInformazioneSconti::GetIDListinoUltimoPrezzo());
    EXPECT_EQ(info.GetDescrizioneListino(), QString("UP - ULTIMO PREZZO"));
    EXPECT_FALSE(info.DB_Load_LISTINO());
    info.Set_ID_LISTINO("L1");
    ASSERT_TRUE(info.DB_Load_LISTINO());
    EXPECT_EQ(info.GetDescrizioneListino(), QString("L1 - Ingrosso"));
    // Assigning a band keeps the list.
    CDomainFasciaSconto band(&db());
    band.Set_ID("ORO");
    ASSERT_TRUE(band.DB_Load());
    // The ID now comes from the band, while ID_LISTINO is not part of what a band assigns.
    info = band;
    EXPECT_EQ(info.Get_ID(), QString("ORO"));
    EXPECT_EQ(info.Get_ID_LISTINO(), QString("L1"));
}

// The test inserts no list row, so the list's description can come only from the partner's own
// fields.
TEST_F(DiscountBand, FromPartner) {
    CDomainAzienda partner(&db());
    partner.Set_SCONTO_ID("ORO");
    partner.Set_SCONTO_DESCRIZIONE("Clienti oro");
    partner.Set_SCONTO_SCONTO_1(dec("10.005"));
    partner.Set_SCONTO_PROVVIGIONE(dec("3"));
    partner.Set_LISTINO_ID("L1");
    partner.Set_LISTINO_DESCRIZIONE("Ingrosso");
    CDomainInformazioneSconti info(&db());
    // A null partner is accepted and leaves the information empty.
    info.FromDomain(nullptr);
    EXPECT_EQ(info.Get_ID(), QString());
    info.FromDomain(&partner);
    EXPECT_EQ(info.Get_ID(), QString("ORO"));
    // 10.005 is rounded half up to two decimals, 10.01. The second discount was never set and
    // prints as 0,00% because two discounts are configured.
    EXPECT_EQ(text(info.Get_SCONTO_1()), QString("10.01"));
    EXPECT_EQ(info.GetDescrizioneListino(), QString("L1 - Ingrosso"));
    EXPECT_EQ(info.GetDescrizioneFasciaSconto(), QString("ORO | Clienti oro | SC. 10,01% 0,00%  | PR. 3,00%"));
}

TEST_F(DiscountBand, OfAnArticleCategory) {
    sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C', 'Cat')");
    sql("INSERT INTO CATEGORIA_SCONTO (ID_CATEGORIA, ID_SCONTO, F_PREDEFINITO) VALUES ('C', 'ARG', 0)");
    sql("INSERT INTO CATEGORIA_SCONTO (ID_CATEGORIA, ID_SCONTO, F_PREDEFINITO) VALUES ('C', 'ORO', 1)");
    sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (20, 'Con fascia')");
    sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (21, 'Senza fascia')");
    sql("INSERT INTO SOGGETTO_CATEGORIA_SCONTO (ID_SOGGETTO, ID_CATEGORIA, ID_SCONTO) VALUES (20, 'C', 'ARG')");
    CDomainArticolo a(&db());
    // Without a category there is no band, even for partner 20, who has one of his own for
    // category C.
    EXPECT_EQ(a.GetFasciaScontoXCategoria(20).Get_ID(), QString());
    a.Set_ID_CATEGORIA("C");
    // Partner 0 has no row of his own, so the category's band marked F_PREDEFINITO is given.
    // Partner 21 exists but has no band for C and falls back in the same way.
    const CDomainFasciaSconto standard = a.GetFasciaScontoXCategoria(0);
    EXPECT_EQ(standard.Get_ID(), QString("ORO"));
    EXPECT_EQ(standard.Get_F_PREDEFINITO(), 1);
    EXPECT_EQ(a.GetFasciaScontoXCategoria(21).Get_ID(), QString("ORO"));
    // The partner's own row goes before the category's default: ARG instead of ORO, with ARG's
    // discount of 7 and its F_PREDEFINITO of 0.
    const CDomainFasciaSconto own = a.GetFasciaScontoXCategoria(20);
    EXPECT_EQ(own.Get_ID(), QString("ARG"));
    EXPECT_EQ(text(own.Get_SCONTO_1()), QString("7.00"));
    EXPECT_EQ(own.Get_F_PREDEFINITO(), 0);
}

} // namespace

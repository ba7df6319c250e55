// Fashion articles and garments: a scanned barcode resolving to its own size, colour and
// price, the variants of a model and the garments taken out of it, and the priced variants
// of a sale.
#include "DocumentFixture.h"
#include "warehouse/CArticoloVarianteSet.h"
#include "data/warehouse/CDomainArticoloModa.h"
#include "data/warehouse/CDomainArticoloVariante.h"
#include "data/warehouse/CDomainCapoModa.h"
#include <gtest/gtest.h>

using namespace document_test;

namespace {

// The jacket GIACCA (model EAN 2000000000001, 100.00 + 22 % = 122.00, net cost 50.00) in
// size scale S1, sizes 46 and 48, colours NERO and BLU: three garments.
class Fashion : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        // Lookup rows come before the article, and the article before its garments. The garments
        // are inserted with size 48 first, unlike the order the tests expect from the model, so
        // that order cannot come from the inserts. PANE gets no ARTICOLO_MODA row and stands for
        // an article that is not fashion.
        for (const char* s : {
                 "INSERT INTO STAGIONE (ID, DESCRIZIONE) VALUES ('PE', 'Primavera estate')",
                 "INSERT INTO LINEA (ID, DESCRIZIONE) VALUES ('UOMO', 'Uomo')",
                 "INSERT INTO TESSUTO (ID, DESCRIZIONE) VALUES ('LANA', 'Lana')",
                 "INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('S1', 'Italiana')",
                 "INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('46', 'S1')",
                 "INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('48', 'S1')",
                 "INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('NERO', 'Nero')",
                 "INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('BLU', 'Blu')",
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE, CODICE_EAN, ID_IVA, PREZZO_PZ_EURO, "
                 "PREZZO_PZ_EURO_IVATO, "
                 "PREZZO_ACQ_PZ_EURO, PREZZO_ACQ_LISTINO_EURO) "
                 "VALUES ('GIACCA', 'Giacca', '2000000000001', '22', '100.00', '122.00', '50.00', '50.00')",
                 "INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_STAGIONE, ID_LINEA, ID_TESSUTO, "
                 "ID_SCALA_TAGLIA) "
                 "VALUES ('GIACCA', 'PE', 'UOMO', 'LANA', 'S1')",
                 "INSERT INTO CAPO (ID_ARTICOLO, ID_TAGLIA, ID_SCALA_TAGLIA, ID_COLORE, CODICE_EAN) "
                 "VALUES ('GIACCA', '48', 'S1', 'NERO', '8000000000481')",
                 "INSERT INTO CAPO (ID_ARTICOLO, ID_TAGLIA, ID_SCALA_TAGLIA, ID_COLORE, CODICE_EAN) "
                 "VALUES ('GIACCA', '46', 'S1', 'NERO', '8000000000461')",
                 "INSERT INTO CAPO (ID_ARTICOLO, ID_TAGLIA, ID_SCALA_TAGLIA, ID_COLORE, CODICE_EAN) "
                 "VALUES ('GIACCA', '46', 'S1', 'BLU', '8000000000462')",
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('PANE', 'Pane')",
             })
            sql(QString::fromLatin1(s));
    }
    // The database gives the row numbers, so tests look them up by barcode instead of writing them
    // down.
    long rn(const char* ean) {
        return number("SELECT RN FROM CAPO WHERE CODICE_EAN = ?", {QString::fromLatin1(ean)});
    }
};

TEST_F(Fashion, AGarmentByBarcodeOrByItsKeys) {
    CDomainCapoModa byEan(&db());
    byEan.Set_CAPO_CODICE_EAN(QStringLiteral("8000000000481"));
    ASSERT_TRUE(byEan.DB_Load());
    EXPECT_EQ(byEan.Get_ID(), QStringLiteral("GIACCA"));
    EXPECT_EQ(byEan.Get_CODICE_EAN(), QStringLiteral("8000000000481"));
    // The qualified call reads the code held by the base article. After a load by barcode it is
    // the garment's code too, not the model's 2000000000001.
    EXPECT_EQ(byEan.CDomainArticolo::Get_CODICE_EAN(), QStringLiteral("8000000000481"));
    EXPECT_EQ(byEan.Get_CAPO_ID_TAGLIA(), QStringLiteral("48"));
    EXPECT_EQ(byEan.Get_CAPO_ID_COLORE(), QStringLiteral("NERO"));
    EXPECT_EQ(byEan.Get_CAPO_RN(), rn("8000000000481"));
    EXPECT_EQ(byEan.Get_ALIQUOTA_IVA(), dec("22"));
    EXPECT_EQ(byEan.Get_PREZZO_PZ_EURO(), dec("100.00"));
    EXPECT_EQ(byEan.Get_PREZZO_PZ_EURO_IVATO(), dec("122.00"));
    EXPECT_EQ(byEan.Get_PREZZO_ACQ_PZ_EURO(), dec("50.00"));
    // The markup on the net cost: (100.00 - 50.00) / 50.00 * 100 = 100.
    EXPECT_EQ(byEan.Get_RICARICO(), dec("100.000"));

    // Without a barcode the garment is found by article, scale, size and colour together; 46 alone
    // would fit both NERO and BLU.
    CDomainCapoModa byKeys(&db());
    byKeys.Set_ID(QStringLiteral("GIACCA"));
    byKeys.Set_CAPO_ID_SCALA_TAGLIA(QStringLiteral("S1"));
    byKeys.Set_CAPO_ID_TAGLIA(QStringLiteral("46"));
    byKeys.Set_CAPO_ID_COLORE(QStringLiteral("BLU"));
    ASSERT_TRUE(byKeys.DB_Load());
    EXPECT_EQ(byKeys.Get_CODICE_EAN(), QStringLiteral("8000000000462"));

    CDomainCapoModa unknown(&db());
    unknown.Set_CAPO_CODICE_EAN(QStringLiteral("8000000009999"));
    // A barcode nobody has is an ordinary result: the load returns false and shows no message, as
    // the next check confirms.
    EXPECT_FALSE(unknown.DB_Load());
    EXPECT_EQ(m_messages.Count(), 0);

    // Setting the EAN sets both.
    byKeys.Set_CODICE_EAN(QStringLiteral("123"));
    EXPECT_EQ(byKeys.Get_CAPO_CODICE_EAN(), QStringLiteral("123"));
    EXPECT_EQ(byKeys.CDomainArticolo::Get_CODICE_EAN(), QStringLiteral("123"));
}

// Article, scale and size are set but the colour and the barcode are missing. The load must notice
// this before it touches the database, return false and show its one message.
TEST_F(Fashion, TooLittleToLoadAGarmentAsksNoQuery) {
    // A connection that is not open: any query would fail with another message.
    CDatabase closed;
    CDomainCapoModa capo(&closed);
    capo.Set_ID(QStringLiteral("GIACCA"));
    capo.Set_CAPO_ID_SCALA_TAGLIA(QStringLiteral("S1"));
    capo.Set_CAPO_ID_TAGLIA(QStringLiteral("46"));
    EXPECT_FALSE(capo.DB_Load());
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(m_messages.LastText(), QStringLiteral("Dati insufficienti per caricare il capo"));
}

TEST_F(Fashion, TheModelAndTheGarmentsTakenOutOfIt) {
    CDomainArticoloModa model(&db());
    // Two ways to fail: no article code set at all, and then PANE, which exists but has no fashion
    // data.
    EXPECT_FALSE(model.DB_Load(true));
    model.Set_ID(QStringLiteral("PANE"));
    EXPECT_FALSE(model.DB_Load(true));

    model.Set_ID(QStringLiteral("GIACCA"));
    // With false the model's own data and descriptions are loaded, but the list of variants stays
    // empty.
    ASSERT_TRUE(model.DB_Load(false));
    EXPECT_TRUE(model.GetVarianti().isEmpty());
    EXPECT_EQ(model.Get_STAGIONE(), QStringLiteral("Primavera estate"));
    EXPECT_EQ(model.Get_ID_LINEA(), QStringLiteral("UOMO"));
    EXPECT_EQ(model.Get_TESSUTO(), QStringLiteral("Lana"));
    ASSERT_TRUE(model.DB_Load(true));
    // Loading again adds to the list instead of replacing it, so the three garments appear twice
    // below. Code that reloads the same object must reckon with that.
    ASSERT_TRUE(model.DB_Load(true));
    QStringList eans;
    for (const CDomainVarianteCapo& v : model.GetVarianti())
        eans << v.Get_CAPO_CODICE_EAN();
    // Within one load the order is by size and then colour: 46 BLU, 46 NERO, 48 NERO.
    EXPECT_EQ(eans, (QStringList{"8000000000462", "8000000000461", "8000000000481", "8000000000462",
                                 "8000000000461", "8000000000481"}));

    // A garment taken out of the model has its own barcode, while its base article keeps the
    // model's. This differs from a garment loaded by barcode, where both are the garment's.
    const CDomainCapoModa byEan = model.GetCapo(QStringLiteral("8000000000461"));
    EXPECT_EQ(byEan.Get_ID(), QStringLiteral("GIACCA"));
    EXPECT_EQ(byEan.Get_CODICE_EAN(), QStringLiteral("8000000000461"));
    EXPECT_EQ(byEan.CDomainArticolo::Get_CODICE_EAN(), QStringLiteral("2000000000001"));
    EXPECT_EQ(byEan.Get_PREZZO_PZ_EURO_IVATO(), dec("122.00"));
    // The garment is handed the model's connection, so it can be used for further loads.
    EXPECT_EQ(byEan.GetDatabase(), &db());

    const CDomainCapoModa byKeys =
        model.GetCapo(QStringLiteral("S1"), QStringLiteral("48"), QStringLiteral("NERO"));
    EXPECT_EQ(byKeys.Get_CODICE_EAN(), QStringLiteral("8000000000481"));
    EXPECT_EQ(model.GetCapo(rn("8000000000462")).Get_CAPO_ID_COLORE(), QStringLiteral("BLU"));
    // Case counts.
    const CDomainCapoModa none =
        model.GetCapo(QStringLiteral("S1"), QStringLiteral("48"), QStringLiteral("nero"));
    // No match gives an empty garment, not an error, so a caller must check the code before using
    // it. The connection is set even then.
    EXPECT_TRUE(none.Get_ID().isEmpty());
    EXPECT_TRUE(none.Get_CODICE_EAN().isEmpty());
    EXPECT_EQ(none.GetDatabase(), &db());
}

TEST_F(Fashion, GetCapoByKeysTakesTheFirstInListOrder) {
    CDomainArticoloModa model(&db());
    model.Set_ID(QStringLiteral("GIACCA"));
    ASSERT_TRUE(model.DB_Load(true));
    // The same keys again, with a barcode of their own, after the loaded ones.
    sql("UPDATE CAPO SET CODICE_EAN = '8000000000999' WHERE CODICE_EAN = '8000000000461'");
    // The second load appends, so the list holds 46 NERO twice: first with the old barcode ending
    // in 461, then with the new one ending in 999.
    ASSERT_TRUE(model.DB_Load(true));
    const CDomainCapoModa first =
        model.GetCapo(QStringLiteral("S1"), QStringLiteral("46"), QStringLiteral("NERO"));
    // The search by keys stops at the first match and gives the older barcode, although the
    // database no longer has it.
    EXPECT_EQ(first.Get_CODICE_EAN(), QStringLiteral("8000000000461"));
    // The later entry can still be reached by its own barcode.
    EXPECT_EQ(model.GetCapo(QStringLiteral("8000000000999")).Get_CAPO_ID_TAGLIA(), QStringLiteral("46"));
}

TEST_F(Fashion, PriceVariantsWithAndWithoutVat) {
    sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('PIZZE', 'Pizze')");
    // This price includes VAT: at 22 % the net is 12.20 / 1.22 = 10.
    sql("INSERT INTO ARTICOLO_VARIANTE (ID, ID_ARTICOLO, DESCRIZIONE, PREZZO, F_PREZZO_IVATO) "
        "VALUES (1, 'GIACCA', 'Orlo', '12.20', 1)");
    // This price is without VAT, so the gross is 10 * 1.22 = 12.2. It belongs to a category and to
    // no article, the opposite of variant 1.
    sql("INSERT INTO ARTICOLO_VARIANTE (ID, DESCRIZIONE, PREZZO, F_PREZZO_IVATO, ID_CATEGORIA) "
        "VALUES (2, 'Mozzarella', '10', 0, 'PIZZE')");
    const struct {
        long id;
        const char* without;
        const char* with;
    } cases[] = {{1, "10", "12.20"}, {2, "10", "12.2"}};
    for (const auto& c : cases) {
        CDomainArticoloVariante v(&db());
        v.Set_ID(c.id);
        ASSERT_TRUE(v.DB_Load()) << c.id;
        EXPECT_EQ(v.Get_PREZZO_IVA_ESCLUSA(dec("22")), dec(c.without)) << c.id;
        EXPECT_EQ(v.Get_PREZZO_IVA_INCLUSA(dec("22")), dec(c.with)) << c.id;
    }
    CDomainArticoloVariante loaded(&db());
    loaded.Set_ID(2);
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_EQ(loaded.Get_CATEGORIA_DESCRIZIONE(), QStringLiteral("Pizze"));
    EXPECT_EQ(loaded.Get_PREZZO(), dec("10.00"));
    // The price was inserted as '10' but comes back with two decimals.
    EXPECT_EQ(loaded.Get_PREZZO().scale, 2);

    CArticoloVarianteSet rs(&db());
    rs.m_strFilter = QStringLiteral("ID = 1");
    rs.Open();
    // Takes over the row the set stands on, so the set must be open on a record. The object still
    // holds variant 2, which shows what is replaced: the article is now GIACCA and the category
    // code is emptied.
    loaded.FromRecordset(rs);
    EXPECT_EQ(loaded.Get_ARTICOLO_ID(), QStringLiteral("GIACCA"));
    EXPECT_TRUE(loaded.Get_CATEGORIA_ID().isEmpty());
    EXPECT_EQ(loaded.Get_CATEGORIA_DESCRIZIONE(), QStringLiteral("Pizze")); // left as it was

    // 0 was never stored and 3 follows the last variant inserted; both loads must return false.
    for (long id : {0L, 3L}) {
        CDomainArticoloVariante missing(&db());
        missing.Set_ID(id);
        EXPECT_FALSE(missing.DB_Load()) << id;
    }
}

} // namespace

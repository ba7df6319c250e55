// The article lookups of the carts and counters: by EAN (the article's own or an alternative
// barcode), falling back to the code, the garment by barcode or by its four keys, and a failed
// look-up that keeps the article found before.
#include "RefTableFixture.h"

#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainCapoModa.h"
#include "warehouse/documents/CProcessRicercaArticoloMagazzino.h"
#include "warehouse/documents/CProcessRicercaArticoloModa.h"

namespace article_lookup_test {

// Seeds a small catalogue before each test, then runs the two lookup processes on it. A test fills
// the public search fields, calls Run(), and reads the outcome from its Boolean result and from
// m_pArticolo. The message boxes recorded by the fixture show whether a lookup also tried to speak
// to the user.
class ArticleLookup : public RefTableFixture {
protected:
    void SetUp() override {
        RefTableFixture::SetUp();
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, CODICE_EAN) VALUES ('A1', 'Pasta', '8001234567890')");
        // B2 has a NULL EAN of its own, so a hit on 4006381333931 can come only from the
        // alternative barcode row below.
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, CODICE_EAN) VALUES ('B2', 'Riso', NULL)");
        sql("INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES ('B2', "
            "'4006381333931', 1)");
        // G1 gets no EAN here; its barcode 2100000000014 sits on the CAPO row, which ties it to
        // one size and colour.
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('G1', 'Gonna')");
        sql("INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('IT', 'Italiana')");
        sql("INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('44', 'IT')");
        sql("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('NE', 'Nero')");
        sql("INSERT INTO CAPO (ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE, CODICE_EAN) "
            "VALUES ('G1', 'IT', '44', 'NE', '2100000000014')");
    }
};

TEST_F(ArticleLookup, WarehouseArticleByEanAlternativeCodeOrCode) {
    const struct {
        const char* codice;
        const char* ean;
        bool trovato;
        const char* articolo;
    } casi[] = {
        {"", "8001234567890", true, "A1"},   // the article's EAN
        {"", "4006381333931", true, "B2"},   // an alternative barcode
        {"B2", "9999999999999", true, "B2"}, // unknown EAN: the code
        {"", "9999999999999", false, ""},    {"", "", false, ""}, {"ZZ", "", false, ""},
    };
    for (const auto& caso : casi) {
        // A new process for each case keeps an article found by one case from showing up in the
        // next.
        CProcessRicercaArticoloMagazzino ricerca(nullptr, &db());
        ricerca.m_strIdArticolo = QString::fromLatin1(caso.codice);
        ricerca.m_strCodiceEAN = QString::fromLatin1(caso.ean);
        EXPECT_EQ(ricerca.Run(), caso.trovato) << caso.codice << "/" << caso.ean;
        if (caso.trovato) {
            EXPECT_EQ(ricerca.m_pArticolo->Get_ID().toStdString(), caso.articolo);
        }
    }
    // Checked once after the loop, this covers the six cases together: the failed lookups must
    // stay silent too.
    EXPECT_TRUE(m_boxes.Requests().isEmpty());
}

TEST_F(ArticleLookup, AFailedRunKeepsTheArticleFoundBefore) {
    CProcessRicercaArticoloMagazzino ricerca(nullptr, &db());
    ricerca.m_strIdArticolo = "A1";
    ASSERT_TRUE(ricerca.Run());
    CDomainArticolo* trovato = ricerca.m_pArticolo;
    ricerca.m_strIdArticolo = "ZZ";
    EXPECT_FALSE(ricerca.Run());
    // The same pointer alone would not exclude an object refilled in place, so the ID and
    // description are compared as well.
    EXPECT_EQ(ricerca.m_pArticolo, trovato);
    EXPECT_EQ(ricerca.m_pArticolo->Get_ID().toStdString(), "A1");
    EXPECT_EQ(ricerca.m_pArticolo->Get_DESCRIZIONE().toStdString(), "Pasta");
}

TEST_F(ArticleLookup, GarmentByBarcodeOrByItsFourKeys) {
    CProcessRicercaArticoloModa ricerca(nullptr, &db());
    ricerca.m_strCodiceEAN = "2100000000014";
    ASSERT_TRUE(ricerca.Run());
    // m_pArticolo is used through its general article type; the cast gives null unless the lookup
    // built a garment, and the assertion then stops the test before capo is used.
    auto* capo = dynamic_cast<CDomainCapoModa*>(ricerca.m_pArticolo);
    ASSERT_NE(capo, nullptr);
    EXPECT_EQ(capo->Get_ID().toStdString(), "G1");
    EXPECT_EQ(capo->Get_CAPO_ID_TAGLIA().toStdString(), "44");

    CProcessRicercaArticoloModa perChiavi(nullptr, &db());
    perChiavi.m_strIdArticolo = "G1";
    perChiavi.m_strIdScalaTaglia = "IT";
    perChiavi.m_strIdColore = "NE";
    // Without a size: false, and the database is not asked (no "insufficient data" message).
    EXPECT_FALSE(perChiavi.Run());
    EXPECT_TRUE(m_boxes.Requests().isEmpty());
    // Only the size is added to the same object, so the four keys are now G1, IT, 44 and NE, and
    // the earlier refusal must not block a second Run().
    perChiavi.m_strIdTaglia = "44";
    ASSERT_TRUE(perChiavi.Run());
    // No barcode was set on perChiavi, so this value must come from the garment found.
    EXPECT_EQ(perChiavi.m_pArticolo->Get_CODICE_EAN().toStdString(), "2100000000014");
}

} // namespace article_lookup_test

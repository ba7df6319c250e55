// Loading an article by code, EAN or alternative code (which wins among several), reading
// a row with its NULL rules, storing it with its NULL rules, and the proposal of new codes.
#include "ArticleFixture.h"
#include "platform/CDBException.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CEngineActivity.h"
#include "data/warehouse/CDomainArticoloMagazzino.h"
#include <gtest/gtest.h>

namespace {

class ArticleLoad : public ArticleFixture {
protected:
    void SetUp() override {
        ArticleFixture::SetUp();
        article("A1", "8001", "Primo");
        article("A2", "8002", "Secondo");
        article("0042", {}, "Codice 0042");
        article("B7", "8007", "Terzo");
        alternative("A2", "ALT-A2", 0);     // another article code of A2
        alternative("A1", "9001", 1);       // a barcode of A1
        alternative("B7", "0042", 0);       // "0042" is also B7's alternative code
        alternative("A2", "X1", 0);         // X1 names A2 and B7: A2 has the lower code
        alternative("B7", "X1", 0);
        alternative("B7", "8002", 2);       // A2's EAN is B7's barcode: the EAN wins
        alternative("B7", "O'BRIEN", 3);    // a barcode with a quote
        article("O'K", {}, "Con apice");
    }
    // The code loaded ("-" when the load fails) and the EAN the article then carries.
    QString load(const QString& id, const QString& ean) {
        CDomainArticoloMagazzino a(&db());
        a.Set_ID(id);
        a.Set_CODICE_EAN(ean);
        if (!a.DB_Load())
            return "-";
        return a.Get_ID() + "/" + a.Get_CODICE_EAN();
    }
};

// A code and an EAN set on the article, and the code/EAN it then carries ("-": none loaded).
struct LoadCase {
    const char* id;
    const char* ean;
    const char* expected;
};

TEST_F(ArticleLoad, ByCodeOrBarcode) {
    const LoadCase cases[] = {
        {"A1", "", "A1/8001"},
        {"A1", "8002", "A1/8001"},          // with an ID the EAN is ignored
        {"ALT-A2", "", "A2/8002"},          // alternative code of type 0
        {"9001", "", "-"},                  // a barcode is no article code
        {"", "8001", "A1/8001"},
        {"", "9001", "A1/8001"},            // alternative barcode
        {"", "ALT-A2", "-"},                // an article code is no barcode
        {"", "8002", "A2/8002"},            // the article's own EAN first
        {"0042", "", "0042/"},              // the article's own code first
        {"X1", "", "A2/8002"},              // among alternatives, the lower article code
        {"O'K", "", "O'K/"},
        {"", "O'BRIEN", "B7/8007"},
        {"NONE", "", "-"},
        {"", "", "-"},
    };
    for (const LoadCase& c : cases)
        EXPECT_EQ(load(c.id, c.ean), QString(c.expected)) << c.id << " " << c.ean;
}

// A look-up only reads: once warm, the article by code, EAN or alternative barcode costs no
// prepare, one transaction at most and no page written (a driver's read, for comparison,
// commits a transaction that writes one).
TEST_F(ArticleLoad, AWarmLookUpPreparesNothingAndWritesNothing) {
    CEngineActivity activity(params());
    {
        QSqlQuery q(db().Connection());
        activity.Start();
        ASSERT_TRUE(q.exec("SELECT ID FROM ARTICOLO WHERE ID = 'A1'") && q.next());
        q.finish();
        q.clear();
        const CEngineActivity::Counts driver = activity.Since();
        EXPECT_EQ(driver.transactions, 1);
        EXPECT_GE(driver.pageWrites, 1) << "the meter sees no write of the driver's own transaction";
    }
    const LoadCase cases[] = {
        {"A1", "", "A1/8001"},
        {"ALT-A2", "", "A2/8002"},
        {"", "8001", "A1/8001"},
        {"", "9001", "A1/8001"},
    };
    CDomainArticoloMagazzino a(&db());
    auto load = [&a](const LoadCase& c) {
        a.Set_ID(c.id);
        a.Set_CODICE_EAN(c.ean);
        return a.DB_Load() ? a.Get_ID() + "/" + a.Get_CODICE_EAN() : QString("-");
    };
    for (const LoadCase& c : cases)
        load(c);
    for (const LoadCase& c : cases) {
        activity.Start();
        EXPECT_EQ(load(c), QString(c.expected)) << c.id << " " << c.ean;
        const CEngineActivity::Counts n = activity.Since();
        EXPECT_EQ(n.prepares, 0u) << c.id << " " << c.ean;
        EXPECT_LE(n.transactions, 1) << c.id << " " << c.ean;
        EXPECT_EQ(n.pageWrites, 0) << c.id << " " << c.ean;
    }
}

TEST_F(ArticleLoad, BothEmptyAsksNothing) {
    // On a connection that is not open every query fails: both empty answers false without
    // one, a code set reaches the database and its error passes to the caller.
    CDomainArticolo a(&db());
    CDatabase closed;
    a.SetDatabase(&closed);
    EXPECT_FALSE(a.DB_Load());
    a.Set_ID("A1");
    EXPECT_THROW(a.DB_Load(), CDBException);
}

TEST_F(ArticleLoad, ByAlternativeCode) {
    struct Case {
        const char* code;
        bool internal;
        const char* expected;
    };
    const Case cases[] = {
        {"ALT-A2", true, "A2/8002"},
        {"ALT-A2", false, "-"},
        {"9001", false, "A1/9001"},   // the scanned barcode becomes the EAN
        {"9001", true, "-"},
        {"X1", true, "A2/8002"},
        {"O'BRIEN", false, "B7/O'BRIEN"},
        {"NONE", true, "-"},
    };
    for (const Case& c : cases) {
        CDomainArticolo a(&db());
        const bool loaded = a.DB_Load_From_CODICE_ALTERNATIVO(c.code, c.internal);
        EXPECT_EQ(loaded ? a.Get_ID() + "/" + a.Get_CODICE_EAN() : QString("-"), QString(c.expected))
            << c.code << " " << c.internal;
    }
}

TEST_F(ArticleLoad, RowWithItsNullRules) {
    sql("INSERT INTO FORMULA (ID, DESCRIZIONE, FORMULA) VALUES (5, 'Ricarico', 'C*2')");
    sql("UPDATE ARTICOLO SET PREZZO_ACQ_LISTINO_EURO = '100', SCONTO_1 = '10', SCONTO_2 = '5', "
        "PREZZO_ACQ_PZ_EURO = '85.5', PREZZO_PZ_EURO = '102.6049', PREZZO_PZ_EURO_IVATO = '125.175', "
        "DENSITA = '0.7891234', ID_FORMULA_PREZZO_VENDITA = 5, ID_TIPO_ARTICOLO = NULL WHERE ID = 'A1'");
    CDomainArticolo a(&db());
    a.Set_ID("A1");
    ASSERT_TRUE(a.DB_Load());
    EXPECT_EQ(text(a.Get_PREZZO_PZ_EURO()), QString("102.60"));
    EXPECT_EQ(text(a.Get_PREZZO_PZ_EURO_IVATO()), QString("125.18"));
    EXPECT_EQ(text(a.Get_RICARICO()), QString("20.000"));
    EXPECT_EQ(text(a.Get_ALIQUOTA_IVA()), QString("22.00"));
    EXPECT_EQ(a.Get_DESCRIZIONE_IVA(), QString("Ordinaria"));
    EXPECT_EQ(a.Get_CODICE_CASSA_IVA(), 1);
    EXPECT_EQ(a.Get_GESTISCI_DENSITA(), 1);
    EXPECT_EQ(text(a.Get_DENSITA()), QString("0.78912"));
    EXPECT_EQ(a.Get_FOR_PREZZO_VENDITA_ID(), 5);
    EXPECT_EQ(a.Get_FOR_PREZZO_VENDITA_DESCRIZIONE(), QString("Ricarico"));
    EXPECT_EQ(a.Get_FOR_COSTO_NETTO_ID(), -1);
    EXPECT_EQ(a.Get_ID_TIPO_ARTICOLO(), -1);
    // A NULL density switches density off on an article that had it on.
    a.Set_ID("A2");
    ASSERT_TRUE(a.DB_Load());
    EXPECT_EQ(a.Get_GESTISCI_DENSITA(), 0);
    EXPECT_EQ(text(a.Get_DENSITA()), QString("0"));
    EXPECT_EQ(a.Get_FOR_PREZZO_VENDITA_ID(), -1);
    EXPECT_EQ(a.Get_FOR_PREZZO_VENDITA_DESCRIZIONE(), QString());
}

class ArticleStore : public ArticleFixture {};

TEST_F(ArticleStore, NullRulesAndChangedFlag) {
    CDomainArticolo a(&db());
    a.Set_ID("N1");
    a.Set_DESCRIZIONE("Nuovo");
    a.Set_ID_IVA("22");
    a.Set_PREZZO_PZ_EURO(dec("1.005"));
    a.Set_F_MODIFICATO(0);
    ASSERT_TRUE(a.DB_AddNew());
    const QStringList names{"DESCRIZIONE_RIDOTTA", "FILEFOTO", "UM",     "ID_CATEGORIA",
                            "NOTE",                "INFO_STR1", "INFO_NUM5", "ID_FORMULA_PREZZO_VENDITA",
                            "ID_FORMULA_COSTO_NETTO", "DENSITA", "PREZZO_PZ_EURO", "F_MODIFICATO",
                            "PEZZI_X_CONFEZIONE", "ID_TIPO_ARTICOLO"};
    EXPECT_EQ(columns("N1", names), QString("|-|-|-|-|-|-|-|-|-|1.01|1|1|1"));

    sql("INSERT INTO FORMULA (ID, DESCRIZIONE, FORMULA) VALUES (5, 'Ricarico', 'C*2')");
    sql("UPDATE ARTICOLO SET F_MODIFICATO = 0 WHERE ID = 'N1'");
    a.Set_DESCRIZIONE_RIDOTTA("Nuovo r.");
    a.Set_FOR_PREZZO_VENDITA_ID(5);
    a.Set_GESTISCI_DENSITA(1);
    a.Set_DENSITA(dec("0.5"));
    a.Set_NOTE("Nota");
    ASSERT_TRUE(a.DB_Edit());
    EXPECT_EQ(columns("N1", names), QString("Nuovo r.|-|-|-|Nota|-|-|5|-|0.50000|1.01|1|1|1"));
    // Back: the short description empty (not NULL), formula 0 and density off NULL.
    a.Set_DESCRIZIONE_RIDOTTA("");
    a.Set_FOR_PREZZO_VENDITA_ID(0);
    a.Set_GESTISCI_DENSITA(0);
    ASSERT_TRUE(a.DB_Edit());
    EXPECT_EQ(columns("N1", names), QString("|-|-|-|Nota|-|-|-|-|-|1.01|1|1|1"));
    ASSERT_TRUE(a.DB_Delete());
    EXPECT_EQ(columns("N1", names), QString("no row"));
}

TEST_F(ArticleStore, MissingRowAndErrors) {
    CMessageBoxResponder responder;
    CDomainArticolo a(&db());
    a.Set_ID("MISSING");
    EXPECT_FALSE(a.DB_Edit());
    EXPECT_FALSE(a.DB_Delete());
    EXPECT_EQ(responder.Count(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTICOLO WHERE ID = 'MISSING'"), 0);
    // A failed add (the code is taken) is shown and leaves the row as it was.
    article("TAKEN", {}, "Originale");
    a.Set_ID("TAKEN");
    a.Set_DESCRIZIONE("Doppione");
    EXPECT_FALSE(a.DB_AddNew());
    EXPECT_EQ(responder.Count(), 1);
    EXPECT_EQ(columns("TAKEN", {"DESCRIZIONE"}), QString("Originale"));
}

class ArticleCode : public ArticleFixture {
protected:
    void SetUp() override {
        ArticleFixture::SetUp();
        setting("default/articolo/ncifre", "6");
    }
};

TEST_F(ArticleCode, Proposals) {
    struct Case {
        const char* what;
        QStringList codes;
        const char* mode1;
        const char* mode2;
    };
    const Case cases[] = {
        {"none", {}, "000001", "000001"},
        {"numeric", {"000099", "12", "1234567"}, "000100", "00009A"},
        {"base 36", {"0000ZZ", "000099"}, "000100", "000100"},
        {"an alphanumeric code among numeric ones", {"000041", "00012A"}, "000042", "00012B"},
        {"a lower-case code", {"000041", "zzzzzz"}, "000042", "000042"},
        {"past 32 bits", {"3000000000", "2999999999"}, "000001", "000001"},
    };
    for (const Case& c : cases) {
        sql("DELETE FROM ARTICOLO");
        for (const QString& code : c.codes)
            article(code);
        CMessageBoxResponder responder;
        EXPECT_EQ(CDomainArticolo::GeneraCodiceArticolo(&db(), 1), QString(c.mode1)) << c.what;
        EXPECT_EQ(CDomainArticolo::GeneraCodiceArticolo(&db(), 2), QString(c.mode2)) << c.what;
        EXPECT_EQ(responder.Count(), 0) << c.what;
    }
    setting("default/articolo/ncifre", "10");
    CDomainArticolo a(&db());
    EXPECT_EQ(a.GeneraCodiceArticolo(1), QString("3000000001"));
    EXPECT_EQ(a.GeneraCodiceArticolo(0), QString());
    EXPECT_EQ(a.GeneraCodiceArticolo(3), QString());
}

TEST_F(ArticleCode, UsedUp) {
    article("999999");
    article("ZZZZZZ");
    CMessageBoxResponder responder;
    EXPECT_EQ(CDomainArticolo::GeneraCodiceArticolo(&db(), 1), QString());
    ASSERT_EQ(responder.Count(), 1);
    EXPECT_TRUE(responder.LastText().contains("esauriti")) << responder.LastText().toStdString();
    EXPECT_EQ(CDomainArticolo::GeneraCodiceArticolo(&db(), 2), QString());
    EXPECT_EQ(responder.Count(), 2);
    setting("default/articolo/ncifre", "0");
    EXPECT_EQ(CDomainArticolo::GeneraCodiceArticolo(&db(), 1), QString());
    EXPECT_EQ(responder.Count(), 3);
}

} // namespace

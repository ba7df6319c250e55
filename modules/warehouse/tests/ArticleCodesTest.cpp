// The article code checks (IS_CODICEEAN_EXIST, IS_CODICE_EXIST through their processes) and the
// in-store EAN generation over articles, garments and document lines.
#include "warehouse/articles/ArticleCodes.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxResponder.h"
#include "data/testing/TableFixture.h"
#include "warehouse/articles/CProcessCheckCodiceAlternativoUnico.h"
#include "warehouse/articles/CProcessCheckCodiceEANUnico.h"
#include "warehouse/articles/CProcessGeneraCodiciEAN.h"
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Checks, against a real database, the rules that decide whether an article code or EAN is taken
// and the run that gives in-store EANs to articles or garments that lack one. The fixture loads
// four articles covering the EAN states that matter: an ordinary one, NULL, blanks, and one in the
// in-store range. Tests add document lines, set the sequence with generator(), run the process for
// a module through generate(), then read columns back with text(). Messages the processes raise
// land in m_messages, so a test can also assert silence. The sequence must be set before a run,
// because the expected codes are worked out from it.
class ArticleCodesFixture : public TableFixture {
protected:
    void SetUp() override {
        for (const char* s : {"INSERT INTO ARTICOLO (ID, CODICE_EAN) VALUES ('A1', '8001234567890')",
                              "INSERT INTO ARTICOLO (ID, CODICE_EAN) VALUES ('B''2', NULL)",
                              "INSERT INTO ARTICOLO (ID, CODICE_EAN) VALUES ('C3', '   ')",
                              "INSERT INTO ARTICOLO (ID, CODICE_EAN) VALUES ('D4', '2000000000015')",
                              "INSERT INTO DOCUMENTO (ID, ANNO) VALUES (1, 2026)"})
            sql(s);
    }
    // Adds a line to document 1, which SetUp creates. Leaving out the EAN passes a null QString,
    // which is bound as a typed NULL; an empty but non-null string would be stored as text. A
    // failed ASSERT_TRUE here returns from this helper alone, and the calling test goes on.
    void line(long id, const QString& article, const QString& ean = QString()) {
        QSqlQuery q(db().Connection());
        q.prepare(
            "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, ID_ARTICOLO, CODICE_EAN) VALUES (?, 1, ?, ?)");
        q.addBindValue(qlonglong(id));
        q.addBindValue(article);
        q.addBindValue(ean.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(ean));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    QString text(const QString& statement) {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
        return q.next() ? (q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString())
                        : QStringLiteral("<none>");
    }
    // Takes the number the next code should carry and restarts one below it, since the sequence
    // steps before it hands out a value: generator(12345) stores 12344 and the next code uses
    // 12345.
    void generator(qlonglong next) {
        sql(QStringLiteral("ALTER SEQUENCE GEN_CODICE_EAN RESTART WITH %1").arg(next - 1));
    }
    // Each call builds a new process, so no state passes from one run to the next. The module must
    // be set before Run, as it decides whether articles, garments or nothing is filled.
    bool generate(long module) {
        CProcessGeneraCodiciEAN process(nullptr, &db());
        process.SetModulo(module);
        return process.Run();
    }
    CMessageBoxResponder m_messages;
};

} // namespace

TEST_F(ArticleCodesFixture, ChecksTellWhetherAnotherArticleHoldsTheCode) {
    sql("INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES ('A1', '4006381333931', "
        "1)");
    sql("INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES ('A1', 'CAT-77', 0)");
    sql("INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('S1', 'Italiana')");
    sql("INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('46', 'S1')");
    sql("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('NE', 'Nero')");
    // This garment belongs to D4, so its EAN is taken for X9 but free for D4 itself.
    sql("INSERT INTO CAPO (ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE, CODICE_EAN) "
        "VALUES ('D4', 'S1', '46', 'NE', '2100000000014')");
    // Each pair goes through both processes, whose Run returns true when the code is free. The two
    // answers differ by kind: barcode alternatives (TIPO 1) block the EAN check, while plain
    // alternatives (TIPO 0) and article codes block the other. X9 and O'K are not in ARTICOLO, so
    // the checks also serve an article not saved yet.
    const struct {
        const char* article;
        const char* code;
        bool eanFree;
        bool plainFree;
    } cases[] = {
        {"X9", "2999999999992", true, true},  // nobody's
        {"A1", "8001234567890", true, true},  // the article's own EAN
        {"X9", "8001234567890", false, true}, // another's EAN
        {"X9", "800123456789", true, true},   // exact match only
        {"X9", "4006381333931", false, true}, // another's barcode alternative
        {"A1", "4006381333931", true, true},
        {"X9", "CAT-77", true, false}, // another's plain alternative: EAN free, code taken
        {"X9", "D4", true, false},     // another article's code
        {"D4", "D4", true, true},
        {"X9", "2100000000014", false, true}, // a garment of another article
        {"D4", "2100000000014", true, true},
        {"X9", "B'2", true, false}, // a quote is a character
        {"O'K", "O'K", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.article) + " / " + c.code);
        CProcessCheckCodiceEANUnico ean(nullptr, &db());
        ean.SetCodice(QString::fromUtf8(c.article));
        ean.SetCodiceEAN(QString::fromUtf8(c.code));
        EXPECT_EQ(ean.Run(), c.eanFree);
        CProcessCheckCodiceAlternativoUnico plain(nullptr, &db());
        plain.SetCodice(QString::fromUtf8(c.article));
        plain.SetCodiceAlternativo(QString::fromUtf8(c.code));
        EXPECT_EQ(plain.Run(), c.plainFree);
    }
    EXPECT_EQ(m_messages.Count(), 0);
}

TEST_F(ArticleCodesFixture, WarehouseGenerationFillsArticlesAndTheirLines) {
    line(10, "B'2");
    line(11, "B'2", "vecchio");
    line(12, "C3");
    line(13, "A1", "8001234567890");
    line(14, "D4");
    generator(12345);
    ASSERT_TRUE(generate(4));
    // The code is 21, the number padded to ten digits, and the EAN-13 check digit. For
    // 210000012345 the weighted sum is 2 + 3 + 3 + 2 + 9 + 4 + 15 = 38, so the check digit is 2.
    EXPECT_EQ(text("SELECT CODICE_EAN FROM ARTICOLO WHERE ID = 'B''2'"), "2100000123452");
    EXPECT_EQ(text("SELECT CODICE_EAN FROM ARTICOLO WHERE ID = 'C3'"),
              "2100000123469"); // blank counts as none
    EXPECT_EQ(text("SELECT CODICE_EAN FROM ARTICOLO WHERE ID = 'A1'"), "8001234567890");
    EXPECT_EQ(text("SELECT CODICE_EAN FROM ARTICOLO WHERE ID = 'D4'"), "2000000000015");
    EXPECT_EQ(count("SELECT COUNT(*) FROM VOCI_DOCUMENTO WHERE ID_ARTICOLO = 'B''2' AND CODICE_EAN = "
                    "'2100000123452'"),
              2);
    EXPECT_EQ(text("SELECT CODICE_EAN FROM VOCI_DOCUMENTO WHERE ID = 12"), "2100000123469");
    EXPECT_EQ(text("SELECT CODICE_EAN FROM VOCI_DOCUMENTO WHERE ID = 13"), "8001234567890");
    // D4 already had its EAN, so the run passes over its lines too, even one whose EAN is NULL.
    EXPECT_EQ(text("SELECT CODICE_EAN FROM VOCI_DOCUMENTO WHERE ID = 14"), "<null>");
    EXPECT_EQ(m_messages.Count(), 0);

    // Nothing lacking: true, nothing written, no number taken.
    const QString before = text("SELECT LIST(ID || '=' || COALESCE(CODICE_EAN, '-'), ';') FROM ARTICOLO");
    ASSERT_TRUE(generate(4));
    EXPECT_EQ(text("SELECT LIST(ID || '=' || COALESCE(CODICE_EAN, '-'), ';') FROM ARTICOLO"), before);
    // GEN_ID with step 0 reads the sequence without moving it. 12346 is the second number of the
    // first run, so the second run took none.
    EXPECT_EQ(text("SELECT GEN_ID(GEN_CODICE_EAN, 0) FROM RDB$DATABASE"), "12346");
}

TEST_F(ArticleCodesFixture, RunningOutOfNumbersStopsAndRollsBackTheWholeRun) {
    line(10, "B'2");
    // Two articles lack an EAN and one number is left. The first takes 9999999999 and the second
    // finds none, so the failure comes after a code has already been given out.
    generator(9999999999LL); // past 2^31: the sequence is BIGINT
    EXPECT_FALSE(generate(4));
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(m_messages.LastText(), "ATTENZIONE!!\n\nNon è più possibile generare codici ean interni");
    EXPECT_EQ(m_messages.Requests().first().type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    EXPECT_EQ(text("SELECT CODICE_EAN FROM ARTICOLO WHERE ID = 'B''2'"), "<null>");
    // C3 keeps its three blanks and B'2 its NULL, which shows the first article's update was
    // undone as well.
    EXPECT_EQ(text("SELECT CODICE_EAN FROM ARTICOLO WHERE ID = 'C3'"), "   ");
    EXPECT_EQ(text("SELECT CODICE_EAN FROM VOCI_DOCUMENTO WHERE ID = 10"), "<null>");
    EXPECT_FALSE(db().IsInTransaction());
}

TEST_F(ArticleCodesFixture, FashionGenerationFillsGarmentsAndTheirLines) {
    for (const char* s : {"INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('S1', 'Italiana')",
                          "INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('46', 'S1')",
                          "INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('48', 'S1')",
                          "INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('NE', 'Nero')",
                          "INSERT INTO CAPO (ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE) VALUES "
                          "('B''2', 'S1', '46', 'NE')",
                          "INSERT INTO CAPO (ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE, CODICE_EAN) "
                          "VALUES ('B''2', 'S1', '48', 'NE', '2000000000022')"})
        sql(s);
    // Both lines are for the same article. Only the VOCI_DOCUMENTO_MODA rows below tell them
    // apart, by size, and that is how a garment's new code finds its line.
    line(20, "B'2");
    line(21, "B'2");
    sql("INSERT INTO VOCI_DOCUMENTO_MODA (ID_VOCE_DOCUMENTO, ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, "
        "ID_COLORE) "
        "VALUES (20, 'B''2', 'S1', '46', 'NE')");
    sql("INSERT INTO VOCI_DOCUMENTO_MODA (ID_VOCE_DOCUMENTO, ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, "
        "ID_COLORE) "
        "VALUES (21, 'B''2', 'S1', '48', 'NE')");
    generator(7);
    ASSERT_TRUE(generate(19));
    EXPECT_EQ(text("SELECT CODICE_EAN FROM CAPO WHERE ID_TAGLIA = '46'"), "2100000000074");
    EXPECT_EQ(text("SELECT CODICE_EAN FROM CAPO WHERE ID_TAGLIA = '48'"), "2000000000022");
    EXPECT_EQ(text("SELECT CODICE_EAN FROM VOCI_DOCUMENTO WHERE ID = 20"), "2100000000074");
    // The size 48 garment had its EAN before the run, so its line is left as it was.
    EXPECT_EQ(text("SELECT CODICE_EAN FROM VOCI_DOCUMENTO WHERE ID = 21"), "<null>");
    // The articles themselves are the warehouse generation's.
    EXPECT_EQ(text("SELECT CODICE_EAN FROM ARTICOLO WHERE ID = 'B''2'"), "<null>");
}

TEST_F(ArticleCodesFixture, OtherModulesDoNothingAndACallersTransactionIsLeftOpen) {
    generator(100);
    EXPECT_FALSE(generate(21));
    EXPECT_FALSE(generate(-1));
    // Still 99, the value generator(100) stored: the refused modules took no number.
    EXPECT_EQ(text("SELECT GEN_ID(GEN_CODICE_EAN, 0) FROM RDB$DATABASE"), "99");
    EXPECT_EQ(text("SELECT CODICE_EAN FROM ARTICOLO WHERE ID = 'B''2'"), "<null>");

    // With a transaction already open, the run writes inside it and leaves the ending to the
    // caller. The rollback below removes the new code, which would survive if the run had
    // committed.
    ASSERT_TRUE(db().BeginTrans());
    ASSERT_TRUE(generate(4));
    EXPECT_TRUE(db().IsInTransaction());
    EXPECT_EQ(text("SELECT CODICE_EAN FROM ARTICOLO WHERE ID = 'B''2'"), "2100000001002");
    ASSERT_TRUE(db().Rollback());
    EXPECT_EQ(text("SELECT CODICE_EAN FROM ARTICOLO WHERE ID = 'B''2'"), "<null>");
}

TEST_F(ArticleCodesFixture, NextInStoreCodeAndItsLimit) {
    generator(12345);
    EXPECT_EQ(ArticleCodes::NextInStoreEAN(&db()), "2100000123452");
    generator(9999999999LL);
    // 9999999999 is the last number that fits the ten digits and is still given out. The call
    // after it returns an empty string and shows the message, so callers must test for an empty
    // result.
    EXPECT_EQ(ArticleCodes::NextInStoreEAN(&db()), "2199999999995");
    EXPECT_EQ(m_messages.Count(), 0);
    EXPECT_EQ(ArticleCodes::NextInStoreEAN(&db()), "");
    EXPECT_EQ(m_messages.LastText(), "ATTENZIONE!!\n\nNon è più possibile generare codici ean interni");
}

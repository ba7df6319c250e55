// What the fuel schema does beyond holding rows: the line view the movement writes through,
// the movement's year, the joined views over missing references, the fuels among the
// articles, the removal of a movement, and the keys the warehouse tables gain.
#include "FuelFixture.h"
#include "fuel/CCarburanteCompletoSet.h"
#include "fuel/CVoceMovimentoCarburanteLoadSet.h"
#include "fuel/CVoceMovimentoCarburanteOperSet.h"
#include "platform/CDBException.h"
#include "platform/COleDateTime.h"
#include <gtest/gtest.h>

using namespace fuel_test;

namespace {

// Runs the tests on a database holding tank T1, a causal that loads stock, and movement 7, which
// SetUp adds after the base fixture has prepared its own rows. The tests write through views,
// tables or a stored procedure, then read the stored rows back with scalar or a record set. What
// they check is therefore work done inside the database, such as derived columns, stock figures,
// joins and foreign keys. Later statements in a test often rely on rows left by earlier ones, so
// their order matters.
class FuelViews : public FuelFixture {
protected:
    void SetUp() override {
        FuelFixture::SetUp();
        Cisterna(db(), "T1", "BEN");
        m_carico = Causale(db(), 1, 0);
        // A movement whose year says something else than its date.
        sql("INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ORA, ID_CAUSALE_MOVIMENTO_CARBURANTE, ID_SOCIETA, "
            "ID_DEPOSITO, ANNO) VALUES (7, '2024-05-10 08:30:00', '2024-05-10 08:30:00', " +
            QString::number(m_carico) + ", 1, 1, 1999)");
    }
    // Key of the loading causal, known only once SetUp has created it; movement 7 is stored under
    // it.
    long m_carico = 0;
};

TEST_F(FuelViews, ALineInsertedThroughTheOperViewTakesItsKeyFuelDataAndMovementFromTheDatabase) {
    CVoceMovimentoCarburanteOperSet rs(&db());
    // Matches no stored line, so the set opens empty and serves just to insert.
    rs.m_strFilter = QStringLiteral("ID = -1");
    rs.Open();
    rs.AddNew();
    rs.m_ID_MOVIMENTO_CARBURANTE = 7;
    rs.m_ID_CARBURANTE = QStringLiteral("BEN");
    rs.m_ID_CISTERNA = QStringLiteral("T1");
    rs.m_QUANTITA = QStringLiteral("1500.5");
    // Midnight here, while movement 7 is stored at 08:30; the later read through the view must
    // still give 08:30.
    rs.m_MC_DATA = COleDateTime(2024, 5, 10, 0, 0, 0);
    rs.m_MC_ID_SOCIETA = kAltraSocieta; // the movement's own company wins
    rs.m_MC_ID_DEPOSITO = kSedeAltraSocieta;
    rs.m_C_F_QUANTITA = -1; // and so does its causal
    rs.m_C_F_INVENTARIO = 0;
    ASSERT_NO_THROW(rs.Update());
    rs.Close();

    // The key is found through the movement, which works because movement 7 has just this one
    // line.
    const long id = scalar("SELECT ID FROM VOCE_MOVIMENTO_CARBURANTE WHERE ID_MOVIMENTO_CARBURANTE = 7").toInt();
    EXPECT_GT(id, 0);
    // Density 0.745 and VAT code 22 were not set above, and company and site must be 1 and 1 from
    // the movement. The dispenser was left null, and in SQL joining text with a null gives null,
    // hence the COALESCE to '-'.
    EXPECT_EQ(scalar("SELECT DENSITA || '|' || ID_IVA || '|' || ID_SOCIETA || '|' || ID_DEPOSITO || '|' || "
                     "QUANTITA || '|' || COALESCE(ID_EROGATORE, '-') FROM VOCE_MOVIMENTO_CARBURANTE WHERE ID = ?",
                     {qlonglong(id)})
                  .toString(),
              "0.745|22|1|1|1500.5|-");
    // SetUp gave the movement year 1999; once the line is in, it must carry the year of its date,
    // under which the stock is then looked up.
    EXPECT_EQ(scalar("SELECT ANNO FROM MOVIMENTO_CARBURANTE WHERE ID = 7").toInt(), 2024);
    // The figures are loaded, unloaded and initial stock. Had the -1 written above been used as
    // the quantity sign, 1500.5 would not be in the first.
    EXPECT_EQ(GiacenzaDi(db(), "T1", 2024), (Giacenza{Decimal(1500.5), Decimal(0), Decimal(0)}));

    // Read back through both views.
    CVoceMovimentoCarburanteOperSet oper(&db());
    oper.m_strFilter = QStringLiteral("ID = %1").arg(id);
    oper.Open();
    ASSERT_FALSE(oper.IsEOF());
    EXPECT_EQ(oper.m_MC_ANNO, 2024);
    EXPECT_EQ(oper.m_MC_ID_SOCIETA, kSocieta);
    EXPECT_EQ(oper.m_C_F_QUANTITA, 1);
    EXPECT_EQ(oper.m_MC_DATA.Format(), QStringLiteral("10/05/2024 08:30:00"));
    CVoceMovimentoCarburanteLoadSet load(&db());
    load.m_strFilter = QStringLiteral("ID_MOVIMENTO_CARBURANTE = 7");
    load.Open();
    ASSERT_FALSE(load.IsEOF());
    EXPECT_EQ(load.m_DESCRIZIONE_CARBURANTE, QStringLiteral("Benzina"));
    EXPECT_EQ(load.m_DESCRIZIONE_CISTERNA, QStringLiteral("Cisterna T1"));
    EXPECT_TRUE(load.IsFieldNull(&load.m_ID_EROGATORE));

    // A delete through the view removes the line and what it booked.
    oper.Delete();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VOCE_MOVIMENTO_CARBURANTE").toInt(), 0);
    // No stock row may remain at all, not even one with zero figures.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM GIACENZA_CISTERNA").toInt(), 0);
}

TEST_F(FuelViews, TheMovementYearFollowsItsDateUnlessWrittenWithIt) {
    sql("INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA) VALUES (8, '2023-12-31 23:00:00')");
    EXPECT_EQ(scalar("SELECT ANNO FROM MOVIMENTO_CARBURANTE WHERE ID = 8").toInt(), 2023);
    // Only the date is written, so the year must move from 2023 to 2025 with it.
    sql("UPDATE MOVIMENTO_CARBURANTE SET DATA = '2025-01-02 00:00:00' WHERE ID = 8");
    EXPECT_EQ(scalar("SELECT ANNO FROM MOVIMENTO_CARBURANTE WHERE ID = 8").toInt(), 2025);
    // Date and year are written in one statement: the given 2030 stands, although the date alone
    // would give 2026.
    sql("UPDATE MOVIMENTO_CARBURANTE SET DATA = '2026-01-02 00:00:00', ANNO = 2030 WHERE ID = 8");
    EXPECT_EQ(scalar("SELECT ANNO FROM MOVIMENTO_CARBURANTE WHERE ID = 8").toInt(), 2030);
}

TEST_F(FuelViews, EliminaMovimentoCarburanteRemovesTheMovementWhole) {
    sql("INSERT INTO VOCE_MOVIMENTO_CARBURANTE_OPER (ID_MOVIMENTO_CARBURANTE, ID_CARBURANTE, ID_CISTERNA, QUANTITA) "
        "VALUES (7, 'BEN', 'T1', '10')");
    // A line with no tank, so the removal is also tried on a line that names none.
    sql("INSERT INTO VOCE_MOVIMENTO_CARBURANTE_OPER (ID_MOVIMENTO_CARBURANTE, ID_CARBURANTE, ID_CISTERNA, QUANTITA) "
        "VALUES (7, 'GAS', NULL, '5')");
    db().ExecuteSQL(QStringLiteral("{call ELIMINA_MOVIMENTO_CARBURANTE( ? )}"), {7});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MOVIMENTO_CARBURANTE").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VOCE_MOVIMENTO_CARBURANTE").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM GIACENZA_CISTERNA").toInt(), 0);
}

TEST_F(FuelViews, FuelsAreTheArticlesOfTypeFour) {
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_TIPO_ARTICOLO) VALUES ('OLIO', 'Olio motore', 5)");
    // No article type at all: a null type must not pass for type 4.
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('ACQUA', 'Acqua')");
    CCarburanteCompletoSet rs(&db());
    // The rows are compared as an ordered list, so the order has to be fixed.
    rs.m_strSort = QStringLiteral("ID");
    rs.Open();
    QStringList rows;
    for (; !rs.IsEOF(); rs.MoveNext())
        rows << QStringList{rs.m_ID, rs.m_DESCRIZIONE, rs.m_ID_IVA, rs.m_ALIQUOTA_IVA, rs.m_PREZZO_PZ_EURO_IVATO,
                            rs.m_PREZZO_ACQ_PZ_EURO, rs.m_SCORTA_MINIMA, rs.m_DENSITA}
                    .join('|');
    // Compared as text, so a change of format such as 1.2 to 1.20 fails too.
    EXPECT_EQ(rows, (QStringList{"BEN|Benzina|22|22|1.859|1.2|500|0.745", "GAS|Gasolio|22|22|1.859|1.2|500|0.835"}));
    EXPECT_EQ(scalar("SELECT DESCRIZIONE FROM TIPO_ARTICOLO WHERE ID = 4").toString(), QStringLiteral("Carburante"));
    EXPECT_EQ(scalar("SELECT DESCRIZIONE FROM TIPO_ARTICOLO WHERE ID = 5").toString(), QStringLiteral("Lubrificante"));
}

// Each joined view keeps a row whose references are all missing.
struct Orphan {
    const char* view;
    // Creates the row, or updates one that an earlier case created.
    const char* insert;
    // Condition that finds the row, using the view's own column name, such as CIST_ID or MC_ID.
    const char* key;
};

TEST_F(FuelViews, JoinedViewsKeepRowsWhoseReferencesAreMissing) {
    const Orphan cases[] = {
        {"CISTERNA_COMPLETA", "INSERT INTO CISTERNA (ID) VALUES ('VUOTA')", "CIST_ID = 'VUOTA'"},
        {"EROGATORE_COMPLETO", "INSERT INTO EROGATORE (ID) VALUES ('E9')", "EROG_ID = 'E9'"},
        {"GIORNALE_EROGATORI_COMPLETO", "INSERT INTO GIORNALE_EROGATORI (ID) VALUES (90)", "ID = 90"},
        {"VOCE_GIORNALE_EROGATORI_COMP", "INSERT INTO VOCE_GIORNALE_EROGATORI (ID, ID_GIORNALE_EROGATORI) VALUES (91, 90)",
         "ID = 91"},
        {"MOVIMENTO_CAUSALE_CARBURANTE", "INSERT INTO MOVIMENTO_CARBURANTE (ID) VALUES (92)", "D_ID = 92"},
        {"RICERCA_MOVIMENTO_CARBURANTE", "UPDATE MOVIMENTO_CARBURANTE SET NOTA = 'x' WHERE ID = 92", "MC_ID = 92"},
        {"TESTATA_MOVIMENTO_CARBURANTE", "UPDATE MOVIMENTO_CARBURANTE SET NOTA = 'y' WHERE ID = 92", "MC_ID = 92"},
        {"VOCE_MOVIMENTO_CARBURANTE_LOAD",
         "INSERT INTO VOCE_MOVIMENTO_CARBURANTE (ID, ID_MOVIMENTO_CARBURANTE) VALUES (93, 92)", "ID = 93"},
        {"VOCE_MOVIMENTO_CARBURANTE_OPER", "UPDATE VOCE_MOVIMENTO_CARBURANTE SET QUANTITA = '1' WHERE ID = 93",
         "ID = 93"},
        {"MOVIMENTO_DISTRIBUTORE_COMPLETO", "INSERT INTO MOVIMENTO_DISTRIBUTORE (ID) VALUES (94)", "ID = 94"},
        {"MOVDIST_PEZZO_MONETA_COMPLETO",
         "INSERT INTO MOVDIST_PEZZO_MONETA (ID_MOVIMENTO_DISTRIBUTORE, ID_PEZZO_MONETA, NUMERO) "
         "SELECT 94, MIN(ID), 3 FROM PEZZO_MONETA",
         "MOVDIST_ID = 94"},
    };
    // MIN over an empty table still returns one row, holding null, so the coin count case needs a
    // real coin to refer to.
    if (scalar("SELECT COUNT(*) FROM PEZZO_MONETA").toInt() == 0)
        sql("INSERT INTO PEZZO_MONETA (ID, VALORE) VALUES (1, 2)");
    for (const Orphan& c : cases) {
        SCOPED_TRACE(c.view);
        // Stops at the first failed statement, since later cases may need its row.
        ASSERT_NO_THROW(sql(QString::fromUtf8(c.insert)));
        // An inner join on a missing reference would give 0, and a join that multiplies rows more
        // than 1.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(c.view, c.key)).toInt(), 1);
    }
}

TEST_F(FuelViews, WarehouseRowsReferToStationCausalsAndJournals) {
    sql("INSERT INTO CAUSALE_MOVIMENTO_DISTRIBUTORE (ID, DESCRIZIONE) VALUES (5, 'Incasso')");
    sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, ID_CAUSALE_MOV_DISTRIBUTORE) VALUES (500, 'Vendita carburante', 5)");
    // Station causal 6 does not exist, so the foreign key refuses the row.
    EXPECT_THROW(sql("INSERT INTO CAUSALE (ID, DESCRIZIONE, ID_CAUSALE_MOV_DISTRIBUTORE) VALUES (501, 'X', 6)"),
                 CDBException);
    // Deleting a station causal in use is allowed: causal 500 stays and its reference becomes
    // null.
    sql("DELETE FROM CAUSALE_MOVIMENTO_DISTRIBUTORE WHERE ID = 5");
    EXPECT_TRUE(scalar("SELECT ID_CAUSALE_MOV_DISTRIBUTORE FROM CAUSALE WHERE ID = 500").isNull());

    sql("INSERT INTO GIORNALE_EROGATORI (ID, DATA) VALUES (3, '2024-05-10')");
    sql("INSERT INTO DOCUMENTO (ID, ID_GIORNALE_EROGATORI) VALUES (600, 3)");
    EXPECT_THROW(sql("INSERT INTO DOCUMENTO (ID, ID_GIORNALE_EROGATORI) VALUES (601, 4)"), CDBException);
    // Unlike the station causal, a journal that a document refers to cannot be deleted; document
    // 600 holds journal 3.
    EXPECT_THROW(sql("DELETE FROM GIORNALE_EROGATORI WHERE ID = 3"), CDBException);
}

} // namespace

// The statement helper on a real database: values bound (never pasted), rows read as Qt's
// driver gives them, the caller's transaction followed, errors raised with the engine's text.
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/testing/CTestDatabase.h"
#include <gtest/gtest.h>

namespace {

int Units(CDatabase& db, const QString& id) {
    return CSqlStatement::Scalar(&db, "SELECT COUNT(*) FROM UNITA_MISURA WHERE ID = ?", {id}).toInt();
}

TEST(SqlStatement, WritesWithItsValuesBoundInTheCallersTransaction) {
    CTestDatabase t;
    CDatabase& db = t.db();
    // a statement got outside the transaction is run in it: the rollback takes its rows back
    CSqlStatement insert(&db, "INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES (?, ?)");
    CSqlStatement count(&db, "SELECT COUNT(*) FROM UNITA_MISURA WHERE ID = ?");
    ASSERT_TRUE(count.First({"T1"}));
    EXPECT_EQ(count.Value(0).toInt(), 0);
    ASSERT_TRUE(db.BeginTrans());
    EXPECT_EQ(insert.Run({"T1", "PROVA"}), 1);
    EXPECT_EQ(insert.Run({"X'", "'); DELETE FROM UNITA_MISURA; --"}), 1);
    ASSERT_TRUE(count.First({"T1"}));
    EXPECT_EQ(count.Value(0).toInt(), 1) << "a read got before the transaction reads in it";
    ASSERT_TRUE(db.Rollback());
    EXPECT_EQ(Units(db, "T1"), 0);
    EXPECT_EQ(Units(db, "X'"), 0);

    ASSERT_TRUE(db.BeginTrans());
    EXPECT_EQ(insert.Run({"X'", "'); DELETE FROM UNITA_MISURA; --"}), 1);
    ASSERT_TRUE(db.CommitTrans());
    EXPECT_EQ(
        CSqlStatement::Scalar(&db, "SELECT DESCRIZIONE FROM UNITA_MISURA WHERE ID = ?", {"X'"}).toString(),
        "'); DELETE FROM UNITA_MISURA; --");
    EXPECT_EQ(Units(db, "PZ"), 1);
    // outside a transaction a write is committed on its own
    EXPECT_EQ(CSqlStatement::Exec(&db, "UPDATE UNITA_MISURA SET DESCRIZIONE = ? WHERE ID = ?", {"PZ.", "PZ"}),
              1);
    EXPECT_EQ(CSqlStatement::Exec(&db, "UPDATE UNITA_MISURA SET DESCRIZIONE = ? WHERE ID = ?", {"-", "??"}),
              0);
}

TEST(SqlStatement, ReadsRowsAsTheDriverGivesThem) {
    CTestDatabase t;
    CDatabase& db = t.db();
    CSqlStatement rates(
        &db, "SELECT CODICE, ALIQUOTA, CAST(? AS INTEGER) FROM IVA WHERE CODICE IN (?, ?) ORDER BY CODICE");
    for (int round = 0; round < 2; ++round) { // prepared once, opened again
        rates.Open({7, "10", "22"});
        QStringList seen;
        while (rates.Next()) {
            seen << rates.Value(0).toString();
            EXPECT_DOUBLE_EQ(rates.Value(1).toDouble(), rates.Value(0).toString().toDouble());
            EXPECT_EQ(rates.Value(2).toInt(), 7);
        }
        EXPECT_EQ(seen, QStringList({"10", "22"}));
        EXPECT_EQ(rates.ColumnNames(), QStringList({"CODICE", "ALIQUOTA", "CAST"}));
        EXPECT_FALSE(rates.Next());
    }
    EXPECT_FALSE(rates.First({7, "--", "--"}));
    EXPECT_FALSE(CSqlStatement::Scalar(&db, "SELECT CODICE FROM IVA WHERE CODICE = ?", {"--"}).isValid());
    // a procedure's values are there after its run, each run a new key
    CSqlStatement key(&db, "EXECUTE PROCEDURE GET_ID_AZIENDA");
    key.Run();
    const qlonglong first = key.Value(0).toLongLong();
    key.Run();
    EXPECT_GT(key.Value(0).toLongLong(), first);
}

TEST(SqlStatement, AnEngineErrorIsRaisedAndTheStatementStaysUsable) {
    CTestDatabase t;
    CDatabase& db = t.db();
    CSqlStatement insert(&db, "INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES (?, ?)");
    EXPECT_THROW(insert.Run({"PZ", "DOPPIO"}), CDBException);
    EXPECT_EQ(insert.Run({"T1", "PROVA"}), 1);
    EXPECT_EQ(Units(db, "T1"), 1);
    EXPECT_THROW(CSqlStatement(&db, "SELECT NESSUNA FROM UNITA_MISURA"), CDBException);
    EXPECT_THROW(CSqlStatement::Scalar(&db, "SELECT CAST(? AS INTEGER) FROM RDB$DATABASE", {"dieci"}),
                 CDBException);
}

} // namespace

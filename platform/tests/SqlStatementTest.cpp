// The statement helper on a real database: values bound (never pasted), rows read as Qt's
// driver gives them, the caller's transaction followed, errors raised with the engine's text.
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CRecordsetRows.h"
#include "platform/CSqlStatement.h"
#include "platform/testing/CEngineActivity.h"
#include "platform/testing/CTestDatabase.h"
#include <QSqlQuery>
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

// A table with a column of each kind the windows read, one row full and one all NULL but its key.
void CreateReadTable(CDatabase& db) {
    db.ExecuteSQL("CREATE TABLE T_LETTURA (ID INTEGER, GRANDE BIGINT, PREZZO NUMERIC(15, 4), CODICE CHAR(5), "
                  "NOME VARCHAR(20), QUANDO TIMESTAMP, GIORNO DATE)");
    db.ExecuteSQL("INSERT INTO T_LETTURA VALUES (1, 9000000000, 12.3456, 'AB', 'Vite à', "
                  "'2007-03-05 10:20:30', '2007-03-05')");
    db.ExecuteSQL("INSERT INTO T_LETTURA (ID) VALUES (2)");
}

const char* const kReadSelect =
    "SELECT ID, GRANDE, PREZZO, CODICE, NOME, QUANDO, GIORNO FROM T_LETTURA WHERE ID >= ? ORDER BY ID";

TEST(SqlStatement, ReadsEveryKindOfColumnAsTheDriverAndARecordsetHoldThem) {
    CTestDatabase t;
    CDatabase& db = t.db();
    CreateReadTable(db);
    const QVector<QVariantList> rows = CSqlStatement::Rows(&db, kReadSelect, {1});
    QSqlQuery bare(db.Connection());
    bare.setForwardOnly(true);
    ASSERT_TRUE(bare.prepare(kReadSelect));
    bare.addBindValue(1);
    ASSERT_TRUE(bare.exec());
    int n = 0;
    for (; bare.next(); ++n) {
        ASSERT_LT(n, rows.size());
        ASSERT_EQ(rows[n].size(), 7);
        for (int column = 0; column < 7; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << n << " column " << column);
            const QVariant expected = bare.value(column);
            const QVariant got = rows[n][column];
            EXPECT_EQ(got.metaType(), expected.metaType());
            EXPECT_EQ(got.isNull(), expected.isNull());
            // (a scaled number to the last bit of its double, a CHAR without the blanks the
            // driver pads its bytes with)
            if (expected.typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(got.toDouble(), expected.toDouble());
            else if (expected.typeId() == QMetaType::QString)
                EXPECT_EQ(got.toString().trimmed(), expected.toString().trimmed());
            else
                EXPECT_EQ(got, expected);
        }
    }
    EXPECT_EQ(n, 2);
    EXPECT_EQ(rows.size(), 2);

    // Into a recordset's rows: every row at once, the scaled number exact, NULLs kept.
    CRecordsetRows read;
    CSqlStatement::Read(&db, kReadSelect, {1}, read);
    ASSERT_EQ(read.rowCount(), 2);
    ASSERT_EQ(read.columnCount(), 7);
    EXPECT_EQ(read.text(0, 0), "1");
    EXPECT_EQ(read.intValue(0, 1), 9000000000LL);
    EXPECT_EQ(read.text(0, 2), "12.3456");
    EXPECT_EQ(read.text(0, 3).trimmed(), "AB");
    EXPECT_EQ(read.text(0, 4), QString::fromUtf8("Vite à"));
    EXPECT_EQ(read.value(0, 5).toDateTime(), QDateTime(QDate(2007, 3, 5), QTime(10, 20, 30)));
    EXPECT_EQ(read.value(0, 6).toDateTime().date(), QDate(2007, 3, 5));
    EXPECT_EQ(read.text(1, 0), "2");
    for (int column = 1; column < 7; ++column)
        EXPECT_TRUE(read.isNull(1, column)) << column;
    // read again by the same statement: the rows before are forgotten; the text translated
    CSqlStatement one(&db, "SELECT [id], {fn LOWER(CODICE)} FROM T_LETTURA WHERE ID = ?");
    one.Read({1}, read);
    ASSERT_EQ(read.rowCount(), 1);
    EXPECT_EQ(read.text(0, 1).trimmed(), "ab");
    one.Read({3}, read);
    EXPECT_EQ(read.rowCount(), 0);
}

// Inside the caller's transaction a read sees its rows; outside one, once its text was
// prepared, it prepares nothing again and writes nothing to the database.
TEST(SqlStatement, AReadFollowsTheTransactionAndOutsideOneIsKeptAndWritesNothing) {
    CTestDatabase t;
    CDatabase& db = t.db();
    CreateReadTable(db);
    const QString sql = "SELECT COUNT(*) FROM T_LETTURA WHERE ID >= ?";
    const auto count = [&] { return CSqlStatement::Rows(&db, sql, {1}).value(0).value(0).toInt(); };
    const auto countRead = [&] {
        CRecordsetRows rows;
        CSqlStatement::Read(&db, sql, {1}, rows);
        return rows.rowCount() == 1 ? int(rows.intValue(0, 0)) : -1;
    };
    ASSERT_TRUE(db.BeginTrans());
    db.ExecuteSQL("INSERT INTO T_LETTURA (ID) VALUES (3)");
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(countRead(), 3);
    ASSERT_TRUE(db.Rollback());

    EXPECT_EQ(count(), 2); // (a warm-up: its text prepared)
    CEngineActivity activity(t.Params());
    activity.Start();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(countRead(), 2);
    const CEngineActivity::Counts n = activity.Since();
    EXPECT_EQ(n.prepares, 0u);
    EXPECT_LE(n.transactions, 2);
    EXPECT_EQ(n.pageWrites, 0);

    CRecordsetRows rows;
    EXPECT_THROW(CSqlStatement::Read(&db, "SELECT NIENTE FROM T_LETTURA", {}, rows), CDBException);
    EXPECT_THROW(CSqlStatement::Read(&db, "SELECT CAST(? AS INTEGER) FROM T_LETTURA", {"dieci"}, rows),
                 CDBException);
    EXPECT_EQ(countRead(), 2);
}

} // namespace

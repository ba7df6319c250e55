// The reads of the warehouse windows: the values a bare query of Qt's driver gives, the rows of
// the caller's transaction, and a read that writes nothing to the database.
#include "warehouse/documents/WarehouseQuery.h"
#include "platform/testing/CEngineActivity.h"
#include "data/testing/TableFixture.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace warehouse_query_test {

class WarehouseQuery : public TableFixture {
protected:
    void SetUp() override {
        sql("CREATE TABLE T_LETTURA (ID INTEGER, GRANDE BIGINT, PREZZO NUMERIC(15, 4), CODICE CHAR(5), "
            "NOME VARCHAR(20), QUANDO TIMESTAMP, GIORNO DATE)");
        sql("INSERT INTO T_LETTURA VALUES (1, 9000000000, 12.3456, 'AB', 'Vite à', "
            "'2007-03-05 10:20:30', '2007-03-05')");
        sql("INSERT INTO T_LETTURA (ID) VALUES (2)");
    }
    static constexpr const char* kSelect =
        "SELECT ID, GRANDE, PREZZO, CODICE, NOME, QUANDO, GIORNO FROM T_LETTURA WHERE ID >= ? ORDER BY ID";
};

TEST_F(WarehouseQuery, GivesTheValuesOfTheDriver) {
    auto rows = warehouse_query::Esegui(&db(), kSelect, {1});
    QSqlQuery bare(db().Connection());
    bare.setForwardOnly(true);
    ASSERT_TRUE(bare.prepare(kSelect));
    bare.addBindValue(1);
    ASSERT_TRUE(bare.exec());
    int n = 0;
    for (; bare.next(); ++n) {
        ASSERT_TRUE(rows.next()) << n;
        for (int column = 0; column < 7; ++column) {
            const QVariant expected = bare.value(column);
            const QVariant got = rows.value(column);
            EXPECT_EQ(got.metaType(), expected.metaType()) << n << " " << column;
            EXPECT_EQ(got.isNull(), expected.isNull()) << n << " " << column;
            // (a scaled number to the last bit of its double, a CHAR without the blanks the
            // driver pads its bytes with)
            if (expected.typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(got.toDouble(), expected.toDouble()) << n << " " << column;
            else if (expected.typeId() == QMetaType::QString)
                EXPECT_EQ(got.toString().trimmed(), expected.toString().trimmed()) << n << " " << column;
            else
                EXPECT_EQ(got, expected) << n << " " << column;
        }
    }
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(rows.next());
    EXPECT_FALSE(rows.value(0).isValid());
}

TEST_F(WarehouseQuery, SeesTheCallersTransactionAndWritesNothingOutsideOne) {
    db().BeginTrans();
    sql("INSERT INTO T_LETTURA (ID) VALUES (3)");
    auto inside = warehouse_query::Esegui(&db(), "SELECT COUNT(*) FROM T_LETTURA WHERE ID >= ?", {1});
    ASSERT_TRUE(inside.next());
    EXPECT_EQ(inside.value(0).toInt(), 3);
    db().Rollback();

    const auto count = [&] {
        auto rows = warehouse_query::Esegui(&db(), "SELECT COUNT(*) FROM T_LETTURA WHERE ID >= ?", {1});
        return rows.next() ? rows.value(0).toInt() : -1;
    };
    EXPECT_EQ(count(), 2); // (a warm-up: its text prepared)
    CEngineActivity activity(params());
    activity.Start();
    EXPECT_EQ(count(), 2);
    const CEngineActivity::Counts n = activity.Since();
    EXPECT_EQ(n.prepares, 0u);
    EXPECT_LE(n.transactions, 1);
    EXPECT_EQ(n.pageWrites, 0);

    // An error of the engine comes back as the database's exception.
    EXPECT_THROW(warehouse_query::Esegui(&db(), "SELECT NIENTE FROM T_LETTURA", {}), CDBException);
}

} // namespace warehouse_query_test

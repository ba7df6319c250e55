// Saves of several rows, all or none: in a transaction of their own, or behind a savepoint of
// the caller's; and the rows of an owner a save no longer keeps, deleted however many.
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/DeleteRowsNotKept.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/testing/CTestDatabase.h"
#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

class AllOrNothingWrite : public ::testing::Test {
protected:
    void SetUp() override {
        db().ExecuteSQL("CREATE TABLE RIGA (ID INTEGER NOT NULL PRIMARY KEY, PADRE INTEGER)");
    }
    CDatabase& db() { return m_test.db(); }
    void insert(long id, long padre = 0) {
        db().ExecuteSQL("INSERT INTO RIGA (ID, PADRE) VALUES (?, ?)", {qlonglong(id), qlonglong(padre)});
    }
    QString rows() {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec("SELECT ID FROM RIGA ORDER BY ID"));
        QStringList ids;
        while (q.next())
            ids << q.value(0).toString();
        return ids.join(',');
    }
    CTestDatabase m_test;
};

} // namespace

// With no transaction open: a step answering false or throwing takes every row back and leaves
// no transaction behind; the exception reaches the caller. A key taken twice fails the
// second row after the first was written.
TEST_F(AllOrNothingWrite, OutsideATransactionItIsItsOwn) {
    EXPECT_FALSE(CAllOrNothingWrite::Run(&db(), [&] {
        insert(1);
        insert(2);
        return false;
    }));
    EXPECT_EQ(rows(), "");
    EXPECT_THROW(CAllOrNothingWrite::Run(&db(),
                                         [&] {
                                             insert(1);
                                             insert(1);
                                             return true;
                                         }),
                 CDBException);
    EXPECT_EQ(rows(), "");
    EXPECT_FALSE(db().IsInTransaction());
    EXPECT_TRUE(CAllOrNothingWrite::Run(&db(), [&] {
        insert(1);
        insert(2);
        return true;
    }));
    EXPECT_FALSE(db().IsInTransaction());
    EXPECT_EQ(rows(), "1,2");
}

// Inside the caller's transaction: a failed write takes back only its own rows (nested writes
// too), and the transaction stays the caller's to end.
TEST_F(AllOrNothingWrite, InsideTheCallersTransactionBehindASavepoint) {
    db().BeginTrans();
    insert(1);
    EXPECT_TRUE(CAllOrNothingWrite::Run(&db(), [&] {
        insert(2);
        EXPECT_FALSE(CAllOrNothingWrite::Run(&db(), [&] {
            insert(3);
            return false;
        }));
        EXPECT_THROW(CAllOrNothingWrite::Run(&db(),
                                             [&] {
                                                 insert(4);
                                                 insert(2);
                                                 return true;
                                             }),
                     CDBException);
        insert(5);
        return true;
    }));
    EXPECT_FALSE(CAllOrNothingWrite::Run(&db(), [&] {
        insert(6);
        return false;
    }));
    ASSERT_TRUE(db().IsInTransaction());
    db().CommitTrans();
    EXPECT_EQ(rows(), "1,2,5");
}

// More rows to delete and to keep than the engine takes in one list; other owners' rows stay.
TEST_F(AllOrNothingWrite, RowsNotKeptAreDeletedHoweverMany) {
    QList<long> keep;
    db().BeginTrans();
    for (long id = 1; id <= 3200; ++id) {
        insert(id, id <= 3000 ? 7 : 8);
        if (id <= 3000 && id % 2 == 0)
            keep << id;
    }
    db().CommitTrans();
    db_rows::DeleteRowsNotKept(&db(), "RIGA", "ID", "PADRE", 7, keep);
    QSqlQuery q(db().Connection());
    ASSERT_TRUE(q.exec("SELECT PADRE, COUNT(*), MIN(MOD(ID, 2)) FROM RIGA GROUP BY PADRE ORDER BY PADRE"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toInt(), 1500);
    EXPECT_EQ(q.value(2).toInt(), 0) << "only the kept even keys";
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toInt(), 200);
    q.finish();
    db_rows::DeleteRowsNotKept(&db(), "RIGA", "ID", "PADRE", 7, {});
    EXPECT_EQ(rows().split(',').size(), 200);
}

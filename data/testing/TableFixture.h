#pragma once
// A test on a private copy of the template database, with the statements a fixture of table
// rows needs.
#include "platform/CDatabase.h"
#include "platform/testing/CTestDatabase.h"
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

class TableFixture : public ::testing::Test {
protected:
    CDatabase& db() { return m_test.db(); }
    // How to open another connection on the test's database.
    CDatabaseParams params() const { return m_test.Params(); }
    void sql(const QString& statement) { db().ExecuteSQL(statement); }
    // The first column of the first row of a query, -1 when there is none.
    long count(const QString& statement) {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
        return q.next() ? q.value(0).toLongLong() : -1;
    }

private:
    CTestDatabase m_test;
};

#pragma once
// Every row of a query on a test's database, its cells joined by "|" (`null` for a NULL); a
// statement that fails fails the test.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

inline QStringList QueryRows(const QSqlDatabase& db, const QString& statement, const QString& null) {
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << (q.value(c).isNull() ? null : q.value(c).toString());
        out << cells.join('|');
    }
    return out;
}

#pragma once
// Every row of a query on a test's database, its cells joined by "|" (`null` for a NULL), the
// statement's "?" bound to `binds` in order; a statement that fails fails the test.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

inline QStringList QueryRows(const QSqlDatabase& db, const QString& statement, const QString& null,
                             const QVariantList& binds = {}) {
    QSqlQuery q(db);
    bool done = q.prepare(statement);
    for (const QVariant& v : binds)
        q.addBindValue(v);
    done = done && q.exec();
    EXPECT_TRUE(done) << statement.toStdString();
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << (q.value(c).isNull() ? null : q.value(c).toString());
        out << cells.join('|');
    }
    return out;
}

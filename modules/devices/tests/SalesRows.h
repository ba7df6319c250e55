#pragma once
// The rows of a sales read-back table, as the tests compare them: "col1 col2 col3" a row, in
// the order of the first column.
#include "platform/CDatabase.h"
#include <QSqlQuery>
#include <QStringList>

inline QStringList SalesRowList(CDatabase& db, const char* table) {
    QSqlQuery q(db.Connection());
    q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString::fromLatin1(table)));
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1 %2 %3")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return out;
}

// The same rows joined by "|".
inline QString SalesRows(CDatabase& db, const char* table) {
    return SalesRowList(db, table).join(QLatin1Char('|'));
}

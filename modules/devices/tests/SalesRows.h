#pragma once
// The rows of a sales read-back table, as the tests compare them: "col1 col2 col3|...".
#include "platform/CDatabase.h"
#include <QSqlQuery>
#include <QStringList>

inline QString SalesRows(CDatabase& db, const char* table) {
    QSqlQuery q(db.Connection());
    q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString::fromLatin1(table)));
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1 %2 %3")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return out.join(QLatin1Char('|'));
}

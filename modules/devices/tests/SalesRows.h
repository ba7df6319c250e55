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

// Before a read-back: the article "A1" the register's code 800123456789 names (EAN-13
// 8001234567897), and a stale row "OLD" the read-back must replace.
inline void SeedSalesReadBack(CDatabase& db) {
    db.ExecuteSQL(
        "INSERT INTO ARTICOLO (ID, CODICE_EAN, DESCRIZIONE) VALUES ('A1', '8001234567897', 'Tredici')");
    db.ExecuteSQL(
        "INSERT INTO VENDITA_MISURATORE (ID_ARTICOLO, QUANTITA, TOTALE_IVATO) VALUES ('OLD', '1', '1')");
}

#include "warehouse/counter/CounterSql.h"

#include "platform/CDBException.h"
#include "platform/CDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace counter_sql {

QList<QVariantList> Righe(CDatabase* database, const QString& sql, const QVariantList& valori) {
    QSqlQuery query(database->Connection());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw CDatabase::MakeException(query.lastError());
    for (const QVariant& v : valori)
        query.addBindValue(v);
    if (!query.exec())
        throw CDatabase::MakeException(query.lastError());
    QList<QVariantList> out;
    while (query.next()) {
        QVariantList row;
        const int n = query.record().count();
        for (int c = 0; c < n; ++c)
            row << query.value(c);
        out << row;
    }
    query.finish();
    return out;
}

QVariant Valore(CDatabase* database, const QString& sql, const QVariantList& valori) {
    const QList<QVariantList> rows = Righe(database, sql, valori);
    return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
}

} // namespace counter_sql

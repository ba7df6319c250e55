#pragma once
// A read of the warehouse windows: prepared, the values bound in order, run forward only; an
// error of the connection comes back as the database's exception.
#include "platform/CDBException.h"
#include "platform/CDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

namespace warehouse_query {

inline QSqlQuery Esegui(CDatabase* database, const QString& sql, const QVariantList& binds) {
    QSqlQuery q(database->Connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw CDatabase::MakeException(q.lastError());
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec())
        throw CDatabase::MakeException(q.lastError());
    return q;
}

} // namespace warehouse_query

#pragma once
// A read of the warehouse windows: prepared, the values bound in order, run forward only; an
// error of the connection comes back as the database's exception.
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CRecordsetRows.h"
#include "platform/CRecordsetStatement.h"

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

// Runs `statement` with `binds` and fetches all its rows into `rows`; the statement is closed
// whatever happens.
inline void LeggiDa(CRecordsetStatement& statement, const QVariantList& binds, CRecordsetRows& rows) {
    rows.setColumns(statement.kinds(), statement.scales());
    try {
        statement.exec(binds);
        while (statement.fetch(rows)) {
        }
    } catch (...) {
        statement.close();
        throw;
    }
    statement.close();
}

// The same read into `rows`, its text kept prepared by the connection from one use to the next
// (a window opened again prepares nothing): outside a transaction as a read of its own, inside
// one as a statement of that transaction; a statement of its own where none can be kept.
inline void Leggi(CDatabase* database, const QString& sql, const QVariantList& binds, CRecordsetRows& rows) {
    LeggiDa(*database->ReadStatement(sql), binds, rows);
}

} // namespace warehouse_query

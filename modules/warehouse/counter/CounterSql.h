#pragma once
// The counter panes' reads: one statement with bound values, its rows as lists of values. A
// failure raises CDBException with the database's message.
#include <QList>
#include <QString>
#include <QVariant>

class CDatabase;

namespace counter_sql {

QList<QVariantList> Righe(CDatabase* database, const QString& sql, const QVariantList& valori = {});
// The first row's first value; null when there is no row.
QVariant Valore(CDatabase* database, const QString& sql, const QVariantList& valori = {});

} // namespace counter_sql

#include "warehouse/counter/CounterSql.h"

#include "platform/CSqlStatement.h"

namespace counter_sql {

QList<QVariantList> Righe(CDatabase* database, const QString& sql, const QVariantList& valori) {
    // The panes read the same texts each time a screen opens or a sale ends: outside a
    // transaction the connection keeps them prepared and runs each in a read-only transaction
    // of its own; inside one, the statement that transaction keeps for the text.
    return CSqlStatement::Rows(database, sql, valori);
}

QVariant Valore(CDatabase* database, const QString& sql, const QVariantList& valori) {
    const QList<QVariantList> rows = Righe(database, sql, valori);
    return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
}

} // namespace counter_sql

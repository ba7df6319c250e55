#include "warehouse/counter/CounterSql.h"

#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CRecordsetRows.h"
#include "platform/CRecordsetStatement.h"
#include "warehouse/documents/WarehouseQuery.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace counter_sql_letture {

QList<QVariantList> righeDriver(CDatabase* database, const QString& sql, const QVariantList& valori) {
    return CSqlStatement::Rows(database, sql, valori);
}

} // namespace counter_sql_letture

namespace counter_sql {

using namespace counter_sql_letture;

QList<QVariantList> Righe(CDatabase* database, const QString& sql, const QVariantList& valori) {
    // The panes read the same texts each time a screen opens or a sale ends: outside a
    // transaction the connection keeps them prepared and runs each in a read-only transaction
    // of its own. Inside one, or for a text that cannot be kept, the driver's statement.
    std::shared_ptr<CRecordsetStatement> statement = database->KeptRead(sql);
    if (!statement)
        return righeDriver(database, sql, valori);
    CRecordsetRows rows;
    warehouse_query::LeggiDa(*statement, valori, rows);
    const qsizetype colonne = statement->columns().size();
    QList<QVariantList> out;
    out.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVariantList row;
        row.reserve(colonne);
        for (int c = 0; c < colonne; ++c)
            row << statement->driverValue(rows, r, c);
        out << row;
    }
    return out;
}

QVariant Valore(CDatabase* database, const QString& sql, const QVariantList& valori) {
    const QList<QVariantList> rows = Righe(database, sql, valori);
    return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
}

} // namespace counter_sql

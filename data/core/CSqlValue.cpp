#include "data/core/CSqlValue.h"
#include "platform/CDatabase.h"
#include "platform/CRecordsetRows.h"
#include "platform/CRecordsetStatement.h"

QVariant CSqlValue::First(CDatabase* database, const QString& sql, const QVariantList& binds) {
    // A look-up: the statement kept by the connection, run in the caller's transaction or in a
    // read-only one of its own that reads the value last committed.
    std::shared_ptr<CRecordsetStatement> statement = database->ReadStatement(sql, true);
    CRecordsetRows rows;
    rows.setColumns(statement->kinds(), statement->scales());
    try {
        statement->exec(binds);
        statement->fetch(rows);
    } catch (...) {
        statement->close();
        throw;
    }
    statement->close();
    return rows.rowCount() > 0 && !statement->columns().isEmpty() ? statement->driverValue(rows, 0, 0) : QVariant();
}

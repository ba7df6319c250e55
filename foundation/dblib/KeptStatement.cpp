/*
 * Runs SQL with bound values through statements obtained from the connection. Read gathers the
 * whole result in memory, closes the statement and only then converts the values; Write picks its
 * path by whether a transaction is open.
 */
#include "dblib/KeptStatement.h"
#include "platform/CDatabase.h"
#include "platform/CRecordsetRows.h"
#include "platform/CRecordsetStatement.h"

namespace kept_statement {

QVector<QVariantList> Read(CDatabase* database, const QString& sql, const QVariantList& values) {
    const std::shared_ptr<CRecordsetStatement> statement = database->ReadStatement(sql);
    CRecordsetRows rows;
    rows.setColumns(statement->kinds(), statement->scales());
    try {
        statement->exec(values);
        // The loop needs no body: each fetch fills rows, until one returns false.
        while (statement->fetch(rows)) {
        }
    } catch (...) {
        // The statement can outlive this call, so it is closed on failure too before the error
        // goes on.
        statement->close();
        throw;
    }
    statement->close();
    QVector<QVariantList> out;
    out.reserve(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row) {
        QVariantList line;
        line.reserve(rows.columnCount());
        for (int column = 0; column < rows.columnCount(); ++column)
            line << statement->driverValue(rows, row, column);
        out << line;
    }
    return out;
}

int Write(CDatabase* database, const QString& sql, const QVariantList& values) {
    if (!database->IsInTransaction()) {
        database->ExecuteSQL(sql, values);
        return -1;
    }
    // TransactionStatement is given the translated text, whereas ExecuteSQL above takes it as
    // written.
    std::shared_ptr<CRecordsetStatement> statement =
        database->TransactionStatement(database->TranslateSQL(sql));
    statement->exec(values);
    const int rows = statement->rowsAffected();
    statement->close();
    return rows;
}

} // namespace kept_statement

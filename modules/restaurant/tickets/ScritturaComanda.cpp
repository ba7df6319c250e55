/*
 * Runs one write with its bound values; the row count is known only inside a transaction, and
 * outside one the -1 returned means not counted, not failed.
 */
#include "restaurant/tickets/ScritturaComanda.h"

#include "platform/CDatabase.h"
#include "platform/CRecordsetStatement.h"

namespace ScritturaComanda {

int Esegui(CDatabase* database, const QString& sql, const QVariantList& valori) {
    if (!database->IsInTransaction()) {
        database->ExecuteSQL(sql, valori);
        return -1;
    }
    std::shared_ptr<CRecordsetStatement> statement = database->TransactionStatement(database->TranslateSQL(sql));
    statement->exec(valori);
    const int righe = statement->rowsAffected();
    statement->close();
    return righe;
}

} // namespace ScritturaComanda

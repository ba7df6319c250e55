#pragma once
// The transaction Qt's Firebird driver holds on a connection, as the engine knows it.
//
// The driver keeps the engine's handle of its transaction to itself, and a statement it
// prepares stays tied to the transaction it was prepared in: a write prepared in one
// transaction is prepared again in the next. Our own statements (CRecordsetStatement) keep
// their handle on the connection and run in whatever transaction is given; to run them in the
// driver's, this layer notes the handle the engine gives when the driver starts it (the
// process's entry point for starting transactions passes through this library first).
// Where the handle could not be noted, nothing is registered and statements go through the
// driver as before.
#include <ibase.h> // (a file including this one includes <ibase.h> itself: it is compiled apart)

class QSqlDatabase;

namespace CDriverTransaction {

// Starts the driver's transaction on `db` (QSqlDatabase::transaction) and registers its handle
// for the connection. False when the driver refuses (its error stays in `db.lastError()`).
bool Begin(QSqlDatabase& db);
// Ends it (commit or rollback); the handle is forgotten before the driver ends it.
bool Commit(QSqlDatabase& db);
bool Rollback(QSqlDatabase& db);

// The driver's transaction active on the connection with the engine's handle `connection`,
// or 0 (none, or its handle could not be noted).
isc_tr_handle On(isc_db_handle connection);
// The engine's handle of the connection of `db`, or 0.
isc_db_handle ConnectionOf(const QSqlDatabase& db);

} // namespace CDriverTransaction

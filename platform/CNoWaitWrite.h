#pragma once
// A write that does not wait for another connection's lock.
#include <QString>
#include <QVariantList>

class CDatabase;

// Runs `sql` (with the values for its markers) in a read-write transaction of its own that
// meets a row another connection holds with an error at once ("lock conflict"), instead of
// waiting for that connection to end: committed when it succeeds, rolled back and thrown as
// CDBException when it fails. Inside a transaction of the connection it runs there, as
// CDatabase::ExecuteSQL does (and waits as that transaction does).
void ExecuteNoWait(CDatabase& db, const QString& sql, const QVariantList& values = {});

#pragma once
// The statements of a save that reads a few links and writes many rows, kept prepared by the
// connection: a read outside a transaction is a read-only one of its own kept from one use to
// the next, inside one a statement of that transaction; a write inside a transaction runs
// through the statement the transaction keeps for its text (a save that writes a row per line
// prepares each text once), outside one on its own.
#include <QString>
#include <QVariantList>
#include <QVector>

class CDatabase;

namespace kept_statement {

// The rows of the SELECT with its values bound, every row read at once, each value as Qt's
// driver gives it. Throws CDBException when it fails.
QVector<QVariantList> Read(CDatabase* database, const QString& sql, const QVariantList& values);

// Runs the statement with its values bound. The rows it touched inside a transaction, -1
// outside one. Throws CDBException when it fails.
int Write(CDatabase* database, const QString& sql, const QVariantList& values);

} // namespace kept_statement

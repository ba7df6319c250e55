#pragma once
// The rows of one owner that a save of its lines no longer has, deleted without listing the
// kept keys in one statement (the engine takes at most 1,500 items in a list).
#include <QList>
#include <QString>

class CDatabase;

namespace db_rows {

// Deletes the rows of `table` whose `ownerColumn` is `owner` and whose whole-number key
// `keyColumn` is not among `keep`. The names are the caller's own, never outside input.
// Throws CDBException when a statement fails.
void DeleteRowsNotKept(CDatabase* database, const QString& table, const QString& keyColumn,
                       const QString& ownerColumn, long owner, const QList<long>& keep);

} // namespace db_rows

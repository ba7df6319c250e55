#pragma once
// The statements of the code tables (CodeTable.h), their values always bound.
#include "partners/partners/CodeTable.h"
#include <QVariant>

class CDatabase;
class CODBCRecordset;

namespace CodeTableSql {

// The key as the table keeps it (a text key holds the number as text).
QVariant Key(const SCodeTable& table, long id);
// Opens the row of the key with the given columns; the set is at its end when there is none.
void OpenRow(CODBCRecordset& rs, const SCodeTable& table, long id, const QString& columns);
// The first table of the description's uses that names the row; empty when none does.
QString UsedBy(CDatabase* db, const SCodeTable& table, long id);
// The message of a row that cannot be deleted because `usedBy` names it.
QString InUseMessage(const QString& usedBy);
// The message of a row that another user deleted meanwhile.
QString GoneMessage();

} // namespace CodeTableSql

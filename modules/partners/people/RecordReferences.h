#pragma once
// Who still refers to a record of a table: the tables whose foreign keys name it and block
// its deletion (keys that cascade or clear themselves are left out), and for a collaborator
// the users that stand for it. A window asks before it deletes, so that it can refuse with a
// message naming the first table found instead of the engine's error.
#include <QString>

class CDatabase;

namespace RecordReferences {

// The first table (by name) with a row that refers to the record; empty when none does.
// Database errors pass as CDBException.
QString UsedBy(CDatabase* database, const QString& table, long id);

} // namespace RecordReferences

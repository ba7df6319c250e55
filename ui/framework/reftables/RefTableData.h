#pragma once
// The statements of the reference tables (RefTable.h), their values always bound.
#include "framework/reftables/RefTable.h"
#include <QVariant>

class CDatabase;
class CRecordset;

namespace RefTableData {

// Filters the table's set to the row of the key ("ID = ?", the key bound).
void FilterByKey(CRecordset& rs, const SRefTable& table, const QVariant& key);
// The first table that names the row of the key (through a foreign key or one of the
// description's other uses); empty when none does.
QString UsedBy(CDatabase* database, const SRefTable& table, const QVariant& key);
QString InUseMessage(const QString& usedBy);
QString GoneOnUpdateMessage();
QString GoneOnDeleteMessage();
// The delete's answer when the row was not found, in the tables that say it so.
QString NotFoundOnDeleteMessage();

} // namespace RefTableData

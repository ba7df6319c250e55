#pragma once
// What the thread's CConfigReader::CReadOnce scopes have read from a connection, taken by a
// window built under one scope to serve the same reads under a later one (its show) from
// memory.
#include <QHash>
#include <QString>
#include <QStringList>

class CDatabase;

namespace settings_read_once {

struct Read {
    QHash<QString, QString> found;
    QStringList missing;
};

// The keys read so far under the thread's scopes (nothing outside a scope).
Read Take(const CDatabase* database);
// Under a scope, the keys given count as read: later reads of them come from memory. Outside
// a scope nothing happens.
void Give(const CDatabase* database, const Read& read);

} // namespace settings_read_once

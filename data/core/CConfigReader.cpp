/*
 * Reads settings from the CONFIGURAZIONE table, through a connection the caller passes or the one
 * registered for the application. Single and multiple reads share a per-thread memory that works
 * only while at least one CReadOnce scope is alive: they look there first, query the database for
 * what is unknown, and record each answer, including that a key has no row. The Take and Give
 * functions copy that memory out and in, so that values already read can be handed over in bulk.
 * Outside a scope nothing is remembered and each read goes to the database.
 */
#include "data/core/CConfigReader.h"
#include "data/core/SettingsReadOnce.h"
#include "data/core/CSqlValue.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CRecordsetStatement.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Held but not owned: nothing here deletes it. Unlike the read-once memory it is one pointer for
// the whole process, not one per thread.
CDatabase* g_applicationDatabase = nullptr;

// The values read under the thread's CReadOnce scopes, by connection and key (a key found
// missing is kept as missing).
struct SettingsReadOnce {
    // Number of scopes alive on this thread; the memory is consulted and filled only while it is
    // above 0.
    int depth = 0;
    struct Value {
        bool found = false;
        QString text;
    };
    QHash<const CDatabase*, QHash<QString, Value>> values;
};
// Being thread-local, a scope opened on one thread neither speeds up nor affects the reads of
// another.
thread_local SettingsReadOnce t_readOnce;

} // namespace

CConfigReader::CReadOnce::CReadOnce() {
    ++t_readOnce.depth;
}

CConfigReader::CReadOnce::~CReadOnce() {
    // With two nested scopes the inner end takes the depth from 2 to 1 and keeps the values; the
    // outer end reaches 0 and clears them for all connections.
    if (--t_readOnce.depth == 0)
        t_readOnce.values.clear();
}

namespace settings_read_once {

// Gives a copy of what this thread knows about one connection, with found and missing keys apart.
// It comes back empty when no scope is alive or nothing was read on that connection.
Read Take(const CDatabase* database) {
    Read read;
    if (t_readOnce.depth == 0)
        return read;
    const auto values = t_readOnce.values.constFind(database);
    if (values == t_readOnce.values.constEnd())
        return read;
    for (auto it = values->constBegin(); it != values->constEnd(); ++it) {
        if (it->found)
            read.found.insert(it.key(), it->text);
        else
            read.missing << it.key();
    }
    return read;
}

// Merges values into this thread's memory, replacing what it held for the same keys. Without a
// scope they are dropped, since no scope end would ever clear them.
void Give(const CDatabase* database, const Read& read) {
    if (t_readOnce.depth == 0)
        return;
    QHash<QString, SettingsReadOnce::Value>& known = t_readOnce.values[database];
    for (auto it = read.found.constBegin(); it != read.found.constEnd(); ++it)
        known.insert(it.key(), {true, it.value()});
    for (const QString& key : read.missing)
        known.insert(key, {false, QString()});
}

} // namespace settings_read_once

QString CConfigReader::GetParam(CDatabase* database, const QString& key) {
    if (!database || !database->IsOpen())
        return {};
    if (t_readOnce.depth > 0) {
        QHash<QString, SettingsReadOnce::Value>& known = t_readOnce.values[database];
        const auto it = known.constFind(key);
        // For a key recorded as missing the text is empty, the same answer the query gives.
        if (it != known.constEnd())
            return it->text;
    }
    const QVariant value =
        CSqlValue::First(database, QStringLiteral("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = ?"), {key});
    // Recorded only after the query has returned: if it throws, the key stays unknown and the next
    // read tries again. An invalid variant marks a missing row.
    if (t_readOnce.depth > 0)
        t_readOnce.values[database].insert(key, {value.isValid(), value.toString()});
    return value.toString();
}

int CConfigReader::GetParamAsInt(CDatabase* database, const QString& key) {
    return ToInt(GetParam(database, key));
}

int CConfigReader::ToInt(const QString& text) {
    // Parsing stops at the first character that is no digit: " 12abc" gives 12 and "abc" gives 0.
    // A number too large for an int is clamped, so "3000000000" gives 2147483647.
    const long value = std::strtol(text.toUtf8().constData(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

QHash<QString, QString> CConfigReader::GetParams(CDatabase* database, const QStringList& keys) {
    QHash<QString, QString> values;
    if (!database || !database->IsOpen() || keys.isEmpty())
        return values;
    // Under a CReadOnce scope the keys read before come from memory, the others from the database.
    QStringList wanted = keys;
    if (t_readOnce.depth > 0) {
        const QHash<QString, SettingsReadOnce::Value>& known = t_readOnce.values[database];
        wanted.clear();
        for (const QString& key : keys) {
            const auto it = known.constFind(key);
            if (it == known.constEnd())
                wanted << key;
            else if (it->found)
                values.insert(key, it->text);
        }
        // Besides saving the query, this keeps an empty IN () list from being built.
        if (wanted.isEmpty())
            return values;
    }
    QStringList marks;
    // One mark for each key, so three keys give "?, ?, ?"; the text depends only on how many keys
    // are asked, not on which.
    for (qsizetype i = 0; i < wanted.size(); ++i)
        marks << QStringLiteral("?");
    // The same keys are read each time a window opens: the text is kept prepared by the
    // connection (a read-only read of its own outside a transaction, which writes nothing and
    // sees the values last committed by any workstation; a statement of the transaction in one).
    const QString sql = QStringLiteral("SELECT CHIAVE, VALORE FROM CONFIGURAZIONE WHERE CHIAVE IN (") +
                        marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    std::shared_ptr<CRecordsetStatement> statement = database->ReadStatement(sql, true);
    CRecordsetRows rows;
    rows.setColumns(statement->kinds(), statement->scales());
    try {
        statement->exec(QVariantList(wanted.cbegin(), wanted.cend()));
        while (statement->fetch(rows)) {
        }
    } catch (...) {
        // The connection keeps the statement for later reads, so it is closed on failure as well
        // as on success.
        statement->close();
        throw;
    }
    statement->close();
    QHash<QString, QString> read;
    for (int r = 0; r < rows.rowCount(); ++r)
        read.insert(rows.text(r, 0), rows.text(r, 1));
    // Walks the keys asked for rather than the rows returned, because a key without a row must
    // also be recorded as missing.
    for (const QString& key : wanted) {
        const auto it = read.constFind(key);
        if (it != read.constEnd())
            values.insert(key, *it);
        if (t_readOnce.depth > 0)
            t_readOnce.values[database].insert(key, {it != read.constEnd(), it != read.constEnd() ? *it : QString()});
    }
    return values;
}

QString CConfigReader::GetParam(const QString& key) {
    return GetParam(g_applicationDatabase, key);
}

int CConfigReader::GetParamAsInt(const QString& key) {
    return GetParamAsInt(g_applicationDatabase, key);
}

void CConfigReader::SetApplicationDatabase(CDatabase* database) {
    g_applicationDatabase = database;
}

CDatabase* CConfigReader::GetApplicationDatabase() {
    return g_applicationDatabase;
}

#include "platform/CDriverTransaction.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CNoWaitWrite.h"
#include "platform/CRecordsetStatement.h"
#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <cstdarg>
#include <ibase.h>

namespace {

// One connection's entry of a multiple-database start, as the engine takes it.
struct TransactionPart {
    isc_db_handle* database;
    int tpbLength;
    const ISC_SCHAR* tpb;
};

// Where the handle of the next transaction started on this thread goes (set only while the
// driver starts one for us).
thread_local isc_tr_handle* t_noteStarted = nullptr;

QMutex g_driverTransactionsMutex;
QHash<isc_db_handle, isc_tr_handle> g_driverTransactions;

} // namespace

// The engine's variadic entry point, taken before the client library's: the same start through
// its multiple-database form, noting the handle while a driver's transaction is being begun.
extern "C" __attribute__((visibility("default"))) ISC_STATUS ISC_EXPORT_VARARG
isc_start_transaction(ISC_STATUS* status, isc_tr_handle* trans, short count, ...) {
    constexpr short kMostParts = 16;
    TransactionPart parts[kMostParts];
    if (count < 1 || count > kMostParts)
        return isc_start_multiple(status, trans, 0, nullptr); // the engine's own refusal
    va_list args;
    va_start(args, count);
    for (short i = 0; i < count; ++i) {
        parts[i].database = va_arg(args, isc_db_handle*);
        parts[i].tpbLength = va_arg(args, int);
        parts[i].tpb = va_arg(args, const ISC_SCHAR*);
    }
    va_end(args);
    const ISC_STATUS result = isc_start_multiple(status, trans, count, parts);
    if (t_noteStarted && trans && (status == nullptr || status[1] == 0))
        *t_noteStarted = *trans;
    return result;
}

namespace CDriverTransaction {

isc_db_handle ConnectionOf(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver())
        return 0;
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || h.metaType().sizeOf() != sizeof(isc_db_handle))
        return 0;
    return *static_cast<const isc_db_handle*>(h.constData());
}

isc_tr_handle On(isc_db_handle connection) {
    if (!connection)
        return 0;
    QMutexLocker lock(&g_driverTransactionsMutex);
    return g_driverTransactions.value(connection, 0);
}

bool Begin(QSqlDatabase& db) {
    const isc_db_handle connection = ConnectionOf(db);
    isc_tr_handle started = 0;
    t_noteStarted = &started;
    const bool ok = db.transaction();
    t_noteStarted = nullptr;
    if (ok && connection && started) {
        QMutexLocker lock(&g_driverTransactionsMutex);
        g_driverTransactions.insert(connection, started);
    }
    return ok;
}

namespace {
void forgetDriverTransaction(const QSqlDatabase& db) {
    const isc_db_handle connection = ConnectionOf(db);
    if (!connection)
        return;
    QMutexLocker lock(&g_driverTransactionsMutex);
    g_driverTransactions.remove(connection);
}
} // namespace

bool Commit(QSqlDatabase& db) {
    isc_tr_handle trans = On(ConnectionOf(db));
    forgetDriverTransaction(db);
    if (db.commit())
        return true;
    // The driver forgets its transaction whether or not the engine ended it, and a commit the
    // engine refused (a commit trigger, a deferred check, a lost update) leaves it active with
    // its writes and their locks: nothing the driver offers can end it any more. It is rolled
    // back here; the driver's error stays the one reported.
    if (trans) {
        ISC_STATUS_ARRAY status;
        isc_rollback_transaction(status, &trans);
    }
    return false;
}

bool Rollback(QSqlDatabase& db) {
    forgetDriverTransaction(db);
    return db.rollback();
}

} // namespace CDriverTransaction

void ExecuteNoWait(CDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlDatabase& connection = db.Connection();
    isc_db_handle handle = CDriverTransaction::ConnectionOf(connection);
    if (db.InDriverTransaction() || !handle || CDriverTransaction::On(handle)) {
        db.ExecuteSQL(sql, values);
        return;
    }
    static const char kNoWait[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                   isc_tpb_nowait};
    ISC_STATUS_ARRAY status;
    isc_tr_handle trans = 0;
    isc_start_transaction(status, &trans, 1, &handle, short(sizeof kNoWait), kNoWait);
    if (status[0] == 1 && status[1] != 0)
        throw CDatabase::EngineException(isc_sqlcode(status), CDatabase::StatusText(status));
    // Our statements on the connection run in it while it lasts.
    {
        QMutexLocker lock(&g_driverTransactionsMutex);
        g_driverTransactions.insert(handle, trans);
    }
    auto end = [&](bool keep) {
        {
            QMutexLocker lock(&g_driverTransactionsMutex);
            g_driverTransactions.remove(handle);
        }
        ISC_STATUS_ARRAY ended;
        if (keep) {
            isc_commit_transaction(ended, &trans);
            if (ended[0] != 1 || ended[1] == 0)
                return;
            const CDBException e = CDatabase::EngineException(isc_sqlcode(ended), CDatabase::StatusText(ended));
            isc_rollback_transaction(ended, &trans);
            throw e;
        }
        isc_rollback_transaction(ended, &trans);
    };
    try {
        CRecordsetStatement statement(connection);
        statement.prepare(db.TranslateSQL(sql), false);
        statement.exec(values);
    } catch (...) {
        end(false);
        throw;
    }
    end(true);
}

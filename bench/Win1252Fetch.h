#pragma once
// The baseline of a wide read: a bare loop of the client library over one SELECT, its text
// columns asked for in WIN1252 as the database layer asks for those of a wide row (a byte a
// character). Qt's driver always fetches in UTF-8, where a row over 64 KB makes the client
// library allocate its message buffer from the system on every fetch; the layer avoids that,
// so a fair baseline does too. Each value is read into a QVariant, as a QSqlQuery loop does.
#include "platform/CDatabaseCharset.h"
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTime>
#include <QVariant>
#include <QVector>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <ibase.h>
#include <stdexcept>
#include <string>

namespace bench {

// Runs the SELECT on the connection in a transaction of its own and hands each row's values
// to `row`; throws std::runtime_error on an engine error.
inline void FetchWin1252(QSqlDatabase& db, const QString& select,
                         const std::function<void(const QVector<QVariant>&)>& row) {
    isc_db_handle attachment = *static_cast<const isc_db_handle*>(db.driver()->handle().constData());
    ISC_STATUS_ARRAY status;
    auto check = [&status](const char* what) {
        if (status[0] == 1 && status[1])
            throw std::runtime_error(std::string("FetchWin1252: ") + what);
    };
    isc_tr_handle transaction = 0;
    isc_start_transaction(status, &transaction, 1, &attachment, 0, nullptr);
    check("start");
    isc_stmt_handle statement = 0;
    isc_dsql_allocate_statement(status, &attachment, &statement);
    check("allocate");
    XSQLDA* da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(1)));
    da->version = SQLDA_VERSION1;
    da->sqln = 1;
    const QByteArray sql = select.toUtf8();
    isc_dsql_prepare(status, &transaction, &statement, 0, sql.constData(), SQL_DIALECT_V6, da);
    check("prepare");
    if (da->sqld > da->sqln) {
        const int n = da->sqld;
        std::free(da);
        da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
        da->version = SQLDA_VERSION1;
        da->sqln = static_cast<ISC_SHORT>(n);
        isc_dsql_describe(status, &statement, SQL_DIALECT_V6, da);
        check("describe");
    }
    QVector<short> nulls(da->sqld);
    QVector<QByteArray> buffers(da->sqld);
    for (int i = 0; i < da->sqld; ++i) {
        XSQLVAR& v = da->sqlvar[i];
        const int type = v.sqltype & ~1;
        if ((type == SQL_VARYING || type == SQL_TEXT) && (v.sqlsubtype & 0xFF) == 4 /* UTF8 */) {
            v.sqlsubtype = 53; // WIN1252
            v.sqllen = static_cast<ISC_SHORT>(v.sqllen / 4);
        }
        buffers[i].resize(v.sqllen + 2);
        v.sqldata = buffers[i].data();
        v.sqlind = &nulls[i];
    }
    isc_dsql_execute(status, &transaction, &statement, SQL_DIALECT_V6, nullptr);
    check("execute");
    QVector<QVariant> values(da->sqld);
    auto text = [](const char* p, int n) {
        for (int i = 0; i < n; ++i)
            if (static_cast<unsigned char>(p[i]) >= 0x80)
                return CDatabaseCharset::Decode(QByteArray(p, n));
        return QString::fromLatin1(p, n);
    };
    while (isc_dsql_fetch(status, &statement, SQL_DIALECT_V6, da) == 0) {
        for (int i = 0; i < da->sqld; ++i) {
            const XSQLVAR& v = da->sqlvar[i];
            if ((v.sqltype & 1) && *v.sqlind) {
                values[i] = QVariant();
                continue;
            }
            switch (v.sqltype & ~1) {
            case SQL_VARYING:
                values[i] = text(v.sqldata + 2, *reinterpret_cast<const short*>(v.sqldata));
                break;
            case SQL_TEXT:
                values[i] = text(v.sqldata, v.sqllen);
                break;
            case SQL_SHORT:
                values[i] = qlonglong(*reinterpret_cast<const short*>(v.sqldata));
                break;
            case SQL_LONG:
                values[i] = qlonglong(*reinterpret_cast<const ISC_LONG*>(v.sqldata));
                break;
            case SQL_INT64:
                values[i] = qlonglong(*reinterpret_cast<const ISC_INT64*>(v.sqldata));
                break;
            case SQL_TIMESTAMP: {
                const auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(v.sqldata);
                std::tm t{};
                isc_decode_timestamp(ts, &t);
                values[i] = QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday),
                                      QTime(t.tm_hour, t.tm_min, t.tm_sec, int(ts->timestamp_time % 10000) / 10));
                break;
            }
            default:
                values[i] = QVariant();
                break;
            }
        }
        row(values);
    }
    check("fetch");
    isc_dsql_free_statement(status, &statement, DSQL_drop);
    isc_commit_transaction(status, &transaction);
    std::free(da);
}

} // namespace bench

#include "platform/CRecordsetStatement.h"
#include "platform/CConnectionLoss.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CDatabaseCharset.h"
#include "platform/CDriverTransaction.h"
#include "platform/CSqlTranslator.h"
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ibase.h>
#include <vector>

namespace {

// Character sets the connection can hand texts over in, with their bytes per character.
int bytesPerChar(int charset) {
    switch (charset) {
    case 3: // UNICODE_FSS
        return 3;
    case 4: // UTF8
        return 4;
    default:
        return 1;
    }
}

const char* charsetName(int charset) {
    switch (charset) {
    case 0:
        return "NONE";
    case 1:
        return "OCTETS";
    case 2:
        return "ASCII";
    case 3:
        return "UNICODE_FSS";
    default:
        return "UTF8";
    }
}

bool isAscii(const char* p, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

// A value of the engine's buffer (which may not be aligned for it).
template <typename T> T read(const char* p) {
    T x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

const qint64 kTicksPerDay = 864000000; // ten-thousandths of a second

bool failed(const ISC_STATUS* status) { return status[0] == 1 && status[1] != 0; }

std::atomic<quint64> g_prepares{0};

// The block a procedure's call that returns values runs as, per connection and call text: a
// call prepared again (a save prepares its statements in each of its transactions) prepares
// only its block. Forgotten with the connection's metadata.
struct ProcedureBlock {
    QString block;
    QVector<CRecordsetStatement::Column> named; // the procedure's own names of its values
    QVector<CRecordsetStatement::Column> parameters;
};
QMutex g_blocksMutex;
QHash<QString, ProcedureBlock> g_blocks;

QString blockKey(const QSqlDatabase& db, const QString& text) {
    return db.connectionName() + QLatin1Char('\n') + text;
}

// The engine looks the names of a statement up in a transaction: a read-only one, which
// writes nothing when it ends.
const char kPrepareTransaction[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                    isc_tpb_wait};

CDBException engineError(const ISC_STATUS* status) {
    return CDatabase::EngineException(isc_sqlcode(status), CDatabase::StatusText(status));
}

// Ends a run's own transaction (committed when `keep`; a failed commit is rolled back and
// thrown when `raise`); nothing when there is none.
void endTransaction(isc_tr_handle& trans, bool keep, bool raise) {
    if (!trans)
        return;
    ISC_STATUS_ARRAY status;
    if (keep) {
        isc_commit_transaction(status, &trans);
        if (!failed(status)) {
            trans = 0;
            return;
        }
        const CDBException e = engineError(status);
        isc_rollback_transaction(status, &trans);
        trans = 0;
        if (raise)
            throw e;
        return;
    }
    isc_rollback_transaction(status, &trans);
    trans = 0;
}

// True when the engine refused a write because the transaction is read-only.
bool refusedAsReadOnly(const ISC_STATUS* status) {
    for (int i = 0; i < ISC_STATUS_LENGTH - 1 && status[i] != isc_arg_end;) {
        if (status[i] == isc_arg_gds && status[i + 1] == isc_read_only_trans)
            return true;
        i += status[i] == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

struct Descriptor {
    XSQLDA* da = nullptr;
    Descriptor() { resize(20); }
    ~Descriptor() { std::free(da); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    void resize(int n) {
        std::free(da);
        da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
        da->version = SQLDA_VERSION1;
        da->sqln = static_cast<ISC_SHORT>(n);
    }
};

bool isNumericType(int type) {
    return type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64 || type == SQL_FLOAT || type == SQL_DOUBLE ||
           type == SQL_D_FLOAT;
}

CRecordsetStatement::Column describeVar(const XSQLVAR& v) {
    CRecordsetStatement::Column c;
    c.name = QString::fromUtf8(v.aliasname, v.aliasname_length);
    c.relation = QString::fromUtf8(v.relname, v.relname_length);
    c.origin = QString::fromUtf8(v.sqlname, v.sqlname_length);
    c.type = v.sqltype & ~1;
    c.nullable = v.sqltype & 1;
    c.scale = v.sqlscale < 0 ? -v.sqlscale : 0;
    c.length = v.sqllen;
    c.subType = v.sqlsubtype;
    switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        c.kind = c.scale > 0 ? CRecordsetRows::kScaled : CRecordsetRows::kInt;
        c.isSmall = c.type == SQL_SHORT;
        c.isInt64 = c.type == SQL_INT64;
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        c.kind = CRecordsetRows::kDouble;
        c.isFloat = c.type == SQL_FLOAT;
        break;
    case SQL_TIMESTAMP:
        c.kind = CRecordsetRows::kTimestamp;
        break;
    case SQL_TYPE_DATE:
        c.kind = CRecordsetRows::kDate;
        break;
    case SQL_TYPE_TIME:
        c.kind = CRecordsetRows::kTime;
        break;
    case SQL_BOOLEAN:
        c.kind = CRecordsetRows::kInt;
        c.isBoolean = true;
        break;
    case SQL_TEXT:
    case SQL_VARYING: {
        const int charset = v.sqlsubtype & 0xFF;
        c.subType = charset;
        c.kind = charset == 1 ? CRecordsetRows::kBytes : CRecordsetRows::kText;
        c.charLength = v.sqllen / bytesPerChar(charset);
        c.isFixedText = c.type == SQL_TEXT;
        break;
    }
    case SQL_BLOB:
        c.isBlob = true;
        c.kind = v.sqlsubtype == 1 ? CRecordsetRows::kText : CRecordsetRows::kBytes;
        break;
    default: // SQL_NULL (an untyped NULL), arrays
        c.kind = CRecordsetRows::kText;
        break;
    }
    return c;
}

// The SQL type of a described value, to declare it in a block.
QString typeText(const CRecordsetStatement::Column& c) {
    auto numeric = [&c](int precision, const char* whole) {
        return c.scale > 0 ? QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(c.scale) : QString::fromLatin1(whole);
    };
    switch (c.type) {
    case SQL_SHORT:
        return numeric(4, "SMALLINT");
    case SQL_LONG:
        return numeric(9, "INTEGER");
    case SQL_INT64:
        return numeric(18, "BIGINT");
    case SQL_FLOAT:
        return QStringLiteral("FLOAT");
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QStringLiteral("DOUBLE PRECISION");
    case SQL_TIMESTAMP:
        return QStringLiteral("TIMESTAMP");
    case SQL_TYPE_DATE:
        return QStringLiteral("DATE");
    case SQL_TYPE_TIME:
        return QStringLiteral("TIME");
    case SQL_BOOLEAN:
        return QStringLiteral("BOOLEAN");
    case SQL_TEXT:
    case SQL_VARYING:
        return QStringLiteral("%1(%2) CHARACTER SET %3")
            .arg(c.type == SQL_TEXT ? "CHAR" : "VARCHAR")
            .arg(qMax(1, c.charLength))
            .arg(QLatin1String(charsetName(c.subType)));
    case SQL_BLOB:
        return QStringLiteral("BLOB SUB_TYPE %1").arg(c.subType);
    default:
        return QStringLiteral("VARCHAR(255) CHARACTER SET UTF8");
    }
}

// Calls `f(position)` for each character of an SQL text outside quotes and comments, until
// it returns false.
template <typename F> void forEachCode(const QString& sql, F&& f) {
    for (qsizetype i = 0; i < sql.size();) {
        const qsizetype after = CSqlTranslator::SkipLiteral(sql, i);
        if (after > i) {
            i = after;
            continue;
        }
        if (!f(i))
            return;
        ++i;
    }
}

// Calls `f(index, position)` for each "?" marker of an SQL text.
template <typename F> void forEachMarker(const QString& sql, F&& f) {
    int index = 0;
    forEachCode(sql, [&](qsizetype i) {
        if (sql[i] == '?')
            f(index++, i);
        return true;
    });
}

// True when the driver would take part of the text for a ":name" marker (PSQL variables
// in a block or a procedure's body): such a text is run as it stands, without markers.
bool hasNamedMarker(const QString& sql) {
    bool found = false;
    forEachCode(sql, [&](qsizetype i) {
        found = sql[i] == ':' && i + 1 < sql.size() && (sql[i + 1].isLetterOrNumber() || sql[i + 1] == '_') &&
                (i == 0 || sql[i - 1] != ':');
        return !found;
    });
    return found;
}

QString replaceMarkers(const QString& sql, const std::function<QString(int)>& with) {
    QString out;
    qsizetype from = 0;
    forEachMarker(sql, [&](int index, qsizetype pos) {
        out += QStringView(sql).mid(from, pos - from);
        out += with(index);
        from = pos + 1;
    });
    out += QStringView(sql).mid(from);
    return out;
}

const int kTextMarkerLength = 64;
const size_t kWideMessage = 60000;
const int kWin1252 = 53;

// WIN1252 bytes of a column asked for in WIN1252, into the row.
void putWin1252(CRecordsetRows& rows, int column, const char* p, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) {
            rows.setText(column, CDatabaseCharset::Decode(QByteArray::fromRawData(p, n)));
            return;
        }
    rows.setTextUtf8(column, p, n); // ASCII
}

} // namespace

struct CSharedReadTransaction {
    isc_db_handle connection = 0;
    isc_tr_handle trans = 0;
    ~CSharedReadTransaction() {
        if (trans)
            CRecordsetStatement::endShared(*this);
    }
};

namespace {

// The shared transaction active on a connection, by the engine's handle of the connection.
QMutex g_sharedMutex;
QHash<isc_db_handle, CSharedReadTransaction*> g_shared;

// The shared transaction's handle on `connection`, or 0.
isc_tr_handle* sharedOn(isc_db_handle connection) {
    QMutexLocker lock(&g_sharedMutex);
    CSharedReadTransaction* shared = g_shared.value(connection, nullptr);
    return shared && shared->trans ? &shared->trans : nullptr;
}

} // namespace

struct CRecordsetStatement::Impl {
    explicit Impl(QSqlDatabase& database) : db(database) {}
    QSqlDatabase& db;
    std::unique_ptr<QSqlQuery> query;
    isc_stmt_handle handle = 0;
    QString sql;     // as given
    QString running; // as prepared
    QVector<Column> columns;
    QVector<Column> parameters; // as the statement given describes them
    QVector<Column> running_params;
    int type = kOther;
    bool qtFetches = false;
    bool executed = false;
    QSet<int> textMarkers;
    bool wrapProcedures = true;
    bool direct = false; // run as it stands, described once it has run
    Descriptor out;
    std::vector<char> buffer;
    std::vector<short> nulls;

    void prepareText(const QString& text);
    void describe(QVector<Column>& cols, QVector<Column>& params, int& stmtType);
    void prepareAll();
    void bindBuffers();
    QHash<QString, int> charsetsOf(const QString& relation);

    // A standalone SELECT: its own handle on the connection, its own transaction for a run.
    bool own = false;
    isc_db_handle connection = 0;
    isc_tr_handle trans = 0;
    Descriptor in;
    std::vector<QByteArray> inData;
    std::vector<short> inNulls;
    // The runs are read-write: the text names a routine that may write, or a run was refused a
    // write in a read-only transaction.
    bool writes = false;
    // A row of the current run was handed over.
    bool rowsGiven = false;
    // Read-only runs read each row as last committed instead of a snapshot.
    bool lastCommitted = false;
    // The current run went in the connection's shared transaction.
    bool inShared = false;
    void checkValues(const QVariantList& values) const;
    void execOwn(const QVariantList& values);
    // Starts the run's transaction and executes with the values bound last; false (with the
    // engine's status, nothing left open) when either fails.
    bool runOwn(bool readOnly, ISC_STATUS* status);
    // Closes the cursor and ends the run's transaction (committed when `keep`); a failed
    // commit is thrown when `raise`.
    void endOwn(bool keep, bool raise);
    void dropOwn();

    // A statement of ours prepared on the connection that runs in the driver's transaction of
    // the moment (any transaction of the connection, not only the one it was prepared in);
    // outside one, in a transaction of its own that ends with the run.
    bool inDriver = false;
    bool cursorOpen = false;
    // Prepares `text` on the statement's own handle, in the driver's transaction.
    void prepareInDriver(const QString& text);
    // True when what was prepared can run so: plain markers and values, no blobs.
    bool runsInDriver() const;
    void bindAsText(const QVariantList& values);
    void execInDriver(const QVariantList& values);
    void closeCursor();
    // Ends the run's own transaction (outside the driver's).
    void endLocal(bool keep, bool raise);
    void dropInDriver();

    // The connection closed under the statement (ConnectionClosing): it holds nothing there any
    // more; `cutOff` when its rows were being read, `lostConnection` when it closed after a loss.
    bool gone = false;
    bool cutOff = false;
    bool lostConnection = false;
    void orphan(bool lost);
    [[noreturn]] void throwGone() const;
};

namespace {

// The statements alive on each connection (by the connection object they were made on), told
// when it closes.
QMutex g_liveMutex;
QMultiHash<const QSqlDatabase*, CRecordsetStatement*> g_live;

} // namespace

void CRecordsetStatement::Impl::prepareText(const QString& text) {
    if (inDriver) {
        prepareInDriver(text);
        return;
    }
    query = std::make_unique<QSqlQuery>(db);
    query->setForwardOnly(true);
    executed = false;
    direct = hasNamedMarker(text);
    if (direct) {
        running = text;
        handle = 0;
        return;
    }
    ++g_prepares;
    if (!query->prepare(text)) {
        const CDBException e = CDatabase::MakeException(query->lastError());
        query.reset(); // drops the statement with a transaction of its own
        throw e;
    }
    running = text;
    const QVariant h = query->result()->handle();
    if (!h.isValid() || h.metaType().sizeOf() != sizeof(isc_stmt_handle))
        throw CDBException(-1, QStringLiteral("Il driver Firebird di Qt non espone l'istruzione preparata."));
    handle = *static_cast<const isc_stmt_handle*>(h.constData());
}

void CRecordsetStatement::Impl::describe(QVector<Column>& cols, QVector<Column>& params, int& stmtType) {
    ISC_STATUS_ARRAY status;
    Descriptor in;
    isc_dsql_describe(status, &handle, SQL_DIALECT_V6, out.da);
    if (!failed(status) && out.da->sqld > out.da->sqln) {
        out.resize(out.da->sqld);
        isc_dsql_describe(status, &handle, SQL_DIALECT_V6, out.da);
    }
    if (failed(status))
        throw engineError(status);
    isc_dsql_describe_bind(status, &handle, SQL_DIALECT_V6, in.da);
    if (!failed(status) && in.da->sqld > in.da->sqln) {
        in.resize(in.da->sqld);
        isc_dsql_describe_bind(status, &handle, SQL_DIALECT_V6, in.da);
    }
    if (failed(status))
        throw engineError(status);
    cols.clear();
    for (int i = 0; i < out.da->sqld; ++i)
        cols << describeVar(out.da->sqlvar[i]);
    params.clear();
    for (int i = 0; i < in.da->sqld; ++i)
        params << describeVar(in.da->sqlvar[i]);
    char item = isc_info_sql_stmt_type;
    char result[16];
    isc_dsql_sql_info(status, &handle, 1, &item, sizeof result, result);
    if (failed(status))
        throw engineError(status);
    stmtType = result[0] == isc_info_sql_stmt_type
                   ? int(isc_vax_integer(result + 3, static_cast<short>(isc_vax_integer(result + 1, 2))))
                   : kOther;
}

void CRecordsetStatement::Impl::prepareAll() {
    // Texts for numeric markers travel as text: the engine converts them exactly.
    QString text = sql;
    if (!textMarkers.isEmpty())
        text = replaceMarkers(sql, [this](int index) {
            return textMarkers.contains(index) ? QStringLiteral("CAST(? AS VARCHAR(%1))").arg(kTextMarkerLength)
                                               : QStringLiteral("?");
        });
    if (wrapProcedures && !hasNamedMarker(text)) {
        ProcedureBlock known;
        {
            QMutexLocker lock(&g_blocksMutex);
            known = g_blocks.value(blockKey(db, text));
        }
        if (!known.block.isEmpty()) {
            try {
                prepareText(known.block);
                int blockType = 0;
                QVector<Column> ignored;
                describe(columns, ignored, blockType);
                if (columns.size() == known.named.size()) {
                    for (int i = 0; i < columns.size(); ++i) {
                        columns[i].name = known.named[i].name;
                        columns[i].relation = known.named[i].relation;
                        columns[i].origin = known.named[i].origin;
                    }
                    if (textMarkers.isEmpty())
                        parameters = known.parameters;
                    running_params = known.parameters;
                    type = kSelect;
                    qtFetches = false;
                    for (const Column& c : columns)
                        qtFetches |= c.isBlob;
                    if (!qtFetches)
                        bindBuffers();
                    return;
                }
            } catch (const CDBException&) {
                // (the procedure changed: described again below)
            }
            QMutexLocker lock(&g_blocksMutex);
            g_blocks.remove(blockKey(db, text));
        }
    }
    prepareText(text);
    QVector<Column> params;
    if (direct) {
        columns.clear();
        parameters.clear();
        running_params.clear();
        type = kOther;
        return;
    }
    describe(columns, params, type);
    if (textMarkers.isEmpty())
        parameters = params;
    running_params = params;

    if (type == kExecProcedure && !columns.isEmpty() && wrapProcedures) {
        // The driver reads a procedure's values through a double and by its own rules;
        // as a one-row block they come through this layer like any row.
        QString call = text.trimmed();
        call = call.mid(QStringLiteral("EXECUTE PROCEDURE").size()).trimmed();
        QStringList in, outs, into;
        // (variables without colons: the driver would take ":name" for a marker of its own)
        for (int i = 0; i < params.size(); ++i)
            in << QStringLiteral("P%1 %2 = ?").arg(i + 1).arg(typeText(params[i]));
        for (int i = 0; i < columns.size(); ++i) {
            outs << QStringLiteral("O%1 %2").arg(i + 1).arg(typeText(columns[i]));
            into << QStringLiteral("O%1").arg(i + 1);
        }
        call = replaceMarkers(call, [](int index) { return QStringLiteral("P%1").arg(index + 1); });
        const QString block = QStringLiteral("EXECUTE BLOCK%1 RETURNS (%2) AS BEGIN EXECUTE PROCEDURE %3 "
                                             "RETURNING_VALUES %4; SUSPEND; END")
                                  .arg(in.isEmpty() ? QString() : " (" + in.join(", ") + ")", outs.join(", "), call,
                                       into.join(", "));
        const QVector<Column> named = columns;
        {
            QMutexLocker lock(&g_blocksMutex);
            g_blocks.insert(blockKey(db, text), {block, named, params});
        }
        prepareText(block);
        int blockType = 0;
        QVector<Column> ignored;
        describe(columns, ignored, blockType);
        for (int i = 0; i < columns.size() && i < named.size(); ++i) {
            columns[i].name = named[i].name;
            columns[i].relation = named[i].relation;
            columns[i].origin = named[i].origin;
        }
        type = kSelect;
    }

    qtFetches = false;
    for (const Column& c : columns)
        qtFetches |= c.isBlob;
    if (qtFetches) {
        // Blobs are read in the statement's transaction, which only the driver holds: the
        // driver fetches. Its scaled 64-bit numbers would pass through a double, so an outer
        // SELECT has the engine turn them into text first (not possible with WITH LOCK).
        bool wide = false;
        for (const Column& c : columns)
            wide |= c.isInt64 && c.scale > 0;
        const QString trimmed = text.trimmed();
        if (wide && trimmed.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) &&
            !trimmed.contains(QLatin1String("WITH LOCK"), Qt::CaseInsensitive)) {
            QStringList outer, inner;
            for (int i = 0; i < columns.size(); ++i) {
                const QString n = QStringLiteral("C%1").arg(i + 1);
                inner << n;
                outer << (columns[i].isInt64 && columns[i].scale > 0 ? QStringLiteral("CAST(%1 AS VARCHAR(24))").arg(n)
                                                                      : n);
            }
            const QVector<Column> described = columns;
            prepareText(QStringLiteral("SELECT %1 FROM (%2) AS CORVA_R (%3)")
                            .arg(outer.join(", "), text, inner.join(", ")));
            columns = described;
        }
    }
    if (!qtFetches)
        bindBuffers();
}

// The character set each column of a table or view stores its texts in (0 for the
// database's default).
QHash<QString, int> CRecordsetStatement::Impl::charsetsOf(const QString& relation) {
    QHash<QString, int> sets;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), COALESCE(F.RDB$CHARACTER_SET_ID, 0) "
                             "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                             "WHERE RF.RDB$RELATION_NAME = ?"));
    q.addBindValue(relation);
    if (q.exec())
        while (q.next())
            sets.insert(q.value(0).toString(), q.value(1).toInt());
    return sets;
}

void CRecordsetStatement::Impl::bindBuffers() {
    // Our own buffers for the row, described once.
    XSQLDA* da = out.da;
    // A row over 64 KB is fetched very slowly by the engine (it maps and unmaps memory for
    // each row): texts stored in WIN1252 are then asked for in WIN1252 (a byte a character
    // instead of UTF-8's four), which is lossless for them.
    size_t message = 0;
    for (int i = 0; i < da->sqld; ++i)
        message += size_t(da->sqlvar[i].sqllen) + 2;
    if (message > kWideMessage) {
        int databaseCharset = -1;
        QHash<QString, QHash<QString, int>> charsets;
        for (int i = 0; i < da->sqld; ++i) {
            XSQLVAR& v = da->sqlvar[i];
            Column& c = columns[i];
            const int type = v.sqltype & ~1;
            if ((type != SQL_VARYING && type != SQL_TEXT) || c.subType != 4 || c.relation.isEmpty() ||
                c.origin.isEmpty())
                continue;
            auto it = charsets.find(c.relation);
            if (it == charsets.end())
                it = charsets.insert(c.relation, charsetsOf(c.relation));
            int charset = it->value(c.origin, -1);
            if (charset == 0) {
                if (databaseCharset < 0) {
                    QSqlQuery q(db);
                    databaseCharset = q.exec(QStringLiteral("SELECT C.RDB$CHARACTER_SET_ID FROM RDB$DATABASE D "
                                                            "JOIN RDB$CHARACTER_SETS C ON C.RDB$CHARACTER_SET_NAME = "
                                                            "D.RDB$CHARACTER_SET_NAME")) &&
                                              q.next()
                                          ? q.value(0).toInt()
                                          : 0;
                }
                charset = databaseCharset;
            }
            if (charset != kWin1252 && charset != 2 /* ASCII */)
                continue;
            v.sqlsubtype = kWin1252;
            v.sqllen = static_cast<ISC_SHORT>(c.charLength);
            c.win1252 = true;
        }
    }
    size_t size = 0;
    std::vector<size_t> offsets(da->sqld);
    for (int i = 0; i < da->sqld; ++i) {
        size = (size + 7) & ~size_t(7);
        offsets[i] = size;
        size += da->sqlvar[i].sqllen + ((da->sqlvar[i].sqltype & ~1) == SQL_VARYING ? 2 : 0);
    }
    buffer.assign(size + 8, 0);
    nulls.assign(da->sqld, 0);
    for (int i = 0; i < da->sqld; ++i) {
        da->sqlvar[i].sqldata = buffer.data() + offsets[i];
        da->sqlvar[i].sqlind = &nulls[i];
        da->sqlvar[i].sqltype |= 1; // always give the null indicator
    }
}

CRecordsetStatement::CRecordsetStatement(QSqlDatabase& db) : d(std::make_unique<Impl>(db)) {
    QMutexLocker lock(&g_liveMutex);
    g_live.insert(&db, this);
}

CRecordsetStatement::~CRecordsetStatement() {
    {
        QMutexLocker lock(&g_liveMutex);
        g_live.remove(&d->db, this);
    }
    d->dropOwn();
    d->dropInDriver();
}

void CRecordsetStatement::ConnectionClosing(const QSqlDatabase& db, bool lost) {
    {
        QMutexLocker lock(&g_liveMutex);
        for (auto [it, end] = g_live.equal_range(&db); it != end; ++it)
            (*it)->d->orphan(lost);
    }
    // A snapshot the connection's runs shared ends with it.
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || h.metaType().sizeOf() != sizeof(isc_db_handle))
        return;
    CSharedReadTransaction* shared = nullptr;
    {
        QMutexLocker lock(&g_sharedMutex);
        shared = g_shared.value(*static_cast<const isc_db_handle*>(h.constData()), nullptr);
    }
    if (shared)
        endShared(*shared);
}

void CRecordsetStatement::Impl::orphan(bool lost) {
    // (a write's run has nothing left to read)
    cutOff = executed && type == kSelect && !columns.isEmpty();
    lostConnection = lost;
    // What it holds on the connection goes while the driver is still there.
    dropOwn();
    dropInDriver();
    query.reset();
    handle = 0;
    trans = 0;
    connection = 0;
    executed = false;
    cursorOpen = false;
    inShared = false;
    gone = true;
}

void CRecordsetStatement::Impl::throwGone() const {
    if (lostConnection) {
        CDBException e(-902, CConnectionLoss::Text());
        e.m_kind = CDBException::Kind::ConnectionLost;
        throw e;
    }
    throw CDBException(
        -1, cutOff ? QStringLiteral("La connessione al database è stata chiusa durante la lettura: "
                                    "i dati letti non sono completi.")
                   : QStringLiteral("La connessione al database è stata chiusa: l'istruzione "
                                    "non è più preparata."));
}

void CRecordsetStatement::prepare(const QString& sql, bool procedureValuesAsRow) {
    d->dropOwn();
    d->dropInDriver();
    d->gone = d->cutOff = false;
    d->sql = sql;
    d->wrapProcedures = procedureValuesAsRow;
    d->textMarkers.clear();
    // In a transaction of the driver whose handle is known, our own statement: it stays
    // prepared for the later transactions of the connection.
    d->connection = CDriverTransaction::ConnectionOf(d->db);
    if (d->connection && CDriverTransaction::On(d->connection) && !hasNamedMarker(sql)) {
        d->inDriver = true;
        d->query.reset();
        d->handle = 0;
        d->executed = false;
        try {
            d->prepareAll();
        } catch (const CDBException&) {
            d->dropInDriver();
            throw;
        }
        if (d->runsInDriver())
            return;
        d->dropInDriver();
    }
    d->prepareAll();
}

const QString& CRecordsetStatement::sql() const { return d->running; }
const QVector<CRecordsetStatement::Column>& CRecordsetStatement::columns() const { return d->columns; }
const QVector<CRecordsetStatement::Column>& CRecordsetStatement::parameters() const { return d->parameters; }
int CRecordsetStatement::type() const { return d->type; }
bool CRecordsetStatement::returnsRows() const { return d->type == kSelect && !d->columns.isEmpty(); }

QVector<CRecordsetRows::Kind> CRecordsetStatement::kinds() const {
    QVector<CRecordsetRows::Kind> k;
    for (const Column& c : d->columns)
        k << c.kind;
    return k;
}

QVector<int> CRecordsetStatement::scales() const {
    QVector<int> s;
    for (const Column& c : d->columns)
        s << c.scale;
    return s;
}

// A text longer than its marker takes would be cut by the driver without a word; a text
// for a number longer than a number can be is refused before it reaches the engine.
void CRecordsetStatement::Impl::checkValues(const QVariantList& values) const {
    for (int i = 0; i < values.size() && i < running_params.size(); ++i) {
        const Column& p = running_params[i];
        const QVariant& v = values[i];
        if (v.isNull())
            continue;
        if (isNumericType(p.type) && v.typeId() == QMetaType::QString && v.toString().size() > kTextMarkerLength)
            throw CDatabase::EngineException(
                -413, QStringLiteral("Conversione non riuscita: \"%1...\" non è un numero.").arg(v.toString().left(20)));
        if ((p.type == SQL_VARYING || p.type == SQL_TEXT) && p.subType != 1 && v.toString().size() > p.charLength)
            throw CDatabase::EngineException(
                -802, QStringLiteral("Il testo \"%1...\" supera i %2 caratteri che la colonna può contenere.")
                          .arg(v.toString().left(20))
                          .arg(p.charLength));
    }
}

void CRecordsetStatement::exec(const QVariantList& values) {
    if (d->gone)
        d->throwGone();
    if (d->own) { // every value goes as text already
        d->execOwn(values);
        return;
    }
    if (d->inDriver) {
        d->execInDriver(values);
        return;
    }
    // Texts for numeric markers: prepared again with those markers taken as text.
    QSet<int> wanted = d->textMarkers;
    for (int i = 0; i < values.size() && i < d->parameters.size(); ++i) {
        const QVariant& v = values[i];
        if (v.isNull() || v.typeId() != QMetaType::QString || !isNumericType(d->parameters[i].type))
            continue;
        if (v.toString().size() > kTextMarkerLength)
            throw CDatabase::EngineException(
                -413, QStringLiteral("Conversione non riuscita: \"%1...\" non è un numero.").arg(v.toString().left(20)));
        wanted.insert(i);
    }
    if (wanted != d->textMarkers || !d->query) {
        d->textMarkers = wanted;
        d->prepareAll();
    }
    d->checkValues(values);
    QSqlQuery& q = *d->query;
    bool ok;
    if (d->direct) {
        if (!values.isEmpty())
            throw CDBException(-1, QStringLiteral("Un'istruzione con variabili \":nome\" non accetta valori per i "
                                                  "segnaposto \"?\"."));
        ++g_prepares;
        ok = q.exec(d->running);
    } else {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        ok = q.exec();
    }
    d->executed = true;
    // The driver commits a statement it ran in a transaction of its own and keeps a failed
    // commit only as the query's error.
    if (!ok || q.lastError().isValid()) {
        // (the driver refuses more values than markers without an error of its own)
        const CDBException e =
            q.lastError().isValid()
                ? CDatabase::MakeException(q.lastError())
                : CDBException(-1, QStringLiteral("L'istruzione non è stata eseguita: %1 valori per %2 segnaposto.")
                                       .arg(values.size())
                                       .arg(d->running_params.size()));
        // A failed statement goes with its transaction (the driver would keep it open); it is
        // prepared again when it runs next.
        d->query.reset();
        d->handle = 0;
        throw e;
    }
    if (d->direct) {
        // described now that it has run
        const QVariant h = q.result()->handle();
        if (h.isValid() && h.metaType().sizeOf() == sizeof(isc_stmt_handle))
            d->handle = *static_cast<const isc_stmt_handle*>(h.constData());
        d->columns.clear();
        d->type = kOther;
        if (d->handle) {
            QVector<Column> params;
            d->describe(d->columns, params, d->type);
            d->qtFetches = false;
            for (const Column& c : d->columns)
                d->qtFetches |= c.isBlob;
            if (!d->qtFetches)
                d->bindBuffers();
        }
    }
}

bool CRecordsetStatement::fetch(CRecordsetRows& rows) {
    if (d->cutOff)
        d->throwGone();
    if (!d->executed)
        return false;
    if (d->qtFetches) {
        QSqlQuery& q = *d->query;
        if (!q.next()) {
            if (q.lastError().isValid())
                throw CDatabase::MakeException(q.lastError());
            d->executed = false;
            return false;
        }
        rows.beginRow();
        for (int c = 0; c < d->columns.size(); ++c) {
            const Column& col = d->columns[c];
            QVariant v = q.value(c);
            if (col.isFixedText && !v.isNull())
                v = v.toString().left(col.charLength);
            rows.setValue(c, v);
        }
        rows.appendRow();
        return true;
    }
    ISC_STATUS_ARRAY status;
    ISC_STATUS r = isc_dsql_fetch(status, &d->handle, SQL_DIALECT_V6, d->out.da);
    if (r != 0 && r != 100 && d->own && !d->writes && !d->inShared && refusedAsReadOnly(status)) {
        // A procedure the statement selects from writes: the run goes again read-write when
        // nothing was handed over yet (the read-only one changed nothing); otherwise the error
        // stands and the next runs are read-write.
        d->writes = true;
        if (!d->rowsGiven) {
            d->endOwn(false, false);
            if (d->runOwn(false, status)) {
                d->executed = true;
                r = isc_dsql_fetch(status, &d->handle, SQL_DIALECT_V6, d->out.da);
            } else {
                r = 1;
            }
        }
    }
    if (r == 100) {
        if (d->own)
            d->endOwn(true, true);
        d->executed = false;
        if (d->inDriver) {
            d->closeCursor();
            d->endLocal(true, true);
        }
        return false;
    }
    if (r != 0 || failed(status)) {
        const CDBException e = engineError(status);
        if (d->own)
            d->endOwn(false, false);
        d->executed = false;
        if (d->inDriver) {
            d->closeCursor();
            d->endLocal(false, false);
        }
        throw e;
    }
    d->rowsGiven = true;
    rows.beginRow();
    const XSQLDA* da = d->out.da;
    for (int c = 0; c < da->sqld; ++c) {
        if (d->nulls[c])
            continue; // NULL
        const XSQLVAR& v = da->sqlvar[c];
        const char* p = v.sqldata;
        switch (v.sqltype & ~1) {
        case SQL_SHORT:
            rows.setInt(c, read<ISC_SHORT>(p));
            break;
        case SQL_LONG:
            rows.setInt(c, read<ISC_LONG>(p));
            break;
        case SQL_INT64:
            rows.setInt(c, read<ISC_INT64>(p));
            break;
        case SQL_BOOLEAN:
            rows.setInt(c, *p ? 1 : 0);
            break;
        case SQL_FLOAT:
            rows.setDouble(c, read<float>(p));
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            rows.setDouble(c, read<double>(p));
            break;
        case SQL_TIMESTAMP: {
            const auto ts = read<ISC_TIMESTAMP>(p);
            rows.setStamp(c, qint64(ts.timestamp_date) * kTicksPerDay + ts.timestamp_time);
            break;
        }
        case SQL_TYPE_DATE:
            rows.setStamp(c, qint64(read<ISC_DATE>(p)) * kTicksPerDay);
            break;
        case SQL_TYPE_TIME:
            rows.setStamp(c, qint64(read<ISC_TIME>(p)));
            break;
        case SQL_VARYING: {
            const auto len = read<ISC_USHORT>(p);
            if (d->columns[c].kind == CRecordsetRows::kBytes)
                rows.setBytes(c, p + 2, len);
            else if (d->columns[c].win1252)
                putWin1252(rows, c, p + 2, len);
            else
                rows.setTextUtf8(c, p + 2, len);
            break;
        }
        case SQL_TEXT: {
            const Column& col = d->columns[c];
            if (col.kind == CRecordsetRows::kBytes) {
                rows.setBytes(c, p, v.sqllen);
            } else if (col.win1252) {
                putWin1252(rows, c, p, v.sqllen);
            } else if (bytesPerChar(col.subType) == 1) {
                rows.setTextUtf8(c, p, v.sqllen);
            } else if (isAscii(p, v.sqllen)) {
                rows.setTextUtf8(c, p, qMin<qsizetype>(col.charLength, v.sqllen));
            } else {
                // padded to its length in bytes: the value is its declared number of characters
                const QString s = QString::fromUtf8(p, v.sqllen);
                rows.setText(c, QStringView(s).left(col.charLength));
            }
            break;
        }
        default:
            break; // NULL type: stays NULL
        }
    }
    rows.appendRow();
    return true;
}

int CRecordsetStatement::rowsAffected() {
    if (!d->inDriver)
        return d->query ? d->query->numRowsAffected() : -1;
    // The counts the engine keeps for the last run, the one of the statement's kind.
    char counted = 0;
    switch (d->type) {
    case kSelect:
        counted = isc_info_req_select_count;
        break;
    case kInsert:
        counted = isc_info_req_insert_count;
        break;
    case kUpdate:
        counted = isc_info_req_update_count;
        break;
    case kDelete:
        counted = isc_info_req_delete_count;
        break;
    default:
        return -1;
    }
    const char item = isc_info_sql_records;
    char result[64];
    ISC_STATUS_ARRAY status;
    isc_dsql_sql_info(status, &d->handle, 1, &item, sizeof result, result);
    if (failed(status) || result[0] != isc_info_sql_records)
        return -1;
    const char* p = result + 3;
    const char* end = result + sizeof result;
    while (p < end && *p != isc_info_end) {
        const char kind = *p++;
        const short length = static_cast<short>(isc_vax_integer(p, 2));
        p += 2;
        if (kind == counted)
            return int(isc_vax_integer(p, length));
        p += length;
    }
    return 0;
}

bool CRecordsetStatement::isPrepared() const {
    return d->own || d->inDriver ? d->handle != 0 : d->query != nullptr;
}
// (a statement of ours that runs in the driver's transactions also outlives each of them)
bool CRecordsetStatement::isStandalone() const { return d->own || d->inDriver; }
bool CRecordsetStatement::readsLastCommitted() const { return d->lastCommitted; }

QVariant CRecordsetStatement::driverValue(const CRecordsetRows& rows, int row, int column) const {
    using K = CRecordsetRows;
    const Column& info = d->columns.at(column);
    const bool isNull = rows.isNull(row, column);
    switch (rows.kind(column)) {
    case K::kInt:
        if (info.isBoolean)
            return isNull ? QVariant(QMetaType::fromType<bool>()) : QVariant(rows.intValue(row, column) != 0);
        if (!info.isInt64)
            return isNull ? QVariant(QMetaType::fromType<int>()) : QVariant(int(rows.intValue(row, column)));
        return isNull ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(rows.intValue(row, column));
    case K::kScaled:
        return isNull ? QVariant(QMetaType::fromType<double>()) : QVariant(rows.text(row, column).toDouble());
    case K::kDate:
        return isNull ? QVariant(QMetaType::fromType<QDate>()) : rows.value(row, column);
    case K::kTime:
        return isNull ? QVariant(QMetaType::fromType<QTime>()) : rows.value(row, column);
    default:
        return rows.value(row, column);
    }
}

quint64 CRecordsetStatement::Prepares() { return g_prepares.load(); }

void CRecordsetStatement::ForgetProcedureBlocks(const QSqlDatabase& db) {
    const QString prefix = blockKey(db, QString());
    QMutexLocker lock(&g_blocksMutex);
    for (auto it = g_blocks.begin(); it != g_blocks.end();)
        it = it.key().startsWith(prefix) ? g_blocks.erase(it) : std::next(it);
}
bool CRecordsetStatement::isRunning() const { return d->executed; }
void CRecordsetStatement::abandon() { d->dropOwn(); }

std::shared_ptr<CSharedReadTransaction> CRecordsetStatement::beginShared(QSqlDatabase& db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!db.isOpen() || !h.isValid() || h.metaType().sizeOf() != sizeof(isc_db_handle))
        throw CDBException(-1, QStringLiteral("La connessione al database non è aperta."));
    static const char kSnapshot[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_wait};
    auto shared = std::make_shared<CSharedReadTransaction>();
    shared->connection = *static_cast<const isc_db_handle*>(h.constData());
    QMutexLocker lock(&g_sharedMutex);
    if (g_shared.contains(shared->connection))
        throw CDBException(-1, QStringLiteral("Una transazione è già in corso su questa connessione."));
    ISC_STATUS_ARRAY status;
    isc_start_transaction(status, &shared->trans, 1, &shared->connection, sizeof kSnapshot, kSnapshot);
    if (failed(status)) {
        shared->trans = 0;
        throw engineError(status);
    }
    g_shared.insert(shared->connection, shared.get());
    return shared;
}

void CRecordsetStatement::endShared(CSharedReadTransaction& transaction) {
    QMutexLocker lock(&g_sharedMutex);
    if (!transaction.trans)
        return;
    g_shared.remove(transaction.connection);
    // Read-only: the commit writes nothing; should it fail, the rollback ends it all the same.
    ISC_STATUS_ARRAY status;
    isc_commit_transaction(status, &transaction.trans);
    if (failed(status))
        isc_rollback_transaction(status, &transaction.trans);
    transaction.trans = 0;
}

void CRecordsetStatement::close() {
    if (d->own) {
        d->endOwn(true, false);
        return;
    }
    if (d->inDriver) {
        d->closeCursor();
        d->endLocal(true, false);
        d->executed = false;
        return;
    }
    if (!d->executed || !d->handle)
        return;
    ISC_STATUS_ARRAY status;
    isc_dsql_free_statement(status, &d->handle, DSQL_close);
    d->executed = false;
}

// ---------------------------------------------------------------------------------------
// Standalone SELECTs

bool CRecordsetStatement::prepareStandalone(const QString& sql, bool mayWrite, bool lastCommitted) {
    d->dropOwn();
    d->gone = d->cutOff = false;
    d->writes = mayWrite;
    d->lastCommitted = lastCommitted;
    d->query.reset();
    d->handle = 0;
    d->executed = false;
    d->sql = sql;
    d->wrapProcedures = false;
    d->textMarkers.clear();
    if (hasNamedMarker(sql) || !d->db.driver())
        return false;
    const QVariant h = d->db.driver()->handle();
    if (!h.isValid() || h.metaType().sizeOf() != sizeof(isc_db_handle))
        return false;
    d->connection = *static_cast<const isc_db_handle*>(h.constData());
    ISC_STATUS_ARRAY status;
    isc_stmt_handle handle = 0;
    isc_dsql_allocate_statement(status, &d->connection, &handle);
    if (failed(status))
        return false;
    // The engine looks the names up in a transaction: a short one of its own.
    isc_tr_handle tr = 0;
    isc_start_transaction(status, &tr, 1, &d->connection, sizeof kPrepareTransaction, kPrepareTransaction);
    if (!failed(status)) {
        ++g_prepares;
        const QByteArray text = sql.toUtf8();
        isc_dsql_prepare(status, &tr, &handle, 0, text.constData(), SQL_DIALECT_V6, nullptr);
        ISC_STATUS_ARRAY ended;
        if (failed(status))
            isc_rollback_transaction(ended, &tr);
        else
            isc_commit_transaction(ended, &tr);
    }
    if (failed(status)) {
        isc_dsql_free_statement(status, &handle, DSQL_drop);
        return false;
    }
    d->handle = handle;
    d->own = true;
    d->direct = false;
    d->running = sql;
    QVector<Column> params;
    bool plain = true;
    try {
        d->describe(d->columns, params, d->type);
    } catch (const CDBException&) {
        plain = false;
    }
    plain = plain && d->type == kSelect && !d->columns.isEmpty();
    for (const Column& c : d->columns)
        plain = plain && !c.isBlob;
    for (const Column& p : params)
        plain = plain && !p.isBlob && p.type != 0;
    if (!plain) {
        d->dropOwn();
        return false;
    }
    d->parameters = params;
    d->running_params = params;
    d->qtFetches = false;
    d->bindBuffers();
    return true;
}

// The values go to the engine as texts (UTF-8, bytes as they are), each converted by the
// engine to its marker's type: exactly, or refused with the engine's message.
void CRecordsetStatement::Impl::bindAsText(const QVariantList& values) {
    checkValues(values);
    const int n = int(running_params.size());
    if (in.da->sqln < n)
        in.resize(n);
    in.da->sqld = static_cast<ISC_SHORT>(n);
    inData.assign(size_t(n), QByteArray());
    inNulls.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const Column& p = running_params[i];
        const QVariant v = i < values.size() ? values[i] : QVariant();
        QByteArray bytes;
        short charset = 4; // UTF8
        if (v.isNull()) {
            inNulls[size_t(i)] = -1;
        } else {
            switch (v.typeId()) {
            case QMetaType::QByteArray:
                bytes = v.toByteArray();
                charset = static_cast<short>((p.type == SQL_VARYING || p.type == SQL_TEXT) ? p.subType : 1);
                break;
            case QMetaType::Bool:
                bytes = p.type == SQL_BOOLEAN ? (v.toBool() ? "TRUE" : "FALSE") : (v.toBool() ? "1" : "0");
                break;
            case QMetaType::Int:
            case QMetaType::Short:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Char:
            case QMetaType::SChar:
                bytes = QByteArray::number(v.toLongLong());
                break;
            case QMetaType::UInt:
            case QMetaType::UShort:
            case QMetaType::ULong:
            case QMetaType::ULongLong:
            case QMetaType::UChar:
                bytes = QByteArray::number(v.toULongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                bytes = QByteArray::number(v.toDouble(), 'g', 17);
                break;
            case QMetaType::QDate:
                bytes = v.toDate().toString(Qt::ISODate).toLatin1();
                break;
            case QMetaType::QTime:
                bytes = v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
                break;
            case QMetaType::QDateTime: {
                const QDateTime t = v.toDateTime();
                bytes = (p.type == SQL_TYPE_DATE   ? t.date().toString(Qt::ISODate)
                         : p.type == SQL_TYPE_TIME ? t.time().toString(QStringLiteral("HH:mm:ss.zzz"))
                                                   : t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")))
                            .toLatin1();
                break;
            }
            default:
                bytes = v.toString().toUtf8();
                break;
            }
        }
        if (bytes.size() > 32765)
            throw CDatabase::EngineException(
                -802, QStringLiteral("Il valore \"%1...\" è troppo lungo.").arg(QString::fromUtf8(bytes.left(20))));
        QByteArray& data = inData[size_t(i)];
        data.resize(2 + bytes.size());
        const ISC_USHORT length = static_cast<ISC_USHORT>(bytes.size());
        std::memcpy(data.data(), &length, sizeof length);
        if (!bytes.isEmpty())
            std::memcpy(data.data() + 2, bytes.constData(), size_t(bytes.size()));
        XSQLVAR& var = in.da->sqlvar[i];
        var.sqltype = SQL_VARYING | 1;
        var.sqlscale = 0;
        var.sqlsubtype = charset;
        var.sqllen = static_cast<ISC_SHORT>(bytes.size());
        var.sqldata = data.data();
        var.sqlind = &inNulls[size_t(i)];
    }
}

void CRecordsetStatement::Impl::execOwn(const QVariantList& values) {
    if (!handle)
        throw CDBException(-1, QStringLiteral("L'istruzione non è preparata."));
    endOwn(true, false);
    if (values.size() > running_params.size())
        throw CDBException(-1, QStringLiteral("L'istruzione non è stata eseguita: %1 valori per %2 segnaposto.")
                                   .arg(values.size())
                                   .arg(running_params.size()));
    bindAsText(values);
    ISC_STATUS_ARRAY status;
    if (!runOwn(!writes, status) && !writes && !inShared && refusedAsReadOnly(status)) {
        // the statement writes (a procedure it selects from): from now on its runs may
        writes = true;
        runOwn(false, status);
    }
    if (failed(status))
        throw engineError(status);
    rowsGiven = false;
    executed = true;
}

// A run is a snapshot of the committed data when it begins, as the engine's default
// transaction gives, or reads each row as last committed (a look-up of one row, where both are
// the same). Read-only where it may be: the engine starts and ends such a transaction without
// writing anything, where a read-write one is written to the transaction inventory at its
// commit (a page written to disk, synchronously under forced writes) even when it changed
// nothing. A read-only one reading the last committed rows costs less still: the engine marks
// it committed as it starts, keeps no snapshot of the other transactions for it and never
// waits for a writer (it reads the version committed before the writer's change).
bool CRecordsetStatement::Impl::runOwn(bool readOnly, ISC_STATUS* status) {
    static const char kReadOnly[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_wait};
    static const char kReadOnlyLast[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                         isc_tpb_rec_version, isc_tpb_wait};
    static const char kReadWrite[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
    const char* tpb = !readOnly ? kReadWrite : lastCommitted ? kReadOnlyLast : kReadOnly;
    const short tpbLength = static_cast<short>(!readOnly ? sizeof kReadWrite
                                               : lastCommitted ? sizeof kReadOnlyLast
                                                               : sizeof kReadOnly);
    trans = 0;
    if (isc_tr_handle* shared = sharedOn(connection)) {
        // The connection's snapshot: it stays open after the run.
        inShared = true;
        isc_dsql_execute(status, shared, &handle, SQL_DIALECT_V6, in.da->sqld > 0 ? in.da : nullptr);
        return !failed(status);
    }
    inShared = false;
    isc_start_transaction(status, &trans, 1, &connection, tpbLength, tpb);
    if (failed(status)) {
        trans = 0;
        return false;
    }
    isc_dsql_execute(status, &trans, &handle, SQL_DIALECT_V6, in.da->sqld > 0 ? in.da : nullptr);
    if (failed(status)) {
        ISC_STATUS_ARRAY ended;
        isc_rollback_transaction(ended, &trans);
        trans = 0;
        return false;
    }
    return true;
}

void CRecordsetStatement::Impl::endOwn(bool keep, bool raise) {
    if (!own)
        return;
    ISC_STATUS_ARRAY status;
    // (a cursor of a shared transaction ended since is closed already: the engine's complaint
    // is of no matter)
    if (executed && handle)
        isc_dsql_free_statement(status, &handle, DSQL_close);
    executed = false;
    inShared = false;
    endTransaction(trans, keep, raise);
}

void CRecordsetStatement::Impl::dropOwn() {
    if (!own)
        return;
    endOwn(true, false);
    if (handle) {
        ISC_STATUS_ARRAY status;
        isc_dsql_free_statement(status, &handle, DSQL_drop);
    }
    handle = 0;
    own = false;
}

// ---------------------------------------------------------------------------------------
// Statements of ours in the driver's transactions

void CRecordsetStatement::Impl::prepareInDriver(const QString& text) {
    isc_tr_handle tr = CDriverTransaction::On(connection);
    if (!tr)
        throw CDBException(-1, QStringLiteral("Nessuna transazione attiva sulla connessione."));
    ISC_STATUS_ARRAY status;
    if (!handle) {
        isc_dsql_allocate_statement(status, &connection, &handle);
        if (failed(status)) {
            handle = 0;
            throw engineError(status);
        }
    }
    executed = false;
    cursorOpen = false;
    ++g_prepares;
    const QByteArray bytes = text.toUtf8();
    isc_dsql_prepare(status, &tr, &handle, 0, bytes.constData(), SQL_DIALECT_V6, nullptr);
    if (failed(status))
        throw engineError(status);
    running = text;
}

bool CRecordsetStatement::Impl::runsInDriver() const {
    if (!handle || direct || qtFetches)
        return false;
    switch (type) {
    case kSelect:
    case kInsert:
    case kUpdate:
    case kDelete:
    case isc_info_sql_stmt_savepoint:
        break;
    case kExecProcedure:
        if (!columns.isEmpty())
            return false; // its values come through a block (prepared as such when asked)
        break;
    default:
        return false;
    }
    for (const Column& c : columns)
        if (c.isBlob)
            return false;
    for (const Column& p : running_params)
        if (p.isBlob || p.type == 0)
            return false;
    return true;
}

void CRecordsetStatement::Impl::execInDriver(const QVariantList& values) {
    if (!handle)
        throw CDBException(-1, QStringLiteral("L'istruzione non è preparata."));
    closeCursor();
    endLocal(true, false);
    if (values.size() > running_params.size())
        throw CDBException(-1, QStringLiteral("L'istruzione non è stata eseguita: %1 valori per %2 segnaposto.")
                                   .arg(values.size())
                                   .arg(running_params.size()));
    bindAsText(values);
    XSQLDA* values_da = in.da->sqld > 0 ? in.da : nullptr;
    ISC_STATUS_ARRAY status;
    if (isc_tr_handle tr = CDriverTransaction::On(connection)) {
        isc_dsql_execute(status, &tr, &handle, SQL_DIALECT_V6, values_da);
        if (failed(status))
            throw engineError(status);
    } else {
        // Outside the driver's transactions, as the driver runs a statement: in a transaction
        // of its own, committed when the run ends.
        static const char kReadWrite[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
        trans = 0;
        isc_start_transaction(status, &trans, 1, &connection, sizeof kReadWrite, kReadWrite);
        if (failed(status)) {
            trans = 0;
            throw engineError(status);
        }
        isc_dsql_execute(status, &trans, &handle, SQL_DIALECT_V6, values_da);
        if (failed(status)) {
            const CDBException e = engineError(status);
            endLocal(false, false);
            throw e;
        }
    }
    executed = true;
    rowsGiven = false;
    cursorOpen = type == kSelect;
    if (!cursorOpen)
        endLocal(true, true);
}

void CRecordsetStatement::Impl::closeCursor() {
    if (cursorOpen && handle) {
        // (a cursor its transaction closed at its end: the engine's complaint is of no matter)
        ISC_STATUS_ARRAY status;
        isc_dsql_free_statement(status, &handle, DSQL_close);
    }
    cursorOpen = false;
}

void CRecordsetStatement::Impl::endLocal(bool keep, bool raise) {
    if (inDriver)
        endTransaction(trans, keep, raise);
}

void CRecordsetStatement::Impl::dropInDriver() {
    if (!inDriver)
        return;
    closeCursor();
    endLocal(true, false);
    if (handle) {
        ISC_STATUS_ARRAY status;
        isc_dsql_free_statement(status, &handle, DSQL_drop);
    }
    handle = 0;
    executed = false;
    inDriver = false;
}

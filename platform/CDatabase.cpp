#include "platform/CDatabase.h"
#include "platform/CConnectionLoss.h"
#include "platform/CDBException.h"
#include "platform/CDatabaseCharset.h"
#include "platform/CDriverTransaction.h"
#include "platform/CErrorLog.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/CRecordsetStatement.h"
#include "platform/CReportStatement.h"
#include "platform/CSqlTranslator.h"
#include <QAtomicInt>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMap>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <ibase.h>
#include <optional>

namespace {
QAtomicInt g_connectionCounter;
}

CDatabase::CDatabase() = default;

CDatabase::~CDatabase() {
    Close();
}

CDBException CDatabase::MakeException(const QSqlError& error) {
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    if (text.isEmpty())
        text = error.text();
    bool ok = false;
    long code = error.nativeErrorCode().toLong(&ok);
    if (!ok)
        code = -1;
    return EngineException(code, text);
}

CDBException CDatabase::EngineException(long code, const QString& text, const QString& column,
                                        const QString& value) {
    QString message = text;
    // The driver's status vector is too short for an exception raised with arguments: the
    // engine's text then ends in a placeholder instead of where it was raised.
    static const QRegularExpression overflow(
        QStringLiteral("(\\s+-)?\\s*<Missing arg #\\d+ - possibly status vector overflow>"));
    message.remove(overflow);
    if (text.contains(QLatin1String("Cannot transliterate character"), Qt::CaseInsensitive)) {
        const QString missing = CDatabaseCharset::FirstMissing(value);
        QString what =
            column.isEmpty() ? QStringLiteral("Il testo") : QStringLiteral("Il campo %1").arg(column);
        if (!missing.isEmpty())
            what += QStringLiteral(" contiene il carattere \"%1\", che").arg(missing);
        else
            what += QStringLiteral(" contiene un carattere che");
        message = what +
                  QStringLiteral(" il database non può memorizzare (sono ammessi i caratteri dell'alfabeto "
                                 "occidentale, codifica WIN1252).\n") +
                  text;
    }
    CDBException e(code, message, QStringLiteral("State:S1000,Native:%1,Origin:[Firebird]").arg(code));
    CConstraintExplainer::Classify(e);
    return e;
}

void CDatabase::ExplainConstraint(CDBException& e, CConstraintExplainer::Operation op) noexcept {
    m_constraints.Explain(m_db, e, op);
}

QString CDatabase::StatusText(const intptr_t* status) {
    QString text;
    char buffer[1024];
    const ISC_STATUS* p = status;
    while (fb_interpret(buffer, sizeof buffer, &p)) {
        if (!text.isEmpty())
            text += QStringLiteral(" - ");
        text += QString::fromUtf8(buffer);
    }
    return text;
}

namespace {

// Why an attachment failed. A server that did not answer is no lost connection (there was none
// to lose): the user reads that it could not be reached, by name; the engine's reason goes to
// the error log and stays in m_strEngineError.
CDBException attachFailure(const CDatabaseParams& params, const QSqlError& error) {
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    if (text.isEmpty())
        text = error.text();
    if (!CConnectionLoss::IsLostText(text))
        return CDatabase::MakeException(error);
    bool ok = false;
    long code = error.nativeErrorCode().toLong(&ok);
    if (!ok)
        code = -1;
    QString server = params.host.isEmpty() ? params.path : params.host;
    if (!params.host.isEmpty() && params.port > 0)
        server += '/' + QString::number(params.port);
    CDBException e(code,
                   QStringLiteral("Impossibile collegarsi al server della base dati \"%1\": il server non "
                                  "risponde (non avviato, non raggiungibile, oppure nome o porta errati).")
                       .arg(server));
    e.m_kind = CDBException::Kind::ConnectionNotMade;
    e.m_strEngineError = text;
    e.m_strStateNativeOrigin = QStringLiteral("State:08001,Native:%1,Origin:[Firebird]").arg(code);
    CErrorLog::Write(
        QStringLiteral("Connessione al server della base dati \"%1\" non riuscita: %2").arg(server, text));
    return e;
}

// A new attachment with these parameters under a connection name of its own (set in `name`);
// throws CDBException when it fails, leaving nothing behind.
QSqlDatabase attach(const CDatabaseParams& params, QString& name) {
    CFirebirdEnvironment::EnsurePrepared();
    // The engine of this process on a full disk would end it at the attachment.
    if (params.host.isEmpty())
        if (const QString shortage = CFirebirdEnvironment::AttachRoomShortage(); !shortage.isEmpty())
            throw CDBException(-1, shortage);
    name = QStringLiteral("corvaBiz-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
    if (!db.isValid()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        name.clear();
        throw CDBException(-1, QStringLiteral("Il driver Firebird di Qt (QIBASE) non è installato."));
    }
    db.setHostName(params.host);
    if (params.port > 0)
        db.setPort(params.port);
    db.setDatabaseName(params.path);
    db.setUserName(params.user);
    db.setPassword(params.password);
    QString options = QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");
    if (!params.role.isEmpty())
        options += QStringLiteral(";ISC_DPB_SQL_ROLE_NAME=") + params.role;
    db.setConnectOptions(options);
    if (!db.open()) {
        CDBException e = attachFailure(params, db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        name.clear();
        throw e;
    }
    if (params.host.isEmpty())
        CFirebirdEnvironment::ReserveLockFiles();
    return db;
}

} // namespace

BOOL CDatabase::Open(const CDatabaseParams& params) {
    Close();
    m_params = params;
    m_db = attach(params, m_connectionName);
    m_lost = false;
    m_lossesSeen = CConnectionLoss::Count();
    return TRUE;
}

BOOL CDatabase::OpenEx(const QString& connect, DWORD) {
    CDatabaseParams p;
    const QStringList parts = connect.split(';', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const qsizetype eq = part.indexOf('=');
        if (eq < 0)
            continue;
        const QString key = part.left(eq).trimmed().toUpper();
        const QString value = part.mid(eq + 1).trimmed();
        if (key == QLatin1String("DBNAME")) {
            // "host:path", "host/port:path" or a bare path (a drive letter is not a host).
            const qsizetype colon = value.indexOf(':');
            if (colon > 1) {
                QString host = value.left(colon);
                const qsizetype slash = host.indexOf('/');
                if (slash > 0) {
                    p.port = host.mid(slash + 1).toInt();
                    host = host.left(slash);
                }
                p.host = host;
                p.path = value.mid(colon + 1);
            } else {
                p.path = value;
            }
        } else if (key == QLatin1String("UID")) {
            p.user = value;
        } else if (key == QLatin1String("PWD")) {
            p.password = value;
        } else if (key == QLatin1String("ROLE")) {
            p.role = value;
        }
    }
    return Open(p);
}

void CDatabase::Close() {
    // closed on purpose: not attached again by itself
    m_lost = false;
    closeConnection(false);
}

void CDatabase::closeConnection(bool lost) {
    if (m_connectionName.isEmpty())
        return;
    m_savepointStatements.clear();
    m_inTransactionStatements.clear();
    if (m_inTransaction || m_shortTransaction)
        CDriverTransaction::Rollback(m_db);
    m_inTransaction = m_shortTransaction = false;
    m_savepoints = 0;
    // Every statement still held on the connection (kept ones, a recordset's, a held write, a
    // set half read) lets go of it before the driver goes; a held one prepares again on the
    // next connection, a set cut off in its rows throws at its next fetch.
    CRecordsetStatement::ConnectionClosing(m_db, lost);
    DropKeptReads();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    ResetMetadata();
}

BOOL CDatabase::IsOpen() const {
    return m_db.isValid() && m_db.isOpen();
}

QSqlDatabase& CDatabase::Connection() {
    if (!m_inTransaction && !m_shortTransaction && (m_lost || m_lossesSeen != CConnectionLoss::Count()))
        Reattach(); // a failure shows at the bare query's own use
    return m_db;
}

bool CDatabase::Reattach() noexcept {
    try {
        const quint64 losses = CConnectionLoss::Count();
        if (!m_lost) {
            if (m_connectionName.isEmpty())
                return false; // never opened, or closed on purpose
            // A loss was noted somewhere in this process: is this connection alive?
            QString error;
            {
                QSqlQuery probe(m_db);
                probe.setForwardOnly(true);
                if (probe.exec(QStringLiteral("SELECT 1 FROM RDB$DATABASE")) && probe.next()) {
                    m_lossesSeen = losses;
                    CConnectionLoss::Restored();
                    return true;
                }
                error = probe.lastError().databaseText() + ' ' + probe.lastError().driverText();
            }
            if (!CConnectionLoss::IsLostText(error)) {
                m_lossesSeen = losses; // alive, failing for another reason: told where it is used
                return true;
            }
            m_lost = true;
        }
        // A new attachment first: while the server does not answer, the old connection stays
        // (each use of it fails as a lost connection does).
        QString name;
        QSqlDatabase fresh;
        try {
            fresh = attach(m_params, name);
        } catch (const CDBException&) {
            return false;
        }
        // The statements of the old connection go with it; the metadata is read anew. The
        // user, workstation and settings live above this layer and stay.
        const CDatabaseParams params = m_params;
        closeConnection(true);
        m_params = params;
        m_connectionName = name;
        m_db = fresh;
        m_lost = false;
        m_lossesSeen = CConnectionLoss::Count();
        CConnectionLoss::Restored();
        return true;
    } catch (...) {
        return false;
    }
}

void CDatabase::reattachIfLost() {
    if (m_inTransaction || m_shortTransaction || (!m_lost && m_lossesSeen == CConnectionLoss::Count()))
        return;
    if (!Reattach() && m_lost) {
        CDBException e(-902, CConnectionLoss::Text());
        e.m_kind = CDBException::Kind::ConnectionLost;
        throw e;
    }
}

BOOL CDatabase::BeginTrans() {
    if (m_inTransaction)
        throw CDBException(-1, QStringLiteral("Una transazione è già in corso su questa connessione."));
    reattachIfLost();
    transactionChanged();
    if (!CDriverTransaction::Begin(m_db))
        throw MakeException(m_db.lastError());
    m_inTransaction = true;
    return TRUE;
}

BOOL CDatabase::CommitTrans() {
    if (!m_inTransaction)
        return FALSE;
    m_inTransaction = false;
    transactionChanged();
    if (!CDriverTransaction::Commit(m_db))
        throw MakeException(m_db.lastError());
    return TRUE;
}

BOOL CDatabase::Rollback() {
    if (!m_inTransaction)
        return FALSE;
    m_inTransaction = false;
    transactionChanged();
    if (!CDriverTransaction::Rollback(m_db)) {
        CDBException e = MakeException(m_db.lastError());
        // A lost connection took its transaction with it: the engine undid what was not
        // committed, and the caller's undo has done its work.
        if (e.m_kind == CDBException::Kind::ConnectionLost)
            return TRUE;
        throw e;
    }
    return TRUE;
}

void CDatabase::ExecuteSQL(const QString& sql) {
    ExecuteSQL(sql, {});
}

void CDatabase::ExecuteSQL(const QString& sql, const QVariantList& params) {
    reattachIfLost();
    if (!IsOpen())
        throw CDBException(-1, QStringLiteral("La connessione al database non è aperta."));
    int type = CRecordsetStatement::kOther;
    try {
        CRecordsetStatement statement(m_db);
        statement.prepare(TranslateSQL(sql), false);
        type = statement.type();
        if (type == CRecordsetStatement::kDdl) {
            DropKeptReads();
            if (!InDriverTransaction()) {
                // The engine checks a change of the schema as it is committed, and a commit it
                // refuses leaves the transaction open. The driver's own transaction would stay
                // so, and the connection could never close: the change runs in a short
                // transaction of ours, which a refused commit rolls back.
                const int token = BeginUndoableWrite();
                try {
                    statement.prepare(TranslateSQL(sql), false);
                    statement.exec(params);
                } catch (const CDBException&) {
                    try {
                        EndUndoableWrite(token, false);
                    } catch (const CDBException&) {
                    }
                    throw;
                }
                EndUndoableWrite(token, true);
                return;
            }
        }
        statement.exec(params);
        if (statement.returnsRows()) {
            CRecordsetRows rows;
            rows.setColumns(statement.kinds(), statement.scales());
            while (statement.fetch(rows))
                rows.clear();
        }
    } catch (CDBException& e) {
        // told in Italian once the statement and its transaction have gone
        ExplainConstraint(e, type == CRecordsetStatement::kDelete   ? CConstraintExplainer::Operation::Delete
                             : type == CRecordsetStatement::kUpdate ? CConstraintExplainer::Operation::Update
                                                                    : CConstraintExplainer::Operation::Other);
        throw;
    }
}

int CDatabase::BeginUndoableWrite() {
    if (m_inTransaction) {
        const int n = ++m_savepoints;
        runSavepoint(QStringLiteral("SAVEPOINT CORVA_WRITE_%1").arg(n));
        return n;
    }
    reattachIfLost();
    if (!CDriverTransaction::Begin(m_db))
        throw MakeException(m_db.lastError());
    transactionChanged();
    m_shortTransaction = true;
    return 0;
}

void CDatabase::EndUndoableWrite(int token, bool keep) {
    if (token > 0) {
        --m_savepoints;
        runSavepoint(keep ? QStringLiteral("RELEASE SAVEPOINT CORVA_WRITE_%1 ONLY").arg(token)
                          : QStringLiteral("ROLLBACK TO SAVEPOINT CORVA_WRITE_%1").arg(token));
        return;
    }
    if (!m_shortTransaction)
        return;
    m_shortTransaction = false;
    transactionChanged();
    const bool ok = keep ? CDriverTransaction::Commit(m_db) : CDriverTransaction::Rollback(m_db);
    if (!ok) {
        CDBException e = MakeException(m_db.lastError());
        if (!keep && e.m_kind == CDBException::Kind::ConnectionLost)
            return; // undone by the engine with the connection
        throw e;
    }
}

void CDatabase::transactionChanged() {
    ++m_transactionSerial;
    // Statements of our own run in whichever transaction the connection has: they stay
    // prepared for the next one. The driver's are tied to the transaction that ends.
    for (auto it = m_inTransactionStatements.begin(); it != m_inTransactionStatements.end();) {
        if (it->statement->isStandalone() && it->statement->isPrepared()) {
            ++it;
        } else {
            it = m_inTransactionStatements.erase(it);
        }
    }
}

std::shared_ptr<CRecordsetStatement> CDatabase::TransactionStatement(const QString& sql) {
    if (!InDriverTransaction())
        return nullptr;
    const quint64 now = ++m_inTransactionClock;
    for (auto [it, end] = m_inTransactionStatements.equal_range(sql); it != end; ++it) {
        // (a set holds its statement while it reads and writes with it)
        if (it->statement.use_count() == 1 && it->statement->isPrepared()) {
            it->statement->close();
            it->used = now;
            it->statement->boundSerial = m_transactionSerial;
            return it->statement;
        }
    }
    auto statement = std::make_shared<CRecordsetStatement>(m_db);
    statement->prepare(sql);
    statement->boundSerial = m_transactionSerial;
    // A few dozen at most (a wide row's buffer is tens of KB): beyond, the one idle longest goes.
    const qsizetype kMost = 64;
    if (m_inTransactionStatements.size() >= kMost) {
        auto oldest = m_inTransactionStatements.end();
        for (auto it = m_inTransactionStatements.begin(); it != m_inTransactionStatements.end(); ++it)
            if (it->statement.use_count() == 1 && (oldest == m_inTransactionStatements.end() || it->used < oldest->used))
                oldest = it;
        if (oldest != m_inTransactionStatements.end())
            m_inTransactionStatements.erase(oldest);
    }
    m_inTransactionStatements.insert(sql, {statement, now});
    return statement;
}

void CDatabase::runSavepoint(const QString& sql) {
    std::shared_ptr<CRecordsetStatement>& st = m_savepointStatements[sql];
    if (!st || !st->isPrepared() || (!st->isStandalone() && st->boundSerial != m_transactionSerial)) {
        st = std::make_shared<CRecordsetStatement>(m_db);
        st->prepare(sql, false);
        st->boundSerial = m_transactionSerial;
    }
    st->exec();
}

QString CDatabase::GetConnect() const {
    QString dbname = m_params.host.isEmpty() ? m_params.path : m_params.host + ':' + m_params.path;
    return QStringLiteral("DBNAME=%1;UID=%2;").arg(dbname, m_params.user);
}

QString CDatabase::TranslateSQL(const QString& sql) {
    auto it = m_translated.constFind(sql);
    if (it != m_translated.constEnd())
        return *it;
    QString translated =
        CSqlTranslator::Translate(sql, [this](const QString& p) { return IsProcedureSelectable(p); });
    if (m_translated.size() >= 2000)
        m_translated.clear();
    m_translated.insert(sql, translated);
    return translated;
}

const CDatabase::RelationInfo& CDatabase::Relation(const QString& name) {
    auto it = m_relations.find(name);
    if (it != m_relations.end())
        return *it;
    RelationInfo info;
    if (IsOpen()) {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        q.prepare(
            QStringLiteral("SELECT RDB$VIEW_BLR IS NOT NULL FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"));
        q.addBindValue(name);
        if (q.exec() && q.next()) {
            info.exists = true;
            info.isView = q.value(0).toBool();
        }
        if (info.exists) {
            QSqlQuery k(m_db);
            k.setForwardOnly(true);
            k.prepare(
                QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                               "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                               "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                               "ORDER BY S.RDB$FIELD_POSITION"));
            k.addBindValue(name);
            if (k.exec())
                while (k.next())
                    info.primaryKey << k.value(0).toString();
            if (info.isView) {
                // The keys that the table descriptions declare for views.
                QSqlQuery v(m_db);
                v.setForwardOnly(true);
                v.prepare(QStringLiteral("SELECT TRIM(FIELD_NAME) FROM CORVA_VIEW_KEY WHERE VIEW_NAME = ? "
                                         "ORDER BY FIELD_POSITION"));
                v.addBindValue(name);
                if (v.exec())
                    while (v.next())
                        info.viewKey << v.value(0).toString();
            }
            QSqlQuery f(m_db);
            f.setForwardOnly(true);
            f.prepare(QStringLiteral(
                "SELECT TRIM(RF.RDB$FIELD_NAME), COALESCE(RF.RDB$NULL_FLAG, FS.RDB$NULL_FLAG, 0), "
                "FS.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF "
                "JOIN RDB$FIELDS FS ON FS.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"));
            f.addBindValue(name);
            if (f.exec())
                while (f.next()) {
                    const QString column = f.value(0).toString();
                    info.columns << column;
                    info.nullable.insert(column, f.value(1).toInt() == 0);
                    switch (f.value(2).toInt()) {
                    case 7:  // SMALLINT
                    case 8:  // INTEGER
                    case 16: // BIGINT, NUMERIC, DECIMAL
                    case 10: // FLOAT
                    case 27: // DOUBLE PRECISION
                        info.numeric.insert(column);
                        break;
                    case 261:
                        info.blob.insert(column);
                        break;
                    default:
                        break;
                    }
                }
        }
    }
    return *m_relations.insert(name, info);
}

bool CDatabase::IsProcedureSelectable(const QString& name) {
    auto it = m_selectable.find(name);
    if (it != m_selectable.end())
        return *it;
    bool selectable = false;
    if (IsOpen()) {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        q.prepare(
            QStringLiteral("SELECT RDB$PROCEDURE_TYPE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?"));
        q.addBindValue(name);
        if (q.exec() && q.next())
            selectable = q.value(0).toInt() == 1;
    }
    m_selectable.insert(name, selectable);
    return selectable;
}

namespace {

// The text of a column that may be a blob.
QString columnText(const QSqlQuery& q, int column) {
    const QVariant v = q.value(column);
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

// True when a routine's source, upper-cased, writes: a statement that changes rows, runs
// another statement or procedure, or changes the schema; or moves a sequence. A word in a
// comment or a literal counts as well.
bool sourceWrites(const QString& upper) {
    static const QRegularExpression writes(QStringLiteral(
        "(?<![A-Z_$])(?:INSERT|UPDATE|DELETE|MERGE|EXECUTE|CREATE|RECREATE|ALTER|DROP|GRANT|REVOKE|"
        "COMMENT)(?![A-Z0-9_$])"));
    return writes.match(upper).hasMatch() || CReportStatement::MovesSequence(upper);
}

// Whether one of `names` stands anywhere in a text's search forms, as the report check finds
// words: a quoted name with blanks after it, a longer name or a literal holding it count too.
bool namesOneOf(const QStringList& forms, const QSet<QString>& names) {
    return std::any_of(names.cbegin(), names.cend(), [&forms](const QString& name) {
        return std::any_of(forms.cbegin(), forms.cend(), [&name](const QString& form) { return form.contains(name); });
    });
}

// The names (upper-cased) of the database's routines that may write or move a sequence,
// decided from their sources: one that writes, one whose source the database does not hold
// (an external routine, a source left out) and, over and over, one that names one of them.
// A package is one routine under its name. An old-style external function (a library's
// function) reaches no data. None when the catalogue cannot be read.
std::optional<QSet<QString>> readWritingRoutines(const QSqlDatabase& db) {
    struct Routine {
        QStringList forms;
        bool writes = false;
    };
    QMap<QString, Routine> routines;
    const auto add = [&routines](const QString& name, const QString& source, bool unknown) {
        Routine& r = routines[name.toUpper()];
        const QString upper = source.toUpper();
        r.forms += CReportStatement::SearchForms(upper);
        r.writes = r.writes || unknown || sourceWrites(upper);
    };
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "SELECT TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_SOURCE, RDB$ENGINE_NAME, "
            "TRIM(RDB$PACKAGE_NAME) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        return std::nullopt;
    while (q.next()) {
        const bool packaged = !q.isNull(3);
        // (a packaged routine's source is its package's body)
        add(packaged ? q.value(3).toString() : q.value(0).toString(), columnText(q, 1),
            !q.isNull(2) || (!packaged && q.isNull(1)));
    }
    if (!q.exec(QStringLiteral("SELECT TRIM(RDB$FUNCTION_NAME), RDB$FUNCTION_SOURCE, RDB$ENGINE_NAME, "
                               "TRIM(RDB$PACKAGE_NAME), COALESCE(RDB$LEGACY_FLAG, 0) FROM RDB$FUNCTIONS "
                               "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        return std::nullopt;
    while (q.next()) {
        if (q.value(4).toInt() == 1)
            continue;
        const bool packaged = !q.isNull(3);
        add(packaged ? q.value(3).toString() : q.value(0).toString(), columnText(q, 1),
            !q.isNull(2) || (!packaged && q.isNull(1)));
    }
    if (!q.exec(QStringLiteral(
            "SELECT TRIM(RDB$PACKAGE_NAME), RDB$PACKAGE_HEADER_SOURCE, RDB$PACKAGE_BODY_SOURCE "
            "FROM RDB$PACKAGES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        return std::nullopt;
    while (q.next())
        add(q.value(0).toString(), columnText(q, 1) + QLatin1Char('\n') + columnText(q, 2), q.isNull(2));
    QSet<QString> writing;
    for (auto it = routines.cbegin(); it != routines.cend(); ++it)
        if (it->writes)
            writing.insert(it.key());
    // What calls a routine that may write may write.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = routines.cbegin(); it != routines.cend(); ++it) {
            if (writing.contains(it.key()))
                continue;
            if (namesOneOf(it->forms, writing)) {
                writing.insert(it.key());
                grew = true;
            }
        }
    }
    return writing;
}

// The names (upper-cased) under which readWritingRoutines keeps the database's routines, read
// without their sources: a text that names none of them calls no routine, and needs no more.
// None when the catalogue cannot be read.
std::optional<QSet<QString>> readRoutineNames(const QSqlDatabase& db) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "SELECT TRIM(COALESCE(RDB$PACKAGE_NAME, RDB$PROCEDURE_NAME)) FROM RDB$PROCEDURES "
            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
            "UNION SELECT TRIM(COALESCE(RDB$PACKAGE_NAME, RDB$FUNCTION_NAME)) FROM RDB$FUNCTIONS "
            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(RDB$LEGACY_FLAG, 0) <> 1 "
            "UNION SELECT TRIM(RDB$PACKAGE_NAME) FROM RDB$PACKAGES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        return std::nullopt;
    QSet<QString> names;
    while (q.next())
        names.insert(q.value(0).toString().toUpper());
    return names;
}

} // namespace

bool CDatabase::MayWrite(const QString& select) {
    // Most texts name no routine at all: the sources are read (and weighed) only for one that
    // does, once per connection.
    if (!m_routineNames && IsOpen()) {
        m_routineNames = readRoutineNames(m_db);
        if (!m_routineNames)
            return true;
    }
    const QStringList forms = CReportStatement::SearchForms(select);
    if (m_routineNames && !namesOneOf(forms, *m_routineNames))
        return false;
    if (!m_writingRoutines && IsOpen()) {
        m_writingRoutines = readWritingRoutines(m_db);
        if (!m_writingRoutines)
            return true;
    }
    return m_writingRoutines && namesOneOf(forms, *m_writingRoutines);
}

void CDatabase::ResetMetadata() {
    ++m_metadataSerial;
    m_relations.clear();
    m_selectable.clear();
    m_translated.clear();
    m_constraints.Reset();
    DropKeptReads();
}

namespace {
const qint64 kKeptIdleMs = 5000;
qint64 monotonicMs() { return QDeadlineTimer::current().deadline(); }
} // namespace

std::shared_ptr<CRecordsetStatement> CDatabase::KeptRead(const QString& sql, bool lastCommitted) {
    reattachIfLost();
    if (!IsOpen() || m_inTransaction || m_shortTransaction || m_notKept.contains(sql))
        return nullptr;
    const quint64 now = ++m_keptClock;
    const qint64 at = monotonicMs();
    // A statement a recordset holds is in use even between its runs.
    for (Kept& k : m_kept)
        if (k.statement.use_count() == 1 && k.statement->isPrepared() && k.statement->sql() == sql &&
            k.statement->readsLastCommitted() == lastCommitted) {
            k.statement->close();
            k.used = now;
            k.usedAt = at;
            return k.statement;
        }
    DropIdleKeptReads(kKeptIdleMs);
    const size_t kMost = 32;
    if (m_kept.size() >= kMost) {
        auto oldest = m_kept.end();
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
            if (it->statement.use_count() == 1 && (oldest == m_kept.end() || it->used < oldest->used))
                oldest = it;
        if (oldest == m_kept.end())
            return nullptr;
        m_kept.erase(oldest);
    }
    auto statement = std::make_shared<CRecordsetStatement>(m_db);
    if (!statement->prepareStandalone(sql, MayWrite(sql), lastCommitted)) {
        if (m_notKept.size() > 1000)
            m_notKept.clear();
        m_notKept.insert(sql);
        return nullptr;
    }
    m_kept.push_back({statement, now, at});
    // Where an event loop runs, idle statements go by themselves.
    if (!m_keptTimer && QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread()) {
        m_keptTimer = std::make_unique<QTimer>();
        m_keptTimer->setInterval(int(kKeptIdleMs / 2));
        QObject::connect(m_keptTimer.get(), &QTimer::timeout, [this] { DropIdleKeptReads(kKeptIdleMs); });
    }
    if (m_keptTimer && !m_keptTimer->isActive())
        m_keptTimer->start();
    return statement;
}

std::shared_ptr<CRecordsetStatement> CDatabase::ReadStatement(const QString& sql, bool lastCommitted) {
    reattachIfLost();
    std::shared_ptr<CRecordsetStatement> statement =
        InDriverTransaction() ? TransactionStatement(sql) : KeptRead(sql, lastCommitted);
    if (!statement) {
        statement = std::make_shared<CRecordsetStatement>(m_db);
        statement->prepare(sql);
    }
    return statement;
}

void CDatabase::DropKeptReads() {
    CRecordsetStatement::ForgetProcedureBlocks(m_db);
    m_kept.clear();
    m_inTransactionStatements.clear();
    m_notKept.clear();
    // the routines may change with the schema
    m_writingRoutines.reset();
    m_routineNames.reset();
    if (m_keptTimer)
        m_keptTimer->stop();
}

void CDatabase::DropIdleKeptReads(qint64 idleMs) {
    const qint64 now = monotonicMs();
    std::erase_if(m_kept, [&](const Kept& k) { return k.statement.use_count() == 1 && now - k.usedAt >= idleMs; });
    if (m_kept.empty() && m_keptTimer)
        m_keptTimer->stop();
}

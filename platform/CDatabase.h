#pragma once
// One connection to the Firebird database, the stand-in for the ODBC connection of the
// system's code. Outside an explicit transaction each statement commits on its own.
#include "platform/CConstraintExplainer.h"
#include "platform/WinTypes.h"
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CDBException;
class CRecordsetStatement;
class QTimer;
class QSqlError;

// Where and how to connect. An empty host means the embedded engine (the file is opened
// inside this process).
struct CDatabaseParams {
    QString host;
    int port = 0;
    QString path;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString role;
};

class CDatabase {
public:
    CDatabase();
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;
    virtual ~CDatabase();

    // Opens the connection; throws CDBException when it fails.
    BOOL Open(const CDatabaseParams& params);
    // Opens from an ODBC-style connection text: the keys DBNAME ("host:path" or a path),
    // UID, PWD and ROLE are read, the others are ignored. Throws CDBException on failure.
    BOOL OpenEx(const QString& connect, DWORD options = 0);
    void Close();
    BOOL IsOpen() const;

    BOOL BeginTrans();
    BOOL CommitTrans();
    BOOL Rollback();
    bool IsInTransaction() const { return m_inTransaction; }

    // A write of this layer that may have to be undone runs, outside the caller's
    // transaction, in a short transaction of its own; inside it, behind a savepoint.
    // Begin returns a token for End; End commits (or releases) or rolls back.
    int BeginUndoableWrite();
    void EndUndoableWrite(int token, bool keep);
    // True while a transaction of the driver (the caller's or a short one) is open.
    bool InDriverTransaction() const { return m_inTransaction || m_shortTransaction; }
    BOOL CanTransact() const { return TRUE; }
    BOOL CanUpdate() const { return TRUE; }

    // Runs one statement; throws CDBException on failure. Rows a statement returns are read
    // through (a selectable procedure runs as they are fetched) and dropped. A text bound
    // to a numeric marker reaches the engine as text and is converted exactly.
    void ExecuteSQL(const QString& sql);
    void ExecuteSQL(const QString& sql, const QVariantList& params);

    // The connection as text, without the password.
    QString GetConnect() const;
    QString GetDatabaseName() const { return m_params.path; }
    const CDatabaseParams& Params() const { return m_params; }

    // The Qt connection (for code of our own that needs a bare query). Outside a transaction,
    // after the connection was lost, it attaches again first (see Reattach).
    QSqlDatabase& Connection();

    // After a lost connection (the server stopped or restarted), attaches again with the same
    // parameters: the statements prepared on the old connection go, the metadata is read anew.
    // Each use of the connection outside a transaction does it by itself once a loss was seen;
    // true when the connection is open (again), false when the server does not answer yet.
    // Never throws.
    bool Reattach() noexcept;

    // The system's SQL turned into Firebird SQL (brackets, escapes, procedure calls). Kept
    // per text until the metadata is forgotten (it depends on which procedures select).
    QString TranslateSQL(const QString& sql);

    // Metadata of a table or view (upper-case name as stored), read once and kept.
    struct RelationInfo {
        bool exists = false;
        bool isView = false;
        QStringList primaryKey;        // in key order
        QStringList viewKey;           // a view's key as its description declares it
        QStringList columns;           // in their order
        QHash<QString, bool> nullable; // column -> accepts NULL
        QSet<QString> numeric;         // columns of a number type (a text written there is converted)
        QSet<QString> blob;            // BLOB columns
    };
    const RelationInfo& Relation(const QString& name);
    bool IsProcedureSelectable(const QString& name);
    // True when the text names, anywhere, a routine that may change data: one whose source
    // writes, runs statements or procedures, changes the schema or moves a sequence, one with no
    // source here, or one that calls such a routine (the sources read once per connection).
    bool MayWrite(const QString& select);
    // Forgets the metadata read so far (after the schema changed).
    void ResetMetadata();
    // Changes whenever the metadata read so far is forgotten (ResetMetadata).
    quint64 MetadataSerial() const { return m_metadataSerial; }
    // Changes whenever a transaction begins or ends: statements prepared before are stale.
    quint64 TransactionSerial() const { return m_transactionSerial; }

    // A SELECT that runs outside any transaction of this connection, kept prepared between
    // uses: an idle statement for `sql` (the same object again next time once it is idle), or
    // null when none is there or the text cannot be kept (then prepare one of your own). The
    // holder closes it when done (CRecordsetStatement::close) and lets it go.
    // Each run is a read-only transaction of its own, which writes nothing: a snapshot of the
    // rows committed when it begins, or, with `lastCommitted` (a look-up of a row or a value),
    // each row as last committed, which the engine serves without keeping a snapshot.
    std::shared_ptr<CRecordsetStatement> KeptRead(const QString& sql, bool lastCommitted = false);
    // A statement to read `sql` with, wherever the connection stands: inside a transaction the
    // statement of that transaction (TransactionStatement), outside one a kept read (KeptRead),
    // else, for a text neither can keep, one prepared for this use. The holder closes it.
    // Throws CDBException when the prepare fails.
    std::shared_ptr<CRecordsetStatement> ReadStatement(const QString& sql, bool lastCommitted = false);
    // Inside the connection's transaction (the caller's or a short one of this layer), a
    // statement prepared for `sql` in it: one prepared before and idle again (every holder let
    // it go) when there is one, else a new one, kept for the next. A run over many rows whose
    // sets are opened and written row by row so prepares each text once per transaction.
    // They all go when the transaction ends (a statement prepared in a transaction runs only
    // in it). Null outside a transaction. Throws CDBException when the prepare fails.
    std::shared_ptr<CRecordsetStatement> TransactionStatement(const QString& sql);
    // Lets go of the kept statements (before a change of the schema: a prepared statement
    // keeps the tables it reads in use) and forgets which routines may write.
    void DropKeptReads();
    // Lets go of the kept statements idle for `idleMs` or longer. The connection does it by
    // itself, every few seconds where an event loop runs: a table this program read a while
    // ago must not hold up a change of the schema from another workstation.
    void DropIdleKeptReads(qint64 idleMs);

    // A database exception from a Qt error, keeping the engine's own message.
    static CDBException MakeException(const QSqlError& error);
    // A database exception from the engine's code and text: the text as it stands, after an
    // Italian explanation where the engine's own is English and technical ("Cannot
    // transliterate..."). `column` and `value`, where known, name what caused it. A refusal
    // by a unique or foreign key is marked by its kind and constraint, for
    // ExplainConstraint, which has the connection to tell it in Italian.
    static CDBException EngineException(long code, const QString& text, const QString& column = {},
                                        const QString& value = {});
    // A refusal by a unique or foreign key told in Italian, naming table, field and value
    // from this connection's metadata; the engine's text goes to the error log. Any other
    // exception stays as it is. Never throws.
    void ExplainConstraint(CDBException& e,
                           CConstraintExplainer::Operation op = CConstraintExplainer::Operation::Other) noexcept;
    // The engine's messages of a status vector (ISC_STATUS*), joined by " - ".
    static QString StatusText(const intptr_t* status);

private:
    // Outside a transaction, after a lost connection was seen in this process: the connection
    // is tried and attached again when it is gone. Throws the lost connection's CDBException
    // when the server does not answer.
    void reattachIfLost();
    // Runs a savepoint statement, prepared once per transaction (a save of many rows sets and
    // releases one for each).
    void runSavepoint(const QString& sql);
    // A transaction began or ended: the statements prepared in the last one go.
    void transactionChanged();
    // Closes the connection; `lost` when it is replaced after a loss (what its statements'
    // holders are told).
    void closeConnection(bool lost);

    QSqlDatabase m_db;
    QString m_connectionName;
    CDatabaseParams m_params;
    bool m_inTransaction = false;
    bool m_shortTransaction = false;
    int m_savepoints = 0;
    quint64 m_transactionSerial = 0;
    struct Kept {
        std::shared_ptr<CRecordsetStatement> statement;
        quint64 used = 0;
        qint64 usedAt = 0; // ms on the monotonic clock
    };
    std::vector<Kept> m_kept;
    struct InTransaction {
        std::shared_ptr<CRecordsetStatement> statement;
        quint64 used = 0;
    };
    QMultiHash<QString, InTransaction> m_inTransactionStatements;
    quint64 m_inTransactionClock = 0;
    std::unique_ptr<QTimer> m_keptTimer;
    QSet<QString> m_notKept;
    quint64 m_keptClock = 0;
    QHash<QString, RelationInfo> m_relations;
    quint64 m_metadataSerial = 0;
    QHash<QString, bool> m_selectable;
    QHash<QString, QString> m_translated;
    // Read once per connection (MayWrite), forgotten with the kept reads.
    std::optional<QSet<QString>> m_writingRoutines;
    std::optional<QSet<QString>> m_routineNames;
    CConstraintExplainer m_constraints;
    QHash<QString, std::shared_ptr<CRecordsetStatement>> m_savepointStatements;
    // The process's count of lost connections when this connection was last known alive, and
    // whether it is gone (to be attached again).
    quint64 m_lossesSeen = 0;
    bool m_lost = false;
};

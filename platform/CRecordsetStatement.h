#pragma once
// One statement of the database layer. Qt's Firebird driver prepares and runs it, so that it
// takes part in the connection's transaction; prepared in a driver's transaction whose handle
// is known (CDriverTransaction), it is one of ours on the connection instead, run in the
// transaction of the moment and kept prepared across them (plain markers, no blobs). This
// class reads the engine's own description of it (right after prepare, without running it)
// and fetches its rows into compact storage from the engine's buffers: scaled numbers
// exactly, a CHAR with its declared length, and every fetch error raised instead of ending
// the rows early.
#include "platform/CRecordsetRows.h"
#include <QString>
#include <QVariantList>
#include <QVector>
#include <memory>

class QSqlDatabase;
class QSqlQuery;

// A read-only snapshot transaction of the engine on one connection (beginShared): while it
// is active every run of a standalone statement on that connection goes in it and sees the
// data committed when it began, nothing committed later.
struct CSharedReadTransaction;

class CRecordsetStatement {
public:
    struct Column {
        QString name;     // as the result names it
        QString relation; // the table, view or procedure it comes from; empty for an expression
        QString origin;   // its column there
        int type = 0;     // the engine's type code, without the null bit
        int scale = 0;    // decimals
        int length = 0;   // bytes
        int subType = 0;  // character set of a text, sub type of a blob
        int charLength = 0; // characters of a text
        bool nullable = true;
        CRecordsetRows::Kind kind = CRecordsetRows::kText;
        bool isFixedText = false;
        bool isBlob = false;
        bool isBoolean = false;
        bool isSmall = false; // SMALLINT (or a NUMERIC stored in one)
        bool isInt64 = false;
        bool isFloat = false;
        bool win1252 = false; // fetched in WIN1252 (a wide row)
    };
    enum Type { kSelect = 1, kInsert = 2, kUpdate = 3, kDelete = 4, kDdl = 5, kExecProcedure = 8, kOther = 0 };

    explicit CRecordsetStatement(QSqlDatabase& db);
    ~CRecordsetStatement();
    CRecordsetStatement(const CRecordsetStatement&) = delete;
    CRecordsetStatement& operator=(const CRecordsetStatement&) = delete;

    // Prepares the statement and reads its description; throws CDBException. An EXECUTE
    // PROCEDURE that returns values is run as a block that hands them over as one row
    // (fetched: the procedure runs when the row is fetched), unless told otherwise.
    void prepare(const QString& sql, bool procedureValuesAsRow = true);
    // A SELECT that runs outside the connection's transactions: prepared on the connection
    // itself and kept prepared between runs, each run in a transaction of its own that begins
    // with the run and ends with its rows (or close()). False, and nothing kept, for a text
    // that is not such a SELECT (blob columns or markers, ":name" variables, other
    // statements) or that the engine refuses: prepare() is the way for those.
    // A run is a snapshot of what was committed when it began; with `lastCommitted`, each row
    // is read as last committed when the run reaches it (the same for a read of one row, and
    // the engine keeps no snapshot for it). Unless `mayWrite` (the text names a routine that
    // may change data) its transaction is read-only, which the engine starts and ends without
    // writing anything; a write refused there before a row was handed over runs the run again
    // read-write (a snapshot), and so every later run.
    bool prepareStandalone(const QString& sql, bool mayWrite = false, bool lastCommitted = false);
    // Begins a read-only snapshot transaction on the connection of `db`, in which the runs of
    // the standalone statements of that connection go from now on (instead of one of their
    // own each; a write refused there stays an error) until it ends. One a connection; throws
    // CDBException when the engine refuses it or one is active already.
    static std::shared_ptr<CSharedReadTransaction> beginShared(QSqlDatabase& db);
    // Ends it (it wrote nothing) before its connection closes; the engine closes the cursors
    // still open in it. Never throws; a second call does nothing. Its last holder ends it too.
    static void endShared(CSharedReadTransaction& transaction);
    // True when the runs read each row as last committed (prepareStandalone).
    bool readsLastCommitted() const;
    // True for a statement on its own handle: a standalone SELECT, or one that runs in the
    // driver's transactions (it stays prepared when one ends).
    bool isStandalone() const;
    // True while a run's rows are being read.
    bool isRunning() const;
    // Ends a standalone statement for good (before the connection closes).
    void abandon();
    // The connection `db` closes (on purpose, or replaced by a new attachment after it was
    // lost): every statement made on it lets go of what it holds there while the driver is
    // still there, and is no longer prepared. A run whose rows were being read is cut off:
    // its next fetch throws (the lost connection's error after a loss), it never ends early;
    // a run of a cut-off or unprepared statement throws as well until it is prepared again.
    // The holders see it by isPrepared() and prepare again on the connection as it is now.
    static void ConnectionClosing(const QSqlDatabase& db, bool lost);
    // False after a failed run (prepared again on the next) and once its connection closed.
    bool isPrepared() const;
    const QString& sql() const;
    const QVector<Column>& columns() const;
    const QVector<Column>& parameters() const;
    int type() const;
    // A cursor to fetch from (a SELECT, a selectable procedure, a procedure's values).
    bool returnsRows() const;
    QVector<CRecordsetRows::Kind> kinds() const;
    QVector<int> scales() const;

    // Runs with the values for the "?" markers; a text for a numeric marker goes to the engine
    // as text, so that it converts it exactly or refuses it. Throws CDBException, also when
    // the driver's own commit of a statement outside a transaction fails.
    void exec(const QVariantList& values = {});
    // The next row into `rows` (appended); false after the last one. Throws CDBException
    // when the engine reports an error while fetching.
    bool fetch(CRecordsetRows& rows);
    int rowsAffected();
    // Closes the cursor (the statement stays prepared).
    void close();

    // A value of `rows` (fetched by this statement) as a bare query of Qt's driver gives it:
    // whole numbers as int (a BIGINT as qlonglong, a BOOLEAN as bool), scaled numbers as
    // double, texts, dates and times as such; a NULL as a null of that type.
    QVariant driverValue(const CRecordsetRows& rows, int row, int column) const;

    // The statements this process has prepared so far (checks that a repeated read prepares
    // nothing).
    static quint64 Prepares();
    // Forgets the blocks the procedures' calls on this connection run as (the schema may have
    // changed).
    static void ForgetProcedureBlocks(const QSqlDatabase& db);

    // The transaction serial of the connection while a transaction of its own held the
    // statement (0 when it ran outside one): prepared again once that transaction ended.
    quint64 boundSerial = 0;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

#pragma once
// One connection to the Firebird database, the stand-in for the ODBC connection of the
// system's code. Outside an explicit transaction each statement commits on its own.
#include "platform/WinTypes.h"
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class CDBException;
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
    BOOL CanTransact() const { return TRUE; }
    BOOL CanUpdate() const { return TRUE; }

    // Runs one statement that returns no rows; throws CDBException on failure.
    void ExecuteSQL(const QString& sql);
    void ExecuteSQL(const QString& sql, const QVariantList& params);

    // The connection as text, without the password.
    QString GetConnect() const;
    QString GetDatabaseName() const { return m_params.path; }
    const CDatabaseParams& Params() const { return m_params; }

    // The Qt connection (for code of our own that needs a bare query).
    QSqlDatabase& Connection() { return m_db; }

    // The system's SQL turned into Firebird SQL (brackets, escapes, procedure calls).
    QString TranslateSQL(const QString& sql);

    // Metadata of a table or view (upper-case name as stored), read once and kept.
    struct RelationInfo {
        bool exists = false;
        bool isView = false;
        QStringList primaryKey;         // in key order
        QStringList viewKey;            // a view's key as its description declares it
        QHash<QString, bool> nullable;  // column -> accepts NULL
        QSet<QString> wideNumeric;      // NUMERIC/DECIMAL columns stored in 64 bits, with decimals
    };
    const RelationInfo& Relation(const QString& name);
    bool IsProcedureSelectable(const QString& name);
    // Forgets the metadata read so far (after the schema changed).
    void ResetMetadata();
    // Changes whenever a transaction begins or ends: statements prepared before are stale.
    quint64 TransactionSerial() const { return m_transactionSerial; }

    // A database exception from a Qt error, keeping the engine's own message.
    static CDBException MakeException(const QSqlError& error);

private:
    QSqlDatabase m_db;
    QString m_connectionName;
    CDatabaseParams m_params;
    bool m_inTransaction = false;
    quint64 m_transactionSerial = 0;
    QHash<QString, RelationInfo> m_relations;
    QHash<QString, bool> m_selectable;
};

#pragma once
// The one way our code runs a statement of its own: "?" markers with the values bound in order,
// the statement the connection keeps for the text (inside a transaction the one prepared in it,
// outside one a kept read or one prepared for this use), run in the caller's transaction, and
// every database error raised as CDBException with the engine's text. Held across runs, it is
// prepared once: a process that writes many rows makes one per text and runs it per row.
#include "platform/CRecordsetRows.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <memory>

class CDatabase;
class CRecordsetStatement;

class CSqlStatement {
public:
    // Prepares `sql`; throws CDBException when the engine refuses it.
    CSqlStatement(CDatabase* database, const QString& sql);
    ~CSqlStatement();
    CSqlStatement(const CSqlStatement&) = delete;
    CSqlStatement& operator=(const CSqlStatement&) = delete;

    // Runs with the values; the rows a write changed. A refusal by a key is told in Italian. A procedure that hands values back runs
    // too, its values readable with Value() afterwards.
    int Run(const QVariantList& values = {});
    // Runs and stands before its first row: Next() steps onto each.
    void Open(const QVariantList& values = {});
    // Onto the next row of the last Open; false after the last one (the cursor is closed).
    bool Next();
    // A column of the current row as a bare query of Qt's driver gives it.
    QVariant Value(int column) const;
    // Runs and reads its first row: false when there is none. The cursor is closed after it.
    bool First(const QVariantList& values = {});
    // Runs and reads every row into `rows`, its columns set to the result's: texts and scaled
    // numbers exact, as a recordset holds them. The cursor is closed after it.
    void Read(const QVariantList& values, CRecordsetRows& rows);
    // Closes the cursor of the last Open (the statement stays prepared).
    void Close();
    // The names of the columns it reads, in order, as the result names them.
    QStringList ColumnNames() const;

    // One run of `sql`: the rows it changed.
    static int Exec(CDatabase* database, const QString& sql, const QVariantList& values = {});
    // Every row of `sql`, each value as Qt's driver gives it.
    static QVector<QVariantList> Rows(CDatabase* database, const QString& sql, const QVariantList& values = {});
    // Every row of `sql` into `rows`, as Read reads them.
    static void Read(CDatabase* database, const QString& sql, const QVariantList& values, CRecordsetRows& rows);
    // The first column of the first row of `sql`; an invalid value when there is no row.
    static QVariant Scalar(CDatabase* database, const QString& sql, const QVariantList& values = {});
    // "?, ?, ?" for n values (an IN list or a VALUES list bound value by value).
    static QString Markers(int n);

private:
    // The connection's statement for the text in the transaction of the moment.
    CRecordsetStatement& statement();

    CDatabase* m_database;
    QString m_sql;
    std::shared_ptr<CRecordsetStatement> m_statement;
    quint64 m_serial = 0;
    CRecordsetRows m_rows;
    bool m_open = false;
};

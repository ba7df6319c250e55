#include "platform/CSqlStatement.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CRecordsetStatement.h"
#include <QStringList>

CSqlStatement::CSqlStatement(CDatabase* database, const QString& sql)
    : m_database(database), m_sql(database->TranslateSQL(sql)) {
    statement();
}

CSqlStatement::~CSqlStatement() {
    Close();
}

CRecordsetStatement& CSqlStatement::statement() {
    // A statement runs in the transaction it was got for (or outside any): after a transaction
    // began or ended it is got again, and the connection hands back the one it keeps for the
    // text there, so a statement held across a process's transactions is prepared once in each.
    // So too once its connection closed under it (attached again after a loss): it is got
    // on the connection as it is now.
    if (!m_statement || m_serial != m_database->TransactionSerial() || !m_statement->isPrepared()) {
        Close();
        m_statement.reset();
        m_serial = m_database->TransactionSerial();
        m_statement = m_database->ReadStatement(m_sql);
        m_rows.setColumns(m_statement->kinds(), m_statement->scales());
    }
    return *m_statement;
}

int CSqlStatement::Run(const QVariantList& values) {
    CRecordsetStatement& s = statement();
    Close();
    try {
        s.exec(values);
    } catch (CDBException& e) {
        // a refusal by a key, told in Italian
        m_database->ExplainConstraint(e, s.type() == CRecordsetStatement::kDelete ? CConstraintExplainer::Operation::Delete
                                         : s.type() == CRecordsetStatement::kUpdate
                                             ? CConstraintExplainer::Operation::Update
                                             : CConstraintExplainer::Operation::Other);
        throw;
    }
    m_rows.clear();
    if (!s.returnsRows()) {
        const int changed = s.rowsAffected();
        s.close();
        return changed;
    }
    // a procedure's values come as one row, and the procedure runs when it is fetched
    try {
        s.fetch(m_rows);
    } catch (...) {
        s.close();
        throw;
    }
    s.close();
    return 0;
}

void CSqlStatement::Open(const QVariantList& values) {
    CRecordsetStatement& s = statement();
    Close();
    s.exec(values);
    m_open = true;
}

bool CSqlStatement::Next() {
    if (!m_open)
        return false;
    m_rows.clear();
    bool row = false;
    try {
        row = m_statement->fetch(m_rows);
    } catch (...) {
        Close();
        throw;
    }
    if (!row)
        Close();
    return row;
}

QVariant CSqlStatement::Value(int column) const {
    if (m_rows.rowCount() == 0 || column < 0 || column >= m_rows.columnCount())
        return {};
    return m_statement->driverValue(m_rows, 0, column);
}

bool CSqlStatement::First(const QVariantList& values) {
    Open(values);
    const bool row = Next();
    Close();
    return row;
}

void CSqlStatement::Read(const QVariantList& values, CRecordsetRows& rows) {
    CRecordsetStatement& s = statement();
    Close();
    rows.setColumns(s.kinds(), s.scales());
    try {
        s.exec(values);
        while (s.fetch(rows)) {
        }
    } catch (...) {
        s.close();
        throw;
    }
    s.close();
}

void CSqlStatement::Close() {
    if (m_open && m_statement)
        m_statement->close();
    m_open = false;
}

QStringList CSqlStatement::ColumnNames() const {
    QStringList names;
    for (const CRecordsetStatement::Column& column : m_statement->columns())
        names << column.name;
    return names;
}

int CSqlStatement::Exec(CDatabase* database, const QString& sql, const QVariantList& values) {
    return CSqlStatement(database, sql).Run(values);
}

void CSqlStatement::Read(CDatabase* database, const QString& sql, const QVariantList& values,
                         CRecordsetRows& rows) {
    CSqlStatement(database, sql).Read(values, rows);
}

QVariant CSqlStatement::Scalar(CDatabase* database, const QString& sql, const QVariantList& values) {
    CSqlStatement statement(database, sql);
    return statement.First(values) ? statement.Value(0) : QVariant();
}

QString CSqlStatement::Markers(int n) {
    QStringList markers;
    for (int i = 0; i < n; ++i)
        markers << QStringLiteral("?");
    return markers.join(QStringLiteral(", "));
}

QVector<QVariantList> CSqlStatement::Rows(CDatabase* database, const QString& sql, const QVariantList& values) {
    CSqlStatement statement(database, sql);
    QVector<QVariantList> rows;
    statement.Open(values);
    while (statement.Next()) {
        QVariantList row;
        const int columns = statement.m_rows.columnCount();
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
            row << statement.Value(column);
        rows << row;
    }
    return rows;
}

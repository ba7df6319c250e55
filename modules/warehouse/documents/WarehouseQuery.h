#pragma once
// The reads of the warehouse windows: the values bound in order, every row read at once; an
// error of the connection comes back as the database's exception.
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CRecordsetRows.h"
#include "platform/CRecordsetStatement.h"

#include <QVariantList>
#include <QVector>
#include <memory>

namespace warehouse_query {

// Runs `statement` with `binds` and fetches all its rows into `rows`; the statement is closed
// whatever happens.
inline void LeggiDa(CRecordsetStatement& statement, const QVariantList& binds, CRecordsetRows& rows) {
    rows.setColumns(statement.kinds(), statement.scales());
    try {
        statement.exec(binds);
        while (statement.fetch(rows)) {
        }
    } catch (...) {
        statement.close();
        throw;
    }
    statement.close();
}

// The same read into `rows`, its text kept prepared by the connection from one use to the next
// (a window opened again prepares nothing): outside a transaction as a read of its own, inside
// one as a statement of that transaction; a statement of its own where none can be kept.
inline void Leggi(CDatabase* database, const QString& sql, const QVariantList& binds, CRecordsetRows& rows) {
    LeggiDa(*database->ReadStatement(sql), binds, rows);
}

// The rows of a read, walked as a forward-only query of Qt's driver walks them: next() moves
// to the following row, value(column) gives the column as the driver gives it.
class Righe {
public:
    bool next() { return ++m_row < static_cast<int>(m_values.size()); }
    QVariant value(int column) const {
        return m_row >= 0 && m_row < static_cast<int>(m_values.size()) ? m_values[m_row].value(column)
                                                                       : QVariant();
    }

private:
    friend Righe Esegui(CDatabase* database, const QString& sql, const QVariantList& binds);
    QVector<QVariantList> m_values;
    int m_row = -1;
};

// The rows of the SELECT read as Leggi reads them (outside a transaction in a read-only one of
// their own, which writes nothing; inside the caller's in it).
inline Righe Esegui(CDatabase* database, const QString& sql, const QVariantList& binds) {
    const std::shared_ptr<CRecordsetStatement> statement = database->ReadStatement(sql);
    CRecordsetRows rows;
    LeggiDa(*statement, binds, rows);
    Righe out;
    out.m_values.reserve(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row) {
        QVariantList values;
        values.reserve(rows.columnCount());
        for (int column = 0; column < rows.columnCount(); ++column)
            values << statement->driverValue(rows, row, column);
        out.m_values << values;
    }
    return out;
}

} // namespace warehouse_query

#pragma once
// The statements the payment processes run for every instalment: prepared once per run on
// the process's connection, values bound. A failure raises CDBException with the engine's text.
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>

class CDatabase;
class QComboBox;
class QWidget;

namespace effetto_sql {

class CStatement {
public:
    CStatement(CDatabase* db, const QString& sql);
    // Runs with the values; the rows the statement changed.
    int Run(const QVariantList& values);
    QSqlQuery& Query() { return m_query; }

private:
    QSqlQuery m_query;
};

// A key as the tables store it: NULL below 1.
QVariant Key(long id);

// Fills a combo box from a statement with bound values: text column 1, data column 0; a
// database error is shown to the user and the combo keeps what was read.
void RiempiCombo(QWidget* owner, QComboBox* combo, CDatabase* db, const QString& sql, const QVariantList& values);

// "?, ?, ?" for n values.
QString Markers(int n);

} // namespace effetto_sql

class CProcessClass;

namespace effetto_sql {
// Runs the writes of a process all or nothing (a transaction of its own, or a savepoint in
// the caller's); a database error is shown with the engine's text and gives false.
bool TuttoONiente(CProcessClass& process, const std::function<void()>& scritture);
} // namespace effetto_sql

namespace effetto_sql {
// Stores a payment with everything it brings along (its links, the down-payment split, the
// closing or reopening of its instalments, its cash-journal entry) in one write: kept only
// when every step answers true; any failure takes all of it back, the user is told that
// nothing was saved, and the answer is false.
bool Registrazione(CProcessClass& process, const std::function<bool()>& passi);
} // namespace effetto_sql

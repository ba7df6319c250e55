#pragma once
// What the payment processes share: keys as the tables store them, a combo filled from a
// statement, and their all-or-nothing writes. Their statements are CSqlStatement's.
#include <QString>
#include <QVariantList>
#include <functional>

class CDatabase;
class QComboBox;
class QWidget;

namespace effetto_sql {

// A key as the tables store it: NULL below 1.
QVariant Key(long id);

// Fills a combo box from a statement with bound values: text column 1, data column 0; a
// database error is shown to the user and the combo keeps what was read.
void RiempiCombo(QWidget* owner, QComboBox* combo, CDatabase* db, const QString& sql, const QVariantList& values);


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

#pragma once
// What the pricing tables' windows share: who still uses a record before it goes, a list's
// row chosen alone, the busy cursor while they work.
#include <QString>
#include <QStringList>
#include <QVariantList>

class CDatabase;
class CDorvoListCtrl;

namespace PricingUi {

// The names the query's first column gives (at most `limit`), for the message that refuses
// to delete what they use. `select` is "SELECT <name> FROM <table>", the filter binds params.
QStringList UsedBy(CDatabase* database, const char* select, const QString& filter, const QVariantList& params,
                   const QString& sort, int limit = 5);
// "ATTENZIONE!\n\nImpossibile eliminare <what>: è utilizzato da <kind>:\n<names>" with "..."
// after the names when there may be more.
QString UsedByMessage(const QString& what, const QString& kind, const QStringList& names, int limit = 5);
void BeginTransaction(CDatabase* database);
// Commits, or rolls back what the transaction wrote.
void EndTransaction(CDatabase* database, bool commit);
// Runs `work` in a transaction of its own: committed when it returns true, rolled back when it
// returns false or throws (the exception goes on to the caller). Returns what `work` returned.
template <class TWork> bool InTransaction(CDatabase* database, TWork work);
// Makes the row the only one selected, focused and scrolled into view.
void SelectOnly(CDorvoListCtrl& list, int row);

// The busy cursor for as long as it lives.
class CBusyCursor {
public:
    CBusyCursor();
    ~CBusyCursor();
    CBusyCursor(const CBusyCursor&) = delete;
    CBusyCursor& operator=(const CBusyCursor&) = delete;
};

template <class TWork> bool InTransaction(CDatabase* database, TWork work) {
    BeginTransaction(database);
    bool done = false;
    try {
        done = work();
    } catch (...) {
        EndTransaction(database, false);
        throw;
    }
    EndTransaction(database, done);
    return done;
}

} // namespace PricingUi

#pragma once
// The rule of every save that writes more than one row: all of its rows or none. With no
// transaction open the save runs in one of its own, committed when it is kept; inside the
// caller's transaction it runs behind a savepoint, so that a failure takes back its own rows
// and leaves the caller's transaction open for the caller to decide. An object's
// transaction-controller flag plays no part in it.
#include <utility>

class CDatabase;

class CAllOrNothingWrite {
public:
    // Begins the transaction or sets the savepoint; throws CDBException when it cannot.
    explicit CAllOrNothingWrite(CDatabase* database);
    CAllOrNothingWrite(const CAllOrNothingWrite&) = delete;
    CAllOrNothingWrite& operator=(const CAllOrNothingWrite&) = delete;
    // Takes back whatever was neither kept nor undone (a step threw); never throws.
    ~CAllOrNothingWrite();

    // Keeps the rows: commits the transaction of its own or releases the savepoint. When
    // that fails everything is taken back and CDBException is thrown.
    void Keep();
    // Takes the rows back now; never throws.
    void Undo();
    // Whether the write began the connection's transaction itself.
    bool IsOwnTransaction() const { return m_own; }

    // Runs `steps` (answering bool) all or nothing: kept when it answers true, taken back
    // when it answers false or throws (the exception goes on to the caller).
    template <class Steps> static bool Run(CDatabase* database, Steps&& steps) {
        CAllOrNothingWrite write(database);
        if (!steps()) {
            write.Undo();
            return false;
        }
        write.Keep();
        return true;
    }
    // Runs `steps` as Run does; `key`, which the steps may set to a new key, is set back to
    // what it was unless they are kept.
    template <class Steps> static bool RunWithKey(CDatabase* database, long& key, Steps&& steps) {
        const long before = key;
        try {
            if (Run(database, std::forward<Steps>(steps)))
                return true;
        } catch (...) {
            key = before;
            throw;
        }
        key = before;
        return false;
    }

private:
    CDatabase* m_database = nullptr;
    bool m_own = false;
    int m_savepoint = 0;
    bool m_done = false;
};

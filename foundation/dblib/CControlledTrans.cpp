#include "dblib/CControlledTrans.h"

#include "platform/CDatabase.h"

void CControlledTrans::Begin(CDatabase* database, bool allowed) {
    if (!allowed || !database)
        return;
    if (database->IsInTransaction()) {
        ++m_joined;
        return;
    }
    // Joins whose end never came (an error between begin and commit) belonged to a transaction
    // that is over: this begin owns the new one.
    m_joined = 0;
    database->BeginTrans();
}

void CControlledTrans::Commit(CDatabase* database, bool allowed) {
    if (!allowed || !database)
        return;
    if (m_joined > 0) {
        --m_joined;
        return;
    }
    database->CommitTrans();
}

void CControlledTrans::Rollback(CDatabase* database, bool allowed) {
    if (!allowed || !database)
        return;
    if (m_joined > 0) {
        --m_joined; // the one who began it decides
        return;
    }
    database->Rollback();
}

#include "dblib/CControlledTrans.h"

#include "platform/CDatabase.h"

void CControlledTrans::Begin(CDatabase* database, bool allowed) {
    if (!allowed || !database)
        return;
    if (database->IsInTransaction()) {
        ++m_joined;
        return;
    }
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

#include "dblib/CAllOrNothingWrite.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"

CAllOrNothingWrite::CAllOrNothingWrite(CDatabase* database) : m_database(database) {
    if (!m_database)
        throw CDBException(-1, QStringLiteral("Nessuna connessione alla base dati."));
    m_own = !m_database->IsInTransaction();
    if (m_own)
        m_database->BeginTrans();
    else
        m_savepoint = m_database->BeginUndoableWrite();
}

CAllOrNothingWrite::~CAllOrNothingWrite() {
    Undo();
}

void CAllOrNothingWrite::Keep() {
    if (m_done)
        return;
    m_done = true;
    try {
        if (m_own)
            m_database->CommitTrans();
        else
            m_database->EndUndoableWrite(m_savepoint, true);
    } catch (const CDBException&) {
        // A commit that failed leaves the transaction to be rolled back; a release that
        // failed leaves the rows behind the savepoint, still to be taken back.
        try {
            if (m_own)
                m_database->Connection().rollback(); // the connection no longer counts it as open
            else
                m_database->EndUndoableWrite(m_savepoint, false);
        } catch (const CDBException&) {
        }
        throw;
    }
}

void CAllOrNothingWrite::Undo() {
    if (m_done)
        return;
    m_done = true;
    try {
        if (m_own) {
            if (m_database->IsInTransaction())
                m_database->Rollback();
        } else {
            m_database->EndUndoableWrite(m_savepoint, false);
        }
    } catch (const CDBException&) {
        // Nothing more can be done here: the engine drops what a lost connection left.
    }
}

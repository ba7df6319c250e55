/*
 * Measures by difference: the constructor finds what one reading adds to the counters, Start keeps
 * a baseline, and Since reads again and subtracts both. Only one reading's cost is taken off, so a
 * second Since without a new Start also counts the first one's reading.
 */
#include "platform/testing/CEngineActivity.h"
#include "platform/CRecordsetRows.h"
#include "platform/CRecordsetStatement.h"
#include <gtest/gtest.h>

CEngineActivity::CEngineActivity(const CDatabaseParams& params) {
    m_watch.Open(params);
    // Two readings with nothing between: what a reading costs by itself.
    read();
    // The reading before this one is discarded, keeping first-use costs out of the difference.
    const Reading a = read();
    const Reading b = read();
    m_ownTransactions = b.nextTransaction - a.nextTransaction;
    m_ownReads = b.recordReads - a.recordReads;
    Start();
}

CEngineActivity::~CEngineActivity() = default;

CEngineActivity::Reading CEngineActivity::read() {
    // The statement the watching connection keeps: each reading a read-only transaction of its
    // own, whose monitoring snapshot is taken then.
    std::shared_ptr<CRecordsetStatement> statement = m_watch.ReadStatement(
        QStringLiteral("SELECT D.MON$NEXT_TRANSACTION, I.MON$PAGE_WRITES, R.MON$RECORD_SEQ_READS + "
                       "R.MON$RECORD_IDX_READS FROM MON$DATABASE D JOIN MON$IO_STATS I ON I.MON$STAT_ID = "
                       "D.MON$STAT_ID JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = D.MON$STAT_ID"),
        true);
    CRecordsetRows rows;
    rows.setColumns(statement->kinds(), statement->scales());
    statement->exec();
    while (statement->fetch(rows)) {
    }
    statement->close();
    Reading r;
    EXPECT_EQ(rows.rowCount(), 1);
    // Without exactly one row the test is marked failed and the reading stays all zero.
    if (rows.rowCount() == 1) {
        r.nextTransaction = rows.intValue(0, 0);
        r.pageWrites = rows.intValue(0, 1);
        r.recordReads = rows.intValue(0, 2);
    }
    return r;
}

void CEngineActivity::Start() {
    m_start = read();
    // Taken after the reading here but before it in Since, so statements prepared by either
    // reading are not counted.
    m_prepares = CRecordsetStatement::Prepares();
}

CEngineActivity::Counts CEngineActivity::Since() {
    const quint64 prepares = CRecordsetStatement::Prepares();
    const Reading now = read();
    Counts c;
    c.prepares = prepares - m_prepares;
    // With a start of 100, now 104 and 1 for a reading, the result is 3.
    c.transactions = now.nextTransaction - m_start.nextTransaction - m_ownTransactions;
    c.pageWrites = now.pageWrites - m_start.pageWrites;
    c.recordReads = now.recordReads - m_start.recordReads - m_ownReads;
    return c;
}

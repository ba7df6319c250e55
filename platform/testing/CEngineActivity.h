#pragma once
// What the engine did between two readings: the statements this process prepared, the
// transactions started on the database, the pages written to it and the table rows read (by
// any connection). It reads the engine's monitoring tables on a connection of its own, whose
// own readings it leaves out.
#include "platform/CDatabase.h"
#include <QtGlobal>

class CEngineActivity {
public:
    explicit CEngineActivity(const CDatabaseParams& params);
    ~CEngineActivity();

    struct Counts {
        quint64 prepares = 0;
        qint64 transactions = 0;
        qint64 pageWrites = 0;
        // Rows of tables read, in their natural order or through an index.
        qint64 recordReads = 0;
    };
    // Starts counting from now.
    void Start();
    // What happened since Start.
    Counts Since();

private:
    struct Reading {
        qint64 nextTransaction = 0;
        qint64 pageWrites = 0;
        qint64 recordReads = 0;
    };
    Reading read();

    CDatabase m_watch;
    qint64 m_ownTransactions = 0; // the transactions of one reading
    qint64 m_ownReads = 0;        // the rows one reading reads
    quint64 m_prepares = 0;
    Reading m_start;
};

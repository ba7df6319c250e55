/*
 * Runs the procedure on its own thread; the destructor waits for that thread.
 */
#include "exchange/core/CExchangeWorker.h"
#include "exchange/core/CDorvoImport.h"
#include "exchange/core/CExchangeChannel.h"

CExchangeWorker::CExchangeWorker(CDorvoImport* procedure, CExchangeChannel* channel, QObject* parent)
    : QThread(parent), m_procedure(procedure), m_channel(channel) {}

CExchangeWorker::~CExchangeWorker() {
    wait();
}

void CExchangeWorker::run() {
    const bool result = m_procedure->Start();
    // Stored before the end is posted, so a receiver told of it already finds the result.
    m_result.store(result);
    m_channel->PostEnd(result);
}

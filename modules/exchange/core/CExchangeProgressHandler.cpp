/*
 * Turns each progress call into a small change of the channel's CExchangeProgress, touching only
 * the fields it names, so the other bar keeps its state. The lambdas hold their arguments by
 * reference, so PostProgress has to apply them before it returns.
 */
#include "exchange/core/CExchangeProgressHandler.h"
#include "exchange/core/CExchangeChannel.h"

void CExchangeProgressHandler::ProgressTotalSetText(const QString& text) {
    m_channel->PostProgress([&](CExchangeProgress& p) { p.totalText = text; });
}

void CExchangeProgressHandler::ProgressTotalSetRange(int lower, int upper) {
    // Both bounds travel in one change, so no state with only one of them new is posted.
    m_channel->PostProgress([&](CExchangeProgress& p) {
        p.totalLower = lower;
        p.totalUpper = upper;
    });
}

void CExchangeProgressHandler::ProgressTotalSetPos(int position) {
    m_channel->PostProgress([&](CExchangeProgress& p) { p.totalPos = position; });
}

void CExchangeProgressHandler::ProgressPartialSetText(const QString& text) {
    m_channel->PostProgress([&](CExchangeProgress& p) { p.partialText = text; });
}

void CExchangeProgressHandler::ProgressPartialSetRange(int lower, int upper) {
    m_channel->PostProgress([&](CExchangeProgress& p) {
        p.partialLower = lower;
        p.partialUpper = upper;
    });
}

void CExchangeProgressHandler::ProgressPartialSetPos(int position) {
    m_channel->PostProgress([&](CExchangeProgress& p) { p.partialPos = position; });
}

/*
 * Passes each log line and its level unchanged to the channel.
 */
#include "exchange/core/CExchangeLogHandler.h"
#include "exchange/core/CExchangeChannel.h"

void CExchangeLogHandler::Log(const QString& text, int level) {
    m_channel->PostLog(text, level);
}

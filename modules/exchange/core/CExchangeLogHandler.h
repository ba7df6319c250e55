#pragma once
// The log lines of a run, posted to the receiver of the channel (the transfer dialog).
#include "exchange/core/IExchangeLogHandler.h"

class CExchangeChannel;

class CExchangeLogHandler : public IExchangeLogHandler {
public:
    explicit CExchangeLogHandler(CExchangeChannel* channel) : m_channel(channel) {}
    void Log(const QString& text, int level) override;

private:
    CExchangeChannel* m_channel;
};

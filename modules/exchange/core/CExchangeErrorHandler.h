#pragma once
// The errors of a run, posted to the receiver of the channel; the question whether to go on
// after one is asked on the GUI thread through the message function, the worker waiting.
#include "exchange/core/IExchangeErrorHandler.h"

class CExchangeChannel;

class CExchangeErrorHandler : public IExchangeErrorHandler {
public:
    explicit CExchangeErrorHandler(CExchangeChannel* channel) : m_channel(channel) {}
    void Error(const QString& text, int level) override;
    bool ContinueOnError(const QString& text, int level) override;

private:
    CExchangeChannel* m_channel;
};

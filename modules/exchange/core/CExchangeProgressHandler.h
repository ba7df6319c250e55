#pragma once
// The progress of a run, kept by the channel as its latest state and shown by the receiver.
#include "exchange/core/IExchangeProgressHandler.h"

class CExchangeChannel;

class CExchangeProgressHandler : public IExchangeProgressHandler {
public:
    explicit CExchangeProgressHandler(CExchangeChannel* channel) : m_channel(channel) {}
    void ProgressTotalSetText(const QString& text) override;
    void ProgressTotalSetRange(int lower, int upper) override;
    void ProgressTotalSetPos(int position) override;
    void ProgressPartialSetText(const QString& text) override;
    void ProgressPartialSetRange(int lower, int upper) override;
    void ProgressPartialSetPos(int position) override;

private:
    CExchangeChannel* m_channel;
};

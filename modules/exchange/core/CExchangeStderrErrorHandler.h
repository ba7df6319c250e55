#pragma once
// The errors of a run without a window, written to the error output; it always goes on.
#include "exchange/core/IExchangeErrorHandler.h"

class CExchangeStderrErrorHandler : public IExchangeErrorHandler {
public:
    void Error(const QString& text, int level) override;
    bool ContinueOnError(const QString&, int) override { return true; }
};

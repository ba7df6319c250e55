#pragma once
// What a transfer's reports reach on the GUI thread (the transfer dialog): log and error
// lines in the order they were written, the progress bars' latest state, and, after the
// last line, the end of the run.
#include "exchange/core/CExchangeProgress.h"
#include <QString>

class IExchangeReceiver {
public:
    virtual ~IExchangeReceiver() = default;
    virtual void OnExchangeLog(const QString& text, int level) = 0;
    virtual void OnExchangeError(const QString& text, int level) = 0;
    virtual void OnExchangeProgress(const CExchangeProgress& progress) = 0;
    virtual void OnExchangeEnd(bool result) = 0;
};

#pragma once
// Where a transfer reports its progress: the steps of the whole transfer ("total") and the
// progress of the current step ("partial", for HTTP transfers in bytes).
#include <QString>

class IExchangeProgressHandler {
public:
    virtual ~IExchangeProgressHandler() = default;
    virtual void ProgressTotalSetText(const QString& text) = 0;
    virtual void ProgressTotalSetRange(int lower, int upper) = 0;
    virtual void ProgressTotalSetPos(int position) = 0;
    virtual void ProgressPartialSetText(const QString& text) = 0;
    virtual void ProgressPartialSetRange(int lower, int upper) = 0;
    virtual void ProgressPartialSetPos(int position) = 0;
};

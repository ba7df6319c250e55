#pragma once
// Where a transfer reports its errors, and whom it asks whether to go on after one.
#include <QString>

class IExchangeErrorHandler {
public:
    virtual ~IExchangeErrorHandler() = default;
    virtual void Error(const QString& text, int level) = 0;
    virtual bool ContinueOnError(const QString& text, int level) = 0;
};

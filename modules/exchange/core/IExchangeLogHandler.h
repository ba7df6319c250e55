#pragma once
// Where a transfer writes its log lines; the level is 0 for information, 2 for a failed
// step, 3 for a failed run.
#include <QString>

class IExchangeLogHandler {
public:
    virtual ~IExchangeLogHandler() = default;
    virtual void Log(const QString& text, int level) = 0;
};

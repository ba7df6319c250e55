#pragma once
// The log lines of a run without a window, written to a file (levels are not written).
#include "exchange/core/IExchangeLogHandler.h"
#include <QFile>

class CExchangeFileLogHandler : public IExchangeLogHandler {
public:
    // Creates the file anew; when it cannot, says so on the error output and writes nothing.
    explicit CExchangeFileLogHandler(const QString& path);
    ~CExchangeFileLogHandler() override;
    void Log(const QString& text, int level) override;

private:
    QFile m_file;
};

/*
 * Writes each error as one line, in the local encoding, to stderr.
 */
#include "exchange/core/CExchangeStderrErrorHandler.h"
#include <cstdio>

void CExchangeStderrErrorHandler::Error(const QString& text, int) {
    const QByteArray line = text.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

/*
 * Writes a run's log lines to one file: the constructor opens it and Log adds each text as a UTF-8
 * line.
 */
#include "exchange/core/CExchangeFileLogHandler.h"
#include <cstdio>

CExchangeFileLogHandler::CExchangeFileLogHandler(const QString& path) : m_file(path) {
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        const QByteArray line = "Errore apertura log file" + path.toLocal8Bit() + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    }
}

CExchangeFileLogHandler::~CExchangeFileLogHandler() = default;

void CExchangeFileLogHandler::Log(const QString& text, int) {
    if (!m_file.isOpen())
        return;
    m_file.write(text.toUtf8());
    m_file.write("\n");
    // Flushed per line, so lines already logged outlast an abrupt end.
    m_file.flush();
}

/*
 * Gathers text in memory as Windows-1252 bytes and passes them to the file in blocks, once 64 KiB
 * have gathered or when Flush or Close is called.
 */
#include "exchange/driver/CExchangeTextFile.h"
#include "platform/CCp1252.h"
#include <cerrno>

namespace {
constexpr qsizetype kTextFileBuffer = 64 * 1024;
} // namespace

bool CExchangeTextFile::Open(const QString& path, bool append) {
    Close();
    m_file.setFileName(path);
    // Always appending: what another writer added to the file meanwhile is never overwritten.
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | QIODevice::Append | (append ? QIODevice::OpenMode{} : QIODevice::Truncate);
    // Cleared first, so that an old errno is not taken for the cause; EACCES stands in when the
    // failed open sets none.
    errno = 0;
    if (!m_file.open(mode)) {
        m_errno = errno ? errno : EACCES;
        return false;
    }
    m_errno = 0;
    return true;
}

void CExchangeTextFile::Write(const QString& text) {
    CCp1252::Append(text, m_buffer);
    if (m_buffer.size() >= kTextFileBuffer)
        Flush();
}

bool CExchangeTextFile::Flush() {
    if (m_buffer.isEmpty() || !m_file.isOpen())
        return true;
    const bool written = m_file.write(m_buffer) == m_buffer.size() && m_file.flush();
    // Emptied after a failed write too; only the result and m_errno keep the failure.
    m_buffer.clear();
    if (!written)
        m_errno = errno ? errno : EIO;
    return written;
}

bool CExchangeTextFile::Close() {
    if (!m_file.isOpen())
        return true;
    const bool flushed = Flush();
    m_file.close();
    return flushed;
}

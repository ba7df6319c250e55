/*
 * Builds the display's error texts and throws them as exceptions.
 */
#include "devices/CCustomerDisplayException.h"
#include <algorithm>
#include <cstring>

// The UTF-8 copy is kept as a member because what() returns a pointer into it. It holds the
// message alone, without the system error line.
CCustomerDisplayException::CCustomerDisplayException(const QString& message, std::uint32_t code)
    : m_strMessage(message), m_nCode(code), m_what(message.toUtf8()) {}

QString CCustomerDisplayException::GetErrorMessage() const {
    QString text = m_strMessage;
    // Codes are errno values; "no system error" and 0 have no text.
    if (m_nCode != NoSystemError && m_nCode != 0 && m_nCode < 4096)
        text += QStringLiteral("\nSYSTEM ERROR: %1 - %2")
                    .arg(m_nCode, 0, 16)
                    .arg(QString::fromLocal8Bit(std::strerror(int(m_nCode))));
    return text;
}

bool CCustomerDisplayException::GetErrorMessage(char* buffer, unsigned max, unsigned* helpContext) const {
    if (!buffer || max == 0)
        return false;
    if (helpContext)
        *helpContext = 0;
    const QByteArray text = GetErrorMessage().toUtf8();
    // One byte is held back for the terminator: with max 5, "Errore" is cut to "Erro".
    const size_t n = std::min<size_t>(size_t(text.size()), max - 1);
    std::memcpy(buffer, text.constData(), n);
    buffer[n] = '\0';
    return true;
}

void AfxThrowCustomerDisplayException(const QString& message, std::uint32_t code) {
    throw CCustomerDisplayException(message, code);
}

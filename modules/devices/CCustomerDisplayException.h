#pragma once
// A failure of the customer display: its message and the system error code behind it
// (NoSystemError when none applies). Thrown by value.
#include <QString>
#include <cstdint>
#include <exception>

class CCustomerDisplayException : public std::exception {
public:
    static constexpr std::uint32_t NoSystemError = 0xFFFFFFFFu;

    CCustomerDisplayException() = default;
    CCustomerDisplayException(const QString& message, std::uint32_t code);

    const QString& GetMessage() const { return m_strMessage; }
    std::uint32_t GetCode() const { return m_nCode; }
    // The message followed, when the system has a text for the code, by a line
    // "SYSTEM ERROR: <code in hex> - <text>".
    QString GetErrorMessage() const;
    // The same into a buffer of `max` characters (terminator included); false without a
    // buffer or room. The help context, when asked, is 0.
    bool GetErrorMessage(char* buffer, unsigned max, unsigned* helpContext = nullptr) const;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_strMessage;
    std::uint32_t m_nCode = 0;
    QByteArray m_what;
};

[[noreturn]] void AfxThrowCustomerDisplayException(const QString& message, std::uint32_t code);

#pragma once
// The exception of the fiscal-printer layer: an error text for the driver's error file and a
// log text for its log file. A driver that catches it writes both and returns false.
#include <QString>
#include <exception>

class CStampanteFiscaleException : public std::exception {
public:
    CStampanteFiscaleException() = default;
    CStampanteFiscaleException(const QString& error, const QString& log);

    const QString& GetErrorMessage() const { return m_strError; }
    const QString& GetLogMessage() const { return m_strLog; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_strError;
    QString m_strLog;
    QByteArray m_what;
};

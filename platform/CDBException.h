#pragma once
// Database error: what the ODBC layer used to raise, with the engine's own message.
#include <QString>
#include <exception>

class CDBException : public std::exception {
public:
    CDBException() = default;
    CDBException(long retCode, const QString& error, const QString& nativeOrigin = {});

    // The return code (the engine's SQL code when there is one, else -1 or 0).
    long m_nRetCode = 0;
    // The error text shown to the user: the engine's message as it stands.
    QString m_strError;
    // The state and native error, "State:...,Native:...,Origin:[corvaBiz]".
    QString m_strStateNativeOrigin;

    const char* what() const noexcept override;

private:
    mutable QByteArray m_what;
};

#include "platform/CDBException.h"

CDBException::CDBException(long retCode, const QString& error, const QString& nativeOrigin)
    : m_nRetCode(retCode), m_strError(error), m_strStateNativeOrigin(nativeOrigin) {}

const char* CDBException::what() const noexcept {
    m_what = m_strError.toUtf8();
    return m_what.constData();
}

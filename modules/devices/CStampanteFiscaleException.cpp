/*
 * Keeps the error text as UTF-8 too, so what() stays valid.
 */
#include "devices/CStampanteFiscaleException.h"

CStampanteFiscaleException::CStampanteFiscaleException(const QString& error, const QString& log)
    : m_strError(error), m_strLog(log), m_what(error.toUtf8()) {}

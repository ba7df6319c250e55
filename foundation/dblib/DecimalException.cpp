/*
 * Fixes the Italian text of a decimal error at construction.
 */
#include "dblib/DecimalException.h"

// GetErrorMessage reads m_cause, so m_cause has to stay declared before m_what.
DecimalException::DecimalException(Cause cause) : m_cause(cause), m_what(GetErrorMessage().toUtf8()) {}

QString DecimalException::GetErrorMessage() const {
    switch (m_cause) {
    case DivideByZero:
        return QStringLiteral("Divisione per zero");
    case Overflow:
        break;
    }
    return QStringLiteral("Valore numerico fuori dai limiti consentiti");
}

const char* DecimalException::what() const noexcept {
    return m_what.constData();
}

#include "platform/CDBException.h"
#include "platform/CConnectionLoss.h"
#include "platform/CErrorLog.h"
#include <QRegularExpression>

CDBException::CDBException(long retCode, const QString& error, const QString& nativeOrigin)
    : m_nRetCode(retCode), m_strError(error), m_strStateNativeOrigin(nativeOrigin) {
    if (CConnectionLoss::IsLostText(error)) {
        // The server went away: the user reads it in Italian, the engine's text goes to the log.
        m_kind = Kind::ConnectionLost;
        m_strEngineError = error;
        m_strError = CConnectionLoss::Text();
        CConnectionLoss::Note();
        CErrorLog::Write(QStringLiteral("Connessione alla base dati interrotta: %1").arg(error));
        return;
    }
    // The engine writes a raised exception as "exception N", its name, then its message.
    static const QRegularExpression raised(QStringLiteral("^\\s*exception\\s+\\d+\\W+([A-Za-z_][A-Za-z0-9_$]*)"));
    const QRegularExpressionMatch m = raised.match(error);
    if (!m.hasMatch())
        return;
    m_strDbException = m.captured(1);
    if (m_strDbException == QLatin1String("E_NUMERO_DOCUMENTO"))
        m_kind = Kind::DocumentNumberTaken;
    else if (m_strDbException == QLatin1String("E_TESTO_NUMERO"))
        m_kind = Kind::NumberText;
}

const char* CDBException::what() const noexcept {
    m_what = m_strError.toUtf8();
    return m_what.constData();
}

/*
 * Both methods wrap the text in an Italian message; Error posts it and returns at once, while
 * ContinueOnError blocks until the user answers.
 */
#include "exchange/core/CExchangeErrorHandler.h"
#include "exchange/core/CExchangeChannel.h"
#include "platform/MessageBox.h"

void CExchangeErrorHandler::Error(const QString& text, int level) {
    m_channel->PostError(
        QStringLiteral("Si è verificato un errore durante il trasferimento dati.\nERRORE:\n\n%1").arg(text),
        level);
}

bool CExchangeErrorHandler::ContinueOnError(const QString& text, int level) {
    const QString question =
        QStringLiteral("Si è verificato un errore durante il trasferimento dati.\nERRORE:\n\n%1"
                       "\n\nSi desidera continuare con le operazioni successive?")
            .arg(text);
    // Only a Yes gives true; the captured reference stays valid because Ask returns after the
    // function has run.
    int answer = IDNO;
    m_channel->Ask([&] { answer = AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION); });
    return answer == IDYES;
}

/*
 * Wraps Qt's event delivery so that an exception escaping an event handler ends in notify instead
 * of leaving the event loop. The handler there passes to ReportUnhandled, which logs the exception
 * and then shows a message. The constructor also installs the error log's terminate handler.
 */
#include "platform/widgets/CGuardedApplication.h"

#include "platform/CErrorLog.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include <QWidget>

CGuardedApplication::CGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    CErrorLog::InstallTerminateHandler();
}

CGuardedApplication::~CGuardedApplication() = default;

bool CGuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUnhandled(qobject_cast<QWidget*>(receiver));
        return false;
    }
}

// Call this only from inside a catch block: std::current_exception gives null anywhere else. The
// outer try is needed because an exception leaving a noexcept function ends the program.
void CGuardedApplication::ReportUnhandled(QWidget* owner) noexcept {
    try {
        const QString text = CExceptionReport::Text(std::current_exception());
        if (text.isEmpty())
            return; // the user was told already
        const QString log = CErrorLog::Write(QStringLiteral("Errore non gestito: ") + text);
        QString message = QStringLiteral("Si è verificato un errore imprevisto:\n\n") + text;
        // Only this last sentence goes through arg, so a "%1" in the exception's own text stays as
        // it is.
        if (!log.isEmpty())
            message += QStringLiteral("\n\nI dettagli sono stati registrati nel file %1.").arg(log);
        MessageBoxRequest request;
        request.text = message;
        request.type = MB_OK | MB_ICONSTOP;
        request.parent = owner ? owner->window() : nullptr;
        CMessageBoxService::Show(request);
    } catch (...) {
    }
}

/*
 * Asks the user for the variables of a formula, one input dialog for each entry of the map, and
 * writes the answers into the caller's map. Install registers Ask as the prompt handler. Ask
 * refuses at once without a QApplication or in console mode; otherwise the dialogs run on the
 * application's thread.
 */
#include "framework/messages/CFormulaVariableDialog.h"

#include "dblib/FormulaVariablePrompt.h"
#include "dblib/TypedNumber.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include <QApplication>
#include <QInputDialog>
#include <QThread>

namespace {

bool askWithDialogs(const QString& formula, QMap<QString, Decimal>& values) {
    for (auto it = values.begin(); it != values.end(); ++it) {
        // Kept outside the retry loop, so that a refused entry comes back for correction instead
        // of the starting value.
        QString text = it.value().ToString2(LOCALE_SYSTEM, false);
        for (;;) {
            bool ok = false;
            text = QInputDialog::getText(QApplication::activeWindow(), QStringLiteral("Formula"),
                                         QStringLiteral("%1\n\nValore di %2:").arg(formula, it.key()),
                                         QLineEdit::Normal, text, &ok);
            // Values accepted before the cancel stay in the map: false can mean a partly changed
            // map.
            if (!ok)
                return false;
            // Read as every number field reads what the user types ("1.000" is 1000).
            Decimal value;
            QString refusal;
            if (TypedNumber(DECIMAL_MAX_SCALE, true).Read(text, &value, &refusal)) {
                it.value() = value;
                break;
            }
            AfxMessageBox(QStringLiteral("Valore non valido: %1<br>%2").arg(text.toHtmlEscaped(), refusal),
                          MB_ICONEXCLAMATION);
        }
    }
    return true;
}

} // namespace

bool CFormulaVariableDialog::Ask(const QString& formula, QMap<QString, Decimal>& values) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || CMessageBoxService::ConsoleMode())
        return false;
    // A blocking queued call from the application's thread to itself would deadlock, hence the
    // direct call.
    if (QThread::currentThread() == app->thread())
        return askWithDialogs(formula, values);
    bool answered = false;
    QMetaObject::invokeMethod(
        app, [&] { return askWithDialogs(formula, values); }, Qt::BlockingQueuedConnection, &answered);
    return answered;
}

void CFormulaVariableDialog::Install() {
    FormulaVariablePrompt::SetHandler(&CFormulaVariableDialog::Ask);
}

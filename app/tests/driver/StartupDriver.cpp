// A plug-in that drives the built program in the tests: loaded by the program's plug-in walk
// from a test folder holding a copy of the program, it records every message and answers it
// with its default button, fills each login dialog, the first user's window
// (CORVABIZ_DRIVER_FIRSTUSER "user:password", else Annulla) and the workstation form (OK, or
// Annulla with CORVABIZ_DRIVER_WORKSTATION=annulla), with the next pair of
// CORVABIZ_DRIVER_LOGINS ("user:password;..."; none left: Annulla), records the main window
// and what another start hands over, and (CORVABIZ_DRIVER_QUIT=1) ends the program once the
// main window shows. The record goes to the file CORVABIZ_DRIVER_LOG, one line per event.
#include "framework/CDlgLogin.h"
#include "framework/CWinApp.h"
#include "platform/widgets/CDialog.h"
#include "platform/MessageBox.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace {

void record(const QString& line) {
    QFile f(qEnvironmentVariable("CORVABIZ_DRIVER_LOG"));
    if (f.open(QIODevice::Append)) {
        QString flat = line;
        flat.replace('\n', QLatin1String("\\n"));
        f.write(flat.toUtf8() + '\n');
    }
}

QStringList g_logins;
bool g_mainShown = false;
bool g_minimised = false;

void poll() {
    if (auto* login = qobject_cast<CDlgLogin*>(QApplication::activeModalWidget())) {
        if (!login->isVisible() || login->property("driven").toBool())
            return;
        login->setProperty("driven", true);
        if (g_logins.isEmpty()) {
            record(QStringLiteral("LOGIN annulla"));
            login->OnCancel();
            return;
        }
        const QString pair = g_logins.takeFirst();
        record(QStringLiteral("LOGIN ") + pair.section(':', 0, 0));
        static_cast<QLineEdit*>(login->GetDlgItem(CDlgLogin::IDC_USERNAME))->setText(pair.section(':', 0, 0));
        static_cast<QLineEdit*>(login->GetDlgItem(CDlgLogin::IDC_PASSWORD))->setText(pair.section(':', 1));
        login->OnOK();
        return;
    }
    // The first user's window (its three fields: name, password, confirmation), by its title,
    // and the workstation form (OK, or Annulla with CORVABIZ_DRIVER_WORKSTATION=annulla).
    if (auto* dialog = qobject_cast<CDialog*>(QApplication::activeModalWidget())) {
        if (!dialog->isVisible() || dialog->property("driven").toBool())
            return;
        const QString title = dialog->windowTitle();
        if (dialog->inherits("CDlgPostazione")) {
            dialog->setProperty("driven", true);
            const bool cancel = qEnvironmentVariable("CORVABIZ_DRIVER_WORKSTATION") == QLatin1String("annulla");
            record(QStringLiteral("WINDOW ") + title + (cancel ? QStringLiteral(" annulla") : QString()));
            if (cancel)
                dialog->OnCancel();
            else
                dialog->OnOK();
        } else if (title == QLatin1String("Configurazione iniziale")) {
            dialog->setProperty("driven", true);
            record(QStringLiteral("WINDOW ") + title);
            const QString first = qEnvironmentVariable("CORVABIZ_DRIVER_FIRSTUSER");
            if (first.isEmpty()) {
                dialog->OnCancel();
            } else {
                const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
                edits.value(0)->setText(first.section(':', 0, 0));
                edits.value(1)->setText(first.section(':', 1));
                edits.value(2)->setText(first.section(':', 1));
                dialog->OnOK();
            }
        }
        return;
    }
    CWinApp* app = AfxGetApp();
    QWidget* main = app ? app->m_pMainWnd : nullptr;
    if (!main || !main->isVisible())
        return;
    if (!g_mainShown) {
        g_mainShown = true;
        record(QStringLiteral("MAINWINDOW ") + main->windowTitle());
        if (qEnvironmentVariable("CORVABIZ_DRIVER_QUIT") == QLatin1String("1")) {
            QCoreApplication::exit(0);
            return;
        }
        main->showMinimized();
        g_minimised = true;
        record(QStringLiteral("MINIMISED"));
        return;
    }
    if (g_minimised && !main->isMinimized()) {
        g_minimised = false;
        record(QStringLiteral("RESTORED ") + app->m_lpCmdLine);
        main->showMinimized();
        g_minimised = true;
    }
}

} // namespace

extern "C" void DorvoPluginInitDLL() {
    if (qEnvironmentVariable("CORVABIZ_DRIVER_LOG").isEmpty())
        return;
    g_logins = qEnvironmentVariable("CORVABIZ_DRIVER_LOGINS").split(';', Qt::SkipEmptyParts);
    CMessageBoxService::SetHandler([](const MessageBoxRequest& r) {
        record(QStringLiteral("MESSAGE %1 ").arg(r.type) + r.text);
        return CMessageBoxService::DefaultAnswer(r.type);
    });
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, &poll);
    timer->start(20);
    record(QStringLiteral("STARTED"));
}

// A plug-in that drives the built corvaBizAdministrator in the tests, loaded by its plug-in
// walk from a test folder holding a copy of the program. It records every message (answered
// with its default button) and every window the program opens, one line each into the file
// CORVABIZ_ADMIN_DRIVER_LOG; once the main dialog shows it runs the commands of
// CORVABIZ_ADMIN_DRIVER_COMMANDS (their numbers, comma-separated) as a user would (the item
// selected, Enter; "prova" presses "Prova connessione al database"), presses "Procedi" once in
// the backup dialog, closes every window it opened, then the main dialog. While the splash
// shows it waits (a press would close it).
#include "platform/MessageBox.h"
#include "platform/widgets/CDialog.h"
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

namespace {

void record(const QString& line) {
    QFile f(qEnvironmentVariable("CORVABIZ_ADMIN_DRIVER_LOG"));
    if (f.open(QIODevice::Append)) {
        QString text = line;
        text.replace('\n', QStringLiteral(" | "));
        f.write(text.toUtf8() + '\n');
    }
}

struct SDriver {
    QStringList commands;
    QPointer<QWidget> seen;
    bool backupRun = false;
    bool splashSeen = false;
};

void tick(SDriver& d) {
    // The splash takes the first key press: the driver waits until it has gone.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("corvaBizSplash") && w->isVisible()) {
            if (!d.splashSeen)
                record(QStringLiteral("SPLASH"));
            d.splashSeen = true;
            return;
        }
    auto* modal = qobject_cast<CDialog*>(QApplication::activeModalWidget());
    if (!modal)
        return;
    const QString name = QString::fromLatin1(modal->metaObject()->className());
    if (modal != d.seen) {
        d.seen = modal;
        record(QStringLiteral("WINDOW %1: %2").arg(name, modal->windowTitle()));
    }
    if (name == QLatin1String("CDlgDorvoAdministrator")) {
        if (d.commands.isEmpty()) {
            modal->EndDialog(IDCANCEL);
            return;
        }
        const QString command = d.commands.takeFirst();
        if (command == QLatin1String("prova")) {
            if (auto* button = modal->findChild<QAbstractButton*>(QStringLiteral("122")))
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
            return;
        }
        const int number = command.toInt();
        auto* list = modal->findChild<QListWidget*>(QStringLiteral("106"));
        for (int row = 0; list && row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == number) {
                list->setCurrentRow(row);
                list->item(row)->setSelected(true);
                d.seen = nullptr; // the main dialog is recorded again when it comes back
                QCoreApplication::postEvent(list,
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
            }
        return;
    }
    if (name == QLatin1String("CDlgDorvoBackup") && !d.backupRun) {
        d.backupRun = true;
        QPointer<CDialog> dialog(modal);
        QMetaObject::invokeMethod(
            modal,
            [dialog] {
                if (dialog)
                    dialog->OnOK();
            },
            Qt::QueuedConnection);
        return;
    }
    modal->EndDialog(IDCANCEL);
}

} // namespace

extern "C" void DorvoPluginInitDLL() {
    static SDriver driver;
    driver.commands = qEnvironmentVariable("CORVABIZ_ADMIN_DRIVER_COMMANDS").split(',', Qt::SkipEmptyParts);
    CMessageBoxService::SetHandler([](const MessageBoxRequest& r) {
        record(QStringLiteral("MESSAGE ") + CMessageBoxService::PlainText(r.text));
        return CMessageBoxService::DefaultAnswer(r);
    });
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, qApp, [] { tick(driver); });
    timer->start(50);
}

extern "C" void DorvoPluginInitInterfaceDLL() {}
extern "C" void DorvoPluginTerminateDLL() {}

// A plug-in that watches the built corvaBizPrint in the tests, loaded by its plug-in walk from
// a test folder holding a copy of the program. Every 100 ms it writes the program's state into
// the file CORVABIZ_PRINT_DRIVER_STATE (its process, whether the main window shows, the class
// of a modal window that waits for the user, each document's title, page count, current page
// and parameters, and the texts of its rows);
// every message is answered with its default button and added to CORVABIZ_PRINT_DRIVER_LOG.
// Each new line of the file CORVABIZ_PRINT_DRIVER_COMMANDS runs once: "reload" triggers the
// F5 command of the main window.
#include "platform/MessageBox.h"
#include "platform/widgets/CView.h"
#include "reporting/CDRTextBoxEx.h"
#include "reporting/CDorvoReportPrintDoc.h"
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <QTimer>
#include <unistd.h>

namespace {

int s_commandsDone = 0;

void appendLog(const QString& line) {
    QFile f(qEnvironmentVariable("CORVABIZ_PRINT_DRIVER_LOG"));
    if (f.open(QIODevice::Append))
        f.write(QString(line).replace('\n', QStringLiteral(" | ")).toUtf8() + '\n');
}

QMainWindow* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w); main && main->findChild<QMdiArea*>())
            return main;
    return nullptr;
}

void runCommands(QMainWindow* main) {
    QFile f(qEnvironmentVariable("CORVABIZ_PRINT_DRIVER_COMMANDS"));
    if (!main || !f.open(QIODevice::ReadOnly))
        return;
    const QStringList commands = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    while (s_commandsDone < commands.size()) {
        const QString command = commands[s_commandsDone++].trimmed();
        if (command == QLatin1String("reload"))
            for (QAction* action : main->actions())
                if (action->shortcut() == QKeySequence(Qt::Key_F5))
                    action->trigger();
    }
}

void writeState() {
    QMainWindow* main = mainWindow();
    QStringList lines;
    lines << QStringLiteral("PID %1").arg(::getpid());
    lines << QStringLiteral("FRAME %1").arg(main && main->isVisible() ? 1 : 0);
    if (QWidget* modal = QApplication::activeModalWidget())
        lines << QStringLiteral("MODAL %1").arg(QString::fromLatin1(modal->metaObject()->className()));
    if (main) {
        for (QMdiSubWindow* window : main->findChild<QMdiArea*>()->subWindowList()) {
            auto* view = qobject_cast<CView*>(window->widget());
            auto* document = view ? dynamic_cast<CDorvoReportPrintDoc*>(view->GetDocument()) : nullptr;
            if (!document)
                continue;
            CDorvoReportEx& report = document->GetReport();
            QStringList params;
            for (auto it = report.GetParams().cbegin(); it != report.GetParams().cend(); ++it)
                if (it.key() != QLatin1String("p_dsn"))
                    params << it.key() + '=' + it.value();
            lines << QStringLiteral("DOC %1\t%2\t%3\t%4")
                         .arg(window->windowTitle())
                         .arg(report.GetPageCount())
                         .arg(report.GetTitle(), params.join(';'));
            int first = 0;
            for (int last : report.GetRowItems()) {
                QStringList row;
                for (int i = first; i <= last; ++i)
                    if (auto* box = dynamic_cast<CDRTextBoxEx*>(report.GetReportItems()[i]))
                        row << box->m_strText;
                lines << QStringLiteral("ROW ") + row.join('|');
                first = last + 1;
            }
        }
    }
    QSaveFile f(qEnvironmentVariable("CORVABIZ_PRINT_DRIVER_STATE"));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(lines.join('\n').toUtf8() + '\n');
        f.commit();
    }
}

} // namespace

extern "C" void DorvoPluginInitDLL() {
    CMessageBoxService::SetHandler([](const MessageBoxRequest& request) {
        appendLog(QStringLiteral("MESSAGE ") + CMessageBoxService::PlainText(request.text));
        return CMessageBoxService::DefaultAnswer(request);
    });
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        runCommands(mainWindow());
        writeState();
    });
    timer->start(100);
}

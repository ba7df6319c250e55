// The window the keyboard's tests type into: a line edit holding the focus. It writes on its
// output, one line each: "WINDOW id" once shown, "FOCUS 1" or "FOCUS 0" as its window gains or
// loses the focus, "KEY key text" for every key it receives (text percent-encoded), "TEXT text
// cursor" after every change. A line "clear" on its input empties it.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QUrl>
#include <QWindow>
#include <cstdio>
#include <unistd.h>

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

class CKeyReporter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            say(QStringLiteral("KEY %1 %2").arg(key->key(), 0, 16).arg(encoded(key->text())));
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("Bersaglio"));
    edit.setGeometry(10, 10, 300, 40);
    CKeyReporter reporter;
    edit.installEventFilter(&reporter);
    const auto report = [&edit] { say(QStringLiteral("TEXT %1 %2").arg(encoded(edit.text())).arg(edit.cursorPosition())); };
    QObject::connect(&edit, &QLineEdit::textChanged, report);
    QObject::connect(&edit, &QLineEdit::cursorPositionChanged, report);
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, [](QWindow* w) { say(QStringLiteral("FOCUS %1").arg(w ? 1 : 0)); });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&edit, &input] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        if (QByteArray(buffer, int(n)).contains("clear"))
            edit.clear();
    });
    edit.show();
    say(QStringLiteral("WINDOW %1").arg(edit.winId()));
    edit.activateWindow();
    edit.setFocus();
    return app.exec();
}

// The first start of the built program on an empty data folder, until the initial
// configuration's first page shows, against a later start on a data folder that already has
// its database and a user, until the login window shows: interleaved, best of five. Then how
// soon the program ends after SIGTERM while it makes its database from the scripts, against
// how soon it ends after SIGTERM idle on its main window: interleaved, best of three. The
// program runs as the built-program tests run it (offscreen, a copy of it beside its
// libraries, the test driver recording its windows).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/types.h>

namespace {

QTemporaryDir g_dir;
QString g_program;

QString logText(const QString& log) {
    QFile f(log);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Seconds from the start until a line of the driver's log begins with `mark`; -1 if never.
QString builtSchema() {
    return QDir::cleanPath(QStringLiteral(CORVABIZ_BIN_DIR) + "/../share/corvaBiz/database");
}

QString nextLog() {
    static int runs = 0;
    return g_dir.filePath(QStringLiteral("bench-%1.log").arg(++runs));
}

QProcessEnvironment environment(const QString& home, const QString& log, const QString& schema) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CORVABIZ_HOME", home);
    env.insert("XDG_CONFIG_HOME", g_dir.filePath("config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("CORVABIZ_SCHEMA_DIR", schema);
    env.insert("CORVABIZ_DRIVER_LOG", log);
    env.remove("FIREBIRD");
    env.remove("FIREBIRD_LOCK");
    return env;
}

// Seconds from SIGTERM, sent once `ready` answers true, until the program has ended; -1 when it
// never got ready or did not end within five minutes.
double endAfterSignal(QProcessEnvironment env, const std::function<bool()>& ready) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(g_program + "/corvaBiz", {});
    QElapsedTimer clock;
    clock.start();
    while (!ready() && p.state() != QProcess::NotRunning && clock.elapsed() < 300000)
        QThread::msleep(5);
    if (p.state() == QProcess::NotRunning || !ready()) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    clock.restart();
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    const bool ended = p.waitForFinished(300000);
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (!ended) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? seconds : -1;
}

double runUntil(const QString& home, const QString& mark, const QString& firstUser) {
    const QString log = nextLog();
    QProcessEnvironment env = environment(home, log, builtSchema());
    env.insert("CORVABIZ_DRIVER_QUIT", "1");
    env.insert("CORVABIZ_DRIVER_FIRSTUSER", firstUser);
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(g_program + "/corvaBiz", {});
    double seconds = -1;
    while (clock.elapsed() < 300000) {
        const QString text = logText(log);
        if (text.startsWith(mark) || text.contains('\n' + mark)) {
            seconds = clock.nsecsElapsed() / 1e9;
            break;
        }
        if (p.state() == QProcess::NotRunning)
            break;
        QThread::msleep(5);
    }
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    g_program = g_dir.filePath("programma");
    QDir().mkpath(g_program);
    QFile::copy(CORVABIZ_EXE, g_program + "/corvaBiz");
    QFile::setPermissions(g_program + "/corvaBiz", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QDir bin(CORVABIZ_BIN_DIR);
    for (const QString& lib : bin.entryList({"*.so"}, QDir::Files)) {
        if (lib == "DorvoUdf.so")
            QFile::copy(bin.filePath(lib), g_program + "/" + lib);
        else
            QFile::link(bin.filePath(lib), g_program + "/" + lib);
    }
    QFile::copy(CORVABIZ_DRIVER, g_program + "/libcorvaBizStartupDriver.so");
    QFile::setPermissions(g_program + "/libcorvaBizStartupDriver.so", QFile::ReadOwner | QFile::WriteOwner);

    // A data folder with its database, a user and this PC's workstation.
    const QString later = g_dir.filePath("esistente");
    QDir().mkpath(later);
    if (runUntil(later, "MAINWINDOW", "mario:Segreta1") < 0) {
        std::fprintf(stderr, "the data folder of the later starts was not made\n");
        return 1;
    }
    double first = 1e9;
    double again = 1e9;
    for (int i = 0; i < 5; ++i) {
        const QString empty = g_dir.filePath(QStringLiteral("vuota-%1").arg(i));
        QDir().mkpath(empty);
        const double f = runUntil(empty, "WINDOW corvaBiz: Configurazione iniziale", QString());
        const double l = runUntil(later, "LOGIN", QString());
        if (f < 0 || l < 0) {
            std::fprintf(stderr, "a start did not reach its window\n");
            return 1;
        }
        first = std::min(first, f);
        again = std::min(again, l);
    }
    std::printf("firststart_s: %.3f\n", first);
    std::printf("laterstart_s: %.3f\n", again);
    std::printf("firststart_vs_laterstart: %.2f\n", first / again);

    // SIGTERM a second after the database from the scripts was begun (no empty database made at
    // build time beside them), against SIGTERM on the main window of the folder that has one.
    const QString scripts = g_dir.filePath("schema/database");
    QDir().mkpath(scripts);
    const QDir built(builtSchema());
    for (const QString& f : built.entryList({"*.sql"}, QDir::Files))
        QFile::copy(built.filePath(f), scripts + "/" + f);
    double whileMaking = 1e9;
    double idle = 1e9;
    for (int i = 0; i < 3; ++i) {
        const QString empty = g_dir.filePath(QStringLiteral("segnale-%1").arg(i));
        QDir().mkpath(empty);
        const QString part = empty + "/db/corvaBiz.fdb.part";
        QElapsedTimer sincePart;
        const double m = endAfterSignal(environment(empty, nextLog(), scripts), [&] {
            if (!sincePart.isValid() && QFile::exists(part))
                sincePart.start();
            return sincePart.isValid() && sincePart.elapsed() >= 1000;
        });
        const QString log = nextLog();
        QProcessEnvironment env = environment(later, log, builtSchema());
        env.insert("CORVABIZ_DRIVER_LOGINS", "mario:Segreta1");
        env.insert("CORVABIZ_DRIVER_QUIT", "0");
        const double d = endAfterSignal(env, [&] { return logText(log).contains("\nMINIMISED"); });
        if (m < 0 || d < 0 || QFile::exists(part) || QFile::exists(empty + "/db/corvaBiz.fdb")) {
            std::fprintf(stderr, "a start did not end by itself after the signal, or left its database\n");
            return 1;
        }
        whileMaking = std::min(whileMaking, m);
        idle = std::min(idle, d);
    }
    std::printf("sigterm_while_making_database_s: %.3f\n", whileMaking);
    std::printf("sigterm_on_main_window_s: %.3f\n", idle);
    std::printf("sigterm_while_making_vs_on_main_window: %.2f\n", whileMaking / idle);
    return 0;
}

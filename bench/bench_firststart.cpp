// The first start of the built program on an empty data folder, until the initial
// configuration's first page shows, against a later start on a data folder that already has
// its database and a user, until the login window shows: interleaved, best of five. The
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
#include <cstdio>

namespace {

QTemporaryDir g_dir;
QString g_program;

QString logText(const QString& log) {
    QFile f(log);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Seconds from the start until a line of the driver's log begins with `mark`; -1 if never.
double runUntil(const QString& home, const QString& mark, const QString& firstUser) {
    static int runs = 0;
    const QString log = g_dir.filePath(QStringLiteral("bench-%1.log").arg(++runs));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CORVABIZ_HOME", home);
    env.insert("XDG_CONFIG_HOME", g_dir.filePath("config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("CORVABIZ_SCHEMA_DIR", QDir::cleanPath(QStringLiteral(CORVABIZ_BIN_DIR) + "/../share/corvaBiz/database"));
    env.insert("CORVABIZ_DRIVER_LOG", log);
    env.insert("CORVABIZ_DRIVER_QUIT", "1");
    env.insert("CORVABIZ_DRIVER_FIRSTUSER", firstUser);
    env.remove("FIREBIRD");
    env.remove("FIREBIRD_LOCK");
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
        const double f = runUntil(empty, "WINDOW corvaBiz: Cofigurazione iniziale", QString());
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
    return 0;
}

// The program on an empty data folder: configuration, database and main window.
#include "CFirstStart.h"
#include "framework/mdi/CDorvoMDIFrameWnd.h"
#include "platform/CDataFolder.h"
#include "platform/CDatabase.h"
#include "platform/CIni.h"
#include "platform/testing/HangLimit.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

long countUsersTable(CDatabase& db) {
    QSqlQuery q(db.Connection());
    q.exec("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CC_USER'");
    return q.next() ? q.value(0).toLongLong() : -1;
}

// Processor time used so far by a process (user and system, in clock ticks).
qint64 cpuTicks(qint64 pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

void expectDefaultIni(const QString& home) {
    const QString ini = home + "/corvaBiz.ini";
    ASSERT_TRUE(QFile::exists(ini));
    EXPECT_EQ(QFile::permissions(ini) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    CIni file(ini);
    EXPECT_EQ(file.GetString("Default", "Cfg"), QString("corvaBiz"));
    EXPECT_EQ(file.GetString("corvaBiz", "Modo"), QString("embedded"));
    EXPECT_EQ(file.GetString("corvaBiz", "dbhost"), QString());
    EXPECT_EQ(file.GetString("corvaBiz", "database"), QString("db/corvaBiz.fdb"));
}

// The built program, started as a user would on an empty data folder, then ended by the
// signal of a desktop logout or of Ctrl+C: it quits through its event loop with exit code 0
// and leaves a database that validates.
TEST(FirstStart, TheProgramMakesItsDatabaseAndEndsCleanlyOnSigtermAndSigint) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CORVABIZ_HOME", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("FIREBIRD"); // the program prepares its own engine root
        env.remove("FIREBIRD_LOCK");
        env.remove("CORVABIZ_SCHEMA_DIR");
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(CORVABIZ_EXE, {});
        ASSERT_TRUE(program.waitForStarted(kHangLimitMs));

        const QString dbFile = home.path() + "/db/corvaBiz.fdb";
        QElapsedTimer timer;
        timer.start();
        // Started: the database file exists, has stopped growing (made, then opened) and the
        // program has stopped using the processor (idle in its event loop).
        qint64 size = -1;
        qint64 ticks = -1;
        QElapsedTimer steady;
        steady.start();
        while (program.state() == QProcess::Running && timer.elapsed() < kHangLimitMs &&
               steady.elapsed() < 2500) {
            QThread::msleep(100);
            const qint64 now = QFileInfo(dbFile).size();
            const qint64 used = cpuTicks(program.processId());
            if (now != size || now == 0 || used != ticks) {
                size = now;
                ticks = used;
                steady.restart();
            }
        }
        QThread::msleep(1000); // the window comes after the database
        ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();

        // Ends by itself, however loaded the machine (how soon is a figure of bench_firststart);
        // killed only when it never would.
        ::kill(static_cast<pid_t>(program.processId()), signal);
        const bool ended = program.waitForFinished(kHangLimitMs);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        ASSERT_TRUE(ended) << "still running " << kHangLimitMs / 1000 << " seconds after the signal";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

        expectDefaultIni(home.path());
        for (const char* sub : {"log", "DBBackup", "foto", "report", "firebird"})
            EXPECT_TRUE(QFile::exists(home.path() + "/" + sub)) << sub;

        // The engine's full validation finds nothing to report.
        QProcess gfix;
        QProcessEnvironment tool = QProcessEnvironment::systemEnvironment();
        tool.insert("FIREBIRD", home.path() + "/firebird");
        tool.insert("FIREBIRD_LOCK", home.path() + "/firebird/lock");
        tool.insert("ISC_USER", "SYSDBA");
        gfix.setProcessEnvironment(tool);
        gfix.setProcessChannelMode(QProcess::MergedChannels);
        gfix.start("gfix", {"-v", "-full", dbFile});
        ASSERT_TRUE(gfix.waitForFinished(kHangLimitMs));
        EXPECT_EQ(gfix.exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(gfix.readAll()).trimmed(), QString());
    }
}

// The same start in this process, so that the window can be looked at.
TEST(FirstStart, StartOpensTheDatabaseAndShowsTheMainWindow) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("CORVABIZ_HOME", home.path().toLocal8Bit());
    QString error;
    ASSERT_TRUE(CFirstStart::Run(&error)) << error.toStdString();
    expectDefaultIni(home.path());
    EXPECT_EQ(CFirstStart::DatabaseFile(), home.path() + "/db/corvaBiz.fdb");
    ASSERT_TRUE(CFirstStart::Database()->IsOpen());
    EXPECT_EQ(countUsersTable(*CFirstStart::Database()), 1);

    CDorvoMDIFrameWnd frame;
    frame.SetFrameTitle("corvaBiz");
    frame.ActivateFrame();
    QApplication::processEvents();
    bool found = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        found |= w->isVisible() && w->windowTitle() == QLatin1String("corvaBiz");
    EXPECT_TRUE(found);

    // A second start finds everything in place and changes nothing.
    CFirstStart::Database()->Close();
    const QByteArray ini = [&] {
        QFile f(home.path() + "/corvaBiz.ini");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ASSERT_TRUE(CFirstStart::Run(&error)) << error.toStdString();
    EXPECT_TRUE(CFirstStart::Database()->IsOpen());
    QFile f(home.path() + "/corvaBiz.ini");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ini);
    CFirstStart::Database()->Close();
    qunsetenv("CORVABIZ_HOME");
}

} // namespace

// The data folder on a file system that is really full: the engine maps its lock files there
// and, on its first attachment, would end the process by SIGBUS; the program's check of the
// free space stops first with its message. It mounts a small tmpfs, so it needs root: a
// program of its own, full_disk, built with the others and run by hand (README), never by
// CTest. The suite checks the same path with the free space asked above what the disk has.
//
// The same program is its own child ("--figlio ROOT DATABASE [senza-controllo]"): a process
// whose engine takes its lock folder (FIREBIRD_LOCK) on that file system, as the program's does.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dbtools/CBackupAdministrator.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/MessageBoxResponder.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

int child(const QStringList& args) {
    CMessageBoxResponder messages;
    const QString root = args.value(2);
    if (args.value(4) == QLatin1String("prepara")) {
        QString error;
        if (!CFirebirdEnvironment::Prepare(root, QCoreApplication::applicationDirPath(), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
    } else {
        // Prepared before the disk filled: the engine's root and lock folder as they were.
        qputenv("FIREBIRD", root.toLocal8Bit());
        qputenv("FIREBIRD_LOCK", (root + "/lock").toLocal8Bit());
    }
    if (!CApplicationAdministrator::GetInstance()->GetRegistry()->Initialize("prova"))
        return 2;
    if (args.value(4) != QLatin1String("senza-controllo")) {
        const QString shortage = CBackupAdministrator().DiskSpaceShortage(false);
        if (!shortage.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(shortage));
            return 3;
        }
    }
    try {
        CDatabaseParams p;
        p.path = args.value(3);
        CDatabase db;
        db.Open(p);
        db.Close();
    } catch (const CDBException& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.m_strError));
        return 4;
    }
    return 0;
}

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::geteuid(), 0u) << "full_disk mounts a tmpfs: run it as root";
        ASSERT_TRUE(m_dir.isValid());
        m_mount = m_dir.filePath("disco");
        ASSERT_TRUE(QDir().mkpath(m_mount));
        ASSERT_EQ(::mount("tmpfs", QFile::encodeName(m_mount).constData(), "tmpfs", 0, "size=96m"), 0)
            << "mount: " << std::strerror(errno);
        m_mounted = true;
        m_home = m_mount + "/dati";
        ASSERT_TRUE(QDir().mkpath(m_home + "/db"));
        const QString empty = QCoreApplication::applicationDirPath() + "/../share/corvaBiz/corvaBiz-vuoto.fdb";
        ASSERT_TRUE(QFile::copy(empty, m_home + "/db/prova.fdb")) << empty.toStdString();
        QFile::setPermissions(m_home + "/db/prova.fdb", QFile::ReadOwner | QFile::WriteOwner);
        QFile ini(m_home + "/corvaBiz.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Default]\nCfg=prova\n\n[prova]\nModo=embedded\ndatabase=db/prova.fdb\n"
                                 "dbusername=SYSDBA\nRootDirectory=%1\n")
                      .arg(m_home)
                      .toUtf8());
    }
    void TearDown() override {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_mount).constData(), MNT_DETACH);
    }
    // The child on this data folder: its exit code, or -1 when it crashed.
    int run(const QString& how, QByteArray* err) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CORVABIZ_HOME", m_home);
        env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("FIREBIRD");
        env.remove("FIREBIRD_LOCK");
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(),
                {"--figlio", m_home + "/firebird", m_home + "/db/prova.fdb", how});
        EXPECT_TRUE(p.waitForFinished(120000));
        *err = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    void fill() {
        QFile f(m_mount + "/riempimento");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray block(1 << 16, 'x');
        while (f.write(block) == block.size() && f.flush()) {
        }
        // The last bytes a partial block may leave.
        while (f.write("x", 1) == 1 && f.flush()) {
        }
    }

    QTemporaryDir m_dir;
    QString m_mount, m_home;
    bool m_mounted = false;
};

// With room the child attaches; with the disk full it stops with the message before the
// engine is reached; without the check the engine ends it (SIGBUS), which is what the check
// prevents.
TEST_F(FullDisk, TheCheckStopsBeforeTheEngineMapsItsLockFiles) {
    QByteArray err;
    ASSERT_EQ(run("prepara", &err), 0) << err.toStdString();
    fill();
    EXPECT_EQ(run("", &err), 3) << err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(err).contains("Spazio su disco insufficiente")) << err.toStdString();
    EXPECT_EQ(run("senza-controllo", &err), -1) << "the engine on a full disk: " << err.toStdString();
    QFile::remove(m_mount + "/riempimento");
    EXPECT_EQ(run("", &err), 0) << err.toStdString();
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--figlio") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return child(app.arguments());
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

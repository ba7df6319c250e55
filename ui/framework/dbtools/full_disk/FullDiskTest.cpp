// The data folder on a file system that is really full: the engine maps its lock files there
// and, on its first attachment, would end the process by SIGBUS; the program's check of the
// free space stops first with its message. It mounts a small tmpfs, so it needs root: a
// program of its own, full_disk, built with the others and run by hand (README), never by
// CTest. The suite checks the same path with the free space asked above what the disk has.
//
// The same program is its own child ("--figlio ROOT DATABASE [senza-controllo|backup|patch]"):
// a process whose engine takes its lock folder (FIREBIRD_LOCK) on that file system, as the
// program's does. "backup" and "patch" attach the program's connection, fill the disk as
// another writer would, then back up or run a patch script that writes: each must end with
// the message naming the full disk, never by a signal.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dbtools/CBackupAdministrator.h"
#include "framework/dbtools/CDbPatcherAdministrator.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/MessageBoxResponder.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Writes into `folder` until its file system has no more than `keep` bytes free (the file stays).
void fillDisk(const QString& folder, qint64 keep) {
    QFile f(folder + "/riempimento");
    if (!f.open(QIODevice::WriteOnly))
        return;
    const QByteArray block(1 << 16, 'x');
    const auto room = [&] {
        struct statvfs fs {};
        ::statvfs(QFile::encodeName(folder).constData(), &fs);
        return static_cast<qint64>(fs.f_bavail) * static_cast<qint64>(fs.f_frsize);
    };
    while (room() > keep && f.write(block) == block.size() && f.flush()) {
    }
    while (keep == 0 && f.write("x", 1) == 1 && f.flush()) {
    }
}

// The program attached, the disk filled meanwhile, then a backup or a patch script that writes:
// 0 when it failed and told the full disk, 5 when it did not say so, 6 when it succeeded.
int workOnAFullDisk(const QString& how, const QString& mount, CMessageBoxResponder& messages) {
    CConnectionAdministrator* connection = CApplicationAdministrator::GetInstance()->GetConnection();
    try {
        connection->Connect(QString());
    } catch (const CDBException& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.m_strError));
        return 4;
    }
    QString told;
    int done = 0;
    // The check before the work passes: the disk fills only once it has begun.
    CApplicationAdministrator::GetInstance()->GetRegistry()->SetApplicationStringValue("spaziominimomb", "0");
    if (how == QLatin1String("backup")) {
        fillDisk(mount, 0);
        CBackupAdministrator backup;
        backup.NewBkpFilename(true, false);
        done = backup.Backup();
    } else {
        // Rows enough to need more room than the disk keeps.
        const QString script = QDir::tempPath() + QStringLiteral("/riempi-%1.sql").arg(::getpid());
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly))
            return 2;
        f.write(
            "CREATE TABLE RIEMPIMENTO (TESTO VARCHAR(8000));\n"
            "SET TERM ^ ;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 20000) DO BEGIN "
            "INSERT INTO RIEMPIMENTO (TESTO) VALUES (LPAD('', 8000, UUID_TO_CHAR(GEN_UUID()))); I = I + 1; "
            "END END^\n"
            "SET TERM ; ^\n");
        f.close();
        // Room to attach, not for the rows.
        fillDisk(mount, CFirebirdEnvironment::kEngineRoom + 4 * 1024 * 1024);
        CDbPatcherAdministrator patcher;
        done = patcher.PatchDBFromSql(script);
        QFile::remove(script);
        std::fprintf(stderr, "%s\n", qPrintable(patcher.m_strError));
        if (done != 1) {
            const QString full = CBackupAdministrator().RanOutOfRoom(false);
            if (!full.isEmpty())
                told = CFirebirdTool::DiskFullMessage(full, QStringLiteral("aggiornamento"));
        }
    }
    for (const MessageBoxRequest& r : messages.Requests())
        told += r.text + '\n';
    std::fprintf(stderr, "%s\n", qPrintable(told));
    connection->Disconnect();
    if (done == 1)
        return 6;
    return told.contains(QStringLiteral("Spazio su disco insufficiente nella cartella:\n\n<b>") + mount) ? 0
                                                                                                         : 5;
}

// A restore on a disk that lacks room for it ("senza-spazio": less free than the restored
// database and the margin, more than the margin alone) or that another writer fills while gbak
// writes the copy ("riempito"): 0 when it failed, told the full disk in the database's folder
// and left the database as it was; 5 when it did not say so, 6 when it succeeded.
int restoreOnAFullDisk(const QString& how, const QString& mount, CMessageBoxResponder& messages) {
    CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry();
    registry->SetApplicationStringValue("spaziominimomb", how == QLatin1String("senza-spazio") ? "16" : "0");
    CBackupAdministrator backup;
    backup.NewBkpFilename(true, false);
    if (backup.Backup() != 1) {
        std::fprintf(stderr, "backup: %s\n", qPrintable(messages.LastText()));
        return 2;
    }
    messages.Clear();
    const QString database = mount + "/dati/db/prova.fdb";
    const qint64 size = QFileInfo(database).size();
    CBackupAdministrator restore;
    restore.SetRestore(1);
    restore.SetBkpFilename(backup.GetBkpFilename());
    int done = 0;
    if (how == QLatin1String("senza-spazio")) {
        // Room for the margin, not for the restored database too.
        fillDisk(mount, 16 * 1024 * 1024 + size / 2);
        done = restore.Restore(true, false);
    } else {
        // Another writer fills the disk as soon as the copy's folder appears.
        std::atomic<bool> over{false};
        std::thread writer([&] {
            while (!over) {
                if (!QDir(mount + "/dati/db").entryList({"prova-ripristino-*"}, QDir::Dirs).isEmpty()) {
                    fillDisk(mount, 0);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        done = restore.Restore(true, false);
        over = true;
        writer.join();
    }
    QString told;
    for (const MessageBoxRequest& r : messages.Requests())
        told += r.text + '\n';
    std::fprintf(stderr, "%s\n", qPrintable(told));
    if (done != 0)
        return 6;
    const bool untouched = QFileInfo(database).size() == size &&
                           QDir(mount + "/dati/db").entryList(QDir::AllEntries | QDir::NoDotAndDotDot) ==
                               QStringList{"prova.fdb"};
    const QString expected = how == QLatin1String("senza-spazio") ? QStringLiteral("ne servono almeno")
                                                                  : QStringLiteral("mancanza di spazio");
    return untouched && told.contains(QStringLiteral("Spazio su disco insufficiente nella cartella:\n\n<b>") + mount) &&
                   told.contains(expected)
               ? 0
               : 5;
}

// The upgrade with the temporary folder on a full disk: 0 when it failed naming that folder.
int upgradeWithAFullTemporaryFolder(const QString& mount) {
    fillDisk(mount, 0);
    CDbPatcherAdministrator patcher;
    patcher.SetPatchPackage(CDbPatcherAdministrator::ShippedPatchPackage());
    const int done = patcher.PatchDB();
    std::fprintf(stderr, "%s\n", qPrintable(patcher.m_strError));
    if (done != 0)
        return 6;
    return patcher.m_strError.contains(QStringLiteral("Spazio su disco insufficiente nella cartella:\n\n<b>") +
                                       QDir::tempPath()) &&
                   patcher.m_strError.contains(QStringLiteral("Impossibile estrarre i file di patch"))
               ? 0
               : 5;
}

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
    if (args.value(4) == QLatin1String("backup") || args.value(4) == QLatin1String("patch"))
        return workOnAFullDisk(args.value(4), args.value(5), messages);
    if (args.value(4) == QLatin1String("senza-spazio") || args.value(4) == QLatin1String("riempito"))
        return restoreOnAFullDisk(args.value(4), args.value(5), messages);
    if (args.value(4) == QLatin1String("temporanea"))
        return upgradeWithAFullTemporaryFolder(args.value(5));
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
        if (how == QLatin1String("temporanea")) {
            QDir().mkpath(m_mount + "/tmp");
            env.insert("TMPDIR", m_mount + "/tmp");
        }
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(),
                {"--figlio", m_home + "/firebird", m_home + "/db/prova.fdb", how, m_mount});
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
// engine is reached; without the program's check the attachment itself refuses with the
// message (the engine unchecked would end the process by SIGBUS).
TEST_F(FullDisk, TheCheckStopsBeforeTheEngineMapsItsLockFiles) {
    QByteArray err;
    ASSERT_EQ(run("prepara", &err), 0) << err.toStdString();
    fill();
    EXPECT_EQ(run("", &err), 3) << err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(err).contains("Spazio su disco insufficiente")) << err.toStdString();
    EXPECT_EQ(run("senza-controllo", &err), 4) << "the engine on a full disk: " << err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(err).contains("Spazio su disco insufficiente")) << err.toStdString();
    QFile::remove(m_mount + "/riempimento");
    EXPECT_EQ(run("", &err), 0) << err.toStdString();
}

// The disk filled by another writer while the program works: a backup and a patch script that
// writes each end with the message naming the full disk, and the process ends by itself (the
// engine's lock files have their room from the attachment on, and nothing attaches again on a
// full disk); with the room back, the next attachment works.
TEST_F(FullDisk, ADiskThatFillsDuringABackupOrAPatchIsToldAndNeverEndsTheProgram) {
    for (const char* how : {"backup", "patch"}) {
        SCOPED_TRACE(how);
        QByteArray err;
        ASSERT_EQ(run("prepara", &err), 0) << err.toStdString();
        EXPECT_EQ(run(how, &err), 0) << err.toStdString();
        QFile::remove(m_mount + "/riempimento");
        EXPECT_EQ(run("", &err), 0) << err.toStdString();
    }
}

// A restore on a disk without room for the restored database and the margin does not start
// and says so, naming the folder; one whose disk another writer fills while gbak writes the
// copy says the disk is full (not that the backup may be damaged); the database stays as it
// was and nothing of the restore is left. A full temporary folder during the upgrade is named.
TEST_F(FullDisk, RestoresAndTheUpgradeTellAFullDiskAndWhere) {
    for (const char* how : {"senza-spazio", "riempito", "temporanea"}) {
        SCOPED_TRACE(how);
        QByteArray err;
        ASSERT_EQ(run("prepara", &err), 0) << err.toStdString();
        EXPECT_EQ(run(how, &err), 0) << err.toStdString();
        QFile::remove(m_mount + "/riempimento");
        QDir(m_home + "/DBBackup").removeRecursively();
        QDir(m_mount + "/tmp").removeRecursively();
    }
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

// The programs run by the owner of the data folder who is not root: a restore killed at each
// moment of its swap is finished or undone by the next start of corvaBiz and of
// corvaBizAdministrator, through the engine root and lock folder of the data folder (never the
// system's, where an ordinary user may not write). It adds a user of the system for the run
// (useradd, removed after), so it needs root: a program of its own, other_user, built with the
// others and run by hand (README), never by CTest.
//
// The same program is its own child ("--sql DATAFOLDER STATEMENT", run as that user): the
// statement on the data folder's database, its first value on the standard output.
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int sqlChild(const QStringList& args) {
    try {
        CDatabaseParams p;
        p.path = args.value(2) + "/db/corvaBiz.fdb";
        CDatabase db;
        db.Open(p);
        QString value;
        {
            QSqlQuery q(db.Connection());
            if (!q.exec(args.value(3)))
                return 3;
            if (q.isSelect() && q.next())
                value = q.value(0).toString().trimmed();
        }
        db.Close();
        std::printf("%s\n", qPrintable(value));
    } catch (const CDBException& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.m_strError));
        return 4;
    }
    return 0;
}

const QString kBin = QStringLiteral(CORVABIZ_BIN_DIR);

class OtherUser : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::geteuid(), 0u) << "other_user adds a user of the system: run it as root";
        ASSERT_TRUE(m_dir.isValid());
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
        m_name = QStringLiteral("corvaprova%1").arg(::getpid());
        ASSERT_EQ(QProcess::execute("useradd", {"-M", "-N", "-s", "/usr/sbin/nologin", m_name}), 0);
        m_added = true;
        const passwd* pw = ::getpwnam(qPrintable(m_name));
        ASSERT_NE(pw, nullptr);
        m_uid = pw->pw_uid;
        m_gid = pw->pw_gid;

        // The programs' folder, as an installation leaves it: readable by everyone.
        m_program = m_dir.filePath("programma");
        ASSERT_TRUE(QDir().mkpath(m_program));
        for (const char* exe : {"corvaBiz", "corvaBizAdministrator"})
            ASSERT_TRUE(QFile::copy(kBin + "/" + exe, m_program + "/" + exe)) << exe;
        const QDir bin(kBin);
        for (const QString& lib : bin.entryList({"*.so"}, QDir::Files))
            ASSERT_TRUE(lib == "DorvoUdf.so" ? QFile::copy(bin.filePath(lib), m_program + "/" + lib)
                                             : QFile::link(bin.filePath(lib), m_program + "/" + lib));
        ASSERT_TRUE(QFile::link(bin.filePath("corvaKeyboard"), m_program + "/corvaKeyboard"));
        // The two drivers of the programs' tests, each in a folder of its own with its program.
        for (const char* area : {"app", "administrator"}) {
            const QString folder = m_program + "/" + area;
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString exe = QByteArray(area) == "app" ? "corvaBiz" : "corvaBizAdministrator";
            ASSERT_TRUE(QFile::copy(m_program + "/" + exe, folder + "/" + exe));
            // The server functions are copied: the engine loads them from the program's own folder only.
            for (const QString& lib : QDir(m_program).entryList({"*.so"}, QDir::Files))
                ASSERT_TRUE(lib == "DorvoUdf.so" ? QFile::copy(m_program + "/" + lib, folder + "/" + lib)
                                                 : QFile::link(m_program + "/" + lib, folder + "/" + lib));
            const QDir drivers(kBin + "/../test-plugins/" + area);
            for (const QString& lib : drivers.entryList({"*.so"}, QDir::Files))
                ASSERT_TRUE(QFile::copy(drivers.filePath(lib), folder + "/" + lib));
        }
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), m_program + "/other_user"));
        ASSERT_TRUE(QFile::link(kBin + "/corvaRestoreKilled", m_program + "/corvaRestoreKilled"));
        QDirIterator all(m_program, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (all.hasNext())
            ::chmod(QFile::encodeName(all.next()).constData(), 0755);
        ::chmod(QFile::encodeName(m_program).constData(), 0755);

        // The user's own folders: the data folder, its settings and its temporary folder.
        m_home = m_dir.filePath("dati");
        for (const QString& folder : {m_home, m_dir.filePath("config"), m_dir.filePath("tmp")}) {
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), m_uid, m_gid), 0);
            ::chmod(QFile::encodeName(folder).constData(), 0700);
        }
    }
    void TearDown() override {
        if (m_added)
            QProcess::execute("userdel", {"-f", m_name});
    }

    // A program of the folder run as the user; its exit code, -1 when a signal ended it.
    int runAs(const QString& program, const QStringList& arguments, const QMap<QString, QString>& extra = {},
              QString* out = nullptr) {
        QProcessEnvironment env;
        for (const char* kept : {"PATH", "LANG", "LC_ALL"})
            if (qEnvironmentVariableIsSet(kept))
                env.insert(kept, qEnvironmentVariable(kept));
        env.insert("HOME", m_home);
        env.insert("USER", m_name);
        env.insert("CORVABIZ_HOME", m_home);
        env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
        env.insert("TMPDIR", m_dir.filePath("tmp"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("CORVABIZ_SCHEMA_DIR", QDir::cleanPath(kBin + "/../share/corvaBiz/database"));
        for (auto it = extra.begin(); it != extra.end(); ++it)
            env.insert(it.key(), it.value());
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_dir.filePath("tmp"));
        const uid_t uid = m_uid;
        const gid_t gid = m_gid;
        p.setChildProcessModifier([uid, gid] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(125);
        });
        p.start(m_program + "/" + program, arguments);
        EXPECT_TRUE(p.waitForStarted(60000));
        if (!p.waitForFinished(600000)) {
            p.kill();
            p.waitForFinished();
        }
        if (out)
            *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        m_stderr = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString sql(const QString& statement) {
        QString value;
        EXPECT_EQ(runAs("other_user", {"--sql", m_home, statement}, {}, &value), 0) << m_stderr.toStdString();
        return value;
    }
    QStringList log(const QString& file) {
        QFile f(m_dir.filePath("tmp/" + file));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // corvaBiz (with the login's pair) or corvaBizAdministrator (with its driver's commands), run
    // as the user to its end through its driver; what the driver wrote.
    QStringList start(const QString& program, const QString& file, const QString& logins = {},
                      const QString& firstUser = {}, const QString& commands = {}) {
        QFile::remove(m_dir.filePath("tmp/" + file));
        const QString log = m_dir.filePath("tmp/" + file);
        const int code =
            program == "corvaBiz"
                ? runAs("app/corvaBiz", {},
                        {{"CORVABIZ_DRIVER_LOG", log},
                         {"CORVABIZ_DRIVER_LOGINS", logins},
                         {"CORVABIZ_DRIVER_QUIT", "1"},
                         {"CORVABIZ_DRIVER_FIRSTUSER", firstUser}})
                : runAs("administrator/corvaBizAdministrator", {},
                        {{"CORVABIZ_ADMIN_DRIVER_LOG", log}, {"CORVABIZ_ADMIN_DRIVER_COMMANDS", commands}});
        EXPECT_EQ(code, 0) << m_stderr.toStdString();
        return this->log(file);
    }

    QTemporaryDir m_dir{QStringLiteral("/tmp/corva-altro-XXXXXX")};
    QString m_name, m_program, m_home, m_stderr;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    bool m_added = false;
};

// A new data folder made by corvaBiz's first start as the user, a backup by
// corvaBizAdministrator, then a restore of it killed at each moment of its swap: the next start
// of either program finishes it (the backup's rows) or undoes it (the rows the database had)
// and says which; the engine's lock files are in the data folder's lock folder, none of the
// user's in the system's.
TEST_F(OtherUser, TheOwnerOfTheDataFolderRecoversARestoreKilledAtItsSwap) {
    const QStringList first = start("corvaBiz", "primo.log", {}, "mario:Segreta1");
    ASSERT_EQ(first.filter("MAINWINDOW corvaBiz").size(), 1) << first.join(" | ").toStdString();
    const QStringList made = start("corvaBizAdministrator", "backup.log", {}, {}, "2");
    QString backupLog;
    for (const QString& name : QDir(m_home + "/log").entryList({"*backup.log"}, QDir::Files)) {
        QFile f(m_home + "/log/" + name);
        if (f.open(QIODevice::ReadOnly))
            backupLog += QString::fromUtf8(f.readAll().right(4000));
    }
    ASSERT_EQ(made.filter("MESSAGE Backup effettuato con successo.").size(), 1)
        << made.join(" | ").toStdString() << "\n" << backupLog.toStdString();
    const QStringList backups = QDir(m_home + "/DBBackup").entryList({"*.fbz"}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    const QString backup = m_home + "/DBBackup/" + backups.first();
    const QString marker = "SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE = 'dopo il backup'";

    struct Case {
        const char* program;
        const char* stage;
        const char* told;
        bool finished;
    };
    const std::vector<Case> cases = {
        {"corvaBiz", "offline", "è stato annullato", false},
        {"corvaBiz", "checked", "è stato annullato", false},
        {"corvaBiz", "renamed", "è stato completato", true},
        {"corvaBiz", "swapped", "è stato completato", true},
        {"corvaBizAdministrator", "offline", "è stato annullato", false},
        {"corvaBizAdministrator", "checked", "è stato annullato", false},
        {"corvaBizAdministrator", "renamed", "è stato completato", true},
        {"corvaBizAdministrator", "swapped", "è stato completato", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.stage);
        sql("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('dopo il backup', 'x') MATCHING "
            "(CHIAVE)");
        ASSERT_EQ(sql(marker), "1");
        ASSERT_EQ(runAs("corvaRestoreKilled", {"corvaBiz", backup, c.stage}), -1) << m_stderr.toStdString();
        const QString file = QStringLiteral("%1-%2.log").arg(c.program, c.stage);
        const QStringList told =
            start(c.program, file, "mario:Segreta1").filter("ripristino dei dati interrotto");
        ASSERT_EQ(told.size(), 1) << log(file).join(" | ").toStdString();
        EXPECT_TRUE(told.first().contains(c.told)) << told.first().toStdString();
        EXPECT_EQ(sql(marker), c.finished ? "0" : "1");
        for (const QString& kept : QDir(m_home + "/db").entryList({"corvaBiz-sostituito-*"}, QDir::Files))
            QFile::remove(m_home + "/db/" + kept);
        EXPECT_EQ(QDir(m_home + "/db").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"corvaBiz.fdb"});
    }
    // The engine of every program of the user worked in the data folder's lock folder.
    bool inDataFolder = false;
    for (const QFileInfo& entry : QDir(m_home + "/firebird/lock").entryInfoList(QDir::Files))
        inDataFolder = inDataFolder || entry.ownerId() == m_uid;
    EXPECT_TRUE(inDataFolder);
    for (const QFileInfo& entry : QDir("/tmp/firebird").entryInfoList(QDir::Files))
        EXPECT_NE(entry.ownerId(), m_uid) << entry.filePath().toStdString();
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--sql") {
        QCoreApplication app(argc, argv);
        return sqlChild(app.arguments());
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

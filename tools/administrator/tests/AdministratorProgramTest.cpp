// The built corvaBizAdministrator started as a user would, offscreen, driven by a plug-in in its
// folder: each command opened once, a backup made; a running corvaBiz on the same data folder
// stops it with the single-user message before anything runs; on a database of a Firebird
// server set up as README says, it works beside a running corvaBiz.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CWinAppEx.h"
#include "framework/dbtools/CBackupAdministrator.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/testing/CTestFirebirdServer.h"
#include "platform/testing/RestoreLeftovers.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CRunningProgram : public CWinAppEx {
public:
    CRunningProgram() : CWinAppEx("corvaBiz") {}
};

class AdministratorProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_program = m_dir.filePath("programma");
        ASSERT_TRUE(QDir().mkpath(m_program));
        ASSERT_TRUE(QFile::copy(CORVABIZ_ADMINISTRATOR, m_program + "/corvaBizAdministrator"));
        QFile::setPermissions(m_program + "/corvaBizAdministrator",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QDir bin(CORVABIZ_BIN_DIR);
        for (const QString& lib : bin.entryList({"*.so"}, QDir::Files)) {
            ASSERT_TRUE(lib == "DorvoUdf.so" ? QFile::copy(bin.filePath(lib), m_program + "/" + lib)
                                             : QFile::link(bin.filePath(lib), m_program + "/" + lib));
        }
        ASSERT_TRUE(QFile::copy(CORVABIZ_ADMIN_DRIVER, m_program + "/libcorvaBizAdministratorDriver.so"));
        // The data folder as corvaBiz's first start leaves it: the ini and the database.
        m_home = m_dir.filePath("dati");
        ASSERT_TRUE(QDir().mkpath(m_home + "/db"));
        ASSERT_TRUE(QFile::copy(CTestDatabase::TemplatePath(), m_home + "/db/corvaBiz.fdb"));
        QFile::setPermissions(m_home + "/db/corvaBiz.fdb", QFile::ReadOwner | QFile::WriteOwner);
        QFile ini(m_home + "/corvaBiz.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(
            QStringLiteral("[Default]\nCfg=corvaBiz\n\n[corvaBiz]\nModo=embedded\ndatabase=db/corvaBiz.fdb\n"
                           "dbusername=SYSDBA\nRootDirectory=%1\n")
                .arg(m_home)
                .toUtf8());
    }

    int run(const QString& commands) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CORVABIZ_HOME", m_home);
        env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("CORVABIZ_ADMIN_DRIVER_LOG", m_dir.filePath("driver.log"));
        env.insert("CORVABIZ_ADMIN_DRIVER_COMMANDS", commands);
        env.remove("FIREBIRD");
        env.remove("FIREBIRD_LOCK");
        QFile::remove(m_dir.filePath("driver.log"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_dir.path());
        p.start(m_program + "/corvaBizAdministrator", {});
        EXPECT_TRUE(p.waitForStarted(10000));
        if (!p.waitForFinished(300000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "still running: " << lines().join(" / ").toStdString();
        }
        m_stderr = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QStringList lines() {
        QFile f(m_dir.filePath("driver.log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir m_dir;
    QString m_program;
    QString m_home;
    QString m_stderr;
};

TEST_F(AdministratorProgram, EachCommandOpensOnceAndABackupIsMade) {
    EXPECT_EQ(run("12,2,1"), 0) << m_stderr.toStdString();
    const QStringList log = lines();
    const QString text = log.join("\n");
    ASSERT_FALSE(log.isEmpty());
    // The splash goes as soon as the administrator's window appears: the driver may see it first
    // or not at all, never after that window.
    const int splash = int(log.indexOf("SPLASH"));
    EXPECT_LE(splash, 0) << text.toStdString();
    EXPECT_TRUE(log.value(splash + 1).startsWith("WINDOW CDlgDorvoAdministrator")) << text.toStdString();
    EXPECT_EQ(log.filter("WINDOW CDlgDorvoAdministrator: corvaBizAdministrator [corvaBiz]").size(), 4)
        << text.toStdString();
    for (const char* window :
         {"WINDOW CDlgDorvoConfigurazione", "WINDOW CDlgDorvoBackup", "WINDOW CDlgDorvoDBPatcher"})
        EXPECT_EQ(log.filter(window).size(), 1) << window << "\n" << text.toStdString();
    EXPECT_EQ(log.filter("MESSAGE Backup effettuato con successo.").size(), 1) << text.toStdString();
    const QStringList backups = QDir(m_home + "/DBBackup").entryList({"*.fbz"}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    QFile ini(m_home + "/corvaBiz.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("lastbackup=" + (m_home + "/DBBackup/" + backups.first()).toUtf8()));
}

TEST_F(AdministratorProgram, ARunningCorvaBizStopsIt) {
    // This process plays the running corvaBiz: it holds the data folder's single-user lock.
    const QByteArray oldHome = qgetenv("CORVABIZ_HOME");
    qputenv("CORVABIZ_HOME", m_home.toLocal8Bit());
    int code = -2;
    QStringList log;
    {
        CRunningProgram running;
        CApplicationAdministrator::GetInstance()->Delete();
        ASSERT_TRUE(CApplicationAdministrator::GetInstance()->GetRegistry()->Initialize(QString()));
        ASSERT_TRUE(running.CheckAndInitEmbeddedInstance());
        code = run("2");
        log = lines();
        CApplicationAdministrator::GetInstance()->Delete();
    }
    qputenv("CORVABIZ_HOME", oldHome);
    EXPECT_NE(code, 0);
    EXPECT_EQ(log.filter("SINGOLO UTENTE").size(), 1) << log.join("\n").toStdString();
    EXPECT_TRUE(log.filter("WINDOW").isEmpty());
    EXPECT_FALSE(QDir(m_home + "/DBBackup").exists() &&
                 !QDir(m_home + "/DBBackup").entryList(QDir::Files).isEmpty());
}

QString scalar(CDatabase& db, const QString& sql) {
    QSqlQuery q(db.Connection());
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<error>");
    return q.value(0).toString().trimmed();
}

// The first value a statement gives on the data folder's database, read by this process.
QString onDatabase(const QString& home, const QString& sql) {
    CDatabaseParams p;
    p.path = home + "/db/corvaBiz.fdb";
    CDatabase db;
    try {
        db.Open(p);
    } catch (const CDBException&) {
        return QStringLiteral("<no connection>");
    }
    const QString value = scalar(db, sql);
    db.Close();
    return value;
}

// A restore killed at each moment of its swap (corvaRestoreKilled on the data folder), its
// journal naming a process id that now belongs to a live process of another program: the
// program's start finishes the restore (the backup's rows, the replaced database kept under the
// name it tells) or undoes it (the rows the database had) and says which, before its window.
TEST_F(AdministratorProgram, ARestoreKilledAtItsSwapIsFinishedOrUndoneByTheStart) {
    const QString config = m_dir.filePath("config");
    const QByteArray oldHome = qgetenv("CORVABIZ_HOME");
    qputenv("CORVABIZ_HOME", m_home.toLocal8Bit());
    CApplicationAdministrator::GetInstance()->Delete();
    QString backup;
    {
        ASSERT_TRUE(CApplicationAdministrator::GetInstance()->GetRegistry()->Initialize(QString()));
        CBackupAdministrator b;
        b.NewBkpFilename(true, false);
        if (b.Backup() == 1)
            backup = b.GetBkpFilename();
    }
    CApplicationAdministrator::GetInstance()->Delete();
    qputenv("CORVABIZ_HOME", oldHome);
    ASSERT_FALSE(backup.isEmpty());
    QProcess other;
    other.start("sleep", {"3600"});
    ASSERT_TRUE(other.waitForStarted());
    const QString count = "SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE = 'dopo il backup'";
    struct Case {
        const char* stage;
        const char* told;
        bool finished;
    };
    const std::vector<Case> cases = {
        {"offline", "è stato annullato", false},
        {"checked", "è stato annullato", false},
        {"renamed", "è stato completato", true},
        {"swapped", "è stato completato", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        onDatabase(m_home,
                   "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('dopo il backup', 'x') "
                   "MATCHING (CHIAVE)");
        ASSERT_EQ(onDatabase(m_home, count), "1");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CORVABIZ_HOME", m_home);
        env.insert("XDG_CONFIG_HOME", config);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("FIREBIRD");
        env.remove("FIREBIRD_LOCK");
        QProcess killed;
        killed.setProcessEnvironment(env);
        killed.start(QString(CORVABIZ_BIN_DIR) + "/corvaRestoreKilled", {"corvaBiz", backup, c.stage});
        ASSERT_TRUE(killed.waitForFinished(300000));
        ASSERT_EQ(killed.exitStatus(), QProcess::CrashExit) << killed.readAllStandardError().toStdString();
        const QStringList folders = QDir(m_home + "/db").entryList({"corvaBiz-ripristino-*"}, QDir::Dirs);
        ASSERT_EQ(folders.size(), 1);
        QFile journal(m_home + "/db/" + folders.first() + "/ripristino.stato");
        ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(journal.readAll());
        journal.close();
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly | QIODevice::Truncate));
        journal.write(QString(text)
                          .replace(QRegularExpression("^pid=\\d+", QRegularExpression::MultilineOption),
                                   QStringLiteral("pid=%1").arg(other.processId()))
                          .toUtf8());
        journal.close();

        EXPECT_EQ(run(QString()), 0) << m_stderr.toStdString();
        const QStringList log = lines();
        const QStringList told = log.filter("ripristino dei dati interrotto");
        ASSERT_EQ(told.size(), 1) << log.join("\n").toStdString();
        EXPECT_TRUE(told.first().contains(c.told)) << told.first().toStdString();
        EXPECT_TRUE(log.indexOf(QRegularExpression("WINDOW CDlgDorvoAdministrator.*")) >
                    log.indexOf(told.first()));
        EXPECT_EQ(onDatabase(m_home, count), c.finished ? "0" : "1");
        ExpectWhatARestoreLeft(m_home, told.first(), c.finished);
    }
    other.kill();
    other.waitForFinished();
}

// README's set-up of several workstations on one server, followed: the build's empty database
// copied into the server's data folder, the server functions (DorvoUdf.so) in the folder the
// server's UdfAccess names, and the workstation's configuration in client mode (Modo, dbhost,
// database, dbusername, dbpassword). corvaBiz (this process, through its configuration) stays
// attached and writes; meanwhile the built corvaBizAdministrator, a program of its own, tests
// the connection to the same database, and a second attachment reads what the first wrote.
TEST_F(AdministratorProgram, TwoProgramsWorkOnOneServerDatabaseSetUpAsTheReadmeSays) {
    CTestFirebirdServer::Options options;
    options.udfFolder = m_program; // where SetUp copied DorvoUdf.so
    CTestFirebirdServer server(options);
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    const QString database = server.CopyTemplateDatabase(QStringLiteral("corvaBiz.fdb"));
    ASSERT_FALSE(database.isEmpty());
    {
        QFile ini(m_home + "/corvaBiz.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QStringLiteral("[Default]\nCfg=corvaBiz\n\n[corvaBiz]\nModo=client\ndbhost=%1\ndatabase=%2\n"
                                 "dbusername=SYSDBA\ndbpassword=%3\nRootDirectory=%4\n")
                      .arg(server.HostAndPort(), database, server.Password(), m_home)
                      .toUtf8());
        ini.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    const QByteArray oldHome = qgetenv("CORVABIZ_HOME");
    qputenv("CORVABIZ_HOME", m_home.toLocal8Bit());
    int code = -2;
    QStringList log;
    {
        CRunningProgram corvaBiz;
        CApplicationAdministrator::GetInstance()->Delete();
        ASSERT_TRUE(CApplicationAdministrator::GetInstance()->GetRegistry()->Initialize(QString()));
        CConnectionAdministrator* connection = CApplicationAdministrator::GetInstance()->GetConnection();
        ASSERT_TRUE(connection->Connect(QString()));
        CDatabase& first = *connection->GetDatabase();
        EXPECT_EQ(scalar(first, "SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = "
                                "CURRENT_CONNECTION"),
                  "TCPv4");
        // The server loads the program's server functions.
        EXPECT_EQ(scalar(first, "SELECT DORVOBOOLYESNO(1) FROM RDB$DATABASE"), "Si");
        first.ExecuteSQL("INSERT INTO REGIONE (ID, NOME) VALUES (9001, 'REGIONE DEL SERVER')");

        code = run(QStringLiteral("prova"));
        log = lines();

        CDatabase second;
        second.Open(server.Params(database));
        EXPECT_EQ(scalar(second, "SELECT NOME FROM REGIONE WHERE ID = 9001"), "REGIONE DEL SERVER");
        EXPECT_EQ(scalar(second, "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"), "2");
        second.Close();
        connection->Disconnect();
        CApplicationAdministrator::GetInstance()->Delete();
    }
    qputenv("CORVABIZ_HOME", oldHome);
    EXPECT_EQ(code, 0) << m_stderr.toStdString();
    EXPECT_EQ(log.filter("MESSAGE La connessione ha avuto successo!").size(), 1) << log.join("\n").toStdString();
    EXPECT_TRUE(log.filter("SINGOLO UTENTE").isEmpty()) << log.join("\n").toStdString();
}

} // namespace

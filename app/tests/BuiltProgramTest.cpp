// The built program started as a user would, driven by a plug-in that fills the login dialog
// and records the messages: a new data folder, the login, the single-user rule.
#include "RecordedArguments.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CStationKey.h"
#include "framework/application/CWinAppEx.h"
#include "framework/dbtools/CBackupAdministrator.h"
#include "partners/people/CDlgUtente.h"
#include "platform/CDatabase.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/TestScratchFolder.h"
#include "platform/testing/HangLimit.h"
#include "print/tests/PrintProgramCopy.h"
#include "platform/testing/RestoreLeftovers.h"
#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <pwd.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a step the tests wait for may take on a loaded machine before it counts as never.
constexpr int kLoadedMachineMs = kHangLimitMs;

const QString kWrongCredentials = QStringLiteral("ATTENZIONE!\\n\\nDati autenticazione non corretti");

// The lines against the checked-in transcript `goldenName` (CORVA_UPDATE_GOLDEN=1 writes it).
void compareWithGolden(const QString& goldenName, const QStringList& actual) {
    const QString path = QStringLiteral(CORVA_APP_TESTS_DIR "/golden/") + goldenName;
    QFile golden(path);
    if (qEnvironmentVariableIsSet("CORVA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
        golden.write((actual.join('\n') + '\n').toUtf8());
        return;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList expected = QString::fromUtf8(golden.readAll()).split('\n', Qt::SkipEmptyParts);
    for (int i = 0; i < std::max(expected.size(), actual.size()); ++i)
        ASSERT_EQ(actual.value(i).toStdString(), expected.value(i).toStdString())
            << "line " << i + 1 << " of " << path.toStdString();
}

class BuiltProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The program's folder: a copy of the program, the libraries beside it and the driver.
        m_program = m_dir.filePath("programma");
        ASSERT_TRUE(QDir().mkpath(m_program));
        ASSERT_TRUE(QFile::copy(CORVABIZ_EXE, m_program + "/corvaBiz"));
        QFile::setPermissions(m_program + "/corvaBiz", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QDir bin(CORVABIZ_BIN_DIR);
        // The server functions are copied: the engine loads them from the program's own folder only.
        for (const QString& lib : bin.entryList({"*.so"}, QDir::Files))
            ASSERT_TRUE(lib == "DorvoUdf.so" ? QFile::copy(bin.filePath(lib), m_program + "/" + lib)
                                             : QFile::link(bin.filePath(lib), m_program + "/" + lib));
        // The keyboard program the counter screens start from the program's folder.
        ASSERT_TRUE(QFile::link(bin.filePath("corvaKeyboard"), m_program + "/corvaKeyboard"));
        ASSERT_TRUE(QFile::copy(CORVABIZ_DRIVER, m_program + "/libcorvaBizStartupDriver.so"));
        QFile::setPermissions(m_program + "/libcorvaBizStartupDriver.so", QFile::ReadOwner | QFile::WriteOwner);
        m_home = m_dir.filePath("dati");
        ASSERT_TRUE(QDir().mkpath(m_home));
    }

    std::unique_ptr<QProcess> start(const QString& log, const QString& logins, bool quit,
                                    const QStringList& arguments = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CORVABIZ_HOME", m_home);
        env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
        env.insert("QT_QPA_PLATFORM", m_platform);
        env.insert("CORVABIZ_SCHEMA_DIR", m_schema.isEmpty() ? builtSchema() : m_schema);
        env.insert("CORVABIZ_DRIVER_LOG", m_dir.filePath(log));
        env.insert("CORVABIZ_DRIVER_LOGINS", logins);
        env.insert("CORVABIZ_DRIVER_QUIT", quit ? "1" : "0");
        env.insert("CORVABIZ_DRIVER_FIRSTUSER", m_firstUser);
        env.insert("CORVABIZ_DRIVER_WORKSTATION", m_workstation);
        env.insert("CORVABIZ_DRIVER_COMMAND", m_command);
        env.insert("CORVABIZ_DRIVER_REQUEST", m_request);
        env.insert("CORVABIZ_DRIVER_WALK", m_walk ? "1" : "0");
        env.insert("CORVABIZ_DRIVER_TOOLS", m_tools ? "1" : "0");
        env.insert("CORVABIZ_DRIVER_FIT", m_fit ? "1" : "0");
        env.insert("CORVABIZ_DRIVER_FORMS", m_forms);
        env.insert("CORVABIZ_DRIVER_PARTNER", m_partner);
        env.insert("CORVABIZ_DRIVER_REGISTRATION", m_registration);
        env.insert("CORVABIZ_DRIVER_CONTRACT", m_contract);
        env.insert("CORVABIZ_DRIVER_PAYMENT", m_payment);
        env.insert("CORVABIZ_DRIVER_EXPORTDOC", m_exportDocument ? "1" : "0");
        env.insert("CORVABIZ_DRIVER_TERMINAL", m_terminal ? "1" : "0");
        env.insert("CORVABIZ_DRIVER_CATALOGUE", m_catalogue);
        env.insert("CORVABIZ_DRIVER_CATALOGUE_MODEL", m_catalogueModel);
        env.insert("CORVABIZ_DRIVER_QUICKEDIT", m_quickEdit);
        env.insert("CORVABIZ_DRIVER_INVOICE", m_invoice);
        env.insert("CORVABIZ_DRIVER_CUSTOMER", m_customer);
        env.insert("CORVABIZ_DRIVER_TABLEBILL", m_tableBill);
        env.insert("CORVABIZ_DRIVER_PLANTABLE", m_planTable);
        env.remove("FIREBIRD");
        env.remove("FIREBIRD_LOCK");
        env.insert("CORVABIZ_DRIVER_SALE", m_sale);
        env.insert("CORVABIZ_DRIVER_VERIFY", m_verify ? "1" : "0");
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(m_dir.path());
        if (m_xvfb) {
            // On an X server of its own (a free display number), as on a desktop; the program,
            // its X server and the wrapper in a process group of their own, ended together.
            p->setChildProcessModifier([] { ::setpgid(0, 0); });
            p->start(QStringLiteral("xvfb-run"), QStringList{"-a", "-s", "-screen 0 1280x1024x24",
                                                             m_program + "/corvaBiz"} +
                                                     arguments);
        } else {
            p->start(m_program + "/corvaBiz", arguments);
        }
        EXPECT_TRUE(p->waitForStarted(kLoadedMachineMs));
        return p;
    }
    // Runs the program to its end; its exit code.
    int run(const QString& log, const QString& logins, const QStringList& arguments = {},
            int ms = kLoadedMachineMs) {
        auto p = start(log, logins, true, arguments);
        if (!p->waitForFinished(ms)) {
            if (m_xvfb && p->processId() > 0)
                ::kill(-static_cast<pid_t>(p->processId()), SIGKILL);
            p->kill();
            p->waitForFinished();
            ADD_FAILURE() << "still running: " << lines(log).join(" | ").toStdString();
        }
        return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    }
    QStringList lines(const QString& log) {
        QFile f(m_dir.filePath(log));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    bool waitFor(const QString& log, const QString& start, int ms = kLoadedMachineMs) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            for (const QString& l : lines(log))
                if (l.startsWith(start))
                    return true;
            QThread::msleep(50);
        }
        return false;
    }
    // A new data folder started as a newcomer would: the initial configuration (company,
    // site, collaborator, first user), this PC's workstation named, the main window.
    void prepareDataFolder() {
        m_firstUser = "mario:Segreta1";
        EXPECT_EQ(run("primo.log", {}), 0);
        m_firstUser.clear();
        const QStringList first = lines("primo.log");
        EXPECT_EQ(first.filter("WINDOW corvaBiz: Configurazione iniziale").size(), 1) << first.join(" | ").toStdString();
        EXPECT_EQ(first.filter("non è stato impostato il nome della postazione").size(), 1);
        EXPECT_EQ(first.filter("WINDOW Inserisci postazione").size(), 1);
        EXPECT_EQ(first.filter("MAINWINDOW corvaBiz").size(), 1);
        EXPECT_TRUE(first.filter("LOGIN").isEmpty());
    }

    // The first column of the first row of a query on the data folder's database.
    long long scalar(const QString& sql) {
        CDatabaseParams p;
        p.path = m_home + "/db/corvaBiz.fdb";
        CDatabase db;
        db.Open(p);
        long long value = -1;
        {
            // The statement goes before the connection: an open one would keep the file attached.
            QSqlQuery q(db.Connection());
            EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
            if (q.next())
                value = q.value(0).toLongLong();
        }
        db.Close();
        return value;
    }

    static QString builtSchema() {
        return QDir::cleanPath(QString(CORVABIZ_BIN_DIR) + "/../share/corvaBiz/database");
    }
    // The schema scripts alone, without the empty database made at build time beside them:
    // a first start builds its database from the scripts (the long way).
    void scriptsOnly() {
        m_schema = m_dir.filePath("schema/database");
        ASSERT_TRUE(QDir().mkpath(m_schema));
        const QDir built(builtSchema());
        for (const QString& f : built.entryList({"*.sql"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(built.filePath(f), m_schema + "/" + f));
        ASSERT_FALSE(QFile::exists(m_dir.filePath("schema/corvaBiz-vuoto.fdb")));
    }
    QString dbFile() const { return m_home + "/db/corvaBiz.fdb"; }
    QString partFile() const { return dbFile() + ".part"; }
    // Whether the file (or `orElse`) came within `ms`.
    bool waitForFile(const QString& path, int ms, const QString& orElse = {}) {
        const auto there = [&] {
            return QFile::exists(path) || (!orElse.isEmpty() && QFile::exists(orElse));
        };
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && !there())
            QThread::msleep(5);
        return there();
    }

    // This PC's key as the program on the data folder finds it.
    QString stationKey() {
        const QByteArray saved = qgetenv("CORVABIZ_HOME");
        qputenv("CORVABIZ_HOME", m_home.toLocal8Bit());
        const QString key = CStationKey::Get();
        qputenv("CORVABIZ_HOME", saved);
        return key;
    }

    // The machine's setting of the remote-assistance program, where the copied program finds it
    // (beside the user's settings: its installation has no share folder).
    void writeMachineValue(const QString& value) {
        const QString folder = m_dir.filePath("config/Helmark");
        CRegistry::SetFiles(folder + "/registry-user.ini", folder + "/registry-machine.ini");
        CRegistry::WriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Helmark", "AssistenzaRemota", value);
        CRegistry::SetFiles({}, {});
    }

    // Walks the program (every menu, tab and command-tree leaf) and compares the transcript with
    // the checked-in golden file (CORVA_UPDATE_GOLDEN=1 writes it).
    void walkAgainst(const QString& goldenName) {
        // The report leaves of a walk preview the shipped templates.
        if (!QFileInfo(m_dir.filePath("share/corvaBiz/reports")).isSymLink()) {
            ASSERT_NO_FATAL_FAILURE(linkShippedReports());
        }
        m_walk = true;
        EXPECT_EQ(run("walk.log", "mario:Segreta1;mario:Segreta1"), 0);
        const QStringList all = lines("walk.log");
        QStringList walk = all.filter(QRegularExpression("^WALK "));
        ASSERT_FALSE(walk.isEmpty()) << all.join(" | ").toStdString();
        // What changes with the date and the version.
        const int year = QDate::currentDate().year();
        walk.replaceInStrings(QString::number(year - 1), "<anno-1>").replaceInStrings(QString::number(year), "<anno>");
        walk.replaceInStrings(QRegularExpression("Versione [0-9.]+"), "Versione <versione>");
        EXPECT_EQ(walk.last(), "WALK END") << all.join(" | ").toStdString();
        compareWithGolden(goldenName, walk);
    }

    // The installation's report templates beside the program, where a start installs them from
    // (the counter's reports, the lists of the report parameters).
    void linkShippedReports() {
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath("share/corvaBiz")));
        ASSERT_TRUE(QFile::link(QDir::cleanPath(QString(CORVABIZ_BIN_DIR) + "/../share/corvaBiz/reports"),
                                m_dir.filePath("share/corvaBiz/reports")));
    }

    // A new data folder for a walk of the counter screens: this machine's workstation CASSA1
    // with a fiscal printer, module 20 and `modules` active.
    void prepareCounterWalk(const QList<int>& modules) {
        prepareDataFolder();
        ASSERT_NO_FATAL_FAILURE(linkShippedReports());
        const QString key = stationKey();
        ASSERT_FALSE(key.isEmpty());
        scalar("UPDATE POSTAZIONE SET PRODOTTO = NULL");
        scalar(QStringLiteral("INSERT INTO POSTAZIONE (ID, ID_STAMPANTE_FISCALE, PRODOTTO) VALUES ('CASSA1', 'edipos', '%1')")
                   .arg(key));
        ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM POSTAZIONE WHERE PRODOTTO = '%1'").arg(key)), 1);
        for (int module : QList<int>{20} + modules)
            scalar(QStringLiteral("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID = %1").arg(module));
    }

    QString m_sale;
    bool m_verify = false;
    bool m_xvfb = false;
    QString m_firstUser;
    QString m_workstation;
    QString m_command;
    QString m_request;
    QString m_quickEdit;
    bool m_walk = false;
    bool m_tools = false; // the walk opens the manager tools of File > Strumenti
    QString m_forms; // the lists whose form for a new record the walk opens too
    bool m_fit = false;
    QString m_platform = QStringLiteral("offscreen");
    QString m_partner;
    QString m_registration; // the description of the registration saved through the search's "Nuovo"
    QString m_contract;     // the description of the contract saved through the contract search's "Nuovo"
    QString m_payment; // the text of the payment and of the cash entry made through their searches' "Nuovo"
    bool m_exportDocument = false; // "Gestione documenti" exports its first document (command 8)
    bool m_terminal = false;       // a new document's cart runs its first handheld-terminal transfer
    QString m_catalogue;      // the name of the catalogue made through File > Strumenti > "Cataloghi..."
    QString m_catalogueModel; // the model its preview is asked with
    QString m_invoice;
    QString m_customer;
    QString m_tableBill;
    QString m_planTable; // the point of the room plan's table the walk clicks
    QString m_schema;
    // In the folder in memory where there is one: the program's database is written with forced
    // writes, which on disk made the walks wait for it most of their time.
    QTemporaryDir m_dir{TestScratchFolder() + "/programma-XXXXXX"};
    QString m_program;
    QString m_home;
};

// A wrong password shows the message and the dialog again; the right one opens the main
// window; three wrong ones end the program with a failure status.
// A data folder backed up and then restored as the administrator program does it: the next
// start of corvaBiz finds the data of the backup and asks the login as usual.
TEST_F(BuiltProgram, ARestoredDatabaseStartsWithTheLogin) {
    prepareDataFolder();
    const QByteArray oldHome = qgetenv("CORVABIZ_HOME");
    qputenv("CORVABIZ_HOME", m_home.toLocal8Bit());
    CRegistry::SetFiles(m_dir.filePath("config/registry-user.ini"), m_dir.filePath("config/registry-machine.ini"));
    CApplicationAdministrator::GetInstance()->Delete();
    CMessageBoxResponder messages;
    int restored = 0;
    {
        ASSERT_TRUE(CApplicationAdministrator::GetInstance()->GetRegistry()->Initialize(QString()));
        CBackupAdministrator backup;
        backup.SetVerifyBackup(true);
        backup.NewBkpFilename(true, false);
        ASSERT_EQ(backup.Backup(), 1) << messages.LastText().toStdString();
        {
            CDatabaseParams p;
            p.path = m_home + "/db/corvaBiz.fdb";
            CDatabase db;
            db.Open(p);
            db.ExecuteSQL("INSERT INTO REGIONE (ID, NOME) VALUES (99, 'DOPO IL BACKUP')");
            db.Close();
        }
        CBackupAdministrator restore;
        restore.SetRestore(1);
        restore.SetBkpFilename(backup.GetBkpFilename());
        restored = restore.Restore(true, true);
        EXPECT_TRUE(QFileInfo::exists(restore.KeptDatabaseName()));
    }
    CApplicationAdministrator::GetInstance()->Delete();
    CRegistry::SetFiles({}, {});
    qputenv("CORVABIZ_HOME", oldHome);
    ASSERT_EQ(restored, CBackupAdministrator::RestoreReplaced) << messages.LastText().toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM REGIONE WHERE ID = 99"), 0);

    EXPECT_EQ(run("dopo.log", "mario:Segreta1"), 0);
    const QStringList after = lines("dopo.log");
    EXPECT_EQ(after.filter(QRegularExpression("^(WINDOW|LOGIN|MAINWINDOW)")).join(" | "),
              "LOGIN mario | MAINWINDOW corvaBiz")
        << after.join(" | ").toStdString();
}

// A backup of the data folder's database made as the administrator program makes it; its file.
QString backUpDataFolder(const QString& home, const QString& config) {
    const QByteArray oldHome = qgetenv("CORVABIZ_HOME");
    qputenv("CORVABIZ_HOME", home.toLocal8Bit());
    CRegistry::SetFiles(config + "/registry-user.ini", config + "/registry-machine.ini");
    CApplicationAdministrator::GetInstance()->Delete();
    CMessageBoxResponder messages;
    QString file;
    if (CApplicationAdministrator::GetInstance()->GetRegistry()->Initialize(QString())) {
        CBackupAdministrator backup;
        backup.NewBkpFilename(true, false);
        if (backup.Backup() == 1)
            file = backup.GetBkpFilename();
    }
    CApplicationAdministrator::GetInstance()->Delete();
    CRegistry::SetFiles({}, {});
    qputenv("CORVABIZ_HOME", oldHome);
    EXPECT_FALSE(file.isEmpty()) << messages.LastText().toStdString();
    return file;
}

// A restore of `backup` on the data folder killed (SIGKILL) at `stage` of its swap by
// corvaRestoreKilled; the process id its journal names then given to `pid`, as after a reboot.
void killRestoreAt(const QString& home, const QString& config, const QString& backup, const QString& stage,
                   qint64 pid) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CORVABIZ_HOME", home);
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("CORVABIZ_SCHEMA_DIR",
               QDir::cleanPath(QString(CORVABIZ_BIN_DIR) + "/../share/corvaBiz/database"));
    env.remove("FIREBIRD");
    env.remove("FIREBIRD_LOCK");
    QProcess killed;
    killed.setProcessEnvironment(env);
    killed.start(QString(CORVABIZ_BIN_DIR) + "/corvaRestoreKilled", {"corvaBiz", backup, stage});
    ASSERT_TRUE(killed.waitForFinished(kLoadedMachineMs));
    ASSERT_EQ(killed.exitStatus(), QProcess::CrashExit) << killed.readAllStandardError().toStdString();
    const QStringList folders = QDir(home + "/db").entryList({"corvaBiz-ripristino-*"}, QDir::Dirs);
    ASSERT_EQ(folders.size(), 1);
    QFile journal(home + "/db/" + folders.first() + "/ripristino.stato");
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(journal.readAll());
    journal.close();
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly | QIODevice::Truncate));
    journal.write(QString(text)
                      .replace(QRegularExpression("^pid=\\d+", QRegularExpression::MultilineOption),
                               QStringLiteral("pid=%1").arg(pid))
                      .toUtf8());
}

// A restore killed at each moment of its swap, its journal naming a process id that now
// belongs to a live process of another program: the program's next start finishes the restore
// (the backup's rows, the replaced database kept under the name it tells) or undoes it (the
// rows the database had), says which, makes no empty database in the meantime and deletes no
// verified copy; then the login and the main window as usual.
TEST_F(BuiltProgram, ARestoreKilledAtItsSwapIsFinishedOrUndoneByTheStart) {
    prepareDataFolder();
    const QString config = m_dir.filePath("config");
    const QString backup = backUpDataFolder(m_home, config);
    ASSERT_FALSE(backup.isEmpty());
    QProcess other;
    other.start("sleep", {"3600"});
    ASSERT_TRUE(other.waitForStarted());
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
        // A row the backup lacks.
        if (scalar("SELECT COUNT(*) FROM REGIONE WHERE ID = 99") == 0)
            scalar("INSERT INTO REGIONE (ID, NOME) VALUES (99, 'DOPO IL BACKUP')");
        ASSERT_NO_FATAL_FAILURE(killRestoreAt(m_home, config, backup, c.stage, other.processId()));
        const QString log = QStringLiteral("%1.log").arg(c.stage);
        EXPECT_EQ(run(log, "mario:Segreta1"), 0);
        const QStringList start = lines(log);
        const QStringList told =
            start.filter(QRegularExpression("^MESSAGE .*ripristino dei dati interrotto"));
        ASSERT_EQ(told.size(), 1) << start.join(" | ").toStdString();
        EXPECT_TRUE(told.first().contains(c.told)) << told.first().toStdString();
        EXPECT_EQ(start.filter(QRegularExpression("^(WINDOW|LOGIN|MAINWINDOW)")).join(" | "),
                  "LOGIN mario | MAINWINDOW corvaBiz")
            << start.join(" | ").toStdString();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM REGIONE WHERE ID = 99"), c.finished ? 0 : 1);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM CC_USER"), 1);
        ExpectWhatARestoreLeft(m_home, told.first(), c.finished);
    }
    other.kill();
    other.waitForFinished();
}

TEST_F(BuiltProgram, LoginOnADataFolderWithAUser) {
    prepareDataFolder();

    EXPECT_EQ(run("giusto.log", "mario:sbagliata;mario:Segreta1"), 0);
    const QStringList right = lines("giusto.log");
    EXPECT_EQ(right.filter("LOGIN mario").size(), 2) << right.join(" | ").toStdString();
    EXPECT_EQ(right.filter(kWrongCredentials).size(), 1);
    EXPECT_EQ(right.filter("MAINWINDOW corvaBiz").size(), 1) << right.join(" | ").toStdString();

    EXPECT_NE(run("sbagliato.log", "mario:a;mario:b;luigi:Segreta1"), 0);
    const QStringList wrong = lines("sbagliato.log");
    EXPECT_EQ(wrong.filter("LOGIN").size(), 3) << wrong.join(" | ").toStdString();
    EXPECT_EQ(wrong.filter(kWrongCredentials).size(), 3);
    EXPECT_EQ(wrong.filter("rifiutate per tre volte: per sicurezza il programma verrà chiuso").size(), 1)
        << wrong.join(" | ").toStdString();
    EXPECT_TRUE(wrong.filter("MAINWINDOW").isEmpty());
}

// Two programs on one embedded data folder: the second warns naming the first and ends, the
// first's minimised window comes back and gets the file argument; "/p" runs beside; a killed
// first does not block.
TEST_F(BuiltProgram, SecondStartOnOneEmbeddedDataFolder) {
    prepareDataFolder();
    auto first = start("uno.log", "mario:Segreta1", false);
    ASSERT_TRUE(waitFor("uno.log", "MINIMISED")) << lines("uno.log").join(" | ").toStdString();

    const QString file = m_dir.filePath("ordine.txt");
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_NE(run("due.log", "mario:Segreta1", {"ordine.txt"}), 0);
    const QStringList second = lines("due.log");
    const QStringList warning = second.filter("SINGOLO UTENTE");
    ASSERT_EQ(warning.size(), 1) << second.join(" | ").toStdString();
    EXPECT_TRUE(warning.first().contains("già in esecuzione (corvaBiz)")) << warning.first().toStdString();
    EXPECT_TRUE(second.filter("LOGIN").isEmpty());
    EXPECT_TRUE(waitFor("uno.log", "RESTORED " + file)) << lines("uno.log").join(" | ").toStdString();

    // Printing goes on beside the first (and meets the database held by the first).
    run("stampa.log", {}, {"/p", "ordine.txt"});
    EXPECT_TRUE(lines("stampa.log").filter("SINGOLO UTENTE").isEmpty()) << lines("stampa.log").join(" | ").toStdString();

    first->kill();
    first->waitForFinished();
    EXPECT_EQ(run("dopo.log", "mario:Segreta1"), 0);
    EXPECT_EQ(lines("dopo.log").filter("MAINWINDOW").size(), 1) << lines("dopo.log").join(" | ").toStdString();
}

// A first start: the first user's pair logs in, the workstation form follows, OK opens the
// main window; the next start asks for the login, then the main window.
TEST_F(BuiltProgram, FirstRunThenLogin) {
    m_firstUser = "mario:Segreta1";
    EXPECT_EQ(run("primo.log", {}), 0);
    const QStringList first = lines("primo.log");
    const QString flow = first.filter(QRegularExpression("^(WINDOW|LOGIN|MAINWINDOW)")).join(" | ");
    EXPECT_EQ(flow, "WINDOW corvaBiz: Configurazione iniziale | WINDOW Inserisci postazione | MAINWINDOW corvaBiz")
        << first.join(" | ").toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM POSTAZIONE WHERE PRODOTTO = '" + stationKey() + "'"), 1);
    // The zone was added in the zone list of the seeded province, and both addresses are in it.
    EXPECT_EQ(first.filter("ZONE L'Aquila").size(), 1) << first.join(" | ").toStdString();
    EXPECT_EQ(first.filter("WIZARD fine").size(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZONA_POSTALE Z JOIN PROVINCIA P ON P.ID = Z.IDPROVINCIA "
                     "WHERE P.SIGLA = 'AQ' AND Z.CAP = '67100'"),
              1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SEDE_SOCIETA S JOIN COLLABORATORE C ON C.IDSEDESOCIETA = S.ID "
                     "AND C.IDZONAPOSTALE = S.IDZONAPOSTALE JOIN CC_USER U ON U.ID_REFERENCE = C.ID "
                     "WHERE U.USERNAME = 'mario'"),
              1);

    m_firstUser.clear();
    EXPECT_EQ(run("secondo.log", "mario:Segreta1"), 0);
    const QStringList second = lines("secondo.log");
    EXPECT_EQ(second.filter(QRegularExpression("^(WINDOW|LOGIN|MAINWINDOW)")).join(" | "),
              "LOGIN mario | MAINWINDOW corvaBiz")
        << second.join(" | ").toStdString();
}

// Annulla in the first window writes nothing, and the next start shows it again; Annulla on
// the workstation form ends the program, and the next start asks for the login, then shows
// the form.
TEST_F(BuiltProgram, FirstRunCancelled) {
    EXPECT_NE(run("annullato.log", {}), -1);
    const QStringList cancelled = lines("annullato.log");
    EXPECT_EQ(cancelled.filter(QRegularExpression("^(WINDOW|LOGIN|MAINWINDOW)")).join(" | "),
              "WINDOW corvaBiz: Configurazione iniziale")
        << cancelled.join(" | ").toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CC_USER"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SOCIETA"), 0);

    m_firstUser = "mario:Segreta1";
    m_workstation = "annulla";
    EXPECT_NE(run("senza-postazione.log", {}), -1);
    const QStringList noStation = lines("senza-postazione.log");
    EXPECT_EQ(noStation.filter(QRegularExpression("^(WINDOW|LOGIN|MAINWINDOW)")).join(" | "),
              "WINDOW corvaBiz: Configurazione iniziale | WINDOW Inserisci postazione annulla")
        << noStation.join(" | ").toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM POSTAZIONE"), 0);

    m_firstUser.clear();
    m_workstation.clear();
    EXPECT_EQ(run("dopo.log", "mario:Segreta1"), 0);
    const QStringList after = lines("dopo.log");
    EXPECT_EQ(after.filter(QRegularExpression("^(WINDOW|LOGIN|MAINWINDOW)")).join(" | "),
              "LOGIN mario | WINDOW Inserisci postazione | MAINWINDOW corvaBiz")
        << after.join(" | ").toStdString();
}

// When a first start is killed while it makes its database: `ms` after the new database was
// begun, copied from the empty database made at build time or built from the scripts.
struct KillMoment {
    bool fromScripts;
    int ms;
};

// The data folder in memory where the machine has one: a database built from the scripts is
// written page by page, which on disk took most of a case's time (a minute against ten seconds).
class BuiltProgramKilled : public BuiltProgram, public ::testing::WithParamInterface<KillMoment> {
protected:
    void SetUp() override {
        BuiltProgram::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_data.isValid());
        m_home = m_data.path();
    }
    QTemporaryDir m_data{TestScratchFolder() + "/dati-XXXXXX"};
};

// The first start killed at one of the moments spread over the making of its database (a copy
// takes under a second, a build from the scripts in memory about ten), a case a moment: the
// next start makes it again and reaches the initial configuration; a database file is never
// left half made.
TEST_P(BuiltProgramKilled, AFirstStartKilledAnyTimeStartsAgain) {
    const KillMoment moment = GetParam();
    if (moment.fromScripts) {
        ASSERT_NO_FATAL_FAILURE(scriptsOnly());
    }
    auto p = start("ucciso.log", {}, false);
    // Counted from the moment the new database is begun (a copy may be whole already).
    ASSERT_TRUE(waitForFile(partFile(), kLoadedMachineMs, dbFile()));
    QThread::msleep(moment.ms);
    p->kill();
    p->waitForFinished();
    // Either nothing under the final name or the whole database (made before the kill).
    if (QFile::exists(dbFile())) {
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CC_USER'"), 1);
        QFile::remove(dbFile());
    }
    EXPECT_NE(run("dopo.log", {}), -1); // the wizard, then Annulla
    const QStringList after = lines("dopo.log");
    EXPECT_EQ(after.filter("WINDOW corvaBiz: Configurazione iniziale").size(), 1)
        << after.join(" | ").toStdString();
    EXPECT_TRUE(QFile::exists(dbFile()));
    EXPECT_FALSE(QFile::exists(partFile())) << "the leftover is gone";
    EXPECT_EQ(QFile::permissions(dbFile()) &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

INSTANTIATE_TEST_SUITE_P(Moments, BuiltProgramKilled,
                         ::testing::Values(KillMoment{false, 0}, KillMoment{false, 40},
                                           KillMoment{false, 120}, KillMoment{false, 400},
                                           KillMoment{true, 300}, KillMoment{true, 1500},
                                           KillMoment{true, 3500}, KillMoment{true, 6000}),
                         [](const ::testing::TestParamInfo<KillMoment>& info) {
                             return std::string(info.param.fromScripts ? "scripts_" : "copied_") +
                                    std::to_string(info.param.ms) + "ms";
                         });

// SIGHUP (the terminal closed) and SIGTERM while the database is made: the program ends by
// itself with code 0 and leaves no database file, neither made nor half made; a second start
// meanwhile says in Italian that the program is starting and ends. (How soon it ends after
// the signal is a figure of bench_firststart.) Prints the time from the start to the initial
// configuration with the empty database made at build time.
TEST_F(BuiltProgram, SignalsAndASecondStartWhileTheDatabaseIsMade) {
    scriptsOnly();
    for (int signal : {SIGHUP, SIGTERM}) {
        SCOPED_TRACE(signal);
        auto p = start(QString("segnale-%1.log").arg(signal), {}, false);
        ASSERT_TRUE(waitForFile(partFile(), kLoadedMachineMs));
        QThread::msleep(1000);
        if (signal == SIGHUP) {
            EXPECT_NE(run("secondo.log", {}), 0);
            const QStringList second = lines("secondo.log");
            EXPECT_EQ(second.filter("corvaBiz è in fase di avvio").size(), 1) << second.join(" | ").toStdString();
            EXPECT_TRUE(second.filter(QRegularExpression("lock|Firebird|database file", QRegularExpression::CaseInsensitiveOption)).isEmpty())
                << second.join(" | ").toStdString();
        }
        ::kill(static_cast<pid_t>(p->processId()), signal);
        // Ends by itself, however loaded the machine; killed only when it never would.
        const bool ended = p->waitForFinished(kLoadedMachineMs);
        if (!ended) {
            p->kill();
            p->waitForFinished();
        }
        ASSERT_TRUE(ended) << "still running " << kLoadedMachineMs << " ms after the signal";
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
        EXPECT_FALSE(QFile::exists(dbFile()));
        EXPECT_FALSE(QFile::exists(partFile()));
    }

    m_schema.clear();
    QElapsedTimer t;
    t.start();
    auto p = start("tempo.log", {}, false);
    ASSERT_TRUE(waitFor("tempo.log", "WINDOW corvaBiz: Configurazione iniziale"))
        << lines("tempo.log").join(" | ").toStdString();
    std::printf("first start to the initial configuration: %.2f s\n", t.elapsed() / 1000.0);
    p->waitForFinished(kLoadedMachineMs);
}

// A password of 17 and of 128 characters chosen in the initial configuration opens the login
// of the next start (the login once took 16 characters, locking such a user out).
TEST_F(BuiltProgram, LongPasswordsFromTheWizardLogIn) {
    for (int length : {17, 128}) {
        SCOPED_TRACE(length);
        m_home = m_dir.filePath(QString("dati-%1").arg(length));
        ASSERT_TRUE(QDir().mkpath(m_home));
        QString password;
        for (int i = 0; i < length; ++i)
            password += QChar(u'a' + i % 26);
        m_firstUser = "mario:" + password;
        EXPECT_EQ(run(QString("primo-%1.log").arg(length), {}), 0);
        m_firstUser.clear();
        const QString log = QString("login-%1.log").arg(length);
        EXPECT_EQ(run(log, "mario:" + password), 0);
        const QStringList lines = this->lines(log);
        EXPECT_EQ(lines.filter("MAINWINDOW").size(), 1) << lines.join(" | ").toStdString();
        EXPECT_TRUE(lines.filter(kWrongCredentials).isEmpty());
        // The settings never hold the password.
        for (const QString& f : QDir(m_dir.filePath("config/Helmark")).entryList(QDir::Files)) {
            QFile file(m_dir.filePath("config/Helmark/" + f));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_FALSE(file.readAll().contains(password.toUtf8())) << f.toStdString();
        }
    }
}

// A newcomer's first start ends on the main window, maximised, with its four menus and the
// control panel active and maximised in it, named in the title; without a default printer the
// question's default answer (Enter) goes on.
TEST_F(BuiltProgram, ANewcomerGetsTheMainWindowAndTheControlPanel) {
    prepareDataFolder();
    const QStringList first = lines("primo.log");
    EXPECT_EQ(first.filter(QRegularExpression("^TITLE ")),
              QStringList({"TITLE corvaBiz [corvaBiz] - mario (Ditta) - Pannello di controllo"}))
        << first.join(" | ").toStdString();
    EXPECT_EQ(first.filter("MAXIMISED 1").size(), 1) << first.join(" | ").toStdString();
    EXPECT_EQ(first.filter("MENUS &File|&Visualizza|F&inestra|&?").size(), 1) << first.join(" | ").toStdString();
    EXPECT_EQ(first.filter(QRegularExpression("^CHILD ")),
              QStringList({"CHILD Pannello di controllo maximised=1 fills=1 active=1 tabs=4"}))
        << first.join(" | ").toStdString();
    const bool noPrinter = !first.filter("una stampante predefinita").isEmpty();
    if (noPrinter) {
        EXPECT_EQ(first.filter("MESSAGE").filter("stampante predefinita").size(), 1);
    }
    std::printf("default printer on this machine: %s\n", noPrinter ? "none (asked, Enter went on)" : "present");
}

// Remote assistance from the built program's menu: the machine's setting names a program that
// records its arguments; a group-writable one is refused with the message.
TEST_F(BuiltProgram, RemoteAssistanceFromTheMenu) {
    prepareDataFolder();
    const QString record = m_dir.filePath("argv.txt");
    const QString script = m_dir.filePath("assistenza.sh");
    ASSERT_TRUE(WriteRecordingScript(script, record));
    m_command = "32790";
    for (bool groupWritable : {true, false}) {
        SCOPED_TRACE(groupWritable);
        QFile::remove(record);
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          (groupWritable ? QFile::WriteGroup : QFile::Permissions()));
        writeMachineValue(script);
        const QString log = QString("assistenza-%1.log").arg(groupWritable);
        EXPECT_EQ(run(log, "mario:Segreta1"), 0);
        const QStringList got = lines(log);
        EXPECT_EQ(got.filter("COMMAND 32790").size(), 1) << got.join(" | ").toStdString();
        EXPECT_EQ(got.filter("Impossibile eseguire il programma di assistenza remota!").size(), groupWritable ? 1 : 0)
            << got.join(" | ").toStdString();
        if (!groupWritable) {
            EXPECT_EQ(ReadRecord(record).value(0), "0:") << "no argument";
        } else {
            QThread::msleep(200);
            EXPECT_FALSE(QFile::exists(record));
        }
    }
}

// A request posted in the running program (regions, from the tables of a command tree) opens
// the partner library's list, browsing; closing it leaves the control panel in front.
TEST_F(BuiltProgram, ARequestOpensTheRegionsList) {
    prepareDataFolder();
    m_request = "14/116";
    EXPECT_EQ(run("regioni.log", "mario:Segreta1"), 0);
    const QStringList got = lines("regioni.log");
    EXPECT_EQ(got.filter("REQUEST 14/116").size(), 1) << got.join(" | ").toStdString();
    EXPECT_EQ(got.filter(QRegularExpression("^LIST ")), QStringList({"LIST CDlgListaRegione operation=5"}))
        << got.join(" | ").toStdString();
    EXPECT_EQ(got.filter(QRegularExpression("^ACTIVE ")), QStringList({"ACTIVE Pannello di controllo"}))
        << got.join(" | ").toStdString();
    EXPECT_TRUE(got.filter("non ancora disponibile").isEmpty()) << got.join(" | ").toStdString();
}

// The quick-edit article list opens from its list request.
TEST_F(BuiltProgram, ARequestOpensTheQuickEditArticleList) {
    prepareDataFolder();
    m_request = "14/105";
    EXPECT_EQ(run("modificarapida.log", "mario:Segreta1"), 0);
    const QStringList got = lines("modificarapida.log");
    EXPECT_EQ(got.filter(QRegularExpression("^LIST ")), QStringList({"LIST CDlgListaArticoli2 operation=5"}))
        << got.join(" | ").toStdString();
    EXPECT_TRUE(got.filter("non ancora disponibile").isEmpty()) << got.join(" | ").toStdString();
}

// A description typed into a cell of the quick-edit list is stored at once.
TEST_F(BuiltProgram, AQuickEditCellIsStored) {
    prepareDataFolder();
    {
        CDatabaseParams p;
        p.path = dbFile();
        CDatabase db;
        db.Open(p);
        db.ExecuteSQL("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi') "
                      "MATCHING (ID)");
        db.ExecuteSQL("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', "
                      "'22') MATCHING (CODICE)");
        db.ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE, UM, ID_IVA, ID_TIPO_ARTICOLO) VALUES ('VITE1', "
                      "'Vite', 'PZ', '22', 1)");
        db.Close();
    }
    m_request = "14/105";
    m_quickEdit = "VITE1|Vite M6 zincata";
    EXPECT_EQ(run("modificacella.log", "mario:Segreta1"), 0);
    const QStringList got = lines("modificacella.log");
    EXPECT_EQ(got.filter("QUICKEDIT rows=1").size(), 1) << got.join(" | ").toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ARTICOLO WHERE ID = 'VITE1' AND DESCRIZIONE = 'Vite M6 zincata'"), 1);
}

// A newcomer enters a customer from "Nuovo cliente" (name, VAT number, address, OK) and finds it
// with "Ricerca cliente" by a fragment of its name, in its card and in the explorers.
TEST_F(BuiltProgram, ANewCustomerIsFoundByAFragmentOfItsName) {
    prepareDataFolder();
    m_partner = "ROSSI & FIGLI SRL|01234560017|VIA ROMA 1|I & F";
    EXPECT_EQ(run("cliente.log", "mario:Segreta1"), 0);
    const QStringList got = lines("cliente.log");
    EXPECT_EQ(got.filter("PARTNER FORM Inserisci cliente").size(), 1) << got.join(" | ").toStdString();
    EXPECT_EQ(got.filter("PARTNER ZONE L'AQUILA").size(), 1) << got.join(" | ").toStdString();
    EXPECT_EQ(got.filter("PARTNER SEARCH Ricerca cliente").size(), 1) << got.join(" | ").toStdString();
    // Renamed in its card later on.
    const long long id = scalar("SELECT ID FROM AZIENDA WHERE RAGIONESOCIALE LIKE '%ROSSI & FIGLI SRL'");
    ASSERT_GT(id, 0) << got.join(" | ").toStdString();
    EXPECT_EQ(got.filter(QRegularExpression("^FOUND ")),
              QStringList(QStringLiteral("FOUND %1 ROSSI & FIGLI SRL").arg(id)))
        << got.join(" | ").toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SEDE WHERE IDAZIENDA = %1 AND F_PRIMARIA = 1 AND VIA = "
                                    "'VIA ROMA 1'")
                         .arg(id)),
              1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_TIPO_RAPPORTO FROM AZIENDA WHERE ID = %1").arg(id)), 1);

    // The insert opened its card; the explorers find it under its initial and its zone; renamed in
    // the card, it shows under the new initial after the explorer's reload.
    const QString card = QStringLiteral("Cliente: %1 - ROSSI & FIGLI SRL").arg(id);
    // The accounting page and the document lists join the tabs when their modules are there.
    const QStringList cards = got.filter(QRegularExpression("^CARD "));
    ASSERT_EQ(cards.size(), 1) << got.join(" | ").toStdString();
    EXPECT_TRUE(cards[0].startsWith("CARD " + card + ": Info, Info addizionali, Tipo soggetto, Pagamento, Fascia sconto"))
        << cards[0].toStdString();
    EXPECT_TRUE(cards[0].contains(" / Contatti")) << cards[0].toStdString();
    // The partner's payment schedules and its station movements.
    EXPECT_TRUE(cards[0].contains("Scadenzari")) << cards[0].toStdString();
    EXPECT_TRUE(cards[0].contains("Crediti cliente")) << cards[0].toStdString();
    EXPECT_EQ(got.filter(QRegularExpression("^EXPLORE ")),
              QStringList({"EXPLORE Esplora clienti: R (1) > ROSSI & FIGLI SRL",
                           "EXPLORE Esplora clienti geograficamente: L'AQUILA [67100] ( 1 ) > ROSSI & FIGLI SRL ( 1 )"}))
        << got.join(" | ").toStdString();
    EXPECT_EQ(got.filter(QRegularExpression("^ACTIVE ")), QStringList("ACTIVE " + card)) << "the open card, again";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AZIENDA WHERE ID = %1 AND RAGIONESOCIALE = 'ZAPPA ROSSI & "
                                    "FIGLI SRL'")
                         .arg(id)),
              1);
    EXPECT_EQ(got.filter(QRegularExpression("^RENAMED ")),
              QStringList("RENAMED Esplora clienti: Z (1) > ZAPPA ROSSI & FIGLI SRL"))
        << got.join(" | ").toStdString();
    EXPECT_EQ(got.filter(QRegularExpression("^OPENED ")),
              QStringList({"OPENED CRicercaContattiView Ricerca contatti",
                           "OPENED CViewContattiTreeCtrl Albero dei contatti"}))
        << got.join(" | ").toStdString();
    EXPECT_TRUE(got.filter("non ancora disponibile").isEmpty()) << got.join(" | ").toStdString();
}

} // namespace

// A start on a data folder whose current year is not opened offers the year-end close before
// the main window. With the fuel station active its close dialog comes (the fuel station's part
// is in the program: nothing is refused); cancelled, nothing is recorded, the main window comes,
// and the next start offers it again. With no module that has a close, nothing is offered.
TEST_F(BuiltProgram, StartupOffersTheYearCloseBeforeTheMainWindow) {
    prepareDataFolder();
    const auto modules = [this](const char* update) {
        CDatabaseParams p;
        p.path = m_home + "/db/corvaBiz.fdb";
        CDatabase db;
        db.Open(p);
        db.ExecuteSQL("DELETE FROM APERTURA_ANNUALE");
        db.ExecuteSQL(QString::fromLatin1(update));
    };
    const int year = QDate::currentDate().year();
    const struct {
        const char* modules;
        const char* log;
        bool offered;
    } starts[] = {
        {"UPDATE MODULO SET F_ATTIVO = 1 WHERE ID = 22", "chiusura1.log", true},
        {"UPDATE MODULO SET F_ATTIVO = 1 WHERE ID = 22", "chiusura2.log", true},
        {"UPDATE MODULO SET F_ATTIVO = 0 WHERE ID IN (4, 5, 6, 8, 19, 22, 24, 27, 29, 30, 31)",
         "chiusura3.log", false},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.log);
        modules(start.modules);
        EXPECT_EQ(run(start.log, "mario:Segreta1"), 0);
        const QStringList l = lines(start.log);
        const QString all = l.join(" | ");
        qsizetype refusal = -1;
        for (qsizetype i = 0; i < l.size() && refusal < 0; ++i)
            if (l.at(i).contains(
                    QStringLiteral("L'anno %1 non può essere chiuso: la chiusura dell'area distributore "
                                   "carburante")
                        .arg(year - 1)))
                refusal = i;
        const qsizetype main = l.indexOf("MAINWINDOW corvaBiz");
        ASSERT_GE(main, 0) << all.toStdString();
        EXPECT_EQ(refusal, -1) << all.toStdString();
        const qsizetype dialog = l.indexOf("WINDOW Chiusura annuale annulla");
        const QStringList failed = l.filter(
            QStringLiteral("Chiusura anno %1 ed apertura anno %2 NON ESEGUITA").arg(year - 1).arg(year));
        if (start.offered) {
            EXPECT_GE(dialog, 0) << all.toStdString();
            EXPECT_LT(dialog, main) << all.toStdString();
            EXPECT_EQ(failed.size(), 1) << all.toStdString();
        } else {
            EXPECT_EQ(dialog, -1) << all.toStdString();
            EXPECT_TRUE(failed.isEmpty()) << all.toStdString();
        }
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM APERTURA_ANNUALE"), 0);
    }
}

// The newcomer's way through the program: on a new data folder whose workstation has a fiscal
// printer, every menu, every tab and every item of the command trees; each leaf and the menu
// commands that open something, with the window each opened or the message it gave, against the
// checked-in transcript (CORVA_UPDATE_GOLDEN=1 writes it).
TEST_F(BuiltProgram, ANewcomerWalksEveryMenuAndEveryLeafOfTheControlPanel) {
    prepareDataFolder();
    scalar("INSERT INTO POSTAZIONE (ID, ID_STAMPANTE_FISCALE) VALUES ('CASSA1', 'edipos')");
    m_tools = true;
    walkAgainst("newcomer_walk.txt");
}

// The same walk with the accounting module switched on: its tab, and each of its leaves with
// the window it opened or the message it gave.
TEST_F(BuiltProgram, TheAccountingWalkReachesEachWindowOfTheModule) {
    prepareDataFolder();
    scalar("INSERT INTO POSTAZIONE (ID, ID_STAMPANTE_FISCALE) VALUES ('CASSA1', 'edipos')");
    scalar("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID = 32");
    walkAgainst("accounting_walk.txt");

    // A registration saved through the search's "Nuovo" is then found by the search: the
    // company's chart of this year with two accounts; the description holds an apostrophe.
    const int year = QDate::currentDate().year();
    scalar(QStringLiteral("INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA) SELECT 10, 'Piano %1', "
                          "%1, MIN(ID) FROM SOCIETA")
               .arg(year));
    scalar("INSERT INTO RAGGRUPPAMENTO_CONTO_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) VALUES (101, "
           "'01', 'Attivo', 10)");
    scalar("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO) VALUES "
           "(1000, '01.01', 'Cassa', 10, 101)");
    scalar("INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO) VALUES "
           "(1001, '01.02', 'Banca', 10, 101)");
    m_walk = false;
    m_registration = QStringLiteral("Versamento dell'incasso");
    EXPECT_EQ(run("registrazione.log", "mario:Segreta1"), 0);
    const QStringList got = lines("registrazione.log");
    const std::string all = got.join(" | ").toStdString();
    EXPECT_EQ(got.filter("REGISTRATION SEARCH Gestione registrazioni in partita doppia").size(), 1) << all;
    EXPECT_EQ(got.filter("REGISTRATION LINES 01.01 Cassa 01.02 Banca").size(), 1) << all;
    EXPECT_EQ(got.filter("REGISTRATION LISTED 1").size(), 1) << "the search shows the registration it saved: " << all;
    EXPECT_TRUE(got.mid(got.indexOf("REGISTRATION NEW")).filter(QRegularExpression("^(STUCK|MESSAGE|NO )")).isEmpty())
        << all;
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ARTICOLO_PARTITA_DOPPIA WHERE DESCRIZIONE = 'Versamento dell''incasso' "
                     "AND ID_PIANO_DEI_CONTI = 10"),
              1);
    EXPECT_EQ(got.filter(QRegularExpression("^FOUND ")),
              QStringList(QStringLiteral("FOUND 1 | %1 |  | Versamento dell'incasso | 100.00 | 100.00 | 100.00")
                              .arg(QDate::currentDate().toString("dd/MM/yyyy"))))
        << all;
}

// The same walk with the advertising module switched on: its tab, and each of its leaves with
// the window it opened or the message it gave. In "Gestione movimenti impianti" a booking is
// entered through its cells: the line's "Tipo impianto" takes a medium booked by fortnight and
// its "Quattordicina" a fortnight, both chosen in their drop-downs; the line is stored.
TEST_F(BuiltProgram, TheAdvertisingWalkReachesEachWindowOfTheModule) {
    prepareDataFolder();
    scalar("INSERT INTO POSTAZIONE (ID, ID_STAMPANTE_FISCALE) VALUES ('CASSA1', 'edipos')");
    scalar("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID = 15");
    // A medium not booked by fortnight beside the one a new database carries, and the booking
    // customer.
    for (const char* sql :
         {"INSERT INTO MEZZO_PUBBLICITARIO (ID, DESCRIZIONE, F_QUATTORDICINA) VALUES (902, 'PENSILINA', 0)",
          "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (990001, 'AFFISSIONI SRL', 1)"})
        scalar(QString::fromLatin1(sql));
    walkAgainst("advertising_walk.txt");
    const char* const booked =
        "SELECT COUNT(*) FROM VOCE_MOVIMENTO_IMPIANTO V JOIN MOVIMENTO_IMPIANTO M ON M.ID = "
        "V.ID_MOVIMENTO_IMPIANTO JOIN MEZZO_PUBBLICITARIO P ON P.ID = V.ID_MEZZO_PUBBLICITARIO WHERE "
        "P.DESCRIZIONE = 'MANIFESTI 100X140' AND V.DATA_QUATTORDICINA IS NOT NULL AND "
        "M.ID_SOGGETTO_PRENOTANTE = 990001";
    EXPECT_EQ(scalar(QString::fromLatin1(booked)), 1);
}

// The walk with one active data transfer of the warehouse module: "Trasferimenti dati per
// Magazzino" offers it, its leaf opens "Avvia trasferimento dati", whose CONFIGURA opens the
// transfer's configuration.
TEST_F(BuiltProgram, TheTransferWalkOpensTheTransferDialogAndItsConfiguration) {
    prepareDataFolder();
    scalar("INSERT INTO POSTAZIONE (ID, ID_STAMPANTE_FISCALE) VALUES ('CASSA1', 'edipos')");
    scalar("UPDATE ESPORTAZIONE SET ATTIVA = 1 WHERE NUMERO = 5");
    walkAgainst("transfer_walk.txt");
}

// "Gestione documenti": a document chosen in the search and its command 8 ("Esporta documento")
// open the transfer window of the data-exchange plug-in, its choice locked on the document export;
// AVVIA runs that export driver, which writes its data file, and the success message shows.
TEST_F(BuiltProgram, ADocumentExportedFromItsSearchRunsItsDriverInTheTransferWindow) {
    prepareDataFolder();
    const int year = QDate::currentDate().year();
    scalar(QStringLiteral("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, SERIE, NUMERO, ANNO, DATA_DOCUMENTO, DATA_MOVIMENTO, "
                          "ID_SOCIETA, ID_DEPOSITO, TOTALE, TOTALE_NETTO_DOCUMENTO, TOTALE_IVA, TOTALE_PROVVIGIONE) "
                          "SELECT FIRST 1 900, 101, '', 7, %1, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, IDSOCIETA, ID, "
                          "'0', '0', '0', '0' FROM SEDE_SOCIETA ORDER BY ID")
               .arg(year));
    scalar("INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, ATTIVA, TIPO, PARAMETRI) VALUES (1015, 'Esportazione "
           "documento', 1, 'xmlexport', 'DRVFILE=documento.xml')");
    // Its source: the program's own database configuration.
    scalar("INSERT INTO ESPORTAZIONE_PARAMETRO (ID_ESPORTAZIONE, ID_PARAMETRO, VALORE) VALUES (1015, 1, 'corvaBiz')");
    // The export driver in the data folder's exchange folder: the document into a data file beside it.
    ASSERT_TRUE(QDir().mkpath(m_home + "/exchange"));
    {
        QFile driver(m_home + "/exchange/documento.xml");
        ASSERT_TRUE(driver.open(QIODevice::WriteOnly));
        driver.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<exchangedriver xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                     "xsi:noNamespaceSchemaLocation=\"driver.xsd\">\n"
                     "<cd directory=\"@driverdir\"/>\n"
                     "<table action=\"export\" format=\"xml\" name=\"DOCUMENTO\" columns=\"ID, NUMERO\" "
                     "where=\"ID = 900\" primarykey=\"ID\" filename=\"documento-900.xml\"/>\n"
                     "</exchangedriver>\n");
    }
    m_exportDocument = true;
    EXPECT_EQ(run("esporta.log", "mario:Segreta1"), 0);
    const QStringList got = lines("esporta.log");
    const std::string all = got.join(" | ").toStdString();
    EXPECT_EQ(got.filter("EXPORT ROWS 1").size(), 1) << all;
    EXPECT_EQ(got.filter(QRegularExpression("^EXPORT WINDOW ")),
              QStringList("EXPORT WINDOW CDlgAvviaTrasferimentoDati \"Avvia trasferimento dati\" Esportazione documento"))
        << all;
    EXPECT_TRUE(got.filter(QRegularExpression("^(STUCK|NO )")).isEmpty()) << all;
    EXPECT_TRUE(got.filter("non ancora disponibile").isEmpty()) << all;
    // AVVIA ran the export driver: its data file written, the success message shown.
    EXPECT_EQ(got.filter("Operazione terminata con successo!").size(), 1) << all;
    QFile data(m_home + "/exchange/documento-900.xml");
    ASSERT_TRUE(data.open(QIODevice::ReadOnly)) << all;
    const QByteArray written = data.readAll();
    EXPECT_TRUE(written.contains("<column isnull=\"no\" name=\"NUMERO\" type=\"integer\">7</column>"))
        << written.toStdString();
}

// A new document's cart: "Altro" offers the transfers that bring in a handheld terminal's
// articles, and the one chosen opens the transfer window on it.
TEST_F(BuiltProgram, TheCartsTerminalRowOpensTheTransferWindow) {
    prepareDataFolder();
    scalar("INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, ATTIVA, TIPO, CATEGORIA) VALUES (1020, 'Lettura "
           "terminale', 1, 'xmlimport', 'terminalino')");
    m_terminal = true;
    EXPECT_EQ(run("terminale.log", "mario:Segreta1"), 0);
    const QStringList got = lines("terminale.log");
    const std::string all = got.join(" | ").toStdString();
    EXPECT_EQ(got.filter(QRegularExpression("^TERMINAL (MENU|WINDOW) ")),
              QStringList({"TERMINAL MENU Aggiungi &trattenuta | Aggiungi residuo &ordini | Lettura terminale... | "
                           "Aggiungi &articoli terminale portatile | Chiudi menù",
                           "TERMINAL WINDOW CDlgAvviaTrasferimentoDati \"Avvia trasferimento dati\" Lettura terminale"}))
        << all;
    EXPECT_TRUE(got.filter(QRegularExpression("^(STUCK|NO )")).isEmpty()) << all;
    EXPECT_TRUE(got.filter("non ancora disponibile").isEmpty()) << all;
}

// File > Strumenti > "Cataloghi...": a catalogue by category made in the manager with every
// category, then previewed: the preview is corvaBizPrint's document, whose rows are the
// catalogue's categories.
TEST_F(BuiltProgram, ACatalogueMadeThroughFileToolsIsPreviewedInCorvaBizPrint) {
    prepareDataFolder();
    ASSERT_NO_FATAL_FAILURE(linkShippedReports());
    scalar("INSERT INTO CATEGORIA (ID, DESCRIZIONE, F_COMPLETA) VALUES ('ALI', 'Alimentari', 1)");
    scalar("INSERT INTO CATEGORIA (ID, DESCRIZIONE, F_COMPLETA) VALUES ('BEV', 'Bevande', 1)");
    // The print program beside the program, as installed: a copy watched by its driver; ended
    // before the database is read here (its engine keeps the file while it runs).
    {
        CPrintProgramCopy print(m_dir.filePath("stampa"), CORVABIZ_PRINT, CORVABIZ_PRINT_DRIVER, CORVABIZ_BIN_DIR);
        ASSERT_TRUE(QFile::link(print.Program(), m_program + "/corvaBizPrint"));
        m_catalogue = QStringLiteral("Primavera");
        m_catalogueModel = QStringLiteral("Cataloghi/Catalogo categorie");
        EXPECT_EQ(run("catalogo.log", "mario:Segreta1"), 0);
        const QStringList got = lines("catalogo.log");
        const std::string all = got.join(" | ").toStdString();
        EXPECT_EQ(got.filter(QRegularExpression("^CATALOGUE ")),
                  QStringList({"CATALOGUE NEW", "CATALOGUE WINDOW Gestione cataloghi", "CATALOGUE ITEMS 2",
                               "CATALOGUE ROWS Primavera | Catalogo per categoria",
                               "CATALOGUE PREVIEW Cataloghi/Catalogo categorie", "CATALOGUE END"}))
            << all;
        EXPECT_TRUE(got.mid(got.indexOf("CATALOGUE NEW")).filter(QRegularExpression("^(STUCK|NO |MESSAGE)")).isEmpty())
            << all;
        const QString model = m_catalogueModel;
        EXPECT_TRUE(CPrintProgramCopy::WaitFor([&] {
            for (const QString& doc : print.Lines("DOC "))
                if (doc.startsWith(model + "\t1\t" + model + "\t"))
                    return print.Lines("FRAME ") == QStringList{"1"};
            return false;
        })) << print.State().join('\n').toStdString();
        EXPECT_EQ(print.Lines("ROW ").filter(QRegularExpression("\\|(ALI\\|Alimentari|BEV\\|Bevande)$")).size(), 2)
            << print.State().join('\n').toStdString();
        EXPECT_TRUE(print.Log().isEmpty()) << print.Log().join('\n').toStdString();
    }
    const long long id = scalar("SELECT ID FROM CATALOGO_CATEGORIA WHERE NOME = 'Primavera'");
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VOCE_CATALOGO_CATEGORIA WHERE ID_CATALOGO_CATEGORIA = %1").arg(id)),
              2);
}

// The shop's data stay its user's, and no other user stops the program: a first start on a
// new data folder makes it 0700 and every folder and file in it closed to group and others
// (the program's own files and the engine's copies); a data folder an earlier version left open is
// closed at the next start. Without a runtime folder, with a lock file under the name the
// instance lock once had in the shared temporary folder (naming a running process) and files
// where the print socket's folder and Qt's runtime folder once fell back to, the program starts
// and its print reaches corvaBizPrint. (Whose a file is, is the private folder's decision, tested
// with it: the planted files are this user's, so no second user is needed.)
TEST_F(BuiltProgram, ThePrivateDataFolderAndAnotherUsersFilesInTheTemporaryFolder) {
    CPrintProgramCopy print(m_dir.filePath("stampa"), CORVABIZ_PRINT, CORVABIZ_PRINT_DRIVER, CORVABIZ_BIN_DIR);
    ASSERT_TRUE(QFile::link(print.Program(), m_program + "/corvaBizPrint"));
    const QString tmp = m_dir.filePath("tmp");
    ASSERT_TRUE(QDir().mkpath(tmp));
    ASSERT_EQ(::chmod(QFile::encodeName(tmp).constData(), 01777), 0);
    const QByteArray savedTmp = qgetenv("TMPDIR");
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    qputenv("TMPDIR", QFile::encodeName(tmp));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_dir.filePath("cache")));
    qunsetenv("XDG_RUNTIME_DIR"); // given back by the print program's copy
    const auto giveBack = qScopeGuard([&] {
        savedTmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", savedTmp);
        savedCache.isNull() ? qunsetenv("XDG_CACHE_HOME") : qputenv("XDG_CACHE_HOME", savedCache);
    });
    ASSERT_TRUE(QDir(m_home).removeRecursively());
    const QByteArray digest =
        QCryptographicHash::hash((QString::fromLatin1(CWinAppEx::s_szEmbeddedInstanceName) + '\n' + m_home).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    const QString lock = tmp + "/corvaBiz-" + QString::fromLatin1(digest) + ".lock";
    {
        QFile planted(lock);
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
        planted.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                      QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
                      QSysInfo::machineHostName().toUtf8() + '\n');
    }
    const struct passwd* user = ::getpwuid(::getuid());
    const QString printFolder = tmp + "/corvaBiz-" + QString::number(::getuid());
    const QString qtRuntime = tmp + "/runtime-" + QString::fromLocal8Bit(user ? user->pw_name : "");
    for (const QString& taken : {printFolder, qtRuntime}) {
        QFile planted(taken);
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly)) << taken.toStdString();
    }
    const QByteArray lockText = [&] {
        QFile f(lock);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    prepareDataFolder();
    const auto openToOthers = [this] {
        QStringList open;
        struct stat st {};
        if (::stat(QFile::encodeName(m_home).constData(), &st) != 0 || (st.st_mode & 07777) != 0700)
            open << QStringLiteral("%1 %2").arg(m_home).arg(st.st_mode & 07777, 0, 8);
        QDirIterator it(m_home, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The engine makes its lock files group-shared of its own accord (they hold no data,
            // and the folders above them are closed).
            if (path.startsWith(m_home + "/firebird/lock/"))
                continue;
            if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISLNK(st.st_mode) &&
                (st.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) != 0)
                open << QStringLiteral("%1 %2").arg(path).arg(st.st_mode & 07777, 0, 8);
        }
        return open;
    };
    EXPECT_EQ(openToOthers(), QStringList()) << "after the first start";

    ASSERT_EQ(::chmod(QFile::encodeName(m_home).constData(), 0755), 0);
    ASSERT_NO_FATAL_FAILURE(linkShippedReports());
    scalar("INSERT INTO CATEGORIA (ID, DESCRIZIONE, F_COMPLETA) VALUES ('ALI', 'Alimentari', 1)");
    m_catalogue = QStringLiteral("Privato");
    m_catalogueModel = QStringLiteral("Cataloghi/Catalogo categorie");
    EXPECT_EQ(run("catalogo.log", "mario:Segreta1"), 0);
    const QStringList got = lines("catalogo.log");
    EXPECT_TRUE(got.filter("SINGOLO UTENTE").isEmpty()) << got.join(" | ").toStdString();
    EXPECT_EQ(got.filter("CATALOGUE PREVIEW Cataloghi/Catalogo categorie").size(), 1) << got.join(" | ").toStdString();
    const QString model = m_catalogueModel;
    EXPECT_TRUE(CPrintProgramCopy::WaitFor([&] {
        for (const QString& doc : print.Lines("DOC "))
            if (doc.startsWith(model + "\t1\t" + model + "\t"))
                return print.Lines("ROW ").filter(QRegularExpression("\\|ALI\\|Alimentari$")).size() == 1;
        return false;
    })) << print.State().join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath("cache/corvaBiz/run/corvaBizPrint")));
    EXPECT_EQ(openToOthers(), QStringList()) << "after a start on a data folder left open";
    // What was planted is left as it was.
    QFile left(lock);
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    EXPECT_EQ(left.readAll(), lockText);
    for (const QString& taken : {printFolder, qtRuntime})
        EXPECT_TRUE(QFileInfo(taken).isFile() && QFileInfo(taken).size() == 0) << taken.toStdString();
}

// The payments walk (module 7 on): the schedule tree's leaves "Nuova voce di scadenzario
// ATTIVO" and "PASSIVO" open the new schedule dialog; "Gestione contratti" opens the contract
// search, where a contract saved through its "Nuovo" is then found.
TEST_F(BuiltProgram, ThePaymentsWalkReachesTheNewScheduleLeaves) {
    prepareDataFolder();
    scalar("INSERT INTO POSTAZIONE (ID, ID_STAMPANTE_FISCALE) VALUES ('CASSA1', 'edipos')");
    scalar("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID = 7");
    walkAgainst("payments_walk.txt");

    {
        // The contract's partner; its type and state are the first a new data folder carries
        // ("ASSISTENZA", "ATTIVO"); its description holds an apostrophe.
        scalar("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (990001, 'Cliente dei contratti')");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM TIPO_CONTRATTO WHERE ID = 1 AND DESCRIZIONE = 'ASSISTENZA'"),
                  1);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM STATO_CONTRATTO WHERE ID = 1 AND DESCRIZIONE = 'ATTIVO'"), 1);
        // Another contract of the company this year, which the search for the description leaves out.
        scalar("INSERT INTO CONTRATTO (ID, DESCRIZIONE, DATA_INIZIO, ID_SOCIETA, ID_AZIENDA, ID_TIPO_CONTRATTO, "
               "ID_STATO_CONTRATTO) SELECT 990, 'Altro contratto', CURRENT_DATE, MIN(ID), 990001, 1, 1 FROM SOCIETA");
        m_walk = false;
        m_contract = QStringLiteral("Assistenza dell'impianto");
        EXPECT_EQ(run("contratto.log", "mario:Segreta1"), 0);
        const QStringList got = lines("contratto.log");
        const std::string all = got.join(" | ").toStdString();
        EXPECT_EQ(got.filter("CONTRACT SEARCH Gestione contratti").size(), 1) << all;
        EXPECT_EQ(got.filter(QRegularExpression("^CONTRACT LISTED [1-9]")).size(), 1) << all;
        EXPECT_TRUE(got.mid(got.indexOf("CONTRACT NEW")).filter(QRegularExpression("^(STUCK|MESSAGE|NO )")).isEmpty())
            << all;
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM CONTRATTO WHERE DESCRIZIONE = 'Assistenza dell''impianto' AND "
                         "ID_AZIENDA = 990001 AND SERIE = 'A' AND NUMERO = 7"),
                  1);
        const long long id = scalar("SELECT ID FROM CONTRATTO WHERE DESCRIZIONE = 'Assistenza dell''impianto'");
        // The search by its description finds the contract saved, and only it.
        EXPECT_EQ(
            got.filter(QRegularExpression("^CONTRACT FOUND ")),
            QStringList(
                QStringLiteral("CONTRACT FOUND A | 7 | ASSISTENZA | ATTIVO | Cliente dei contratti | id=%1")
                    .arg(id)))
            << all;
    }
    {
        // A payment and a cash entry made through their searches' "Nuovo" are then found by them:
        // the company's account and a payment type; the text holds an apostrophe.
        scalar("INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, CONTO_CORRENTE) SELECT 900, 'Cassa negozio', MIN(ID), '' "
               "FROM SOCIETA");
        scalar("UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (900, 'Contanti negozio') MATCHING (ID)");
        m_walk = false;
        m_contract.clear();
        m_payment = QStringLiteral("Affitto dell'officina");
        EXPECT_EQ(run("pagamento.log", "mario:Segreta1"), 0);
        const QStringList got = lines("pagamento.log");
        const std::string all = got.join(" | ").toStdString();
        EXPECT_EQ(got.filter("PAYMENT SEARCH Gestione pagamenti").size(), 1) << all;
        EXPECT_EQ(got.filter("CASH SEARCH Gestione giornale cassa").size(), 1) << all;
        EXPECT_TRUE(got.filter(QRegularExpression("^STUCK")).isEmpty()) << all;
        EXPECT_EQ(got.filter(QRegularExpression("^(PAYMENT|CASH) FOUND ")),
                  QStringList({"PAYMENT FOUND Affitto dell'officina | 30.00", "CASH FOUND Affitto dell'officina | 25.00"}))
            << all;
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM EFFETTO WHERE NOTE = 'Affitto dell''officina'"), 1);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM VOCE_GIORNALE_CASSA WHERE DESCRIZIONE = 'Affitto dell''officina'"), 1);
    }
}

// The containers walk (module 8 on): "Gestione movimenti vuoti" opens the movements' search view.
TEST_F(BuiltProgram, TheContainersWalkOpensTheMovementSearch) {
    prepareDataFolder();
    scalar("INSERT INTO POSTAZIONE (ID, ID_STAMPANTE_FISCALE) VALUES ('CASSA1', 'edipos')");
    scalar("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID = 8");
    walkAgainst("containers_walk.txt");
}

// The walk of a restaurant (the counter and restaurant modules on): the "Banco" tab shows the
// restaurant desk with its buttons, its function keys and its menus.
TEST_F(BuiltProgram, TheRestaurantWalkShowsTheDeskWithItsKeysAndCommands) {
    prepareCounterWalk({33});
    scalar("INSERT INTO SALA (ID, DESCRIZIONE) VALUES (1, 'Interna')");
    scalar("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO, PARAMETRI) VALUES "
           "(1, 1, 4, 1, 'tavolo;10;10;110;70')");
    walkAgainst("restaurant_walk.txt");
}

// The walk of a restaurant installation (module 29 in place of the warehouse's 4): the control
// panel's layout of the restaurant, whose tables open the rooms, the ticket states and the table
// states; the "Sala" tab's room plan, whose free table's menu opens the occupation of the table
// and whose table in use opens its ticket's orders, the move of its orders and its pre-bill.
TEST_F(BuiltProgram, TheRestaurantLayoutWalkOpensTheRoomsAndTheStates) {
    prepareDataFolder();
    scalar("INSERT INTO POSTAZIONE (ID, ID_STAMPANTE_FISCALE) VALUES ('CASSA1', 'edipos')");
    scalar("UPDATE MODULO SET F_ATTIVO = 0 WHERE ID = 4");
    scalar("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID = 29");
    scalar("INSERT INTO SALA (ID, DESCRIZIONE) VALUES (1, 'Interna')");
    scalar("INSERT INTO SALA (ID, DESCRIZIONE) VALUES (2, 'Terrazza')");
    scalar("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO, PARAMETRI) VALUES "
           "(1, 1, 4, 1, 'tavolo;10;10;110;70')");
    scalar("INSERT INTO OGGETTO_GRAFICO (ID_SALA, PARAMETRI) VALUES (1, 'muro;200;0;220;150')");
    // A second table in use, with a ticket of one order: its menu opens the ticket's windows.
    for (const char* sql : {
             "UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('ES', 'Esente', '0') MATCHING (CODICE)",
             "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO) VALUES "
             "('PIZZA', 'Margherita', 'ES', '7', '7')",
             "INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO, PARAMETRI) VALUES "
             "(1, 2, 4, 2, 'tavolo;250;10;350;70')",
             "INSERT INTO COMANDA (ID, NUMERO_COPERTI, PREZZO_COPERTO, ID_STATO_COMANDA, ID_SOCIETA) VALUES "
             "(8, 2, '1.5', 1, 1)",
             "INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) VALUES (8, 1, 2)",
             "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, SERIE, NUMERO, ANNO, DATA_DOCUMENTO, DATA_MOVIMENTO, "
             "DATA_INSERIMENTO) VALUES (900, 34, 1, ' ', 1, 2026, TIMESTAMP '2026-06-15 00:00:00', "
             "TIMESTAMP '2026-06-15 00:00:00', TIMESTAMP '2026-06-15 20:15:00')",
             "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, ID_ARTICOLO, DESCRIZIONE, QUANTITA, PREZZO, "
             "PREZZO_IVATO, ID_IVA, ALIQUOTA_IVA, TIPO, MOLTIPLICATORE_QTA, COEFFICIENTE_UM, SCONTA_IVA) VALUES "
             "(90001, 900, 1, 'PIZZA', 'Margherita', '3', '7', '7', 'ES', '0', 'A', 1, '1', 1)",
             "INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) VALUES (8, 900)"})
        scalar(QString::fromLatin1(sql));
    m_planTable = QStringLiteral("60,40;300,40");
    walkAgainst("restaurant_layout_walk.txt");
}

// The walk of a fuel station (module 22 in place of the warehouse's 4), on an X server: the
// control panel's layout of the station; the lists of tanks, dispensers, fuel and station
// causals, voucher types and credit cards open from their leaves, each with its form for a
// new record; the new dispenser journal, the price planning and the station movement of each
// cash causal (an automatic one is not offered) open from theirs. Last year is still open (the
// start-up offer of its close is cancelled): its close from the leaf runs and carries the tank's
// closing stock into this year and the dispenser's reading. In "Gestione <BUONI CARBURANTE>" a
// voucher is issued: a row whose voucher cell takes "Buono carburante 50" from its drop-down,
// the amount 50, Salva.
TEST_F(BuiltProgram, TheFuelWalkOpensTheStationListsAndTheirForms) {
    prepareDataFolder();
    scalar("INSERT INTO POSTAZIONE (ID, ID_STAMPANTE_FISCALE) VALUES ('CASSA1', 'edipos')");
    const int year = QDate::currentDate().year();
    scalar("DELETE FROM APERTURA_ANNUALE");
    // A tank loaded with 1200 litres and unloaded of 200 last year, a dispenser read at 350.
    for (const QString& sql :
         {QStringLiteral("INSERT INTO CISTERNA (ID, DESCRIZIONE, ID_SOCIETA, ID_DEPOSITO) SELECT 'C1', 'Gasolio', "
                         "MIN(IDSOCIETA), MIN(ID) FROM SEDE_SOCIETA"),
          QStringLiteral("INSERT INTO EROGATORE (ID, DESCRIZIONE, LETTURA_INIZIALE, LETTURA_CORRENTE, ID_CISTERNA, "
                         "ID_SOCIETA) SELECT 'E1', 'Pompa 1', '100', '350', 'C1', MIN(ID) FROM SOCIETA"),
          QStringLiteral("INSERT INTO CAUSALE_MOVIMENTO_CARBURANTE (ID, DESCRIZIONE, F_QUANTITA, F_INVENTARIO) "
                         "VALUES (901, 'Carico', 1, 0)"),
          QStringLiteral("INSERT INTO CAUSALE_MOVIMENTO_CARBURANTE (ID, DESCRIZIONE, F_QUANTITA, F_INVENTARIO) "
                         "VALUES (902, 'Scarico', -1, 0)"),
          QStringLiteral("INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ID_CAUSALE_MOVIMENTO_CARBURANTE, ID_SOCIETA, "
                         "ID_DEPOSITO, ANNO) SELECT 901, TIMESTAMP '%1-03-10 09:00:00', 901, IDSOCIETA, ID, %1 "
                         "FROM SEDE_SOCIETA WHERE ID = (SELECT MIN(ID) FROM SEDE_SOCIETA)")
              .arg(year - 1),
          QStringLiteral("INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ID_CAUSALE_MOVIMENTO_CARBURANTE, ID_SOCIETA, "
                         "ID_DEPOSITO, ANNO) SELECT 902, TIMESTAMP '%1-11-20 18:30:00', 902, IDSOCIETA, ID, %1 "
                         "FROM SEDE_SOCIETA WHERE ID = (SELECT MIN(ID) FROM SEDE_SOCIETA)")
              .arg(year - 1),
          QStringLiteral("INSERT INTO VOCE_MOVIMENTO_CARBURANTE (QUANTITA, ID_MOVIMENTO_CARBURANTE, ID_CISTERNA) "
                         "VALUES ('1200', 901, 'C1')"),
          QStringLiteral("INSERT INTO VOCE_MOVIMENTO_CARBURANTE (QUANTITA, ID_MOVIMENTO_CARBURANTE, ID_CISTERNA) "
                         "VALUES ('200', 902, 'C1')")})
        scalar(sql);
    // The cash causals of a day come with a new database; an automatic one is added.
    scalar("INSERT INTO CAUSALE_MOVIMENTO_DISTRIBUTORE (DESCRIZIONE, ABBREVIAZIONE, F_CLIENTE, F_CARTA, "
           "F_AUTOMATICO, "
           "F_NOTE, F_PEZZI_MONETA) VALUES ('Da documento', 'X', 0, 0, 1, 0, 0)");
    scalar("UPDATE MODULO SET F_ATTIVO = 0 WHERE ID = 4");
    scalar("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID = 22");
    // The voucher the walk issues in "Gestione <BUONI CARBURANTE>", chosen in the row's cell.
    scalar("INSERT INTO BUONO_CARBURANTE (ID, DESCRIZIONE) VALUES (901, 'Buono carburante 50')");
    m_xvfb = true;
    m_platform = QStringLiteral("xcb");
    m_forms = QStringLiteral("CDlgListaCisterna,CDlgListaErogatore,CDlgListaCausaleMovimentoCarburante,"
                             "CDlgListaCausaleMovimentoDistributore,CDlgListaBuonoCarburante,CDlgListaCartaCredito");
    walkAgainst("fuel_walk.txt");
    // What the walk's close carried: 1200 - 200 litres opening this year, the new start reading.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(ESISTENZA_INIZIALE AS INTEGER) FROM GIACENZA_CISTERNA_RIPORTO "
                                    "WHERE ID_CISTERNA = 'C1' AND ANNO = %1")
                         .arg(year)),
              1000);
    EXPECT_EQ(scalar("SELECT CAST(LETTURA_INIZIALE AS INTEGER) FROM EROGATORE WHERE ID = 'E1'"), 350);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM APERTURA_ANNUALE WHERE ANNO = %1").arg(year)), 1);
    // The voucher issued: one movement of 50 with its type.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MOVIMENTO_DISTRIBUTORE WHERE ID_BUONO_CARBURANTE = 901 AND "
                     "CAST(IMPORTO AS NUMERIC(18,2)) = 50"),
              1);
}

// On an X server, the "Sala" tab's table clicked, "Conto" chosen in its menu and confirmed: the
// restaurant desk's tab becomes the active one with the bill of the table's open ticket, cover
// and service on top.
TEST_F(BuiltProgram, ATablesBillAskedByTheRoomPlanOpensTheDeskWithIt) {
    prepareDataFolder();
    m_xvfb = true;
    m_platform = QStringLiteral("xcb");
    scalar("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID IN (20, 33)");
    for (const char* sql : {
             "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/ristorazione/coperto/tipo', '1') "
             "MATCHING (CHIAVE)",
             "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES "
             "('default/ristorazione/coperto/descrizione', 'COPERTO') MATCHING (CHIAVE)",
             "UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('ES', 'Esente', '0') MATCHING (CODICE)",
             "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO) VALUES "
             "('PIZZA', 'Margherita', 'ES', '7', '7')",
             "INSERT INTO SALA (ID, DESCRIZIONE) VALUES (3, 'Terrazza')",
             "INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO, PARAMETRI) VALUES "
             "(3, 12, 4, 2, 'tavolo;10;10;110;70')",
             "INSERT INTO COMANDA (ID, NUMERO_COPERTI, PREZZO_COPERTO, ID_STATO_COMANDA) VALUES (8, 2, '1.5', 1)",
             "INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) VALUES (8, 3, 12)",
             "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, SERIE, NUMERO, ANNO, DATA_DOCUMENTO, DATA_MOVIMENTO) VALUES "
             "(900, 46, 'O', 1, 2026, TIMESTAMP '2026-06-15 00:00:00', TIMESTAMP '2026-06-15 00:00:00')",
             "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, ID_ARTICOLO, DESCRIZIONE, QUANTITA, PREZZO, "
             "PREZZO_IVATO, ID_IVA, ALIQUOTA_IVA, TIPO, MOLTIPLICATORE_QTA, COEFFICIENTE_UM, SCONTA_IVA) VALUES "
             "(90001, 900, 1, 'PIZZA', 'Margherita', '3', '7', '7', 'ES', '0', 'A', 1, '1', 1)",
             "INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) VALUES (8, 900)"})
        scalar(QString::fromLatin1(sql));
    m_tableBill = QStringLiteral("60,40");
    EXPECT_EQ(run("conto.log", "mario:Segreta1"), 0);
    const QStringList log = lines("conto.log");
    EXPECT_EQ(log.filter("TABLEBILL"), QStringList({"TABLEBILL 60,40"})) << log.join(" | ").toStdString();
    EXPECT_EQ(log.filter("TABLEMENU"),
              QStringList({"TABLEMENU Occupa tavolo [off] | Ordina | Lista ordinazioni | Visualizza comanda | Storno | "
                           "Sposta | Tavoli | Preconto | Conto | Libera tavolo | Chiudi menù"}))
        << log.join(" | ").toStdString();
    EXPECT_EQ(log.filter("Emettere il conto per il tavolo selezionato?").size(), 1) << log.join(" | ").toStdString();
    EXPECT_EQ(log.filter("ACTIVETAB"), QStringList({"ACTIVETAB Banco"})) << log.join(" | ").toStdString();
    EXPECT_EQ(log.filter(QRegularExpression("^BILL ")), QStringList({"BILL COPERTO|2|1.50", "BILL Margherita|3|7.00"}))
        << log.join(" | ").toStdString();
}

// The walks of the counter screens: module 20 switched on, the walk's workstation (with its
// fiscal printer) this machine's, found by its station key. The "Banco" tab, the screen and its
// state, each function key and each entry of the commands menu with the window it opened or the
// message it gave; `modules` are switched on besides 20.

TEST_F(BuiltProgram, ANewcomerWalksTheCounterScreen) {
    prepareCounterWalk({});
    walkAgainst("counter_walk.txt");
}

// The same with the touch screen (module 26): its layout combo and its "..." button besides.
TEST_F(BuiltProgram, ANewcomerWalksTheTouchCounterScreen) {
    prepareCounterWalk({26});
    walkAgainst("touch_walk.txt");
}

// A fiscal register of devsim (the Ditron model) on a TCP port of its own, its transcript in a
// file; `faults` as devsim takes them.
class CRegistroDevsim {
public:
    CRegistroDevsim(const QString& transcript, const QString& faults = {}) : m_transcript(transcript) {
        QStringList args{"--mode", "ditron", "--tcp", "0", "--transcript", transcript};
        if (!faults.isEmpty())
            args << "--faults" << faults;
        m_process.start(QStringLiteral(DEVSIM_PROGRAM), args);
        if (m_process.waitForStarted(kLoadedMachineMs) && m_process.waitForReadyRead(kLoadedMachineMs))
            m_port = m_process.readLine().trimmed().toInt();
    }
    ~CRegistroDevsim() {
        m_process.terminate();
        if (!m_process.waitForFinished(kLoadedMachineMs))
            m_process.kill();
    }
    int Port() const { return m_port; }
    // The frames the register received, in order.
    QStringList Frames() const {
        QFile f(m_transcript);
        QStringList frames;
        if (f.open(QIODevice::ReadOnly))
            for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
                if (line.section(' ', 1, 1) == QLatin1String("host->dev"))
                    frames << line.section(QStringLiteral(" | "), 1);
        return frames;
    }
    // The receipts it printed: the cash tenders it answered.
    int Receipts() const {
        QFile f(m_transcript);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        int receipts = 0;
        bool tender = false;
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QString direction = line.section(' ', 1, 1);
            const QString payload = line.section(QStringLiteral(" | "), 1);
            if (direction == QLatin1String("host->dev")) {
                tender = payload.contains(QLatin1String("CHIUS")) && payload.contains(QLatin1String("TEND"));
            } else if (tender && payload != QLatin1String("ACK") && payload != QLatin1String("NAK")) {
                receipts += payload.startsWith('0') ? 1 : 0;
                tender = false;
            }
        }
        return receipts;
    }

private:
    QString m_transcript;
    QProcess m_process;
    int m_port = -1;
};

// The newcomer's counter sale on the built program, on an X server: a new data folder with the
// counter module, this machine's workstation on a Ditron register of devsim on the network.
// "Banco", three EAN codes scanned, F4, 50,00 in cash: one receipt; the document, its lines,
// the stock and the day's takings right. A second sale with the register silenced from its
// cash tender: the sale stays, closed and listed among the receipts to verify, and the user is
// told; once a register answers, "Scontrini da verificare" issues its one receipt.
TEST_F(BuiltProgram, ANewcomerSellsAtTheCounterOnTheNetworkRegister) {
    prepareDataFolder();
    const QString key = stationKey();
    scalar("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID = 20");
    scalar("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22') MATCHING (CODICE)");
    const QStringList eans{"8001234500016", "8001234500023", "8001234500030"};
    const char* articles[][3] = {{"PASTA", "10", "12.2"}, {"OLIO", "10", "12.2"}, {"VINO", "15", "18.3"}};
    for (int i = 0; i < 3; ++i)
        scalar(QStringLiteral("INSERT INTO ARTICOLO (ID, DESCRIZIONE, CODICE_EAN, ID_IVA, PREZZO_PZ_EURO, "
                              "PREZZO_PZ_EURO_IVATO) VALUES ('%1', '%1', '%2', '22', '%3', '%4')")
                   .arg(QString::fromLatin1(articles[i][0]), eans[i], QString::fromLatin1(articles[i][1]),
                        QString::fromLatin1(articles[i][2])));
    const auto workstation = [&](int port) {
        scalar("UPDATE POSTAZIONE SET PRODOTTO = NULL WHERE ID <> 'CASSA1'");
        scalar(QStringLiteral("UPDATE OR INSERT INTO POSTAZIONE (ID, ID_STAMPANTE_FISCALE, PORTA, PARAMETRI, PRODOTTO) "
                              "VALUES ('CASSA1', 'ditronzip', 1, 'tcp=127.0.0.1:%1', '%2') MATCHING (ID)")
                   .arg(port)
                   .arg(key));
    };
    const auto text = [this](const QString& sql) {
        CDatabaseParams p;
        p.path = dbFile();
        CDatabase db;
        db.Open(p);
        QString value;
        {
            QSqlQuery q(db.Connection());
            EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
            if (q.next())
                value = q.value(0).toString().trimmed();
        }
        db.Close();
        return value;
    };
    m_xvfb = true;
    m_platform = QStringLiteral("xcb");
    m_sale = eans.join(',') + "|50";
    const QString verify = QStringLiteral("Non è stato possibile verificare se lo scontrino è stato stampato.");

    // The first sale.
    int tenderFrame = -1;
    {
        CRegistroDevsim reg(m_dir.filePath("registro1.txt"));
        ASSERT_GT(reg.Port(), 0);
        workstation(reg.Port());
        EXPECT_EQ(run("vendita1.log", "mario:Segreta1"), 0);
        const QStringList got = lines("vendita1.log");
        const std::string all = got.join(" | ").toStdString();
        EXPECT_EQ(got.filter(QRegularExpression("^SALE ")),
                  QStringList({"SALE NEW", "SALE SCREEN CChildDeskMagazzino PRONTO", "SALE SCAN " + eans[0] + " rows 1",
                               "SALE SCAN " + eans[1] + " rows 2", "SALE SCAN " + eans[2] + " rows 3",
                               QString::fromUtf8("SALE LINES 3 TOTAL € 42,70"),
                               QString::fromUtf8("SALE CLOSING € 42,70 paid € 50,00 change € 7,30"), "SALE STATE CHIUSO",
                               "SALE END"}))
            << all;
        EXPECT_TRUE(got.filter("SALE PRINTER ERROR").isEmpty()) << all;
        EXPECT_TRUE(got.filter(verify).isEmpty()) << all;
        EXPECT_EQ(reg.Receipts(), 1) << reg.Frames().join(" / ").toStdString();
        const QStringList frames = reg.Frames();
        // The receipt's lines at their prices, cents included.
        const QStringList sales = frames.filter(QRegularExpression("^VEND "));
        EXPECT_EQ(sales.filter("PREZZO=12.20").size(), 2) << sales.join(" / ").toStdString();
        EXPECT_EQ(sales.filter("PREZZO=18.30").size(), 1) << sales.join(" / ").toStdString();
        for (int i = 0; i < frames.size() && tenderFrame < 0; ++i)
            if (frames[i].contains("CHIUS") && frames[i].contains("TEND"))
                tenderFrame = i + 1;
    }
    ASSERT_GT(tenderFrame, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DOCUMENTO"), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VOCI_DOCUMENTO"), 3);
    EXPECT_EQ(text("SELECT CAST(CAST(TOTALE AS NUMERIC(18,2)) AS VARCHAR(20)) FROM DOCUMENTO"), "42.70");
    for (const char* article : {"PASTA", "OLIO", "VINO"})
        EXPECT_EQ(text(QStringLiteral("SELECT CAST(CAST(ESISTENZA AS NUMERIC(18,3)) AS VARCHAR(20)) FROM "
                                      "ARTICOLO_ESISTENZA WHERE ID_ARTICOLO = '%1'")
                           .arg(QString::fromLatin1(article))),
                  "-1.000")
            << article;
    const QString takings = QStringLiteral(
        "SELECT CAST(SUM(CAST(P.VALORE AS NUMERIC(18,2))) AS VARCHAR(20)) FROM PAGAMENTO_BANCO_COMPLETO P JOIN "
        "DOCUMENTO D ON D.ID = P.ID_DOCUMENTO WHERE D.POSTAZIONE = 'CASSA1' AND CAST(D.DATA_DOCUMENTO AS DATE) = CURRENT_DATE");
    EXPECT_EQ(text(takings), "42.70");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SCONTRINO_DA_VERIFICARE"), 0);

    // The second sale: the register goes silent at its cash tender.
    {
        CRegistroDevsim reg(m_dir.filePath("registro2.txt"), QStringLiteral("silent@%1").arg(tenderFrame));
        ASSERT_GT(reg.Port(), 0);
        workstation(reg.Port());
        EXPECT_EQ(run("vendita2.log", "mario:Segreta1"), 0);
        const QStringList got = lines("vendita2.log");
        const std::string all = got.join(" | ").toStdString();
        EXPECT_EQ(got.filter("SALE STATE"), QStringList{"SALE STATE CHIUSO"}) << all;
        EXPECT_EQ(got.filter(verify).size(), 1) << "the user told: " << all;
        EXPECT_EQ(reg.Receipts(), 0);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DOCUMENTO"), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SCONTRINO_DA_VERIFICARE"), 1);
    EXPECT_EQ(text(takings), "85.40");

    // The register answers again: the receipt to verify issued, once.
    {
        CRegistroDevsim reg(m_dir.filePath("registro3.txt"));
        ASSERT_GT(reg.Port(), 0);
        workstation(reg.Port());
        m_verify = true;
        EXPECT_EQ(run("verifica.log", "mario:Segreta1"), 0);
        const QStringList got = lines("verifica.log");
        const std::string all = got.join(" | ").toStdString();
        EXPECT_EQ(got.filter("VERIFY rows"), QStringList({"VERIFY rows 1", "VERIFY rows after 0"})) << all;
        EXPECT_EQ(reg.Receipts(), 1) << reg.Frames().join(" / ").toStdString();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SCONTRINO_DA_VERIFICARE"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DOCUMENTO"), 2) << "the sale was never deleted";
}

// Every window of the newcomer's walk fits the screen, at 1024x768 and at 1280x1024: its
// frame inside the available area, its pages, tab strips, lists and groups not below their
// smallest size, its lists five rows high, its controls and commands inside its visible part
// (only a form's contents scroll), its column titles and values, labels, captions, read-only
// fields and title whole; the control panel fills its frame; the main window stays on the screen
// after Finestra > "Affianca". The advertising module is on (its planning window among the
// walk's). Then a new customer's card, the counter page and the sale's closing dialog at
// 1024x768.
// The screens are the offscreen platform's, configured by size.
TEST_F(BuiltProgram, TheWindowsOfTheWalkFitTheScreen) {
    prepareDataFolder();
    scalar("INSERT INTO POSTAZIONE (ID, ID_STAMPANTE_FISCALE) VALUES ('CASSA1', 'edipos')");
    const auto screenOf = [this](const QSize& screen) {
        const QString config = m_dir.filePath(QStringLiteral("schermo-%1.json").arg(screen.width()));
        QFile file(config);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("{\"screens\": [{\"name\": \"schermo\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                  "\"height\": %2, \"logicalDpi\": 96}]}")
                       .arg(screen.width())
                       .arg(screen.height())
                       .toUtf8());
        m_platform = QStringLiteral("offscreen:configfile=") + config;
    };
    // The advertising module on: its planning window is among the widest.
    scalar("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID = 15");
    m_walk = true;
    m_fit = true;
    m_tools = true;
    for (const QSize screen : {QSize(1024, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(screen.width());
        screenOf(screen);
        const QString log = QStringLiteral("fit-%1.log").arg(screen.width());
        EXPECT_EQ(run(log, "mario:Segreta1;mario:Segreta1"), 0);
        const QStringList all = lines(log);
        EXPECT_EQ(all.filter(QRegularExpression("^WALK ")).value(all.filter(QRegularExpression("^WALK ")).size() - 1),
                  "WALK END");
        // The windows measured: the panel and the walk's windows, among them the widest ones.
        const QStringList checked = all.filter(QRegularExpression("^FITCHECK "));
        for (const char* window :
             {"FITCHECK Pannello", "FITCHECK CDlgSettoreSottosettore", "FITCHECK CDlgListaEtichetteAziende",
              "FITCHECK CDlgListaProvincia", "FITCHECK CDlgArticolo", "FITCHECK CDlgListaCategorie",
              "FITCHECK CDlgAziendaSede", "FITCHECK CDlgCausale", "FITCHECK CViewRicercaDocumento",
              "FITCHECK CDlgPianificazioneImpianti2", "FITCHECK Affianca"})
            EXPECT_TRUE(checked.contains(QString::fromLatin1(window))) << window << ": " << checked.join(" | ").toStdString();
        const QStringList unfit = all.filter(QRegularExpression("^FIT "));
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join('\n').toStdString();
    }

    // A customer entered, its card measured at 1024x768.
    m_walk = false;
    m_partner = "ROSSI & FIGLI SRL|01234560017|VIA ROMA 1|I & F";
    screenOf(QSize(1024, 768));
    EXPECT_EQ(run("fit-cliente.log", "mario:Segreta1"), 0);
    m_partner.clear();
    {
        const QStringList card = lines("fit-cliente.log");
        EXPECT_TRUE(card.contains("FITCHECK CViewAzienda")) << card.join(" | ").toStdString();
        const QStringList unfit = card.filter(QRegularExpression("^FIT "));
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join('\n').toStdString();
    }

    // The counter: this PC's workstation CASSA1 on the network register, an article scanned,
    // F4; the page and the closing dialog measured.
    const QString key = stationKey();
    CRegistroDevsim reg(m_dir.filePath("registro-fit.txt"));
    ASSERT_GT(reg.Port(), 0);
    scalar("UPDATE POSTAZIONE SET PRODOTTO = NULL");
    scalar(QStringLiteral("UPDATE POSTAZIONE SET PRODOTTO = '%1', ID_STAMPANTE_FISCALE = 'ditronzip', PORTA = 1, "
                          "PARAMETRI = 'tcp=127.0.0.1:%2' WHERE ID = 'CASSA1'")
               .arg(key)
               .arg(reg.Port()));
    scalar("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID = 20");
    scalar("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22') MATCHING (CODICE)");
    scalar("INSERT INTO ARTICOLO (ID, DESCRIZIONE, CODICE_EAN, ID_IVA, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO) "
           "VALUES ('PASTA', 'PASTA DI SEMOLA', '8001234500016', '22', '10', '12.2')");
    m_walk = false;
    m_sale = QStringLiteral("8001234500016|50");
    screenOf(QSize(1024, 768));
    EXPECT_EQ(run("fit-banco.log", "mario:Segreta1"), 0);
    const QStringList all = lines("fit-banco.log");
    const QStringList checked = all.filter(QRegularExpression("^FITCHECK "));
    for (const char* window : {"FITCHECK CChildDeskMagazzino", "FITCHECK CDlgChiusuraVendita"})
        EXPECT_TRUE(checked.contains(QString::fromLatin1(window))) << window << ": " << all.join(" | ").toStdString();
    const QStringList unfit = all.filter(QRegularExpression("^FIT "));
    EXPECT_TRUE(unfit.isEmpty()) << unfit.join('\n').toStdString();

    // The same sale on the touch, restaurant and fashion screens (a garment of the article for
    // the fashion one, known by its EAN code): each page measured with its line.
    scalar("INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('IT', 'Italiana')");
    scalar("INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_SCALA_TAGLIA) VALUES ('PASTA', 'IT')");
    scalar("INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('44', 'IT')");
    scalar("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('NE', 'Nero')");
    scalar("INSERT INTO CAPO (ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE, CODICE_EAN) "
           "VALUES ('PASTA', 'IT', '44', 'NE', '2100000000014')");
    const struct {
        const char* screen;
        const char* modules; // active besides the base ones, the counter's among them
        const char* code;
    } screens[] = {{"CChildDeskTouch", "20, 26", "8001234500016"},
                   {"CChildDeskRistorazione", "20, 33", "8001234500016"},
                   {"CChildDeskModa", "21", "2100000000014"}};
    for (const auto& desk : screens) {
        SCOPED_TRACE(desk.screen);
        scalar("UPDATE MODULO SET F_ATTIVO = 0 WHERE ID IN (20, 21, 26, 33)");
        scalar(QStringLiteral("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID IN (%1)").arg(QLatin1String(desk.modules)));
        m_sale = QStringLiteral("%1|50").arg(QLatin1String(desk.code));
        const QString log = QStringLiteral("fit-%1.log").arg(QLatin1String(desk.screen));
        EXPECT_EQ(run(log, "mario:Segreta1"), 0);
        const QStringList page = lines(log);
        EXPECT_TRUE(page.contains(QStringLiteral("FITCHECK %1").arg(QLatin1String(desk.screen))))
            << page.join(" | ").toStdString();
        EXPECT_EQ(page.filter("SALE LINES 1 ").size(), 1) << page.join(" | ").toStdString();
        const QStringList unfitDesk = page.filter(QRegularExpression("^FIT "));
        EXPECT_TRUE(unfitDesk.isEmpty()) << unfitDesk.join('\n').toStdString();
    }
}

// The user form of the program's library on the data folder's database, between two starts of
// the program (the library loaded as the program loads it, the form made by its class name).
// The user's id once it saved, -1 when it did not.
static long runUserForm(const QString& dbFile, EDorvoWindowOperation operation, long id,
                        const std::function<void(CDlgUtente&)>& fill) {
    QLibrary library(QString(CORVABIZ_BIN_DIR) + "/libDorvoDlg.so");
    EXPECT_TRUE(library.load()) << library.errorString().toStdString();
    CMessageBoxResponder responder;
    CDatabaseParams p;
    p.path = dbFile;
    CDatabase db;
    db.Open(p);
    long saved = -1;
    {
        std::unique_ptr<CDorvoFormDialog> form(static_cast<CDorvoFormDialog*>(CRuntimeClass::CreateObject("CDlgUtente")));
        EXPECT_NE(form, nullptr);
        if (!form)
            return -1;
        auto& user = static_cast<CDlgUtente&>(*form);
        form->SetDatabase(&db);
        form->SetOperation(operation);
        user.SetID(id);
        form->show();
        fill(user);
        form->OnOK();
        if (form->result() == IDOK)
            saved = user.GetID();
    }
    db.Close();
    EXPECT_EQ(responder.Count(), 0) << responder.LastText().toStdString();
    return saved;
}

// A user made in the user form logs in at the next start; made inactive it no longer does;
// a changed password takes effect at the next login.
TEST_F(BuiltProgram, UsersOfTheUserFormLogIn) {
    prepareDataFolder();
    const QString collaboratore =
        QString::number(scalar("SELECT ID_REFERENCE FROM CC_USER WHERE USERNAME = 'mario'"));
    auto text = [](CDlgUtente& form, int id, const QString& value) {
        static_cast<QLineEdit*>(form.GetDlgItem(id))->setText(value);
    };
    auto click = [](CDlgUtente& form, int id) { static_cast<QAbstractButton*>(form.GetDlgItem(id))->click(); };
    const long luisa = runUserForm(dbFile(), eOperationInsert, -1, [&](CDlgUtente& form) {
        text(form, CDlgUtente::IDC_UTENTE_USERNAME, "luisa");
        text(form, CDlgUtente::IDC_UTENTE_PASSWORD, "Prima-Luisa-1");
        text(form, CDlgUtente::IDC_UTENTE_CONFERMA, "Prima-Luisa-1");
        text(form, CDlgUtente::IDC_UTENTE_COLLABORATORE_CODICE, collaboratore);
    });
    ASSERT_GT(luisa, 0);
    EXPECT_EQ(run("luisa.log", "luisa:Prima-Luisa-1"), 0);
    QStringList log = lines("luisa.log");
    EXPECT_EQ(log.filter("MAINWINDOW").size(), 1) << log.join(" | ").toStdString();
    EXPECT_TRUE(log.filter(kWrongCredentials).isEmpty());

    EXPECT_EQ(runUserForm(dbFile(), eOperationModify, luisa,
                          [&](CDlgUtente& form) { click(form, CDlgUtente::IDC_UTENTE_NON_ATTIVO); }),
              luisa);
    run("inattiva.log", "luisa:Prima-Luisa-1");
    log = lines("inattiva.log");
    EXPECT_EQ(log.filter(kWrongCredentials).size(), 1) << log.join(" | ").toStdString();
    EXPECT_TRUE(log.filter("MAINWINDOW").isEmpty());

    EXPECT_EQ(runUserForm(dbFile(), eOperationModify, luisa,
                          [&](CDlgUtente& form) {
                              click(form, CDlgUtente::IDC_UTENTE_ATTIVO);
                              text(form, CDlgUtente::IDC_UTENTE_PASSWORD, "Seconda-Luisa-2");
                              text(form, CDlgUtente::IDC_UTENTE_CONFERMA, "Seconda-Luisa-2");
                          }),
              luisa);
    EXPECT_EQ(run("nuova.log", "luisa:Prima-Luisa-1;luisa:Seconda-Luisa-2"), 0);
    log = lines("nuova.log");
    EXPECT_EQ(log.filter("LOGIN luisa").size(), 2) << log.join(" | ").toStdString();
    EXPECT_EQ(log.filter(kWrongCredentials).size(), 1);
    EXPECT_EQ(log.filter("MAINWINDOW").size(), 1);
    // The driver's record of the starts never holds a password.
    for (const char* name : {"luisa.log", "inattiva.log", "nuova.log"})
        for (const QString& line : lines(name))
            EXPECT_FALSE(line.contains("Luisa-")) << line.toStdString();
}

// The text of a PDF file as poppler reads it.
static QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(kLoadedMachineMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A newcomer's first invoice on a new data folder: the customer entered in the partner editor,
// three VAT rates in their list and form, three articles in "Gestione articoli" through the
// article's card, "Nuovo < FATTURA >" with three lines through the cart and the line editor, printed to a PDF
// file; "Gestione documenti" finds it, "Modifica" of a quantity moves the stock, "Elimina"
// removes it and gives its stock back.
TEST_F(BuiltProgram, ANewcomerInvoicesACustomerFindsModifiesAndDeletesTheInvoice) {
    prepareDataFolder();
    m_partner = "ROSSI & FIGLI SRL|01234560017|VIA ROMA 1|I & F";
    EXPECT_EQ(run("cliente.log", "mario:Segreta1"), 0);
    m_partner.clear();
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM AZIENDA WHERE RAGIONESOCIALE LIKE '%ROSSI & FIGLI SRL'"), 1)
        << lines("cliente.log").join(" | ").toStdString();

    // The installation's report templates beside the program, where a start installs them from.
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("share/corvaBiz")));
    ASSERT_TRUE(QFile::link(QDir::cleanPath(QString(CORVABIZ_BIN_DIR) + "/../share/corvaBiz/reports"),
                            m_dir.filePath("share/corvaBiz/reports")));
    m_invoice = m_dir.filePath("fattura.pdf");
    m_customer = "ROSSI & FIGLI SRL";
    EXPECT_EQ(run("fattura.log", "mario:Segreta1"), 0);
    const QStringList got = lines("fattura.log");
    const std::string all = got.join(" | ").toStdString();
    // From the invoice's start: the windows, the questions each line asks (no stock yet, no lot),
    // the document, VAT rows and stock after each step.
    QStringList steps = got.mid(got.indexOf("INVOICE NEW"))
                            .filter(QRegularExpression("^(RATES|ARTICLE|WINDOW|CUSTOMER|LINES|SAVED|DOC|VAT|STOCK|PRINTED|"
                                                       "SEARCH|ROWS|STUCK|NO |INVOICE|MESSAGE)"));
    steps.replaceInStrings(QDate::currentDate().toString("dd/MM/yyyy"), "<oggi>");
    const QString stock = "MESSAGE 36 L'esistenza è minore della quantità per l'articolo che si sta inserendo.\\n"
                          "Inserire comunque l'articolo?";
    const QString lot = "MESSAGE 292 Il documento che si sta gestendo riguarda un movimento a quantità\\nche "
                        "modificherà le giacenze di magazzino.\\n\\nAttualmente non è stato specificato un lotto "
                        "da movimentare.\\n\\nSi vuole procedere con l'operazione senza indicare il lotto?\\n";
    const QStringList expected = {
        "INVOICE NEW",
        "RATES 3",
        "ARTICLE A22 IVA 22",
        "ARTICLE B10 IVA 10",
        "ARTICLE C04 IVA 4",
        "ARTICLES 3",
        "WINDOW CDlgDocumento \"Inserisci Documento\"",
        "CUSTOMER ZAPPA ROSSI & FIGLI SRL",
        stock, lot, stock, lot, stock, lot,
        "LINES 3",
        "SAVED",
        "DOC saved numero=1 cliente=ZAPPA ROSSI & FIGLI SRL imponibile=450.00 iva=63.00 totale=513.00",
        "VAT saved 4.00 100.00 4.00",
        "VAT saved 10.00 150.00 15.00",
        "VAT saved 22.00 200.00 44.00",
        "STOCK saved A22=-2 B10=-3 C04=-5",
        "PRINTED 1",
        "SEARCH Gestione documenti",
        "WINDOW CDlgDocumento \"Modifica Documento\"",
        stock, lot,
        "DOC modified numero=1 cliente=ZAPPA ROSSI & FIGLI SRL imponibile=650.00 iva=107.00 totale=757.00",
        "VAT modified 4.00 100.00 4.00",
        "VAT modified 10.00 150.00 15.00",
        "VAT modified 22.00 400.00 88.00",
        "STOCK modified A22=-4 B10=-3 C04=-5",
        "MESSAGE 292 Eliminare il documento (FATTURA VENDITA) numero \"00001\" del \"<oggi>\"?",
        "DOC deleted none",
        "STOCK deleted A22=0 B10=0 C04=0",
        "ROWS 0",
        "INVOICE END",
    };
    for (qsizetype i = 0; i < std::max(expected.size(), steps.size()); ++i)
        ASSERT_EQ(steps.value(i).toStdString(), expected.value(i).toStdString()) << "step " << i << "\n" << all;
    // The search found the invoice: number, causal, dates, total, taxable, VAT, customer.
    const QStringList found = got.filter(QRegularExpression("^FOUND "));
    ASSERT_EQ(found.size(), 1) << all;
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    EXPECT_TRUE(found[0].startsWith(QStringLiteral("FOUND Ditta | 00001 | FATTURA | %1 | %1 |  | ").arg(today)))
        << found[0].toStdString();
    EXPECT_TRUE(found[0].contains("ZAPPA ROSSI & FIGLI SRL")) << found[0].toStdString();
    const QString text = pdfText(m_invoice);
    for (const char* expectedText : {"FATTURA N°", "ZAPPA ROSSI & FIGLI SRL", "01234560017", "Articolo A22",
                                     "Articolo B10", "Articolo C04", "IVA 22", "IVA 10", "IVA 4 ",
                                     "TOTALE DOCUMENTO", "513,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expectedText))) << expectedText << "\n" << text.toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DOCUMENTO"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VOCI_DOCUMENTO"), 0);
}

// A variable of the driver's environment for a test's starts (the program inherits it).
class CDriverSetting {
public:
    CDriverSetting(const char* name, const QString& value) : m_name(name) { qputenv(name, value.toUtf8()); }
    ~CDriverSetting() { qunsetenv(m_name); }
    CDriverSetting(const CDriverSetting&) = delete;
    CDriverSetting& operator=(const CDriverSetting&) = delete;

private:
    const char* m_name;
};

// The walks with every module on (switched on in MODULO, as the other walks switch theirs).
class EveryModuleWalk : public BuiltProgram {
protected:
    // The pages of each case: every walk transcript's leaf lies on one of them.
    static const QList<QStringList>& leafPages() {
        static const QList<QStringList> pages = {{"Società", "Soggetti", "Contabilità", "Vuoti"},
                                                 {"Magazzino"},
                                                 {"Articoli", "Scadenzario"},
                                                 {"Distributore", "Pubblicità Esterna"},
                                                 {"Ristorazione"}};
        return pages;
    }

    // The leaf of a transcript where the panel with every module on shows it: the restaurant's
    // article page names the promotions for the counter, and its variants go to the restaurant's
    // folder of the article page that gathers every module's leaves (the same requests).
    static QString leafWithEveryModule(const QString& path) {
        static const QMap<QString, QString> moved = {
            {"Articoli > GESTIONI > Gestione promozioni articolo per vendita al banco",
             "Articoli > GESTIONI > Gestione promozioni articolo"},
            {"Articoli > GESTIONI > Gestione varianti articolo",
             "Articoli > RISTORAZIONE > Gestione varianti articolo"}};
        return moved.value(path, path);
    }

    // Every leaf the walk transcripts fire (where every module runs), with the outcomes they
    // recorded for it.
    static QMap<QString, QSet<QString>> transcriptLeaves() {
        QMap<QString, QSet<QString>> leaves;
        const QDir golden(QStringLiteral(CORVA_APP_TESTS_DIR "/golden"));
        for (const QString& name : golden.entryList({"*_walk.txt"}, QDir::Files)) {
            QFile file(golden.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
                if (!line.startsWith(QLatin1String("WALK LEAF ")))
                    continue;
                const QString step = line.mid(10);
                const qsizetype arrow = step.indexOf(QLatin1String(" -> "));
                // A walk may go on inside the window its leaf opened ("WINDOW … | BOOKING …"):
                // opening it is what the leaf did.
                const QString outcome = step.mid(arrow + 4);
                QSet<QString>& seen = leaves[leafWithEveryModule(step.left(arrow))];
                seen.insert(outcome);
                seen.insert(outcome.section(QStringLiteral(" | "), 0, 0));
            }
        }
        return leaves;
    }

    // One start with every module on, on a new data folder with the data the transcripts' leaves
    // need (this PC's workstation CASSA1, the photo download transfer active): each leaf of the
    // transcripts that lies on `pages` is fired from the control panel, its window recorded and
    // closed. What it opened or said is what its transcript recorded.
    void walkTheLeavesOf(const QStringList& pages) {
        const QMap<QString, QSet<QString>> all = transcriptLeaves();
        ASSERT_FALSE(all.isEmpty());
        QStringList wanted;
        for (auto it = all.begin(); it != all.end(); ++it) {
            const QString page = it.key().section(QStringLiteral(" > "), 0, 0);
            const bool walked = std::any_of(leafPages().begin(), leafPages().end(),
                                            [&](const QStringList& group) { return group.contains(page); });
            EXPECT_TRUE(walked) << "no case walks the page of " << it.key().toStdString();
            if (pages.contains(page))
                wanted << it.key();
        }
        ASSERT_FALSE(wanted.isEmpty());

        prepareDataFolder();
        ASSERT_NO_FATAL_FAILURE(linkShippedReports());
        scalar("INSERT INTO POSTAZIONE (ID, ID_STAMPANTE_FISCALE) VALUES ('CASSA1', 'edipos')");
        scalar("UPDATE ESPORTAZIONE SET ATTIVA = 1 WHERE NUMERO = 5");
        scalar("UPDATE MODULO SET F_ATTIVO = 1");
        ASSERT_EQ(scalar("SELECT COUNT(*) FROM MODULO WHERE F_ATTIVO = 0"), 0);
        // The lists whose form the fuel walk opens too.
        m_forms = QStringLiteral(
            "CDlgListaCisterna,CDlgListaErogatore,CDlgListaCausaleMovimentoCarburante,"
            "CDlgListaCausaleMovimentoDistributore,CDlgListaBuonoCarburante,CDlgListaCartaCredito");
        const QString file = m_dir.filePath("foglie.txt");
        {
            QFile list(file);
            ASSERT_TRUE(list.open(QIODevice::WriteOnly));
            list.write(wanted.join('\n').toUtf8());
        }
        const CDriverSetting leaves("CORVABIZ_DRIVER_LEAVES", file);
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(run("foglie.log", "mario:Segreta1"), 0);
        std::printf("%lld leaves walked with every module on in %.1f s\n",
                    static_cast<long long>(wanted.size()), t.elapsed() / 1000.0);
        QStringList walk = lines("foglie.log").filter(QRegularExpression("^WALK "));
        const int year = QDate::currentDate().year();
        walk.replaceInStrings(QString::number(year - 1), "<anno-1>")
            .replaceInStrings(QString::number(year), "<anno>");
        const std::string log = walk.join('\n').toStdString();
        ASSERT_FALSE(walk.isEmpty()) << lines("foglie.log").join(" | ").toStdString();
        EXPECT_EQ(walk.last(), "WALK END") << log;
        EXPECT_EQ(walk.filter(QRegularExpression("^WALK TAB ")).size(), 21) << "every module's page: " << log;
        EXPECT_TRUE(walk.filter(QRegularExpression("^WALK MISSING ")).isEmpty()) << log;
        QMap<QString, QString> outcomes;
        for (const QString& line : walk.filter(QRegularExpression("^WALK LEAF "))) {
            const QString step = line.mid(10);
            const qsizetype arrow = step.indexOf(QLatin1String(" -> "));
            outcomes.insert(step.left(arrow), step.mid(arrow + 4));
        }
        EXPECT_EQ(outcomes.size(), wanted.size()) << log;
        // The fuel walk's folder has last year still open and its close runs there; here the new
        // folder has opened this year, and the close says so.
        const QString dependsOnItsData =
            QStringLiteral("Distributore > PROCEDURE DI UTILITÀ > Chiusura annuale");
        for (const QString& leaf : wanted) {
            SCOPED_TRACE(leaf.toStdString());
            ASSERT_TRUE(outcomes.contains(leaf)) << log;
            const QString outcome = outcomes.value(leaf);
            if (leaf == dependsOnItsData)
                EXPECT_TRUE(outcome.startsWith(QLatin1String("MESSAGE "))) << outcome.toStdString();
            else
                EXPECT_TRUE(all.value(leaf).contains(outcome))
                    << outcome.toStdString()
                    << "\nin its transcript: " << all.value(leaf).values().join(" || ").toStdString();
        }
    }
};

// Each leaf of every walk transcript, from the control panel with every module on: the pages of
// the company, the partners, the accounting and the containers.
TEST_F(EveryModuleWalk, TheLeavesOfTheCompanyPartnerAccountingAndContainerPages) {
    walkTheLeavesOf(leafPages().at(0));
}

// The same on the warehouse page.
TEST_F(EveryModuleWalk, TheLeavesOfTheWarehousePage) {
    walkTheLeavesOf(leafPages().at(1));
}

// The same on the article and schedule pages.
TEST_F(EveryModuleWalk, TheLeavesOfTheArticleAndSchedulePages) {
    walkTheLeavesOf(leafPages().at(2));
}

// The same on the fuel station and advertising pages.
TEST_F(EveryModuleWalk, TheLeavesOfTheFuelAndAdvertisingPages) {
    walkTheLeavesOf(leafPages().at(3));
}

// The same on the restaurant page.
TEST_F(EveryModuleWalk, TheLeavesOfTheRestaurantPage) {
    walkTheLeavesOf(leafPages().at(4));
}

// A new shop's first tasks on a new data folder (the payments, fuel and billboard modules
// switched on), each on what the folder carries, with no table set up first: a contract on the
// type "ASSISTENZA" and the state "ATTIVO"; a payment and a cash-journal entry on the account
// "CASSA" and a payment type the folder carries; the articles written to a CSV file by the example
// driver made a transfer as the README says; a tank load with the causal "CARICO CISTERNA"; an
// invoice with the terms "30/60/90 GG D.F.F.M." and its schedule of three due dates. The
// invoice's customer is entered through "Nuovo cliente"; what else the shop has as its own (the
// contract's customer, the article, the tank) is written beforehand.
// The steps' lines are compared with the checked-in transcript.
TEST_F(BuiltProgram, ANewShopsFirstTasksNeedNoSideTrip) {
    prepareDataFolder();
    scalar("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID IN (7, 15, 22)");
    // The shop's own: the customer the contract is for, an article, a tank of its depot.
    scalar("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (990001, 'Cliente dei contratti')");
    scalar("INSERT INTO ARTICOLO (ID, DESCRIZIONE, UM, ID_IVA, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO) VALUES "
           "('VINO1', 'Vino rosso', 'PZ', '22', '8.2', '10')");
    scalar("INSERT INTO CISTERNA (ID, DESCRIZIONE, ID_SOCIETA, ID_DEPOSITO) SELECT 'C1', 'Gasolio', "
           "MIN(IDSOCIETA), MIN(ID) FROM SEDE_SOCIETA");
    QStringList transcript;
    const auto steps = [&](const QString& log) {
        const QStringList all = lines(log);
        // From the first step on (the start's own messages depend on the machine).
        const qsizetype first = all.indexOf(QRegularExpression("^[A-Z]+ NEW$"));
        QStringList got = all.mid(std::max<qsizetype>(first, 0))
                              .filter(QRegularExpression("^(CONTRACT|PAYMENT|CASH|FIRST|STUCK|NO |MESSAGE)"));
        got.replaceInStrings(QRegularExpression("id=[0-9]+"), "id=<id>");
        transcript << got;
        return all.join(" | ").toStdString();
    };

    // The contract, through the contract search's "Nuovo".
    m_contract = QStringLiteral("Assistenza dell'impianto");
    EXPECT_EQ(run("contratto.log", "mario:Segreta1"), 0);
    m_contract.clear();
    std::string all = steps("contratto.log");
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM CONTRATTO C JOIN TIPO_CONTRATTO T ON T.ID = C.ID_TIPO_CONTRATTO JOIN "
               "STATO_CONTRATTO S ON S.ID = C.ID_STATO_CONTRATTO WHERE C.ID_AZIENDA = 990001 AND "
               "T.DESCRIZIONE = 'ASSISTENZA' AND S.DESCRIZIONE = 'ATTIVO'"),
        1)
        << all;

    // A payment and a cash entry, each on the first account and payment type offered.
    m_payment = QStringLiteral("Primo incasso");
    EXPECT_EQ(run("pagamento.log", "mario:Segreta1"), 0);
    m_payment.clear();
    all = steps("pagamento.log");
    EXPECT_EQ(
        scalar(
            "SELECT COUNT(*) FROM EFFETTO E JOIN CONTO C ON C.ID = E.ID_CONTO WHERE E.NOTE = 'Primo incasso' "
            "AND C.DESCRIZIONE = 'CASSA'"),
        1)
        << all;
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM VOCE_GIORNALE_CASSA V JOIN CONTO C ON C.ID = V.ID_CONTO JOIN "
               "TIPO_PAGAMENTO T ON T.ID = V.ID_TIPO_PAGAMENTO WHERE V.DESCRIZIONE = 'Primo incasso' AND "
               "C.DESCRIZIONE = 'CASSA' AND CAST(V.IMPORTO AS NUMERIC(18, 2)) = 25"),
        1)
        << all;

    // The example driver made a transfer as the README says: copied into the data folder's
    // exchange folder, its row added (as corvaBizAdministrator's "Correzioni" would).
    ASSERT_TRUE(QDir().mkpath(m_home + "/exchange"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVABIZ_BIN_DIR "/esempio-articoli-csv.xml"),
                            m_home + "/exchange/esempio-articoli-csv.xml"));
    scalar(
        "INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, ATTIVA, TIPO, PARAMETRI) VALUES (2001, 'Esportazione "
        "articoli in CSV', 1, 'xmlexport', 'DRVFILE=esempio-articoli-csv.xml;')");
    scalar("INSERT INTO ESPORTAZIONE_MODULO (NUMERO, ID_MODULO) VALUES (2001, 4)");
    const QString folder = m_dir.filePath("esportati");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The invoice's customer, entered through "Nuovo cliente".
    m_partner = "ROSSI & FIGLI SRL|01234560017|VIA ROMA 1|I & F";
    EXPECT_EQ(run("cliente.log", "mario:Segreta1"), 0);
    m_partner.clear();
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM AZIENDA WHERE RAGIONESOCIALE LIKE '%ROSSI & FIGLI SRL'"), 1)
        << lines("cliente.log").join(" | ").toStdString();
    m_customer = "ROSSI & FIGLI SRL";
    {
        const CDriverSetting tasks("CORVABIZ_DRIVER_FIRSTTASKS", folder);
        EXPECT_EQ(run("compiti.log", "mario:Segreta1"), 0);
    }
    all = steps("compiti.log");
    QFile csv(folder + "/articoli.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << all;
    EXPECT_EQ(QString::fromUtf8(csv.readAll()).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts),
              QStringList("VINO1;;Vino rosso;PZ;22;8.2;10"));
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM MOVIMENTO_CARBURANTE M JOIN CAUSALE_MOVIMENTO_CARBURANTE C ON C.ID = "
               "M.ID_CAUSALE_MOVIMENTO_CARBURANTE JOIN VOCE_MOVIMENTO_CARBURANTE V ON "
               "V.ID_MOVIMENTO_CARBURANTE = M.ID WHERE C.DESCRIZIONE = 'CARICO CISTERNA' AND V.ID_CISTERNA = "
               "'C1' AND CAST(V.QUANTITA AS INTEGER) = 1000"),
        1)
        << all;
    // The invoice with the terms "30/60/90 GG D.F.F.M." and its schedule of three due dates, a
    // third of the total each (the first takes the cents left).
    const QString invoice =
        "SELECT %1 FROM DOCUMENTO D JOIN FORMULA_PAGAMENTO F ON F.ID = D.ID_FORMULA_PAGAMENTO "
        "JOIN SCADENZARIO_DOCUMENTO SD ON SD.ID_DOCUMENTO = D.ID JOIN SCADENZA S ON "
        "S.ID_SCADENZARIO = SD.ID_SCADENZARIO WHERE D.ID_CAUSALE = 101 AND F.DESCRIZIONE = "
        "'30/60/90 GG D.F.F.M.'";
    EXPECT_EQ(scalar(invoice.arg("COUNT(*)")), 3) << all;
    EXPECT_EQ(scalar(invoice.arg("COUNT(DISTINCT S.DATA_SCADENZA)")), 3) << all;
    EXPECT_EQ(scalar(invoice.arg("CAST(SUM(CAST(S.IMPORTO AS NUMERIC(18, 2))) * 100 AS INTEGER)")),
              scalar("SELECT CAST(CAST(TOTALE AS NUMERIC(18, 2)) * 100 AS INTEGER) FROM DOCUMENTO WHERE "
                     "ID_CAUSALE = 101"))
        << all;

    compareWithGolden(QStringLiteral("first_tasks.txt"), transcript);
}

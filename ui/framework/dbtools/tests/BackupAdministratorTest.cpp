#include "framework/dbtools/CBackupAdministrator.h"
#include "framework/dbtools/CDbPatcherAdministrator.h"
#include "framework/dbtools/CFirebirdTool.h"
#include "framework/tests/HostileBackups.h"
#include "framework/tests/ToolFixture.h"
#include "platform/CClock.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestFirebirdServer.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/CDatabaseBuilder.h"
#include "platform/CDataFolder.h"
#include "prodb/ProgramVersion.h"
#include "prodb/CUnzipper.h"
#include "prodb/CZipper.h"
#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <unistd.h>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

namespace {

const QString kCount = QStringLiteral("SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'bk/'");
const QString kText = QStringLiteral("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'bk/1'");

void fill(const CDatabaseParams& p, int rows) {
    QStringList s;
    for (int i = 1; i <= rows; ++i)
        s << QStringLiteral("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('bk/%1', 'Caffè € %1')").arg(i);
    ToolFixture::execute(p, s);
}

// The end of an operation's log, for a failure's message.
std::string logOf(const CBackupAdministrator& b) {
    QFile log(b.GetLogFilename());
    log.open(QIODevice::ReadOnly);
    return "\n" + log.readAll().right(1500).toStdString();
}

class BackupAdministrator : public ToolFixture {
protected:
    // A backup object for the current configuration, set up as the dialogs do.
    CBackupAdministrator backup(bool compressed = true) {
        CBackupAdministrator b;
        b.NewBkpFilename(compressed, false);
        return b;
    }
    // The configured database's 20 rows backed up, then the first one deleted, so that a restore
    // that takes the backup in brings it back (19 rows until then). The backup's file; empty,
    // with the failure reported, when the backup failed.
    QString backedUp(bool compressed = true) {
        configure();
        fill(embedded(), 20);
        CBackupAdministrator b = backup(compressed);
        if (b.Backup() != 1) {
            ADD_FAILURE() << "backup: " << m_messages.LastText().toStdString();
            return {};
        }
        execute(embedded(), {"DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'bk/1'"});
        return b.GetBkpFilename();
    }
    CBackupAdministrator restoreFrom(const QString& file, bool remote = false) {
        CBackupAdministrator r;
        r.SetRemoto(remote);
        r.SetRestore(1);
        r.SetBkpFilename(file);
        return r;
    }
    // What a failed restore leaves: the database with its rows, on line, alone in its folder
    // (no copy, no copy's folder) and no restore recorded.
    void expectUntouched(const QString& rows) {
        EXPECT_EQ(scalar(embedded(), kCount), rows);
        EXPECT_EQ(QDir(home() + "/db").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"prova.fdb"});
        EXPECT_EQ(ini("lastrestore"), QString());
    }
    CMessageBoxResponder m_messages;
};

// Backup and restore of the program's own embedded database, compressed and plain: the
// program is detached while the tools work and attached again after, every row comes back,
// the replaced database is kept under a dated name and the backup is the owner's only.
TEST_F(BackupAdministrator, EmbeddedBackupThenRestoreKeepsEveryRow) {
    for (const bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "fbz" : "fbk");
        freshDatabase();
        configure();
        fill(embedded(), 50);
        CDatabase* program = CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
        program->Open(embedded());

        CBackupAdministrator b = backup(compressed);
        ASSERT_EQ(b.Backup(), 1) << m_messages.LastText().toStdString();
        EXPECT_TRUE(program->IsOpen());
        const QString file = b.GetBkpFilename();
        EXPECT_EQ(QFileInfo(file).suffix(), compressed ? "fbz" : "fbk");
        EXPECT_EQ(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                  QFile::ReadOwner);
        EXPECT_EQ(ini("lastbackup"), file);
        EXPECT_EQ(ini("remotebackup"), "0");
        EXPECT_TRUE(QFileInfo::exists(b.GetLogFilename()));
        // gbak's own log, as every log: its owner's only.
        EXPECT_EQ(QFile::permissions(b.GetLogFilename()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions());
        if (compressed) {
            CUnzipper zip;
            QList<CUnzipper::Member> members;
            ASSERT_TRUE(zip.OpenZip(file) && zip.Members(members));
            ASSERT_EQ(members.size(), 1);
            EXPECT_EQ(members[0].name, QFileInfo(file).completeBaseName() + ".fbk");
        }

        program->ExecuteSQL("DELETE FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'bk/'");
        CBackupAdministrator r = restoreFrom(file);
        ASSERT_EQ(r.Restore(true, false), 1) << m_messages.LastText().toStdString() << logOf(r);
        ASSERT_TRUE(program->IsOpen());
        EXPECT_EQ(scalar(*program, kCount), "50");
        EXPECT_EQ(scalar(*program, kText), "Caffè € 1");
        EXPECT_EQ(ini("lastrestore"), file);
        // The replaced database is kept, off line (looked at from another process: this one
        // never attaches to it).
        ASSERT_TRUE(QFileInfo::exists(r.KeptDatabaseName())) << r.KeptDatabaseName().toStdString();
        EXPECT_TRUE(CFirebirdTool::Run(QStandardPaths::findExecutable("fbstat"), {"-h", r.KeptDatabaseName()},
                                       CFirebirdTool::Environment("SYSDBA", {}), 60000)
                        .output.contains("full shutdown"));
        program->Close();
        // The restored database has the page size and the forced writes of the one it
        // replaced (gbak writes the copy without them and sets them at its end).
        const auto header = [](const QString& path) {
            const QString text = QString::fromUtf8(CFirebirdTool::Run(QStandardPaths::findExecutable("fbstat"),
                                                                      {"-h", path},
                                                                      CFirebirdTool::Environment("SYSDBA", {}), 60000)
                                                       .output);
            const QRegularExpressionMatch size = QRegularExpression("Page size\\s+(\\d+)").match(text);
            return std::pair<QString, bool>(size.captured(1), text.contains("force write"));
        };
        const auto replaced = header(r.KeptDatabaseName());
        const auto restored = header(embedded().path);
        EXPECT_FALSE(replaced.first.isEmpty());
        EXPECT_EQ(restored.first, replaced.first);
        EXPECT_TRUE(replaced.second);
        EXPECT_TRUE(restored.second);
        // Nothing else is left beside the database.
        EXPECT_EQ(QDir(home() + "/db").entryList(QDir::Files).size(), 2);
        QFile::remove(r.KeptDatabaseName());
    }
}

// Behind a host and through the server's service manager: the restored copy is made and
// validated beside the database on the server, which is left as it was; the user is told.
TEST_F(BackupAdministrator, RestoreBehindAHostLeavesAValidatedCopy) {
    CTestFirebirdServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    const QString path = server.CopyTemplateDatabase("host.fdb");
    fill(server.Params(path), 30);
    for (const bool remote : {false, true}) {
        SCOPED_TRACE(remote ? "service manager" : "host");
        // Each round names its files by another second.
        CClock::SetNow(QDateTime::currentDateTime().addSecs(remote ? 60 : 0));
        configure("client", server.HostAndPort(), path, "sysdba", server.Password());
        CBackupAdministrator b;
        b.SetRemoto(remote);
        b.NewBkpFilename(true, false);
        ASSERT_EQ(b.Backup(), 1) << m_messages.LastText().toStdString();
        EXPECT_EQ(QFileInfo(b.GetBkpFilename()).suffix(), remote ? "fbk" : "fbz");
        EXPECT_EQ(ini("remotebackup"), remote ? "1" : "0");
        EXPECT_TRUE(QFileInfo::exists(b.GetBkpFilename()));

        m_messages.Clear();
        // A row written after the backup shows which data the database holds afterwards.
        const QString atBackup = scalar(server.Params(path), kCount);
        execute(server.Params(path),
                {QStringLiteral("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('bk/dopo%1', 'x')").arg(remote)});
        const QString before = scalar(server.Params(path), kCount);
        CBackupAdministrator r = restoreFrom(b.GetBkpFilename(), remote);
        // Not a replacement: the result and the message say the database is unchanged and
        // where the copy waits.
        ASSERT_EQ(r.Restore(true, false), CBackupAdministrator::RestoreCopyReady) << logOf(r);
        ASSERT_FALSE(r.RestoredCopyName().isEmpty());
        EXPECT_TRUE(r.KeptDatabaseName().isEmpty());
        ASSERT_EQ(m_messages.Count(), 1);
        EXPECT_TRUE(m_messages.LastText().contains(r.RestoredCopyName()));
        EXPECT_TRUE(m_messages.LastText().contains("La base dati non è stata modificata"));
        EXPECT_FALSE(m_messages.LastText().contains("completato"));
        EXPECT_EQ(scalar(server.Params(r.RestoredCopyName()), kCount), atBackup);
        EXPECT_EQ(scalar(server.Params(path), kCount), before);
    }
    CClock::Reset();
}

// gbak failing leaves no archive and no bookkeeping: 0, the log stays.
TEST_F(BackupAdministrator, FailedBackupLeavesNoArchiveAndNoBookkeeping) {
    CTestFirebirdServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    const QString path = server.CopyTemplateDatabase("wrong.fdb");
    struct Case {
        const char* name;
        std::function<void()> setUp;
    };
    const std::vector<Case> cases = {
        {"wrong password", [&] { configure("client", server.HostAndPort(), path, "sysdba", "sbagliata"); }},
        {"missing database", [&] { configure("embedded", {}, home() + "/db/manca.fdb"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        m_messages.Clear();
        CBackupAdministrator b = backup();
        EXPECT_EQ(b.Backup(), 0);
        EXPECT_FALSE(QFileInfo::exists(b.GetBkpFilename()));
        EXPECT_EQ(QDir(home() + "/DBBackup").entryList(QDir::Files | QDir::Hidden).size(), 0);
        EXPECT_EQ(ini("lastbackup"), QString());
        EXPECT_TRUE(QFileInfo::exists(b.GetLogFilename()));
        EXPECT_GE(m_messages.Count(), 1);
    }
}

// A restore is refused while another connection is open, and a truncated backup is never
// restored: in both cases the database keeps its rows, stays on line and nothing is left.
TEST_F(BackupAdministrator, RefusedOrBrokenRestoreChangesNothing) {
    const QString copia = backedUp();
    ASSERT_FALSE(copia.isEmpty());

    {
        SCOPED_TRACE("another connection open");
        CDatabase other;
        other.Open(embedded());
        m_messages.Clear();
        EXPECT_EQ(restoreFrom(copia).Restore(true, false), 0);
        EXPECT_GE(m_messages.Count(), 1);
        EXPECT_EQ(scalar(other, kCount), "19");
    }
    QFile in(copia);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray archive = in.readAll();
    QByteArray damaged = archive;
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x55);
    for (const auto& [name, bytes] : {std::pair<const char*, QByteArray>{"truncated", archive.left(archive.size() / 2)},
                                      std::pair<const char*, QByteArray>{"damaged", damaged}}) {
        SCOPED_TRACE(name);
        const QString file = home() + "/DBBackup/" + name + ".fbz";
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        m_messages.Clear();
        EXPECT_EQ(restoreFrom(file).Restore(true, false), 0);
        EXPECT_GE(m_messages.Count(), 1);
    }
    EXPECT_EQ(scalar(embedded(), kCount), "19");
    EXPECT_EQ(QDir(home() + "/db").entryList(QDir::Files), QStringList{"prova.fdb"});
    EXPECT_EQ(ini("lastrestore"), QString());
}

// A restore that gbak reports as done but that left a broken file (pages overwritten after
// gbak wrote them, as a failing disk would) is caught by the copy's validation: the database
// keeps its rows and stays on line, the copy is gone, the user is told and nothing is recorded.
TEST_F(BackupAdministrator, RestoredCopyFailingValidationIsNeverSwappedIn) {
    const QString copia = backedUp();
    ASSERT_FALSE(copia.isEmpty());

    // Once gbak is done, eight 16 KB pages a third of the way into the copy are overwritten.
    class DamagedCopy : public CBackupAdministrator {
    public:
        bool damaged = false;

    protected:
        void CopyRestored(const QString& copy) override {
            QFile f(copy);
            if (!f.open(QIODevice::ReadWrite))
                return;
            damaged = f.seek(f.size() / 16384 / 3 * 16384) && f.write(QByteArray(131072, 'Z')) == 131072;
        }
    };
    m_messages.Clear();
    DamagedCopy r;
    r.SetRestore(1);
    r.SetBkpFilename(copia);
    const int restored = r.Restore(true, false);

    EXPECT_TRUE(r.damaged);
    EXPECT_EQ(restored, 0) << logOf(r);
    ASSERT_GE(m_messages.Count(), 1);
    EXPECT_TRUE(m_messages.LastText().contains("non ha superato la verifica")) << m_messages.LastText().toStdString();
    EXPECT_TRUE(r.KeptDatabaseName().isEmpty());
    EXPECT_EQ(scalar(embedded(), kCount), "19");
    EXPECT_EQ(QDir(home() + "/db").entryList(QDir::Files), QStringList{"prova.fdb"});
    EXPECT_EQ(ini("lastrestore"), QString());
}

// A plain backup the program made, with bytes zeroed somewhere past its start, restored as it
// is and as the member of a compressed backup: each restore fails with a message (gbak reads
// the backup in a process of its own, so even its crash could not end this one), and the
// database keeps its rows.
TEST_F(BackupAdministrator, DamagedBackupsFailAndChangeNothing) {
    const QString copia = backedUp(false);
    ASSERT_FALSE(copia.isEmpty());
    QFile in(copia);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray whole = in.readAll();

    struct Case {
        int bytes;
        int percent; // where the zeroed bytes start
        bool compressed;
    };
    // Each reaches another place: gbak meeting damage in the metadata, in the data and near the
    // end, and the archive's checksum refusing a damaged member.
    const std::vector<Case> cases = {
        {4096, 20, false},
        {65536, 50, false},
        {65536, 95, false},
        {512, 80, true},
    };
    for (const Case& c : cases) {
        const QString name = QStringLiteral("danneggiato-%1-%2").arg(c.bytes).arg(c.percent);
        SCOPED_TRACE((name + (c.compressed ? ".fbz" : ".fbk")).toStdString());
        QByteArray bytes = whole;
        const qsizetype at = bytes.size() * c.percent / 100;
        bytes.replace(at, qMin<qsizetype>(c.bytes, bytes.size() - at), QByteArray(c.bytes, '\0'));
        const QString plain = home() + "/DBBackup/" + name + ".fbk";
        QFile out(plain);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.left(whole.size()));
        out.close();
        QString file = plain;
        if (c.compressed) {
            file = home() + "/DBBackup/" + name + ".fbz";
            CZipper zip;
            ASSERT_TRUE(zip.OpenZip(file));
            ASSERT_TRUE(zip.AddFileToZip(plain));
            ASSERT_TRUE(zip.CloseZip());
        }
        m_messages.Clear();
        CBackupAdministrator r = restoreFrom(file);
        EXPECT_EQ(r.Restore(true, false), 0) << logOf(r);
        ASSERT_GE(m_messages.Count(), 1);
        EXPECT_TRUE(m_messages.LastText().contains("La base dati non è stata modificata"))
            << m_messages.LastText().toStdString();
        expectUntouched("19");
    }
}

// gbak crashing half-way (after it made part of the copy) is a failed restore with its
// message; the part it made was in a folder only its owner may enter, and is removed.
TEST_F(BackupAdministrator, CrashingGbakIsAFailedRestore) {
    const QString copia = backedUp(false);
    ASSERT_FALSE(copia.isEmpty());
    // The backup cut at its middle: the real gbak makes part of the copy and stops.
    QFile in(copia);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QString cut = home() + "/DBBackup/tagliato.fbk";
    {
        QFile out(cut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(in.read(in.size() / 2));
    }
    // A gbak first on the PATH runs the real one, writes down the modes of the copy's folder
    // and of the copy (its last argument), then ends by a segmentation fault.
    QTemporaryDir bin;
    const QString real = QStandardPaths::findExecutable("gbak");
    ASSERT_FALSE(real.isEmpty());
    const QString record = bin.path() + "/modi.txt";
    {
        QFile f(bin.path() + "/gbak");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nfor last in \"$@\"; do :; done\n'%1' \"$@\"\n"
                               "stat -c '%a %n' \"$(dirname \"$last\")\" \"$last\" >> '%2'\nkill -SEGV $$\n")
                    .arg(real, record)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ":" + oldPath);
    m_messages.Clear();
    CBackupAdministrator r = restoreFrom(cut);
    const int restored = r.Restore(true, false);
    qputenv("PATH", oldPath);

    EXPECT_EQ(restored, 0) << logOf(r);
    ASSERT_GE(m_messages.Count(), 1);
    EXPECT_TRUE(m_messages.LastText().contains("Il backup non è stato ripristinato"))
        << m_messages.LastText().toStdString();
    QFile modes(record);
    ASSERT_TRUE(modes.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(modes.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    // The folder is the owner's alone, inside the database's folder, and held the copy.
    const QString folder = lines[0].section(' ', 1);
    EXPECT_EQ(lines[0].section(' ', 0, 0), "700");
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(home() + "/db").absoluteFilePath());
    EXPECT_TRUE(lines[1].section(' ', 1).startsWith(folder + "/prova-ripristino-")) << lines[1].toStdString();
    expectUntouched("19");
}

// A copy of the template database changed by `statements`, at `path`.
CDatabaseParams changedCopy(const QString& path, const QStringList& statements) {
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(CTestDatabase::TemplatePath(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    CDatabaseParams p;
    p.path = path;
    ToolFixture::execute(p, statements);
    return p;
}

// A backup made by gbak of a database file, without its database triggers running.
QString gbakBackup(const QString& db, const QString& file) {
    const CFirebirdTool::Result r =
        CFirebirdTool::Run(CFirebirdTool::Find("gbak"), {"-b", "-nodbtriggers", db, file},
                           CFirebirdTool::Environment("SYSDBA", {}), 60000);
    EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
    return file;
}

// The statements of the schema's scripts that create the tables and procedures `names`.
QStringList schemaStatements(const QStringList& names) {
    QStringList out;
    const QDir dir(CDataFolder::SchemaFolder());
    const QRegularExpression created("^CREATE\\s+(?:TABLE|PROCEDURE)\\s+\"?(\\w+)\"?",
                                     QRegularExpression::CaseInsensitiveOption);
    for (const QString& name : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        for (const QString& statement : CDatabaseBuilder::SplitScript(QString::fromUtf8(f.readAll()))) {
            const QRegularExpressionMatch m = created.match(statement.trimmed());
            if (m.hasMatch() && names.contains(m.captured(1).toUpper()))
                out << statement;
        }
    }
    return out;
}

// Only the catalogue decides whether a database file is this program's: another program's
// (even one defining the version procedure), one whose tables the login and the start read
// have another shape, one whose version table is a view or whose version procedure is not
// the schema's, one with a database trigger, a read-only one and a newer one are refused;
// the program's own database (also of an older version) passes.
TEST_F(BackupAdministrator, OnlyTheProgramsOwnSchemaPassesTheCheck) {
    const QString work = home() + "/altri";
    QDir().mkpath(work);
    const auto copyOf = [&](const QString& name, const QStringList& statements) {
        return changedCopy(work + "/" + name + ".fdb", statements).path;
    };
    struct Case {
        const char* name;
        std::function<QString()> make; // the database file
        const char* reason;            // a piece of the reason; empty when it passes
    };
    const std::vector<Case> cases = {
        {"the program's own", [&] { return copyOf("propria", {}); }, ""},
        {"an older version of the program's own",
         [&] {
             return copyOf("vecchia", {"UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.3.0' WHERE ID = 1"});
         },
         ""},
        {"another program's, defining the version procedure",
         [&] {
             CDatabaseParams p;
             p.path = work + "/altro.fdb";
             CDatabaseBuilder::CreateEmptyDatabase(p);
             execute(p, {"CREATE TABLE CLIENTI (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))",
                         "CREATE PROCEDURE SP_DORVO_GET_VERSION RETURNS (VERSIONE VARCHAR(23)) AS BEGIN "
                         "VERSIONE = '1.0.0.0'; SUSPEND; END"});
             return p.path;
         },
         "non è una base dati di questo programma"},
        {"a login column of another type",
         [&] { return copyOf("colonna", {"ALTER TABLE CC_USER ALTER COLUMN PASSWD TYPE VARCHAR(300)"}); },
         "non è una base dati di questo programma"},
        {"the version table a view",
         [&] {
             return copyOf("vista", {"DROP PROCEDURE SP_DORVO_GET_VERSION", "DROP TABLE VERSIONE_DATABASE",
                                     "CREATE VIEW VERSIONE_DATABASE (ID, VERSIONE) AS SELECT CAST(1 AS SMALLINT), "
                                     "CAST('1.0.0.0' AS VARCHAR(23)) FROM RDB$DATABASE",
                                     "CREATE PROCEDURE SP_DORVO_GET_VERSION RETURNS (VERSIONE VARCHAR(23)) AS BEGIN "
                                     "VERSIONE = NULL; SELECT VERSIONE FROM VERSIONE_DATABASE WHERE ID = 1 INTO "
                                     ":VERSIONE; SUSPEND; END"});
         },
         "non è una base dati di questo programma"},
        {"a version procedure of its own",
         [&] {
             return copyOf("procedura", {"ALTER PROCEDURE SP_DORVO_GET_VERSION RETURNS (VERSIONE VARCHAR(23)) AS "
                                         "BEGIN VERSIONE = '1.0.0.0'; SUSPEND; END"});
         },
         "SP_DORVO_GET_VERSION"},
        {"a database trigger that lets everyone in",
         [&] { return copyOf("transazioni", {"CREATE TRIGGER T_OGNI ON TRANSACTION START AS BEGIN END"}); },
         "T_OGNI"},
        {"read-only",
         [&] {
             const QString db = copyOf("sola-lettura", {});
             const CFirebirdTool::Result r =
                 CFirebirdTool::Run(CFirebirdTool::Find("gfix"), {"-mode", "read_only", db},
                                    CFirebirdTool::Environment("SYSDBA", {}), 60000);
             EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
             return db;
         },
         "sola lettura"},
        {"a newer version",
         [&] { return copyOf("nuova", {"UPDATE VERSIONE_DATABASE SET VERSIONE = '99.0.0.0' WHERE ID = 1"}); },
         "successiva"},
        {"no version row", [&] { return copyOf("senza-versione", {"DELETE FROM VERSIONE_DATABASE"}); },
         "versione non leggibile"},
        {"a version older than the first the program shipped",
         [&] {
             return copyOf("preistorica", {"UPDATE VERSIONE_DATABASE SET VERSIONE = '0.9.0.0' WHERE ID = 1"});
         },
         "versione non leggibile"},
        {"an empty database imitating the few objects the login and the start read",
         [&] {
             CDatabaseParams p;
             p.path = work + "/imitazione.fdb";
             CDatabaseBuilder::CreateEmptyDatabase(p);
             QStringList statements =
                 schemaStatements({"VERSIONE_DATABASE", "CONFIGURAZIONE", "CC_USER", "SP_DORVO_GET_VERSION"});
             EXPECT_EQ(statements.size(), 4);
             const QStringList columns =
                 scalar(embedded(), "SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM (SELECT "
                                    "RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE "
                                    "RDB$RELATION_NAME = 'CC_REAL_USER' ORDER BY "
                                    "RDB$FIELD_POSITION)")
                     .split(',');
             EXPECT_EQ(columns.size(), 9);
             QStringList foreign;
             for (const QString& column : columns)
                 foreign << column + " VARCHAR(100)";
             statements << "CREATE TABLE ALTRA (" + foreign.join(", ") + ")"
                        << "CREATE VIEW CC_REAL_USER (" + columns.join(", ") + ") AS SELECT * FROM ALTRA"
                        << "INSERT INTO VERSIONE_DATABASE (ID, VERSIONE) VALUES (1, '" +
                               ProgramVersion().GetStrVersion() + "')";
             execute(p, statements);
             return p.path;
         },
         "non è una base dati di questo programma"},
        {"a column of its own",
         [&] { return copyOf("colonna-propria", {"ALTER TABLE CONFIGURAZIONE ADD NOTA INTEGER"}); },
         "diversi dallo schema del programma: CONFIGURAZIONE"},
        {"a trigger of its own on a table",
         [&] {
             return copyOf("trigger", {"CREATE TRIGGER T_SPIA FOR CONFIGURAZIONE AFTER INSERT AS BEGIN END"});
         },
         "trigger o colonne calcolate che il programma non prevede: T_SPIA"},
        {"a procedure of its own",
         [&] { return copyOf("procedura-propria", {"CREATE PROCEDURE P_SPIA AS BEGIN END"}); }, "P_SPIA"},
        {"a computed column",
         [&] {
             return copyOf("calcolata",
                           {"ALTER TABLE CONFIGURAZIONE ADD GRANDE COMPUTED BY (UPPER(CHIAVE))"});
         },
         "CONFIGURAZIONE.GRANDE"},
        {"an index on an expression that calls no routine",
         [&] {
             return copyOf("espressione",
                           {"CREATE INDEX IX_GRANDE ON CONFIGURAZIONE COMPUTED BY (UPPER(CHIAVE))"});
         },
         "indici su espressioni che il programma non prevede: IX_GRANDE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString reason = CBackupAdministrator::ForeignDatabaseReason(c.make(), "SYSDBA", {});
        if (QByteArray(c.reason).isEmpty())
            EXPECT_EQ(reason, QString());
        else
            EXPECT_TRUE(reason.contains(c.reason)) << reason.toStdString();
    }
}

// The restore runs none of the backup's code: a backup whose connection and disconnection
// triggers and version procedure write the live database through an external data source,
// and whose second connection trigger runs for minutes, is refused at once (by its catalogue)
// with a true message; the live rows and the sentinels are unchanged and the program's own
// connection is back. Another program's database is refused the same way, and the program's
// own backup still restores.
TEST_F(BackupAdministrator, RestoreRunsNoneOfTheCopysCode) {
    const QString copia = backedUp();
    ASSERT_FALSE(copia.isEmpty());
    const QString live = m_database;
    // Each piece of code acts only where it runs on a file other than the one it was made in.
    const QString away = QStringLiteral("RDB$GET_CONTEXT('SYSTEM', 'DB_NAME') NOT CONTAINING 'ostile'");
    const auto writeLive = [&](const QString& statement) {
        QString quoted = statement;
        quoted.replace("'", "''");
        return QStringLiteral("IF (%1) THEN EXECUTE STATEMENT '%2' WITH AUTONOMOUS TRANSACTION ON EXTERNAL DATA "
                              "SOURCE '%3' AS USER 'SYSDBA';")
            .arg(away, quoted, live);
    };
    const QString work = home() + "/altri";
    QDir().mkpath(work);
    const CDatabaseParams hostile = changedCopy(
        work + "/ostile.fdb",
        {QStringLiteral("CREATE TRIGGER T_ENTRA ON CONNECT POSITION 0 AS BEGIN %1 END")
             .arg(writeLive("DELETE FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'bk/'")),
         QStringLiteral("CREATE TRIGGER T_GIRA ON CONNECT POSITION 1 AS DECLARE I BIGINT = 0; BEGIN IF (%1) THEN "
                        "WHILE (I < 5000000000) DO I = I + 1; END")
             .arg(away),
         QStringLiteral("CREATE TRIGGER T_ESCE ON DISCONNECT AS BEGIN %1 END")
             .arg(writeLive("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('spia/esce', 'x')")),
         QStringLiteral("ALTER PROCEDURE SP_DORVO_GET_VERSION RETURNS (VERSIONE VARCHAR(23)) AS BEGIN %1 "
                        "VERSIONE = '1.0.0.0'; SUSPEND; END")
             .arg(writeLive("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('spia/versione', 'x')"))});
    const QString file = gbakBackup(hostile.path, home() + "/DBBackup/ostile.fbk");

    CDatabase* program = CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
    program->Open(embedded());
    m_messages.Clear();
    CBackupAdministrator r = restoreFrom(file);
    EXPECT_EQ(r.Restore(true, false), 0) << logOf(r);
    ASSERT_GE(m_messages.Count(), 1);
    EXPECT_TRUE(m_messages.LastText().contains("T_ENTRA, T_ESCE, T_GIRA")) << m_messages.LastText().toStdString();
    EXPECT_TRUE(m_messages.LastText().contains("La base dati non è stata modificata."));
    ASSERT_TRUE(program->IsOpen());
    EXPECT_EQ(scalar(*program, kCount), "19");
    EXPECT_EQ(scalar(*program, "SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'spia/'"), "0");
    program->Close();
    expectUntouched("19");

    SCOPED_TRACE("another program's database defining the version procedure");
    CDatabaseParams other;
    other.path = work + "/altro.fdb";
    CDatabaseBuilder::CreateEmptyDatabase(other);
    execute(other, {"CREATE TABLE CLIENTI (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))",
                    "CREATE PROCEDURE SP_DORVO_GET_VERSION RETURNS (VERSIONE VARCHAR(23)) AS BEGIN "
                    "VERSIONE = '1.0.0.0'; SUSPEND; END"});
    m_messages.Clear();
    CBackupAdministrator foreign = restoreFrom(gbakBackup(other.path, home() + "/DBBackup/altro.fbk"));
    EXPECT_EQ(foreign.Restore(true, false), 0) << logOf(foreign);
    EXPECT_TRUE(m_messages.LastText().contains("non è una base dati di questo programma"))
        << m_messages.LastText().toStdString();
    expectUntouched("19");

    SCOPED_TRACE("the program's own backup");
    m_messages.Clear();
    CBackupAdministrator own = restoreFrom(copia);
    ASSERT_EQ(own.Restore(true, false), CBackupAdministrator::RestoreReplaced) << logOf(own);
    EXPECT_EQ(scalar(embedded(), kCount), "20");
    EXPECT_EQ(ini("lastrestore"), copia);
    EXPECT_TRUE(QFile::remove(own.KeptDatabaseName()));
    EXPECT_EQ(QDir(home() + "/db").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"prova.fdb"});
}

// A backup whose index on an expression calls a function that writes the live database and
// another configuration's through an external data source is refused by its catalogue before
// any index of it is built: no row of either changes, and the message says so truly; one whose
// function runs for minutes is refused as promptly. The program's own backup still restores
// with every index active again: its keys and foreign keys hold.
TEST_F(BackupAdministrator, RestoreBuildsNoIndexOfACopyNotYetTrusted) {
    const QString own = backedUp();
    ASSERT_FALSE(own.isEmpty());
    QDir().mkpath(home() + "/altra");
    const QString other = home() + "/altra/negozio2.fdb";
    ASSERT_TRUE(QFile::copy(CTestDatabase::TemplatePath(), other));
    QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
    fill(embedded(other), 50);
    const QString spies = "SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'spia/'";
    const QString writing = hostile::writingIndexBackup(
        home() + "/DBBackup", {m_database, other},
        {"DELETE FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'bk/'",
         "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('spia/indice', 'x')"});
    const QString looping = hostile::loopingIndexBackup(home() + "/DBBackup");
    for (const QString& file : {writing, looping}) {
        SCOPED_TRACE(file.toStdString());
        m_messages.Clear();
        CBackupAdministrator r = restoreFrom(file);
        EXPECT_EQ(r.Restore(true, false), 0) << logOf(r);
        EXPECT_TRUE(m_messages.LastText().contains("indici su espressioni che il programma non prevede"))
            << m_messages.LastText().toStdString();
        EXPECT_TRUE(m_messages.LastText().contains("La base dati non è stata modificata."));
        expectUntouched("19");
        EXPECT_EQ(scalar(embedded(), spies), "0");
        EXPECT_EQ(scalar(embedded(other), kCount), "50");
        EXPECT_EQ(scalar(embedded(other), spies), "0");
    }

    SCOPED_TRACE("the program's own backup");
    const QString indices = "SELECT COUNT(*) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0";
    const QString before = scalar(embedded(), indices);
    m_messages.Clear();
    CBackupAdministrator r = restoreFrom(own);
    ASSERT_EQ(r.Restore(true, false), CBackupAdministrator::RestoreReplaced) << logOf(r);
    EXPECT_EQ(scalar(embedded(), kCount), "20");
    EXPECT_EQ(scalar(embedded(), indices), before);
    EXPECT_EQ(scalar(embedded(), indices + " AND RDB$INDEX_INACTIVE = 1"), "0");
    EXPECT_THROW(
        execute(embedded(), {"INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('bk/1', 'doppia')"}),
        CDBException);
    EXPECT_THROW(
        execute(embedded(), {"INSERT INTO PROVINCIA (ID, IDREGIONE, NOME) VALUES (-7, -7, 'Nessuna')"}),
        CDBException);
    EXPECT_TRUE(QFile::remove(r.KeptDatabaseName()));
}

// The flags: a restore object does not back up, and a backup object does not restore.
TEST_F(BackupAdministrator, FlagsChooseTheOperation) {
    configure();
    CBackupAdministrator r = restoreFrom(home() + "/DBBackup/x.fbz");
    EXPECT_EQ(r.Backup(), 0);
    CBackupAdministrator b = backup();
    EXPECT_EQ(b.Restore(true, false), 0);
    EXPECT_EQ(m_messages.Count(), 0);
    EXPECT_EQ(QDir(home() + "/DBBackup").entryList(QDir::Files).size(), 0);
}

TEST_F(BackupAdministrator, BackupNamesFollowTheDatabaseAndTheKind) {
    configure();
    CBackupAdministrator b;
    struct Case {
        QString name;
        bool remote;
        QString file;
        bool compressed;
    };
    const std::vector<Case> cases = {
        {"/x/A.fbz", false, "/x/A.fbz", true},
        {"/x/A.fbk", false, "/x/A.fbk", false},
        {"/x/A.fbz", true, "/x/A.fbk", false},
    };
    for (const Case& c : cases) {
        b.SetRemoto(c.remote);
        b.SetBkpFilename(c.name);
        EXPECT_EQ(b.GetBkpFilename(), c.file);
        EXPECT_EQ(b.IsCompressed(), c.compressed);
    }
    EXPECT_TRUE(QRegularExpression("^prova_fdb-\\d{4}_\\d\\d_\\d\\d-\\d\\d_\\d\\d_\\d\\d\\.fbz$")
                    .match(b.GetDBBackupFilename(true))
                    .hasMatch());
}

} // namespace

namespace {

// Every tool is started with its arguments only: the password travels in the environment.
// A recording tool first on the PATH writes down what each run received.
TEST_F(BackupAdministrator, NoPasswordInAnyToolsArguments) {
    CTestFirebirdServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    const QString path = server.CopyTemplateDatabase("registrato.fdb");
    configure("client", server.HostAndPort(), path, "sysdba", server.Password());

    QTemporaryDir bin;
    const QString record = bin.path() + "/record.txt";
    for (const char* tool : {"gbak", "gfix", "isql-fb"}) {
        const QString real = QStandardPaths::findExecutable(tool);
        ASSERT_FALSE(real.isEmpty()) << tool;
        QFile f(bin.path() + "/" + tool);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho \"%1 $* [${ISC_PASSWORD:+password in the environment}]\" >> '%2'\n"
                               "exec '%3' \"$@\"\n")
                    .arg(tool, record, real)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ":" + oldPath);

    CBackupAdministrator b = backup();
    const int backedUp = b.Backup();
    const int restored = restoreFrom(b.GetBkpFilename()).Restore(true, false);
    const QString script = home() + "/uno.sql";
    {
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('x', '1') MATCHING (CHIAVE);\n");
    }
    CDbPatcherAdministrator patcher;
    const int patched = patcher.PatchDBFromSql(script);
    qputenv("PATH", oldPath);

    EXPECT_EQ(backedUp, 1);
    EXPECT_EQ(restored, CBackupAdministrator::RestoreCopyReady);
    EXPECT_EQ(patched, 1) << patcher.m_strError.toStdString();
    QFile f(record);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString runs = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(runs.contains(server.Password()));
    for (const char* tool : {"gbak ", "gfix "})
        EXPECT_TRUE(runs.contains(tool)) << tool;
    // Patch scripts run through the program's connection, never through isql.
    EXPECT_FALSE(runs.contains("isql-fb "));
    for (const QString& line : runs.split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.endsWith("[password in the environment]")) << line.toStdString();
}

} // namespace

namespace {

// A restore killed at its swap (by SIGKILL, in a process of its own) leaves the database off
// line, or renamed away; the next start brings it back and says which: with the database off
// line, before or after the copy passed its check, the restore is undone (the old rows, on
// line); between the two renames and once the copy is in place it is finished (the backup's
// rows, the replaced database kept). Nothing of the restore is left beside the database.
// Where the journal's process id belongs to another process by then, the restore is
// recovered all the same.
TEST_F(BackupAdministrator, RestoreKilledAtItsSwapIsFinishedOrUndoneAtTheNextStart) {
    const QString copia = backedUp();
    ASSERT_FALSE(copia.isEmpty());
    struct Case {
        const char* stage;
        const char* told;
        const char* rows;
    };
    const std::vector<Case> cases = {
        {"offline", "è stato annullato", "19"},
        {"checked", "è stato annullato", "19"},
        {"renamed", "è stato completato", "20"},
        {"swapped", "è stato completato", "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        execute(embedded(), {"UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('bk/1', 'x') "
                             "MATCHING (CHIAVE)",
                             "DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'bk/1'"});
        QProcess killed;
        killed.start(QCoreApplication::applicationDirPath() + "/corvaRestoreKilled", {"prova", copia, c.stage});
        ASSERT_TRUE(killed.waitForFinished(300000));
        ASSERT_EQ(killed.exitStatus(), QProcess::CrashExit) << killed.readAllStandardError().toStdString();
        // Off line or renamed away; once swapped, the copy is in place.
        EXPECT_EQ(scalar(embedded(), kCount), QByteArray(c.stage) == "swapped" ? "20" : "<no connection>");
        // The process id the journal names is this test's parent's by now.
        const QStringList folders = QDir(home() + "/db").entryList({"prova-ripristino-*"}, QDir::Dirs);
        ASSERT_EQ(folders.size(), 1);
        const QString journal = home() + "/db/" + folders.first() + "/ripristino.stato";
        QFile f(journal);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray text = f.readAll();
        f.close();
        text = QString::fromUtf8(text)
                   .replace(QRegularExpression("^pid=\\d+", QRegularExpression::MultilineOption),
                            QStringLiteral("pid=%1").arg(::getppid()))
                   .toUtf8();
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();

        CBackupAdministrator start;
        const QString told = start.RecoverInterruptedWork();
        EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
        EXPECT_FALSE(start.FoundForeignDatabase());
        EXPECT_EQ(scalar(embedded(), kCount), c.rows);
        QStringList left = QDir(home() + "/db").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        left.removeAll("prova.fdb");
        if (QByteArray(c.told).contains("completato")) {
            EXPECT_EQ(ini("lastrestore"), copia);
            ASSERT_EQ(left.size(), 1) << left.join(' ').toStdString();
            EXPECT_TRUE(left.first().startsWith("prova-sostituito-"));
            EXPECT_TRUE(told.contains(left.first()));
            QFile::remove(home() + "/db/" + left.first());
            registry()->SetApplicationStringValue("lastrestore", QString());
        } else {
            EXPECT_EQ(left, QStringList());
            EXPECT_EQ(ini("lastrestore"), QString());
        }
        // Nothing more to do at the start after.
        EXPECT_EQ(CBackupAdministrator().RecoverInterruptedWork(), QString());
    }
}

// A restore whose copy is refused and which then cannot bring the database back on line (its
// user lost the right to, once the database was off line) keeps its journal, without the copy:
// the next start brings the database back on line with its rows.
TEST_F(BackupAdministrator, ARestoreThatCannotBringTheDatabaseBackLeavesItsJournalToTheNextStart) {
    class CLosesItsRight : public CBackupAdministrator {
    protected:
        void OffLine() override { SetLogin("NESSUNO"); }
    };
    const QString copia = backedUp();
    ASSERT_FALSE(copia.isEmpty());
    CLosesItsRight restore;
    restore.SetRestore(1);
    restore.SetBkpFilename(copia);
    m_messages.Clear();
    EXPECT_EQ(restore.Restore(true, false), 0);
    EXPECT_TRUE(m_messages.LastText().contains("non è stato possibile rimetterla in linea"))
        << m_messages.LastText().toStdString();
    EXPECT_EQ(scalar(embedded(), kCount), "<no connection>");
    const QStringList folders = QDir(home() + "/db").entryList({"prova-ripristino-*"}, QDir::Dirs);
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(QDir(home() + "/db/" + folders.first()).entryList(QDir::Files), QStringList{"ripristino.stato"});

    const QString told = CBackupAdministrator().RecoverInterruptedWork();
    EXPECT_TRUE(told.contains("è stato annullato")) << told.toStdString();
    EXPECT_EQ(scalar(embedded(), kCount), "19");
    expectUntouched("19");
}

// A restore cut between its renames, and another file made meanwhile under the database's
// name (as a start that made a new database where the file was missing): the start finds
// neither the database the restore replaced nor its copy in place, removes nothing, says so
// and lets nothing open the database; a restore still at work (its folder held) is left
// alone.
TEST_F(BackupAdministrator, AStartNeverTakesAnotherFileForTheDatabaseARestoreReplaced) {
    const QString copia = backedUp();
    ASSERT_FALSE(copia.isEmpty());
    QProcess killed;
    killed.start(QCoreApplication::applicationDirPath() + "/corvaRestoreKilled", {"prova", copia, "renamed"});
    ASSERT_TRUE(killed.waitForFinished(300000));
    ASSERT_EQ(killed.exitStatus(), QProcess::CrashExit) << killed.readAllStandardError().toStdString();
    ASSERT_FALSE(QFileInfo::exists(home() + "/db/prova.fdb"));
    ASSERT_TRUE(QFile::copy(CTestDatabase::TemplatePath(), home() + "/db/prova.fdb"));
    const QStringList before = QDir(home() + "/db").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QString folder = home() + "/db/" + before.filter("prova-ripristino-").value(0);

    {
        // Held as the restorer holds it: left alone.
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        CBackupAdministrator start;
        EXPECT_EQ(start.RecoverInterruptedWork(), QString());
        EXPECT_FALSE(start.FoundForeignDatabase());
        ::close(fd);
    }
    m_messages.Clear();
    EXPECT_FALSE(CBackupAdministrator::PrepareStart());
    const QString told = m_messages.LastText();
    EXPECT_TRUE(told.contains("non è quello che il ripristino ha sostituito")) << told.toStdString();
    EXPECT_TRUE(told.contains(folder)) << told.toStdString();
    EXPECT_EQ(QDir(home() + "/db").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2); // the journal and the verified copy
    EXPECT_EQ(scalar(embedded(), kCount), "0");               // the other file, untouched
}

// What interrupted work leaves is removed at the next start once its process is gone: a
// restore's copy folder, a backup's hidden partial file, the temporary folders of an upgrade
// and of a backup's check. What a process still at work holds stays.
TEST_F(BackupAdministrator, LeftoversOfInterruptedWorkAreRemovedAtTheNextStart) {
    configure();
    QProcess gone;
    gone.start("true");
    ASSERT_TRUE(gone.waitForFinished(60000));
    const qint64 dead = gone.processId() > 0 ? gone.processId() : 999999;
    const qint64 alive = QCoreApplication::applicationPid();
    const QString temp = QDir::tempPath();
    QDir().mkpath(home() + "/DBBackup");
    const auto folder = [](const QString& path, const QByteArray& journal = {}) {
        EXPECT_TRUE(QDir().mkpath(path));
        QFile f(path + "/" + (journal.isEmpty() ? "prova-copia.fdb" : "ripristino.stato"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(journal.isEmpty() ? QByteArray(4096, 'x') : journal);
        return path;
    };
    const auto file = [](const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        return path;
    };
    const QStringList removed = {
        folder(home() + "/db/prova-ripristino-2026_01_02-03_04_05",
               QStringLiteral("pid=%1\nstato=copia\n").arg(dead).toUtf8()),
        folder(home() + "/db/prova-ripristino-2026_01_02-03_04_06"), // no journal yet
        file(home() + QStringLiteral("/DBBackup/.prova_fdb-2026_01_02-03_04_05.fbz.%1.Ab12Cd").arg(dead)),
        folder(temp + QStringLiteral("/HelmarkTmp_20260102_030405_%1_Ab12Cd").arg(dead)),
        folder(temp + QStringLiteral("/corvaBiz-verifica-%1-Ab12Cd").arg(dead)),
    };
    // A restore at work holds its folder (its process id may be anyone's).
    const QString atWork = folder(home() + "/db/prova-ripristino-2026_01_02-03_04_07",
                                  QStringLiteral("pid=%1\nstato=copia\n").arg(dead).toUtf8());
    const int held = ::open(QFile::encodeName(atWork).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const QStringList kept = {
        atWork,
        file(home() + QStringLiteral("/DBBackup/.prova_fdb-2026_01_02-03_04_05.fbz.%1.Ef34Gh").arg(alive)),
        folder(temp + QStringLiteral("/HelmarkTmp_20260102_030405_%1_Ef34Gh").arg(alive)),
        file(home() + "/DBBackup/prova_fdb-2026_01_02-03_04_05.fbz"),
    };
    EXPECT_EQ(CBackupAdministrator().RecoverInterruptedWork(), QString());
    for (const QString& path : removed)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString& path : kept)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_EQ(scalar(embedded(), kCount), "0");
    ::close(held);
    QDir(temp + QStringLiteral("/HelmarkTmp_20260102_030405_%1_Ef34Gh").arg(alive)).removeRecursively();
}

} // namespace

namespace {

// The disk without room (more free space asked than the disk has, as on a full disk): a backup
// and a restore stop before they start, with their message; no file is written, nothing is
// recorded, the database is unchanged and the program's connection stays.
TEST_F(BackupAdministrator, AFullDiskStopsBackupAndRestoreBeforeTheyStart) {
    const QString copia = backedUp();
    ASSERT_FALSE(copia.isEmpty());
    CDatabase* program = CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
    program->Open(embedded());
    registry()->SetApplicationStringValue("spaziominimomb", "999999999999");
    const QStringList backups = QDir(home() + "/DBBackup").entryList(QDir::Files | QDir::Hidden);
    m_messages.Clear();
    CBackupAdministrator b = backup();
    EXPECT_EQ(b.Backup(), 0);
    EXPECT_TRUE(m_messages.LastText().contains("Spazio su disco insufficiente")) << m_messages.LastText().toStdString();
    EXPECT_EQ(QDir(home() + "/DBBackup").entryList(QDir::Files | QDir::Hidden), backups);
    EXPECT_EQ(ini("lastbackup"), copia);

    m_messages.Clear();
    CBackupAdministrator r = restoreFrom(copia);
    EXPECT_EQ(r.Restore(true, false), 0);
    EXPECT_TRUE(m_messages.LastText().contains("Spazio su disco insufficiente")) << m_messages.LastText().toStdString();
    ASSERT_TRUE(program->IsOpen());
    EXPECT_EQ(scalar(*program, kCount), "19");
    program->Close();
    expectUntouched("19");
}

} // namespace

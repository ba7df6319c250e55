#include "framework/dbtools/CDbPatcherAdministrator.h"
#include "framework/dbtools/CBackupAdministrator.h"
#include "platform/MessageBoxResponder.h"
#include "framework/tests/ToolFixture.h"
#include "platform/CDataFolder.h"
#include "platform/testing/CTestFirebirdServer.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/TestPython.h"
#include "prodb/CUnzipper.h"
#include "prodb/ProgramVersion.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Member {
    QString name;
    QByteArray content; // for a link: its target
    bool link = false;
};

// A zip archive written by Python's zipfile, which stores any name and links as asked.
void makeZip(const QString& path, const std::vector<Member>& members) {
    QJsonArray list;
    for (const Member& m : members)
        list.append(QJsonObject{{"name", m.name}, {"content", QString::fromUtf8(m.content)}, {"link", m.link}});
    const QString script = QStringLiteral(
        "import json, sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    for m in json.loads(sys.argv[2]):\n"
        "        i = zipfile.ZipInfo(m['name'])\n"
        "        i.create_system = 3\n"
        "        i.external_attr = (0o120777 if m['link'] else 0o100644) << 16\n"
        "        z.writestr(i, m['content'].encode('utf-8'))\n");
    QProcess p;
    p.start(TestPython(), {"-c", script, path, QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// A patch script that records its run in CONFIGURAZIONE and raises the version.
QByteArray patchScript(const QString& title) {
    return QStringLiteral("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) SELECT 'patch/%1', COUNT(*) FROM "
                          "CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'patch/';\n"
                          "UPDATE VERSIONE_DATABASE SET VERSIONE = '%1' WHERE ID = 1;\n")
        .arg(title)
        .toUtf8();
}

class DbPatcherAdministrator : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        // The working folders are made in the test's own temporary folder.
        m_oldTmp = qgetenv("TMPDIR");
        QDir().mkpath(home() + "/tmp");
        qputenv("TMPDIR", (home() + "/tmp").toLocal8Bit());
        configure();
    }
    void TearDown() override {
        qputenv("TMPDIR", m_oldTmp);
        ToolFixture::TearDown();
    }
    void setVersion(const QString& v) {
        execute(embedded(), {QStringLiteral("UPDATE VERSIONE_DATABASE SET VERSIONE = '%1' WHERE ID = 1").arg(v)});
    }
    QString version() { return scalar(embedded(), "SELECT VERSIONE FROM SP_DORVO_GET_VERSION"); }
    // The scripts that ran, in the order they ran.
    QStringList ran() {
        CDatabase db;
        db.Open(embedded());
        QSqlQuery q(db.Connection());
        q.exec("SELECT CHIAVE FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'patch/' ORDER BY "
               "CAST(VALORE AS INTEGER)");
        QStringList out;
        while (q.next())
            out << q.value(0).toString().mid(6);
        return out;
    }
    // The members of the run's log archive in the log folder.
    QStringList loggedFiles(const QString& pattern) {
        const QStringList zips = QDir(home() + "/log").entryList({pattern}, QDir::Files);
        if (zips.size() != 1)
            return {QStringLiteral("<%1 archives>").arg(zips.size())};
        CUnzipper zip;
        QList<CUnzipper::Member> members;
        zip.OpenZip(home() + "/log/" + zips.first());
        zip.Members(members);
        QStringList out;
        for (const auto& m : members)
            out << m.name;
        out.sort();
        return out;
    }
    bool tmpIsEmpty() { return QDir(home() + "/tmp").isEmpty(); }

    QByteArray m_oldTmp;
};

// The package's scripts run in version order from the first newer than the database, up
// to the target version; the program's connection is detached and attached again.
TEST_F(DbPatcherAdministrator, PackageRunsInVersionOrderUpToTheTarget) {
    const QString package = home() + "/pch";
    makeZip(package, {{"1.10.0.0.sql", patchScript("1.10.0.0")},
                      {"1.0.0.9.sql", patchScript("1.0.0.9")},
                      {"1.9.0.0.sql", patchScript("1.9.0.0")},
                      {"1.0.1.0.sql", patchScript("1.0.1.0")},
                      {"leggimi.txt", "non sql"}});
    struct Case {
        QString target;
        QStringList expected;
        QString version;
    };
    const std::vector<Case> cases = {
        {"1.9.0.0", {"1.0.1.0", "1.9.0.0"}, "1.9.0.0"},
        {"0.0.0.0", {"1.0.1.0", "1.9.0.0", "1.10.0.0"}, "1.10.0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        freshDatabase();
        setVersion("1.0.0.9");
        CDatabase* program = CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
        program->Open(embedded());
        CDbPatcherAdministrator patcher;
        EXPECT_EQ(patcher.GetDbCurrentVer(), "1.0.0.9");
        patcher.SetPatchPackage(package);
        patcher.SetDbNextVer(CStringVersion(c.target));
        EXPECT_EQ(patcher.PatchDB(), 1) << patcher.m_strError.toStdString();
        EXPECT_TRUE(program->IsOpen());
        program->Close();
        EXPECT_EQ(ran(), c.expected);
        EXPECT_EQ(version(), c.version);
        EXPECT_EQ(patcher.GetDbCurrentVer(), c.version);
        EXPECT_TRUE(tmpIsEmpty());
        QDir(home() + "/log").removeRecursively();
    }
}

// A failing statement stops its script and the run, whatever the continue flag: later
// scripts do not run, the version stays at the last good script, the log is kept as
// "_ERR.log" in the run's log archive.
TEST_F(DbPatcherAdministrator, FailingScriptStopsTheRun) {
    const QString package = home() + "/pch";
    makeZip(package, {{"1.0.1.0.sql", patchScript("1.0.1.0")},
                      {"1.0.2.0.sql", "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('patch/prima', '9');\n"
                                      "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('patch/prima', '9');\n"
                                      "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('patch/dopo', '9');\n"
                                      "UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.2.0' WHERE ID = 1;\n"},
                      {"1.0.3.0.sql", patchScript("1.0.3.0")}});
    setVersion("1.0.0.0");
    CDbPatcherAdministrator patcher;
    patcher.SetPatchPackage(package);
    patcher.m_bContinueOnError = true;
    EXPECT_EQ(patcher.PatchDB(), 0);
    EXPECT_EQ(ran(), QStringList{"1.0.1.0"});
    EXPECT_EQ(version(), "1.0.1.0");
    EXPECT_TRUE(patcher.m_strError.contains("1.0.2.0.sql> errore alla linea"));
    EXPECT_TRUE(patcher.m_strError.contains("Impossibile eseguire il file di patch: 1.0.2.0"));
    EXPECT_EQ(loggedFiles("pchlogs_*.zip"), (QStringList{"1.0.1.0.sql.log", "1.0.2.0.sql_ERR.log"}));
    EXPECT_TRUE(tmpIsEmpty());
}

// Success means the target version was reached: a package whose scripts stop short of it,
// or one whose script does not raise the version, reports a failure; a script past the
// target does not run.
TEST_F(DbPatcherAdministrator, TargetNotReachedIsAFailure) {
    const QString package = home() + "/pch";
    const struct {
        const char* name;
        std::vector<Member> scripts;
        QString target;
        QStringList ran;
        QString version;
        QString error;
    } cases[] = {
        {"no script for the target", {{"1.0.1.0.sql", patchScript("1.0.1.0")}}, "1.0.2.0", {"1.0.1.0"}, "1.0.1.0",
         "nessun file di patch lo porta alla versione 1.0.2.0"},
        {"script past the target",
         {{"1.0.1.0.sql", patchScript("1.0.1.0")}, {"1.0.3.0.sql", patchScript("1.0.3.0")}},
         "1.0.2.0",
         {"1.0.1.0"},
         "1.0.1.0",
         "nessun file di patch lo porta alla versione 1.0.2.0"},
        {"version not raised",
         {{"1.0.1.0.sql", "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('patch/1.0.1.0', '0');\n"}},
         "1.0.1.0",
         {"1.0.1.0"},
         "1.0.0.9",
         "Il file di patch 1.0.1.0 non ha portato il DB alla versione 1.0.1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshDatabase();
        setVersion("1.0.0.9");
        QFile::remove(package);
        makeZip(package, c.scripts);
        CDbPatcherAdministrator patcher;
        patcher.SetPatchPackage(package);
        patcher.SetDbNextVer(CStringVersion(c.target));
        EXPECT_EQ(patcher.PatchDB(), 0);
        EXPECT_TRUE(patcher.m_strError.contains(c.error)) << patcher.m_strError.toStdString();
        EXPECT_EQ(ran(), c.ran);
        EXPECT_EQ(version(), c.version);
    }
}

// A statement that is not SQL never reaches the database; DDL and the data that uses it run
// in one script, and a failing statement's line is named.
TEST_F(DbPatcherAdministrator, ScriptsRunStatementByStatement) {
    const QString sql = home() + "/schema.sql";
    QFile f(sql);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SET SQL DIALECT 3;\nSET NAMES UTF8;\n"
            "CREATE TABLE PROVA_PATCH (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));\n"
            "INSERT INTO PROVA_PATCH (ID, NOME) VALUES (1, 'uno; due');\n"
            "SET TERM ^ ;\n"
            "CREATE PROCEDURE PROVA_CONTA RETURNS (N INTEGER) AS\nBEGIN\n  SELECT COUNT(*) FROM PROVA_PATCH INTO :N;\n"
            "  SUSPEND;\nEND ^\nSET TERM ; ^\n"
            "COMMIT WORK;\n"
            "ALTER TABLE PROVA_PATCH ADD NOTA VARCHAR(10);\n"
            "UPDATE PROVA_PATCH SET NOTA = 'sì';\n");
    f.close();
    CDbPatcherAdministrator patcher;
    EXPECT_EQ(patcher.PatchDBFromSql(sql), 1) << patcher.m_strError.toStdString();
    EXPECT_EQ(scalar(embedded(), "SELECT NOME || '/' || NOTA FROM PROVA_PATCH"), "uno; due/sì");
    EXPECT_EQ(scalar(embedded(), "SELECT N FROM PROVA_CONTA"), "1");

    const QString bad = home() + "/errore.sql";
    QFile g(bad);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("INSERT INTO PROVA_PATCH (ID, NOME) VALUES (2, 'due');\n\n"
            "INSERT INTO PROVA_PATCH (ID,\n NOME) VALUES (1, 'doppio');\n");
    g.close();
    CDbPatcherAdministrator failing;
    EXPECT_EQ(failing.PatchDBFromSql(bad), 0);
    EXPECT_TRUE(failing.m_strError.contains("errore.sql> errore alla linea: 3")) << failing.m_strError.toStdString();
    EXPECT_EQ(scalar(embedded(), "SELECT COUNT(*) FROM PROVA_PATCH"), "1");
}

// A script that fails on the user's data keeps what it committed (a change of the schema takes
// effect only once committed); once the cause is removed, running it again goes on from the
// first statement not committed, so the column it added and the counter it moved are not
// added or moved twice, and its place is forgotten once it is through.
TEST_F(DbPatcherAdministrator, AFailedScriptGoesOnWhereItStopped) {
    execute(embedded(), {"INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('contatore', '0')",
                         "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('utente/riga', 'dell''utente')"});
    const QString sql = home() + "/ripresa.sql";
    QFile f(sql);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("UPDATE CONFIGURAZIONE SET VALORE = CAST(VALORE AS INTEGER) + 1 WHERE CHIAVE = 'contatore';\n"
            "CREATE TABLE PROVA_RIPRESA (ID INTEGER NOT NULL PRIMARY KEY);\n"
            "INSERT INTO PROVA_RIPRESA (ID) VALUES (1);\n"
            "ALTER TABLE PROVA_RIPRESA ADD NOTA VARCHAR(10);\n"
            "UPDATE PROVA_RIPRESA SET NOTA = 'uno';\n"
            "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('utente/riga', 'della patch');\n"
            "UPDATE CONFIGURAZIONE SET VALORE = CAST(VALORE AS INTEGER) + 10 WHERE CHIAVE = 'contatore';\n");
    f.close();
    const auto resumes = [this] {
        return scalar(embedded(), "SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'aggiornamento/ripresa/'");
    };
    CDbPatcherAdministrator failing;
    EXPECT_EQ(failing.PatchDBFromSql(sql), 0);
    EXPECT_TRUE(failing.m_strError.contains("ripresa.sql> errore alla linea: 6")) << failing.m_strError.toStdString();
    // what was committed stays: the counter, the table and its column; the row filled after is not
    EXPECT_EQ(scalar(embedded(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'contatore'"), "1");
    EXPECT_EQ(scalar(embedded(), "SELECT COALESCE(NOTA, '-') FROM PROVA_RIPRESA"), "-");
    EXPECT_EQ(resumes(), "1");

    execute(embedded(), {"DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'utente/riga'"});
    CDbPatcherAdministrator again;
    EXPECT_EQ(again.PatchDBFromSql(sql), 1) << again.m_strError.toStdString();
    EXPECT_EQ(scalar(embedded(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'contatore'"), "11");
    EXPECT_EQ(scalar(embedded(), "SELECT ID || NOTA FROM PROVA_RIPRESA"), "1uno");
    EXPECT_EQ(scalar(embedded(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'utente/riga'"), "della patch");
    EXPECT_EQ(resumes(), "0");
    EXPECT_TRUE(tmpIsEmpty());
}

// An update archive that fails halfway on the user's data is recorded as failed with its reason
// and offered again: once the cause is removed, the next run applies it whole (its first script
// is not run again, the second goes on where it stopped) and records it as done; the same
// archive is then never run again, not even on a database put back below its version.
TEST_F(DbPatcherAdministrator, AFailedUpdateArchiveIsAppliedWholeOnceTheCauseIsGone) {
    setVersion("1.0.0.0");
    execute(embedded(), {"INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('contatore', '0')",
                         "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('utente/riga', 'dell''utente')"});
    const QString archive = home() + "/aggiornamento.zip";
    makeZip(archive,
            {{"1.sql", "UPDATE CONFIGURAZIONE SET VALORE = CAST(VALORE AS INTEGER) + 1 WHERE CHIAVE = 'contatore';\n"
                       "CREATE TABLE PROVA_ARCHIVIO (ID INTEGER NOT NULL PRIMARY KEY);\n"},
             {"2.sql", "ALTER TABLE PROVA_ARCHIVIO ADD NOTA VARCHAR(10);\n"
                       "INSERT INTO PROVA_ARCHIVIO (ID, NOTA) VALUES (1, 'uno');\n"
                       "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('utente/riga', 'della patch');\n"
                       "UPDATE CONFIGURAZIONE SET VALORE = CAST(VALORE AS INTEGER) + 10 WHERE CHIAVE = 'contatore';\n"
                       "UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.1.0' WHERE ID = 1;\n"}});
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString record = "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = '" +
                           CDbPatcherAdministrator::UpdateRunKey(
                               QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex())) +
                           "'";
    const CStringVersion target("1.0.1.0");

    CDbPatcherAdministrator failing;
    EXPECT_EQ(failing.PatchDBFromUpdate(archive, target), 0);
    EXPECT_EQ(version(), "1.0.0.0");
    EXPECT_TRUE(scalar(embedded(), record).startsWith("NON COMPLETATO ")) << scalar(embedded(), record).toStdString();
    EXPECT_TRUE(scalar(embedded(), record).contains("2.sql> errore alla linea: 3")) << scalar(embedded(), record).toStdString();
    EXPECT_EQ(scalar(embedded(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'contatore'"), "1");

    execute(embedded(), {"DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'utente/riga'"});
    CDbPatcherAdministrator again;
    EXPECT_TRUE(again.IsUpdateDue(target));
    EXPECT_EQ(again.PatchDBFromUpdate(archive, target), 1) << again.m_strError.toStdString();
    EXPECT_EQ(version(), "1.0.1.0");
    EXPECT_EQ(scalar(embedded(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'contatore'"), "11");
    EXPECT_EQ(scalar(embedded(), "SELECT ID || NOTA FROM PROVA_ARCHIVIO"), "1uno");
    EXPECT_EQ(scalar(embedded(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'utente/riga'"), "della patch");
    EXPECT_TRUE(scalar(embedded(), record).endsWith("dalla versione 1.0.0.0 alla versione 1.0.1.0"))
        << scalar(embedded(), record).toStdString();
    EXPECT_EQ(scalar(embedded(), "SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'aggiornamento/ripresa/'"),
              "0");

    // Done: nothing to do at the version, and never again below it.
    CDbPatcherAdministrator done;
    EXPECT_FALSE(done.IsUpdateDue(target));
    EXPECT_EQ(done.PatchDBFromUpdate(archive, target), 1);
    setVersion("1.0.0.0");
    CDbPatcherAdministrator below;
    EXPECT_EQ(below.PatchDBFromUpdate(archive, target), 0);
    EXPECT_TRUE(below.m_strError.contains("già stato eseguito")) << below.m_strError.toStdString();
    EXPECT_EQ(scalar(embedded(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'contatore'"), "11");
    EXPECT_TRUE(tmpIsEmpty());
}

// A resume point is what the failed run wrote: one changed by hand in the configuration (a
// bare place, a place whose digest is another's, another script's point) is refused with its
// message and nothing is skipped, neither in an update archive nor in a chosen script; the
// point the run wrote, put back, goes on from there.
TEST_F(DbPatcherAdministrator, AResumePointChangedByHandIsRefused) {
    setVersion("1.0.0.0");
    execute(embedded(),
            {"INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('contatore', '0')",
             "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('utente/riga', 'dell''utente')"});
    const QString archive = home() + "/aggiornamento.zip";
    makeZip(archive,
            {{"1.sql",
              "UPDATE CONFIGURAZIONE SET VALORE = CAST(VALORE AS INTEGER) + 1 WHERE CHIAVE = 'contatore';\n"
              "CREATE TABLE PROVA_ARCHIVIO (ID INTEGER NOT NULL PRIMARY KEY);\n"},
             {"2.sql",
              "ALTER TABLE PROVA_ARCHIVIO ADD NOTA VARCHAR(10);\n"
              "INSERT INTO PROVA_ARCHIVIO (ID, NOTA) VALUES (1, 'uno');\n"
              "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('utente/riga', 'della patch');\n"
              "UPDATE CONFIGURAZIONE SET VALORE = CAST(VALORE AS INTEGER) + 10 WHERE CHIAVE = 'contatore';\n"
              "UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.1.0' WHERE ID = 1;\n"}});
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    const QString record = "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = '" +
                           CDbPatcherAdministrator::UpdateRunKey(digest) + "'";
    const QString point = CDbPatcherAdministrator::ResumeKey(digest) + "/1";
    const QString other = CDbPatcherAdministrator::ResumeKey(digest) + "/0";
    const auto pointValue = [&](const QString& key) {
        return scalar(embedded(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = '" + key + "'");
    };
    const auto setPoint = [&](const QString& value) {
        execute(embedded(),
                {"UPDATE CONFIGURAZIONE SET VALORE = '" + value + "' WHERE CHIAVE = '" + point + "'"});
    };
    const CStringVersion target("1.0.1.0");
    CDbPatcherAdministrator failing;
    EXPECT_EQ(failing.PatchDBFromUpdate(archive, target), 0);
    const QString written = pointValue(point);
    ASSERT_TRUE(written.startsWith("1 ")) << written.toStdString();
    execute(embedded(), {"DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'utente/riga'"});

    for (const QString& hand :
         {QString("6"), QString("4"), QString("0"), "5 " + written.mid(2), pointValue(other)}) {
        SCOPED_TRACE(hand.toStdString());
        setPoint(hand);
        CDbPatcherAdministrator again;
        EXPECT_EQ(again.PatchDBFromUpdate(archive, target), 0);
        EXPECT_TRUE(again.m_strError.contains("Punto di ripresa non valido per il file \"2.sql\"") &&
                    again.m_strError.contains("Nessuna istruzione è stata eseguita."))
            << again.m_strError.toStdString();
        EXPECT_EQ(version(), "1.0.0.0");
        EXPECT_EQ(scalar(embedded(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'contatore'"), "1");
        EXPECT_EQ(scalar(embedded(), "SELECT COUNT(*) FROM PROVA_ARCHIVIO"), "0");
        EXPECT_EQ(scalar(embedded(), "SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE = 'utente/riga'"),
                  "0");
        EXPECT_TRUE(scalar(embedded(), record).startsWith("NON COMPLETATO "))
            << scalar(embedded(), record).toStdString();
        EXPECT_EQ(pointValue(point), hand);
    }

    setPoint(written);
    CDbPatcherAdministrator mended;
    EXPECT_EQ(mended.PatchDBFromUpdate(archive, target), 1) << mended.m_strError.toStdString();
    EXPECT_EQ(version(), "1.0.1.0");
    EXPECT_EQ(scalar(embedded(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'contatore'"), "11");
    EXPECT_EQ(scalar(embedded(), "SELECT ID || NOTA FROM PROVA_ARCHIVIO"), "1uno");

    // A chosen script keeps its point the same way.
    const QString sql = home() + "/ripresa.sql";
    QFile f(sql);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "UPDATE CONFIGURAZIONE SET VALORE = CAST(VALORE AS INTEGER) + 100 WHERE CHIAVE = 'contatore';\n"
        "CREATE TABLE PROVA_RIPRESA (ID INTEGER NOT NULL PRIMARY KEY);\n"
        "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('contatore', 'doppia');\n"
        "UPDATE CONFIGURAZIONE SET VALORE = CAST(VALORE AS INTEGER) + 1000 WHERE CHIAVE = 'contatore';\n");
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString scriptPoint = CDbPatcherAdministrator::ResumeKey(
        QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()));
    f.close();
    CDbPatcherAdministrator script;
    EXPECT_EQ(script.PatchDBFromSql(sql), 0);
    EXPECT_EQ(scalar(embedded(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'contatore'"), "111");
    execute(embedded(), {"UPDATE CONFIGURAZIONE SET VALORE = '3' WHERE CHIAVE = '" + scriptPoint + "'"});
    CDbPatcherAdministrator skipping;
    EXPECT_EQ(skipping.PatchDBFromSql(sql), 0);
    EXPECT_TRUE(skipping.m_strError.contains("Punto di ripresa non valido per il file \"ripresa.sql\""))
        << skipping.m_strError.toStdString();
    EXPECT_EQ(scalar(embedded(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'contatore'"), "111");
    EXPECT_TRUE(tmpIsEmpty());
}

// Two workstations start one update archive on a server: the second, started while the first
// runs (held by a row the test keeps locked), is refused with its message and writes nothing,
// the first's record included; the first adds the archive's row once and records the archive
// as done. The lock leaves no row behind.
TEST_F(DbPatcherAdministrator, TwoWorkstationsStartingOneUpdateArchiveRunItOnce) {
    CTestFirebirdServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    const QString path = server.CopyTemplateDatabase("condiviso.fdb");
    const CDatabaseParams shared = server.Params(path);
    configure("client", server.HostAndPort(), path, "sysdba", server.Password());
    execute(shared, {"UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.0.0' WHERE ID = 1",
                     "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('attesa', '0')"});
    const QString archive = home() + "/aggiornamento.zip";
    makeZip(archive,
            {{"1.sql", "UPDATE CONFIGURAZIONE SET VALORE = 'dal primo' WHERE CHIAVE = 'attesa';\n"
                       "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) SELECT 'riga/' || COUNT(*), 'aggiunta' "
                       "FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'riga/';\n"
                       "UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.1.0' WHERE ID = 1;\n"}});
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString record =
        "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = '" +
        CDbPatcherAdministrator::UpdateRunKey(QString::fromLatin1(
            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex())) +
        "'";
    const QString program = QCoreApplication::applicationDirPath() + "/corvaUpdateRun";
    const QStringList arguments{"prova", archive, "1.0.1.0"};

    CDatabase holder;
    holder.Open(shared);
    holder.BeginTrans();
    holder.ExecuteSQL("UPDATE CONFIGURAZIONE SET VALORE = 'tenuta' WHERE CHIAVE = 'attesa'");
    QProcess first;
    first.start(program, arguments);
    ASSERT_TRUE(first.waitForStarted());
    // The first run is at its first statement, waiting for the row.
    ASSERT_TRUE(WaitUntil(
        [&] {
            return scalar(shared,
                          "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$SQL_TEXT "
                          "CONTAINING 'dal primo' AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION") == "1" ||
                   first.state() == QProcess::NotRunning;
        },
        kHangLimitMs, 20));
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    const QString running = scalar(shared, record);
    EXPECT_TRUE(running.startsWith("IN CORSO ")) << running.toStdString();

    QProcess second;
    second.start(program, arguments);
    ASSERT_TRUE(second.waitForFinished(kHangLimitMs));
    EXPECT_EQ(second.exitCode(), 1);
    const QString refused = QString::fromUtf8(second.readAllStandardError());
    EXPECT_TRUE(refused.contains("Un aggiornamento del DB è in corso su un'altra postazione"))
        << refused.toStdString();
    EXPECT_EQ(scalar(shared, record), running);
    EXPECT_EQ(first.state(), QProcess::Running);

    holder.Rollback();
    holder.Close();
    ASSERT_TRUE(first.waitForFinished(kHangLimitMs));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_EQ(
        scalar(shared,
               "SELECT LIST(CHIAVE || '=' || VALORE) FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'riga/'"),
        "riga/0=aggiunta");
    EXPECT_EQ(scalar(shared, "SELECT VERSIONE FROM VERSIONE_DATABASE"), "1.0.1.0");
    EXPECT_TRUE(scalar(shared, record).endsWith("dalla versione 1.0.0.0 alla versione 1.0.1.0"))
        << scalar(shared, record).toStdString();
    EXPECT_EQ(scalar(shared, "SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE = 'aggiornamento/esecuzione'"),
              "0");
}

// A version that cannot be read runs nothing (it would read as 0.0.0.0 and run every script).
TEST_F(DbPatcherAdministrator, UnreadableVersionRunsNothing) {
    const QString package = home() + "/pch";
    makeZip(package, {{"1.0.1.0.sql", patchScript("1.0.1.0")}});
    setVersion("sconosciuta");
    CDbPatcherAdministrator patcher;
    patcher.SetPatchPackage(package);
    EXPECT_EQ(patcher.PatchDB(), 0);
    EXPECT_TRUE(ran().isEmpty());
    EXPECT_FALSE(patcher.m_strError.isEmpty());
}

// An archive with one member that could reach outside the working folder is refused whole:
// nothing is extracted, nothing runs.
TEST_F(DbPatcherAdministrator, ArchiveWithAnEscapingMemberIsRefusedWhole) {
    QTemporaryDir outside(home() + "/fuori-XXXXXX");
    const QString victim = outside.path() + "/x.sql";
    const std::vector<Member> bad = {
        {"../x.sql", patchScript("9.0.0.0")},
        {victim, patchScript("9.0.0.0")},
        {"a/../../x.sql", patchScript("9.0.0.0")},
        {"l.sql", victim.toUtf8(), true},
    };
    for (const Member& m : bad) {
        SCOPED_TRACE(m.name.toStdString());
        const QString archive = home() + "/cattivo.zip";
        makeZip(archive, {{"buono.sql", patchScript("1.0.1.0")}, m});
        CDbPatcherAdministrator patcher;
        EXPECT_EQ(patcher.PatchDBFromZip(archive), 0);
        EXPECT_TRUE(patcher.m_strError.contains("rifiutato")) << patcher.m_strError.toStdString();
        EXPECT_TRUE(ran().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(victim));
        EXPECT_FALSE(QFileInfo::exists(home() + "/x.sql"));
        EXPECT_TRUE(tmpIsEmpty());
    }
}

// Scripts are UTF-8: accents and "€" are stored as written, from one script (twice on one
// object) and from an archive with a sub-folder, whose other files do not go to isql.
TEST_F(DbPatcherAdministrator, ChosenScriptsAndArchivesKeepTheirText) {
    const QString sql = home() + "/agg_1.2.sql";
    QFile f(sql);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('testo', 'Caffè €') MATCHING (CHIAVE);\n");
    f.close();
    CDbPatcherAdministrator patcher;
    EXPECT_EQ(patcher.PatchDBFromSql(sql), 1) << patcher.m_strError.toStdString();
    EXPECT_EQ(patcher.PatchDBFromSql(sql), 1) << patcher.m_strError.toStdString();
    EXPECT_EQ(scalar(embedded(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'testo'"), "Caffè €");
    // One log archive for each run, even within one second.
    EXPECT_EQ(QDir(home() + "/log").entryList({"LOG_*_agg_1_2_sql*.zip"}, QDir::Files).size(), 2);

    const QString archive = home() + "/patch.zip";
    makeZip(archive, {{"LEGGIMI.txt", "testo libero"},
                      {"sub/a.sql", "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('zip', 'Perché sì €');\n"}});
    CDbPatcherAdministrator fromZip;
    EXPECT_EQ(fromZip.PatchDBFromZip(archive), 1) << fromZip.m_strError.toStdString();
    EXPECT_EQ(scalar(embedded(), "SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'zip'"), "Perché sì €");
    EXPECT_EQ(loggedFiles("LOG_*_patch_zip.zip"), QStringList{"a.sql.log"});
    EXPECT_EQ(fromZip.PatchDBFromSql(home() + "/manca.sql"), 0);
    EXPECT_TRUE(fromZip.m_strError.contains("Impossibile trovare il file " + home() + "/manca.sql"));
    EXPECT_TRUE(tmpIsEmpty());
}

// A new database holds the program's version; the package ships read-only.
TEST_F(DbPatcherAdministrator, NewDatabaseHoldsTheProgramVersion) {
    EXPECT_EQ(version(), ProgramVersion().GetStrVersion());
    EXPECT_EQ(CDbPatcherAdministrator().GetDbCurrentVer(), ProgramVersion().GetStrVersion());
    const QString shipped = CDbPatcherAdministrator::ShippedPatchPackage();
    ASSERT_TRUE(QFileInfo::exists(shipped)) << shipped.toStdString();
    EXPECT_FALSE(QFileInfo(shipped).isWritable() && QFileInfo(shipped).permissions() & QFile::WriteOwner);
    // The shipped package brings nothing to a database of the program's version.
    CDbPatcherAdministrator patcher;
    EXPECT_EQ(patcher.PatchDB(), 1) << patcher.m_strError.toStdString();
    EXPECT_EQ(version(), ProgramVersion().GetStrVersion());
}

// The patch package the program ships brings a database of the previous version to what a
// new database of this version is: the same tables, columns, keys, indexes, triggers,
// procedures and views, and the same module rows. The previous version's database is made
// from a new one by undoing what this version's script changes.
// Each version's script, undone: the objects it alters as the shipped scripts left them (the
// last statement of the named script beginning with the line `head`, to its terminator; views
// end with ";", procedures and triggers with "^"), then what it adds dropped. The steps run
// newest first, so that the test brings a database back two versions and patches it forward
// through both scripts. The precisions go but one, set apart, which the 1.0.6 patch must keep.
struct ShippedStatement {
    const char* file;
    const char* head;
    const char* terminator;
};
struct UndoStep {
    const char* version; // the version the step brings the database back to
    std::vector<ShippedStatement> shipped;
    const char* undo;
};
const std::vector<UndoStep> kUndoSteps = {
    {"1.0.20.0",
     {{"1.0.20.0.sql", "CREATE OR ALTER PROCEDURE \"P_MOVIMENTO_VOCE\" (", "^"},
      {"1.0.20.0.sql", "CREATE OR ALTER PROCEDURE \"INSMOD_DOC_MAG_DA_GIOERO\"", "^"},
      {"1.0.1.0.sql", "CREATE OR ALTER VIEW \"VOCI_DOCUMENTO_SCONTRINO\"", ";"}},
     "DELETE FROM CONTO_CAUSALE_MAGAZZINO_TMPL WHERE ID_CAUSALE = 109;\n"
     "DELETE FROM REPARTO;\n"
     "UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.20.0' WHERE ID = 1;\n"},
    {"1.0.19.0",
     {{"1.0.18.0.sql", "CREATE OR ALTER PROCEDURE \"P_MOVIMENTO_VOCE\" (", "^"},
      {"1.0.7.0.sql", "CREATE OR ALTER PROCEDURE \"CHIUSURA_ANNUALE\"", "^"},
      {"1.0.7.0.sql", "CREATE OR ALTER PROCEDURE \"CHIUSURA_ANNUALE_MODA\"", "^"},
      {"1.0.19.0.sql", "CREATE OR ALTER PROCEDURE \"INSMOD_DOC_MAG_DA_GIOERO\"", "^"}},
     "DROP TRIGGER TR_VOCE_DOCUMENTO_ORIGINE;\n"
     "DROP TABLE VOCE_DOCUMENTO_ORIGINE;\n"
     "DROP PROCEDURE P_GIACENZA_VALORE;\n"
     "DELETE FROM CAUSALE WHERE ID = 109;\n"
     "ALTER SEQUENCE GEN_CAUSALE_ID RESTART WITH 108;\n"
     "UPDATE CAUSALE SET F_SCAD_ATTIVO = 1 WHERE ID = 104;\n"
     "UPDATE CAUSALE SET F_SCAD_ATTIVO = 0, F_SCAD_SOGGETTO = 1 WHERE ID = 105;\n"
     "DROP VIEW VOCI_DOCUMENTO_IMPORTI;\n"
     "DROP PROCEDURE P_VOCE_DOCUMENTO_IMPORTI_NUMERI;\n"
     "UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.19.0' WHERE ID = 1;\n"},
    {"1.0.18.0",
     {{"1.0.18.0.sql", "CREATE OR ALTER PROCEDURE \"P_VOCE_DOCUMENTO_IMPORTI\"", "^"},
      {"1.0.17.0.sql", "CREATE OR ALTER PROCEDURE \"INSMOD_DOC_MAG_DA_GIOERO\"", "^"}},
     "DELETE FROM TITOLO WHERE NOME = 'Sig.ra';\n"
     "ALTER SEQUENCE GEN_TITOLO_ID RESTART WITH 1;\n"
     "UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.18.0' WHERE ID = 1;\n"},
    {"1.0.17.0",
     {{"1.0.1.0.sql", "CREATE OR ALTER PROCEDURE \"P_VOCE_DOCUMENTO_IMPORTI\"", "^"},
      {"1.0.2.0.sql", "CREATE OR ALTER PROCEDURE \"P_VOCE_DOCUMENTO_TOTALE\"", "^"},
      {"1.0.5.0.sql", "ALTER PROCEDURE \"P_MOVIMENTO_VOCE\" (", "^"},
      {"1.0.4.0.sql", "ALTER PROCEDURE \"P_MOVIMENTO_VOCE_DOCUMENTO\"", "^"},
      {"1.0.5.0.sql", "ALTER PROCEDURE \"P_GENERA_MOVIMENTI\"", "^"},
      {"1.0.4.0.sql", "CREATE OR ALTER TRIGGER \"TR_VOCI_DOCUMENTO_GIACENZE\"", "^"}},
     // (the view after the procedures: it calls the total with the earlier parameters)
     R"SQL(
CREATE OR ALTER VIEW "VOCI_DOCUMENTO_CALC" ("ID", "ID_DOCUMENTO", "ID_ARTICOLO", "INFO3", "INFO4", "INFO5", "TOTALE") AS
SELECT R_."ID", R_."ID_DOCUMENTO", R_."ID_ARTICOLO", R_."INFO3", R_."INFO4", R_."INFO5", CAST(R_."TOTALE" AS NUMERIC(18,6))
  FROM (
SELECT V.ID, V.ID_DOCUMENTO, V.ID_ARTICOLO, V.INFO3, V.INFO4, V.INFO5,
       CASE WHEN V.TIPO STARTING WITH 'R' THEN CAST(0 AS NUMERIC(18,6))
            ELSE (SELECT T.TOTALE
                    FROM P_VOCE_DOCUMENTO_TOTALE(V.QUANTITA, V.QUANTITA_OMAGGIO, V.PREZZO, V.SCONTO_1, V.SCONTO_2,
                                                 V.SCONTO_3, V.SCONTO_4, D.SCONTO_EXTRA, V.SCONTA_IVA,
                                                 V.MOLTIPLICATORE_QTA, V.ALIQUOTA_IVA) T) END
  FROM VOCI_DOCUMENTO V
  JOIN DOCUMENTO D ON D.ID = V.ID_DOCUMENTO
  ) R_ ("ID", "ID_DOCUMENTO", "ID_ARTICOLO", "INFO3", "INFO4", "INFO5", "TOTALE");
COMMIT;
DROP PROCEDURE P_DECIMALE_DIVISO;
UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.17.0' WHERE ID = 1;
)SQL"},
    {"1.0.16.0",
     {{"1.0.13.0.sql", "CREATE OR ALTER PROCEDURE \"INSMOD_DOC_MAG_DA_GIOERO\"", "^"}},
     "UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.16.0' WHERE ID = 1;\n"},
    {"1.0.15.0", {}, R"SQL(
ALTER VIEW "DISTRIBUZIONE_COMPLETA" ("CAMP_ID", "CAMP_DESCRIZIONE", "ZONA_ID", "ZONA_DESCRIZIONE", "ZONAPOS_ID", "ZONAPOS_DESCRIZIONE", "VIA_ID", "VIA_DESCRIZIONE", "NOTE1", "NOTE2") AS
SELECT D.ID_CAMPAGNA, C.DESCRIZIONE, D.ID_ZONA, Z.DESCRIZIONE, ZP.ID, ZP.NOME, D.ID_VIA,
       V.DESCRIZIONE, D.NOTE1, D.NOTE2
  FROM DISTRIBUZIONE D
  JOIN CAMPAGNA C ON C.ID = D.ID_CAMPAGNA
  JOIN ZONA Z ON Z.ID = D.ID_ZONA
  JOIN VIA V ON V.ID = D.ID_VIA
  LEFT JOIN ZONA_POSTALE ZP ON ZP.ID = V.ID_ZONA_POSTALE;
COMMIT;
DELETE FROM INFO_STAMPA WHERE NUMERO IN (1371, 1372);
COMMIT;
UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.15.0' WHERE ID = 1;
)SQL"},
    {"1.0.14.0", {}, R"SQL(
DROP TRIGGER NT_VOCE_GIORNALE_CASSA;
DROP VIEW VOCE_GIORNALE_CASSA_COMPLETA;
COMMIT;
ALTER TABLE VOCE_GIORNALE_CASSA ADD NOTA_1000 VARCHAR(1000);
COMMIT;
UPDATE VOCE_GIORNALE_CASSA SET NOTA_1000 = NOTA;
ALTER TABLE VOCE_GIORNALE_CASSA DROP NOTA;
ALTER TABLE VOCE_GIORNALE_CASSA ALTER COLUMN NOTA_1000 TO NOTA;
COMMIT;
ALTER TABLE VOCE_GIORNALE_CASSA ALTER COLUMN NOTA POSITION 15;
COMMIT;
CREATE VIEW "VOCE_GIORNALE_CASSA_COMPLETA" ("ID", "DATA", "DESCRIZIONE", "IMPORTO", "F_ATTIVO", "INFO1", "INFO2", "INFO3", "INFO4", "NOTA", "ANNO", "TIPO_PAG_ID", "TIPO_PAG_DESCRIZIONE", "COLL_ID", "COLL_COGNOME", "COLL_NOME", "SOGG_ID", "SOGG_RAGIONE_SOCIALE", "SOC_ID", "SOC_NOME", "SOC_RAGIONESOCIALE", "CONTO_ID", "CONTO_DESCRIZIONE", "BANCA_ID", "BANCA_DESCRIZIONE", "BANCA_ID_AGENZIA", "BANCA_DESCRIZIONE_AGENZIA", "BANCA_CAB", "BANCA_ABI", "BANCA_CIN", "BANCA_CONTO_CORRENTE") AS
SELECT V.ID, V.DATA, V.DESCRIZIONE, V.IMPORTO, V.F_ATTIVO, V.INFO1, V.INFO2, V.INFO3, V.INFO4,
       V.NOTA, V.ANNO, V.ID_TIPO_PAGAMENTO, T.DESCRIZIONE, V.ID_COLLABORATORE, CL.COGNOME, CL.NOME,
       V.ID_SOGGETTO, A.RAGIONESOCIALE, V.ID_SOCIETA, SO.NOME, SO.RAGIONESOCIALE, V.ID_CONTO,
       CO.DESCRIZIONE, B.ID, B.DESCRIZIONE, BA.ID, BA.DESCRIZIONE, BA.CAB, B.ABI, CO.CIN,
       CO.CONTO_CORRENTE
  FROM VOCE_GIORNALE_CASSA V
  LEFT JOIN TIPO_PAGAMENTO T ON T.ID = V.ID_TIPO_PAGAMENTO
  LEFT JOIN COLLABORATORE CL ON CL.ID = V.ID_COLLABORATORE
  LEFT JOIN AZIENDA A ON A.ID = V.ID_SOGGETTO
  LEFT JOIN SOCIETA SO ON SO.ID = V.ID_SOCIETA
  LEFT JOIN CONTO CO ON CO.ID = V.ID_CONTO
  LEFT JOIN BANCA_AGENZIA BA ON BA.ID = CO.ID_BANCA_AGENZIA
  LEFT JOIN BANCA B ON B.ID = BA.ID_BANCA;
COMMIT;
DELETE FROM INFO_STAMPA WHERE NUMERO = 1347;
DELETE FROM ESPORTAZIONE WHERE NUMERO IN (2, 3, 5, 12, 17, 1005);
ALTER TABLE VOCE_CATALOGO_ARTICOLO DROP CONSTRAINT PK_VOCE_CATALOGO_ARTICOLO;
ALTER TABLE VOCE_CATALOGO_ARTICOLO ALTER COLUMN NUMERO DROP NOT NULL;
ALTER TABLE VOCE_CATALOGO_ARTICOLO ADD CONSTRAINT PK_VOCE_CATALOGO_ARTICOLO PRIMARY KEY (ID_CATALOGO_CATEGORIA, ID_ARTICOLO);
CREATE INDEX IX_VOCE_CAT_ART_NUMERO ON VOCE_CATALOGO_ARTICOLO (ID_CATALOGO_CATEGORIA, NUMERO);
DROP PROCEDURE ELIMINA_GIORNALE_EROGATORI;
DROP PROCEDURE DEL_DOC_MAG_DA_GIOERO;
COMMIT;
DROP VIEW CONTRATTO_COMPLETO;
DELETE FROM CORVA_VIEW_KEY WHERE VIEW_NAME = 'CONTRATTO_COMPLETO';
DROP TABLE CONTRATTO;
DROP TABLE PERIODICITA_CONTRATTO;
DROP TABLE STATO_CONTRATTO;
DROP TABLE TIPO_CONTRATTO;
DROP PROCEDURE GET_ID_CONTRATTO;
DROP PROCEDURE GET_ID_PERIODICITA_CONTRATTO;
DROP PROCEDURE GET_ID_STATO_CONTRATTO;
DROP PROCEDURE GET_ID_TIPO_CONTRATTO;
DROP SEQUENCE GEN_CONTRATTO_ID;
DROP SEQUENCE GEN_PERIODICITA_CONTRATTO_ID;
DROP SEQUENCE GEN_STATO_CONTRATTO_ID;
DROP SEQUENCE GEN_TIPO_CONTRATTO_ID;
COMMIT;
ALTER VIEW "MOVIMENTO_IMPIANTO_COMPLETO" ("ID", "NUMERO", "DATA", "SOGG_PRENOTANTE_ID", "SOGG_PRENOTANTE_RAGIONE_SOCIALE", "SOGG_FATTURA_ID", "SOGG_FATTURA_RAGIONE_SOCIALE", "SOGG_COMMERCIALE", "STATO_MOVIMENTO_ID", "STATO_MOVIMENTO_DESCRIZIONE", "SOCIETA_ID", "CAUSALE_MOVIMENTO_IMPIANTO_ID") AS
SELECT M.ID, M.NUMERO, M.DATA, PR.ID, PR.RAGIONESOCIALE, FA.ID, FA.RAGIONESOCIALE,
       M.SOGGETTO_COMMERCIALE, S.ID, S.DESCRIZIONE, M.ID_SOCIETA, M.ID_CAUSALE_MOVIMENTO_IMPIANTO
  FROM MOVIMENTO_IMPIANTO M
  LEFT JOIN AZIENDA PR ON PR.ID = M.ID_SOGGETTO_PRENOTANTE
  LEFT JOIN AZIENDA FA ON FA.ID = M.ID_SOGGETTO_FATTURA
  LEFT JOIN STATO_MOVIMENTO_IMPIANTO S ON S.ID = M.ID_STATO_MOVIMENTO;
COMMIT;
ALTER TABLE MOVIMENTO_IMPIANTO DROP CONSTRAINT FK_MOVIMENTO_IMPIANTO_ID_D_4C0D;
ALTER TABLE MOVIMENTO_IMPIANTO DROP ID_DOCUMENTO;
COMMIT;
DELETE FROM INFO_STAMPA WHERE NUMERO = 1370;
COMMIT;
DROP INDEX UX_PIANIFICAZIONE_IMPIANTO_Q;
CREATE INDEX IX_PIANIFICAZIONE_IMPIANTO_Q ON PIANIFICAZIONE_IMPIANTO (ID_IMPIANTO, DATA_INIZIO_QUATTORDICINA);
COMMIT;
DROP VIEW ZONE_SENZA_VIE;
DELETE FROM CORVA_VIEW_KEY WHERE VIEW_NAME = 'ZONE_SENZA_VIE';
DROP VIEW CAMPAGNA_COLLABORATORE_ZONA_COM;
COMMIT;
ALTER TABLE CAMPAGNA_COLLABORATORE_ZONA DROP CONSTRAINT PK_CAMPAGNA_COLLABORATORE_ZONA;
ALTER TABLE CAMPAGNA_COLLABORATORE_ZONA ALTER COLUMN ID_COLLABORATORE SET NOT NULL;
ALTER TABLE CAMPAGNA_COLLABORATORE_ZONA ADD CONSTRAINT PK_CAMPAGNA_COLLABORATORE_ZONA PRIMARY KEY (ID_CAMPAGNA, ID_ZONA, ID_COLLABORATORE);
COMMIT;
CREATE VIEW "CAMPAGNA_COLLABORATORE_ZONA_COM" ("CAMP_ID", "CAMP_DESCRIZIONE", "COLL_ID", "COLL_COGNOME", "COLL_NOME", "ZONA_ID", "ZONA_DESCRIZIONE", "DATA", "F_COMPLETA") AS
SELECT CZ.ID_CAMPAGNA, C.DESCRIZIONE, CZ.ID_COLLABORATORE, K.COGNOME, K.NOME, CZ.ID_ZONA,
       Z.DESCRIZIONE, CZ.DATA, CZ.F_COMPLETA
  FROM CAMPAGNA_COLLABORATORE_ZONA CZ
  JOIN CAMPAGNA C ON C.ID = CZ.ID_CAMPAGNA
  JOIN COLLABORATORE K ON K.ID = CZ.ID_COLLABORATORE
  JOIN ZONA Z ON Z.ID = CZ.ID_ZONA;
DELETE FROM CORVA_VIEW_KEY WHERE VIEW_NAME = 'CAMPAGNA_COLLABORATORE_ZONA_COM';
INSERT INTO CORVA_VIEW_KEY VALUES ('CAMPAGNA_COLLABORATORE_ZONA_COM', 'CAMP_ID', 1);
INSERT INTO CORVA_VIEW_KEY VALUES ('CAMPAGNA_COLLABORATORE_ZONA_COM', 'COLL_ID', 2);
INSERT INTO CORVA_VIEW_KEY VALUES ('CAMPAGNA_COLLABORATORE_ZONA_COM', 'ZONA_ID', 3);
COMMIT;
UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.14.0' WHERE ID = 1;
)SQL"},
    {"1.0.13.0", {}, R"SQL(
DELETE FROM INFO_STAMPA WHERE NUMERO BETWEEN 1340 AND 1346;
DELETE FROM INFO_STAMPA WHERE NUMERO IN (1360, 1361);
DROP PROCEDURE P_REIMPOSTA_STATO_TAVOLI;
DROP PROCEDURE CHIUSURA_ANNUALE_CISTERNA;
DROP PROCEDURE CHIUSURA_ANNUALE_EROGATORE;
DROP PROCEDURE RIAPERTURA_ANNO_CARBURANTE;
COMMIT;
UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.13.0' WHERE ID = 1;
)SQL"},
    {"1.0.12.0", {}, R"SQL(
DROP PROCEDURE P_COMANDA_ELIMINA;
DROP PROCEDURE P_COMANDA_MODIFICA_STATO_TAVOLI;
DROP PROCEDURE P_COMANDA_LIBERA_TAVOLO;
COMMIT;
DELETE FROM PROGRESSIVO_CAUSALE WHERE ID_CAUSALE IN (34, 43);
DELETE FROM PROGRESSIVO WHERE ID IN ('ORDINAZIONI', 'STORNI ORDINAZIONI');
DELETE FROM PROGRESSIVO_CAUSALE_TMPL WHERE ID_CAUSALE IN (34, 43);
DELETE FROM PROGRESSIVO_TMPL WHERE ID IN ('ORDINAZIONI', 'STORNI ORDINAZIONI');
DELETE FROM PROGRESSIVO_MODULO WHERE ID_PROGRESSIVO IN ('ORDINAZIONI', 'STORNI ORDINAZIONI');
DELETE FROM CAUSALE WHERE ID IN (34, 43);
COMMIT;
DELETE FROM INFO_STAMPA WHERE NUMERO IN (1331, 1332, 1333, 1334);
DELETE FROM CAUSALE_MODULO WHERE ID_CAUSALE = (SELECT MAX(C.ID) FROM CAUSALE C WHERE C.DESCRIZIONE = 'VENDITA DA GIORNALE EROGATORI');
DELETE FROM CAUSALE WHERE DESCRIZIONE = 'VENDITA DA GIORNALE EROGATORI';
ALTER SEQUENCE GEN_CAUSALE_ID RESTART WITH 108;
DELETE FROM CAUSALE_MOVIMENTO_CARBURANTE WHERE DESCRIZIONE = 'EROGATO DA GIORNALE EROGATORI';
ALTER TABLE CAUSALE_MOVIMENTO_CARBURANTE ALTER COLUMN ID RESTART WITH 0;
DELETE FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'default/giornaleerogatori/';
COMMIT;
DROP PROCEDURE INSMOD_DOC_MAG_DA_GIOERO;
DROP PROCEDURE DEL_MOVCARB_DA_GIOERO;
DROP PROCEDURE INS_MOVCARB_DA_GIOERO;
DROP PROCEDURE P_EROGATORE_LETTURA;
DROP PROCEDURE P_NUMERO_TESTO;
COMMIT;
DROP EXCEPTION E_GIORNALE_EROGATORI;
COMMIT;
DELETE FROM INFO_STAMPA WHERE NUMERO IN (620, 621, 622);
DELETE FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'tabella/' AND VALORE STARTING WITH 'l=|m=0|t=';
UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.12.0' WHERE ID = 1;
)SQL"},
    {"1.0.11.0", {}, R"SQL(
DELETE FROM STATO_TAVOLO WHERE ID IN (2, 3, 5);
ALTER SEQUENCE GEN_STATO_TAVOLO_ID RESTART WITH 1;
DROP PROCEDURE GET_ID_STATO_MOVIMENTO_IMP;
COMMIT;
DROP TABLE ESPORTAZIONE_PARAMETRO;
DROP TABLE PARAMETRO_ESPORTAZIONE;
DELETE FROM INFO_STAMPA WHERE NUMERO = 613;
UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.11.0' WHERE ID = 1;
)SQL"},
    {"1.0.10.0",
     {{"1.0.4.0.sql", "CREATE OR ALTER VIEW \"ARTICOLO_ESISTENZA\" ", ";"},
      {"1.0.4.0.sql", "CREATE OR ALTER VIEW \"ARTICOLO_DEPOSITO_ESISTENZA\" ", ";"},
      {"1.0.4.0.sql", "CREATE OR ALTER VIEW \"ARTICOLO_DEPOSITO_ESIST_COMP\" ", ";"},
      {"1.0.3.0.sql", "CREATE OR ALTER VIEW \"DISPONIBILITA_ARTICOLO\" ", ";"},
      {"1.0.2.0.sql", "CREATE OR ALTER VIEW \"ARTICOLO_MODA_ESISTENZA\" ", ";"},
      {"1.0.2.0.sql", "CREATE OR ALTER VIEW \"ARTICOLO_DEPOS_ESIST_COMP_MODA\" ", ";"}},
     R"SQL(
DROP TRIGGER TR_ARTICOLO_ELIMINATO;
COMMIT;
DROP TABLE ARTICOLO_ELIMINATO;
ALTER TABLE SCONTRINO_DA_VERIFICARE DROP CONTATORE;
DELETE FROM PROGRESSIVO_CAUSALE_TMPL WHERE ID_CAUSALE IN (15, 102, 103, 104, 105, 106, 107, 108);
DELETE FROM PROGRESSIVO_TMPL WHERE ID IN ('ORDINI CLIENTE', 'DDT', 'NOTE DI CREDITO', 'CARICHI', 'ORDINI FORNITORE',
                                          'RESI FORNITORE', 'INVENTARI');
DELETE FROM PROGRESSIVO_MODULO WHERE ID_PROGRESSIVO IN ('ORDINI CLIENTE', 'DDT', 'NOTE DI CREDITO', 'CARICHI',
                                                        'ORDINI FORNITORE', 'RESI FORNITORE', 'INVENTARI');
DELETE FROM CAUSALE WHERE ID IN (15, 102, 103, 104, 105, 106, 107, 108);
ALTER SEQUENCE GEN_CAUSALE_ID RESTART WITH 101;
DELETE FROM IVA WHERE CODICE IN ('22', '10', '5', '4');
DELETE FROM UNITA_MISURA WHERE ID IN ('PZ', 'NR', 'KG', 'LT', 'MT', 'CF');
COMMIT;
UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.10.0' WHERE ID = 1;
)SQL"},
    {"1.0.9.0", {}, R"SQL(
DELETE FROM INFO_STAMPA WHERE NUMERO IN (216, 262, 267, 282, 294, 295);
DROP PROCEDURE P_COMANDA_CHIUDI;
COMMIT;
DELETE FROM STATO_COMANDA WHERE ID = 2;
DELETE FROM STATO_TAVOLO WHERE ID = 1;
ALTER SEQUENCE GEN_STATO_COMANDA_ID RESTART WITH 1;
ALTER SEQUENCE GEN_STATO_TAVOLO_ID RESTART WITH 0;
DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'default/banco/precisione/prezzi';
DROP INDEX IX_DOCUMENTO_CAUSALE_POSTAZIONE;
COMMIT;
UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.9.0' WHERE ID = 1;
)SQL"},
    {"1.0.8.0",
     {{"1.0.1.0.sql", "CREATE OR ALTER TRIGGER \"NT_VUOTO\" ", "^"},
      {"1.0.1.0.sql", "CREATE OR ALTER VIEW \"VOCI_DOCUMENTO_VUOTO_COMPLETE\" ", ";"}},
     R"SQL(
DROP PROCEDURE GENERA_DOCUMENTO_DISTINTA;
DROP PROCEDURE GENERA_DOCUMENTO_DISTINTA_AUTO;
DROP PROCEDURE P_GENERA_DOCUMENTO_DISTINTA;
DROP PROCEDURE GENERA_MOVIMENTO_DISTRIBUTORE;
DROP PROCEDURE FIX_COEFFICIENTE_UM_VOCI_DOC;
COMMIT;
ALTER TABLE MOVIMENTO_DISTRIBUTORE DROP CONSTRAINT FK_MOVIMENTO_DISTRIBUTORE__EBA5;
COMMIT;
ALTER TABLE MOVIMENTO_DISTRIBUTORE DROP ID_DOCUMENTO;
COMMIT;
DROP TRIGGER NT_ARTICOLO_CONTIENE_VUOTO;
DROP VIEW ORDINI_DA_CLIENTE;
DROP TABLE SCONTRINO_DA_VERIFICARE;
COMMIT;
DROP TRIGGER TR_VOCE_STAMPA_COMANDA;
DROP PROCEDURE P_STAMPA_COMANDA;
DROP TABLE STAMPA_COMANDA;
DROP TABLE VOCE_STAMPA_COMANDA;
COMMIT;
DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'default/banco/causale_predefinita';
DELETE FROM CAUSALE WHERE ID IN (28, 46);
DELETE FROM TIPO_PAGAMENTO WHERE ID IN (1, 2);
ALTER SEQUENCE GEN_TIPO_PAGAMENTO_ID RESTART WITH 0;
COMMIT;
DROP PROCEDURE GENERA_STAMPA_ETICHETTA;
DROP PROCEDURE GENERA_STAMPA_ETICHETTA_LOTTO;
DROP TRIGGER NT_ETICHETTA;
COMMIT;
DROP TABLE STAMPA_ETICHETTA;
DROP TABLE STAMPA_ETICHETTA_LOTTO;
DROP SEQUENCE GEN_STAMPA_ETICHETTA;
DROP SEQUENCE GEN_STAMPA_ETICHETTA_LOTTO;
DELETE FROM INFO_STAMPA WHERE NUMERO IN (611, 612);
COMMIT;
SET TERM ^ ;
ALTER TRIGGER TRIAD_ETICHETTA AS
DECLARE VARIABLE N INTEGER;
BEGIN
  FOR SELECT E.NUMERO FROM ETICHETTA E WHERE E.NUMERO > OLD.NUMERO ORDER BY E.NUMERO INTO :N DO
    UPDATE ETICHETTA SET NUMERO = :N - 1 WHERE NUMERO = :N;
END^
ALTER TRIGGER TRIAD_ETICHETTA_LOTTO AS
DECLARE VARIABLE N INTEGER;
BEGIN
  FOR SELECT E.NUMERO FROM ETICHETTA_LOTTO E WHERE E.NUMERO > OLD.NUMERO ORDER BY E.NUMERO INTO :N DO
    UPDATE ETICHETTA_LOTTO SET NUMERO = :N - 1 WHERE NUMERO = :N;
END^
SET TERM ; ^

ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "SEZ_BTN_WIDTH" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "SEZ_BTN_HEIGHT" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "SEZ_FONT_FACE" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "SEZ_FONT_SIZE" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "SEZ_FONT_BOLD" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "SEZ_FONT_ITALIC" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "SEZ_COLOR_BACK" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "SEZ_COLOR_BTN" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "SEZ_COLOR_TEXT" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "PULS_BTN_WIDTH" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "PULS_BTN_HEIGHT" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "PULS_BTN_FLAT" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "PULS_BTN_ROUNDED" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "PULS_FONT_FACE" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "PULS_FONT_SIZE" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "PULS_FONT_BOLD" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "PULS_FONT_ITALIC" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "PULS_COLOR_BACK" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "PULS_COLOR_BTN" DROP DEFAULT;
ALTER TABLE "TOUCH_CONFIGURAZIONE" ALTER COLUMN "PULS_COLOR_TEXT" DROP DEFAULT;
UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.8.0' WHERE ID = 1;
)SQL"},
    {"1.0.7.0", {}, R"SQL(
DROP TABLE ARTICOLI_TERMINALE_PORTATILE;
ALTER TABLE ESPORTAZIONE DROP CATEGORIA;
COMMIT;
UPDATE CAUSALE SET F_REPORT = NULL WHERE ID = 101 AND F_REPORT = '@fattura.xml';
DELETE FROM TIPO_FORMULA WHERE ID = 1;
UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.7.0' WHERE ID = 1;
)SQL"},
    {"1.0.6.0", {{"1.0.1.0.sql", "CREATE OR ALTER TRIGGER \"NT_ARTICOLO\" ", "^"}}, R"SQL(
CREATE OR ALTER VIEW "ARTICOLOPD_MASTRO_IMPORTI" ("ID_APD", "DARE", "AVERE", "SCALA_DARE", "SCALA_AVERE") AS
SELECT X.ID_ARTICOLO_PARTITA_DOPPIA,
       IIF(X.D SIMILAR TO '[-+]?([0-9]{1,12}(.[0-9]*)?|.[0-9]+)', CAST(X.D AS NUMERIC(18,6)), 0),
       IIF(X.A SIMILAR TO '[-+]?([0-9]{1,12}(.[0-9]*)?|.[0-9]+)', CAST(X.A AS NUMERIC(18,6)), 0),
       IIF(X.D SIMILAR TO '[-+]?([0-9]{1,12}(.[0-9]*)?|.[0-9]+)' AND POSITION('.' IN X.D) > 0,
           MINVALUE(CHAR_LENGTH(X.D) - POSITION('.' IN X.D), 6), 0),
       IIF(X.A SIMILAR TO '[-+]?([0-9]{1,12}(.[0-9]*)?|.[0-9]+)' AND POSITION('.' IN X.A) > 0,
           MINVALUE(CHAR_LENGTH(X.A) - POSITION('.' IN X.A), 6), 0)
  FROM (SELECT ID_ARTICOLO_PARTITA_DOPPIA, TRIM(COALESCE(DARE, '')) AS D, TRIM(COALESCE(AVERE, '')) AS A
          FROM ARTICOLOPD_MASTRO) X;
COMMIT;
DROP VIEW VARIAZIONE_PREZZO_DOCUMENTO;
DROP VIEW VARIAZIONE_COSTO_DOCUMENTO;
COMMIT;
DROP TRIGGER NT_ARTICOLO_PARTITA_DOPPIA;
DROP TRIGGER NT_ARTICOLOPD_MASTRO;
DROP TRIGGER NT_LISTINO_ARTICOLO;
DROP PROCEDURE CHIUSURA_VUOTI_ANNUALE;
DROP PROCEDURE REIMPOSTA_PROGRESSIVI_NUOVOANNO;
DROP PROCEDURE CHIUSURA_ANNUALE_MODA;
DROP PROCEDURE CHIUSURA_ANNUALE;
DROP PROCEDURE RIAPERTURA_ANNO;
DROP PROCEDURE EVADI_ORDINE;
DROP TRIGGER NT_PROMOZIONE;
DROP TRIGGER NT_REPARTO;
DROP TRIGGER NT_FAMIGLIA;
COMMIT;
UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.6.0' WHERE ID = 1;
)SQL"},
    {"1.0.5.0",
     {{"1.0.1.0.sql", "CREATE OR ALTER TRIGGER \"NT_DOCUMENTO\" ", "^"},
      {"1.0.1.0.sql", "CREATE OR ALTER TRIGGER \"NT_VOCI_DOCUMENTO\" ", "^"}},
     R"SQL(
DROP VIEW CONDIZIONE_VENDITA;
DROP TRIGGER NT_AZIENDA_SCONTO;
DROP TRIGGER NT_VOCE_DOCUMENTO_RIVALUTAZIONE;
DROP TRIGGER TRAD_PROGRESSIVO_MODULO;
DROP TRIGGER NT_LINEA;
DROP TRIGGER NT_ARTICOLO_VARIANTE;
COMMIT;
DROP TABLE CAUSALE_MODULO;
DROP TABLE PROGRESSIVO_MODULO;
DELETE FROM TIPO_ARTICOLO WHERE ID IN (1, 2, 3);
INSERT INTO CAUSALE (ID, DESCRIZIONE) VALUES (500, 'VECCHIA');
COMMIT;
DROP TRIGGER NT_CISTERNA;
DROP TRIGGER NT_EROGATORE;
DROP TRIGGER NT_PREZZO_CARBURANTE_EROGATORE;
DROP TRIGGER NT_VOCE_GIORNALE_EROGATORI;
DROP TRIGGER NT_VOCE_MOVIMENTO_CARBURANTE;
DROP TRIGGER NT_MOVIMENTO_DISTRIBUTORE;
DROP TRIGGER NT_IMPIANTO;
DROP TRIGGER NT_VOCE_MOVIMENTO_IMPIANTO;
COMMIT;
DROP PROCEDURE GENERA_PIANO_CONTI_DA_TEMPLATE;
DROP PROCEDURE ELIMINA_PIANO_CONTI;
DROP PROCEDURE GET_ID_CLASS_CONTO_MASTRO;
DROP PROCEDURE GET_ID_RAGGR_CONTO_MASTRO;
COMMIT;
DROP TABLE CONTO_CAUSALE_MAGAZZINO_TMPL;
DROP TABLE CONTO_MAGAZZINO_MASTRO_TMPL;
DROP TABLE CAUSALE_CONTAB_CONTO_TMPL;
DROP TABLE CAUSALE_CONTABILITA_TMPL;
DROP TABLE CONTO_DI_MASTRO_TMPL;
DROP TABLE RAGGR_CONTO_MASTRO_TMPL;
DROP TABLE PIANO_DEI_CONTI_TMPL;
DROP SEQUENCE GEN_CLASS_CONTO_MASTRO_ID;
DROP SEQUENCE GEN_RAGGR_CONTO_MASTRO_ID;
DROP INDEX IX_APD_PIANO_DEI_CONTI;
COMMIT;
DELETE FROM CONTO_MAGAZZINO;
DELETE FROM CONTO_IMPORTO_DOCUMENTO;
DROP TRIGGER NT_IVA;
DROP TRIGGER NT_IMBALLO;
COMMIT;
ALTER TABLE CONTO_DI_MASTRO DROP CONSTRAINT FK_CONTO_DI_MASTRO_ID_CONT_DEC1;
ALTER TABLE CONTO_DI_MASTRO ADD CONSTRAINT FK_CONTO_DI_MASTRO_ID_CONT_DEC1 FOREIGN KEY (ID_CONTO_PADRE) REFERENCES CONTO_DI_MASTRO (ID);
COMMIT;
DROP PROCEDURE IS_CODICEEAN_EXIST;
DROP PROCEDURE IS_CODICE_EXIST;
SET TERM ^ ;
ALTER PROCEDURE GET_CODICE_EAN returns (ID INTEGER) AS
BEGIN
  ID = NEXT VALUE FOR GEN_CODICE_EAN;
END^
SET TERM ; ^
COMMIT;
DELETE FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'precisione/' AND CHIAVE <> 'precisione/iva';
UPDATE CONFIGURAZIONE SET VALORE = '4' WHERE CHIAVE = 'precisione/iva';
UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.5.0' WHERE ID = 1;
)SQL"},
};

// The schema as lines of text, in a fixed order; sources with their spacing folded.
QStringList fingerprint(const CDatabaseParams& params) {
    CDatabase db;
    db.Open(params);
    const QStringList queries = {
        // columns with their type, length, scale, character set, nullability and default
        "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME), RF.RDB$FIELD_POSITION, F.RDB$FIELD_TYPE, "
        "COALESCE(F.RDB$FIELD_LENGTH, 0), COALESCE(F.RDB$FIELD_SCALE, 0), COALESCE(F.RDB$CHARACTER_SET_ID, 0), "
        "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE, '') "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 "
        "ORDER BY 1",
        // constraints, with what a foreign key refers to and its rules
        "SELECT TRIM(C.RDB$RELATION_NAME), TRIM(C.RDB$CONSTRAINT_NAME), TRIM(C.RDB$CONSTRAINT_TYPE), "
        "COALESCE(TRIM(R.RDB$CONST_NAME_UQ), ''), COALESCE(TRIM(R.RDB$UPDATE_RULE), ''), "
        "COALESCE(TRIM(R.RDB$DELETE_RULE), '') FROM RDB$RELATION_CONSTRAINTS C "
        "LEFT JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
        "WHERE C.RDB$CONSTRAINT_TYPE <> 'NOT NULL' ORDER BY 1, 2",
        // indexes of the user's tables with their columns
        "SELECT TRIM(I.RDB$RELATION_NAME), TRIM(I.RDB$INDEX_NAME) STARTING WITH 'RDB$', COALESCE(I.RDB$UNIQUE_FLAG, 0), "
        "COALESCE(I.RDB$INDEX_TYPE, 0), S.RDB$FIELD_POSITION, TRIM(S.RDB$FIELD_NAME), "
        "CASE WHEN I.RDB$INDEX_NAME STARTING WITH 'RDB$' THEN '' ELSE TRIM(I.RDB$INDEX_NAME) END "
        "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 7, 5, 6",
        "SELECT TRIM(RDB$TRIGGER_NAME), TRIM(COALESCE(RDB$RELATION_NAME, '')), RDB$TRIGGER_TYPE, "
        "RDB$TRIGGER_SEQUENCE, COALESCE(RDB$TRIGGER_INACTIVE, 0), RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
        "SELECT TRIM(RDB$PROCEDURE_NAME), COALESCE(RDB$PROCEDURE_TYPE, 0), RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
        "SELECT TRIM(P.RDB$PROCEDURE_NAME) || '.' || TRIM(P.RDB$PARAMETER_NAME), P.RDB$PARAMETER_TYPE, "
        "P.RDB$PARAMETER_NUMBER, F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_LENGTH, 0), COALESCE(F.RDB$FIELD_SCALE, 0) "
        "FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
        "WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
        "SELECT TRIM(RDB$RELATION_NAME), RDB$VIEW_SOURCE FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
        "ORDER BY 1",
        "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
        "SELECT TRIM(RDB$EXCEPTION_NAME), RDB$MESSAGE FROM RDB$EXCEPTIONS ORDER BY 1",
        "SELECT ID, DESCRIZIONE, F_ATTIVO FROM MODULO ORDER BY ID",
        "SELECT ID, NOME FROM TITOLO ORDER BY ID",
        "SELECT NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, PARSER_FLAG2, F_ATTIVA FROM INFO_STAMPA "
        "ORDER BY NUMERO",
        "SELECT VERSIONE FROM VERSIONE_DATABASE",
        // the data transfers a new database offers, with their modules
        "SELECT NUMERO, DESCRIZIONE, TIPO, ATTIVA FROM ESPORTAZIONE ORDER BY NUMERO",
        "SELECT NUMERO, ID_MODULO FROM ESPORTAZIONE_MODULO ORDER BY 1, 2",
        // the VAT rates, units, causals and counters a new database starts its documents with
        "SELECT CODICE, DESCRIZIONE, ALIQUOTA, COALESCE(CODICE_CASSA, -1) FROM IVA ORDER BY CODICE",
        "SELECT ID, DESCRIZIONE, COALESCE(ID_IVA, '') FROM REPARTO ORDER BY ID",
        "SELECT ID, DESCRIZIONE FROM UNITA_MISURA ORDER BY ID",
        "SELECT ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VALORE, F_QUANTITA, F_FORNITORE, F_CLIENTE, "
        "F_CLIENTE_SPEDIZIONE, F_AGENTE, F_ESIST_ATTUALE, F_INVENTARIO_INIZIALE, F_INVESTIMENTO, F_RICAVO, "
        "F_RESO_QUANTITA, F_RESO_VALORE, F_INFO_TRASPORTO, F_PAGAMENTO, F_ORDINE_DA_CLIENTE, "
        "F_ORDINE_AL_FORNITORE, F_SISTEMA, F_SCADENZARIO, F_SCAD_ATTIVO, F_SCAD_SOGGETTO, F_VENDITA_BANCO, "
        "F_ELIMINA, F_MODIFICA, F_NUOVO, F_VISUALIZZA, F_CLIENTE_OBBLIGATORIO, F_FORNITORE_OBBLIGATORIO, "
        "F_VALUTAZIONE, F_LISTINO, F_ULTIMO_PREZZO, F_MODIFICA_LISTINO, F_MOVIMENTA_CARBURANTE, "
        "F_DESCRIZIONE_RIDOTTA, F_TIPO_STAMPA_BANCO, F_STATO, F_STATO_OBBLIGATORIO, F_CLI_SPEDIZIONE_OBBLIGATORIO, "
        "F_MOVIMENTA_CONTABILITA, F_ABILITA_SPESE, F_REPORT FROM CAUSALE WHERE ID IN (15, 34, 43, 102, 103, 104, 105, 106, 107, 108) ORDER BY ID",
        "SELECT ID_CAUSALE, ID_MODULO FROM CAUSALE_MODULO WHERE ID_CAUSALE IN (15, 34, 43, 102, 103, 104, 105, 106, 107, 108) "
        "ORDER BY 1, 2",
        "SELECT ID, NUMERO, SERIE, RESET_NEW_YEAR FROM PROGRESSIVO_TMPL ORDER BY ID",
        "SELECT ID_PROGRESSIVO, ID_CAUSALE FROM PROGRESSIVO_CAUSALE_TMPL ORDER BY 1, 2",
        "SELECT ID_PROGRESSIVO, ID_MODULO FROM PROGRESSIVO_MODULO ORDER BY 1, 2",
        // what the causals post in a chart made from the template
        "SELECT ID, ID_PIANO_DEI_CONTI_TMPL, ID_CAUSALE, ID_CONTO_MAGAZZINO, ID_CONTO_IMPORTO_DOCUMENTO, F_DARE_AVERE "
        "FROM CONTO_CAUSALE_MAGAZZINO_TMPL ORDER BY ID",
    };
    QStringList lines;
    for (const QString& sql : queries) {
        QSqlQuery q(db.Connection());
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            lines << QStringLiteral("<%1>").arg(q.lastError().text());
            continue;
        }
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString().simplified();
            lines << row.join(QStringLiteral(" | "));
        }
    }
    return lines;
}

// The script that brings a new database back to the version before the shipped package's first
// script (or to `downTo`): the undo steps, newest first, each behind the shipped statements it
// needs.
QString undoScript(const char* downTo = nullptr) {
    // The last statement of a shipped script that begins with the line `head`, to its terminator.
    const auto statement = [](const ShippedStatement& item) {
        QFile shipped(QStringLiteral(CORVA_PATCHES_DIR "/") + QLatin1String(item.file));
        if (!shipped.open(QIODevice::ReadOnly))
            return QString();
        const QStringList lines = QString::fromUtf8(shipped.readAll()).split('\n');
        QString text;
        for (int i = int(lines.size()) - 1; i >= 0 && text.isEmpty(); --i) {
            if (!lines.at(i).startsWith(QLatin1String(item.head)))
                continue;
            for (int j = i; j < lines.size(); ++j) {
                text += lines.at(j) + '\n';
                if (lines.at(j).trimmed().endsWith(QLatin1String(item.terminator)))
                    break;
            }
        }
        return text;
    };
    QString script;
    for (const UndoStep& step : kUndoSteps) {
        QString views, procedures;
        for (const ShippedStatement& item : step.shipped) {
            const QString text = statement(item);
            EXPECT_FALSE(text.isEmpty()) << item.file << ": " << item.head;
            (QLatin1String(item.terminator) == QLatin1String("^") ? procedures : views) += text;
        }
        script += views + QStringLiteral("COMMIT;\n");
        if (!procedures.isEmpty())
            script += QStringLiteral("SET TERM ^ ;\n") + procedures + QStringLiteral("SET TERM ; ^\nCOMMIT;\n");
        script += QString::fromUtf8(step.undo) + QStringLiteral("COMMIT;\n");
        if (downTo && QLatin1String(step.version) == QLatin1String(downTo))
            break;
    }

    return script;
}

// The database brought back to the previous version (or to `downTo`).
void bringBack(const QString& home, const char* downTo = nullptr) {
    const QString undo = home + "/undo.sql";
    QFile f(undo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(undoScript(downTo).toUtf8());
    f.close();
    CDbPatcherAdministrator undoing;
    ASSERT_EQ(undoing.PatchDBFromSql(undo), 1) << undoing.m_strError.toStdString();
}

TEST_F(DbPatcherAdministrator, ShippedPackageBringsThePreviousVersionToWhatANewDatabaseIs) {
    const QStringList fresh = fingerprint(embedded());
    for (const QString& line : fresh)
        ASSERT_FALSE(line.startsWith('<')) << line.toStdString();
    ASSERT_EQ(ProgramVersion().GetStrVersion(), "1.0.21.0") << "a new version needs its own undo step here";

    ASSERT_NO_FATAL_FAILURE(bringBack(home()));
    const QStringList previous = fingerprint(embedded());
    ASSERT_NE(previous, fresh);
    EXPECT_TRUE(previous.contains(QLatin1String(kUndoSteps.back().version)));

    CDbPatcherAdministrator patcher;
    patcher.SetDbNextVer(ProgramVersion());
    ASSERT_EQ(patcher.PatchDB(), 1) << patcher.m_strError.toStdString();
    const QStringList patched = fingerprint(embedded());
    for (const QString& line : fresh)
        EXPECT_TRUE(patched.contains(line)) << "the patched database lacks: " << line.toStdString();
    for (const QString& line : patched)
        EXPECT_TRUE(fresh.contains(line)) << "the patched database has more: " << line.toStdString();
    // The precisions a database lacked are added; one it had keeps its value.
    EXPECT_EQ(scalar(embedded(), "SELECT LIST(CHIAVE || '=' || VALORE, ' ') FROM (SELECT CHIAVE, VALORE FROM "
                                 "CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'precisione/' ORDER BY CHIAVE)"),
              "precisione/iva=4 precisione/prezzi=2 precisione/quantita=3 precisione/sconti=2 precisione/totali=2");
    // Causals and counters of the old database belong to every warehouse module.
    EXPECT_EQ(scalar(embedded(), "SELECT COUNT(*) FROM CAUSALE_MODULO WHERE ID_CAUSALE IN (42, 500)"), "28");
    EXPECT_EQ(scalar(embedded(), "SELECT COUNT(*) FROM PROGRESSIVO_MODULO WHERE ID_PROGRESSIVO = 'FATTURE'"), "14");
    EXPECT_EQ(scalar(embedded(), "SELECT LIST(ID, ',') FROM (SELECT ID FROM TIPO_ARTICOLO WHERE ID < 4 ORDER BY ID)"),
              "1,2,3");
    // The six fixed transfers, off, of the warehouse module.
    EXPECT_EQ(scalar(embedded(), "SELECT LIST(NUMERO || ':' || TIPO || ':' || ATTIVA || ':' || COALESCE(M.ID_MODULO, 0), "
                                 "',') FROM (SELECT E.NUMERO, E.TIPO, E.ATTIVA, M.ID_MODULO FROM ESPORTAZIONE E LEFT "
                                 "JOIN ESPORTAZIONE_MODULO M ON M.NUMERO = E.NUMERO WHERE E.NUMERO IN (2, 3, 5, 12, "
                                 "17, 1005) ORDER BY E.NUMERO) M"),
              "2:custom:0:4,3:custom:0:4,5:custom:0:4,12:custom:0:4,17:custom:0:4,1005:custom:0:4");
}

// A database of the previous version whose shop made departments and a VAT rate of its own:
// each rate without a numbered department (a register sells only on numbers) gets one, "Reparto"
// and the rate's description, numbered with the first number no department has (the kitchen's
// "01" is number 1), the shipped rates first; a rate with one keeps it; the shop's departments
// stay as they are; a second run adds nothing.
TEST_F(DbPatcherAdministrator, EachVatRateWithoutADepartmentGetsOneOfItsOwn) {
    ASSERT_NO_FATAL_FAILURE(bringBack(home(), "1.0.20.0"));
    execute(embedded(), {"INSERT INTO REPARTO (ID, DESCRIZIONE, STAMPANTE) VALUES ('01', 'Cucina', 'Cucina')",
                         "INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('5', 'Bar', '10')",
                         "INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('ALI', 'Alimentari', '4')",
                         "INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('ES', 'Esente', '0')"});
    const auto reparti = [this] {
        return scalar(embedded(),
                      "SELECT LIST(X, ' ') FROM (SELECT ID || '=' || COALESCE(ID_IVA, '-') X FROM "
                      "REPARTO ORDER BY ID)");
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        setVersion("1.0.20.0");
        CDbPatcherAdministrator patcher;
        patcher.SetDbNextVer(ProgramVersion());
        ASSERT_EQ(patcher.PatchDB(), 1) << patcher.m_strError.toStdString();
        EXPECT_EQ(reparti(), "01=- 2=22 3=5 4=4 5=10 6=ES ALI=4");
        EXPECT_EQ(scalar(embedded(), "SELECT LIST(DESCRIZIONE, '|') FROM (SELECT DESCRIZIONE FROM REPARTO WHERE "
                                     "ID IN ('2', '6') ORDER BY ID)"),
                  "Reparto IVA 22%|Reparto Esente");
    }
}

// A backup of an older version's own database (a version between, and the oldest the undo
// steps reach) passes the restore's check of the whole schema and restores, its indices active;
// the patching of the start then brings it to what a new database is.
TEST_F(DbPatcherAdministrator, OlderVersionsOwnBackupsRestoreAndArePatched) {
    const QStringList fresh = fingerprint(embedded());
    for (const char* downTo : {"1.0.14.0", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(downTo ? downTo : "oldest");
        freshDatabase();
        ASSERT_NO_FATAL_FAILURE(bringBack(home(), downTo));
        const QString old = version();
        ASSERT_EQ(old, downTo ? QString(downTo) : QString(kUndoSteps.back().version));
        CMessageBoxResponder messages;
        CBackupAdministrator backup;
        backup.NewBkpFilename(true, false);
        ASSERT_EQ(backup.Backup(), 1) << messages.LastText().toStdString();
        execute(embedded(), {"INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('dopo/backup', '1')"});

        CBackupAdministrator restore;
        restore.SetRestore(1);
        restore.SetBkpFilename(backup.GetBkpFilename());
        ASSERT_EQ(restore.Restore(true, false), CBackupAdministrator::RestoreReplaced)
            << messages.LastText().toStdString();
        QFile::remove(restore.KeptDatabaseName());
        EXPECT_EQ(scalar(embedded(), "SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE = 'dopo/backup'"),
                  "0");
        EXPECT_EQ(scalar(embedded(),
                         "SELECT COUNT(*) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND "
                         "RDB$INDEX_INACTIVE = 1"),
                  "0");
        EXPECT_EQ(version(), old);

        CDbPatcherAdministrator patcher;
        patcher.SetDbNextVer(ProgramVersion());
        ASSERT_EQ(patcher.PatchDB(), 1) << patcher.m_strError.toStdString();
        EXPECT_EQ(fingerprint(embedded()), fresh);
        EXPECT_EQ(CBackupAdministrator::ForeignDatabaseReason(m_database, "SYSDBA", {}).toStdString(), "");
    }
}

// A load document of the company 901, its site 902 and causal 903 (document 904, article PIZZA),
// the rows the lines of the 1.0.18 script's cases stand in.
const QStringList kCaricoPizza = {
    "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (901, 'Alfa', 'Alfa')",
    "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (902, 'Via Roma', 901)",
    "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VALORE, F_QUANTITA, F_ESIST_ATTUALE) "
    "VALUES (903, 'CARICO', 'CARICO', 1, 1, 1)",
    "INSERT INTO ARTICOLO (ID, DESCRIZIONE, F_GESTISCI_GIACENZE) VALUES ('PIZZA', 'Pizza', 1)",
    "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO, DATA_DOCUMENTO, "
    "DATA_MOVIMENTO, NUMERO, ANNO) "
    "VALUES (904, 903, 901, 902, 902, '2026-03-05', '2026-03-05', 1, 2026)"};

// The 1.0.18 script values the stored lines sold at their price with VAT (flag 2) again at
// their net amount; the other lines keep their movement rows.
TEST_F(DbPatcherAdministrator, TheLinesSoldAtTheirPriceWithVatAreValuedAgain) {
    execute(
        embedded(),
        kCaricoPizza + QStringList{
         "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, PREZZO, PREZZO_IVATO, "
         "ALIQUOTA_IVA, SCONTA_IVA, MOLTIPLICATORE_QTA) "
         "VALUES (905, 904, 'A', 'PIZZA', '2', '7.27', '8', '10', 2, 1)",
         "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, PREZZO, PREZZO_IVATO, "
         "ALIQUOTA_IVA, SCONTA_IVA, MOLTIPLICATORE_QTA) "
         "VALUES (906, 904, 'A', 'PIZZA', '2', '7.27', '8', '10', 1, 1)",
         // what the earlier routines wrote from the net price shown, and a row of the other line
         // set apart
         "UPDATE MOVIMENTO_VOCE_DOCUMENTO SET CARICATO_VAL = 14.54 WHERE ID_VOCE_DOCUMENTO = 905",
         "UPDATE MOVIMENTO_VOCE_DOCUMENTO SET CARICATO_VAL = 1 WHERE ID_VOCE_DOCUMENTO = 906"});
    CDbPatcherAdministrator patcher;
    ASSERT_EQ(patcher.PatchDBFromSql(QStringLiteral(CORVA_PATCHES_DIR "/1.0.18.0.sql")), 1)
        << patcher.m_strError.toStdString();
    EXPECT_EQ(scalar(embedded(),
                     "SELECT LIST(ID_VOCE_DOCUMENTO || '=' || CAST(CARICATO_VAL AS NUMERIC(18,2)), ' ') "
                     "FROM (SELECT ID_VOCE_DOCUMENTO, CARICATO_VAL FROM MOVIMENTO_VOCE_DOCUMENTO WHERE "
                     "ID_VOCE_DOCUMENTO IN (905, 906) ORDER BY 1)"),
              "905=14.55 906=1.00");
    EXPECT_EQ(version(), "1.0.18.0");
}

// On a database of 1.0.17 the 1.0.18 script values again only the lines of flag 2 it can read as
// sold at a price with VAT. Before 1.0.17 the flag meant nothing and the document import stored
// the flag a file gave: such a line without a price with VAT (the rows below copy what the earlier
// routines stored for it) keeps its movement row and value, and the script's log lists it.
TEST_F(DbPatcherAdministrator, TheLinesOfFlag2WithoutAPriceWithVatAreLeftAndListed) {
    ASSERT_NO_FATAL_FAILURE(bringBack(home(), "1.0.17.0"));
    ASSERT_EQ(version(), "1.0.17.0");
    execute(
        embedded(),
        kCaricoPizza + QStringList{
         "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, PREZZO, PREZZO_IVATO, "
         "ALIQUOTA_IVA, SCONTA_IVA, MOLTIPLICATORE_QTA) "
         "VALUES (905, 904, 'A', 'PIZZA', '2', '7.27', '8', '10', 2, 1)",
         "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, PREZZO, PREZZO_IVATO, "
         "ALIQUOTA_IVA, SCONTA_IVA, MOLTIPLICATORE_QTA) "
         "VALUES (907, 904, 'A', 'PIZZA', '2', '7.27', '', '10', 2, 1)",
         "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, PREZZO, PREZZO_IVATO, "
         "ALIQUOTA_IVA, SCONTA_IVA, MOLTIPLICATORE_QTA) "
         "VALUES (908, 904, 'A', 'PIZZA', '1', '3.50', NULL, '10', 2, 1)"});
    const auto values = [this] {
        return scalar(embedded(), "SELECT LIST(ID_VOCE_DOCUMENTO || '=' || CAST(CARICATO_VAL AS NUMERIC(18,2)), ' ') "
                                  "FROM (SELECT ID_VOCE_DOCUMENTO, CARICATO_VAL FROM MOVIMENTO_VOCE_DOCUMENTO WHERE "
                                  "ID_DOCUMENTO = 904 ORDER BY 1)");
    };
    const auto lines = [this] {
        return scalar(embedded(), "SELECT LIST(ID || ':' || QUANTITA || ':' || PREZZO || ':' || "
                                  "COALESCE(PREZZO_IVATO, 'NULL') || ':' || SCONTA_IVA, ' ') "
                                  "FROM (SELECT * FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = 904 ORDER BY ID)");
    };
    // what the 1.0.17 routines wrote, from the net price
    ASSERT_EQ(values(), "905=14.54 907=14.54 908=3.50");
    const QString before = lines();

    CDbPatcherAdministrator patcher;
    ASSERT_EQ(patcher.PatchDBFromSql(QStringLiteral(CORVA_PATCHES_DIR "/1.0.18.0.sql")), 1)
        << patcher.m_strError.toStdString();
    EXPECT_EQ(version(), "1.0.18.0");
    EXPECT_EQ(values(), "905=14.55 907=14.54 908=3.50");
    EXPECT_EQ(lines(), before);

    // the script's log lists the two lines left as they were
    const QStringList zips = QDir(home() + "/log").entryList({"LOG_*_1_0_18_0_sql.zip"}, QDir::Files);
    ASSERT_EQ(zips.size(), 1);
    CUnzipper zip;
    QList<CUnzipper::Member> members;
    ASSERT_TRUE(zip.OpenZip(home() + "/log/" + zips.first()));
    ASSERT_TRUE(zip.Members(members));
    int log = -1;
    for (int i = 0; i < members.size(); ++i)
        if (members[i].name == "1.0.18.0.sql.log")
            log = i;
    ASSERT_GE(log, 0);
    const QString extracted = home() + "/1.0.18.0.sql.log";
    ASSERT_TRUE(zip.ExtractMember(log, extracted));
    zip.CloseZip();
    QFile text(extracted);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(text.readAll());
    EXPECT_TRUE(logged.contains("-- ID_DOCUMENTO=904; ID_VOCE=907; ID_ARTICOLO=PIZZA; PREZZO=7.27; PREZZO_IVATO=\n"
                                "-- ID_DOCUMENTO=904; ID_VOCE=908; ID_ARTICOLO=PIZZA; PREZZO=3.50; PREZZO_IVATO=NULL\n"
                                "-- righe elencate: 2\n"))
        << logged.toStdString();
    EXPECT_FALSE(logged.contains("ID_VOCE=905"));
}

// The package gives an existing database only the VAT rates, units and causals it lacks: a
// shop's rate under its own code, its own unit and a causal of its own under a shipped key or
// description stay as they are and are not doubled; its company gets the new counters of the
// year, linked to the causals added.
TEST_F(DbPatcherAdministrator, ShippedStartingRowsAreAddedOnlyWhereMissing) {
    ASSERT_NO_FATAL_FAILURE(bringBack(home()));
    execute(embedded(),
            {"INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('ORD', 'Ordinaria', '22.00')",
             "INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzo')",
             "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO) VALUES (102, 'BOLLA DI RESO', 'BR')",
             "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO) VALUES (300, 'Nota di credito', 'NC')",
             "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (7, 'Negozio', 'Negozio srl')",
             "INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) "
             "VALUES ('FATTURE', 41, EXTRACT(YEAR FROM CURRENT_DATE), ' ', 1, 7)",
             "INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) "
             "VALUES ('DDT', 12, EXTRACT(YEAR FROM CURRENT_DATE), ' ', 1, 7)",
             "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('tabella/azienda/info2', 'l=Zona|m=1|t=0')",
             "INSERT INTO TITOLO (NOME) VALUES ('SIG.RA ')"});
    CDbPatcherAdministrator patcher;
    patcher.SetDbNextVer(ProgramVersion());
    ASSERT_EQ(patcher.PatchDB(), 1) << patcher.m_strError.toStdString();

    const auto list = [this](const char* sql) { return scalar(embedded(), sql); };
    EXPECT_EQ(list("SELECT LIST(CODICE || '=' || ALIQUOTA, ' ') FROM (SELECT * FROM IVA ORDER BY CODICE)"),
              "10=10 4=4 5=5 ORD=22.00");
    EXPECT_EQ(list("SELECT LIST(ID || '=' || DESCRIZIONE, ' ') FROM (SELECT * FROM UNITA_MISURA ORDER BY ID)"),
              "CF=CONFEZIONI KG=CHILOGRAMMI LT=LITRI MT=METRI NR=NUMERO PZ=Pezzo");
    EXPECT_EQ(list("SELECT LIST(ID || '=' || DESCRIZIONE, ' ') FROM (SELECT * FROM CAUSALE WHERE ID IN "
                   "(15, 102, 103, 104, 105, 106, 107, 108, 300) ORDER BY ID)"),
              "15=ORDINE DA CLIENTE 102=BOLLA DI RESO 103=FATTURA ACCOMPAGNATORIA 105=CARICO DA FORNITORE "
              "106=ORDINE A FORNITORE 107=RESO A FORNITORE 108=INVENTARIO INIZIALE 300=Nota di credito");
    // The shop's causal under a shipped key gets no modules or counters of the shipped one.
    EXPECT_EQ(list("SELECT COUNT(*) FROM CAUSALE_MODULO WHERE ID_CAUSALE = 102"), "14");
    EXPECT_EQ(list("SELECT COUNT(*) FROM PROGRESSIVO_CAUSALE_TMPL WHERE ID_CAUSALE IN (102, 104, 300)"), "0");
    EXPECT_EQ(list("SELECT COUNT(*) FROM CAUSALE_MODULO WHERE ID_CAUSALE = 106"), "14");
    // The company's counters of the year: its own kept, the new ones added and linked.
    EXPECT_EQ(list("SELECT LIST(TRIM(ID) || '=' || NUMERO, ' ') FROM (SELECT * FROM PROGRESSIVO WHERE ID_SOCIETA = 7 "
                   "AND ANNO = EXTRACT(YEAR FROM CURRENT_DATE) ORDER BY ID)"),
              "CARICHI=1 DDT=12 FATTURE=41 INVENTARI=1 ORDINAZIONI=1 ORDINI CLIENTE=1 ORDINI FORNITORE=1 "
              "RESI FORNITORE=1 STORNI ORDINAZIONI=1");
    EXPECT_EQ(list("SELECT LIST(ID_CAUSALE || '=' || TRIM(ID_PROGRESSIVO), ' ') FROM (SELECT * FROM PROGRESSIVO_CAUSALE "
                   "WHERE ID_SOCIETA = 7 ORDER BY ID_CAUSALE)"),
              "15=ORDINI CLIENTE 34=ORDINAZIONI 43=STORNI ORDINAZIONI 103=FATTURE 105=CARICHI 106=ORDINI FORNITORE "
              "107=RESI FORNITORE 108=INVENTARI");
    // A causal made after the patch takes a key past every causal's (the old database's 500, then
    // the dispenser journals' document causal the patch adds, 501).
    EXPECT_EQ(list("SELECT GEN_ID(GEN_CAUSALE_ID, 0) FROM RDB$DATABASE"), "501");
    EXPECT_EQ(list("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'default/giornaleerogatori/causaledocumento'"),
              "501");
    // The additional fields: the owner's definition kept, the others added without a label.
    EXPECT_EQ(list("SELECT LIST(CHIAVE || '=' || VALORE, ' ') FROM (SELECT * FROM CONFIGURAZIONE WHERE CHIAVE "
                   "STARTING WITH 'tabella/azienda/info' AND CHIAVE NOT STARTING WITH 'tabella/azienda/infosino' "
                   "ORDER BY CHIAVE)"),
              "tabella/azienda/info1=l=|m=0|t=0 tabella/azienda/info2=l=Zona|m=1|t=0 tabella/azienda/info3=l=|m=0|t=0 "
              "tabella/azienda/info4=l=|m=0|t=0 tabella/azienda/info5=l=|m=0|t=0 tabella/azienda/info6=l=|m=0|t=0");
    EXPECT_EQ(list("SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'tabella/'"), "33");
    // The shop's own "Sig.ra", written another way, is the title the patch would add.
    EXPECT_EQ(list("SELECT LIST(ID || '=' || NOME, ',') FROM (SELECT * FROM TITOLO ORDER BY ID)"), "1=Sig.,2=SIG.RA");
}

// The starting rows of payments, cash, contracts, fuel station, billboards and restaurant: the
// package gives an older database only those it lacks by description,
// the shop's own rows of the same description kept as they are (a shop's payment terms keep
// their own instalments), and every own company gets a cash account unless it has one.
TEST_F(DbPatcherAdministrator, StartingRowsOfTheOtherAreasAreAddedOnlyWhereMissing) {
    const auto list = [this](const QString& sql) { return scalar(embedded(), sql); };
    // The rows of a table, "what" of each joined by ",", in the order of their description.
    const auto rows = [&list](const char* table, const char* what) {
        return list(QStringLiteral("SELECT LIST(%2, ',') FROM (SELECT * FROM %1 ORDER BY DESCRIZIONE)")
                        .arg(QLatin1String(table), QLatin1String(what)));
    };
    const auto others = [&rows] {
        return QStringList{
            rows("TIPO_CONTRATTO", "DESCRIZIONE"),
            rows("STATO_CONTRATTO", "DESCRIZIONE"),
            rows("CAUSALE_MOVIMENTO_CARBURANTE",
                 "DESCRIZIONE || ':' || F_QUANTITA || F_INVENTARIO || F_NUOVO"),
            rows("CAUSALE_MOVIMENTO_DISTRIBUTORE",
                 "DESCRIZIONE || ':' || F_CLIENTE_OBBLIGATORIO || F_BUONO_OBBLIGATORIO || "
                 "F_CARTA_OBBLIGATORIO || F_CORRISPETTIVI || F_AUTOMATICO"),
            rows("BUONO_CARBURANTE", "DESCRIZIONE"),
            rows("CARTA_CREDITO", "DESCRIZIONE"),
            rows("STATO_IMPIANTO", "DESCRIZIONE || ':' || F_DISPONIBILE"),
            rows("CAUSALE_MOVIMENTO_IMPIANTO", "DESCRIZIONE || ':' || F_MOVIMENTA_PRENOTAZIONI"),
            rows("MEZZO_PUBBLICITARIO", "DESCRIZIONE || ':' || F_QUATTORDICINA")}
            .join(" | ");
    };
    const QString kTerms =
        "SELECT LIST(F.DESCRIZIONE || '=' || COALESCE((SELECT LIST(V.GIORNI || ':' || "
        "V.PERCENTUALE || ':' || V.F_FINE_MESE, ' ') FROM (SELECT * FROM "
        "VOCE_FORMULA_PAGAMENTO W WHERE W.ID_FORMULA_PAGAMENTO = F.ID ORDER BY W.GIORNI) V), "
        "''), '; ') FROM (SELECT * FROM FORMULA_PAGAMENTO ORDER BY DESCRIZIONE) F";
    const QString fuel = "CARICO CISTERNA:101,EROGATO DA GIORNALE EROGATORI:-100,INVENTARIO CISTERNA:011";
    const QString cards =
        "BUONO CARBURANTE | BANCOMAT,CARTA DI CREDITO | DISPONIBILE:1 | PRENOTAZIONE:1 | MANIFESTI 100X140:1";
    const QString kRestaurant =
        "SELECT LIST(CHIAVE || '=' || VALORE, ' ') FROM (SELECT * FROM CONFIGURAZIONE "
        "WHERE CHIAVE STARTING WITH 'default/ristorazione/' ORDER BY CHIAVE)";
    // The database the schema makes has none of them: the initial configuration adds them.
    EXPECT_EQ(list("SELECT COUNT(*) FROM FORMULA_PAGAMENTO"), "0");
    // An older database of 1.0.16, with rows the shop made.
    ASSERT_NO_FATAL_FAILURE(bringBack(home()));
    CDbPatcherAdministrator toPrevious;
    toPrevious.SetDbNextVer(CStringVersion("1.0.16.0"));
    ASSERT_EQ(toPrevious.PatchDB(), 1) << toPrevious.m_strError.toStdString();
    ASSERT_EQ(version(), "1.0.16.0");
    execute(
        embedded(),
        {"INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (50, '30 gg d.f.')",
         "INSERT INTO VOCE_FORMULA_PAGAMENTO (GIORNI, PERCENTUALE, ID_FORMULA_PAGAMENTO, F_FINE_MESE) "
         "VALUES (45, '100', 50, 0)",
         "INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (51, 'BONIFICO')",
         "INSERT INTO TIPO_CONTRATTO (ID, DESCRIZIONE) VALUES (7, 'Assistenza')",
         "INSERT INTO CAUSALE_MOVIMENTO_DISTRIBUTORE (DESCRIZIONE, F_CLIENTE_OBBLIGATORIO, "
         "F_BUONO_OBBLIGATORIO, "
         "F_CARTA_OBBLIGATORIO, F_CORRISPETTIVI, F_AUTOMATICO) VALUES ('Incasso', 0, 0, 0, 0, 1)",
         "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (7, 'Negozio', 'Negozio srl')",
         "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (8, 'Bar', 'Bar snc')",
         "INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO) VALUES (70, 'Cassa', 7, 0)",
         "INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, F_TIPO) VALUES (71, 'CASSA', NULL, 0)",
         "INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/ristorazione/coperto/descrizione', "
         "'Coperto')"});
    CDbPatcherAdministrator patcher;
    patcher.SetDbNextVer(ProgramVersion());
    ASSERT_EQ(patcher.PatchDB(), 1) << patcher.m_strError.toStdString();

    EXPECT_EQ(list(kTerms), "30 gg d.f.=45:100:0; 30/60 GG D.F.F.M.=30:50:1 60:50:1; "
                            "30/60/90 GG D.F.F.M.=30:33.34:1 60:33.33:1 90:33.33:1; BONIFICO=; "
                            "RIMESSA DIRETTA=0:100:0");
    EXPECT_EQ(others(),
              "Assistenza | ATTIVO | " + fuel +
                  " | BUONI CARBURANTE:01010,CARTE DI CREDITO:00110,CREDITO CLIENTE:10010,Incasso:00001 | " +
                  cards);
    EXPECT_EQ(list("SELECT LIST(DESCRIZIONE || ':' || COALESCE(ID_SOCIETA, 0) || ':' || F_TIPO, ' ') "
                   "FROM (SELECT * FROM CONTO ORDER BY ID_SOCIETA NULLS FIRST)"),
              "CASSA:0:0 Cassa:7:0 CASSA:8:0");
    EXPECT_EQ(list(kRestaurant), "default/ristorazione/coperto/descrizione=Coperto "
                                 "default/ristorazione/servizio/descrizione=SERVIZIO");
    // A second run adds nothing.
    execute(embedded(), {"UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.16.0' WHERE ID = 1"});
    CDbPatcherAdministrator again;
    again.SetDbNextVer(ProgramVersion());
    ASSERT_EQ(again.PatchDB(), 1) << again.m_strError.toStdString();
    EXPECT_EQ(list("SELECT COUNT(*) FROM FORMULA_PAGAMENTO"), "5");
    EXPECT_EQ(list("SELECT COUNT(*) FROM VOCE_FORMULA_PAGAMENTO"), "7");
    EXPECT_EQ(list("SELECT COUNT(*) FROM CONTO"), "3");
    EXPECT_EQ(list("SELECT COUNT(*) FROM CAUSALE_MOVIMENTO_IMPIANTO"), "1");
    EXPECT_EQ(list("SELECT COUNT(*) FROM MEZZO_PUBBLICITARIO"), "1");
}

// A dispenser journal with its warehouse document, as the journal window and the procedure of an
// older version stored them (three dispensers read, the prices typed).
class DbPatcherJournal : public DbPatcherAdministrator {
protected:
    void giornale(const char* netto, const char* imponibile, const char* iva, int flag) {
        execute(
            embedded(),
            {"INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (901, 'Alfa', 'Alfa S.r.l.')",
             "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (902, 'Via Emilia 1', 901)",
             "UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'IVA 22%', '22') "
             "MATCHING (CODICE)",
             "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_TIPO_ARTICOLO, ID_IVA) VALUES ('GAS', 'Gasolio', 4, "
             "'22')",
             "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_TIPO_ARTICOLO, ID_IVA) VALUES ('BEN', 'Benzina', 4, "
             "'22')",
             "INSERT INTO GIORNALE_EROGATORI (ID, DATA, ID_SOCIETA, ID_DEPOSITO, ORA) "
             "VALUES (910, '2026-06-15 00:00', 901, 902, '2026-06-15 10:00')",
             "INSERT INTO VOCE_GIORNALE_EROGATORI (ID, LETTURA_INIZIALE, LETTURA_CORRENTE, "
             "ID_GIORNALE_EROGATORI, "
             "ID_CARBURANTE, PREZZO_CARBURANTE, ALIQUOTA_IVA, ID_SOCIETA, ID_DEPOSITO, ID_IVA) "
             "VALUES (911, '1000', '1500.25', 910, 'GAS', '1.75', '22', 901, 902, '22')",
             "INSERT INTO VOCE_GIORNALE_EROGATORI (ID, LETTURA_INIZIALE, LETTURA_CORRENTE, "
             "ID_GIORNALE_EROGATORI, "
             "ID_CARBURANTE, PREZZO_CARBURANTE, ALIQUOTA_IVA, ID_SOCIETA, ID_DEPOSITO, ID_IVA) "
             "VALUES (912, '500.5', '700', 910, 'GAS', '1.80', '22', 901, 902, '22')",
             "INSERT INTO VOCE_GIORNALE_EROGATORI (ID, LETTURA_INIZIALE, LETTURA_CORRENTE, "
             "ID_GIORNALE_EROGATORI, "
             "ID_CARBURANTE, PREZZO_CARBURANTE, ALIQUOTA_IVA, ID_SOCIETA, ID_DEPOSITO, ID_IVA) "
             "VALUES (913, '200', '450.5', 910, 'BEN', '1.90', '22', 901, 902, '22')",
             QStringLiteral(
                 "INSERT INTO DOCUMENTO (DATA_MOVIMENTO, DATA_DOCUMENTO, NUMERO, ANNO, SERIE, ID_CAUSALE, "
                 "ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO, ID_GIORNALE_EROGATORI, TOTALE, TOTALE_IMPORTO, "
                 "TOTALE_NETTO_DOCUMENTO, TOTALE_IMPONIBILE, TOTALE_IVA) "
                 "SELECT '2026-06-15 00:00', '2026-06-15 00:00', 1, 2026, ' ', CAST(K.VALORE AS INTEGER), "
                 "901, "
                 "902, 902, 910, '1710.49', '%1', '%1', '%2', '%3' FROM CONFIGURAZIONE K "
                 "WHERE K.CHIAVE = 'default/giornaleerogatori/causaledocumento'")
                 .arg(QLatin1String(netto), QLatin1String(imponibile), QLatin1String(iva)),
             // the lines: the net price rounded to the prices' precision, the flag as the
             // version wrote it
             QStringLiteral(
                 "INSERT INTO VOCI_DOCUMENTO (ID_DOCUMENTO, NRIGA, TIPO, ID_ARTICOLO, DESCRIZIONE, QUANTITA, "
                 "PREZZO, PREZZO_IVATO, ALIQUOTA_IVA, ID_IVA, SCONTA_IVA, MOLTIPLICATORE_QTA, "
                 "COEFFICIENTE_UM) "
                 "SELECT D.ID, L.NRIGA, 'A', L.ARTICOLO, L.DESCRIZIONE, L.QUANTITA, L.NETTO, L.PREZZO, '22', "
                 "'22', %1, 1, '1' FROM DOCUMENTO D CROSS JOIN (SELECT 1 AS NRIGA, CAST('GAS' AS "
                 "VARCHAR(40)) "
                 "AS ARTICOLO, CAST('Gasolio' AS VARCHAR(40)) AS DESCRIZIONE, CAST('500.25' AS VARCHAR(40)) "
                 "AS "
                 "QUANTITA, CAST('1.43' AS VARCHAR(40)) AS NETTO, CAST('1.75' AS VARCHAR(40)) AS PREZZO FROM "
                 "RDB$DATABASE UNION ALL SELECT 2, 'GAS', 'Gasolio', '199.5', '1.48', '1.80' FROM "
                 "RDB$DATABASE "
                 "UNION ALL SELECT 3, 'BEN', 'Benzina', '250.5', '1.56', '1.90' FROM RDB$DATABASE) L "
                 "WHERE D.ID_GIORNALE_EROGATORI = 910")
                 .arg(flag)});
    }
    QString list(const QString& sql) { return scalar(embedded(), sql); }
    // The document's key, number and totals; its lines; its VAT summary as stored.
    QStringList documento() {
        const QString n = QStringLiteral("CAST(%1 AS NUMERIC(18,2))");
        return QStringList{
            list("SELECT LIST(X, ' ') FROM (SELECT D.ID || ':' || D.NUMERO || ':' || " + n.arg("D.TOTALE") +
                 " || ':' ||" + n.arg("D.TOTALE_NETTO_DOCUMENTO") + " || ':' || " + n.arg("D.TOTALE_IVA") +
                 " || ':' || " + n.arg("D.TOTALE_IMPORTO") + " || ':' || " + n.arg("D.TOTALE_IMPONIBILE") +
                 " X FROM DOCUMENTO D WHERE D.ID_GIORNALE_EROGATORI = 910)"),
            list("SELECT LIST(X, ' ') FROM (SELECT V.NRIGA || ':' || V.ID_ARTICOLO || ':' || "
                 "CAST(V.QUANTITA AS NUMERIC(18,3)) || ':' || " +
                 n.arg("V.PREZZO") + " || ':' || " +
                 "CAST(V.PREZZO_IVATO AS NUMERIC(18,3)) || ':' || V.SCONTA_IVA X FROM VOCI_DOCUMENTO V "
                 "JOIN DOCUMENTO D ON D.ID = V.ID_DOCUMENTO WHERE D.ID_GIORNALE_EROGATORI = 910 ORDER BY "
                 "V.NRIGA)"),
            list("SELECT LIST(X, ' ') FROM (SELECT R.ID_IVA || ':' || R.TOTALE_IMPONIBILE || ':' || "
                 "R.TOTALE_IVA X "
                 "FROM IVA_DOCUMENTO R JOIN DOCUMENTO D ON D.ID = R.ID_DOCUMENTO "
                 "WHERE D.ID_GIORNALE_EROGATORI = 910 ORDER BY R.ID_IVA)")};
    }
    // Patches the database to the program's version.
    void patch() {
        CDbPatcherAdministrator patcher;
        patcher.SetDbNextVer(ProgramVersion());
        ASSERT_EQ(patcher.PatchDB(), 1) << patcher.m_strError.toStdString();
    }
};

// A dispenser journal of 1.0.16 with the document that version's procedure wrote (the pump
// amount as TOTALE, TOTALE_IMPORTO and TOTALE_NETTO_DOCUMENTO alike, 1.402,04 + 308,45, no VAT
// summary), on a database of that version: the upgrade to the current version writes it once as
// a save of the journal writes it now (not first with the 1.0.19 procedure's 1.402,03 + 308,46),
// with the same key and number; the journal's next save and a second run of the last script
// change nothing.
TEST_F(DbPatcherJournal, ADocumentOf1016IsWrittenOnceAsTheProgramNowStatesIt) {
    ASSERT_NO_FATAL_FAILURE(bringBack(home()));
    CDbPatcherAdministrator toPrevious;
    toPrevious.SetDbNextVer(CStringVersion("1.0.16.0"));
    ASSERT_EQ(toPrevious.PatchDB(), 1) << toPrevious.m_strError.toStdString();
    ASSERT_EQ(version(), "1.0.16.0");
    giornale("1710.49", "1402.04", "308.45", 0);
    const QString id = list("SELECT ID FROM DOCUMENTO WHERE ID_GIORNALE_EROGATORI = 910");
    ASSERT_FALSE(id.isEmpty());
    ASSERT_EQ(
        documento(),
        QStringList({id + ":1:1710.49:1710.49:308.45:1710.49:1402.04",
                     "1:GAS:500.250:1.43:1.750:0 2:GAS:199.500:1.48:1.800:0 3:BEN:250.500:1.56:1.900:0", ""}))
        << "the 1.0.16 document";

    ASSERT_NO_FATAL_FAILURE(patch());
    // 500.25 x 1.75 + 199.5 x 1.80 + 250.5 x 1.90 = 1710.49 charged; 1710.49 / 1.22 = 1402.041
    const QStringList ora = {
        id + ":1:1710.49:1402.04:308.45:1402.04:1402.04",
        "1:GAS:500.250:1.43:1.750:2 2:GAS:199.500:1.48:1.800:2 3:BEN:250.500:1.56:1.900:2",
        "22:1402.04:308.45"};
    EXPECT_EQ(documento(), ora) << "the upgrade";
    EXPECT_EQ(list("SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'aggiornamento/'"), "0");

    // the journal's save (what the journal's domain object runs) writes it as it stands
    execute(embedded(), {"EXECUTE PROCEDURE INSMOD_DOC_MAG_DA_GIOERO 910"});
    EXPECT_EQ(documento(), ora) << "a save";
    setVersion("1.0.20.0");
    ASSERT_NO_FATAL_FAILURE(patch());
    EXPECT_EQ(documento(), ora) << "a second run";
    EXPECT_EQ(list("SELECT COUNT(*) FROM DOCUMENTO WHERE ID_GIORNALE_EROGATORI = 910"), "1");
}

// A document an upgrade to 1.0.19 or 1.0.20 already wrote (with the 1.0.19 procedure: 1.402,03 +
// 308,46) keeps its amounts through the upgrade until its journal is saved again.
TEST_F(DbPatcherJournal, ADocumentAnEarlierUpgradeWroteKeepsItsAmounts) {
    ASSERT_NO_FATAL_FAILURE(bringBack(home(), "1.0.20.0"));
    ASSERT_EQ(version(), "1.0.20.0");
    giornale("1402.03", "1402.03", "308.46", 2);
    execute(embedded(),
            {"INSERT INTO IVA_DOCUMENTO (ID_DOCUMENTO, ID_IVA, ALIQUOTA_IVA, NOTE_IVA, "
             "TOTALE_IMPONIBILE, TOTALE_IVA) SELECT D.ID, '22', '22.00', NULL, '1402.03', '308.46' "
             "FROM DOCUMENTO D WHERE D.ID_GIORNALE_EROGATORI = 910"});
    const QStringList scritto = documento();
    ASSERT_EQ(scritto.at(2), "22:1402.03:308.46");
    ASSERT_NO_FATAL_FAILURE(patch());
    EXPECT_EQ(documento(), scritto);
    execute(embedded(), {"EXECUTE PROCEDURE INSMOD_DOC_MAG_DA_GIOERO 910"});
    EXPECT_EQ(documento().at(2), "22:1402.04:308.45") << "its journal saved";
}

// The 1.0.19 script types the untyped lines with an article of the tickets' order documents
// (orders and reversals linked to a ticket) as article lines, as the order editor stored them
// untyped on a database made by the initial-configuration wizard (the rows copy that shape: the
// dish without a type, its variation "B"). Typed lines, lines without an article and the lines
// of other documents stay as they are.
TEST_F(DbPatcherAdministrator, TheUntypedArticleLinesOfOrdersAreTyped) {
    QStringList statements = {
        "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (901, 'Alfa', 'Alfa')",
        "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (902, 'Via Roma', 901)",
        "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VALORE, F_QUANTITA, F_ESIST_ATTUALE) "
        "VALUES (903, 'CARICO', 'CARICO', 1, 1, 1)",
        "INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('PIZZA', 'Pizza')",
        "INSERT INTO COMANDA (ID, NUMERO_COPERTI, PREZZO_COPERTO, PERCENTUALE_SERVIZIO) VALUES (920, 2, '0', '0')"};
    // an order and its reversal linked to the ticket, and a load that is no order
    for (const auto& [documento, causale, comanda] : {std::tuple{904, 34, true}, std::tuple{914, 43, true},
                                                      std::tuple{924, 903, false}}) {
        statements.append(QStringLiteral("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_SEDE_SOCIETA, "
                                            "ID_DEPOSITO, DATA_DOCUMENTO, DATA_MOVIMENTO, NUMERO, ANNO) VALUES (%1, "
                                            "%2, 901, 902, 902, '2026-03-05', '2026-03-05', %1, 2026)")
                                 .arg(documento)
                                 .arg(causale));
        if (comanda)
            statements.append(QStringLiteral("INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) VALUES (920, %1)")
                                     .arg(documento));
    }
    const struct {
        int id;
        int documento;
        const char* tipo;
        const char* articolo;
        const char* atteso;
    } righe[] = {
        {905, 904, nullptr, "PIZZA", "A"}, {906, 904, "B", nullptr, "B"},      {907, 904, nullptr, nullptr, "-"},
        {908, 904, " ", "PIZZA", "A"},     {909, 904, "R", "PIZZA", "R"},      {915, 914, nullptr, "PIZZA", "A"},
        {916, 914, "B", nullptr, "B"},     {925, 924, nullptr, "PIZZA", "-"},
    };
    const auto testo = [](const char* t) { return t ? QStringLiteral("'%1'").arg(QLatin1String(t)) : QStringLiteral("NULL"); };
    QStringList attese;
    for (const auto& r : righe) {
        statements.append(QStringLiteral("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, "
                                            "PREZZO, PREZZO_IVATO, ALIQUOTA_IVA, SCONTA_IVA, MOLTIPLICATORE_QTA) "
                                            "VALUES (%1, %2, %3, %4, '1', '8', '8.8', '10', 2, 1)")
                                 .arg(r.id)
                                 .arg(r.documento)
                                 .arg(testo(r.tipo), testo(r.articolo)));
        attese << QStringLiteral("%1=%2").arg(r.id).arg(QLatin1String(r.atteso));
    }
    execute(embedded(), statements);
    CDbPatcherAdministrator patcher;
    ASSERT_EQ(patcher.PatchDBFromSql(QStringLiteral(CORVA_PATCHES_DIR "/1.0.19.0.sql")), 1)
        << patcher.m_strError.toStdString();
    EXPECT_EQ(scalar(embedded(), "SELECT LIST(ID || '=' || COALESCE(NULLIF(TRIM(TIPO), ''), '-'), ' ') FROM (SELECT "
                                 "ID, TIPO FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO IN (904, 914, 924) ORDER BY ID)"),
              attese.join(' '));
    EXPECT_EQ(version(), "1.0.19.0");
}

// The 1.0.20 script on a database where key 109 holds a causal of the shop (as the fuel
// journal's sale or a shop's first causal takes it): the deferred invoice takes the next free
// key, with the shipped causals' modules and the counters the invoice numbers from; the
// shipped credit note and load get their schedules the right way round unless the shop set
// them otherwise, as here the load's.
TEST_F(DbPatcherAdministrator, TheDeferredInvoiceAndTheSchedulesReachAnExistingDatabase) {
    ASSERT_NO_FATAL_FAILURE(bringBack(home(), "1.0.19.0"));
    ASSERT_EQ(version(), "1.0.19.0");
    execute(embedded(),
            {"INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (901, 'Alfa', 'Alfa')",
             "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO) VALUES (109, 'MIA CAUSALE', 'MIO DOCUMENTO')",
             "INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) "
             "VALUES ('FATTURE', 7, 2026, ' ', 1, 901)",
             "INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) "
             "VALUES ('FATTURE', 2026, 101, 901)",
             "UPDATE CAUSALE SET F_SCAD_SOGGETTO = -1 WHERE ID = 105"});
    const auto list = [this](const QString& sql) { return scalar(embedded(), sql).toStdString(); };
    const QString ultima = QString::fromStdString(list("SELECT MAX(ID) FROM CAUSALE"));
    CDbPatcherAdministrator patcher;
    patcher.SetDbNextVer(ProgramVersion());
    ASSERT_EQ(patcher.PatchDB(), 1) << patcher.m_strError.toStdString();
    const QString chiave = QString::number(ultima.toLong() + 1);
    EXPECT_EQ(list("SELECT LIST(ID || '=' || DESCRIZIONE, ',') FROM (SELECT * FROM CAUSALE WHERE ID = 109 OR "
                   "DESCRIZIONE = 'FATTURA DIFFERITA' ORDER BY ID)"),
              ("109=MIA CAUSALE," + chiave + "=FATTURA DIFFERITA").toStdString());
    EXPECT_EQ(list("SELECT F_VALORE || F_QUANTITA || F_ESIST_ATTUALE || ':' || F_SCADENZARIO || F_SCAD_ATTIVO || "
                   "F_SCAD_SOGGETTO FROM CAUSALE WHERE ID = " + chiave),
              "-100:111");
    EXPECT_EQ(list("SELECT COUNT(*) FROM CAUSALE_MODULO WHERE ID_CAUSALE = " + chiave), "14");
    EXPECT_EQ(list("SELECT LIST(ID_PROGRESSIVO, ',') FROM PROGRESSIVO_CAUSALE_TMPL WHERE ID_CAUSALE = " + chiave),
              "FATTURE");
    EXPECT_EQ(list("SELECT LIST(ID_PROGRESSIVO || ':' || ANNO_PROGRESSIVO || ':' || ID_SOCIETA, ',') "
                   "FROM PROGRESSIVO_CAUSALE WHERE ID_CAUSALE = " + chiave),
              "FATTURE:2026:901");
    EXPECT_EQ(list("SELECT GEN_ID(GEN_CAUSALE_ID, 0) FROM RDB$DATABASE"), chiave.toStdString());
    EXPECT_EQ(list("SELECT LIST(ID || ':' || F_SCAD_ATTIVO || ':' || F_SCAD_SOGGETTO, ' ') FROM (SELECT * FROM "
                   "CAUSALE WHERE ID IN (104, 105) ORDER BY ID)"),
              "104:-1:1 105:0:-1");
    // a second run adds nothing
    setVersion("1.0.19.0");
    CDbPatcherAdministrator again;
    again.SetDbNextVer(ProgramVersion());
    ASSERT_EQ(again.PatchDB(), 1) << again.m_strError.toStdString();
    EXPECT_EQ(list("SELECT COUNT(*) FROM CAUSALE WHERE DESCRIZIONE = 'FATTURA DIFFERITA'"), "1");
    EXPECT_EQ(list("SELECT COUNT(*) FROM CAUSALE_MODULO WHERE ID_CAUSALE = " + chiave), "14");
}

// A database of 1.0.19 where key 109 holds a causal of the shop, with charts of two companies
// made from the shipped template (the invoice posting the customer, sales and output VAT) and
// one whose invoice the shop set to post otherwise: after the upgrade the deferred invoice, at
// the key it took, posts what the invoice posts in the template and in the two charts as
// shipped (the same ledger accounts, amounts and sides, and the accounting causal the invoice
// takes there), nothing in the third; a second run adds nothing.
TEST_F(DbPatcherAdministrator, TheDeferredInvoiceIsPostedAsTheInvoiceOnAnExistingDatabase) {
    ASSERT_NO_FATAL_FAILURE(bringBack(home(), "1.0.19.0"));
    ASSERT_EQ(version(), "1.0.19.0");
    const auto list = [this](const QString& sql) { return scalar(embedded(), sql); };
    execute(
        embedded(),
        {"INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (901, 'Alfa', 'Alfa')",
         "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (902, 'Beta', 'Beta')",
         "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO) VALUES (109, 'MIA CAUSALE', 'MIO DOCUMENTO')",
         "EXECUTE PROCEDURE GENERA_PIANO_CONTI_DA_TEMPLATE(1, 'Alfa 2026', 2026, 901)",
         "EXECUTE PROCEDURE GENERA_PIANO_CONTI_DA_TEMPLATE(1, 'Beta 2026', 2026, 902)",
         "EXECUTE PROCEDURE GENERA_PIANO_CONTI_DA_TEMPLATE(1, 'Alfa 2027', 2027, 901)"});
    const auto piano = [&list](const char* descrizione) {
        return list(QStringLiteral("SELECT ID FROM PIANO_DEI_CONTI WHERE DESCRIZIONE = '%1'")
                        .arg(QLatin1String(descrizione)));
    };
    const QString alfa = piano("Alfa 2026"), beta = piano("Beta 2026"), altro = piano("Alfa 2027");
    ASSERT_FALSE(alfa.isEmpty() || beta.isEmpty() || altro.isEmpty());
    execute(
        embedded(),
        {// Beta's invoice takes the sales causal of its chart
         "INSERT INTO CAUSALE_MAGAZZINO_CONTABILITA (ID_CAUSALE, ID_PIANO_DEI_CONTI, ID_CAUSALE_CONTABILITA) "
         "SELECT 101, " +
             beta + ", ID FROM CAUSALE_CONTABILITA WHERE ID_PIANO_DEI_CONTI = " + beta + " AND CODICE = 'FV'",
         // Alfa 2027's invoice posts its VAT to the purchases' VAT
         "UPDATE CONTO_CAUSALE_MAGAZZINO SET ID_CONTO_MAGAZZINO = 5 WHERE ID_CAUSALE = 101 AND "
         "ID_CONTO_MAGAZZINO = 6 AND ID_PIANO_DEI_CONTI = " +
             altro});
    ASSERT_EQ(list("SELECT COUNT(*) FROM CONTO_CAUSALE_MAGAZZINO WHERE ID_CAUSALE = 101"), "9");
    const QString ultima = list("SELECT MAX(ID) FROM CAUSALE");
    CDbPatcherAdministrator patcher;
    patcher.SetDbNextVer(ProgramVersion());
    ASSERT_EQ(patcher.PatchDB(), 1) << patcher.m_strError.toStdString();
    const QString differita = list("SELECT ID FROM CAUSALE WHERE DESCRIZIONE = 'FATTURA DIFFERITA'");
    ASSERT_EQ(differita, QString::number(ultima.toLong() + 1));

    // What a causal posts in a chart, as the posting reads it: account, amount, side, ledger
    // account; then the accounting causal it takes.
    const auto registra = [&list](const QString& causale, const QString& piano) {
        return list("SELECT LIST(X, ' ') FROM (SELECT CONTO_MAGAZZINO_ID || ':' || CONTO_IMPORTO_DOCUM_ID || "
                    "':' || "
                    "F_DARE_AVERE || ':' || COALESCE(CONTO_MASTRO_CODICE, '-') X FROM "
                    "CONTOMAGAZZINO_CAUSALE_MASTRO "
                    "WHERE CAUSALE_ID = " +
                    causale + " AND PIANO_DEI_CONTI_ID = " + piano +
                    " ORDER BY "
                    "CONTO_MAGAZZINO_ID DESC, CONTO_IMPORTO_DOCUM_ID)") +
               " / " +
               list("SELECT COALESCE(LIST(C.CODICE), '-') FROM CAUSALE_MAGAZZINO_CONTABILITA X JOIN "
                    "CAUSALE_CONTABILITA C ON C.ID = X.ID_CAUSALE_CONTABILITA WHERE X.ID_CAUSALE = " +
                    causale + " AND X.ID_PIANO_DEI_CONTI = " + piano);
    };
    EXPECT_EQ(registra("101", alfa), "6:2:A:11.02 3:3:D:05.01 2:1:A:13.01 / -");
    EXPECT_EQ(registra(differita, alfa), registra("101", alfa));
    EXPECT_EQ(registra(differita, beta), "6:2:A:11.02 3:3:D:05.01 2:1:A:13.01 / FV");
    EXPECT_EQ(registra(differita, altro), " / -") << "a chart the shop set up otherwise";
    const auto modello = [&list](const QString& causale) {
        return list(
            "SELECT LIST(X, ' ') FROM (SELECT ID_CONTO_MAGAZZINO || ':' || ID_CONTO_IMPORTO_DOCUMENTO || ':' "
            "|| F_DARE_AVERE X FROM CONTO_CAUSALE_MAGAZZINO_TMPL WHERE ID_CAUSALE = " +
            causale + " ORDER BY ID)");
    };
    EXPECT_EQ(modello(differita), "3:3:D 2:1:A 6:2:A");
    EXPECT_EQ(modello(differita), modello("101"));

    // a second run adds nothing
    setVersion("1.0.20.0");
    CDbPatcherAdministrator again;
    again.SetDbNextVer(ProgramVersion());
    ASSERT_EQ(again.PatchDB(), 1) << again.m_strError.toStdString();
    EXPECT_EQ(list("SELECT COUNT(*) FROM CONTO_CAUSALE_MAGAZZINO WHERE ID_CAUSALE = " + differita), "6");
    EXPECT_EQ(list("SELECT COUNT(*) FROM CONTO_CAUSALE_MAGAZZINO_TMPL WHERE ID_CAUSALE = " + differita), "3");
    EXPECT_EQ(list("SELECT COUNT(*) FROM CAUSALE_MAGAZZINO_CONTABILITA WHERE ID_CAUSALE = " + differita),
              "1");
}

// A document stored by 1.0.16 with a line imported with flag 2 (price with VAT 8,00, net price
// 7,27, 2 pieces at 10 %), valued then from the net price: 14,54 + 1,45, the document 97,83 with
// its other line of 74,40. After the upgrade its lines still add up to its stored amounts and
// its stock value is 14,54 again: the 1.0.20 script gives the line the flag 0 it was valued
// with, changes nothing else, and lists it. A document whose stored amounts follow the price
// with VAT (as 1.0.17 and later store a till's sale) keeps its flag 2.
TEST_F(DbPatcherAdministrator, AnIssuedDocumentOf1016KeepsItsAmountsAfterTheUpgrade) {
    ASSERT_NO_FATAL_FAILURE(bringBack(home()));
    CDbPatcherAdministrator toPrevious;
    toPrevious.SetDbNextVer(CStringVersion("1.0.16.0"));
    ASSERT_EQ(toPrevious.PatchDB(), 1) << toPrevious.m_strError.toStdString();
    ASSERT_EQ(version(), "1.0.16.0");
    const auto documento = [](int id, const char* netto, const char* iva, const char* totale) {
        return QStringLiteral("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO, "
                              "DATA_DOCUMENTO, DATA_MOVIMENTO, NUMERO, ANNO, SCONTO_EXTRA, TOTALE_IMPORTO, "
                              "TOTALE_IMPORTO_NETTO, TOTALE_NETTO_DOCUMENTO, TOTALE_IMPONIBILE, TOTALE_IVA, TOTALE) "
                              "VALUES (%1, 903, 901, 902, 902, '2016-03-05', '2016-03-05', %1, 2016, '0', '%2', "
                              "'%2', '%2', '%2', '%3', '%4')")
            .arg(id)
            .arg(QLatin1String(netto), QLatin1String(iva), QLatin1String(totale));
    };
    const auto riga = [](int id, int doc, const char* q, const char* p, const char* pi, int flag) {
        return QStringLiteral("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, PREZZO, "
                              "PREZZO_IVATO, ALIQUOTA_IVA, SCONTA_IVA, MOLTIPLICATORE_QTA, SCONTO_1, SCONTO_2, "
                              "SCONTO_3, SCONTO_4) VALUES (%1, %2, 'A', 'PIZZA', '%3', '%4', '%5', '10', %6, 1, "
                              "'0', '0', '0', '0')")
            .arg(id)
            .arg(doc)
            .arg(QLatin1String(q), QLatin1String(p), QLatin1String(pi))
            .arg(flag);
    };
    QStringList rows = kCaricoPizza;
    rows.removeLast(); // the documents below
    rows << documento(904, "88.94", "8.89", "97.83") << riga(905, 904, "2", "7.27", "8.00", 2)
         << riga(906, 904, "1", "74.40", "81.84", 1)
         // stored as a sale at the price with VAT is stored: 16,00 = 14,55 + 1,45
         << documento(914, "14.55", "1.45", "16.00") << riga(915, 914, "2", "7.27", "8.00", 2);
    execute(embedded(), rows);
    const auto valori = [this] {
        return scalar(embedded(), "SELECT LIST(X, ' ') FROM (SELECT V.ID || ':' || V.SCONTA_IVA || ':' || "
                                  "CAST(M.CARICATO_VAL AS NUMERIC(18,2)) X FROM VOCI_DOCUMENTO V JOIN "
                                  "MOVIMENTO_VOCE_DOCUMENTO M ON M.ID_VOCE_DOCUMENTO = V.ID WHERE V.ID_DOCUMENTO IN "
                                  "(904, 914) ORDER BY V.ID)");
    };
    ASSERT_EQ(valori(), "905:2:14.54 906:1:74.40 915:2:14.54") << "as 1.0.16 valued them";
    const QString righe = scalar(embedded(), "SELECT LIST(X, ' ') FROM (SELECT ID || QUANTITA || PREZZO || "
                                             "PREZZO_IVATO || ALIQUOTA_IVA X FROM VOCI_DOCUMENTO ORDER BY ID)");

    CDbPatcherAdministrator patcher;
    patcher.SetDbNextVer(ProgramVersion());
    ASSERT_EQ(patcher.PatchDB(), 1) << patcher.m_strError.toStdString();
    EXPECT_EQ(valori(), "905:0:14.54 906:1:74.40 915:2:14.55");
    EXPECT_EQ(scalar(embedded(), "SELECT LIST(X, ' ') FROM (SELECT ID || QUANTITA || PREZZO || PREZZO_IVATO || "
                                 "ALIQUOTA_IVA X FROM VOCI_DOCUMENTO ORDER BY ID)"),
              righe);
    // each document's lines, as the line routine values them, add up to its stored amounts
    // (the voucher rules' totals too)
    EXPECT_EQ(scalar(embedded(),
                     "SELECT LIST(X, ' ') FROM (SELECT D.ID || '=' || CAST(D.TOTALE_IMPORTO_NETTO AS NUMERIC(18,2)) "
                     "|| ':' || (SELECT CAST(SUM(CAST(P.NETTO AS NUMERIC(18,6))) AS NUMERIC(18,2)) FROM "
                     "VOCI_DOCUMENTO V LEFT JOIN P_VOCE_DOCUMENTO_IMPORTI(V.QUANTITA, V.QUANTITA_OMAGGIO, V.PREZZO, "
                     "V.SCONTO_1, V.SCONTO_2, V.SCONTO_3, V.SCONTO_4, '0', V.SCONTA_IVA, V.MOLTIPLICATORE_QTA, "
                     "V.ALIQUOTA_IVA, V.PREZZO_IVATO) P ON 1 = 1 WHERE V.ID_DOCUMENTO = D.ID) X FROM DOCUMENTO D "
                     "WHERE D.ID IN (904, 914) ORDER BY D.ID)"),
              "904=88.94:88.94 914=14.55:14.55");
    EXPECT_EQ(scalar(embedded(), "SELECT LIST(X, ' ') FROM (SELECT ID || ':' || CAST(TOTALE AS NUMERIC(18,2)) X "
                                 "FROM VOCI_DOCUMENTO_CALC WHERE ID IN (905, 915) ORDER BY ID)"),
              "905:15.99 915:16.00");

    // the script's log in the run's archive lists the line
    const QString extracted = home() + "/1.0.20.0.sql.log";
    for (const QString& archive : QDir(home() + "/log").entryList({"pchlogs_*.zip"}, QDir::Files)) {
        CUnzipper zip;
        QList<CUnzipper::Member> members;
        ASSERT_TRUE(zip.OpenZip(home() + "/log/" + archive));
        ASSERT_TRUE(zip.Members(members));
        for (int i = 0; i < members.size(); ++i) {
            if (members[i].name.endsWith("1.0.20.0.sql.log")) {
                ASSERT_TRUE(zip.ExtractMember(i, extracted));
            }
        }
        zip.CloseZip();
    }
    QFile text(extracted);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(text.readAll());
    EXPECT_TRUE(logged.contains("-- ID_DOCUMENTO=904; ID_VOCE=905; ID_ARTICOLO=PIZZA; QUANTITA=2; PREZZO=7.27; "
                                "PREZZO_IVATO=8.00; ALIQUOTA_IVA=10\n-- righe elencate: 1\n"))
        << logged.toStdString();

    // a second run changes nothing
    setVersion("1.0.19.0");
    CDbPatcherAdministrator again;
    again.SetDbNextVer(ProgramVersion());
    ASSERT_EQ(again.PatchDB(), 1) << again.m_strError.toStdString();
    EXPECT_EQ(valori(), "905:0:14.54 906:1:74.40 915:2:14.55");
}

// A load copied into a new load with "Trasforma in..." under 1.0.20 recorded the load as its
// lines' origin and moved nothing; a delivery note invoiced recorded its note. The 1.0.21 script
// posts the copy's lines again, so that they load their 50 pieces and 350,00, and leaves the
// invoice's line moving nothing (the note shipped it); a second run changes nothing.
TEST_F(DbPatcherAdministrator, TheLinesCopiedIntoTheirOwnCausalMoveTheirGoodsAfterTheUpgrade) {
    ASSERT_NO_FATAL_FAILURE(bringBack(home(), "1.0.20.0"));
    ASSERT_EQ(version(), "1.0.20.0");
    const auto documento = [](int id, int causale) {
        return QStringLiteral(
                   "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO, "
                   "DATA_DOCUMENTO, DATA_MOVIMENTO, NUMERO, ANNO) VALUES (%1, %2, 901, 902, 902, "
                   "'2026-03-05', '2026-03-05', %1, 2026)")
            .arg(id)
            .arg(causale);
    };
    const auto riga = [](int id, int documento, const char* quantita) {
        return QStringLiteral(
                   "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, PREZZO, "
                   "ALIQUOTA_IVA, ID_IVA, SCONTA_IVA, MOLTIPLICATORE_QTA, COEFFICIENTE_UM, SCONTO_1) "
                   "VALUES (%1, %2, 'A', 'PIZZA', '%3', '7', '22', '22', 1, 1, '1', '0')")
            .arg(id)
            .arg(documento)
            .arg(QLatin1String(quantita));
    };
    execute(
        embedded(),
        kCaricoPizza +
            QStringList{riga(905, 904, "50"), documento(906, 903), riga(907, 906, "50"),
                        "INSERT INTO VOCE_DOCUMENTO_ORIGINE (ID_VOCE_DOCUMENTO, ID_DOCUMENTO_ORIGINE) "
                        "VALUES (907, 904)",
                        "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_QUANTITA, F_ESIST_ATTUALE) "
                        "VALUES (910, 'DDT', 'DDT', -1, 1)",
                        "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VALORE, F_QUANTITA, "
                        "F_ESIST_ATTUALE) VALUES (911, 'FATTURA', 'FATTURA', -1, -1, 1)",
                        documento(912, 910), riga(913, 912, "6"), documento(914, 911), riga(915, 914, "6"),
                        "INSERT INTO VOCE_DOCUMENTO_ORIGINE (ID_VOCE_DOCUMENTO, ID_DOCUMENTO_ORIGINE) "
                        "VALUES (915, 912)"});
    const auto movimenti = [this] {
        return scalar(
            embedded(),
            "SELECT LIST(ID_VOCE_DOCUMENTO || ':' || CAST(CARICATO AS NUMERIC(18,3)) || '/' || "
            "CAST(SCARICATO AS NUMERIC(18,3)) || '/' || CAST(CARICATO_VAL AS NUMERIC(18,2)), ' ') "
            "FROM (SELECT * FROM MOVIMENTO_VOCE_DOCUMENTO WHERE ID_VOCE_DOCUMENTO BETWEEN 905 AND 915 "
            "ORDER BY ID_VOCE_DOCUMENTO)");
    };
    // as 1.0.20 left them: the copy moved nothing
    ASSERT_EQ(movimenti(), "905:50.000/0.000/350.00 913:0.000/6.000/0.00");
    CDbPatcherAdministrator patcher;
    patcher.SetDbNextVer(ProgramVersion());
    ASSERT_EQ(patcher.PatchDB(), 1) << patcher.m_strError.toStdString();
    const QString atteso = "905:50.000/0.000/350.00 907:50.000/0.000/350.00 913:0.000/6.000/0.00";
    EXPECT_EQ(movimenti(), atteso);
    setVersion("1.0.20.0");
    CDbPatcherAdministrator again;
    again.SetDbNextVer(ProgramVersion());
    ASSERT_EQ(again.PatchDB(), 1) << again.m_strError.toStdString();
    EXPECT_EQ(movimenti(), atteso);
}

} // namespace

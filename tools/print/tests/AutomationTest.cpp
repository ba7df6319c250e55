// The automation server in a real corvaBizPrint process, driven through IDorvoPrint while
// this process holds the embedded database: the report's data come through the client.
#include "dblib/CODBCRecordset.h"
#include "framework/print/automation/CDorvoPrintChannel.h"
#include "framework/print/automation/IDorvoPrint.h"
#include "platform/CConnectionLoss.h"
#include "platform/CDBException.h"
#include "platform/testing/CTestFirebirdServer.h"
#include "tools/print/tests/PrintFixture.h"
#include "tools/print/tests/PrintProgramCopy.h"
#include <QElapsedTimer>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class Automation : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        m_copy = std::make_unique<CPrintProgramCopy>(home(), CORVABIZ_PRINT, CORVABIZ_PRINT_DRIVER, CORVABIZ_BIN_DIR);
        m_program = QFileInfo(m_copy->Program()).path();
        m_runtime = m_copy->Runtime();
    }
    void TearDown() override {
        m_clients.clear();
        m_copy.reset();
        PrintFixture::TearDown();
    }

    QStringList state() const { return m_copy->State(); }
    QStringList lines(const QString& prefix) const { return m_copy->Lines(prefix); }
    QStringList log() const { return m_copy->Log(); }
    qint64 serverPid() const { return m_copy->Pid(); }
    void command(const QString& text) { m_copy->Command(text); }
    static bool waitFor(const std::function<bool()>& condition, int ms = 30000) {
        return CPrintProgramCopy::WaitFor(condition, ms);
    }
    IDorvoPrint& client() {
        m_clients.push_back(std::make_unique<IDorvoPrint>());
        CDorvoAutomationException error;
        EXPECT_TRUE(m_clients.back()->CreateDispatch("DorvoPrint.Document", &error))
            << error.GetErrorMessage().toStdString();
        return *m_clients.back();
    }
    QString writeTemplate(const QString& name, const QString& sets, const QString& body) {
        const QString path = QDir(m_reports).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(templateDocument(head(sets) + body).toUtf8());
        return path;
    }

    std::unique_ptr<CPrintProgramCopy> m_copy;
    QString m_program;
    QString m_runtime;
    std::vector<std::unique_ptr<IDorvoPrint>> m_clients;
};

TEST_F(Automation, SequenceReachesTheReportThroughTheClient) {
    const QString path = writePages(3);
    IDorvoPrint& print = client();
    ASSERT_TRUE(print.IsConnected());
    EXPECT_TRUE(print.SetReportTitle("Elenco di prova"));
    EXPECT_TRUE(print.SetParam("p_dsn", m_dsn));
    EXPECT_TRUE(print.SetParam("p_titolo", "Estate"));
    EXPECT_TRUE(print.Create(path));
    EXPECT_EQ(print.GetPageCount(), 0) << "no layout yet";
    EXPECT_TRUE(print.Finalize());
    EXPECT_EQ(print.GetPageCount(), 3);
    EXPECT_EQ(print.GetStatementsRun(), 1);
    // The driver writes the state every 100 ms: a snapshot of before the layout may come first.
    const QStringList expected{"Elenco di prova\t3\tElenco di prova\tp_titolo=Estate"};
    EXPECT_TRUE(waitFor([&] { return lines("DOC ") == expected; })) << state().join('\n').toStdString();
    EXPECT_EQ(lines("ROW "), (QStringList{"riga 1", "riga 2", "riga 3"}));
    // Hidden until Visible; false hides the whole program again.
    EXPECT_EQ(lines("FRAME "), QStringList{"0"});
    EXPECT_FALSE(print.GetVisible());
    print.SetVisible(true);
    EXPECT_TRUE(print.GetVisible());
    EXPECT_TRUE(waitFor([this] { return lines("FRAME ") == QStringList{"1"}; }));
    print.SetVisible(false);
    EXPECT_TRUE(waitFor([this] { return lines("FRAME ") == QStringList{"0"}; }));

    // A template that does not load answers false with the engine's reason.
    const QString missing = QDir(m_reports).filePath("manca.xml");
    try {
        print.Create(missing);
        ADD_FAILURE() << "a missing template was accepted";
    } catch (const CDorvoAutomationException& e) {
        EXPECT_EQ(e.m_strSource, "DorvoPrint.Document");
        EXPECT_FALSE(e.m_strDescription.isEmpty());
        EXPECT_TRUE(e.GetErrorMessage().startsWith("DorvoPrint.Document - ")) << e.GetErrorMessage().toStdString();
    }
    // Finalize without a template says so too.
    EXPECT_THROW(print.Finalize(), CDorvoAutomationException);
}

TEST_F(Automation, MasterRowsWithTheirDetailAndNoWrites) {
    for (int id = 1; id <= 3; ++id)
        addRow(id, "A", "x", QStringLiteral("riga %1").arg(id), 1.0, id, QStringLiteral("%1.125").arg(id));
    const QString master = writeTemplate(
        "dettaglio.xml",
        set("testa", "SELECT ID, NOME, PREZZO FROM R_RIGHE ORDER BY ID") +
            set("righe", "SELECT NOME AS SOTTONOME FROM R_RIGHE WHERE ID <= @testa.id ORDER BY ID"),
        "<body><datasection set=\"testa\"><data set=\"testa\" field=\"nome\" height=\"40\"/>"
        "<data set=\"testa\" field=\"prezzo\" height=\"40\"/>"
        "<forset set=\"righe\" rowheight=\"30\"><data set=\"righe\" field=\"sottonome\" height=\"20\"/></forset>"
        "</datasection></body>");
    IDorvoPrint& print = client();
    print.SetParam("p_dsn", m_dsn);
    ASSERT_TRUE(print.Create(master));
    ASSERT_TRUE(print.Finalize());
    EXPECT_EQ(print.GetStatementsRun(), 4); // the master, then the detail once a master row
    ASSERT_TRUE(waitFor([this] { return lines("ROW ").size() == 3; }));
    EXPECT_EQ(lines("ROW "), (QStringList{"riga 1|1.125|riga 1", "riga 2|2.125|riga 1|riga 2",
                                          "riga 3|3.125|riga 1|riga 2|riga 3"}));

    // A statement that would write is refused by the client; nothing changes.
    const QString update = writeTemplate("scrive.xml", set("righe", "UPDATE R_RIGHE SET NOME = 'cambiato'"),
                                         "<body><datasection set=\"righe\"><text>x</text></datasection></body>");
    ASSERT_TRUE(print.Create(update));
    try {
        print.Finalize();
        ADD_FAILURE() << "the layout over an UPDATE succeeded";
    } catch (const CDorvoAutomationException& e) {
        EXPECT_TRUE(e.m_strDescription.contains("Istruzione rifiutata")) << e.m_strDescription.toStdString();
    }
    EXPECT_EQ(print.GetStatementsRefused(), 1);
    CODBCRecordset check(&db());
    check.Open(CRecordset::snapshot, "SELECT COUNT(*) AS N FROM R_RIGHE WHERE NOME = 'cambiato'", CRecordset::readOnly);
    EXPECT_EQ(check.Field(0).AsLong(), 0);
}

// Through the server: the statements that run other statements through EXECUTE (a block with
// EXECUTE STATEMENT, FOR EXECUTE STATEMENT, a procedure) are refused before the engine runs
// them and the sequence keeps its value; a WITH ... SELECT is read.
TEST_F(Automation, OnlyAQueryReachesTheEngine) {
    addRow(1, "A", "x", "riga 1", 1.0, 1);
    db().ExecuteSQL("CREATE SEQUENCE G_STAMPA");
    db().ExecuteSQL("CREATE PROCEDURE P_AVANZA AS DECLARE N BIGINT; BEGIN N = GEN_ID(G_STAMPA, 1000); END");
    const auto value = [this] {
        CODBCRecordset check(&db());
        check.Open(CRecordset::snapshot, "SELECT GEN_ID(G_STAMPA, 0) AS N FROM RDB$DATABASE",
                   CRecordset::readOnly);
        return check.Field(0).AsLong();
    };
    const long before = value();
    IDorvoPrint& print = client();
    print.SetParam("p_dsn", m_dsn);
    const char* const refused[] = {
        "EXECUTE BLOCK RETURNS (NOME BIGINT) AS BEGIN EXECUTE STATEMENT 'SELECT GEN_ID(G_STAMPA, 1000) FROM "
        "RDB$DATABASE' INTO :NOME; SUSPEND; END",
        "EXECUTE BLOCK RETURNS (NOME BIGINT) AS BEGIN FOR EXECUTE STATEMENT 'SELECT GEN_ID(G_STAMPA, 1000) FROM "
        "RDB$DATABASE' INTO :NOME DO SUSPEND; END",
        "EXECUTE PROCEDURE P_AVANZA",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        const QString path = writeTemplate("esegue.xml", set("righe", sql),
                                           "<body><datasection set=\"righe\"><text>x</text></datasection></body>");
        ASSERT_TRUE(print.Create(path));
        try {
            print.Finalize();
            ADD_FAILURE() << "the layout succeeded";
        } catch (const CDorvoAutomationException& e) {
            EXPECT_TRUE(e.m_strDescription.contains("solo interrogazioni SELECT o WITH"))
                << e.m_strDescription.toStdString();
        }
        EXPECT_EQ(value(), before);
    }
    EXPECT_EQ(print.GetStatementsRefused(), 3);

    const QString with = writeTemplate(
        "con.xml", set("righe", "WITH T AS (SELECT NOME FROM R_RIGHE) SELECT NOME FROM T"),
        "<body><datasection set=\"righe\"><data set=\"righe\" field=\"nome\" height=\"40\"/></datasection></body>");
    ASSERT_TRUE(print.Create(with));
    EXPECT_TRUE(print.Finalize());
    EXPECT_EQ(print.GetStatementsRefused(), 3);
    EXPECT_EQ(value(), before);
}

// Through the server: a layout over a SELECT that moves a sequence, itself or through a routine,
// is refused and the sequences keep their values, whatever reading of the text could hide it
// (a number the engine ends before a name or a q'' text, the chart generator under a quoted
// name with a blank after it, the words in a literal, a comment or a longer name); two
// statements are refused; the version procedure, which only reads, and a SELECT closed by ";"
// print.
TEST_F(Automation, ASequenceIsNeverMovedByAPrint) {
    addRow(1, "A", "x", "riga 1", 1.0, 1);
    db().ExecuteSQL("CREATE SEQUENCE G_STAMPA");
    db().ExecuteSQL("CREATE TABLE R_SEQ (ID INTEGER, GEN_IDX VARCHAR(40))");
    db().ExecuteSQL("INSERT INTO R_SEQ VALUES (1, 'GEN_ID(G_STAMPA, 1)')");
    // Routines that move it (a read-only transaction refuses their writes, not their sequences).
    db().ExecuteSQL("CREATE PROCEDURE P_SELEZIONA RETURNS (N BIGINT) AS BEGIN N = GEN_ID(G_STAMPA, 5); SUSPEND; END");
    db().ExecuteSQL("CREATE FUNCTION F_AVANZA RETURNS BIGINT AS BEGIN RETURN GEN_ID(G_STAMPA, 10); END");
    const auto value = [this] {
        CODBCRecordset check(&db());
        check.Open(CRecordset::snapshot,
                   "SELECT GEN_ID(G_STAMPA, 0) || ' ' || GEN_ID(GEN_PIANO_DEI_CONTI_ID, 0) || ' ' || "
                   "GEN_ID(GEN_DOCUMENTO_ID, 0) || ' ' || (SELECT COUNT(*) FROM PIANO_DEI_CONTI) AS N FROM "
                   "RDB$DATABASE",
                   CRecordset::readOnly);
        return check.Field(0).AsString();
    };
    const QString before = value();
    IDorvoPrint& print = client();
    print.SetParam("p_dsn", m_dsn);
    const char* const refused[] = {
        "SELECT GEN_ID(G_STAMPA, 1) AS NOME FROM RDB$DATABASE",
        "SELECT NEXT VALUE FOR G_STAMPA AS NOME FROM RDB$DATABASE",
        "SELECT 1 AS [--], GEN_ID(G_STAMPA, 1000) AS NOME FROM RDB$DATABASE",
        "SELECT N AS NOME FROM P_SELEZIONA",
        "SELECT F_AVANZA() AS NOME FROM RDB$DATABASE",
        "SELECT ID AS NOME FROM GENERA_PIANO_CONTI_DA_TEMPLATE(1, 'x', 2099, 1)",
        "SELECT FIRST 1GEN_ID(GEN_DOCUMENTO_ID, 1000) AS NOME FROM RDB$DATABASE",
        "SELECT FIRST 1NEXT VALUE FOR GEN_DOCUMENTO_ID AS NOME FROM RDB$DATABASE",
        "SELECT SKIP 0GEN_ID(GEN_DOCUMENTO_ID, 1000) AS NOME FROM RDB$DATABASE",
        "SELECT FIRST 1q'!'!', GEN_ID(GEN_DOCUMENTO_ID, 1000) AS NOME FROM RDB$DATABASE",
        "SELECT ID AS NOME FROM \"GENERA_PIANO_CONTI_DA_TEMPLATE \"(1, 'x', 2099, 1)",
        "SELECT GEN_IDX AS NOME /* NEXT VALUE FOR G_STAMPA */ FROM R_SEQ",
        "SELECT NOME FROM R_RIGHE; SELECT NOME FROM R_RIGHE",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        const QString path =
            writeTemplate("sequenza.xml", set("righe", sql),
                          "<body><datasection set=\"righe\"><text>x</text></datasection></body>");
        ASSERT_TRUE(print.Create(path));
        try {
            print.Finalize();
            ADD_FAILURE() << "the layout over " << sql << " succeeded";
        } catch (const CDorvoAutomationException& e) {
            EXPECT_TRUE(e.m_strDescription.contains("Istruzione rifiutata"))
                << e.m_strDescription.toStdString();
        }
        EXPECT_EQ(value(), before);
    }
    EXPECT_EQ(print.GetStatementsRefused(), int(std::size(refused)));

    for (const char* sql :
         {"SELECT VERSIONE AS NOME FROM SP_DORVO_GET_VERSION", "SELECT NOME FROM R_RIGHE;"}) {
        SCOPED_TRACE(sql);
        const QString reads =
            writeTemplate("legge.xml", set("righe", sql),
                          "<body><datasection set=\"righe\"><data set=\"righe\" field=\"nome\" "
                          "height=\"40\"/></datasection></body>");
        ASSERT_TRUE(print.Create(reads));
        EXPECT_TRUE(print.Finalize());
    }
    EXPECT_EQ(print.GetStatementsRefused(), int(std::size(refused)));
    EXPECT_EQ(value(), before);
}

// What the engine holds on the database: attachments and transactions of every connection
// (this reading's own transaction included, the same each time).
QPair<qint64, qint64> engineHolds(CDatabase& db) try {
    CODBCRecordset holds(&db);
    holds.Open(CRecordset::snapshot,
               "SELECT (SELECT COUNT(*) FROM MON$ATTACHMENTS), (SELECT COUNT(*) FROM MON$TRANSACTIONS) "
               "FROM RDB$DATABASE",
               CRecordset::readOnly);
    return {holds.Field(0).AsLong(), holds.Field(1).AsLong()};
} catch (const CDBException& e) {
    ADD_FAILURE() << e.m_strError.toStdString();
    return {};
}

TEST_F(Automation, OneLayoutReadsOneSnapshotAndHoldsNothingAfter) {
    for (int id = 1; id <= 3; ++id)
        addRow(id, "A", "x", QStringLiteral("riga %1").arg(id), 1.0, id);
    const QString path = writeTemplate(
        "istantanea.xml",
        set("testa", "SELECT ID, NOME FROM R_RIGHE WHERE ID <= 3 ORDER BY ID") +
            set("righe", "SELECT COUNT(*) AS N FROM R_RIGHE"),
        "<body><datasection set=\"testa\"><data set=\"testa\" field=\"nome\" height=\"40\"/>"
        "<forset set=\"righe\" rowheight=\"30\"><data set=\"righe\" field=\"n\" height=\"20\"/></forset>"
        "</datasection></body>");
    const QPair<qint64, qint64> before = engineHolds(db());
    IDorvoPrint& print = client();
    print.SetParam("p_dsn", m_dsn);
    ASSERT_TRUE(print.Create(path));
    // Once the master rows are read, this program saves a row: the layout's details, read
    // later, do not see it; the save is this program's own and stays.
    bool saved = false;
    bool inLayout = false;
    QObject::connect(&print, &IDorvoPrint::StatementRun, [&](const QString& sql) {
        if (saved || !sql.contains("ORDER BY ID"))
            return;
        addRow(10, "A", "x", "salvata durante la stampa", 1.0, 10);
        saved = true;
        inLayout = print.IsInLayout();
    });
    ASSERT_TRUE(print.Finalize());
    EXPECT_TRUE(saved);
    EXPECT_TRUE(inLayout);
    EXPECT_EQ(print.GetStatementsRun(), 4);
    ASSERT_TRUE(waitFor([this] { return lines("ROW ").size() == 3; })) << state().join('\n').toStdString();
    EXPECT_EQ(lines("ROW "), (QStringList{"riga 1|3", "riga 2|3", "riga 3|3"}));
    // The layout's connection and its transaction are gone; the saved row is there.
    EXPECT_FALSE(print.IsInLayout());
    EXPECT_EQ(engineHolds(db()), before);
    CODBCRecordset check(&db());
    check.Open(CRecordset::snapshot, "SELECT COUNT(*) AS N FROM R_RIGHE", CRecordset::readOnly);
    EXPECT_EQ(check.Field(0).AsLong(), 4);

    // The next layout reads a snapshot of its own.
    ASSERT_TRUE(print.Create(path));
    ASSERT_TRUE(print.Finalize());
    EXPECT_TRUE(waitFor([this] { return lines("ROW ").contains("riga 1|4"); })) << state().join('\n').toStdString();
    EXPECT_EQ(engineHolds(db()), before);

    // The server gone in the middle of a layout: its reads end with it.
    const qint64 pid = serverPid();
    ASSERT_TRUE(m_copy->IsProgram(pid)) << pid;
    QObject::disconnect(&print, &IDorvoPrint::StatementRun, nullptr, nullptr);
    QObject::connect(&print, &IDorvoPrint::StatementRun, [&](const QString& sql) {
        if (sql.contains("ORDER BY ID")) {
            inLayout = print.IsInLayout();
            if (m_copy->IsProgram(pid))
                ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
    });
    inLayout = false;
    ASSERT_TRUE(print.Create(path));
    EXPECT_THROW(print.Finalize(), CDorvoAutomationException);
    EXPECT_TRUE(inLayout);
    EXPECT_FALSE(print.IsInLayout());
    EXPECT_EQ(engineHolds(db()), before);
}

// The database server restarts in the middle of a layout, and the layout's next statement (a
// detail's) attaches its connection again: the master set, cut off in its rows, makes the print
// fail with the lost connection's message; it never prints as if its rows had ended.
TEST_F(Automation, AMasterSetCutOffByARestartFailsThePrint) {
    CTestFirebirdServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    const QString path = server.CopyTemplateDatabase();
    ASSERT_FALSE(path.isEmpty());
    CConnectionLoss::Restored();
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    app->GetConnection()->Disconnect();
    writeIni(
        QStringLiteral("[Default]\nModo=server\ndbhost=%1\ndatabase=%2\ndbusername=SYSDBA\ndbpassword=%3\n"
                       "RootDirectory=%4\n")
            .arg(server.HostAndPort(), path, server.Password(), home())
            .toUtf8());
    ASSERT_TRUE(app->GetRegistry()->Initialize());
    ASSERT_TRUE(app->GetConnection()->Connect(QString()));
    CDatabase* own = app->GetConnection()->GetDatabase();
    own->ExecuteSQL("CREATE TABLE R_RIGHE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60))");
    own->ExecuteSQL("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 600) DO BEGIN "
                    "INSERT INTO R_RIGHE (ID, NOME) VALUES (:I, 'riga ' || :I); I = I + 1; END END");
    const QString tmpl = writeTemplate(
        "riavvio.xml",
        set("testa", "SELECT ID, NOME FROM R_RIGHE ORDER BY ID") +
            set("righe", "SELECT COUNT(*) AS N FROM R_RIGHE WHERE ID <= @testa.id"),
        "<body><datasection set=\"testa\"><data set=\"testa\" field=\"nome\" height=\"40\"/>"
        "<forset set=\"righe\" rowheight=\"30\"><data set=\"righe\" field=\"n\" height=\"20\"/></forset>"
        "</datasection></body>");
    IDorvoPrint& print = client();
    print.SetParam("p_dsn", app->GetConnection()->GetDefaultDSNString(QString()));
    ASSERT_TRUE(print.Create(tmpl));
    // Once the master's first rows are sent the server restarts; the program's next statement
    // finds its connection gone.
    bool restarted = false;
    QObject::connect(&print, &IDorvoPrint::StatementRun, [&](const QString& sql) {
        if (restarted || !sql.contains("ORDER BY ID"))
            return;
        restarted = true;
        server.StopServer();
        EXPECT_TRUE(server.StartAgain()) << server.Error().toStdString();
        EXPECT_THROW(own->ExecuteSQL("DELETE FROM R_RIGHE WHERE 1 = 0"), CDBException);
    });
    bool printed = true;
    QString why;
    try {
        printed = print.Finalize();
    } catch (const CDorvoAutomationException& e) {
        printed = false;
        why = e.m_strDescription;
    }
    EXPECT_TRUE(restarted);
    EXPECT_FALSE(printed) << "printed " << lines("ROW ").size() << " rows";
    EXPECT_TRUE(why.contains("La connessione alla base dati si è interrotta")) << why.toStdString();
    EXPECT_FALSE(print.IsInLayout());
    app->GetConnection()->Disconnect();
    CConnectionLoss::Restored();
}

TEST_F(Automation, ReloadReadsThroughTheClientUntilItCloses) {
    const QString path = writePages(2);
    IDorvoPrint& print = client();
    print.SetReportTitle("Ricarica");
    print.SetParam("p_dsn", m_dsn);
    ASSERT_TRUE(print.Create(path));
    ASSERT_TRUE(print.Finalize());
    print.SetVisible(true);
    ASSERT_TRUE(waitFor([this] { return lines("ROW ").size() == 2; }));
    // F5 in the program: the client answers from its event loop.
    addRow(3, "A", "x", "riga 3", 1.0, 3);
    command("reload");
    EXPECT_TRUE(waitFor([this] { return lines("ROW ").size() == 3; })) << state().join('\n').toStdString();
    EXPECT_EQ(print.GetStatementsRun(), 2);
    // (its layout ended: no snapshot stays open while this program goes on)
    EXPECT_TRUE(waitFor([&print] { return !print.IsInLayout(); }));

    // The client gone, the shown document stays and a reload says why it cannot.
    const qint64 pid = serverPid();
    m_clients.clear();
    waitFor([] { return false; }, 1500); // the program notices the client went
    command("reload");
    EXPECT_TRUE(waitFor([this] {
        return log().contains(
            "MESSAGE Impossibile ricaricare il documento: il programma che lo ha creato è stato chiuso.");
    })) << log().join('\n').toStdString();
    EXPECT_EQ(lines("ROW ").size(), 3);
    EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0) << "a shown program stays";
}

TEST_F(Automation, OneInstanceServesEveryClientOfTheUserOnly) {
    IDorvoPrint& first = client();
    IDorvoPrint& second = client();
    first.SetReportTitle("Primo");
    second.SetReportTitle("Secondo");
    ASSERT_TRUE(waitFor([this] { return lines("DOC ").size() == 2; })) << state().join('\n').toStdString();
    const qint64 pid = serverPid();
    ASSERT_GT(pid, 0);

    // The socket and its folder are the user's alone.
    struct stat folder {};
    struct stat socket {};
    const QString path = DorvoPrintProtocol::SocketPath();
    ASSERT_EQ(QFileInfo(path).path(), QDir(m_runtime).filePath("corvaBiz"));
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(path).path()).constData(), &folder), 0);
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &socket), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(socket.st_mode & 0777, 0600u);
    EXPECT_TRUE(S_ISSOCK(socket.st_mode));

    // A second start for automation finds the running one and ends.
    QProcess again;
    again.start(m_program + "/corvaBizPrint", {"-automation"});
    ASSERT_TRUE(again.waitForFinished(30000));
    EXPECT_NE(again.exitCode(), 0);
    EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0);

    // Hidden documents go with their clients; the program with the last one.
    m_clients.erase(m_clients.begin());
    EXPECT_TRUE(waitFor([this] { return lines("DOC ").size() == 1; }));
    EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0);
    m_clients.clear();
    EXPECT_TRUE(waitFor([pid] { return ::kill(static_cast<pid_t>(pid), 0) != 0; }));
}

TEST_F(Automation, AFileOnTheCommandLineOpens) {
    // An absolute path (it begins with "/", as a flag would) after the configuration's name.
    const QString path = writeTemplate("testo.xml", QString(),
                                       "<body><reportheader height=\"100\"><text width=\"900\" height=\"50\">"
                                       "Solo testo</text></reportheader></body>");
    QProcess program;
    program.start(m_copy->Program(), {"/conf", "Default", path});
    ASSERT_TRUE(program.waitForStarted(10000));
    EXPECT_TRUE(waitFor([this] { return lines("FRAME ") == QStringList{"1"} && !lines("DOC ").isEmpty(); }))
        << state().join('\n').toStdString();
    const QStringList docs = lines("DOC ");
    ASSERT_EQ(docs.size(), 1);
    EXPECT_TRUE(docs.first().startsWith("testo.xml\t")) << docs.first().toStdString();
    EXPECT_TRUE(log().isEmpty()) << log().join('\n').toStdString();
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(20000));
}

} // namespace

/*
 * Checks how a report declares its connections, sets and groups from a template, and which
 * statements its sets agree to run. Most tests write a small template through the fixture, load it
 * and look at the recordsets; a statement is judged when its set is opened, not when the template
 * is loaded. The refusal tests compare the database's sequences, and in one of them row counts
 * too, before and after, since an error alone would not prove that nothing ran. The last two tests
 * pass the statements of the shipped templates to CReportStatement::Refusal, with and without a
 * database.
 */
#include "dblib/CODBCRecordset.h"
#include "platform/CReportStatement.h"
#include "platform/CDBException.h"
#include "reporting/CDREFunction.h"
#include "reporting/CDREGroup.h"
#include "reporting/IDatasource.h"
#include "reporting/RODBCRecordset.h"
#include "reporting/tests/ReportFixture.h"

#include <QDirIterator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

class ReportDatasource : public ReportFixture {};

} // namespace

// The connection text reaches the report as the parameter "p_dsn". It has to be the
// configuration's text as a whole: one that only begins with it is refused as well.
TEST_F(ReportDatasource, OnlyTheConfigurationsOwnConnectionTextConnects) {
    addRow(1, "A", "x", "uno", 1.0, 1);
    const struct {
        const char* what;
        QString dsn;
        bool connects;
    } cases[] = {
        {"the configuration's text", m_dsn, true},
        {"another database", "DBNAME=" + home() + "/altro.fdb;UID=SYSDBA;PWD=masterkey", false},
        {"the configuration's text with a password", m_dsn + "PWD=masterkey;", false},
        {"empty", QString(), false},
    };
    for (const auto& c : cases) {
        // The message list belongs to the fixture and is shared by all cases, so each starts with
        // an empty one.
        m_messages.Clear();
        CDorvoReportEx report;
        report.SetParam("p_dsn", c.dsn);
        // CreateReport succeeds in every case: a refused connection leaves the report without the
        // datasource and its set, but does not fail it.
        ASSERT_TRUE(
            report.CreateReport(writeTemplate("ds.xml", head(set("righe", "SELECT NOME FROM R_RIGHE")))))
            << c.what;
        IRecordset* righe = report.GetRecordset("righe");
        if (c.connects) {
            EXPECT_EQ(m_messages.Count(), 0) << c.what;
            ASSERT_NE(report.GetDatasource("db"), nullptr) << c.what;
            EXPECT_TRUE(report.GetDatasource("db")->IsOpen());
            ASSERT_NE(righe, nullptr);
            ASSERT_TRUE(righe->Open(nullptr));
            EXPECT_EQ(righe->GetField("nome")->AsString(), "uno");
            continue;
        }
        EXPECT_EQ(report.GetDatasource("db"), nullptr) << c.what;
        EXPECT_EQ(righe, nullptr) << c.what;
        // One refusal gives two messages, in this order: the connection that was not made, then
        // the set that names the missing datasource.
        ASSERT_EQ(m_messages.Count(), 2) << c.what;
        EXPECT_EQ(m_messages.Requests().at(0).text, "Impossibile stabilire la connessione al datasource db");
        EXPECT_EQ(m_messages.Requests().at(1).text, "Datasource db non trovato");
    }
}

// One template covers the reading rules: line breaks and blanks in a query or function, names in
// mixed case, a function that cannot be read, and a group without fields.
TEST_F(ReportDatasource, QueriesAndGroupsAreDeclaredAsWritten) {
    auto report = load(head(
        "<set id=\"righe\" datasource=\"db\"><query>\r\n  SELECT CATEGORIA,\r\n VALORE\n  FROM R_RIGHE  "
        "\n</query>"
        "<group name=\"cat\"><field name=\"categoria\"/><function name=\"tot\">\r\n sum ( valore ) "
        "\n</function>"
        "<function name=\"Quanti\">COUNT(VALORE)</function><function name=\"ultimo\">TOTAL(VALORE)</function>"
        "<function name=\"rotto\">SUM VALORE</function></group>"
        "<group name=\"Sotto\"><field name=\"SOTTO\"/></group></set>"
        "<set id=\"altro\" datasource=\"db\"><query>SELECT 1 FROM RDB$DATABASE</query>"
        "<group name=\"terzo\"/></set>"));
    IRecordset* righe = report->GetRecordset("righe");
    ASSERT_NE(righe, nullptr);
    // Only the ends are trimmed and line breaks become blanks. CR LF and one blank come out as two
    // blanks, LF and two blanks as three; blanks inside the text are not merged.
    EXPECT_EQ(righe->m_strQuery, "SELECT CATEGORIA,  VALORE   FROM R_RIGHE");
    EXPECT_EQ(righe->m_pReport, report.get());
    ASSERT_EQ(righe->m_arrGroups.size(), 2);
    // The set holds its own two groups, while the report lists those of all sets, in the order of
    // the template.
    ASSERT_EQ(report->GetGroups().size(), 3);
    CDREGroup* cat = report->GetGroups().at(0);
    EXPECT_EQ(cat, righe->m_arrGroups.at(0));
    EXPECT_EQ(cat->m_strName, "CAT");
    EXPECT_EQ(cat->m_pRecordset, righe);
    EXPECT_EQ(cat->m_pReport, report.get());
    EXPECT_EQ(cat->m_mapKeys.keys(), QStringList{"CATEGORIA"});
    // The keys come in alphabetical order, not in the template's order (tot, Quanti, ultimo,
    // rotto).
    EXPECT_EQ(cat->m_mapFunctions.keys(), (QStringList{"QUANTI", "ROTTO", "TOT", "ULTIMO"}));
    const CDREFunction* tot = cat->FindFunction("TOT");
    // " sum ( valore ) " is read whatever its case and blanks, and the argument is stored in upper
    // case.
    EXPECT_EQ(tot->m_nKind, CDREFunction::kSum);
    EXPECT_EQ(tot->m_strArgument, "VALORE");
    // The function keeps its name as the template writes it; only the key it is filed under is in
    // upper case.
    EXPECT_EQ(tot->m_strName, "tot");
    EXPECT_EQ(tot->m_pGroup, cat);
    EXPECT_EQ(tot->m_pRecordset, righe);
    EXPECT_EQ(cat->FindFunction("QUANTI")->m_nKind, CDREFunction::kCount);
    // TOTAL is neither SUM nor COUNT and gives the last value.
    EXPECT_EQ(cat->FindFunction("ULTIMO")->m_nKind, CDREFunction::kLast);
    // Without parentheses the definition is not read: last value of no column.
    EXPECT_EQ(cat->FindFunction("ROTTO")->m_nKind, CDREFunction::kLast);
    EXPECT_TRUE(cat->FindFunction("ROTTO")->m_strArgument.isEmpty());
    EXPECT_EQ(cat->FindFunction("tot"), nullptr); // filed under the upper-case name
    EXPECT_EQ(report->FindGroup("SOTTO"), righe->m_arrGroups.at(1));
    // A group without any field is declared all the same.
    EXPECT_EQ(report->FindGroup("TERZO"), report->GetRecordset("altro")->m_arrGroups.at(0));
    // The search compares case: groups are filed in upper case, so the template's own spelling
    // finds nothing.
    EXPECT_EQ(report->FindGroup("Sotto"), nullptr);
}

// DoCleanupDataSources takes down sets, datasources and groups together, even while a set is open.
// The table is dropped at the end because that needs every other use of it to be over.
TEST_F(ReportDatasource, SetsAndConnectionsCloseWithTheCleanUp) {
    addRow(1, "A", "x", "uno", 1.0, 1);
    auto report = load(head(set("righe", "SELECT NOME FROM R_RIGHE")));
    IRecordset* righe = report->GetRecordset("righe");
    ASSERT_TRUE(righe->Open(nullptr));
    // A second Open on an open set reports false and does not start the set again.
    EXPECT_FALSE(righe->Open(nullptr)); // already open
    report->DoCleanupDataSources();
    EXPECT_EQ(report->GetRecordset("righe"), nullptr);
    EXPECT_EQ(report->GetDatasource("db"), nullptr);
    EXPECT_TRUE(report->GetGroups().isEmpty());
    // Nothing of the report holds the file: a statement that needs it alone works.
    db().ExecuteSQL("DROP TABLE R_RIGHE");
}

// A query of blanks is trimmed to nothing. The set is still declared, but Open returns false
// without an exception, and reading a field gives a null pointer or an empty text.
TEST_F(ReportDatasource, AnEmptyStatementDoesNotOpen) {
    auto report = load(head("<set id=\"vuoto\" datasource=\"db\"><query>  </query></set>"));
    IRecordset* vuoto = report->GetRecordset("vuoto");
    ASSERT_NE(vuoto, nullptr);
    EXPECT_FALSE(vuoto->Open(nullptr));
    EXPECT_FALSE(vuoto->IsOpen());
    EXPECT_EQ(vuoto->GetField("X"), nullptr);
    EXPECT_TRUE(report->RetrieveData("vuoto", "X", "", 0).isEmpty());
}

// A template's statement is one SELECT or WITH: the three ways of running other statements
// through EXECUTE, a second statement and a sequence moved by a SELECT are refused before they
// run, and the sequence keeps its value; a WITH ... SELECT and a SELECT with the words in a
// comment and a literal read.
TEST_F(ReportDatasource, OnlyAQueryOfItsOwnRuns) {
    addRow(1, "A", "x", "uno", 1.0, 1);
    db().ExecuteSQL("CREATE SEQUENCE G_STAMPA");
    // A step of 1000, so that a single run of the procedure would show plainly in the sequence.
    db().ExecuteSQL("CREATE PROCEDURE P_AVANZA AS DECLARE N BIGINT; BEGIN N = GEN_ID(G_STAMPA, 1000); END");
    // GEN_ID with a step of 0 reads the value without moving it. Firebird does not undo sequences
    // on a rollback, so a statement that ran and was rolled back would still show here.
    const auto sequence = [this] {
        CODBCRecordset check(&db());
        check.Open(CRecordset::snapshot, "SELECT GEN_ID(G_STAMPA, 0) AS N FROM RDB$DATABASE", CRecordset::readOnly);
        return check.Field(0).AsLong();
    };
    const long before = sequence();
    const char* const refused[] = {
        "EXECUTE BLOCK RETURNS (N BIGINT) AS BEGIN EXECUTE STATEMENT 'SELECT GEN_ID(G_STAMPA, 1000) FROM "
        "RDB$DATABASE' INTO :N; SUSPEND; END",
        "execute block returns (n bigint) as begin for execute statement 'select gen_id(g_stampa, 1000) from "
        "rdb$database' into :n do suspend; end",
        "/* elenco */ EXECUTE PROCEDURE P_AVANZA",
        "SELECT NOME FROM R_RIGHE; EXECUTE PROCEDURE P_AVANZA",
        "SELECT GEN_ID(G_STAMPA, 1000) AS N FROM RDB$DATABASE",
        "{call P_AVANZA}",
        // a bracketed name is a quoted name where the engine runs the text, not a comment or a literal
        "SELECT 1 AS [--], GEN_ID(G_STAMPA, 1000) AS N FROM RDB$DATABASE",
        "SELECT 1 AS [/*], GEN_ID(G_STAMPA, 1000) AS N FROM RDB$DATABASE /* */",
        "SELECT 1 AS ['], GEN_ID(G_STAMPA, 1000) AS N, '' FROM RDB$DATABASE",
        "SELECT 1 AS [--], NEXT VALUE FOR G_STAMPA AS N FROM RDB$DATABASE",
        "SELECT 1 AS [/*], NEXT VALUE FOR G_STAMPA AS N FROM RDB$DATABASE /* */",
        "SELECT 1 AS ['], NEXT VALUE FOR G_STAMPA AS N, '' FROM RDB$DATABASE",
        "SELECT NOME FROM R_RIGHE; SELECT NOME FROM R_RIGHE;",
        // the words anywhere, a comment included
        "\n  select NOME /* ; GEN_ID(G_STAMPA, 1) */ from R_RIGHE where NOME <> ';'",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        // Loading succeeds and the set exists even for a refused statement; the refusal comes from
        // Open.
        auto report = load(head(set("righe", sql)));
        IRecordset* righe = report->GetRecordset("righe");
        ASSERT_NE(righe, nullptr);
        try {
            righe->Open(nullptr);
            ADD_FAILURE() << "opened";
        } catch (const CDBException& e) {
            // The beginning of the text tells the program's own refusal from an error of the
            // engine, which would mean that the statement got that far.
            EXPECT_TRUE(e.m_strError.startsWith("Istruzione rifiutata: un documento di stampa")) << e.m_strError.toStdString();
        }
        EXPECT_FALSE(righe->IsOpen());
        // Compared after each statement, so that the trace names the one that moved the sequence.
        EXPECT_EQ(sequence(), before);
    }
    // The accepted counterparts: a semicolon inside a comment or literal separates nothing, one at
    // the end may stay, even with a comment after it, and a bracketed name may hold "--".
    for (const char* sql : {"WITH T AS (SELECT NOME FROM R_RIGHE) SELECT NOME FROM T",
                            "\n  select NOME /* ; commento */ from R_RIGHE where NOME <> ';'",
                            "SELECT NOME FROM R_RIGHE;", "SELECT NOME AS [--] FROM R_RIGHE ; -- fine\n"}) {
        SCOPED_TRACE(sql);
        auto report = load(head(set("righe", sql)));
        IRecordset* righe = report->GetRecordset("righe");
        ASSERT_NE(righe, nullptr);
        ASSERT_TRUE(righe->Open(nullptr));
        // The last statement names its only column "--"; in the others it is "nome".
        EXPECT_EQ(righe->FindField(righe->FindField("nome") ? "nome" : "--")->AsString(), "uno");
    }
    EXPECT_EQ(sequence(), before);
}

// A print reads only. A statement naming a routine that may write or move a sequence (the
// program's chart generator, under its name with a blank after it too; a selectable procedure
// or a function of the engine's language that moves one; a procedure that reads from one), or
// moving one itself behind a number the engine ends before it, is refused before it runs:
// nothing written, no sequence moved. What the text cannot show, a view over such a procedure,
// runs in a read-only transaction, which refuses the write. A procedure whose source only
// reads, the database's version among them, prints.
TEST_F(ReportDatasource, ARoutineThatMayWriteIsRefusedAndTheSetsReadOnly) {
    addRow(1, "A", "x", "uno", 1.0, 1);
    db().ExecuteSQL("CREATE SEQUENCE G_STAMPA");
    // SUSPEND makes this a procedure that a SELECT can read from, so a plain query would be enough
    // to move the sequence. The function below does the same as a value in a select list, with a
    // step of 10 instead of 5.
    db().ExecuteSQL("CREATE PROCEDURE P_SELEZIONA RETURNS (N BIGINT) AS BEGIN N = GEN_ID(G_STAMPA, 5); SUSPEND; END");
    db().ExecuteSQL("CREATE FUNCTION F_AVANZA RETURNS BIGINT AS BEGIN RETURN GEN_ID(G_STAMPA, 10); END");
    // Reading from this one would add row 99 and so raise the row count of R_RIGHE from 1 to 2.
    db().ExecuteSQL("CREATE PROCEDURE P_SCRIVE RETURNS (NOME VARCHAR(60)) AS BEGIN "
                    "INSERT INTO R_RIGHE (ID, NOME) VALUES (99, 'scritta'); NOME = 'scritta'; SUSPEND; END");
    // A query on the view names neither the procedure nor a sequence, so its text gives no reason
    // for a refusal.
    db().ExecuteSQL("CREATE VIEW V_SCRIVE (NOME) AS SELECT NOME FROM P_SCRIVE");
    // Writes nothing itself but reads from P_SELEZIONA, so the check has to follow what a
    // procedure's source calls.
    db().ExecuteSQL(
        "CREATE PROCEDURE P_CHIAMA RETURNS (N BIGINT) AS BEGIN FOR SELECT N FROM P_SELEZIONA INTO :N DO "
        "SUSPEND; END");
    // The harmless counterpart: its source only selects, and it has to stay usable.
    db().ExecuteSQL(
        "CREATE PROCEDURE P_LEGGE RETURNS (NOME VARCHAR(60)) AS BEGIN FOR SELECT NOME FROM R_RIGHE "
        "INTO :NOME DO SUSPEND; END");
    // Every sequence of the database and the rows the chart generator writes.
    const auto state = [this] {
        // The state is a list of "name=value" texts, so two states compare in one step and a
        // failure shows the entry that differs.
        QStringList values;
        CODBCRecordset names(&db());
        // System sequences are left out, and a null flag counts as not system. The fixed order
        // makes two lists comparable entry by entry.
        names.Open(CRecordset::snapshot,
                   "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                   "ORDER BY 1",
                   CRecordset::readOnly);
        for (; !names.IsEOF(); names.MoveNext()) {
            const QString name = names.Field(0).AsString();
            CODBCRecordset value(&db());
            // The name is put in quotes so that it is taken exactly as stored; the step of 0
            // leaves the value alone.
            value.Open(CRecordset::snapshot,
                       QStringLiteral("SELECT GEN_ID(\"%1\", 0) FROM RDB$DATABASE").arg(name).toUtf8().constData(),
                       CRecordset::readOnly);
            values << name + '=' + value.Field(0).AsString();
        }
        // Sequences alone would miss an inserted row, so the rows of the two tables that could be
        // written to are counted as well.
        for (const char* table : {"PIANO_DEI_CONTI", "R_RIGHE"}) {
            CODBCRecordset count(&db());
            count.Open(CRecordset::snapshot, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table).toUtf8().constData(),
                       CRecordset::readOnly);
            values << QString::fromLatin1(table) + '=' + count.Field(0).AsString();
        }
        return values;
    };
    const QStringList before = state();
    // G_STAMPA and the two counts alone would make 3 entries. More than 10 shows that the schema's
    // own sequences are there to be compared.
    ASSERT_GT(before.size(), 10);
    // The second column tells who refuses: the program's check, or for the view the engine's
    // read-only transaction. In "1GEN_ID" the engine ends the number before the word, so the call
    // is real although no blank parts them. In the q'!'!' case the literal is a single quote
    // between exclamation marks; read as ordinary literals, its last quote would open a new one
    // and hide the GEN_ID behind it.
    const struct {
        const char* sql;
        const char* refusal;
    } cases[] = {
        {"SELECT ID FROM GENERA_PIANO_CONTI_DA_TEMPLATE(1, 'x', 2099, 1)", "Istruzione rifiutata"},
        {"WITH G AS (SELECT ID FROM GENERA_PIANO_CONTI_DA_TEMPLATE(1, 'x', 2099, 1)) SELECT ID FROM G",
         "Istruzione rifiutata"},
        {"SELECT ID FROM \"GENERA_PIANO_CONTI_DA_TEMPLATE\"(1, 'x', 2099, 1)", "Istruzione rifiutata"},
        {"SELECT N FROM P_SELEZIONA", "Istruzione rifiutata"},
        {"SELECT F_AVANZA() AS N FROM RDB$DATABASE", "Istruzione rifiutata"},
        {"SELECT NOME FROM V_SCRIVE", "read-only transaction"},
        {"SELECT N FROM P_CHIAMA", "Istruzione rifiutata"},
        {"SELECT ID FROM \"GENERA_PIANO_CONTI_DA_TEMPLATE \"(1, 'x', 2099, 1)", "Istruzione rifiutata"},
        {"SELECT FIRST 1GEN_ID(GEN_DOCUMENTO_ID, 1000) AS N FROM RDB$DATABASE", "Istruzione rifiutata"},
        {"SELECT FIRST 1NEXT VALUE FOR GEN_DOCUMENTO_ID AS N FROM RDB$DATABASE", "Istruzione rifiutata"},
        {"SELECT SKIP 0GEN_ID(GEN_DOCUMENTO_ID, 1000) AS N FROM RDB$DATABASE", "Istruzione rifiutata"},
        {"SELECT FIRST 1q'!'!', GEN_ID(GEN_DOCUMENTO_ID, 1000) AS N FROM RDB$DATABASE",
         "Istruzione rifiutata"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        auto report = load(head(set("righe", c.sql)));
        IRecordset* righe = report->GetRecordset("righe");
        ASSERT_NE(righe, nullptr);
        try {
            righe->Open(nullptr);
            ADD_FAILURE() << "opened";
        } catch (const CDBException& e) {
            EXPECT_TRUE(e.m_strError.contains(c.refusal)) << e.m_strError.toStdString();
        }
        // The report is destroyed before the state is read, so the comparison also covers whatever
        // its closing does.
        report.reset();
        EXPECT_EQ(state(), before);
    }
    // The expected version is read straight from its table, so the test holds for whatever version
    // the schema has.
    CODBCRecordset stored(&db());
    stored.Open(CRecordset::snapshot, "SELECT VERSIONE FROM VERSIONE_DATABASE", CRecordset::readOnly);
    const QString version = stored.Field(0).AsString();
    ASSERT_FALSE(version.isEmpty());
    // Both statements read from a procedure, which shows that the check judges the source of a
    // routine and does not refuse every routine. The second also ends in a semicolon.
    const struct {
        const char* sql;
        const char* field;
        QString value;
    } reads[] = {
        {"SELECT VERSIONE FROM SP_DORVO_GET_VERSION", "versione", version},
        {"SELECT NOME FROM P_LEGGE;", "nome", "uno"},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.sql);
        auto report = load(head(set("righe", r.sql)));
        IRecordset* righe = report->GetRecordset("righe");
        ASSERT_NE(righe, nullptr);
        ASSERT_TRUE(righe->Open(nullptr));
        EXPECT_EQ(righe->GetField(r.field)->AsString(), r.value);
    }
    // The permitted reads leave sequences and row counts as they were, too.
    EXPECT_EQ(state(), before);
}

// Every statement of the templates the program ships passes the check on a database the schema
// makes: none names a routine that may write or move a sequence.
TEST_F(ReportDatasource, EveryShippedStatementPassesTheCheckOnTheDatabase) {
    // Counted so that a wrong or empty folder cannot pass as a success without a single statement
    // checked.
    int statements = 0;
    QDirIterator files(QStringLiteral(CORVA_REPORTS_DIR), {"*.xml"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            // Statements are found by the element name "query" alone, wherever it stands in the
            // template.
            if (!xml.isStartElement() || xml.name() != QLatin1String("query"))
                continue;
            // Text inside child elements is included; by default the reader would raise an error
            // there. The call leaves the reader at the closing tag, and the loop goes on from it.
            const QString sql = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            ++statements;
            // An empty text means accepted. With the database at hand the check can also look up
            // the routines a statement names. EXPECT lets the run go on, so one pass lists every
            // refused statement with its file.
            EXPECT_EQ(CReportStatement::Refusal(db(), sql), QString()) << path.toStdString() << "\n" << sql.toStdString();
        }
    }
    EXPECT_GT(statements, 50);
}

// Every statement of the templates the program ships is one a template may run.
TEST(ShippedTemplates, EveryStatementIsAQuery) {
    // This test needs no fixture: the check below gets the text alone, so it works without a
    // database.
    int statements = 0;
    QDirIterator files(QStringLiteral(CORVA_REPORTS_DIR), {"*.xml"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QLatin1String("query"))
                continue;
            const QString sql = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            ++statements;
            // The overload without a database judges only the wording; what a named routine does
            // is left to the test above.
            EXPECT_EQ(CReportStatement::Refusal(sql), QString()) << path.toStdString() << "\n" << sql.toStdString();
        }
        // A malformed file also ends the loop, because atEnd() is true after an error. Without
        // this check the statements behind the error would be skipped unnoticed.
        EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    }
    EXPECT_GT(statements, 50); // the folder was found and read
}

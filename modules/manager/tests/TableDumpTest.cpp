// The table dump on the current configuration's database: the literal of every kind of value
// (the file read back by isql into an empty copy gives the same rows), quoted names and file
// names, the table list's conditions, an empty table, and a run that stops at a failed table.
#include "framework/dbtools/CFirebirdTool.h"
#include "manager/dump/CDlgDorvoGrub.h"
#include "manager/dump/CDlgDorvoGrubTables.h"
#include "manager/dump/CGrubReader.h"
#include "manager/tests/ManagerTestSupport.h"
#include "platform/testing/HangLimit.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace table_dump_test {

const char* const kTipi =
    "CREATE TABLE DUMP_TIPI (ID INTEGER NOT NULL PRIMARY KEY, B BOOLEAN, S SMALLINT, I INTEGER, G BIGINT, "
    "N NUMERIC(18,4), D DOUBLE PRECISION, F FLOAT, DT DATE, TM TIME, TS TIMESTAMP, C CHAR(6), V VARCHAR(20), "
    "T BLOB SUB_TYPE TEXT, X BLOB SUB_TYPE BINARY, O VARCHAR(4) CHARACTER SET OCTETS, "
    "VN VARCHAR(10) CHARACTER SET NONE, VW VARCHAR(10) CHARACTER SET WIN1252, "
    "TW BLOB SUB_TYPE TEXT CHARACTER SET WIN1252, LN VARCHAR(20000) CHARACTER SET NONE)";

// A table whose name would end a block comment and, with its line end, a line comment too.
const char* const kOstile = "A*/\nDELETE FROM VITTIMA;/*";
const char* const kOstileTable =
    "CREATE TABLE \"A*/\nDELETE FROM VITTIMA;/*\" (ID INTEGER, \"RIGA\nDUE */\" VARCHAR(10))";

class TableDump : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        configure();
        m_db.Open(embedded());
        ASSERT_TRUE(m_out.isValid());
    }
    void TearDown() override {
        m_db.Close();
        ManagerFixture::TearDown();
    }
    void sql(const QString& statement, const QVariantList& values = {}) { m_db.ExecuteSQL(statement, values); }
    QString file(const QString& name) {
        QFile f(m_out.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<absent>");
        return QString::fromUtf8(f.readAll());
    }
    // Every row of the table, each value as text (times with their fractions, bytes in hex,
    // long texts by length and hash).
    static QStringList rowsOf(CDatabase& db, const QString& table) {
        QSqlQuery q(db.Connection());
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        const QString select =
            QStringLiteral(
                "SELECT ID, B, S, I, G, N, D, F, DT, CAST(TM AS VARCHAR(20)), CAST(TS AS VARCHAR(30)), C, V, "
                "T, X, O, CAST(V AS VARCHAR(80) CHARACTER SET OCTETS), "
                "CAST(VN AS VARCHAR(10) CHARACTER SET OCTETS), CAST(VW AS VARCHAR(10) CHARACTER SET OCTETS), "
                "OCTET_LENGTH(T), HASH(T), OCTET_LENGTH(TW), HASH(TW), OCTET_LENGTH(LN), HASH(LN) "
                "FROM %1 ORDER BY ID")
                .arg(table);
        EXPECT_TRUE(q.exec(select)) << q.lastError().text().toStdString();
        QStringList out;
        while (q.next()) {
            QStringList values;
            for (int c = 0; c < q.record().count(); ++c) {
                const QVariant v = q.value(c);
                if (v.isNull())
                    values << QStringLiteral("<null>");
                else if (c >= 14 && c <= 18)
                    values << QString::fromLatin1(v.toByteArray().toHex());
                else if (c == 6 || c == 7)
                    values << QString::number(v.toDouble(), 'g', 17);
                else
                    values << v.toString();
            }
            out << values.join('|');
        }
        return out;
    }
    // Runs `script` with isql on the database `copy`, stopping at the first error: its output.
    static QString loadWithIsql(const QString& script, const QString& copy, int* exitCode) {
        const QString isql = CFirebirdTool::Find("isql-fb").isEmpty() ? CFirebirdTool::Find("isql")
                                                                      : CFirebirdTool::Find("isql-fb");
        EXPECT_FALSE(isql.isEmpty());
        QProcess p;
        p.setProcessEnvironment(CFirebirdTool::Environment("SYSDBA", QString()));
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(isql, {"-q", "-b", "-ch", "UTF8", "-i", script, copy});
        EXPECT_TRUE(p.waitForFinished(kHangLimitMs));
        *exitCode = p.exitCode();
        return QString::fromUtf8(p.readAll());
    }
    // Runs the dialog: the tables chosen (`prepare` runs on the list before OK), then the folder.
    bool runDialog(CDlgDorvoGrub& dlg, const QStringList& tables, const std::function<void()>& prepare = {}) {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, timer, [=, this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* list = qobject_cast<CDlgDorvoGrubTables*>(modal)) {
                for (int i = 0; i < list->m_list->count(); ++i)
                    list->m_list->item(i)->setSelected(
                        tables.contains(CDlgDorvoGrub::TableName(list->m_list->item(i)->text())));
                if (prepare)
                    prepare();
                list->OnOK();
            } else if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
                chooser->setDirectory(m_out.path());
                QMetaObject::invokeMethod(chooser, "accept", Qt::QueuedConnection);
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start(20);
        dlg.OnOK();
        return !dlg.isVisible();
    }

    CDatabase m_db;
    QTemporaryDir m_out;
};

// Each kind of value gives its literal; the file, run by isql into an empty copy of the table,
// gives the same rows: control characters (a NUL, an escape, line ends), a text of 20,000
// characters, NONE and WIN1252 texts included. A row longer than a statement is named and left
// out. A table whose name holds "*/" and a line end loads into its own table and nowhere else.
TEST_F(TableDump, EveryKindOfValueReadsBackAsItWas) {
    sql(kTipi);
    sql("INSERT INTO DUMP_TIPI (ID) VALUES (1)");
    sql("INSERT INTO DUMP_TIPI (ID, B, S, I, G, N, D, F, DT, TM, TS, C, V, T, X, O) VALUES (2, TRUE, -32768, "
        "2147483647, 9223372036854775807, -0.0001, 0.1, 0.1, '2024-02-29', '23:59:59.1234', "
        "'2024-12-31 23:59:59.9999', 'ab', 'l''acqua', 'Perché l''è così € \"sì\"', ?, ?)",
        {QByteArray::fromHex("00ff27"), QByteArray::fromHex("0a27")});
    sql("INSERT INTO DUMP_TIPI (ID, B, D, F, N, DT, TS, C, V) VALUES (3, FALSE, 1e-300, -1.5, "
        "12345678901234.5678, "
        "'0001-01-01', '1900-01-01 00:00:00.0001', 'àèìòùé', '')");
    sql("INSERT INTO DUMP_TIPI (ID, D, F) VALUES (4, 1.2345678901234568e20, 1.5e38)");
    // A NUL, an escape sequence and line ends; bytes of no character set and of WIN1252.
    sql("INSERT INTO DUMP_TIPI (ID, C, V, T, VN, VW, TW) VALUES (5, _UTF8 x'611B', "
        "_UTF8 x'61006227411B5B316D0D0A7A', 'fine' || _UTF8 x'00' || 'dopo il NUL' || _UTF8 x'0D0A09' || "
        "'è', "
        "_NONE x'E9FF0027', 'città €''', _WIN1252 x'E0E8800A27')");
    // 20,000 characters, with line ends and characters of two and three bytes.
    QString lungo;
    while (lungo.size() < 20000)
        lungo += QStringLiteral("Perché è così: l'acqua costa € %1, \"sì\"\n").arg(lungo.size());
    lungo.truncate(20000);
    sql("INSERT INTO DUMP_TIPI (ID, T) VALUES (6, ?)", {lungo});
    // Longer than any statement: named, not written.
    sql("INSERT INTO DUMP_TIPI (ID, T) VALUES (7, ?)", {QString(70000, QLatin1Char('x'))});
    sql("INSERT INTO DUMP_TIPI (ID, TW) VALUES (8, ?)", {lungo});
    sql("INSERT INTO DUMP_TIPI (ID, LN) VALUES (9, ?)", {QStringLiteral("l'a").repeated(6667).left(20000)});
    sql("CREATE TABLE VITTIMA (ID INTEGER)");
    sql(kOstileTable);
    sql(QStringLiteral("INSERT INTO \"%1\" VALUES (1, ?)").arg(QString::fromUtf8(kOstile)), {"su\ngiù"});

    CDlgDorvoGrub dlg;
    dlg.SetCartella(m_out.path());
    ASSERT_EQ(dlg.GrubTable("DUMP_TIPI  ", &m_db), 1) << shown().toStdString();
    ASSERT_EQ(dlg.GrubTable(QString::fromUtf8(kOstile), &m_db), 1) << shown().toStdString();
    EXPECT_EQ(m_messages.Count(), 0) << shown().toStdString();
    ASSERT_EQ(dlg.m_problemi.size(), 1) << dlg.m_problemi.join('\n').toStdString();
    EXPECT_TRUE(dlg.m_problemi.at(0).startsWith("DUMP_TIPI, riga 7: istruzione di "))
        << dlg.m_problemi.at(0).toStdString();
    EXPECT_TRUE(dlg.m_problemi.at(0).endsWith("riga non scritta")) << dlg.m_problemi.at(0).toStdString();

    const QString dumped = file("dump_tipi.sql");
    // No character a line-reading tool would cut or drop.
    EXPECT_FALSE(
        std::any_of(dumped.begin(), dumped.end(), [](QChar c) { return c.unicode() < 0x20 && c != '\n'; }));
    const QStringList lines = dumped.split('\n');
    const QString head =
        "INSERT INTO \"DUMP_TIPI\"(\"ID\",\"B\",\"S\",\"I\",\"G\",\"N\",\"D\",\"F\",\"DT\",\"TM\",\"TS\","
        "\"C\",\"V\",\"T\",\"X\",\"O\",\"VN\",\"VW\",\"TW\",\"LN\") VALUES (";
    const QString noneOfThem = ",NULL,NULL,NULL,NULL);";
    const QStringList expected = {
        "-- DUMP_TIPI --",
        "",
        head + "1,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL" + noneOfThem,
        head +
            "2,TRUE,-32768,2147483647,9223372036854775807,-0.0001,0.1,0.1,'2024-02-29','23:59:59.1234',"
            "'2024-12-31 23:59:59.9999','ab    ','l''acqua','Perché l''è così € \"sì\"',X'00FF27',X'0A27'" +
            noneOfThem,
        head +
            "3,FALSE,NULL,NULL,NULL,12345678901234.5678,1e-300,-1.5,'0001-01-01',NULL,'1900-01-01 "
            "00:00:00.0001',"
            "'àèìòùé','',NULL,NULL,NULL" +
            noneOfThem,
        head +
            "4,NULL,NULL,NULL,NULL,NULL,1.2345678901234568e+20,1.5e+38,NULL,NULL,NULL,NULL,NULL,NULL,NULL,"
            "NULL" +
            noneOfThem,
        head + "5,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'a' || _UTF8 X'1B' || '    ',"
               "'a' || _UTF8 X'00' || 'b''A' || _UTF8 X'1B' || '[1m' || _UTF8 X'0D0A' || 'z',"
               "CAST('fine' AS BLOB SUB_TYPE TEXT CHARACTER SET UTF8) || _UTF8 X'00' || 'dopo il NUL' || "
               "_UTF8 X'0D0A09' || 'è',NULL,NULL,_NONE X'E9FF0027',",
    };
    ASSERT_GE(lines.size(), expected.size() + 3) << dumped.left(4000).toStdString();
    for (int i = 0; i < expected.size() - 1; ++i)
        EXPECT_EQ(lines.at(i).toStdString(), expected.at(i).toStdString()) << "line " << i + 1;
    EXPECT_TRUE(lines.at(expected.size() - 1).startsWith(expected.constLast()))
        << lines.at(expected.size() - 1).toStdString();
    EXPECT_TRUE(lines.at(expected.size() + 1).startsWith("-- riga 7: istruzione di "))
        << lines.at(expected.size() + 1).left(200).toStdString();
    const QString ostile = file(CDlgDorvoGrub::FileName(QString::fromUtf8(kOstile)));
    EXPECT_TRUE(ostile.startsWith("-- A*/ DELETE FROM VITTIMA;/* --\n\n")) << ostile.toStdString();

    // An empty copy of the tables, filled by isql from the files; the victim keeps its row.
    const QString copy = home() + "/db/copia.fdb";
    ASSERT_TRUE(QFile::copy(CTestDatabase::TemplatePath(), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    execute(embedded(copy), {kTipi, "CREATE TABLE VITTIMA (ID INTEGER)", kOstileTable});
    execute(embedded(copy), {"INSERT INTO VITTIMA VALUES (42)"});
    const QString script = home() + "/rileggi.sql";
    writeFile(script, QStringLiteral("INPUT '%1';\nINPUT '%2';\nCOMMIT;\n")
                          .arg(m_out.filePath("dump_tipi.sql"),
                               m_out.filePath(CDlgDorvoGrub::FileName(QString::fromUtf8(kOstile))))
                          .toUtf8());
    int exitCode = -1;
    const QString output = loadWithIsql(script, copy, &exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    CDatabase back;
    back.Open(embedded(copy));
    QStringList original = rowsOf(m_db, "DUMP_TIPI");
    ASSERT_EQ(original.size(), 9);
    original.removeAt(6); // the row that was not written
    EXPECT_EQ(rowsOf(back, "DUMP_TIPI").join('\n').toStdString(), original.join('\n').toStdString())
        << output.toStdString();
    QSqlQuery q(back.Connection());
    ASSERT_TRUE(q.exec(
        "SELECT (SELECT COUNT(*) FROM VITTIMA), \"RIGA\nDUE */\" FROM \"A*/\nDELETE FROM VITTIMA;/*\""))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), "su\ngiù");
}

// A table whose name begins with blanks beside the table of the same name without them, both
// chosen in the window: each has its own file, and each file, read back by isql into empty
// copies of the two tables, fills its own table only.
TEST_F(TableDump, ANameWithLeadingBlanksKeepsItsOwnTable) {
    const QStringList create = {"CREATE TABLE \" T\" (ID INTEGER, NOTA VARCHAR(10))",
                                "CREATE TABLE T (ID INTEGER, NOTA VARCHAR(10))"};
    for (const QString& statement : create)
        sql(statement);
    sql("INSERT INTO \" T\" VALUES (1, 'blanco')");
    sql("INSERT INTO T VALUES (2, 'semplice')");
    CDlgDorvoGrub dlg;
    dlg.show();
    ASSERT_TRUE(runDialog(dlg, {" T", "T"})) << shown().toStdString();
    EXPECT_EQ(file("_t.sql"), "--  T --\n\nINSERT INTO \" T\"(\"ID\",\"NOTA\") VALUES (1,'blanco');\n");
    EXPECT_EQ(file("t.sql"), "-- T --\n\nINSERT INTO \"T\"(\"ID\",\"NOTA\") VALUES (2,'semplice');\n");

    const QString copy = home() + "/db/copia.fdb";
    ASSERT_TRUE(QFile::copy(CTestDatabase::TemplatePath(), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    execute(embedded(copy), create);
    const QString script = home() + "/rileggi.sql";
    writeFile(script, QStringLiteral("INPUT '%1';\nINPUT '%2';\nCOMMIT;\n")
                          .arg(m_out.filePath("_t.sql"), m_out.filePath("t.sql"))
                          .toUtf8());
    int exitCode = -1;
    const QString output = loadWithIsql(script, copy, &exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    CDatabase back;
    back.Open(embedded(copy));
    for (const auto& [table, rows] : {std::pair<QString, QString>{"\" T\"", "1 blanco"}, {"T", "2 semplice"}}) {
        QSqlQuery q(back.Connection());
        ASSERT_TRUE(q.exec("SELECT ID, NOTA FROM " + table + " ORDER BY ID")) << q.lastError().text().toStdString();
        QStringList read;
        while (q.next())
            read << q.value(0).toString() + ' ' + q.value(1).toString();
        EXPECT_EQ(read.join('|'), rows) << table.toStdString();
    }
}

// A name with a carriage return, which a line-reading tool drops: the table is named and its
// rows are not written.
TEST_F(TableDump, ANameALineReaderWouldChangeIsNamed) {
    sql("CREATE TABLE \"RITORNO\rCARRELLO\" (ID INTEGER)");
    sql("INSERT INTO \"RITORNO\rCARRELLO\" VALUES (1)");
    CDlgDorvoGrub dlg;
    dlg.SetCartella(m_out.path());
    ASSERT_EQ(dlg.GrubTable("RITORNO\rCARRELLO", &m_db), 1) << shown().toStdString();
    EXPECT_EQ(file("ritorno_carrello.sql"), "-- RITORNO CARRELLO --\n\n-- righe non scritte: nome di tabella "
                                            "o colonna con caratteri di controllo\n");
    EXPECT_EQ(
        dlg.m_problemi,
        QStringList{
            "RITORNO CARRELLO: nome di tabella o colonna con caratteri di controllo, righe non scritte"});
}

// Names: a lower-case table with quotes keeps its name in double quotes (inner ones doubled);
// its file is named in lower case with "_" for what is no letter, digit, "_" or "$". An empty
// table gives the header alone.
TEST_F(TableDump, QuotedNamesSafeFileNamesAndAnEmptyTable) {
    sql("CREATE TABLE \"conto \"\"x\"\" d'ordine$1\" (\"chiave\" INTEGER, \"Valore\" VARCHAR(10))");
    sql("INSERT INTO \"conto \"\"x\"\" d'ordine$1\" VALUES (1, 'a')");
    sql("CREATE TABLE VUOTA (ID INTEGER)");
    CDlgDorvoGrub dlg;
    dlg.SetCartella(m_out.path());
    EXPECT_EQ(CDlgDorvoGrub::FileName("conto \"x\" d'ordine$1"), "conto__x__d_ordine$1.sql");
    EXPECT_EQ(CDlgDorvoGrub::FileName("../../etc/passwd"), "______etc_passwd.sql");
    ASSERT_EQ(dlg.GrubTable("conto \"x\" d'ordine$1", &m_db), 1) << shown().toStdString();
    EXPECT_EQ(file("conto__x__d_ordine$1.sql"),
              "-- conto \"x\" d'ordine$1 --\n\n"
              "INSERT INTO \"conto \"\"x\"\" d'ordine$1\"(\"chiave\",\"Valore\") VALUES (1,'a');\n");
    ASSERT_EQ(dlg.GrubTable("VUOTA", &m_db), 1);
    EXPECT_EQ(file("vuota.sql"), "-- VUOTA --\n\n");
    // A folder that cannot be written: the path is named, nothing is left.
    dlg.SetCartella(home() + "/manca");
    EXPECT_EQ(dlg.GrubTable("VUOTA", &m_db), 0);
    EXPECT_TRUE(wasShown(home() + "/manca/vuota.sql")) << shown().toStdString();
}

// The list's query: both switches on, no condition; both off, no system tables and no views.
TEST_F(TableDump, TheTableListFollowsItsSwitches) {
    EXPECT_EQ(CDlgDorvoGrubTables::TablesQuery(true, true),
              "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS ORDER BY RDB$RELATION_NAME ");
    EXPECT_EQ(CDlgDorvoGrubTables::TablesQuery(false, false),
              "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE  RDB$SYSTEM_FLAG = 0  AND  RDB$VIEW_BLR IS NULL  "
              "ORDER BY RDB$RELATION_NAME ");
    sql("CREATE VIEW V_DUMP AS SELECT 1 AS UNO FROM RDB$DATABASE");
    CGrubSnapshot snapshot(m_db);
    CDlgDorvoGrubTables list(nullptr, snapshot);
    list.show();
    const auto names = [&list] {
        QStringList out;
        for (int i = 0; i < list.m_list->count(); ++i)
            out << list.m_list->item(i)->text().trimmed();
        return out;
    };
    QStringList plain = names();
    EXPECT_TRUE(plain.contains("AZIENDA"));
    EXPECT_FALSE(plain.contains("V_DUMP"));
    EXPECT_FALSE(plain.contains("RDB$RELATIONS"));
    QStringList sorted = plain;
    sorted.sort();
    EXPECT_EQ(plain, sorted);
    // A switch alone changes nothing; "Aggiorna" reads again.
    list.m_checkViste->setChecked(true);
    EXPECT_EQ(names(), plain);
    list.m_btnAggiorna->click();
    EXPECT_TRUE(names().contains("V_DUMP"));
    EXPECT_FALSE(names().contains("RDB$RELATIONS"));
    list.m_checkSistema->setChecked(true);
    list.m_btnAggiorna->click();
    EXPECT_TRUE(names().contains("RDB$RELATIONS"));
    list.m_btnTutte->click();
    EXPECT_EQ(list.m_list->selectedItems().size(), list.m_list->count());
    list.m_btnNessuna->click();
    EXPECT_TRUE(list.m_list->selectedItems().isEmpty());
    list.m_list->item(1)->setSelected(true);
    list.m_list->item(0)->setSelected(true);
    list.OnOK();
    EXPECT_EQ(list.m_tables.size(), 2);
    EXPECT_EQ(list.m_tables.value(0).trimmed(), names().value(0));
}

// A whole run from the window: every chosen table in its file, the status at "Completato", the
// window closed; a row that could not be written named, then the files written named in the
// closing message.
TEST_F(TableDump, ARunWritesEachChosenTable) {
    sql("CREATE TABLE DUMP_A (ID INTEGER)");
    sql("CREATE TABLE DUMP_B (ID INTEGER, T BLOB SUB_TYPE TEXT)");
    sql("INSERT INTO DUMP_A VALUES (1)");
    sql("INSERT INTO DUMP_B VALUES (2, ?)", {QString(70000, QLatin1Char('x'))});
    CDlgDorvoGrub dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Dorvo Grub");
    EXPECT_EQ(dlg.m_editConfigurazione->text(), "prova");
    EXPECT_EQ(dlg.m_labelStato->text(), "Pronto");
    EXPECT_TRUE(runDialog(dlg, {"DUMP_A", "DUMP_B"})) << shown().toStdString();
    EXPECT_EQ(dlg.m_labelStato->text(), "2 di 2: Completato");
    EXPECT_EQ(dlg.m_progress->value(), 3);
    EXPECT_TRUE(file("dump_a.sql").endsWith("VALUES (1);\n"));
    // The shop's data in a dump are its user's only.
    for (const char* name : {"dump_a.sql", "dump_b.sql"})
        EXPECT_EQ(QFile::permissions(m_out.filePath(name)) & (QFile::ReadGroup | QFile::ReadOther),
                  QFile::Permissions())
            << name;
    const QString b = file("dump_b.sql");
    EXPECT_TRUE(
        b.contains(QRegularExpression("\n-- riga 1: istruzione di \\d+ byte, oltre il massimo di 65535: riga "
                                      "non scritta\n$")))
        << b.right(200).toStdString();
    EXPECT_TRUE(wasShown("non sono state scritte")) << shown().toStdString();
    EXPECT_TRUE(wasShown("DUMP_B, riga 1: istruzione di ")) << shown().toStdString();
    const QString done = m_messages.Requests().isEmpty() ? QString() : m_messages.Requests().last().text;
    EXPECT_TRUE(done.startsWith("Esportazione completata.\n\n2 file scritti nella cartella "))
        << shown().toStdString();
    EXPECT_TRUE(done.endsWith(QDir(m_out.path()).dirName() + ":\n\ndump_a.sql\ndump_b.sql"))
        << shown().toStdString();
}

// The second of three tables dropped after the list was read: its message, the first file
// kept, the second removed, the third not written, the window open on "Interrotto".
TEST_F(TableDump, AFailedTableStopsTheRunAndRemovesItsFile) {
    for (const char* t : {"DUMP_A", "DUMP_B", "DUMP_C"}) {
        sql(QStringLiteral("CREATE TABLE %1 (ID INTEGER)").arg(t));
        sql(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(t));
    }
    CDlgDorvoGrub dlg;
    dlg.show();
    EXPECT_FALSE(runDialog(dlg, {"DUMP_A", "DUMP_B", "DUMP_C"}, [this] { sql("DROP TABLE DUMP_B"); }));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.m_labelStato->text(), "Interrotto alla tabella DUMP_B");
    EXPECT_TRUE(wasShown("DUMP_B")) << shown().toStdString();
    EXPECT_NE(file("dump_a.sql"), "<absent>");
    EXPECT_EQ(file("dump_b.sql"), "<absent>");
    EXPECT_EQ(file("dump_c.sql"), "<absent>");
}

// Cancelling the table choice writes nothing and keeps the window.
TEST_F(TableDump, CancellingTheChoiceWritesNothing) {
    CDlgDorvoGrub dlg;
    dlg.show();
    QTimer::singleShot(0, [] {
        if (auto* list = qobject_cast<CDlgDorvoGrubTables*>(QApplication::activeModalWidget()))
            list->OnCancel();
    });
    dlg.OnOK();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.m_labelStato->text(), "Pronto");
    EXPECT_TRUE(QDir(m_out.path()).entryList(QDir::Files).isEmpty());
}

} // namespace table_dump_test

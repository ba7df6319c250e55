// The table dump on the current configuration's database: the literal of every kind of value
// (the file read back by isql into an empty copy gives the same rows), quoted names and file
// names, the table list's conditions, an empty table, and a run that stops at a failed table.
#include "framework/dbtools/CFirebirdTool.h"
#include "manager/dump/CDlgDorvoGrub.h"
#include "manager/dump/CDlgDorvoGrubTables.h"
#include "manager/dump/CGrubReader.h"
#include "manager/tests/ManagerTestSupport.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

namespace table_dump_test {

const char* const kTipi =
    "CREATE TABLE DUMP_TIPI (ID INTEGER NOT NULL PRIMARY KEY, B BOOLEAN, S SMALLINT, I INTEGER, G BIGINT, "
    "N NUMERIC(18,4), D DOUBLE PRECISION, F FLOAT, DT DATE, TM TIME, TS TIMESTAMP, C CHAR(6), V VARCHAR(20), "
    "T BLOB SUB_TYPE TEXT, X BLOB SUB_TYPE BINARY, O VARCHAR(4) CHARACTER SET OCTETS)";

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
    // Every row of the table, each value as text (times with their fractions, bytes in hex).
    static QStringList rowsOf(CDatabase& db, const QString& table) {
        QSqlQuery q(db.Connection());
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        const QString select = QStringLiteral(
            "SELECT ID, B, S, I, G, N, D, F, DT, CAST(TM AS VARCHAR(20)), CAST(TS AS VARCHAR(30)), C, V, T, X, O "
            "FROM %1 ORDER BY ID").arg(table);
        EXPECT_TRUE(q.exec(select)) << q.lastError().text().toStdString();
        QStringList out;
        while (q.next()) {
            QStringList values;
            for (int c = 0; c < q.record().count(); ++c) {
                const QVariant v = q.value(c);
                if (v.isNull())
                    values << QStringLiteral("<null>");
                else if (c >= 14)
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
    // Runs the dialog: the tables chosen (`prepare` runs on the list before OK), then the folder.
    bool runDialog(CDlgDorvoGrub& dlg, const QStringList& tables, const std::function<void()>& prepare = {}) {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, timer, [=, this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* list = qobject_cast<CDlgDorvoGrubTables*>(modal)) {
                for (int i = 0; i < list->m_list->count(); ++i)
                    list->m_list->item(i)->setSelected(tables.contains(list->m_list->item(i)->text().trimmed()));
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
// gives the same rows.
TEST_F(TableDump, EveryKindOfValueReadsBackAsItWas) {
    sql(kTipi);
    sql("INSERT INTO DUMP_TIPI (ID) VALUES (1)");
    sql("INSERT INTO DUMP_TIPI VALUES (2, TRUE, -32768, 2147483647, 9223372036854775807, -0.0001, 0.1, 0.1, "
        "'2024-02-29', '23:59:59.1234', '2024-12-31 23:59:59.9999', 'ab', 'l''acqua', 'Perché l''è così € \"sì\"', ?, ?)",
        {QByteArray::fromHex("00ff27"), QByteArray::fromHex("0a27")});
    sql("INSERT INTO DUMP_TIPI (ID, B, D, F, N, DT, TS, C, V) VALUES (3, FALSE, 1e-300, -1.5, 12345678901234.5678, "
        "'0001-01-01', '1900-01-01 00:00:00.0001', 'àèìòùé', '')");
    sql("INSERT INTO DUMP_TIPI (ID, D, F) VALUES (4, 1.2345678901234568e20, 1.5e38)");

    CDlgDorvoGrub dlg;
    dlg.SetCartella(m_out.path());
    ASSERT_EQ(dlg.GrubTable("  DUMP_TIPI ", &m_db), 1) << shown().toStdString();
    const QStringList lines = file("dump_tipi.sql").split('\n');
    const QString head = "INSERT INTO \"DUMP_TIPI\"(\"ID\",\"B\",\"S\",\"I\",\"G\",\"N\",\"D\",\"F\",\"DT\",\"TM\",\"TS\","
                         "\"C\",\"V\",\"T\",\"X\",\"O\") VALUES (";
    const QStringList expected = {
        "/*  -- DUMP_TIPI --  */",
        "",
        head + "1,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL);",
        head + "2,TRUE,-32768,2147483647,9223372036854775807,-0.0001,0.1,0.1,'2024-02-29','23:59:59.1234',"
               "'2024-12-31 23:59:59.9999','ab    ','l''acqua','Perché l''è così € \"sì\"',X'00FF27',X'0A27');",
        head + "3,FALSE,NULL,NULL,NULL,12345678901234.5678,1e-300,-1.5,'0001-01-01',NULL,'1900-01-01 00:00:00.0001',"
               "'àèìòùé','',NULL,NULL,NULL);",
        head + "4,NULL,NULL,NULL,NULL,NULL,1.2345678901234568e+20,1.5e+38,NULL,NULL,NULL,NULL,NULL,NULL,NULL,"
               "NULL);",
        "",
    };
    ASSERT_EQ(lines.size(), expected.size()) << lines.join('\n').toStdString();
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines.at(i).toStdString(), expected.at(i).toStdString()) << "line " << i + 1;
    EXPECT_EQ(m_messages.Count(), 0) << shown().toStdString();

    // An empty copy of the table, filled by isql from the file.
    const QString copy = home() + "/db/copia.fdb";
    ASSERT_TRUE(QFile::copy(CTestDatabase::TemplatePath(), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    execute(embedded(copy), {kTipi});
    const QString script = home() + "/rileggi.sql";
    writeFile(script, QStringLiteral("INPUT '%1';\nCOMMIT;\n").arg(m_out.filePath("dump_tipi.sql")).toUtf8());
    const QString isql = CFirebirdTool::Find("isql-fb").isEmpty() ? CFirebirdTool::Find("isql")
                                                                     : CFirebirdTool::Find("isql-fb");
    ASSERT_FALSE(isql.isEmpty());
    QProcess p;
    p.setProcessEnvironment(CFirebirdTool::Environment("SYSDBA", QString()));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(isql, {"-q", "-b", "-ch", "UTF8", "-i", script, copy});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString output = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << output.toStdString();
    CDatabase back;
    back.Open(embedded(copy));
    const QStringList original = rowsOf(m_db, "DUMP_TIPI");
    EXPECT_EQ(original.size(), 4);
    EXPECT_EQ(rowsOf(back, "DUMP_TIPI").join('\n').toStdString(), original.join('\n').toStdString())
        << output.toStdString();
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
              "/*  -- conto \"x\" d'ordine$1 --  */\n\n"
              "INSERT INTO \"conto \"\"x\"\" d'ordine$1\"(\"chiave\",\"Valore\") VALUES (1,'a');\n");
    ASSERT_EQ(dlg.GrubTable("VUOTA", &m_db), 1);
    EXPECT_EQ(file("vuota.sql"), "/*  -- VUOTA --  */\n\n");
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
// files written named in the closing message, the window closed.
TEST_F(TableDump, ARunWritesEachChosenTable) {
    sql("CREATE TABLE DUMP_A (ID INTEGER)");
    sql("CREATE TABLE DUMP_B (ID INTEGER)");
    sql("INSERT INTO DUMP_A VALUES (1)");
    sql("INSERT INTO DUMP_B VALUES (2)");
    CDlgDorvoGrub dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Dorvo Grub");
    EXPECT_EQ(dlg.m_editConfigurazione->text(), "prova");
    EXPECT_EQ(dlg.m_labelStato->text(), "Pronto");
    EXPECT_TRUE(runDialog(dlg, {"DUMP_A", "DUMP_B"})) << shown().toStdString();
    EXPECT_EQ(dlg.m_labelStato->text(), "2 di 2: Completato");
    EXPECT_EQ(dlg.m_progress->value(), 3);
    EXPECT_TRUE(file("dump_a.sql").endsWith("VALUES (1);\n"));
    EXPECT_TRUE(file("dump_b.sql").endsWith("VALUES (2);\n"));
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

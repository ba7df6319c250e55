// The table descriptions applied to real databases: the generator's sample (every feature of
// the format, its classes compiled into this program) and every description of database/.
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CDatabaseBuilder.h"
#include "platform/CDataFolder.h"
#include "platform/testing/CTestDatabase.h"
#include "sample/CArticoloCompletoSet.h"
#include "sample/CArticoloSet.h"
#include "sample/CCategoriaSet.h"
#include "sample/CMagazzinoSet.h"
#include "sample/CRigaCompletaSet.h"
#include "sample/CRigaSet.h"
#include "sample/CStatoRigaSet.h"
#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlError>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

// A database made from the sample description, once per test program; each test gets a copy.
class SampleSchemaTest : public ::testing::Test {
protected:
    // The lambda runs on the first call only, so one database is built per process and later tests
    // copy it. If the build throws, the static stays uninitialised and the next call tries again.
    // The process id in the name keeps two test programs running at once apart.
    static QString templatePath() {
        static const QString path = [] {
            const QString p = CTestDatabase::TestFolder() +
                              QStringLiteral("/sample-%1.fdb").arg(QCoreApplication::applicationPid());
            QFile::remove(p);
            CDatabaseParams params;
            params.path = p;
            QString error;
            if (!CDatabaseBuilder::Create(params, QStringLiteral(CORVA_SAMPLE_SCHEMA_DIR), &error))
                throw std::runtime_error(error.toStdString());
            return p;
        }();
        return path;
    }
    void SetUp() override {
        m_path = templatePath() + QStringLiteral(".copy");
        // QFile::copy does not overwrite, so a copy left behind by an earlier test would make the
        // next line fail.
        QFile::remove(m_path);
        ASSERT_TRUE(QFile::copy(templatePath(), m_path));
        // The copy takes over the permissions of its source; the owner needs write access because
        // the tests change data.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        CDatabaseParams p;
        p.path = m_path;
        m_db.Open(p);
    }
    void TearDown() override {
        // The connection is closed before its file is removed, so that the file is no longer in
        // use by this program.
        m_db.Close();
        QFile::remove(m_path);
    }
    // Returns the first column of the first row. A failed statement and an empty result both
    // throw, so a missing row cannot pass as the 0 that toInt() gives for an invalid value. A row
    // holding NULL does not throw.
    QVariant scalar(const QString& sql) {
        QSqlQuery q(m_db.Connection());
        if (!q.exec(sql) || !q.next())
            throw std::runtime_error(("no value: " + sql).toStdString());
        return q.value(0);
    }
    // True only for a CDBException; another exception type leaves the helper and fails the test. A
    // statement that is accepted has really run, so its effect stays in this test's copy.
    bool fails(const QString& sql) {
        try {
            m_db.ExecuteSQL(sql);
        } catch (const CDBException&) {
            return true;
        }
        return false;
    }
    CDatabase m_db;
    QString m_path;
};

} // namespace

TEST_F(SampleSchemaTest, QuotedAndBareNamesReachTheirColumnsReservedWordsIncluded) {
    CCategoriaSet cat(&m_db);
    // The filter finds the seeded row through a reserved word in brackets. It must match before
    // the edit below, which changes ORDER from 0 to 5.
    cat.m_strFilter = "[ORDER] = 0";
    cat.m_strSort = "[ID]";
    cat.Open();
    ASSERT_FALSE(cat.IsEOF());
    EXPECT_EQ(cat.m_ID, 1);
    cat.Edit();
    cat.m_ORDER = 5;
    cat.Update();
    // Reading back with plain SQL checks the stored row, not the member that was just assigned.
    EXPECT_EQ(scalar("SELECT \"ORDER\" FROM CATEGORIA WHERE ID = 1").toInt(), 5);

    // "Stato_Riga", "Id", "Value": bare, mixed case, a reserved word.
    CStatoRigaSet stato(&m_db);
    stato.Open();
    ASSERT_FALSE(stato.IsEOF());
    EXPECT_EQ(stato.m_Id, 1);
    EXPECT_EQ(stato.m_Descrizione, QString("Aperta"));
    stato.AddNew();
    stato.m_Id = 2;
    stato.m_Descrizione = "Chiusa";
    stato.m_Value = 7;
    stato.Update();
    // Unquoted names are folded to upper case by the engine, so this also shows that "Stato_Riga"
    // and "Id" became STATO_RIGA and ID. VALUE is reserved and needs its quotes.
    EXPECT_EQ(scalar("SELECT \"VALUE\" FROM STATO_RIGA WHERE ID = 2").toInt(), 7);
}

TEST_F(SampleSchemaTest, DefaultsAndSeedRowsKeepQuotesAndHashesExactly) {
    EXPECT_EQ(scalar("SELECT DESCRIZIONE FROM CATEGORIA WHERE ID = 1").toString(), QString("Prima # categoria"));
    EXPECT_EQ(scalar("SELECT SIMBOLO FROM CATEGORIA WHERE ID = 1").toString(), QString("#"));
    EXPECT_EQ(scalar("SELECT DESCRIZIONE FROM CATEGORIA WHERE ID = 2").toString(), QString("L'altra"));
    // Only the key is given, so the other columns take the defaults checked below: one with a
    // hash, one with an apostrophe, a euro sign and a hash.
    m_db.ExecuteSQL("INSERT INTO CATEGORIA (ID) VALUES (50)");
    EXPECT_EQ(scalar("SELECT DESCRIZIONE FROM CATEGORIA WHERE ID = 50").toString(), QString("Senza nome #1"));
    EXPECT_EQ(scalar("SELECT SIMBOLO FROM CATEGORIA WHERE ID = 50").toString(), QString::fromUtf8("l'€ #"));
}

TEST_F(SampleSchemaTest, KeysComeFromGeneratorsIdentitiesAndStartValues) {
    // A generator fills a key the insert leaves out, after the seeded keys; GET_ID goes on from it.
    m_db.ExecuteSQL("INSERT INTO CATEGORIA (DESCRIZIONE) VALUES ('nuova')");
    // The seeded keys are 1 and 2, so the generator hands out 3 here and the procedure 4 on the
    // next line.
    EXPECT_EQ(scalar("SELECT MAX(ID) FROM CATEGORIA").toInt(), 3);
    EXPECT_EQ(scalar("EXECUTE PROCEDURE GET_ID_CATEGORIA").toInt(), 4);
    // "idgen start 10" with a seeded key 1 hands out 10 first; a plain sequence its start.
    EXPECT_EQ(scalar("EXECUTE PROCEDURE GET_ID_MAGAZZINO").toInt(), 10);
    // RDB$DATABASE holds exactly one row, so the sequence advances once.
    EXPECT_EQ(scalar("SELECT NEXT VALUE FOR NUMERO_DOCUMENTO FROM RDB$DATABASE").toInt(), 100);
    // An identity column, and a trigger of the description filling another column.
    m_db.ExecuteSQL("INSERT INTO ARTICOLO (ID) VALUES ('A')");
    m_db.ExecuteSQL("INSERT INTO RIGA (ID_DOCUMENTO, NRIGA, ID_ARTICOLO) VALUES (1, 1, 'A')");
    // The insert left out both ID and ID_STATO. The table was empty, so the identity gives 1, and
    // the trigger puts 1 into ID_STATO.
    EXPECT_EQ(scalar("SELECT ID FROM RIGA").toInt(), 1);
    EXPECT_EQ(scalar("SELECT ID_STATO FROM RIGA").toInt(), 1);
}

TEST_F(SampleSchemaTest, ConstraintsHoldTheirRules) {
    // These four rows are what the refused statements collide with. A and B share the price 2.5 in
    // different categories, which is accepted, so the unique rule is on the pair and not on the
    // price alone.
    m_db.ExecuteSQL("INSERT INTO ARTICOLO (ID, ID_CATEGORIA, PREZZO, ID_MAGAZZINO) VALUES ('A', 1, 2.5, 1)");
    m_db.ExecuteSQL("INSERT INTO ARTICOLO (ID, ID_CATEGORIA, PREZZO) VALUES ('B', 2, 2.5)");
    m_db.ExecuteSQL("INSERT INTO RIGA (ID_DOCUMENTO, NRIGA, ID_ARTICOLO, QUANTITA) VALUES (7, 1, 'A', 1)");
    m_db.ExecuteSQL("INSERT INTO RIGA (ID_DOCUMENTO, NRIGA, ID_ARTICOLO, QUANTITA) VALUES (7, 2, 'B', 1)");
    struct Case {
        const char* what;
        const char* sql;
    };
    // Each statement is meant to break one rule: (7, 1) repeats an existing line, NRIGA 0 fails
    // the check, and 99 is a key that does not exist. As all are refused, the article key 'C' can
    // be used again and the rows above stay as they were.
    const Case refused[] = {
        {"unique pair of columns", "INSERT INTO RIGA (ID_DOCUMENTO, NRIGA) VALUES (7, 1)"},
        {"check of a column", "INSERT INTO RIGA (ID_DOCUMENTO, NRIGA) VALUES (8, 0)"},
        {"check on a reserved word", "UPDATE CATEGORIA SET \"ORDER\" = -1 WHERE ID = 1"},
        {"foreign key within a description", "INSERT INTO ARTICOLO (ID, ID_CATEGORIA) VALUES ('C', 99)"},
        {"foreign key to a later description", "INSERT INTO ARTICOLO (ID, ID_MAGAZZINO) VALUES ('C', 99)"},
        {"multi-line foreign key line", "INSERT INTO RIGA (ID_DOCUMENTO, NRIGA, ID_STATO) VALUES (9, 1, 99)"},
        {"unique pair on the other table", "INSERT INTO ARTICOLO (ID, ID_CATEGORIA, PREZZO) VALUES ('C', 1, 2.5)"},
    };
    // EXPECT lets the loop go on after a failure, and the case's text tells which rule did not
    // hold.
    for (const Case& c : refused)
        EXPECT_TRUE(fails(c.sql)) << c.what;

    // Delete rules: set-null keeps the article (its long-fk reads -1), cascade takes the lines.
    m_db.ExecuteSQL("DELETE FROM CATEGORIA WHERE ID = 1");
    CArticoloSet art(&m_db);
    art.m_strFilter = "[ID] = 'A'";
    art.Open();
    ASSERT_FALSE(art.IsEOF());
    EXPECT_EQ(art.m_ID_CATEGORIA, -1);
    art.Close();
    m_db.ExecuteSQL("DELETE FROM ARTICOLO WHERE ID = 'B'");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RIGA").toInt(), 1);
}

TEST_F(SampleSchemaTest, DerivedSetReadsItsBaseColumnsFirstAndProceduresCallEachOther) {
    m_db.ExecuteSQL("INSERT INTO ARTICOLO (ID, ID_CATEGORIA, PREZZO, QUANTITA) VALUES ('A', 2, 12.5, '3')");
    m_db.ExecuteSQL("INSERT INTO RIGA (ID_DOCUMENTO, NRIGA, ID_ARTICOLO, QUANTITA) VALUES (1, 1, 'A', 1.25)");
    m_db.ExecuteSQL("INSERT INTO RIGA (ID_DOCUMENTO, NRIGA, ID_ARTICOLO, QUANTITA) VALUES (2, 1, 'A', 2)");
    CArticoloCompletoSet rs(&m_db);
    // These three checks come before Open, so the values are those set by the constructors and not
    // read from the database.
    EXPECT_EQ(rs.m_nFields, 9u);
    EXPECT_EQ(rs.m_LIVELLO, 99);
    EXPECT_EQ(rs.m_QUANTITA, QString("0"));
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    // The pattern fixes the place where the two column lists meet: ID_MAGAZZINO, the end of the
    // base's columns, must be followed directly by CATEGORIA. A derived column placed among the
    // base's would break the match.
    EXPECT_TRUE(rs.GetSQL().contains(QRegularExpression("SELECT \"ID\", .*\"ID_MAGAZZINO\", \"CATEGORIA\", "
                                                        ".*\"GIACENZA\" FROM \"ARTICOLO_COMPLETO\"")))
        << rs.GetSQL().toStdString();
    EXPECT_EQ(rs.m_ID, QString("A"));
    // Decimals arrive as text with four places, so 12.5 reads "12.5000".
    EXPECT_EQ(rs.m_PREZZO, QString("12.5000"));
    EXPECT_EQ(rs.m_CATEGORIA, QString("L'altra"));
    // The sum of the article's two lines: 1.25 + 2 = 3.25.
    EXPECT_EQ(rs.m_GIACENZA, QString("3.2500"));
    EXPECT_TRUE(rs.IsKindOf(RUNTIME_CLASS(CArticoloSet)));
    EXPECT_TRUE(rs.IsKindOf(RUNTIME_CLASS(CDorvoRecordset)));
}

TEST_F(SampleSchemaTest, ViewWithDeclaredKeyWritesExactlyOneLineThroughItsTrigger) {
    m_db.ExecuteSQL("INSERT INTO ARTICOLO (ID) VALUES ('A')");
    for (int n = 1; n <= 3; ++n)
        m_db.ExecuteSQL(QStringLiteral("INSERT INTO RIGA (ID_DOCUMENTO, NRIGA, ID_ARTICOLO, QUANTITA) "
                                       "VALUES (7, %1, 'A', 1)")
                            .arg(n));
    CRigaCompletaSet rs(&m_db);
    // Both key columns are needed to pick one line: document 7 has three, and only NRIGA 2 is to
    // change.
    rs.m_strFilter = "[ID_DOCUMENTO] = 7 AND [NRIGA] = 2";
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    rs.Edit();
    rs.m_QUANTITA = "4.75";
    rs.Update();
    EXPECT_EQ(scalar("SELECT LIST(QUANTITA, ' ') FROM (SELECT QUANTITA FROM RIGA ORDER BY NRIGA)").toString(),
              QString("1.0000 4.7500 1.0000"));
    rs.Delete(); // through the trigger read from its file
    EXPECT_EQ(scalar("SELECT LIST(NRIGA, ' ') FROM (SELECT NRIGA FROM RIGA ORDER BY NRIGA)").toString(),
              QString("1 3"));
}

TEST_F(SampleSchemaTest, TheRowLimitIsTheEngines) {
    // The generator accepts 65535 bytes and refuses 65536 (its own tests); so does the engine.
    EXPECT_FALSE(fails("CREATE TABLE AT_LIMIT (A VARCHAR(32765), B VARCHAR(32761))"));
    // This table is one character longer in B than the one above, 32762 against 32761, so the two
    // statements enclose the limit from both sides.
    EXPECT_TRUE(fails("CREATE TABLE OVER_LIMIT (A VARCHAR(32765), B VARCHAR(32762))"));
    // A refused CREATE must leave no table behind.
    EXPECT_FALSE(m_db.Relation("OVER_LIMIT").exists);
}

TEST_F(SampleSchemaTest, EveryClassOpensOnItsRelation) {
    CCategoriaSet a(&m_db);
    CStatoRigaSet b(&m_db);
    CArticoloSet c(&m_db);
    CRigaSet d(&m_db);
    CRigaCompletaSet e(&m_db);
    CArticoloCompletoSet f(&m_db);
    CMagazzinoSet g(&m_db);
    // The list's type is written out because pointers to different classes would not deduce a
    // common one. Nothing closes a set in the loop, so all seven are open together on one
    // connection.
    for (CRecordset* rs : std::initializer_list<CRecordset*>{&a, &b, &c, &d, &e, &f, &g}) {
        EXPECT_NO_THROW(rs->Open()) << rs->GetDefaultSQL().toStdString();
        // The columns of the opened result must equal the number of fields the class declares; a
        // difference means that class and relation no longer agree.
        EXPECT_EQ(rs->GetODBCFieldCount(), static_cast<short>(rs->m_nFields)) << rs->GetDefaultSQL().toStdString();
    }
    EXPECT_EQ(a.GetDefaultConnect(), QString("DSN=;"));
    // CreateObject makes the object from its runtime class alone and returns a base pointer, which
    // the unique_ptr owns.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CCategoriaSet)->CreateObject());
    EXPECT_TRUE(made && made->IsKindOf(RUNTIME_CLASS(CCategoriaSet)));
}

// Every description of database/ on a new database: each table and view with its columns
// (and selectable), each procedure, sequence and trigger present. The test database is a copy
// of the build's new database, which the database builder made from the same scripts.
TEST(SchemaDescriptions, EveryDescriptionIsAppliedToANewDatabase) {
    CTestDatabase fresh;
    CDatabase& db = fresh.db();
    QFile manifest(QStringLiteral(CORVA_SCHEMA_MANIFEST));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    int relations = 0;
    // A line is a kind, a name and, for tables and views, the columns, separated by spaces. For
    // example "table T A B" gives four words, of which the last two are columns.
    for (const QByteArray& raw : manifest.readAll().split('\n')) {
        const QStringList words = QString::fromUtf8(raw).split(' ', Qt::SkipEmptyParts);
        // Skips blank lines, such as the empty piece after a final newline.
        if (words.size() < 2)
            continue;
        const QString& kind = words[0];
        const QString& name = words[1];
        QSqlQuery q(db.Connection());
        if (kind == "table" || kind == "view") {
            ++relations;
            QStringList cols;
            // Quoted names are matched exactly, so a column stored in another case would be
            // reported too.
            for (int i = 2; i < words.size(); ++i)
                cols << '"' + words[i] + '"';
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM \"%2\"").arg(cols.join(", "), name)))
                << name.toStdString() << ": " << q.lastError().text().toStdString();
            EXPECT_EQ(q.record().count(), words.size() - 2) << name.toStdString();
            EXPECT_EQ(db.Relation(name).isView, kind == "view") << name.toStdString();
        } else {
            // A kind other than procedure or trigger is looked up as a sequence, which the engine
            // keeps among its generators. Only the presence of the name is checked, not the body.
            const char* sql = kind == "procedure"  ? "SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?"
                              : kind == "trigger" ? "SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?"
                                                  : "SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?";
            q.prepare(sql);
            q.addBindValue(name);
            ASSERT_TRUE(q.exec());
            EXPECT_TRUE(q.next()) << kind.toStdString() << ' ' << name.toStdString();
        }
    }
    // Without this an empty manifest would pass with nothing checked.
    EXPECT_GT(relations, 0);
}

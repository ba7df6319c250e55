// A result is whole or an error, a write touches exactly its row, a failed write leaves no
// transaction behind, CHAR and NUMERIC values read exactly.
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CRecordset.h"
#include "platform/testing/CTestDatabase.h"
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Any relation read into text members, by position.
class CTextSet : public CRecordset {
public:
    // The column list serves here to build the names and the size of m_values. The fields are then
    // matched by position, so the order of the list must be that of the columns in the relation.
    CTextSet(CDatabase* db, QString source, QStringList columns)
        : CRecordset(db), m_source(std::move(source)), m_columns(std::move(columns)) {
        for (const QString& c : m_columns)
            m_names << c.toUtf8();
        // The vector takes its final size before an Open can bind its elements. A later resize
        // could move them and leave the bound addresses dangling.
        m_values.resize(m_columns.size());
    }
    QVector<QString> m_values; // bound by address: assign the elements, never the vector
    // Fills from position 0 and leaves elements past the end of the list as they were. The list
    // must not be longer than the column list, since the index is not checked here.
    void set(const QStringList& values) {
        for (int i = 0; i < values.size(); ++i)
            m_values[i] = values[i];
    }
    // A table or view name, a whole SELECT and a {call ...} text pass through here alike, so one
    // class serves every kind of source the cases name.
    QString GetDefaultSQL() override { return m_source; }
    void DoFieldExchange(CFieldExchange* pFX) override {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        for (int i = 0; i < m_names.size(); ++i)
            RFX_Text(pFX, m_names[i].constData(), m_values[i], 4000);
    }

private:
    QString m_source;
    QStringList m_columns;
    // Owns the UTF-8 bytes whose pointers go to RFX_Text, so they stay valid as long as the set
    // does.
    QList<QByteArray> m_names;
};

// The values a procedure hands back, as output parameters.
class COutputSet : public CRecordset {
public:
    // There is no default SQL here: a caller must pass the {call ...} text to Open.
    explicit COutputSet(CDatabase* db) : CRecordset(db) {}
    QString m_A, m_B;
    void DoFieldExchange(CFieldExchange* pFX) override {
        // Declares the members as output parameters of the call, not as columns of a row. That is
        // why the tests read m_A and m_B straight after Open, with no check of IsEOF.
        pFX->SetFieldType(CFieldExchange::outputParam);
        RFX_Text(pFX, "[A]", m_A);
        RFX_Text(pFX, "[B]", m_B);
    }
};

// GoogleTest builds a new fixture object for each test, so each has its own m_test. Several tests
// create tables of the same name, such as DOC and N, and rely on starting without them.
class RecordsetIntegrity : public ::testing::Test {
protected:
    CDatabase& db() { return m_test.db(); }
    QString value(const QString& sql) {
        QSqlQuery q(db().Connection());
        // An ASSERT_ macro cannot stand here, because it returns without a value and this method
        // returns a string. A failed statement is recorded and the method goes on.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    // The message of the CDBException `f` raises, "<none>" when it raises none.
    static QString errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const CDBException& e) {
            return e.m_strError;
        }
        return QStringLiteral("<none>");
    }
    // Transactions of this connection open besides the one asking.
    int otherTransactions() {
        // The query itself runs in a transaction, which CURRENT_TRANSACTION leaves out, so 0 means
        // that nothing else is open. The attachment condition keeps other connections, such as the
        // second one opened in a test below, out of the count.
        return value("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                     "AND MON$TRANSACTION_ID <> CURRENT_TRANSACTION")
            .toInt();
    }
    CTestDatabase m_test;
};

// Each row of ten is read; the sixth divides by zero.
TEST_F(RecordsetIntegrity, AFailedFetchRaisesOnEveryKindOfOpen) {
    db().ExecuteSQL("CREATE TABLE DIECI (ID INTEGER NOT NULL PRIMARY KEY)");
    db().ExecuteSQL("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 10) DO BEGIN "
                    "INSERT INTO DIECI VALUES (:I); I = I + 1; END END");
    // SUSPEND hands out one row at a time, so this procedure can deliver rows for ID 1 to 5 before
    // it fails on 6.
    db().ExecuteSQL("CREATE PROCEDURE DIVIDI RETURNS (A VARCHAR(20), B VARCHAR(20)) AS BEGIN "
                    "FOR SELECT ID, 100 / (ID - 6) FROM DIECI ORDER BY ID INTO :A, :B DO SUSPEND; END");
    // Without SUSPEND the procedure runs once and returns a single set of outputs, so the division
    // fails while the call executes, not during a fetch.
    db().ExecuteSQL("CREATE PROCEDURE DIVIDI_UNA RETURNS (A VARCHAR(20), B VARCHAR(20)) AS BEGIN "
                    "A = 1; B = 1 / 0; END");
    // IDs 1 to 5 give -20, -25, -33, -50 and -100, then 100 / (6 - 6) fails. A reader that took
    // the failure for the end of the data would show a believable result of five rows.
    const char* query = "SELECT ID, 100 / (ID - 6) FROM DIECI ORDER BY ID";
    struct Case {
        const char* what;
        std::function<void(CDatabase&)> read;
    };
    const Case cases[] = {
        {"snapshot",
         [&](CDatabase& d) {
             CTextSet rs(&d, query, {"ID", "DIVIDE"});
             // No move follows: for a snapshot, Open alone has to raise the error.
             rs.Open(CRecordset::snapshot);
         }},
        {"forward-only",
         [&](CDatabase& d) {
             CTextSet rs(&d, query, {"ID", "DIVIDE"});
             rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
             while (!rs.IsEOF())
                 rs.MoveNext();
         }},
        {"selectable procedure",
         [&](CDatabase& d) {
             CTextSet rs(&d, "{call DIVIDI}", {"A", "B"});
             rs.Open(CRecordset::snapshot);
         }},
        {"executable procedure",
         [&](CDatabase& d) {
             COutputSet rs(&d);
             rs.Open(CRecordset::snapshot, "{call DIVIDI_UNA}");
         }},
    };
    for (const Case& c : cases) {
        const QString error = errorOf([&] { c.read(db()); });
        // The text is checked as well as the fact of an error, so that an unrelated failure, such
        // as a misspelt name, does not pass for the expected one.
        EXPECT_TRUE(error.contains("divide by zero", Qt::CaseInsensitive))
            << c.what << ": " << error.toStdString();
    }
}

TEST_F(RecordsetIntegrity, CommittingUnderAnOpenForwardOnlySetIsAnErrorNotTheEnd) {
    db().ExecuteSQL("CREATE TABLE TRE (ID INTEGER NOT NULL PRIMARY KEY)");
    db().ExecuteSQL("INSERT INTO TRE VALUES (1)");
    db().ExecuteSQL("INSERT INTO TRE VALUES (2)");
    db().ExecuteSQL("INSERT INTO TRE VALUES (3)");
    CTextSet rs(&db(), "TRE", {"ID"});
    db().BeginTrans();
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    // The commit ends the transaction the open cursor belongs to, while rows of TRE are still to
    // be read.
    db().CommitTrans();
    // MoveNext has to raise here. If it only set EOF, the caller would take a part of the table
    // for all of it.
    const QString error = errorOf([&] { rs.MoveNext(); });
    EXPECT_TRUE(error.contains("cursor", Qt::CaseInsensitive)) << error.toStdString();
}

// One-row writes: each case either writes exactly its row or is refused with nothing written.
TEST_F(RecordsetIntegrity, AWriteTouchesExactlyItsRowOrNothing) {
    // The three views show the same rows and differ in the key declared for them in
    // CORVA_VIEW_KEY: VDOC has none, VDOCK has ID and NRIGA, and VDOCW has only ID, which does not
    // tell its rows apart. Their triggers carry an update through to the one DOC row with the old
    // ID and NRIGA.
    for (const char* sql : {
             "CREATE TABLE DOC (ID INTEGER NOT NULL, NRIGA INTEGER NOT NULL, Q VARCHAR(10), PRIMARY KEY (ID, "
             "NRIGA))",
             "CREATE VIEW VDOC (ID, NRIGA, Q) AS SELECT ID, NRIGA, Q FROM DOC",
             "CREATE TRIGGER VDOC_BU FOR VDOC BEFORE UPDATE AS BEGIN "
             "UPDATE DOC SET Q = NEW.Q WHERE ID = OLD.ID AND NRIGA = OLD.NRIGA; END",
             "CREATE VIEW VDOCK (ID, NRIGA, Q) AS SELECT ID, NRIGA, Q FROM DOC",
             "CREATE TRIGGER VDOCK_BU FOR VDOCK BEFORE UPDATE AS BEGIN "
             "UPDATE DOC SET Q = NEW.Q WHERE ID = OLD.ID AND NRIGA = OLD.NRIGA; END",
             "INSERT INTO CORVA_VIEW_KEY VALUES ('VDOCK', 'ID', 1)",
             "INSERT INTO CORVA_VIEW_KEY VALUES ('VDOCK', 'NRIGA', 2)",
             "CREATE VIEW VDOCW (ID, NRIGA, Q) AS SELECT ID, NRIGA, Q FROM DOC",
             "CREATE TRIGGER VDOCW_BU FOR VDOCW BEFORE UPDATE AS BEGIN "
             "UPDATE DOC SET Q = NEW.Q WHERE ID = OLD.ID AND NRIGA = OLD.NRIGA; END",
             "INSERT INTO CORVA_VIEW_KEY VALUES ('VDOCW', 'ID', 1)",
             "CREATE TABLE NK (A INTEGER, B VARCHAR(10))",
         })
        db().ExecuteSQL(sql);
    // Puts both tables back to the same start before each case, so that a write stored by one case
    // cannot affect the next. The DOC rows share ID 7 and differ in NRIGA, which makes ID alone
    // match three rows. NK has no key and holds the row (3, 'doppio') twice.
    auto reset = [this] {
        db().ExecuteSQL("DELETE FROM DOC");
        db().ExecuteSQL("DELETE FROM NK");
        for (int n = 1; n <= 3; ++n)
            db().ExecuteSQL(QStringLiteral("INSERT INTO DOC VALUES (7, %1, 'q%1')").arg(n));
        db().ExecuteSQL("INSERT INTO NK VALUES (1, 'uno')");
        db().ExecuteSQL("INSERT INTO NK VALUES (2, 'due')");
        db().ExecuteSQL("INSERT INTO NK VALUES (3, 'doppio')");
        db().ExecuteSQL("INSERT INTO NK VALUES (3, 'doppio')");
    };
    struct Case {
        const char* what;
        const char* source;
        QStringList columns;
        const char* filter;
        bool written;      // the row's change is stored
        const char* after; // every Q of DOC, or every B of NK, after the attempt
    };
    // What decides a case is how many rows the set's columns can address. In VDOCW the filter
    // finds one row, but its key ID = 7 matches three, so the write must be undone. In VDOC with
    // every column, the old values 7, 2, 'q2' match one row and the write stands. In NK, A = 3
    // with B = 'doppio' matches two rows and is refused.
    const Case cases[] = {
        {"union of two rows",
         "SELECT ID, Q FROM DOC WHERE NRIGA = 1 UNION ALL SELECT ID, Q FROM DOC WHERE NRIGA = 2",
         {"ID", "Q"},
         "",
         false,
         "q1 q2 q3"},
        {"view repeating its ID, no key", "VDOC", {"ID", "Q"}, "NRIGA = 2", false, "q1 q2 q3"},
        {"view repeating its ID, every column", "VDOC", {"ID", "NRIGA", "Q"}, "NRIGA = 2", true, "q1 x q3"},
        {"view with its declared key", "VDOCK", {"ID", "NRIGA", "Q"}, "NRIGA = 2", true, "q1 x q3"},
        {"view key that repeats: undone", "VDOCW", {"ID", "NRIGA", "Q"}, "NRIGA = 2", false, "q1 q2 q3"},
        {"part of a two-column key", "DOC", {"ID", "Q"}, "NRIGA = 2", false, "q1 q2 q3"},
        {"keyless, every column", "NK", {"A", "B"}, "A = 2", true, "uno x doppio doppio"},
        {"keyless, some columns, after a sort",
         "SELECT B FROM NK ORDER BY B",
         {"B"},
         "",
         false,
         "uno due doppio doppio"},
        {"keyless, two equal rows: undone", "NK", {"A", "B"}, "A = 3", false, "uno due doppio doppio"},
        {"a column renamed by the query",
         "SELECT ID, NRIGA, Q AS NRIGA2 FROM DOC",
         {"ID", "NRIGA", "NRIGA2"},
         "NRIGA = 2",
         false,
         "q1 q2 q3"},
    };
    // The second pass runs each case inside the caller's transaction. A refusal must then undo its
    // own write and still leave a transaction the caller can commit.
    for (bool inTransaction : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (inTransaction ? ", in a transaction" : ""));
            reset();
            if (inTransaction)
                db().BeginTrans();
            CTextSet rs(&db(), c.source, c.columns);
            rs.m_strFilter = c.filter;
            rs.Open();
            ASSERT_FALSE(rs.IsEOF());
            // Edit and Update share one errorOf, so a set may refuse at either step and the case
            // counts as refused.
            const QString error = errorOf([&] {
                rs.Edit();
                // The last column is Q or B, under its own name or a new one, in each of the
                // cases, so the change shows up in the list compared below.
                rs.m_values.last() = "x";
                rs.Update();
            });
            EXPECT_EQ(error == "<none>", c.written) << error.toStdString();
            // The commit comes before the check and after refused writes too. Anything a refusal
            // had left behind would be stored by it and seen in the list.
            if (inTransaction)
                db().CommitTrans();
            const bool nk = QString(c.source).contains("NK");
            // The inner ORDER BY fixes the order in which LIST joins the texts. For NK, B DESC
            // settles the order of rows with the same A.
            EXPECT_EQ(value(nk ? "SELECT LIST(B, ' ') FROM (SELECT B FROM NK ORDER BY A, B DESC)"
                               : "SELECT LIST(Q, ' ') FROM (SELECT Q FROM DOC ORDER BY NRIGA)"),
                      QString(c.after));
        }
    }
    // Delete follows the same rule.
    reset();
    CTextSet nk(&db(), "NK", {"A", "B"});
    nk.m_strFilter = "A = 3";
    nk.Open();
    // Both rows (3, 'doppio') match the old values, so the delete must be refused and all four
    // rows must remain.
    EXPECT_NE(errorOf([&] { nk.Delete(); }), "<none>");
    EXPECT_EQ(value("SELECT COUNT(*) FROM NK"), QString("4"));
    nk.m_strFilter = "A = 1";
    // Requery takes up the new filter on the same set. A = 1 finds a single row that no other
    // equals, so this delete goes through and leaves three.
    nk.Requery();
    EXPECT_EQ(errorOf([&] { nk.Delete(); }), "<none>");
    EXPECT_EQ(value("SELECT COUNT(*) FROM NK"), QString("3"));
}

// The savepoints behind writes that may touch more than their row are prepared once per
// transaction: many such writes in one transaction, some undone, keep exactly the others.
TEST_F(RecordsetIntegrity, ManyGuardedWritesInOneTransactionUndoOnlyTheirOwn) {
    // The key declared for VDOCW is ID alone, so it identifies a row only while no two rows of DOC
    // share an ID.
    for (const char* sql : {
             "CREATE TABLE DOC (ID INTEGER NOT NULL, NRIGA INTEGER NOT NULL, Q VARCHAR(10), PRIMARY KEY (ID, "
             "NRIGA))",
             "CREATE VIEW VDOCW (ID, NRIGA, Q) AS SELECT ID, NRIGA, Q FROM DOC",
             "CREATE TRIGGER VDOCW_BU FOR VDOCW BEFORE UPDATE AS BEGIN "
             "UPDATE DOC SET Q = NEW.Q WHERE ID = OLD.ID AND NRIGA = OLD.NRIGA; END",
             "INSERT INTO CORVA_VIEW_KEY VALUES ('VDOCW', 'ID', 1)",
         })
        db().ExecuteSQL(sql);
    // Twenty documents of one row, and document 7 with a second row: its view key repeats.
    for (int n = 1; n <= 20; ++n)
        db().ExecuteSQL(QStringLiteral("INSERT INTO DOC VALUES (%1, 1, 'q')").arg(n));
    db().ExecuteSQL("INSERT INTO DOC VALUES (7, 2, 'q')");
    // The rounds write different texts, 'r0' and then 'r1', so the count of the second cannot be
    // met by values left from the first. The second also shows that guarded writes work again in a
    // new transaction.
    for (int round = 0; round < 2; ++round) {
        db().BeginTrans();
        CTextSet rs(&db(), "VDOCW", {"ID", "NRIGA", "Q"});
        rs.Open();
        int refused = 0;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const QString error = errorOf([&] {
                rs.Edit();
                rs.m_values.last() = QStringLiteral("r%1").arg(round);
                rs.Update();
            });
            refused += error == "<none>" ? 0 : 1;
        }
        db().CommitTrans();
        // The set has 21 rows. The two with ID 7 match each other through the key and are refused,
        // and the other 19 are stored. Both refused rows must still hold 'q' after the commit.
        EXPECT_EQ(refused, 2);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM DOC WHERE Q = 'r%1'").arg(round)),
                  QString("19"));
        EXPECT_EQ(value("SELECT LIST(Q, ' ') FROM DOC WHERE ID = 7"), QString("q q"));
    }
}

TEST_F(RecordsetIntegrity, AFailedWriteLeavesNoTransactionOpen) {
    db().ExecuteSQL("CREATE TABLE U (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10) UNIQUE)");
    db().ExecuteSQL("INSERT INTO U VALUES (1, 'uno')");
    db().ExecuteSQL("INSERT INTO U VALUES (2, 'due')");
    CTextSet rs(&db(), "U", {"ID", "NOME"});
    rs.m_strSort = "ID";
    rs.Open();
    // Sets the baseline: the open set itself keeps no transaction, so a count above 0 further down
    // comes from a write.
    ASSERT_EQ(otherTransactions(), 0);
    // the same statement fails twice: a duplicate name
    for (int attempt = 0; attempt < 2; ++attempt) {
        rs.Edit();
        // The set stands on ID 1 and 'due' belongs to ID 2, so the UNIQUE constraint rejects the
        // update.
        rs.m_values[1] = "due";
        EXPECT_NE(errorOf([&] { rs.Update(); }), "<none>");
        // Leaves the edit that failed, so that the next Edit or AddNew starts anew.
        rs.CancelUpdate();
        EXPECT_EQ(otherTransactions(), 0) << attempt;
    }
    // an insert of an existing key
    rs.AddNew();
    // The name 'tre' is not in use, so only the primary key can make this insert fail.
    rs.m_values[0] = "1";
    rs.m_values[1] = "tre";
    EXPECT_NE(errorOf([&] { rs.Update(); }), "<none>");
    rs.CancelUpdate();
    EXPECT_EQ(otherTransactions(), 0);
    // Another connection writes the row; this set's next write of it does not wait for it.
    CDatabase other;
    other.Open(m_test.Params());
    other.ExecuteSQL("UPDATE U SET NOME = 'altro' WHERE ID = 1");
    // Reads 'altro' into the set, so that the edit starts from the row as the other connection
    // left it.
    rs.Requery();
    rs.Edit();
    rs.m_values[1] = "ultimo";
    EXPECT_EQ(errorOf([&] { rs.Update(); }), "<none>");
    EXPECT_EQ(value("SELECT NOME FROM U WHERE ID = 1"), QString("ultimo"));
    EXPECT_EQ(otherTransactions(), 0);
}

TEST_F(RecordsetIntegrity, CharReadsItsDeclaredNumberOfCharacters) {
    db().ExecuteSQL("CREATE TABLE C (ID INTEGER NOT NULL PRIMARY KEY, C1 CHAR(1), C4 CHAR(4), C10 CHAR(10))");
    // The accented letters and the euro sign take two or three bytes each in UTF-8. Padding or
    // cutting by bytes instead of characters would therefore give a wrong length for C4 and C10.
    db().ExecuteSQL("INSERT INTO C VALUES (1, 'T', 'àè', 'è€ x')");
    db().ExecuteSQL("CREATE PROCEDURE PC RETURNS (A CHAR(3), B CHAR(5)) AS BEGIN A = 'é'; B = 'ab'; END");
    // CHAR values keep their padding: 'àè' gets two blanks to reach 4 characters, and the four
    // characters of 'è€ x' get six to reach 10.
    const QStringList expected = {"1", "T", "àè  ", "è€ x      "};
    for (UINT type : {UINT(CRecordset::snapshot), UINT(CRecordset::forwardOnly)}) {
        CTextSet rs(&db(), "C", {"ID", "C1", "C4", "C10"});
        rs.Open(type, nullptr, CRecordset::readOnly);
        ASSERT_FALSE(rs.IsEOF());
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(rs.m_values[i], expected[i]) << type << " " << i;
    }
    // These columns are expressions, so their length comes from the query and not from a table.
    // Two of them are both called CAST, which works because the set reads by position.
    CTextSet lit(&db(), "SELECT 'T' AS LIT, CAST('ab' AS CHAR(5)), CAST('à' AS CHAR(2)) FROM RDB$DATABASE",
                 {"LIT", "CAST", "CAST"});
    lit.Open();
    EXPECT_EQ(lit.m_values[0], QString("T"));
    EXPECT_EQ(lit.m_values[1], QString("ab   "));
    EXPECT_EQ(lit.m_values[2], QString("à "));
    COutputSet out(&db());
    out.Open(CRecordset::snapshot, "{call PC}");
    EXPECT_EQ(out.m_A, QString("é  "));
    EXPECT_EQ(out.m_B, QString("ab   "));
    // Edit through the CHAR key finds the row.
    db().ExecuteSQL("CREATE TABLE CK (K CHAR(4) NOT NULL PRIMARY KEY, V VARCHAR(10))");
    db().ExecuteSQL("INSERT INTO CK VALUES ('è', 'prima')");
    CTextSet ck(&db(), "CK", {"K", "V"});
    ck.Open();
    // The key was read as 'è' with three blanks after it. Update has to find the row with that
    // padded text, and an exception from it would fail the test, as nothing catches it here.
    ck.Edit();
    ck.m_values[1] = "dopo";
    ck.Update();
    EXPECT_EQ(value("SELECT V FROM CK"), QString("dopo"));
}

// Every precision through every path, read as text.
TEST_F(RecordsetIntegrity, ScaledNumbersAreExactOnEveryPath) {
    // The N18 and D18 values have 18 significant digits, more than a double can hold exactly, so a
    // path that went through floating point would show wrong last digits. SN returns rows through
    // SUSPEND, while EN returns one set of output parameters.
    for (const char* sql : {
             "CREATE TABLE N (ID INTEGER NOT NULL PRIMARY KEY, N4 NUMERIC(4,2), N9 NUMERIC(9,3), "
             "N18 NUMERIC(18,4), D18 DECIMAL(18,2))",
             "INSERT INTO N VALUES (1, -12.34, 123456.789, 12345678901234.5678, -9876543210123456.78)",
             "CREATE VIEW VN (ID, N4, N9, N18, D18) AS SELECT ID, N4, N9, N18, D18 FROM N",
             "CREATE PROCEDURE SN RETURNS (N4 NUMERIC(4,2), N9 NUMERIC(9,3), N18 NUMERIC(18,4), "
             "D18 DECIMAL(18,2)) AS BEGIN FOR SELECT N4, N9, N18, D18 FROM N INTO :N4, :N9, :N18, :D18 DO "
             "SUSPEND; END",
             "CREATE PROCEDURE EN RETURNS (A NUMERIC(18,4), B DECIMAL(18,2)) AS BEGIN "
             "SELECT N18, D18 FROM N INTO :A, :B; END",
         })
        db().ExecuteSQL(sql);
    const QStringList expected = {"-12.34", "123456.789", "12345678901234.5678", "-9876543210123456.78"};
    const QStringList columns = {"N4", "N9", "N18", "D18"};
    struct Path {
        const char* what;
        const char* source;
        bool transaction;
    };
    // The same four columns are read from each source, so one list of expected texts serves them
    // all. WITH LOCK runs in an explicit transaction because its row lock lasts only as long as
    // the transaction does.
    const Path paths[] = {
        {"table", "N", false},
        {"view", "[VN]", false},
        {"selectable procedure", "{call SN}", false},
        {"WITH LOCK", "SELECT N4, N9, N18, D18 FROM N WHERE ID = 1 WITH LOCK", true},
        {"common table expression", "WITH X AS (SELECT N4, N9, N18, D18 FROM N) SELECT * FROM X", false},
    };
    for (const Path& p : paths) {
        if (p.transaction)
            db().BeginTrans();
        CTextSet rs(&db(), p.source, columns);
        rs.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
        ASSERT_FALSE(rs.IsEOF()) << p.what;
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(rs.m_values[i], expected[i]) << p.what << " " << columns[i].toStdString();
        // The set is closed before the commit, so that no open cursor is left when its transaction
        // ends.
        rs.Close();
        if (p.transaction)
            db().CommitTrans();
    }
    COutputSet out(&db());
    out.Open(CRecordset::snapshot, "{call EN}");
    EXPECT_EQ(out.m_A, QString("12345678901234.5678"));
    EXPECT_EQ(out.m_B, QString("-9876543210123456.78"));
}

TEST_F(RecordsetIntegrity, TextWrittenToANumberIsExactOrRefused) {
    db().ExecuteSQL(
        "CREATE TABLE N (ID INTEGER NOT NULL PRIMARY KEY, N9 NUMERIC(9,2), N18 NUMERIC(18,4), I INTEGER)");
    CTextSet rs(&db(), "N", {"ID", "N9", "N18", "I"});
    // A primary key is never NULL, so the set opens empty and serves only to add rows.
    rs.m_strFilter = "ID IS NULL";
    rs.Open();
    struct Case {
        const char* n9;
        const char* n18;
        const char* i;
        bool stored;
    };
    // The first case fills N18 to its full 18 digits. In each refused case a single field is bad:
    // a decimal comma, letters, or a digit followed by a letter. A conversion that kept the
    // leading part would turn '12,50' into 12 and '7x' into 7.
    const Case cases[] = {
        {"12.5", "12345678901234.5678", "7", true},
        {"12,50", "1", "1", false},
        {"1", "abc", "1", false},
        {"1", "1", "7x", false},
        {"1", "1", "", true}, // empty: NULL
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.n9) + " " + c.n18 + " " + c.i);
        rs.AddNew();
        // The id moves on for refused rows too, so the stored rows are 1 and 5.
        rs.set({QString::number(++id), c.n9, c.n18, c.i});
        const QString error = errorOf([&] { rs.Update(); });
        EXPECT_EQ(error == "<none>", c.stored) << error.toStdString();
        // Leaves the failed insert before the next AddNew.
        if (!c.stored)
            rs.CancelUpdate();
    }
    // The text '12.5' comes back as 12.50 because the column has two decimals.
    EXPECT_EQ(value("SELECT N9 || ' ' || N18 || ' ' || I FROM N WHERE ID = 1"),
              QString("12.50 12345678901234.5678 7"));
    // Rows 1 and 5 were stored, and the three refused inserts left nothing.
    EXPECT_EQ(value("SELECT COUNT(*) FROM N"), QString("2"));
    // A text compared with a number in a filter: exact, or an error.
    CTextSet f(&db(), "N", {"ID"});
    f.m_strFilter = "N9 = ?";
    f.setFilterParams({QString("12.50")});
    f.Open();
    // Only row 1 has 12.50 in N9, as row 5 holds 1.
    EXPECT_EQ(f.GetRecordCount(), 1);
    f.setFilterParams({QString("12,50")});
    // A comma in the parameter must raise an error. An empty result would look like a search that
    // found nothing.
    EXPECT_NE(errorOf([&] { f.Requery(); }), "<none>");
}

TEST_F(RecordsetIntegrity, ACharacterTheDatabaseLacksIsExplainedInItalianNamingTheColumn) {
    db().ExecuteSQL("CREATE TABLE W (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
    // The character is named whole, also one beyond U+FFFF (two UTF-16 units).
    const struct {
        QString text;
        QString named;
    } cases[] = {
        {QString::fromUtf8("Łódź"), QString::fromUtf8("Ł")},
        {QString::fromUtf8("Pizza \xF0\x9F\x8D\x95 margherita"), QString::fromUtf8("\xF0\x9F\x8D\x95")},
    };
    // Both inserts are meant to fail, so the second can use ID 1 again.
    for (const auto& c : cases) {
        CTextSet rs(&db(), "W", {"ID", "NOME"});
        rs.m_strFilter = "ID IS NULL";
        rs.Open();
        rs.AddNew();
        rs.set({"1", c.text});
        const QString error = errorOf([&] { rs.Update(); });
        EXPECT_TRUE(error.startsWith("Il campo NOME contiene il carattere \"" + c.named + "\""))
            << error.toStdString();
        // The engine's own message must still be there after the Italian explanation.
        EXPECT_TRUE(error.contains("Cannot transliterate")) << error.toStdString();
    }
    // This statement goes straight to ExecuteSQL, with no recordset fields to name, so the message
    // speaks of the text and not of a column.
    const QString plain =
        errorOf([&] { db().ExecuteSQL(QString::fromUtf8("INSERT INTO W VALUES (2, 'Ā')")); });
    EXPECT_TRUE(plain.startsWith("Il testo contiene")) << plain.toStdString();
}

TEST_F(RecordsetIntegrity, RequeryByKeyThenUpdateInOneTransaction) {
    db().ExecuteSQL("CREATE TABLE P (ID INTEGER NOT NULL PRIMARY KEY, V VARCHAR(10))");
    db().ExecuteSQL("INSERT INTO P VALUES (1, 'a')");
    db().ExecuteSQL("INSERT INTO P VALUES (2, 'b')");
    CTextSet rs(&db(), "P", {"ID", "V"});
    // Opens the set on no row, so the rows come from the Requery calls inside the transaction.
    rs.m_strFilter = "ID = -1";
    rs.Open();
    db().BeginTrans();
    // Row 1 is visited twice to show that a requery sees the set's own uncommitted write: 'a'
    // becomes 'ax', is read back as 'ax' and becomes 'axx'. Row 2 is changed once, to 'bx'.
    for (int id : {1, 2, 1}) {
        rs.m_strFilter = QStringLiteral("ID = %1").arg(id);
        rs.Requery();
        ASSERT_FALSE(rs.IsEOF());
        rs.Edit();
        rs.m_values[1] += "x";
        rs.Update();
    }
    db().CommitTrans();
    EXPECT_EQ(value("SELECT LIST(V, ' ') FROM (SELECT V FROM P ORDER BY ID)"), QString("axx bx"));
}

// A set that writes row after row sends, for each, the statement that row needs: a column
// written as a value or as NULL, an old value that is NULL or not where every column
// addresses the row, a filter of another shape in between.
TEST_F(RecordsetIntegrity, RowAfterRowEachWriteAddressesItsOwnRow) {
    // The table has no key, so a row is addressed by its old values. A NULL among them never
    // matches with "=", so the condition has to change with the row.
    db().ExecuteSQL("CREATE TABLE NKN (A INTEGER, B VARCHAR(10), C VARCHAR(10))");
    db().ExecuteSQL("INSERT INTO NKN VALUES (1, NULL, 'c1')");
    db().ExecuteSQL("INSERT INTO NKN VALUES (2, 'b2', NULL)");
    db().ExecuteSQL("INSERT INTO NKN VALUES (3, NULL, NULL)");
    db().ExecuteSQL("INSERT INTO NKN VALUES (4, 'b4', 'c4')");
    CTextSet rs(&db(), "NKN", {"A", "B", "C"});
    rs.m_strFilter = "A = -1";
    rs.Open();
    struct Step {
        const char* filter;
        int column;
        const char* value; // empty: written as NULL
    };
    // Row 1 gets B 'x' and later NULL again. Row 2 loses B and is all NULL but for A. Row 3 gets C
    // 'y' and then B 'z', each time with a different old value that is NULL. Row 4 loses C and
    // then gets 'w'.
    const Step steps[] = {
        {"A = 1", 1, "x"}, {"A = 2", 1, ""}, {"A = 3", 2, "y"}, {"B = 'b4'", 2, ""},
        {"A = 1", 1, ""},  {"A = 3", 1, "z"}, {"A = 4", 2, "w"},
    };
    db().BeginTrans();
    for (const Step& step : steps) {
        rs.m_strFilter = step.filter;
        rs.Requery();
        ASSERT_FALSE(rs.IsEOF()) << step.filter;
        // Each filter must find a single row, or the step would edit some other row than the one
        // it names.
        ASSERT_EQ(rs.GetRecordCount(), 1) << step.filter;
        rs.Edit();
        rs.m_values[step.column] = step.value;
        rs.Update();
    }
    db().CommitTrans();
    // COALESCE shows a NULL as '-'. Without it a single NULL would make the whole joined text
    // NULL, and LIST would leave that row out.
    EXPECT_EQ(value("SELECT LIST(T, ' ') FROM (SELECT A || ':' || COALESCE(B, '-') || ':' || COALESCE(C, '-') AS T "
                    "FROM NKN ORDER BY A)"),
              QString("1:-:c1 2:-:- 3:z:y 4:b4:w"));
}

} // namespace

namespace {

// Rows whose UTF-8 form passes 64 KB are read with their texts whole, an expression with a
// character outside WIN1252 included.
TEST_F(RecordsetIntegrity, AWideRowReadsItsTextsWhole) {
    // Seventy columns of 255 characters, at up to four bytes each in UTF-8, make 71,400 bytes,
    // more than the 65,536 of 64 KB.
    QStringList defs, names;
    for (int i = 0; i < 70; ++i) {
        defs << QStringLiteral("C%1 VARCHAR(255)").arg(i);
        names << QStringLiteral("C%1").arg(i);
    }
    db().ExecuteSQL(QStringLiteral("CREATE TABLE LARGA (ID INTEGER NOT NULL PRIMARY KEY, K CHAR(3), %1)")
                        .arg(defs.join(", ")));
    // Only the first and the last of the wide columns are filled, so a row cut short would lose
    // 'ultimo'. C1 to C68 stay NULL.
    for (int id = 1; id <= 3; ++id)
        db().ExecuteSQL(
            QStringLiteral("INSERT INTO LARGA (ID, K, C0, C69) VALUES (%1, 'è', 'àè€ %1', 'ultimo')")
                .arg(id));
    // Positions in m_values: ID is 0, K is 1, C0 to C69 are 2 to 71, and X is 72.
    CTextSet rs(
        &db(),
        QStringLiteral("SELECT ID, K, %1, 'Ł' || C0 AS X FROM LARGA ORDER BY ID").arg(names.join(", ")),
        QStringList({"ID", "K"}) + names + QStringList({"X"}));
    rs.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
    ASSERT_EQ(rs.GetRecordCount(), 3);
    // The checks below are made on the row with ID 3, reached after the other wide rows, hence the
    // '3' at the end of its texts.
    rs.MoveLast();
    EXPECT_EQ(rs.m_values[1], QString::fromUtf8("è  "));
    EXPECT_EQ(rs.m_values[2], QString::fromUtf8("àè€ 3"));
    EXPECT_EQ(rs.m_values[71], QString("ultimo"));
    EXPECT_EQ(rs.m_values[72], QString::fromUtf8("Łàè€ 3"));
}

} // namespace

namespace {

// A set requeried by key prepares its statement once; the literals of its filter keep the
// meaning the engine gives them.
TEST_F(RecordsetIntegrity, FilterLiteralsKeepTheirMeaning) {
    db().ExecuteSQL(
        "CREATE TABLE F (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(10), PREZZO NUMERIC(9,2), "
        "DATA DATE, NOTA VARCHAR(20))");
    db().ExecuteSQL("INSERT INTO F VALUES (1, '05', 12.50, '2024-01-02', NULL)");
    db().ExecuteSQL("INSERT INTO F VALUES (2, '5', 7, '2024-03-04', NULL)");
    db().ExecuteSQL("INSERT INTO F VALUES (3, '7', -1.25, NULL, 'O''Brien')");
    struct Case {
        const char* filter;
        long rows;
    };
    // The cases pair literals that look alike and mean different things: CODICE = 5 finds '05' and
    // '5', while CODICE = '5' finds one row. DATA < 'TODAY' finds the two dated rows, because the
    // NULL date of row 3 compares as unknown.
    const Case cases[] = {
        {"ID = 2", 1},
        {"CODICE = 5", 2}, // a number compared with a text: the engine compares numbers
        {"CODICE = '5'", 1},
        {"(NOTA = 'O''Brien') AND (ID = 3)", 1},
        {"PREZZO = 12.5", 1},
        {"PREZZO = -1.25", 1},
        {"ID = 1 + 1", 1},
        {"DATA = '2024-01-02'", 1},
        {"DATA < 'TODAY'", 2},
        {"ID = ? AND CODICE = '05'", 1},
    };
    CTextSet rs(&db(), "F", {"ID"});
    rs.m_strFilter = "ID = -1";
    rs.Open();
    db().BeginTrans();
    for (const Case& c : cases) {
        rs.m_strFilter = c.filter;
        // The parameter list is set for each case, empty when the filter has no '?', so that no
        // value from another case stays behind.
        rs.setFilterParams(QString(c.filter).contains('?') ? QVariantList{1} : QVariantList{});
        rs.Requery();
        EXPECT_EQ(rs.GetRecordCount(), c.rows) << c.filter;
    }
    db().CommitTrans();
}

} // namespace

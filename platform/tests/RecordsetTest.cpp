// The database layer against a real embedded database (a private copy of the template).
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CLongBinary.h"
#include "platform/CNoWaitWrite.h"
#include "platform/COleDateTime.h"
#include "platform/CRecordset.h"
#include "platform/CRecordsetStatement.h"
#include "platform/CTime.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "platform/testing/CTestDatabase.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <time.h>

namespace {

// Every exchange routine on one table.
class CTypesSet : public CRecordset {
public:
    // Tests that exchange one value of each type use this set. The table it reads is the one the
    // fixture's SetUp makes, so a column added here must be added there too.
    explicit CTypesSet(CDatabase* db) : CRecordset(db) {}
    long m_ID = 0;
    QString m_NOME;
    short m_PICCOLO = 0;
    int m_INTERO = 0;
    long long m_GRANDE = 0;
    double m_REALE = 0.0;
    QString m_IMPORTO;
    // Starts with all parts at zero, which is also what a NULL must leave behind: the round-trip
    // test reads year 0 for the row whose TS was not set.
    TIMESTAMP_STRUCT m_TS{0, 0, 0, 0, 0, 0, 0};
    COleDateTime m_OLE;
    CTime m_ORA;
    QByteArray m_BIN;
    CLongBinary m_BLOB;
    BOOL m_FLAG = 0;
    // Its column has DEFAULT 7, so what reads back tells how the row was inserted: 7 if the column
    // was left out of the INSERT, 0 if the member's zero was written.
    long m_DEFAULT7 = 0;

    QString GetDefaultSQL() override { return "[TIPI]"; }
    // Ties each member to its column, in the order of the table's columns. The member passed here
    // is also the field's identity afterwards: IsFieldNull and SetFieldNull take its address, as
    // in IsFieldNull(&rs.m_NOME).
    void DoFieldExchange(CFieldExchange* pFX) override {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(pFX, "[ID]", m_ID);
        // The maximum equals the column's VARCHAR(20). The test with a 21-character name expects
        // the error to mention this 20, so the two must change together.
        RFX_Text(pFX, "[NOME]", m_NOME, 20);
        RFX_Int(pFX, "[PICCOLO]", m_PICCOLO);
        RFX_Int(pFX, "[INTERO]", m_INTERO);
        RFX_BigInt(pFX, "[GRANDE]", m_GRANDE);
        RFX_Double(pFX, "[REALE]", m_REALE);
        // A NUMERIC(18,4) travels as text because a double holds only 15 to 17 significant digits:
        // 12345678901234.5678 has 18 and would come back changed. 40 characters leave room for the
        // sign and the point.
        RFX_Text(pFX, "[IMPORTO]", m_IMPORTO, 40);
        RFX_Date(pFX, "[TS]", m_TS);
        // The three date members use one routine name; the member's type picks the overload, so
        // changing a member's type also changes the conversion being tested.
        RFX_Date(pFX, "[OLE]", m_OLE);
        RFX_Date(pFX, "[ORA]", m_ORA);
        RFX_Binary(pFX, "[BIN]", m_BIN, 100);
        RFX_LongBinary(pFX, "[DATI]", m_BLOB);
        RFX_Bool(pFX, "[FLAG]", m_FLAG);
        RFX_Long(pFX, "[DEFAULT7]", m_DEFAULT7);
    }
};

// Two columns of any relation, by name.
class CPairSet : public CRecordset {
public:
    // The source may be a table name, with or without brackets, a whole SELECT, or a procedure
    // with its arguments, such as SCRIVE_LEGGENDO(9). The first column must fit a long and the
    // second is read as text.
    CPairSet(CDatabase* db, QString source, QString a, QString b)
        : CRecordset(db), m_source(std::move(source)), m_a(a.toUtf8()), m_b(b.toUtf8()) {}
    long m_A = 0;
    QString m_B;
    QString GetDefaultSQL() override { return m_source; }
    void DoFieldExchange(CFieldExchange* pFX) override {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(pFX, m_a.constData(), m_A);
        // 255 is well above the widest text column the tests read through this set (30
        // characters), so the length check does not get in the way here; CTypesSet is the set that
        // tests it.
        RFX_Text(pFX, m_b.constData(), m_B, 255);
    }

private:
    QString m_source;
    // Kept as members because the exchange takes plain character pointers: a temporary made by
    // toUtf8() inside DoFieldExchange would be gone at the end of its statement.
    QByteArray m_a, m_b;
};

// Takes one output parameter of a stored procedure. The field type is outputParam instead of
// outputColumn, and the set names no source of its own, so the call text has to be passed to Open.
class CKeyOnlySet : public CRecordset {
public:
    explicit CKeyOnlySet(CDatabase* db) : CRecordset(db) {}
    long m_ID = 0;
    void DoFieldExchange(CFieldExchange* pFX) override {
        pFX->SetFieldType(CFieldExchange::outputParam);
        RFX_Long(pFX, "[ID]", m_ID);
    }
};

// GoogleTest builds a new fixture object for each test, so each one starts with its own
// CTestDatabase and a new empty TIPI. That is why tests here may drop the table, alter it or close
// the connection without putting it back.
class DatabaseLayer : public ::testing::Test {
protected:
    void SetUp() override {
        // One column for each exchange routine under test. Only ID is mandatory, so a test can
        // insert a row with nothing but its key and find NULL in the other columns, except
        // DEFAULT7.
        db().ExecuteSQL("CREATE TABLE TIPI (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), PICCOLO SMALLINT, "
                        "INTERO INTEGER, GRANDE BIGINT, REALE DOUBLE PRECISION, IMPORTO NUMERIC(18,4), TS TIMESTAMP, "
                        "OLE TIMESTAMP, ORA TIMESTAMP, BIN BLOB SUB_TYPE 0, DATI BLOB SUB_TYPE 0, FLAG SMALLINT, "
                        "DEFAULT7 INTEGER DEFAULT 7)");
    }
    CDatabase& db() { return m_test.db(); }
    // Asks the database directly, past the recordset classes, so a check sees what is stored and
    // not what a set believes it stored. It runs on the same connection, so it also sees that
    // connection's uncommitted writes.
    long count(const QString& sql) {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        // -1 stands for "no row" and also follows a failed query, so neither can pass for a count
        // of 0. A NULL in the first column is converted to 0.
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // The set must be open already. An ASSERT in a helper returns from the helper alone, so after
    // a failure here the calling test still runs on.
    void addPerson(CPairSet& rs, long a, const QString& b) {
        rs.AddNew();
        rs.m_A = a;
        rs.m_B = b;
        ASSERT_TRUE(rs.Update());
    }
    // Belongs to the fixture, so it outlives the recordsets and second connections that the test
    // bodies declare as locals.
    CTestDatabase m_test;
};

TEST_F(DatabaseLayer, EveryExchangeRoundTripsValuesAndNull) {
    CTypesSet rs(&db());
    // ID is a NOT NULL key, so this filter matches no row: the set opens empty, ready for AddNew,
    // without reading the table. Many tests below open their sets this way.
    rs.m_strFilter = "ID IS NULL";
    rs.Open();
    EXPECT_TRUE(rs.IsBOF() && rs.IsEOF());

    rs.AddNew();
    rs.m_ID = 1;
    // The euro sign and these accented letters all exist in Windows-1252, so they must survive the
    // trip; a letter outside it has its own test below.
    rs.m_NOME = "Caffè € àèìòù";
    rs.m_PICCOLO = -12345;
    rs.m_INTERO = 2000000000;
    // Needs 64 bits: any step of the exchange that went through a 32-bit integer would lose it.
    rs.m_GRANDE = 9000000000000000000LL;
    rs.m_REALE = 1234.5678;
    rs.m_IMPORTO = "12345678901234.5678";
    rs.m_TS = TIMESTAMP_STRUCT{2024, 2, 29, 23, 59, 58, 0};
    rs.m_OLE = COleDateTime(1999, 12, 31, 10, 20, 30);
    rs.m_ORA = CTime(2020, 6, 1, 8, 0, 0);
    // The length is given because the first byte is zero: built from the bare literal, the array
    // would end before its first byte.
    rs.m_BIN = QByteArray("\x00\x01\xff", 3);
    // 70000 bytes are more than a 16-bit length can count (65535), so a blob written or read as
    // one piece with such a length would come back short.
    rs.m_BLOB.SetData(QByteArray(70000, 'x'));
    rs.m_FLAG = 1;
    ASSERT_TRUE(rs.Update());
    rs.AddNew();
    rs.m_ID = 2; // everything else left unset: NULL, except the column's default
    ASSERT_TRUE(rs.Update());

    rs.m_strFilter = "";
    rs.m_strSort = "ID";
    // The sort by ID makes row 1 current after the requery and row 2 the next, which the checks
    // below depend on.
    rs.Requery();
    ASSERT_EQ(rs.GetRecordCount(), 2);
    EXPECT_EQ(rs.m_ID, 1);
    EXPECT_EQ(rs.m_NOME, QString("Caffè € àèìòù"));
    EXPECT_EQ(rs.m_PICCOLO, -12345);
    EXPECT_EQ(rs.m_INTERO, 2000000000);
    EXPECT_EQ(rs.m_GRANDE, 9000000000000000000LL);
    EXPECT_DOUBLE_EQ(rs.m_REALE, 1234.5678);
    EXPECT_EQ(rs.m_IMPORTO, QString("12345678901234.5678"));
    EXPECT_EQ(rs.m_TS.year, 2024);
    EXPECT_EQ(rs.m_TS.day, 29);
    EXPECT_EQ(rs.m_TS.second, 58);
    EXPECT_EQ(rs.m_OLE, COleDateTime(1999, 12, 31, 10, 20, 30));
    EXPECT_EQ(rs.m_ORA, CTime(2020, 6, 1, 8, 0, 0));
    EXPECT_EQ(rs.m_BIN, QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(rs.m_BLOB.m_data.size(), 70000);
    EXPECT_EQ(rs.m_FLAG, 1);
    // Row 1 did not assign this member either, so the value comes from the column's default and
    // not from the member's initial 0.
    EXPECT_EQ(rs.m_DEFAULT7, 7);
    EXPECT_FALSE(rs.IsFieldNull(&rs.m_NOME));

    rs.MoveNext();
    EXPECT_EQ(rs.m_ID, 2);
    // A field is looked up by the address of its member. The casts give addresses of different
    // types one common type, as a braced list in a for loop requires.
    for (const void* f : {(const void*)&rs.m_NOME, (const void*)&rs.m_PICCOLO, (const void*)&rs.m_REALE,
                          (const void*)&rs.m_IMPORTO, (const void*)&rs.m_TS, (const void*)&rs.m_OLE,
                          (const void*)&rs.m_BLOB})
        EXPECT_TRUE(rs.IsFieldNull(f));
    // The set has just left row 1, where this member held text. Empty here means that reading a
    // NULL clears the member instead of leaving the previous row's value in it; the same goes for
    // the zeros below.
    EXPECT_TRUE(rs.m_NOME.isEmpty());
    EXPECT_EQ(rs.m_INTERO, 0);
    EXPECT_EQ(rs.m_OLE.GetStatus(), COleDateTime::null);
    EXPECT_EQ(rs.m_TS.year, 0);
    EXPECT_EQ(rs.m_DEFAULT7, 7);
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
}

// Two ways a field of a new row differs from one left alone: an assigned value is written even
// when it is zero, and a field set to NULL is written as NULL even if its member was given a
// value.
TEST_F(DatabaseLayer, AssignedZeroIsWrittenAndSetFieldNullWritesNull) {
    CTypesSet rs(&db());
    rs.m_strFilter = "ID IS NULL";
    rs.Open();
    rs.AddNew();
    rs.m_ID = 1;
    // Zero is also the value the member is declared with, yet the assignment must count. If it
    // were taken for "not set", the column would be left out and the row would hold 7.
    rs.m_DEFAULT7 = 0;
    rs.m_NOME = "x";
    // Comes after the assignment on purpose: the NULL must win over the "x" already in the member.
    rs.SetFieldNull(&rs.m_NOME);
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(count("SELECT DEFAULT7 FROM TIPI WHERE ID = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPI WHERE NOME IS NULL"), 1);
}

// A NULL written to a NOT NULL column reaches the engine as NULL, not as the member's zero:
// the key a trigger gives is given (twice, two keys), and an update to NULL is refused.
TEST_F(DatabaseLayer, SetFieldNullOnANotNullKeyLetsItsTriggerGiveIt) {
    db().ExecuteSQL("CREATE TABLE CHIAVI (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
    db().ExecuteSQL("CREATE SEQUENCE GEN_CHIAVI");
    // The trigger gives a key only when it receives NULL. If the member's zero arrived instead,
    // the first row would keep key 0 and the second would collide with it on the primary key.
    db().ExecuteSQL("CREATE TRIGGER BI_CHIAVI FOR CHIAVI BEFORE INSERT AS BEGIN "
                    "IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_CHIAVI; END");
    CPairSet rs(&db(), "CHIAVI", "[ID]", "[NOME]");
    rs.m_strFilter = "ID IS NULL";
    rs.Open();
    // Two rows, because one alone would not show that the second insert asks the trigger for a new
    // key instead of repeating the last one.
    for (const char* name : {"uno", "due"}) {
        rs.AddNew();
        rs.SetFieldNull(&rs.m_A);
        rs.m_B = name;
        ASSERT_TRUE(rs.Update());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM CHIAVI WHERE ID > 0"), 2);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT ID) FROM CHIAVI"), 2);
    rs.m_strFilter = "NOME = 'uno'";
    rs.Requery();
    // The trigger runs before inserts only, so on this update nothing replaces the NULL and the
    // NOT NULL column must refuse it.
    rs.Edit();
    rs.SetFieldNull(&rs.m_A);
    EXPECT_THROW(rs.Update(), CDBException);
    // Rules out the other outcome, a NULL quietly stored as key 0.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CHIAVI WHERE ID = 0"), 0);
}

// The text of a NUMERIC(18,4) has four decimals whatever was typed. The engine keeps the value as
// an integer scaled by 10000: 5 is 50000 and reads "5.0000", 0.5 is 5000 and reads "0.5000".
TEST_F(DatabaseLayer, NumericsKeepTheirScale) {
    db().ExecuteSQL("INSERT INTO TIPI (ID, IMPORTO) VALUES (1, 5)");
    db().ExecuteSQL("INSERT INTO TIPI (ID, IMPORTO) VALUES (2, 0.5)");
    // The integer part is zero and zero has no sign, so the minus must be taken from the whole
    // scaled value, -5000. Formatting the integer part by itself would give "0.5000".
    db().ExecuteSQL("INSERT INTO TIPI (ID, IMPORTO) VALUES (3, -0.5)");
    // Scaled by 10000 this is -9223372036854775807, one above the smallest 64-bit integer, so all
    // 19 digits must come through without passing by a double.
    db().ExecuteSQL("INSERT INTO TIPI (ID, IMPORTO) VALUES (4, -922337203685477.5807)");
    CTypesSet rs(&db());
    rs.m_strSort = "ID";
    rs.Open();
    const char* expected[] = {"5.0000", "0.5000", "-0.5000", "-922337203685477.5807"};
    for (const char* e : expected) {
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.m_IMPORTO.toStdString(), e);
        rs.MoveNext();
    }
}

TEST_F(DatabaseLayer, TextLongerThanItsMaximumFailsAndWritesNothing) {
    CTypesSet rs(&db());
    rs.m_strFilter = "ID IS NULL";
    rs.Open();
    rs.AddNew();
    rs.m_ID = 1;
    // One character more than the exchange allows for NOME.
    rs.m_NOME = QString(21, 'a');
    // Caught by hand instead of with EXPECT_THROW because the message is checked as well: it must
    // name the column and its maximum, so that a user can tell which field to shorten.
    try {
        rs.Update();
        FAIL() << "no exception";
    } catch (const CDBException& e) {
        EXPECT_TRUE(e.m_strError.contains("NOME")) << e.m_strError.toStdString();
        EXPECT_TRUE(e.m_strError.contains("20")) << e.m_strError.toStdString();
    }
    rs.CancelUpdate();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPI"), 0);
}

TEST_F(DatabaseLayer, CharacterOutsideWin1252RaisesReadableError) {
    CTypesSet rs(&db());
    rs.m_strFilter = "ID IS NULL";
    rs.Open();
    rs.AddNew();
    rs.m_ID = 1;
    // The first letter is U+0100, which Windows-1252 does not have. The text is only four
    // characters long, so it is not the length check that stops it.
    rs.m_NOME = QString::fromUtf8("Ā ok");
    try {
        rs.Update();
        FAIL() << "no exception";
    } catch (const CDBException& e) {
        // The word comes from the engine's own complaint about the conversion, so it is matched
        // whatever its case.
        EXPECT_TRUE(e.m_strError.contains("transliterate", Qt::CaseInsensitive)) << e.m_strError.toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPI"), 0);
}

// Opening on no rows leaves the members as the caller set them, 42 and "iniziale". With no current
// row both ends are true at once, and moving or editing is an error instead of doing nothing.
TEST_F(DatabaseLayer, EmptySnapshotKeepsClearedMembers) {
    CTypesSet rs(&db());
    rs.m_ID = 42;
    rs.m_NOME = "iniziale";
    rs.m_strFilter = "ID IS NULL";
    rs.Open();
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.GetRecordCount(), 0);
    EXPECT_EQ(rs.m_ID, 42);
    EXPECT_EQ(rs.m_NOME, QString("iniziale"));
    EXPECT_THROW(rs.MoveNext(), CDBException);
    EXPECT_THROW(rs.Edit(), CDBException);
}

// Edit changes the current row only, whatever addresses the row.
TEST_F(DatabaseLayer, EditUpdatesOnlyTheCurrentRow) {
    // The tables differ in how a row can be told from the others: TIPI has a key of one column, K2
    // a key of two, NK has no key, and VBASE is a view whose updates are carried out by its
    // trigger.
    db().ExecuteSQL("CREATE TABLE K2 (A INTEGER NOT NULL, B VARCHAR(10) NOT NULL, C VARCHAR(10), PRIMARY KEY (A, B))");
    db().ExecuteSQL("CREATE TABLE NK (A INTEGER, B VARCHAR(10))");
    db().ExecuteSQL("CREATE TABLE BASE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
    db().ExecuteSQL("CREATE VIEW VBASE (ID, NOME) AS SELECT ID, NOME FROM BASE");
    // The trigger finds the base row by OLD.ID, so the update of the view must reach the right row
    // with its old values for BASE to change correctly.
    db().ExecuteSQL("CREATE TRIGGER VBASE_BU FOR VBASE BEFORE UPDATE AS BEGIN "
                    "UPDATE BASE SET NOME = NEW.NOME WHERE ID = OLD.ID; END");
    // The rows are chosen so that a careless address would hit more than one. In K2, A = 1 matches
    // both (1, 'uno') and (1, 'due'); in NK, two rows share A = 1 and differ only in B.
    for (const char* sql :
         {"INSERT INTO TIPI (ID, NOME) VALUES (1, 'uno')", "INSERT INTO TIPI (ID, NOME) VALUES (2, 'due')",
          "INSERT INTO TIPI (ID, NOME) VALUES (3, 'tre')", "INSERT INTO K2 VALUES (1, 'uno', 'x')",
          "INSERT INTO K2 VALUES (1, 'due', 'x')", "INSERT INTO K2 VALUES (2, 'uno', 'x')",
          "INSERT INTO NK VALUES (1, 'uguale')", "INSERT INTO NK VALUES (1, 'simile')",
          "INSERT INTO NK VALUES (2, 'altro')", "INSERT INTO BASE VALUES (1, 'uno')",
          "INSERT INTO BASE VALUES (2, 'due')"})
        db().ExecuteSQL(sql);

    struct Case {
        const char* source;
        const char* a;
        const char* b;
        const char* filter;
        // Run after the update through count(), and compared with expected.
        const char* check;
        long expected;
    };
    // In K2 the column being changed is part of the key, so the row must be addressed with its old
    // B, 'due', and not with the new value. In NK the filter carries its own ORDER BY: descending,
    // 'uguale' comes before 'simile' and is therefore the row edited.
    const Case cases[] = {
        {"[TIPI]", "[ID]", "[NOME]", "ID = 2", "SELECT COUNT(*) FROM TIPI WHERE NOME = 'nuovo' AND ID = 2", 1},
        {"K2", "A", "B", "A = 1 AND B = 'due'", "SELECT COUNT(*) FROM K2 WHERE B = 'nuovo'", 1},
        {"NK", "A", "B", "A = 1 ORDER BY B DESC", "SELECT COUNT(*) FROM NK WHERE B = 'nuovo'", 1},
        {"[VBASE]", "[ID]", "[NOME]", "ID = 2", "SELECT COUNT(*) FROM BASE WHERE NOME = 'nuovo' AND ID = 2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        CPairSet rs(&db(), c.source, c.a, c.b);
        rs.m_strFilter = c.filter;
        rs.Open();
        ASSERT_FALSE(rs.IsEOF());
        rs.Edit();
        rs.m_B = "nuovo";
        ASSERT_TRUE(rs.Update());
        // The member still holds the new value after Update, without a requery.
        EXPECT_EQ(rs.m_B, QString("nuovo"));
        EXPECT_EQ(count(c.check), c.expected);
    }
    // The other half of the check: the rows that were not current keep their text. Of the three
    // rows in K2 two remain, and in NK 'simile' is untouched although it shares A with the edited
    // row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPI WHERE NOME IN ('uno', 'tre')"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM K2 WHERE B <> 'nuovo'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NK WHERE B = 'simile'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BASE WHERE NOME = 'uno'"), 1);
}

TEST_F(DatabaseLayer, EditOfAVanishedRowIsAnError) {
    db().ExecuteSQL("INSERT INTO TIPI (ID, NOME) VALUES (1, 'uno')");
    CPairSet rs(&db(), "[TIPI]", "[ID]", "[NOME]");
    rs.Open();
    // The set still holds the row it read when it was opened, so Edit works. Only Update finds
    // that no stored row matches, and it must raise an error instead of reporting success.
    db().ExecuteSQL("DELETE FROM TIPI");
    rs.Edit();
    rs.m_B = "due";
    EXPECT_THROW(rs.Update(), CDBException);
}

TEST_F(DatabaseLayer, DeleteRequeryAndQuotedValues) {
    CPairSet rs(&db(), "[TIPI]", "[ID]", "[NOME]");
    rs.m_strFilter = "ID IS NULL";
    rs.Open();
    addPerson(rs, 1, "Rossi");
    addPerson(rs, 2, "O'Brien");
    addPerson(rs, 3, "Bianchi");

    rs.m_strFilter = "NOME = ?";
    // Passed as a parameter, the apostrophe is plain data; pasted into the filter text it would
    // end the SQL literal early.
    rs.setFilterParams({QString("O'Brien")});
    rs.Requery();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_A, 2);
    EXPECT_EQ(rs.GetRecordCount(), 1);

    rs.m_strFilter = "";
    // The values must match the placeholders of the filter, so whoever changes m_strFilter has to
    // set the parameters again before the requery.
    rs.setFilterParams({});
    rs.m_strSort = "ID";
    rs.Requery();
    ASSERT_EQ(rs.GetRecordCount(), 3);
    rs.MoveNext();
    EXPECT_EQ(rs.m_A, 2);
    // The set stays where the deleted row was and reports it as deleted until the next move.
    // MoveNext then goes to 3, and MovePrev from there passes over the gap and lands on 1.
    rs.Delete();
    EXPECT_TRUE(rs.IsDeleted());
    rs.MoveNext();
    EXPECT_EQ(rs.m_A, 3);
    rs.MovePrev();
    EXPECT_EQ(rs.m_A, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPI"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPI WHERE ID = 2"), 0);
}

// A read that names its columns gets the others as NULL, whatever their type, and still
// filters and sorts on columns it does not read.
TEST_F(DatabaseLayer, AReadOfSomeColumnsGetsTheOthersAsNull) {
    db().ExecuteSQL("INSERT INTO TIPI (ID, NOME) VALUES (1, 'Zeta')");
    db().ExecuteSQL("INSERT INTO TIPI (ID, NOME) VALUES (2, 'Alfa')");
    // "id" is in lower case while the set names the column "[ID]", so the match must ignore case
    // and brackets. In that first round the filter and the sort use NOME although it is not read.
    for (const QStringList& colonne : {QStringList{"id"}, QStringList{"NOME"}}) {
        CPairSet rs(&db(), "[TIPI]", "[ID]", "[NOME]");
        rs.SetReadColumns(colonne);
        rs.m_strFilter = "NOME <> ?";
        rs.setFilterParams({QString("x")});
        rs.m_strSort = "NOME";
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        const bool id = colonne.first() == "id";
        // Sorted by NOME, Alfa (ID 2) comes before Zeta (ID 1), the reverse of the order of
        // insertion and of the key. Rows in this order show that the sort was applied.
        for (const char* nome : {"Alfa", "Zeta"}) {
            ASSERT_FALSE(rs.IsEOF());
            // The column that was not asked for must be NULL, and the one asked for must not be:
            // the two checks are each other's opposite in both rounds.
            EXPECT_EQ(rs.IsFieldNull(&rs.m_A), !id);
            EXPECT_EQ(rs.IsFieldNull(&rs.m_B), id);
            if (id)
                EXPECT_EQ(rs.m_A, QString(nome) == "Alfa" ? 2 : 1);
            else
                EXPECT_EQ(rs.m_B, nome);
            rs.MoveNext();
        }
        EXPECT_TRUE(rs.IsEOF());
    }
}

TEST_F(DatabaseLayer, TransactionsAndASecondConnection) {
    CDatabase other;
    other.Open(m_test.Params());
    // Counts from the second connection, which cannot see uncommitted rows of the first. It serves
    // as the witness of whether a write has been committed.
    auto countOther = [&other]() {
        QSqlQuery q(other.Connection());
        q.exec("SELECT COUNT(*) FROM TIPI");
        q.next();
        return q.value(0).toInt();
    };
    CPairSet rs(&db(), "[TIPI]", "[ID]", "[NOME]");
    rs.m_strFilter = "ID IS NULL";
    rs.Open();

    db().BeginTrans();
    // The write goes through the recordset and must join the transaction already open on its
    // connection: a commit of its own would show up at once in countOther().
    addPerson(rs, 1, "annullato");
    EXPECT_EQ(countOther(), 0);
    db().Rollback();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPI"), 0);

    db().BeginTrans();
    addPerson(rs, 2, "confermato");
    // A second BeginTrans is refused and must leave the first transaction as it was: row 2, added
    // before it, is still uncommitted on the next line and arrives with the commit.
    EXPECT_THROW(db().BeginTrans(), CDBException);
    EXPECT_EQ(countOther(), 0);
    db().CommitTrans();
    EXPECT_EQ(countOther(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPI WHERE ID = 2"), 1);
}

// A commit the engine refuses ends the transaction all the same: its writes are gone and hold
// no lock, and the connection writes again at once.
TEST_F(DatabaseLayer, ACommitTheEngineRefusesLeavesNothingBehind) {
    db().ExecuteSQL("CREATE EXCEPTION E_COMMIT_RIFIUTATO 'Commit rifiutato'");
    // Runs at the end of a transaction, so the INSERT itself succeeds and the failure comes from
    // the commit alone. It refuses only while a row named 'rifiuta' exists, which lets the later
    // commits of this test pass.
    db().ExecuteSQL("CREATE TRIGGER T_COMMIT_RIFIUTATO ON TRANSACTION COMMIT AS BEGIN "
                    "IF (EXISTS (SELECT 1 FROM TIPI WHERE NOME = 'rifiuta')) THEN EXCEPTION E_COMMIT_RIFIUTATO; END");
    CDatabase other;
    other.Open(m_test.Params());
    // The same refusal is tried on both ways of ending a write: a transaction opened by the
    // caller, and an undoable write whose token must be given back to end it.
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "BeginTrans" : "a write of its own");
        int token = 0;
        if (own)
            db().BeginTrans();
        else
            token = db().BeginUndoableWrite();
        db().ExecuteSQL("INSERT INTO TIPI (ID, NOME) VALUES (1, 'rifiuta')");
        try {
            if (own)
                db().CommitTrans();
            else
                db().EndUndoableWrite(token, true);
            ADD_FAILURE() << "the commit was not refused";
        } catch (const CDBException& e) {
            EXPECT_TRUE(e.m_strError.contains("Commit rifiutato")) << e.m_strError.toStdString();
        }
        EXPECT_FALSE(db().IsInTransaction());
        // No transaction of the first connection still holds key 1: another one writes it without waiting.
        ExecuteNoWait(other, "INSERT INTO TIPI (ID, NOME) VALUES (1, 'altra')", {});
        // Frees key 1 again, because the first connection is about to insert a row with the same
        // key.
        ExecuteNoWait(other, "DELETE FROM TIPI WHERE ID = 1", {});
        db().BeginTrans();
        db().ExecuteSQL("INSERT INTO TIPI (ID, NOME) VALUES (1, 'accettato')");
        db().CommitTrans();
        EXPECT_EQ(count("SELECT COUNT(*) FROM TIPI WHERE ID = 1 AND NOME = 'accettato'"), 1);
        // Leaves the table empty for the second round, which inserts key 1 again.
        db().ExecuteSQL("DELETE FROM TIPI");
    }
}

TEST_F(DatabaseLayer, ASchemaChangeTheEngineRefusesLeavesNoTransactionAndTheConnectionCloses) {
    // The row is too long: the engine refuses the table only as the change is committed.
    try {
        // Each column is within the 32765 bytes a VARCHAR may have; it is the two together that
        // make the row too long.
        db().ExecuteSQL("CREATE TABLE TROPPO (A VARCHAR(32765), B VARCHAR(32762))");
        ADD_FAILURE() << "the table was made";
    } catch (const CDBException& e) {
        EXPECT_TRUE(e.m_strError.contains("too big")) << e.m_strError.toStdString();
    }
    EXPECT_FALSE(db().IsInTransaction());
    // The monitoring table lists the open transactions and the condition keeps those of this
    // connection. The query needs one itself, so 1 is the least it can find and a 2 would mean
    // that the refused change left its own open.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"), 1)
        << "only the transaction of this count";
    // The connection must be usable after the refusal, and what it knows of its tables must be
    // right too: the new table exists and the refused one does not.
    db().ExecuteSQL("CREATE TABLE GIUSTA (A VARCHAR(10))");
    EXPECT_TRUE(db().Relation("GIUSTA").exists);
    EXPECT_FALSE(db().Relation("TROPPO").exists);
    // Closed, the connection holds the file no more.
    const QString file = QFileInfo(m_test.Params().path).canonicalFilePath();
    db().Close();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd : descriptors.entryInfoList(QDir::System | QDir::NoDotAndDotDot))
        EXPECT_NE(fd.symLinkTarget(), file);
}

// Whether a field may be NULL follows from the table's definition. The set is closed before each
// reopening in another mode: read-only refuses AddNew, and forward-only cannot be updated or moved
// back even when read-only was not asked for.
TEST_F(DatabaseLayer, MandatoryColumnsAndReadOnlySets) {
    CTypesSet rs(&db());
    rs.Open();
    EXPECT_FALSE(rs.IsFieldNullable(&rs.m_ID));
    EXPECT_TRUE(rs.IsFieldNullable(&rs.m_NOME));
    rs.Close();
    rs.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
    EXPECT_THROW(rs.AddNew(), CDBException);
    rs.Close();
    rs.Open(CRecordset::forwardOnly);
    EXPECT_FALSE(rs.CanUpdate());
    EXPECT_THROW(rs.MovePrev(), CDBException);
}

TEST_F(DatabaseLayer, ProcedureOutputAndEngineErrors) {
    CKeyOnlySet id(&db());
    // The procedure is not created in these tests, so the test database must already have it. Each
    // call is expected to hand out the next number.
    id.Open(CRecordset::snapshot, "{call GET_ID_CC_USER}");
    const long first = id.m_ID;
    id.Close();
    id.Open(CRecordset::snapshot, "{call GET_ID_CC_USER}");
    // The member starts at 0, so this makes sure a value was really read before the second call is
    // compared with it.
    EXPECT_GT(first, 0);
    EXPECT_EQ(id.m_ID, first + 1);

    db().ExecuteSQL("INSERT INTO TIPI (ID) VALUES (1)");
    try {
        db().ExecuteSQL("INSERT INTO TIPI (ID) VALUES (1)");
        FAIL() << "no exception";
    } catch (const CDBException& e) {
        // The exception carries two texts: a readable sentence in Italian, built with the table's
        // name in lower case and the key's value, and the engine's own message, kept apart in
        // m_strEngineError.
        EXPECT_EQ(e.m_strError.toStdString(), "Esiste già un tipi con id 1.");
        EXPECT_TRUE(e.m_strEngineError.contains("PRIMARY or UNIQUE KEY")) << e.m_strEngineError.toStdString();
    }
    CPairSet bad(&db(), "[NON_ESISTE]", "[ID]", "[NOME]");
    EXPECT_THROW(bad.Open(), CDBException);
}

// A failed fetch and the end of the rows both mean "no further row". If they were confused, the
// reading loop would end normally and the caller would take three rows for the whole result.
TEST_F(DatabaseLayer, ARowThatCannotBeFetchedIsAnErrorNotTheEnd) {
    for (int id = 1; id <= 5; ++id)
        db().ExecuteSQL("INSERT INTO TIPI (ID, NOME) VALUES (?, 'x')", {id});
    // The fourth row fails while it is fetched.
    const QString source = "SELECT ID, CAST(10 / (ID - 4) AS VARCHAR(20)) FROM TIPI ORDER BY ID";
    // The divisions give 10 / -3, 10 / -2 and 10 / -1 for the first three rows; row 4 divides by
    // zero. A forward-only set fetches as it moves, so those three are read before the error.
    CPairSet forward(&db(), source, "ID", "NOME");
    forward.Open(CRecordset::forwardOnly);
    QList<long> read;
    EXPECT_THROW(
        while (!forward.IsEOF()) {
            read << forward.m_A;
            forward.MoveNext();
        },
        CDBException);
    EXPECT_EQ(read, (QList<long>{1, 2, 3}));
    CPairSet snapshot(&db(), source, "ID", "NOME");
    // A snapshot reads its rows when it opens, so here the same failure comes from Open and no
    // partial result is left to be taken for a full one.
    EXPECT_THROW(snapshot.Open(CRecordset::snapshot), CDBException);
}

TEST_F(DatabaseLayer, ColumnDescriptions) {
    CPairSet rs(&db(), "SELECT CAST(1 AS INTEGER), CAST('x' AS VARCHAR(30)), CAST(1 AS SMALLINT), "
                       "CAST(2.5 AS NUMERIC(18,4)), CAST(1 AS DOUBLE PRECISION), CURRENT_TIMESTAMP, "
                       "CAST(NULL AS BIGINT) FROM RDB$DATABASE",
                "A", "B");
    rs.Open();
    // In the order of the SELECT above: the index in the loop is both the column number and the
    // place in this list.
    const short expected[] = {SQL_INTEGER, SQL_VARCHAR, SQL_SMALLINT, SQL_NUMERIC, SQL_DOUBLE, SQL_TIMESTAMP, SQL_BIGINT};
    ASSERT_EQ(rs.GetODBCFieldCount(), 7);
    for (short i = 0; i < 7; ++i) {
        CODBCFieldInfo info;
        rs.GetODBCFieldInfo(i, info);
        EXPECT_EQ(info.m_nSQLType, expected[i]) << i;
    }
    CODBCFieldInfo numeric;
    rs.GetODBCFieldInfo(3, numeric);
    EXPECT_EQ(numeric.m_nScale, 4);
    CDBVariant v;
    rs.GetFieldValue(3, v);
    // A NUMERIC is handed over as text so that its scale is kept: 2.5 with four decimals is
    // "2.5000".
    ASSERT_EQ(v.m_dwType, (unsigned)DBVT_STRING);
    EXPECT_EQ(*v.m_pstring, QString("2.5000"));
    // The same variant is used again on purpose: it held a string, and reading a NULL must replace
    // both its type and its content.
    rs.GetFieldValue(6, v);
    EXPECT_EQ(v.m_dwType, (unsigned)DBVT_NULL);
}

// A DATE column is its day at midnight, also in a time zone whose midnight a daylight-saving
// change skips (Sao Paulo, 4 November 2018): read through a local date-time it was lost.
TEST_F(DatabaseLayer, DateColumnsKeepTheirDayWhereMidnightIsSkipped) {
    // Taken before the variable is changed. Whether it was set at all is kept apart from its
    // value, because unset and empty are different states to restore.
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    const QByteArray previousTz = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    // A destructor puts the zone back, so it also happens when FAIL or an ASSERT leaves the test
    // early. Otherwise the tests that run later in the same process would stay in Sao Paulo time.
    struct Restore {
        bool had;
        QByteArray tz;
        ~Restore() {
            if (had)
                qputenv("TZ", tz);
            else
                qunsetenv("TZ");
            tzset();
        }
    } restore{hadTz, previousTz};
    // On that night the clock goes from 00:00 straight to 01:00, so local midnight does not exist.
    // If Qt nevertheless gives a valid 00:00, the zone's rules are not in force and the test would
    // pass without testing anything.
    const QDateTime skipped(QDate(2018, 11, 4), QTime(0, 0), Qt::LocalTime);
    if (skipped.isValid() && skipped.time() == QTime(0, 0))
        FAIL() << "no time zone data for America/Sao_Paulo: install tzdata (scripts/install-deps)";

    db().ExecuteSQL("CREATE TABLE GIORNI (ID INTEGER NOT NULL PRIMARY KEY, GIORNO DATE)");
    db().ExecuteSQL("INSERT INTO GIORNI VALUES (1, DATE '2018-11-04')");
    class CGiornoSet : public CRecordset {
    public:
        explicit CGiornoSet(CDatabase* db) : CRecordset(db) {}
        long m_ID = 0;
        TIMESTAMP_STRUCT m_TS{0, 0, 0, 0, 0, 0, 0};
        COleDateTime m_OLE;
        // The day is selected twice so that one row feeds both kinds of date member, each with its
        // own conversion.
        QString GetDefaultSQL() override { return "SELECT ID, GIORNO, GIORNO FROM GIORNI"; }
        void DoFieldExchange(CFieldExchange* pFX) override {
            pFX->SetFieldType(CFieldExchange::outputColumn);
            RFX_Long(pFX, "[ID]", m_ID);
            RFX_Date(pFX, "[GIORNO]", m_TS);
            RFX_Date(pFX, "[GIORNO]", m_OLE);
        }
    } rs(&db());
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_TS.year, 2018);
    EXPECT_EQ(rs.m_TS.month, 11);
    EXPECT_EQ(rs.m_TS.day, 4);
    EXPECT_EQ(rs.m_TS.hour, 0);
    EXPECT_EQ(rs.m_OLE.GetDay(), 4);
    EXPECT_EQ(rs.m_OLE.GetHour(), 0);
    // GetFieldValue is another way to the same column and must give the same day. Column numbers
    // start at 0, so 1 is the first GIORNO.
    CDBVariant v;
    rs.GetFieldValue(1, v);
    ASSERT_EQ(v.m_dwType, (unsigned)DBVT_DATE);
    EXPECT_EQ(v.m_pdate->day, 4);
    EXPECT_EQ(v.m_pdate->hour, 0);
}

// The second number in this file is the count of resident pages, taken here as 4 KB each: 2500
// pages give 10000. The result is 0 if the file cannot be read or has no second number.
long residentKb() {
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * 4 : 0;
}

TEST_F(DatabaseLayer, ForwardOnlyReadKeepsMemoryFlat) {
    // One block run inside the engine inserts the 100000 rows, IDs 0 to 99999, which is far
    // quicker than as many statements sent from here.
    db().ExecuteSQL("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 100000) DO BEGIN "
                    "INSERT INTO TIPI (ID, NOME) VALUES (:I, 'riga numero ' || :I); I = I + 1; END END");
    CPairSet rs(&db(), "[TIPI]", "[ID]", "[NOME]");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    long rows = 0;
    long afterFirstThousand = 0;
    while (!rs.IsEOF()) {
        // Measured after 1000 rows and not before the first, so that buffers and caches set up at
        // the start are not counted as growth.
        if (++rows == 1000)
            afterFirstThousand = residentKb();
        rs.MoveNext();
    }
    EXPECT_EQ(rows, 100000);
    // 8 MB over the 99000 rows after the measurement is about 85 bytes a row, so a read that kept
    // its rows in memory would go past the limit.
    EXPECT_LT(residentKb() - afterFirstThousand, 8 * 1024) << "forward-only read grew the memory";
}

// Outside a transaction a SELECT is kept prepared and runs each time in a transaction of its
// own: it sees what others committed since, and a table it read can still be changed.
TEST_F(DatabaseLayer, KeptReadsSeeLaterCommitsAndLetTheSchemaChange) {
    CDatabase other;
    other.Open(m_test.Params());
    CPairSet rs(&db(), "[TIPI]", "[ID]", "[NOME]");
    rs.m_strFilter = "ID = ?";
    rs.setFilterParams({1});
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    EXPECT_TRUE(rs.IsEOF());
    // Kept statements are found by their full SQL text, so the set's own text is the key to look
    // for.
    std::shared_ptr<CRecordsetStatement> kept = db().KeptRead(rs.GetSQL());
    ASSERT_TRUE(kept) << "the statement just read was not kept";
    EXPECT_TRUE(kept->isStandalone());
    // The test gives up its share before the set reads again, so that it is not the test that
    // holds the statement in use.
    kept.reset();

    other.ExecuteSQL("INSERT INTO TIPI (ID, NOME) VALUES (1, 'Rossi')");
    // The same statement runs again, but in a new transaction, and therefore finds the row
    // committed in the meantime.
    rs.Requery();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_B, "Rossi");
    rs.Close();

    // idle kept statements let another connection change the table (it would wait for them)
    db().DropIdleKeptReads(0);
    other.ExecuteSQL("ALTER TABLE TIPI ADD ALTRA VARCHAR(5)");
    other.Close();
    // and this connection's own changes let go of them first
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    rs.Close();
    db().ExecuteSQL("ALTER TABLE TIPI ADD EXTRA VARCHAR(5) DEFAULT 'x'");
    // Reads the column just added. A statement or a table description kept from before the change
    // would not know it.
    CPairSet extra(&db(), "[TIPI]", "[ID]", "[EXTRA]");
    extra.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    ASSERT_FALSE(extra.IsEOF());
    extra.Close();
    db().ExecuteSQL("DROP TABLE TIPI");
    // With the table gone the read must fail; a kept statement must not go on answering for it.
    EXPECT_THROW(extra.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly), CDBException);
}

// A kept read sees what others committed, never what they have not, and leaves no transaction
// of its connection open once its rows are read.
TEST_F(DatabaseLayer, KeptReadsSeeOnlyCommittedRowsAndEndTheirTransaction) {
    CDatabase other;
    other.Open(m_test.Params());
    // The connection's number is read in a block of its own, so that this query is destroyed
    // before open transactions are counted.
    qlonglong self = 0;
    {
        QSqlQuery q(db().Connection());
        ASSERT_TRUE(q.exec("SELECT CURRENT_CONNECTION FROM RDB$DATABASE") && q.next());
        self = q.value(0).toLongLong();
    }
    // Counted from the other connection: asked on the first one, the query would open a
    // transaction there and count itself. -1 means that the query failed.
    auto openTransactions = [&other, self]() {
        QSqlQuery q(other.Connection());
        q.prepare("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = ?");
        q.addBindValue(self);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    };
    // When a row is found this returns without moving past it, so the set is destroyed before its
    // end is reached. The count of open transactions at the end covers that case as well.
    auto read = [this]() {
        CPairSet rs(&db(), "[TIPI]", "[ID]", "[NOME]");
        rs.m_strFilter = "ID = ?";
        rs.setFilterParams({1});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        return rs.IsEOF() ? QString("-") : rs.m_B;
    };
    EXPECT_EQ(read(), "-");
    other.BeginTrans();
    other.ExecuteSQL("INSERT INTO TIPI (ID, NOME) VALUES (1, 'Rossi')");
    EXPECT_EQ(read(), "-");
    other.CommitTrans();
    EXPECT_EQ(read(), "Rossi");
    // a change of another waits for no read of this connection
    other.BeginTrans();
    // The change is not committed yet. The read must return at once with the last committed name,
    // neither waiting for the other transaction nor showing 'Bianchi'.
    other.ExecuteSQL("UPDATE TIPI SET NOME = 'Bianchi' WHERE ID = 1");
    EXPECT_EQ(read(), "Rossi");
    other.CommitTrans();
    EXPECT_EQ(read(), "Bianchi");
    EXPECT_EQ(openTransactions(), 0);
}

// Kept reads of a connection with a shared read-only transaction all read its snapshot: not
// what another commits meanwhile, nothing written by a procedure they select from; once it ends
// they read what is committed again and no transaction of the connection stays open.
TEST_F(DatabaseLayer, KeptReadsInASharedTransactionReadOneSnapshot) {
    // Inserts its row before returning it, so merely reading from it is a write, which a read-only
    // transaction must refuse.
    db().ExecuteSQL("CREATE PROCEDURE SCRIVE_LEGGENDO (N INTEGER) RETURNS (ID INTEGER, NOME VARCHAR(20)) AS BEGIN "
                    "INSERT INTO TIPI (ID, NOME) VALUES (:N, 'scritta'); ID = N; NOME = 'scritta'; SUSPEND; END");
    CDatabase other;
    other.Open(m_test.Params());
    other.ExecuteSQL("INSERT INTO TIPI (ID, NOME) VALUES (1, 'Rossi')");
    auto names = [this](const char* source, const char* filter) {
        CPairSet rs(&db(), source, "[ID]", "[NOME]");
        rs.m_strFilter = filter;
        rs.m_strSort = "ID";
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        QStringList rows;
        for (; !rs.IsEOF(); rs.MoveNext())
            rows << rs.m_B;
        return rows.join(' ');
    };
    std::shared_ptr<CSharedReadTransaction> snapshot = CRecordsetStatement::beginShared(db().Connection());
    // A connection may have one shared transaction at a time; a second is refused while the first
    // is open.
    EXPECT_THROW(CRecordsetStatement::beginShared(db().Connection()), CDBException);
    EXPECT_EQ(names("[TIPI]", "ID > 0"), "Rossi");
    // These two changes are committed at once, since the other connection opened no transaction.
    // Until endShared neither may show: not the new row and not the new name.
    other.ExecuteSQL("INSERT INTO TIPI (ID, NOME) VALUES (2, 'Bianchi')");
    other.ExecuteSQL("UPDATE TIPI SET NOME = 'Verdi' WHERE ID = 1");
    EXPECT_EQ(names("[TIPI]", "ID > 0"), "Rossi") << "the same statement again";
    // The condition selects the same rows with a different text, so a statement prepared after the
    // other's changes is used. It must still read the older snapshot.
    EXPECT_EQ(names("[TIPI]", "ID >= 1"), "Rossi") << "a statement prepared since";
    EXPECT_THROW(names("SCRIVE_LEGGENDO(9)", ""), CDBException);
    CRecordsetStatement::endShared(*snapshot);
    EXPECT_EQ(names("[TIPI]", "ID > 0"), "Verdi Bianchi");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPI WHERE ID = 9"), 0);
    qlonglong self = 0;
    {
        QSqlQuery q(db().Connection());
        ASSERT_TRUE(q.exec("SELECT CURRENT_CONNECTION FROM RDB$DATABASE") && q.next());
        self = q.value(0).toLongLong();
    }
    QSqlQuery q(other.Connection());
    q.prepare("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = ?");
    q.addBindValue(self);
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    // Ended, the connection may have another.
    snapshot = CRecordsetStatement::beginShared(db().Connection());
    EXPECT_EQ(names("[TIPI]", "ID > 0"), "Verdi Bianchi");
}

// A SELECT of a procedure that writes, run outside a transaction, writes as it reads: named in
// the text, through a view, before and after its first row.
TEST_F(DatabaseLayer, KeptReadsOfProceduresThatWriteKeepTheirWrites) {
    db().ExecuteSQL("CREATE PROCEDURE SCRIVI_PRIMA (N INTEGER) RETURNS (ID INTEGER, NOME VARCHAR(20)) AS BEGIN "
                    "INSERT INTO TIPI (ID, NOME) VALUES (:N, 'prima'); ID = N; NOME = 'prima'; SUSPEND; END");
    // The insert stands between the two SUSPENDs, so it runs only when the second row is fetched.
    // By then the read has already begun, and its transaction must still accept writes and be
    // committed at the end.
    db().ExecuteSQL("CREATE PROCEDURE SCRIVI_DOPO (N INTEGER) RETURNS (ID INTEGER, NOME VARCHAR(20)) AS BEGIN "
                    "ID = N; NOME = 'uno'; SUSPEND; INSERT INTO TIPI (ID, NOME) VALUES (:N, 'dopo'); "
                    "NOME = 'due'; SUSPEND; END");
    // The statement that reads this view does not mention the procedure, so searching the text for
    // its name would not find out that the read writes.
    db().ExecuteSQL("CREATE VIEW VISTA_SCRIVE (ID, NOME) AS SELECT ID, NOME FROM SCRIVI_PRIMA(50)");
    const struct {
        const char* source;
        long written;
        const char* rows;
    } cases[] = {
        {"SELECT ID, NOME FROM SCRIVI_PRIMA(10)", 10, "prima"},
        {"SELECT ID, NOME FROM SCRIVI_DOPO(20)", 20, "uno due"},
        {"SELECT ID, NOME FROM VISTA_SCRIVE", 50, "prima"},
    };
    for (const auto& c : cases) {
        // Run twice because the second run may find the statement kept by the first; both must
        // store their row.
        for (int run = 0; run < 2; ++run) {
            // The procedures insert fixed keys, so the row of the previous run has to go before
            // the next.
            db().ExecuteSQL("DELETE FROM TIPI");
            CPairSet rs(&db(), c.source, "[ID]", "[NOME]");
            QStringList rows;
            // Caught here so that the failure names the case and the run, and the remaining cases
            // are still tried.
            try {
                rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
                for (; !rs.IsEOF(); rs.MoveNext())
                    rows << rs.m_B;
            } catch (const CDBException& e) {
                ADD_FAILURE() << c.source << " run " << run << ": " << e.m_strError.toStdString();
            }
            EXPECT_EQ(rows.join(' ').toStdString(), c.rows) << c.source << " run " << run;
            EXPECT_EQ(count(QString("SELECT COUNT(*) FROM TIPI WHERE ID = %1").arg(c.written)), 1)
                << c.source << " run " << run;
        }
    }
}

// Every kind of value reaches a kept statement as the column's own value.
TEST_F(DatabaseLayer, KeptReadsBindEveryKindOfValue) {
    db().ExecuteSQL("CREATE TABLE VALORI (ID INTEGER NOT NULL PRIMARY KEY, I INTEGER, B BIGINT, N NUMERIC(15,2), "
                    "R DOUBLE PRECISION, D DATE, T TIMESTAMP, S VARCHAR(20), F BOOLEAN, O VARCHAR(8) CHARACTER SET "
                    "OCTETS, W VARCHAR(20) CHARACTER SET WIN1252)");
    db().ExecuteSQL("INSERT INTO VALORI VALUES (1, 42, 9000000000, 12.34, 0.1, '2026-12-14', "
                    "'2026-12-14 10:30:15.250', 'O''Brien', TRUE, x'00FF41', 'Perché')");
    // Everything but the key is NULL. This is the row the last case looks for, where a null value
    // is compared with IS NOT DISTINCT FROM because "=" does not match NULL.
    db().ExecuteSQL("INSERT INTO VALORI (ID) VALUES (2)");
    // Each case binds one type of value to one type of column. Near misses show that the
    // comparison is exact: 12.35 does not find 12.34, and a time one millisecond later finds
    // nothing. A date-time of 23:00 does match the DATE column, because only its day counts there.
    const struct {
        const char* filter;
        QVariant value;
        long id; // 0: no row
    } cases[] = {
        {"I = ?", 42, 1},
        {"I = ?", QString("42"), 1},
        {"B = ?", qint64(9000000000), 1},
        {"N = ?", QString("12.34"), 1},
        {"N = ?", QString("12.35"), 0},
        {"R = ?", 0.1, 1},
        {"D = ?", QDate(2026, 12, 14), 1},
        {"D = ?", QDateTime(QDate(2026, 12, 14), QTime(23, 0)), 1},
        {"T = ?", QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15, 250)), 1},
        {"T = ?", QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15, 251)), 0},
        {"S = ?", QString("O'Brien"), 1},
        {"S = ?", QString(), 0}, // an empty text is not NULL
        {"F = ?", true, 1},
        {"O = ?", QByteArray("\x00\xff\x41", 3), 1},
        {"W = ?", QString("Perché"), 1},
        {"S IS NOT DISTINCT FROM ?", QVariant(), 2},
    };
    for (const auto& c : cases) {
        CPairSet rs(&db(), "SELECT ID, S FROM VALORI", "[ID]", "[S]");
        rs.m_strFilter = c.filter;
        rs.setFilterParams({c.value});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (c.id == 0)
            EXPECT_TRUE(rs.IsEOF()) << c.filter << " " << c.value.toString().toStdString();
        else
            EXPECT_TRUE(!rs.IsEOF() && rs.m_A == c.id) << c.filter << " " << c.value.toString().toStdString();
    }
    // a value the engine cannot take is its error, and the statement serves again
    CPairSet rs(&db(), "SELECT ID, S FROM VALORI", "[ID]", "[S]");
    rs.m_strFilter = "N = ?";
    rs.setFilterParams({QString("dodici")});
    EXPECT_THROW(rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly), CDBException);
    // Same text as the run that has just failed, with a value the column can take.
    rs.setFilterParams({QString("12.34")});
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    EXPECT_FALSE(rs.IsEOF());
}

// Two cursors on one text each read their own rows; a connection closed under an open
// cursor closes, and opens again.
// Inside a transaction, sets of the same text share one prepared statement, one at a time:
// each run reads with its own values what the transaction sees at that moment, and a
// statement never outlives the transaction it was prepared in.
TEST_F(DatabaseLayer, SetsOfOneTextShareAStatementWithinATransaction) {
    db().ExecuteSQL("INSERT INTO TIPI (ID, NOME) SELECT 1, 'uno' FROM RDB$DATABASE UNION ALL "
                    "SELECT 2, 'due' FROM RDB$DATABASE UNION ALL SELECT 3, 'tre' FROM RDB$DATABASE");
    CDatabase other;
    other.Open(m_test.Params());
    QString sql;
    // Also leaves the text of its statement in sql, which the checks below use to ask the
    // connection for that statement. "-" means no row.
    auto read = [&](long id, UINT type = CRecordset::snapshot) {
        CPairSet rs(&db(), "[TIPI]", "[ID]", "[NOME]");
        rs.m_strFilter = "ID = ?";
        rs.setFilterParams({qlonglong(id)});
        rs.Open(type, nullptr, CRecordset::readOnly);
        sql = rs.GetSQL();
        return rs.IsEOF() ? QString("-") : rs.m_B;
    };
    // Uses the whole path of a set, reading, Edit and Update, so that the statements behind a
    // write are reused as well. An ASSERT here leaves the lambda, not the test.
    auto rename = [&](long id, const QString& name) {
        CPairSet rs(&db(), "[TIPI]", "[ID]", "[NOME]");
        rs.m_strFilter = "ID = ?";
        rs.setFilterParams({qlonglong(id)});
        rs.Open();
        ASSERT_FALSE(rs.IsEOF());
        rs.Edit();
        rs.m_B = name;
        ASSERT_TRUE(rs.Update());
    };
    EXPECT_EQ(read(1), "uno");
    EXPECT_FALSE(db().TransactionStatement(sql)) << "kept outside a transaction";

    db().BeginTrans();
    EXPECT_EQ(read(1), "uno");
    // A weak pointer watches the statement without keeping it alive. Once the block below gives up
    // its own share, only the connection can be holding it.
    std::weak_ptr<CRecordsetStatement> kept;
    {
        const std::shared_ptr<CRecordsetStatement> first = db().TransactionStatement(sql);
        ASSERT_TRUE(first) << "the statement just read was not kept";
        // held, it is not handed over again: a second one is prepared
        EXPECT_NE(first, db().TransactionStatement(sql));
        kept = first;
    }
    EXPECT_FALSE(kept.expired());
    // Three runs of one text with different values. The last finds no row and must say so, with
    // nothing left over from the run before.
    EXPECT_EQ(read(2), "due");
    EXPECT_EQ(read(3), "tre");
    EXPECT_EQ(read(4), "-");
    // the transaction's own writes, through statements shared as well
    rename(1, "primo");
    rename(2, "secondo");
    EXPECT_EQ(read(1), "primo");
    EXPECT_EQ(read(2), "secondo");
    // a set still reading keeps its statement to itself while another of the same text runs
    {
        CPairSet outer(&db(), "[TIPI]", "[ID]", "[NOME]");
        outer.m_strFilter = "ID > ?";
        outer.setFilterParams({0});
        outer.m_strSort = "ID";
        // The inner set has exactly the same text, so both would want the same statement. For
        // outer rows 1, 2 and 3 the inner one counts the larger IDs, 2, 1 and 0; sharing one
        // cursor would spoil the outer loop.
        outer.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        QStringList seen;
        for (; !outer.IsEOF(); outer.MoveNext()) {
            CPairSet inner(&db(), "[TIPI]", "[ID]", "[NOME]");
            inner.m_strFilter = "ID > ?";
            inner.setFilterParams({qlonglong(outer.m_A)});
            inner.m_strSort = "ID";
            inner.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            long rows = 0;
            for (; !inner.IsEOF(); inner.MoveNext())
                ++rows;
            seen << QString("%1:%2").arg(outer.m_B).arg(rows);
        }
        EXPECT_EQ(seen.join(' '), "primo:2 secondo:1 tre:0");
    }
    db().Rollback();
    EXPECT_FALSE(kept.expired()) << "the statement was not kept for the next transaction";

    // A new transaction sees what was rolled back as gone and what another committed since,
    // through the statements of the last one: nothing is prepared again.
    other.ExecuteSQL("UPDATE TIPI SET NOME = 'terzo' WHERE ID = 3");
    db().BeginTrans();
    // The number of statements prepared so far. Two reads and a rename follow, and the number must
    // stay the same: the texts are those of the last transaction and only the values differ.
    const quint64 prepares = CRecordsetStatement::Prepares();
    // "uno" again, because the rename to "primo" was rolled back.
    EXPECT_EQ(read(1), "uno");
    EXPECT_EQ(read(3), "terzo");
    rename(3, "ultimo");
    EXPECT_EQ(CRecordsetStatement::Prepares(), prepares) << "prepared again in the next transaction";
    db().CommitTrans();
    db().BeginTrans();
    EXPECT_EQ(read(3), "ultimo");
    // and a change of the schema in the transaction lets go of them first
    db().ExecuteSQL("ALTER TABLE TIPI ADD EXTRA VARCHAR(5)");
    db().CommitTrans();
    EXPECT_EQ(read(2, CRecordset::forwardOnly), "due");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TIPI WHERE NOME = 'ultimo'"), 1);
}

TEST_F(DatabaseLayer, KeptReadsNestAndEndWithTheConnection) {
    db().ExecuteSQL("INSERT INTO TIPI (ID, NOME) SELECT 1, 'uno' FROM RDB$DATABASE UNION ALL "
                    "SELECT 2, 'due' FROM RDB$DATABASE UNION ALL SELECT 3, 'tre' FROM RDB$DATABASE");
    auto open = [this](CPairSet& rs) {
        rs.m_strSort = "ID";
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    };
    CPairSet outer(&db(), "[TIPI]", "[ID]", "[NOME]");
    open(outer);
    QStringList seen;
    // Outer and inner have the same text and are open together. On a single cursor the inner loop
    // would use up the outer's rows and the outer loop would stop after "uno:3".
    while (!outer.IsEOF()) {
        CPairSet inner(&db(), "[TIPI]", "[ID]", "[NOME]");
        open(inner);
        long rows = 0;
        for (; !inner.IsEOF(); inner.MoveNext())
            ++rows;
        seen << QString("%1:%2").arg(outer.m_B).arg(rows);
        outer.MoveNext();
    }
    EXPECT_EQ(seen.join(' '), "uno:3 due:3 tre:3");

    // Left open on its first row, with two rows unread, when the connection is closed. The set
    // itself lives on to the end of the test, so it is destroyed after its connection was closed
    // and opened again.
    CPairSet open1(&db(), "[TIPI]", "[ID]", "[NOME]");
    open(open1);
    ASSERT_FALSE(open1.IsEOF());
    db().Close();
    EXPECT_FALSE(db().IsOpen());
    db().Open(m_test.Params());
    // Same text as before the close: the statement must be one of the new connection, since those
    // of the old one ended with it.
    CPairSet again(&db(), "[TIPI]", "[ID]", "[NOME]");
    open(again);
    EXPECT_EQ(again.m_B, "uno");
}

} // namespace

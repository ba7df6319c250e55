// The generic recordset against the embedded database: every column type read through its
// fields, names, exact numerics, nulls, errors and reopening.
#include "dblib/CODBCRecordset.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/COleDateTime.h"
#include "platform/SqlTypes.h"
#include "platform/testing/CTestDatabase.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

constexpr DWORD kReadDirect = CRecordset::readOnly | CRecordset::executeDirect;

// Each test runs on a new fixture object with its own CTestDatabase member, so SetUp creates the
// table without dropping an earlier one.
class CODBCRecordsetTest : public ::testing::Test {
protected:
    void SetUp() override {
        db().ExecuteSQL("CREATE TABLE TIPI_GENERICI (ID INTEGER NOT NULL PRIMARY KEY, PICCOLO SMALLINT, "
                        "GRANDE BIGINT, IMPORTO NUMERIC(18,4), PREZZO NUMERIC(9,2), QUOTA DECIMAL(4,1), "
                        "DESCRIZIONE VARCHAR(40), MOMENTO TIMESTAMP, GIORNO DATE, REALE DOUBLE PRECISION, "
                        "DATI BLOB SUB_TYPE 0, FLAG BOOLEAN)");
        // 9007199254740993 is 2^53 + 1 and IMPORTO has 18 significant digits. A double holds
        // neither exactly, so a read that passed through one would change the digits.
        db().ExecuteSQL("INSERT INTO TIPI_GENERICI VALUES (1, -7, 9007199254740993, 12345678901234.5678, "
                        "1234567.8, 3, 'Caffè', TIMESTAMP '2024-02-29 13:14:15', DATE '2023-11-05', 2.5, "
                        "x'00FF41', TRUE)");
        db().ExecuteSQL("INSERT INTO TIPI_GENERICI (ID) VALUES (2)");
    }
    CDatabase& db() { return m_test.db(); }
    // Lives as long as the fixture. The recordsets are locals of the test bodies, so they are
    // destroyed before the database they point to.
    CTestDatabase m_test;
};

} // namespace

TEST_F(CODBCRecordsetTest, EveryColumnTypeReadsThroughItsField) {
    CODBCRecordset rs(&db());
    rs.Open("SELECT ID, PICCOLO, GRANDE, IMPORTO, PREZZO, QUOTA, DESCRIZIONE, MOMENTO, GIORNO, REALE, DATI, "
            "FLAG FROM TIPI_GENERICI ORDER BY ID",
            CRecordset::forwardOnly, kReadDirect);
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_TRUE(rs.Field("ID").IsLong());
    EXPECT_EQ(rs.GetLong("ID"), 1);
    // A SMALLINT is bound as a long.
    EXPECT_FALSE(rs.Field("PICCOLO").IsShort());
    EXPECT_TRUE(rs.Field("PICCOLO").IsLong());
    // The getter converts from the type the field is bound as: the value is held as a long and
    // still read as a short.
    EXPECT_EQ(rs.GetShort("PICCOLO"), -7);
    // BIGINT and NUMERIC come as exact texts.
    EXPECT_TRUE(rs.Field("GRANDE").IsString());
    EXPECT_EQ(rs.GetString("GRANDE"), "9007199254740993");
    EXPECT_EQ(rs.GetString("IMPORTO"), "12345678901234.5678");
    EXPECT_EQ(rs.Field("IMPORTO").GetSQLType(), SQL_NUMERIC);
    EXPECT_EQ(rs.Field("IMPORTO").GetScale(), 4);
    EXPECT_EQ(rs.Field("IMPORTO").GetPrecision(), 18);
    // The text is completed to the scale of the column: 1234567.8 in NUMERIC(9,2) reads
    // 1234567.80, and 3 in DECIMAL(4,1) reads 3.0.
    EXPECT_EQ(rs.GetString("PREZZO"), "1234567.80");
    EXPECT_EQ(rs.GetString("QUOTA"), "3.0");
    // A field bound as text still converts to a double when asked; the text stays the exact form.
    EXPECT_DOUBLE_EQ(rs.GetDouble("PREZZO"), 1234567.8);
    EXPECT_EQ(rs.GetString("DESCRIZIONE"), QStringLiteral("Caffè"));
    // For a text column the precision is its declared length, not the length of the value.
    EXPECT_EQ(rs.Field("DESCRIZIONE").GetPrecision(), 40);
    EXPECT_TRUE(rs.Field("MOMENTO").IsDate());
    EXPECT_EQ(rs.GetDate("MOMENTO"), COleDateTime(2024, 2, 29, 13, 14, 15));
    // A date read as text has the day first, unlike the literal it was inserted with.
    EXPECT_EQ(rs.GetString("MOMENTO"), "29/02/2024 13:14:15");
    EXPECT_EQ(rs.GetDate("GIORNO"), COleDateTime(2023, 11, 5, 0, 0, 0));
    EXPECT_TRUE(rs.Field("REALE").IsDouble());
    EXPECT_DOUBLE_EQ(rs.GetDouble("REALE"), 2.5);
    ASSERT_TRUE(rs.Field("DATI").IsBinary());
    // Stops the test before the next line would dereference a null pointer.
    ASSERT_NE(rs.GetBinary("DATI"), nullptr);
    // The length is given because the data starts with a zero byte: without it QByteArray would
    // stop there and be empty.
    EXPECT_EQ(rs.GetBinary("DATI")->m_data, QByteArray("\x00\xFF\x41", 3));
    EXPECT_TRUE(rs.Field("FLAG").IsBool());
    EXPECT_TRUE(rs.GetBool("FLAG"));
    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE(rs.Field(i).IsNull()) << i;

    // The second row: every column but ID is NULL.
    rs.MoveNext();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetLong(0), 2);
    for (int i = 1; i < 12; ++i) {
        SCOPED_TRACE(rs.GetFieldName(i).toStdString());
        EXPECT_TRUE(rs.Field(i).IsNull());
        // Reading a NULL does not throw: each getter gives the neutral value of its type. A NULL
        // number therefore looks like a stored 0, and IsNull has to be asked to tell them apart.
        EXPECT_EQ(rs.GetLong(i), 0);
        EXPECT_FALSE(rs.GetBool(i));
        EXPECT_EQ(rs.GetString(i), QString());
        EXPECT_EQ(rs.GetDate(i).GetStatus(), COleDateTime::null);
        EXPECT_EQ(rs.GetBinary(i), nullptr);
    }
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
}

TEST_F(CODBCRecordsetTest, NumericTextsKeepTheirScaleWhateverTheirSize) {
    CODBCRecordset rs(&db());
    // RDB$DATABASE holds one row, so the query gives each cast once. The precisions differ because
    // the engine stores a NUMERIC in a narrower or wider integer depending on them, and the text
    // must show the declared scale in every case.
    rs.Open("SELECT CAST(5 AS NUMERIC(18,4)) AS CINQUE, CAST(0.5 AS NUMERIC(18,4)) AS MEZZO, "
            "CAST(-0.5 AS NUMERIC(18,4)) AS MENO, CAST(99999999999999 AS NUMERIC(18,4)) AS LUNGO, "
            "CAST(-12 AS NUMERIC(9,3)) AS MEDIO, CAST(7 AS DECIMAL(4,2)) AS CORTO, "
            "CAST(123 AS NUMERIC(18,0)) AS INTERO FROM RDB$DATABASE",
            CRecordset::forwardOnly, kReadDirect);
    const std::pair<const char*, const char*> read[] = {
        {"CINQUE", "5.0000"}, {"MEZZO", "0.5000"}, {"MENO", "-0.5000"}, {"LUNGO", "99999999999999.0000"},
        {"MEDIO", "-12.000"}, {"CORTO", "7.00"},   {"INTERO", "123"},
    };
    for (const auto& [name, text] : read)
        EXPECT_EQ(rs.GetString(name), text) << name;

    // A text put into a numeric field is completed the same way, however long it is.
    CDBField& amount = rs.Field("CINQUE");
    // Against the scale of 4, a missing zero is put before the point and zeros are added at the
    // end: -.25 becomes -0.2500. Surplus decimals are kept, not rounded, as in 2.123456, and a
    // text that is no number stays as it is.
    const std::pair<const char*, const char*> completed[] = {
        {"5", "5.0000"},     {".5", "0.5000"},
        {"-.25", "-0.2500"}, {"12345678901234", "12345678901234.0000"},
        {"1.5", "1.5000"},   {"2.123456", "2.123456"},
        {"n/d", "n/d"},
    };
    for (const auto& [stored, text] : completed) {
        amount = stored;
        EXPECT_EQ(amount.AsString(), text) << stored;
    }
}

TEST_F(CODBCRecordsetTest, RepeatedNamesAreNumberedAndNamesIgnoreCase) {
    CODBCRecordset rs(&db());
    rs.Open("SELECT A.ID, B.ID, C.ID, A.DESCRIZIONE, A.ID AS ID2 FROM TIPI_GENERICI A "
            "JOIN TIPI_GENERICI B ON B.ID = A.ID JOIN TIPI_GENERICI C ON C.ID = A.ID WHERE A.ID = 1",
            CRecordset::forwardOnly, kReadDirect);
    // A taken name gets 2, 3, ... after the column's own name.
    const QStringList expected{"ID", "ID2", "ID3", "DESCRIZIONE", "ID22"};
    // Names are given from left to right. The last column asks for ID2, which B.ID already has, so
    // its own name gets the 2 appended: ID22, not ID4.
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rs.GetFieldName(i), expected[i]);
        EXPECT_EQ(rs.GetFieldID(expected[i].toUtf8().constData()), i);
        EXPECT_EQ(rs.Field(i).GetName(), expected[i]);
        // The bind name carries the number too, so it differs between repeated columns.
        EXPECT_EQ(rs.Field(i).GetBindName(), "[" + expected[i] + "]");
    }
    // The addresses are compared, which shows that every spelling, the index and the call operator
    // lead to the same field object and not to equal copies.
    EXPECT_EQ(&rs.Field("descrizione"), &rs.Field("DESCRIZIONE"));
    EXPECT_EQ(&rs("Descrizione"), &rs(3));
    EXPECT_EQ(rs.GetFieldID("id2"), 1);
    // Looking up an unknown name or an index past the end gives -1 or an empty text here, whereas
    // Field throws for both.
    EXPECT_EQ(rs.GetFieldID("NESSUNO"), -1);
    EXPECT_EQ(rs.GetFieldName(5), QString());
    EXPECT_EQ(rs.GetInt("Id3"), 1);
    EXPECT_EQ(rs.GetInt("id22"), 1);
}

TEST_F(CODBCRecordsetTest, FieldErrors) {
    CODBCRecordset rs(&db());
    // Runs a call and gives the text of its exception. The fixed text at the end stands for a call
    // that did not throw, so that case shows up as a failed comparison.
    auto errorOf = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const CDBException& e) {
            // The recordset's own errors carry the return code 0.
            EXPECT_EQ(e.m_nRetCode, 0);
            return e.m_strError;
        }
        return QStringLiteral("no exception");
    };
    // Before the first Open there are no fields at all, so even index 0 fails, with a message
    // different from that of a bad index.
    EXPECT_EQ(errorOf([&] { rs.Field(0); }), "CODBCRecordset::Field: There is no allocated storage.");
    rs.Open("SELECT ID FROM TIPI_GENERICI", CRecordset::forwardOnly, kReadDirect);
    EXPECT_EQ(errorOf([&] { rs.Field("NOME"); }), "CODBCRecordset::Field: Field NOME not found.");
    EXPECT_EQ(errorOf([&] { rs.Field(1); }), "CODBCRecordset::Field: The field index 1 is invalid.");
    EXPECT_EQ(errorOf([&] { rs.Field(-1); }), "CODBCRecordset::Field: The field index -1 is invalid.");
    // The typed getters find their field through Field, so the error names Field and not GetLong.
    EXPECT_EQ(errorOf([&] { rs.GetLong("NOME"); }), "CODBCRecordset::Field: Field NOME not found.");

    // Errors of the engine come from the base recordset.
    CODBCRecordset bad(&db());
    EXPECT_THROW(bad.Open("SELECT NIENTE FROM TIPI_GENERICI", CRecordset::forwardOnly, kReadDirect),
                 CDBException);
}

TEST_F(CODBCRecordsetTest, ReopeningDescribesTheNewResult) {
    CODBCRecordset rs(&db());
    rs.Open("SELECT COUNT(ID) FROM TIPI_GENERICI", CRecordset::forwardOnly, kReadDirect);
    EXPECT_EQ(rs.GetLong(0), 2);
    // An aggregate without an alias is found under the name the engine gives it.
    EXPECT_EQ(rs.GetFieldName(0), "COUNT");
    rs.Close();

    rs.Open("SELECT ID, DESCRIZIONE, MOMENTO FROM TIPI_GENERICI WHERE ID = 1", CRecordset::snapshot,
            kReadDirect);
    EXPECT_EQ(rs.GetString("DESCRIZIONE"), QStringLiteral("Caffè"));
    // The names of the previous result must be forgotten, or a lookup would lead to a column of
    // the new one.
    EXPECT_EQ(rs.GetFieldID("COUNT"), -1);
    rs.Close();

    // Fewer columns reuse the storage; the columns past the result are gone.
    rs.Open("SELECT DESCRIZIONE AS TESTO FROM TIPI_GENERICI WHERE ID = 1", CRecordset::forwardOnly,
            kReadDirect);
    EXPECT_TRUE(rs.Field("TESTO").IsString());
    // Index 1 was valid for the three columns before. The check has to use the column count of the
    // current result, not the size of the storage that was kept.
    EXPECT_THROW(rs.Field(1), CDBException);
    EXPECT_EQ(rs.GetFieldID("ID"), -1);

    // An empty result still describes its fields.
    rs.Open("SELECT ID, MOMENTO FROM TIPI_GENERICI WHERE ID < 0", CRecordset::forwardOnly, kReadDirect);
    // This Open follows the previous one without a Close in between, and the fields still describe
    // the new query.
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_TRUE(rs.Field("MOMENTO").IsDate());
}

TEST_F(CODBCRecordsetTest, RowsAreReadOneByOneAndBackwardsInASnapshot) {
    // Gives both rows a value in REALE, which is NULL in the second one until now: 1 * 1.5 and 2 *
    // 1.5.
    db().ExecuteSQL("UPDATE TIPI_GENERICI SET REALE = ID * 1.5");
    CODBCRecordset rs(&db());
    rs.Open("SELECT ID, REALE FROM TIPI_GENERICI ORDER BY ID", CRecordset::snapshot, kReadDirect);
    QStringList seen;
    for (; !rs.IsEOF(); rs.MoveNext())
        seen << rs.GetString("ID") + "=" + QString::number(rs.GetDouble("REALE"));
    EXPECT_EQ(seen, (QStringList{"1=1.5", "2=3"}));
    // The loop stopped behind the last row, so one step back lands on the last row, ID 2. Moving
    // backwards needs the snapshot; a forward-only cursor cannot do it.
    rs.MovePrev();
    EXPECT_EQ(rs.GetLong("ID"), 2);
    rs.MoveFirst();
    EXPECT_EQ(rs.GetLong("ID"), 1);
}

TEST_F(CODBCRecordsetTest, TwoHundredFiftyFiveColumnsAreReadWhole) {
    QStringList columns;
    // arg replaces both places of %1, so column 7 reads "7 AS C7".
    for (int i = 1; i <= 255; ++i)
        columns << QStringLiteral("%1 AS C%1").arg(i);
    const QByteArray sql = ("SELECT " + columns.join(", ") + " FROM RDB$DATABASE").toUtf8();
    CODBCRecordset rs(&db());
    // The bytes are held in a named variable, so the pointer stays valid during the call.
    rs.Open(sql.constData(), CRecordset::forwardOnly, kReadDirect);
    long sum = 0;
    for (int i = 0; i < 255; ++i)
        sum += rs.GetLong(i);
    // The sum of 1 to 255 is 32640; a column that was lost or read as zero would lower it.
    EXPECT_EQ(sum, 255 * 256 / 2);
    EXPECT_EQ(rs.GetLong("C255"), 255);
}

TEST_F(CODBCRecordsetTest, AProcedureCallGivesItsOneRow) {
    for (UINT type : {UINT(CRecordset::forwardOnly), UINT(CRecordset::snapshot)}) {
        SCOPED_TRACE(type);
        CODBCRecordset rs(&db());
        rs.Open("{call GET_ID_SEDE_SOCIETA}", type, kReadDirect);
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_GT(rs.GetLong("ID"), 0);
        // A single step must reach the end on both kinds of cursor, as the call gives one row and
        // no more.
        rs.MoveNext();
        EXPECT_TRUE(rs.IsEOF());
    }
}

// A fetch the engine fails is an error on both kinds of open, never a shorter result.
TEST_F(CODBCRecordsetTest, AFailedFetchRaisesInsteadOfEndingTheRows) {
    // Adds the IDs 3 to 10 to the two rows of SetUp, so the query below has good rows on both
    // sides of the failing one.
    db().ExecuteSQL("EXECUTE BLOCK AS DECLARE I INTEGER = 3; BEGIN WHILE (I <= 10) DO BEGIN "
                    "INSERT INTO TIPI_GENERICI (ID) VALUES (:I); I = I + 1; END END");
    for (UINT type : {UINT(CRecordset::snapshot), UINT(CRecordset::forwardOnly)}) {
        CODBCRecordset rs(&db());
        QString error;
        try {
            // The sixth row divides 100 by 6 - 6. Open and the loop share one try block, because
            // the error may be raised by either, depending on how many rows the cursor reads
            // ahead.
            rs.Open("SELECT ID, 100 / (ID - 6) AS Q FROM TIPI_GENERICI ORDER BY ID", type, kReadDirect);
            while (!rs.IsEOF())
                rs.MoveNext();
        } catch (const CDBException& e) {
            error = e.m_strError;
        }
        // If the failed fetch were taken for the end of the rows, the loop would finish normally
        // and error would still be empty here.
        EXPECT_TRUE(error.contains("divide by zero", Qt::CaseInsensitive)) << type << ": " << error.toStdString();
    }
}

TEST_F(CODBCRecordsetTest, CharAndScaledValuesReadExactly) {
    CODBCRecordset rs(&db());
    rs.Open("SELECT CAST('à' AS CHAR(3)) AS C, 'T' AS LIT, IMPORTO FROM TIPI_GENERICI WHERE ID = 1",
            CRecordset::forwardOnly, kReadDirect);
    ASSERT_FALSE(rs.IsEOF());
    // A CHAR(3) is padded with blanks to three characters. They are counted as characters, not
    // bytes: à takes two bytes in UTF-8 and still gets two blanks.
    EXPECT_EQ(rs.GetString("C"), QString("à  "));
    EXPECT_EQ(rs.GetString("LIT"), QString("T"));
    EXPECT_EQ(rs.GetString("IMPORTO"), QString("12345678901234.5678"));
}

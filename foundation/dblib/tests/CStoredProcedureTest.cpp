// Key generators and stored-procedure calls on the embedded database.
#include "dblib/CStoredProcedure.h"
#include "dblib/CDBField.h"
#include "dblib/CProcedureId.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/COleDateTime.h"
#include "platform/testing/CTestDatabase.h"
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// The procedure's input parameters plus its returned total as an output parameter.
class CRegistraProcedure : public CStoredProcedure {
public:
    explicit CRegistraProcedure(CDatabase* db) : CStoredProcedure(db) {}
    long m_TOTALE = 0;
    // The base call deals with the input fields. The field type set after it applies to the
    // exchange calls that follow, so it has to come before RFX_Long for TOTALE to be filled as an
    // output.
    void DoFieldExchange(CFieldExchange* pFX) override {
        CStoredProcedure::DoFieldExchange(pFX);
        pFX->SetFieldType(CFieldExchange::outputParam);
        RFX_Long(pFX, "[TOTALE]", m_TOTALE);
    }
};

class CStoredProcedureTest : public ::testing::Test {
protected:
    void SetUp() override {
        db().ExecuteSQL("CREATE TABLE REGISTRO (N INTEGER, TESTO VARCHAR(40), VALORE DOUBLE PRECISION, "
                        "QUANDO TIMESTAMP, SI BOOLEAN)");
        // The total is counted after the insert, so the first call on an empty table returns 1.
        db().ExecuteSQL("CREATE PROCEDURE REGISTRA (N INTEGER, TESTO VARCHAR(40), VALORE DOUBLE PRECISION, "
                        "QUANDO TIMESTAMP, SI BOOLEAN) RETURNS (TOTALE INTEGER) AS\n"
                        "BEGIN\n"
                        "  INSERT INTO REGISTRO VALUES (:N, :TESTO, :VALORE, :QUANDO, :SI);\n"
                        "  TOTALE = (SELECT COUNT(*) FROM REGISTRO);\n"
                        "END");
        db().ExecuteSQL("CREATE PROCEDURE SVUOTA AS BEGIN DELETE FROM REGISTRO; END");
    }
    CDatabase& db() { return m_test.db(); }
    // Gives the table as text, one line per row with the values joined by a bar. NULL is spelled
    // out, so it differs from an empty text. The plain Qt query keeps the check independent of the
    // classes under test.
    QString rows() {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec("SELECT N, TESTO, VALORE, QUANDO, SI FROM REGISTRO ORDER BY N"));
        QStringList out;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < 5; ++i)
                row << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            out << row.join('|');
        }
        return out.join('\n');
    }
    // Gives -1 when the query has no row, so that case is not mistaken for a count of 0.
    long count(const QString& sql) {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(sql));
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    CTestDatabase m_test;
};

} // namespace

TEST_F(CStoredProcedureTest, KeysComeFromTheGeneratorInsideTheCallersTransaction) {
    CProcedureId id(&db());
    EXPECT_EQ(id.m_ID, 0);
    db().BeginTrans();
    // Open runs the call and leaves the new key in m_ID; no separate fetch is needed.
    ASSERT_TRUE(id.Open("GET_ID_SOCIETA", CRecordset::snapshot));
    EXPECT_EQ(id.GetDefaultSQL(), "{call GET_ID_SOCIETA}");
    // The call form is what the class supplies; what is sent to the engine is its EXECUTE
    // PROCEDURE translation.
    EXPECT_EQ(id.GetSQL(), "EXECUTE PROCEDURE GET_ID_SOCIETA");
    // Copied out, because the next Open overwrites m_ID.
    const long first = id.m_ID;
    EXPECT_GT(first, 0);
    id.Close();
    db().ExecuteSQL("INSERT INTO SOCIETA (ID, NOME) VALUES (?, 'Prova')", {QVariant::fromValue(first)});
    ASSERT_TRUE(id.Open("GET_ID_SOCIETA"));
    EXPECT_EQ(id.m_ID, first + 1);
    id.Close();
    db().Rollback();

    // The row is gone; the generator has moved on.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SOCIETA WHERE ID = %1").arg(first)), 0);
    // Generators stand outside transactions, so the rollback gives neither key back. Two were
    // drawn before it, and the next is first + 2: gaps between keys are normal.
    ASSERT_TRUE(id.Open("GET_ID_SOCIETA"));
    EXPECT_EQ(id.m_ID, first + 2);
    id.Close();

    // Each generator is its own.
    ASSERT_TRUE(id.Open("GET_ID_COLLABORATORE"));
    EXPECT_GT(id.m_ID, 0);

    CProcedureId missing(&db());
    EXPECT_THROW(missing.Open("GET_ID_NON_ESISTE"), CDBException);
    // A failed Open leaves the object closed, so the caller has no Close to make up for.
    EXPECT_FALSE(missing.IsOpen());
}

TEST_F(CStoredProcedureTest, InputParametersAreBoundInTheOrderTheyWereAdded) {
    CStoredProcedure sp(&db());
    sp.SetProcedureName("REGISTRA");
    CDBField n, text, value, when, yes;
    n.Set(short(3)); // sent as a long
    text.Set(QStringLiteral("L'Aquila è"), 40);
    value.Set(2.5);
    when.Set(COleDateTime(2024, 5, 6, 7, 8, 9));
    yes.Set(true);
    // AddInputParam returns the position of the parameter, counted from 0. That order has to match
    // the declaration of the procedure, as the call holds only question marks and no names.
    EXPECT_EQ(sp.AddInputParam(&n), 0);
    EXPECT_EQ(sp.AddInputParam(&text), 1);
    EXPECT_EQ(sp.AddInputParam(&value), 2);
    EXPECT_EQ(sp.AddInputParam(&when), 3);
    EXPECT_EQ(sp.AddInputParam(&yes), 4);
    EXPECT_EQ(sp.GetDefaultSQL(), "{call REGISTRA(  ?, ?, ?, ?, ? ) }");
    n.Set(99L); // the procedure keeps its own copies
    EXPECT_EQ(sp.ExecuteProcedure(), 1);
    // ExecuteProcedure closes the recordset by itself, unlike Open, which leaves that to the
    // caller.
    EXPECT_FALSE(sp.IsOpen());
    EXPECT_EQ(rows(), QStringLiteral("3|L'Aquila è|2.5|2024-05-06T07:08:09.000|true"));

    // Fields without a value, or marked null, are sent as NULL.
    sp.ResetInputFields();
    // none never gets a value. One object can be added several times because each call takes a
    // copy.
    CDBField four, none, nullText;
    four.Set(4L);
    nullText.Set(QStringLiteral("ignorato"), 40);
    // The null mark wins over the text stored before it, so NULL is sent and not the text.
    nullText.SetNull(true);
    sp.AddInputParam(&four);
    sp.AddInputParam(&nullText);
    sp.AddInputParam(&none);
    sp.AddInputParam(&none);
    sp.AddInputParam(&none);
    EXPECT_EQ(sp.ExecuteProcedure(), 1);
    EXPECT_EQ(rows(), QStringLiteral("3|L'Aquila è|2.5|2024-05-06T07:08:09.000|true\n4|NULL|NULL|NULL|NULL"));

    CStoredProcedure empty(&db());
    empty.SetProcedureName("SVUOTA");
    // Without parameters the call has no parentheses.
    EXPECT_EQ(empty.GetDefaultSQL(), "{call SVUOTA }");
    EXPECT_EQ(empty.ExecuteProcedure(), 1);
    EXPECT_EQ(rows(), QString());

    // The procedure returns a row, but with no output bound nothing is fetched.
    CStoredProcedure plain(&db());
    plain.SetProcedureName("REGISTRA");
    CDBField five;
    five.Set(5L);
    plain.AddInputParam(&five);
    for (int i = 0; i < 4; ++i)
        plain.AddInputParam(&none);
    ASSERT_TRUE(plain.Open());
    // The beginning and the end are both true at once, which is how an empty recordset looks,
    // although the call itself has run.
    EXPECT_TRUE(plain.IsBOF());
    EXPECT_TRUE(plain.IsEOF());
    plain.Close();
}

TEST_F(CStoredProcedureTest, OutputParametersOfADerivedCall) {
    CRegistraProcedure sp(&db());
    sp.SetProcedureName("REGISTRA");
    CDBField field;
    for (long n : {10L, 20L}) {
        // Without this the second round would add its five parameters to those of the first, and
        // the call would have ten.
        sp.ResetInputFields();
        field.Set(n);
        sp.AddInputParam(&field);
        // One field serves for all the parameters: each Set replaces the type and the value, and
        // the copies already added do not change.
        field.Set(QStringLiteral("riga"), 40);
        sp.AddInputParam(&field);
        field = 1.25;
        sp.AddInputParam(&field);
        // Takes the value away, so QUANDO is sent as NULL.
        field.Reset();
        sp.AddInputParam(&field);
        field.Set(false);
        sp.AddInputParam(&field);
        ASSERT_TRUE(sp.Open());
        sp.Close();
    }
    // The total belongs to the object, so it can be read after Close. It is 2 because the second
    // call counted both rows.
    EXPECT_EQ(sp.m_TOTALE, 2);
    EXPECT_EQ(rows(), QStringLiteral("10|riga|1.25|NULL|false\n20|riga|1.25|NULL|false"));
}

TEST_F(CStoredProcedureTest, EngineErrorsReachTheCaller) {
    CStoredProcedure sp(&db());
    sp.SetProcedureName("NON_ESISTE");
    EXPECT_THROW(sp.ExecuteProcedure(), CDBException);
    EXPECT_FALSE(sp.IsOpen());

    // A text longer than its column fails inside the procedure.
    CStoredProcedure tooLong(&db());
    tooLong.SetProcedureName("REGISTRA");
    CDBField field;
    field.Set(1L);
    tooLong.AddInputParam(&field);
    // The size of 80 leaves room for all 60 characters, so the text reaches the procedure whole
    // and it is the VARCHAR(40) that refuses it.
    field.Set(QString(60, 'x'), 80);
    tooLong.AddInputParam(&field);
    field.Reset();
    for (int i = 0; i < 3; ++i)
        tooLong.AddInputParam(&field);
    EXPECT_THROW(tooLong.ExecuteProcedure(), CDBException);
    // The failed call must leave no row behind.
    EXPECT_EQ(rows(), QString());
}

// A text for a NUMERIC parameter is converted by the engine, exactly or not at all; the
// procedure's NUMERIC(18,4) value comes back whole.
TEST_F(CStoredProcedureTest, ScaledParametersAndValuesAreExact) {
    db().ExecuteSQL("CREATE PROCEDURE RADDOPPIA (X NUMERIC(18,4)) RETURNS (Y NUMERIC(18,4)) AS "
                    "BEGIN Y = X * 2; END");
    class CRaddoppia : public CStoredProcedure {
    public:
        explicit CRaddoppia(CDatabase* db) : CStoredProcedure(db) {}
        // Received as text, which keeps every digit; a double could not be relied on for the 17
        // digits of the result.
        QString m_Y;
        void DoFieldExchange(CFieldExchange* pFX) override {
            CStoredProcedure::DoFieldExchange(pFX);
            pFX->SetFieldType(CFieldExchange::outputParam);
            RFX_Text(pFX, "[Y]", m_Y);
        }
    } sp(&db());
    sp.SetProcedureName("RADDOPPIA");
    CDBField field;
    field.Set(QStringLiteral("1234567890123.4567"), 40);
    sp.AddInputParam(&field);
    ASSERT_EQ(sp.ExecuteProcedure(), 1);
    // Twice 1234567890123.4567, correct to the last decimal.
    EXPECT_EQ(sp.m_Y, QString("2469135780246.9134"));
    sp.ResetInputFields();
    // The engine expects a decimal point. The comma has to raise an error and not pass as 12 or
    // 125.
    field.Set(QStringLiteral("12,5"), 40);
    sp.AddInputParam(&field);
    EXPECT_THROW(sp.ExecuteProcedure(), CDBException);
}

// Foreign keys and dates that may be absent, written and read back through a table set.
#include "dblib/CDorvoRecordset.h"
#include "platform/CDatabase.h"
#include "platform/COleDateTime.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "platform/testing/CTestDatabase.h"
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// Has one member for each column, bound in DoFieldExchange; m_nFields must equal the number of RFX
// calls there, here 4.
class CRiferimentoSet : public CDorvoRecordset {
public:
    explicit CRiferimentoSet(CDatabase* db) : CDorvoRecordset(db) { m_nFields = 4; }
    long m_ID = 0;
    long m_IDREF = 0;
    COleDateTime m_DATA;
    TIMESTAMP_STRUCT m_TS{0, 0, 0, 0, 0, 0, 0};

    QString GetDefaultSQL() override { return "[RIFERIMENTO]"; }
    void DoFieldExchange(CFieldExchange* pFX) override {
        // The field type has to be set before the RFX calls, which then apply to output columns.
        // The same list serves loading and saving, so the tests exercise RFX_LongFK and RFX_Date
        // in both directions.
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(pFX, "[ID]", m_ID);
        RFX_LongFK(pFX, "[IDREF]", m_IDREF);
        RFX_Date(pFX, "[DATA]", m_DATA);
        RFX_Date(pFX, "[TS]", m_TS);
    }
};

class CDorvoRecordsetTest : public ::testing::Test {
protected:
    void SetUp() override {
        db().ExecuteSQL(
            "CREATE TABLE RIFERIMENTO (ID INTEGER NOT NULL PRIMARY KEY, IDREF INTEGER, DATA TIMESTAMP, "
            "TS TIMESTAMP)");
    }
    CDatabase& db() { return m_test.db(); }
    // The stored column, "NULL" when it is null.
    QString stored(const char* column, long id) {
        // Reads through a separate query on the same connection, bypassing the field exchange, so
        // a -1 made on reading cannot be mistaken for a stored value.
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM RIFERIMENTO WHERE ID = %2").arg(column).arg(id)));
        EXPECT_TRUE(q.next());
        return q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString();
    }
    CTestDatabase m_test;
};

} // namespace

TEST_F(CDorvoRecordsetTest, ForeignKeysOfZeroOrLessAreStoredAsNullAndReadBackAsMinusOne) {
    struct Case {
        long id, written;
        const char* stored;
        long read;
    };
    // Both 0 and negative keys count as no reference. The number written is lost: -30 returns as
    // -1.
    const Case cases[] = {{1, 7, "7", 7}, {2, 0, "NULL", -1}, {3, -1, "NULL", -1}, {4, -30, "NULL", -1}};
    {
        CRiferimentoSet rs(&db());
        rs.Open();
        for (const Case& c : cases) {
            rs.AddNew();
            rs.m_ID = c.id;
            rs.m_IDREF = c.written;
            ASSERT_TRUE(rs.Update());
        }
    }
    for (const Case& c : cases)
        EXPECT_EQ(stored("IDREF", c.id), c.stored) << c.id;

    CRiferimentoSet rs(&db());
    // Set before Open, which reads it, so the rows come in the order of the cases.
    rs.m_strSort = "ID";
    rs.Open();
    for (const Case& c : cases) {
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.m_IDREF, c.read) << c.id;
        EXPECT_EQ(rs.IsFieldNull(&rs.m_IDREF), c.read == -1);
        rs.MoveNext();
    }

    // Editing: a key set to 0 becomes NULL, a NULL key given a value keeps it.
    rs.MoveFirst();
    rs.Edit();
    rs.m_IDREF = 0;
    ASSERT_TRUE(rs.Update());
    // The member already shows -1 after Update, without a requery.
    EXPECT_EQ(rs.m_IDREF, -1);
    rs.MoveNext();
    rs.Edit();
    rs.m_IDREF = 12;
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(stored("IDREF", 1), "NULL");
    EXPECT_EQ(stored("IDREF", 2), "12");
}

TEST_F(CDorvoRecordsetTest, NullDatesAreStoredAsNull) {
    CRiferimentoSet rs(&db());
    rs.Open();
    rs.AddNew();
    rs.m_ID = 1;
    rs.m_DATA = COleDateTime(2024, 2, 29, 8, 30, 0);
    rs.m_TS = TIMESTAMP_STRUCT{2023, 1, 2, 3, 4, 5, 0};
    ASSERT_TRUE(rs.Update());
    rs.AddNew();
    rs.m_ID = 2;
    // The status alone marks the date as absent; the column then takes NULL.
    rs.m_DATA.SetStatus(COleDateTime::null);
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(stored("DATA", 1), "2024-02-29T08:30:00.000");
    EXPECT_EQ(stored("TS", 1), "2023-01-02T03:04:05.000");
    EXPECT_EQ(stored("DATA", 2), "NULL");

    // A date cleared while editing is written as NULL and reads back null.
    rs.m_strFilter = "ID = 1";
    // The new filter takes effect with the requery, which leaves row 1 as the current record.
    rs.Requery();
    ASSERT_EQ(rs.m_ID, 1);
    rs.Edit();
    rs.m_DATA.SetStatus(COleDateTime::null);
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(stored("DATA", 1), "NULL");
    // Reloads the row, so the null status comes from the table and not from the SetStatus above;
    // the untouched m_TS keeps its value.
    rs.Requery();
    EXPECT_EQ(rs.m_DATA.GetStatus(), COleDateTime::null);
    EXPECT_EQ(rs.m_TS.year, 2023);
}

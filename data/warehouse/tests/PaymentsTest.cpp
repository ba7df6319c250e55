// Payment terms' collection charge, payments and their dates, and the schedule views' worked
// figures on small fixtures.
#include "WarehouseFixture.h"
#include "dblib/Decimal.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "platform/testing/CTestDatabase.h"
#include "warehouse/CEffettoCompletoSet.h"
#include "warehouse/CEffettoSet.h"
#include "data/warehouse/CFormulaPagamentoSet.h"
#include "warehouse/CScadenzarioCompletoScadenzeSet.h"
#include "warehouse/CScadenzarioCompletoSet.h"
#include <gtest/gtest.h>

using namespace warehouse_test;

namespace {

// The collection charge of terms: a charge on the whole terms as it stands, else per
// instalment; empty is 0.
struct ChargeCase {
    // Doubles as the source of the test's name suffix, so each description must stay distinct.
    const char* description;
    const char* charge;
    // Stored as F_SPESE_INCASSO_TOTALE: 1 takes the charge once, 0 multiplies it by the number of
    // instalments.
    long wholeTerms;
    int instalments;
    const char* expected;
};

// The same 2.50 gives 7.50 over three instalments (3 x 2.50) but stays 2.50 on the whole terms.
// With no instalments the per-instalment charge comes to 0, not to a single charge.
const ChargeCase kCharges[] = {
    {"per instalment, three instalments", "2.50", 0, 3, "7.50"},
    {"on the whole terms", "2.50", 1, 3, "2.50"},
    {"per instalment, no instalments", "2.50", 0, 0, "0"},
    {"empty charge per instalment", "", 0, 3, "0"},
    {"empty charge on the whole terms", "", 1, 0, "0"},
};

// gtest finds this operator by argument-dependent lookup when it prints a parameter, so it must
// stay in the namespace of ChargeCase.
std::ostream& operator<<(std::ostream& os, const ChargeCase& c) {
    return os << c.description;
}

class CollectionCharge : public ::testing::TestWithParam<ChargeCase> {};

TEST_P(CollectionCharge, FollowsTheTermsAndTheirInstalments) {
    const ChargeCase& c = GetParam();
    CTestDatabase test;
    CDatabase& db = test.db();
    // Other terms with instalments of their own must not count.
    Execute(db, {"INSERT INTO FORMULA_PAGAMENTO (ID, SPESE_INCASSO) VALUES (8, '9')",
                 "INSERT INTO VOCE_FORMULA_PAGAMENTO (GIORNI, ID_FORMULA_PAGAMENTO) VALUES (30, 8)"});
    // An empty charge is bound as an empty string rather than a null QString, which is the input
    // the two empty cases exercise.
    db.ExecuteSQL("INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE, SPESE_INCASSO, F_SPESE_INCASSO_TOTALE) "
                  "VALUES (7, 'Rate', ?, ?)",
                  {QString::fromLatin1(c.charge), qlonglong(c.wholeTerms)});
    // Three instalments get GIORNI 30, 60 and 90; for a count of 0 the loop adds none. The
    // expected charges depend on how many rows there are, not on their percentages.
    for (int i = 1; i <= c.instalments; ++i)
        db.ExecuteSQL("INSERT INTO VOCE_FORMULA_PAGAMENTO (GIORNI, PERCENTUALE, ID_FORMULA_PAGAMENTO) "
                      "VALUES (?, '33.33', 7)",
                      {30 * i});
    CFormulaPagamentoSet rs(&db);
    rs.m_strFilter = QStringLiteral("ID = %1").arg(7);
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    const Decimal got = rs.GetSpeseIncasso();
    EXPECT_TRUE(got == Decimal(QString::fromLatin1(c.expected), 127))
        << c.description << ": " << got.ToString2(127, false).toStdString();
}

INSTANTIATE_TEST_SUITE_P(All, CollectionCharge, ::testing::ValuesIn(kCharges),
                         [](const ::testing::TestParamInfo<ChargeCase>& info) {
                             // gtest needs parameter names that are unique within the suite and
                             // free of spaces, hence the conversion of the description.
                             return NameOf(info.param.description);
                         });

// A payment written through the table's set with timestamps, read through the view as
// date-time values; a payment without date stores NULL. A payable one stores -1.
TEST(Payments, DatesAreDateTimesInTheViewAndAMissingDateIsNull) {
    CTestDatabase test;
    CDatabase& db = test.db();
    // A time other than midnight shows that the time of day survives the round trip, not just the
    // date.
    const QDateTime registered(QDate(2024, 5, 6), QTime(10, 20, 30));
    const QDateTime paid(QDate(2024, 6, 30), QTime(0, 0));
    for (long id : {1L, 2L}) {
        CEffettoSet rs(&db);
        // No payment has this ID, so the set opens empty and serves only to append the new row.
        rs.m_strFilter = "ID = -1";
        rs.Open();
        rs.AddNew();
        rs.m_ID = id;
        rs.m_IMPORTO = "100.00";
        rs.m_DATA_REGISTRAZIONE = ToTimestampStruct(registered);
        // Payment 1 gets a date and payment 2 an explicit NULL, so both paths go through the same
        // insert code.
        if (id == 1)
            rs.m_DATA_EFFETTO = ToTimestampStruct(paid);
        else
            rs.SetFieldNull(&rs.m_DATA_EFFETTO);
        rs.m_F_ATTIVO = id == 1 ? 1 : -1;
        rs.Update();
    }
    EXPECT_EQ(Count(db, "SELECT ID FROM EFFETTO WHERE DATA_EFFETTO IS NULL"), 1);
    // Together with the next check, this shows that -1 is kept as written and not turned into 0.
    EXPECT_EQ(Count(db, "SELECT ID FROM EFFETTO WHERE F_ATTIVO = 0"), 0);
    EXPECT_EQ(Scalar(db, "SELECT F_ATTIVO FROM EFFETTO WHERE ID = 2").toInt(), -1);

    CEffettoCompletoSet rs(&db);
    // The checks below rely on this order: the dated payment first, then the undated one.
    rs.m_strSort = "ID";
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_DATA_REGISTRAZIONE.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(rs.m_DATA_REGISTRAZIONE.ToQDateTime(), registered);
    EXPECT_EQ(rs.m_DATA_EFFETTO.ToQDateTime(), paid);
    // Neither payment is linked to a due date through EFFETTO_SCADENZA.
    EXPECT_EQ(rs.m_NUM_SCADENZE, 0);
    rs.MoveNext();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_TRUE(rs.IsFieldNull(&rs.m_DATA_EFFETTO));
}

// A schedule of 100 + 22 with three due dates: the first settled (40), the second paid 15 by
// a payment, the third paid 50 (more than its 42); and a schedule without due dates.
TEST(Schedules, WorkedFiguresOfAPartlySettledScheduleAndOfOneWithoutDueDates) {
    CTestDatabase test;
    CDatabase& db = test.db();
    Execute(
        db,
        {
            "INSERT INTO SCADENZARIO (ID, DATA_MOVIMENTO, IMPORTO_IMPONIBILE, IMPORTO_IVA, F_ATTIVO) "
            "VALUES (1, '2024-03-01', '100', '22', 1)",
            "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, IMPORTO, F_EVASA, NUMERO) VALUES (1, 1, '40', 1, 1)",
            "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, IMPORTO, F_EVASA, NUMERO) VALUES (2, 1, '40', 0, 2)",
            "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, IMPORTO, F_EVASA, NUMERO) VALUES (3, 1, '42', 0, 3)",
            "INSERT INTO EFFETTO (ID, IMPORTO, F_ATTIVO) VALUES (1, '15', 1)",
            "INSERT INTO EFFETTO (ID, IMPORTO, F_ATTIVO) VALUES (2, '50', 1)",
            "INSERT INTO EFFETTO_SCADENZA (ID_EFFETTO, ID_SCADENZA) VALUES (1, 2)",
            "INSERT INTO EFFETTO_SCADENZA (ID_EFFETTO, ID_SCADENZA) VALUES (2, 3)",
            "INSERT INTO SCADENZARIO (ID, DATA_MOVIMENTO, IMPORTO_IMPONIBILE, IMPORTO_IVA, F_ATTIVO) "
            "VALUES (2, '2024-03-02', '50', '11', -1)",
        });
    CScadenzarioCompletoSet rs(&db);
    // The inserts give no ANNO; the view yields 2024 for both schedules, whose movements are dated
    // in March 2024.
    rs.m_strFilter = " ( ANNO = 2024 )";
    rs.m_strSort = "DATA_MOVIMENTO";
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_ANNO, 2024);
    EXPECT_EQ(rs.m_IMPORTO_TOTALE, "122.0000");
    EXPECT_EQ(rs.m_NUM_SCADENZE, 3);
    EXPECT_EQ(rs.m_CHIUSO_SCADENZE, 1);
    // Only F_EVASA counts as settled here: due date 3 is covered in full by its payment but not
    // flagged, so 2 of 3 remain open.
    EXPECT_EQ(rs.m_PERC_SCADENZE_INEVASE, "66.6667");
    // What counts for a due date is capped at its own amount. Without the cap the sum would be 40
    // + 15 + 50 = 105 and the residue 17 instead of 122 - 97 = 25.
    EXPECT_EQ(rs.m_IMPORTO_EVASO, "97.0000") << "40 settled + 15 paid + 42 of the 50 paid";
    EXPECT_EQ(rs.m_IMPORTO_RESIDUO, "25.0000");
    EXPECT_EQ(rs.m_CHIUSO, 0);
    rs.MoveNext();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_IMPORTO_TOTALE, "61.0000");
    EXPECT_EQ(rs.m_NUM_SCADENZE, 0);
    EXPECT_EQ(rs.m_CHIUSO_SCADENZE, 0);
    // With no due dates to divide by, the percentage must read zero rather than NULL.
    EXPECT_EQ(rs.m_PERC_SCADENZE_INEVASE, "0.0000");
    EXPECT_EQ(rs.m_IMPORTO_EVASO, "0.0000");
    EXPECT_EQ(rs.m_IMPORTO_RESIDUO, "61.0000");
    // Having no unsettled due dates is not enough to be closed: a schedule without any stays open,
    // with its full 61 left.
    EXPECT_EQ(rs.m_CHIUSO, 0);
    EXPECT_EQ(rs.m_F_ATTIVO, -1);

    // Each due date with what is settled of it and what is left.
    CScadenzarioCompletoScadenzeSet due(&db);
    // Puts the rows in the order of the two arrays below, which are matched by position.
    due.m_strSort = "SC_ID";
    due.Open();
    const char* settled[] = {"40.0000", "15.0000", "42.0000"};
    const char* left[] = {"0.0000", "25.0000", "0.0000"};
    for (int i = 0; i < 3; ++i, due.MoveNext()) {
        ASSERT_FALSE(due.IsEOF());
        EXPECT_EQ(due.m_SC_IMPORTO_EVASO, settled[i]) << i;
        EXPECT_EQ(due.m_SC_NETTO, left[i]) << i;
        // This figure belongs to the whole schedule and repeats on each of its rows, including the
        // two not flagged as settled.
        EXPECT_EQ(due.m_CHIUSO_SCADENZE, 1);
    }
    EXPECT_TRUE(due.IsEOF()) << "a schedule without due dates has no rows here";

    // Once every due date is settled the schedule reads closed.
    db.ExecuteSQL("UPDATE SCADENZA SET F_EVASA = 1 WHERE ID_SCADENZARIO = 1");
    // The update changed only the flags; the payments are still 15 and 50. Closing therefore
    // follows F_EVASA, and due date 2 needs no further payment for it.
    EXPECT_EQ(Scalar(db, "SELECT CHIUSO FROM SCADENZARIO_COMPLETO WHERE ID = 1").toInt(), 1);
    EXPECT_EQ(Scalar(db, "SELECT PERC_SCADENZE_INEVASE FROM SCADENZARIO_COMPLETO WHERE ID = 1").toDouble(),
              0.0);
}

} // namespace

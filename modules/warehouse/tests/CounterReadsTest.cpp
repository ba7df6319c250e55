// The counter panes' reads: the kept statement outside a transaction gives what the driver's
// statement gives inside one, and a screen's opening keeps no setting in memory once open.
#include "CounterFixture.h"

#include "data/core/CConfigReader.h"
#include "warehouse/counter/CChildDeskMagazzino.h"
#include "warehouse/counter/CChildDeskRistorazione.h"
#include "warehouse/counter/CounterSql.h"

#include <gtest/gtest.h>

namespace counter_reads_test {

using namespace counter_test;

class CounterReads : public CounterFixture {};

// One value of each kind the panes read, a null of two kinds, a row or none by the bound value.
const char* const kValori =
    "SELECT CAST(7 AS INTEGER), CAST(-3 AS SMALLINT), CAST(9000000000 AS BIGINT), CAST(2.5 AS NUMERIC(18,2)), "
    "CAST('ab' AS CHAR(4)), CAST('Caffè' AS VARCHAR(10)), DATE '2026-06-15', TIMESTAMP '2026-06-15 10:30:00', "
    "CAST(NULL AS INTEGER), CAST(NULL AS VARCHAR(5)), CAST(1.25 AS DOUBLE PRECISION) FROM RDB$DATABASE WHERE ? = 1";

TEST_F(CounterReads, AKeptReadGivesTheValuesOfTheDriversRead) {
    const QString sql = QString::fromUtf8(kValori);
    // Twice outside a transaction: the second run is the kept statement's again.
    const QList<QVariantList> fuori = counter_sql::Righe(&db(), sql, {1});
    ASSERT_EQ(counter_sql::Righe(&db(), sql, {1}), fuori);
    ASSERT_TRUE(db().BeginTrans());
    const QList<QVariantList> dentro = counter_sql::Righe(&db(), sql, {1});
    db().Rollback();
    ASSERT_EQ(fuori.size(), 1);
    ASSERT_EQ(dentro.size(), 1);
    ASSERT_EQ(fuori[0].size(), dentro[0].size());
    for (int c = 0; c < fuori[0].size(); ++c) {
        SCOPED_TRACE(c);
        const QVariant& k = fuori[0][c];
        const QVariant& d = dentro[0][c];
        EXPECT_STREQ(k.metaType().name(), d.metaType().name());
        EXPECT_EQ(k.isNull(), d.isNull());
        // A CHAR comes padded to its characters here, to its bytes there.
        EXPECT_EQ(k.toString().trimmed(), d.toString().trimmed());
    }
    EXPECT_EQ(fuori[0][0].toInt(), 7);
    EXPECT_EQ(fuori[0][2].toLongLong(), 9000000000LL);
    EXPECT_EQ(fuori[0][5].toString(), QStringLiteral("Caffè"));
    EXPECT_EQ(fuori[0][7].toDateTime(), QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
    EXPECT_TRUE(counter_sql::Righe(&db(), sql, {2}).isEmpty());
    EXPECT_TRUE(counter_sql::Valore(&db(), sql, {2}).isNull());
}

TEST_F(CounterReads, AnErrorOfAKeptReadIsRaisedAndTheNextReadWorks) {
    const QString sql = QStringLiteral("SELECT CAST(? AS INTEGER) FROM RDB$DATABASE");
    EXPECT_THROW(counter_sql::Righe(&db(), sql, {QStringLiteral("non un numero")}), CDBException);
    EXPECT_EQ(counter_sql::Valore(&db(), sql, {5}).toInt(), 5);
}

TEST_F(CounterReads, OpenedScreensReadTheSettingsAsTheyAreAfterwards) {
    setting("precisione/totali", "2");
    setting("default/ristorazione/coperto/descrizione", "COPERTO");
    for (int schermo = 0; schermo < 2; ++schermo) {
        SCOPED_TRACE(schermo);
        std::unique_ptr<CChildDesk> d;
        if (schermo == 0)
            d = std::make_unique<CChildDeskMagazzino>(nullptr, &db());
        else
            d = std::make_unique<CChildDeskRistorazione>(nullptr, &db());
        d->SetOperation(eOperationInsert);
        d->Create(schermo == 0 ? UINT(CChildDeskMagazzino::IDD) : UINT(CChildDeskRistorazione::IDD), &m_host);
        // Read on opening, changed once open: the reads after see the new values.
        setting("precisione/totali", "4");
        setting("default/ristorazione/coperto/descrizione", "PANE E COPERTO");
        EXPECT_EQ(CConfigReader::GetParam(&db(), QStringLiteral("precisione/totali")), QStringLiteral("4"));
        EXPECT_EQ(CConfigReader::GetParams(&db(), {QStringLiteral("default/ristorazione/coperto/descrizione")})
                      .value(QStringLiteral("default/ristorazione/coperto/descrizione")),
                  QStringLiteral("PANE E COPERTO"));
        setting("precisione/totali", "2");
        setting("default/ristorazione/coperto/descrizione", "COPERTO");
    }
}

} // namespace counter_reads_test

/*
 * Checks that local times go through QDateTime, COleDateTime, CTime and TIMESTAMP_STRUCT without
 * losing or shifting their parts, above all where the clock changes. The fixture fixes the zone to
 * Rome before each test and puts the old one back after it, since the dates used are the days of
 * Italy's changes in 2024.
 */
#include "platform/LocalDateTime.h"
#include "platform/COleDateTime.h"
#include "platform/CTime.h"
#include "platform/TIMESTAMP_STRUCT.h"

#include <gtest/gtest.h>
#include <time.h>

namespace {

// Runs the test in Italy's time zone, whatever the machine's is.
class LocalDateTimeTest : public ::testing::Test {
protected:
    // tzset makes the C library take up the new TZ. Without zone data the name falls back to UTC,
    // so noon on 1 July would give an offset of 0 and not 7200 seconds.
    void SetUp() override {
        m_hadTz = qEnvironmentVariableIsSet("TZ");
        m_previousTz = qgetenv("TZ");
        qputenv("TZ", "Europe/Rome");
        tzset();
        if (QDateTime(QDate(2024, 7, 1), QTime(12, 0), Qt::LocalTime).offsetFromUtc() != 7200)
            FAIL() << "no time zone data for Europe/Rome: install tzdata (scripts/install-deps)";
    }
    void TearDown() override {
        if (m_hadTz)
            qputenv("TZ", m_previousTz);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    // Tells a TZ that was not set from one set to an empty text; the two mean different zones.
    bool m_hadTz = false;
    QByteArray m_previousTz;
};

} // namespace

// On this day the clock jumps from 2:00 to 3:00, so 2:30 does not exist and becomes 3:30.
TEST_F(LocalDateTimeTest, TimeSkippedByDaylightSavingMovesForward) {
    const QDate day(2024, 3, 31);
    const QDateTime expected(day, QTime(3, 30), Qt::LocalTime);
    ASSERT_TRUE(expected.isValid());

    EXPECT_EQ(LocalDateTime(day, QTime(2, 30)), expected);
    // The last second before the gap and the first after it stay as they are.
    EXPECT_EQ(LocalDateTime(day, QTime(1, 59, 59)).time(), QTime(1, 59, 59));
    EXPECT_EQ(LocalDateTime(day, QTime(3, 0)).time(), QTime(3, 0));
    // 2023 has no 29 February: a wrong date stays invalid and is not moved.
    EXPECT_FALSE(LocalDateTime(QDate(2023, 2, 29), QTime(2, 30)).isValid());

    EXPECT_EQ(ToQDateTime(TIMESTAMP_STRUCT{2024, 3, 31, 2, 30, 0, 0}), expected);
    EXPECT_EQ(COleDateTime(2024, 3, 31, 2, 30, 0).ToQDateTime(), expected);
    EXPECT_EQ(CTime(2024, 3, 31, 2, 30, 0), CTime(2024, 3, 31, 3, 30, 0));
    // Two failed conversions would both be -1 and pass the comparison above.
    EXPECT_NE(CTime(2024, 3, 31, 2, 30, 0).GetTime(), -1);
}

TEST_F(LocalDateTimeTest, PartsSurviveSummerAndTheRepeatedHour) {
    const TIMESTAMP_STRUCT cases[] = {
        {2024, 7, 15, 14, 0, 0, 0},
        {2024, 10, 27, 2, 30, 0, 0}, // happens twice
        {2024, 12, 31, 23, 59, 59, 500000000},
    };
    for (const TIMESTAMP_STRUCT& ts : cases) {
        SCOPED_TRACE(testing::Message() << ts.month << "/" << ts.day << " " << ts.hour);
        const TIMESTAMP_STRUCT back = ToTimestampStruct(ToQDateTime(ts));
        EXPECT_EQ(back.day, ts.day);
        EXPECT_EQ(back.hour, ts.hour);
        EXPECT_EQ(back.minute, ts.minute);
        // The fraction is in nanoseconds: half a second is 500 of QDateTime's milliseconds, so it
        // comes back whole.
        EXPECT_EQ(back.fraction, ts.fraction);

        const COleDateTime ole(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second);
        EXPECT_EQ(COleDateTime(ole.ToQDateTime()), ole);
        const CTime t(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second);
        EXPECT_EQ(t.GetHour(), ts.hour);
    }
}

/*
 * Checks the conversion between TIMESTAMP_STRUCT and QDateTime in both directions, and what each
 * direction gives for input that has no valid counterpart. The tests share no state; a trace names
 * the failing case in each loop.
 */
#include "platform/TIMESTAMP_STRUCT.h"

#include <gtest/gtest.h>

TEST(TimestampStructTest, RoundTripKeepsEveryPart) {
    // Fractions are nanoseconds but QDateTime keeps milliseconds, so the cases use whole
    // milliseconds: 123000000 becomes 123 ms and returns as 123000000. The years 1600 and 2000 are
    // leap years because 400 divides them.
    const TIMESTAMP_STRUCT cases[] = {
        {2024, 5, 17, 10, 30, 15, 123000000}, {2000, 2, 29, 0, 0, 0, 0},
        {1600, 2, 29, 23, 59, 59, 999000000}, {1, 1, 1, 0, 0, 0, 0},
        {9999, 12, 31, 23, 59, 59, 0},
    };
    for (const TIMESTAMP_STRUCT& ts : cases) {
        SCOPED_TRACE(ts.year);
        const QDateTime dt = ToQDateTime(ts);
        ASSERT_TRUE(dt.isValid());
        EXPECT_EQ(dt.date(), QDate(ts.year, ts.month, ts.day));
        EXPECT_EQ(dt.time().msec() * 1000000u, ts.fraction);
        const TIMESTAMP_STRUCT back = ToTimestampStruct(dt);
        EXPECT_EQ(back.year, ts.year);
        EXPECT_EQ(back.month, ts.month);
        EXPECT_EQ(back.day, ts.day);
        EXPECT_EQ(back.hour, ts.hour);
        EXPECT_EQ(back.minute, ts.minute);
        EXPECT_EQ(back.second, ts.second);
        EXPECT_EQ(back.fraction, ts.fraction);
    }
}

TEST(TimestampStructTest, InvalidPartsGiveInvalidDateTime) {
    // The years 1700 and 1900 have no 29 February, since 400 does not divide them. A fraction of
    // 1000000000 is a full second, one past the largest. QDate itself accepts year -5, so
    // ToQDateTime has to refuse it.
    const TIMESTAMP_STRUCT cases[] = {
        {1900, 2, 29, 0, 0, 0, 0},         {1700, 2, 29, 0, 0, 0, 0}, {2023, 4, 31, 0, 0, 0, 0},
        {2023, 13, 1, 0, 0, 0, 0},         {2023, 0, 1, 0, 0, 0, 0},  {2023, 1, 0, 0, 0, 0, 0},
        {2023, 1, 1, 24, 0, 0, 0},         {2023, 1, 1, 0, 60, 0, 0}, {2023, 1, 1, 0, 0, 60, 0},
        {2023, 1, 1, 0, 0, 0, 1000000000}, {0, 1, 1, 0, 0, 0, 0},     {-5, 1, 1, 0, 0, 0, 0},
    };
    for (const TIMESTAMP_STRUCT& ts : cases) {
        SCOPED_TRACE(testing::Message() << ts.year << "-" << ts.month << "-" << ts.day << " " << ts.hour
                                        << ":" << ts.minute << ":" << ts.second << "." << ts.fraction);
        EXPECT_FALSE(ToQDateTime(ts).isValid());
    }
}

TEST(TimestampStructTest, InvalidDateTimeGivesZeros) {
    const TIMESTAMP_STRUCT ts = ToTimestampStruct(QDateTime());
    EXPECT_EQ(ts.year, 0);
    EXPECT_EQ(ts.month, 0);
    EXPECT_EQ(ts.day, 0);
    EXPECT_EQ(ts.hour + ts.minute + ts.second, 0);
    EXPECT_EQ(ts.fraction, 0u);
}

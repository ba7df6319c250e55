/*
 * Checks CTime against QDateTime in local time: building from parts, from epoch seconds and from a
 * QDateTime must agree, impossible parts must give -1, and the current time must follow CClock.
 */
#include "platform/CTime.h"
#include "platform/CClock.h"

#include <QDateTime>
#include <gtest/gtest.h>

TEST(CTimeTest, PartsRoundTripInLocalTime) {
    const CTime t(2024, 2, 29, 13, 45, 7);
    EXPECT_EQ(t.GetTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 7)).toSecsSinceEpoch());
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetDay(), 29);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMinute(), 45);
    EXPECT_EQ(t.GetSecond(), 7);
    // Days count from Sunday as 1, so Thursday is 5, where QDate::dayOfWeek would give 4.
    EXPECT_EQ(t.GetDayOfWeek(), 5); // Thursday
    EXPECT_EQ(t.Format(QStringLiteral("%A %d %B %Y, %H:%M:%S")),
              QString::fromUtf8("giovedì 29 febbraio 2024, 13:45:07"));

    EXPECT_EQ(CTime(t.GetTime()), t);
    EXPECT_EQ(CTime(t.ToQDateTime()), t);
    EXPECT_EQ(CTime(0).ToQDateTime().toSecsSinceEpoch(), 0);
    EXPECT_LT(t, CTime(2024, 2, 29, 13, 45, 8));
    EXPECT_GT(t, CTime(2024, 2, 28, 13, 45, 7));
}

TEST(CTimeTest, InvalidInputGivesMinusOne) {
    EXPECT_EQ(CTime(2023, 2, 29, 0, 0, 0).GetTime(), -1);
    // Hour 24 is refused, not carried over to midnight of 2 January.
    EXPECT_EQ(CTime(2023, 1, 1, 24, 0, 0).GetTime(), -1);
    EXPECT_EQ(CTime(QDateTime()).GetTime(), -1);
}

TEST(CTimeTest, CurrentTimeComesFromTheClock) {
    const QDateTime fixed(QDate(2030, 7, 1), QTime(8, 0, 0));
    CClock::SetNow(fixed);
    const CTime now = CTime::GetCurrentTime();
    // The time is already taken, so the clock goes back before the check.
    CClock::Reset();
    EXPECT_EQ(now.GetTime(), fixed.toSecsSinceEpoch());
}

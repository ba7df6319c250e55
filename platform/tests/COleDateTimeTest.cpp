/*
 * Checks dates kept as OLE values, days counted from 30/12/1899 with the time of day as the
 * fraction, together with a status that says whether the value counts. Tables of parts, values and
 * texts are turned into dates and read back by another way. The parsing and arithmetic cases
 * compare what Format() writes, so a fault there shows in them too. Much of the attention goes to
 * dates before the zero, where the number and the moment run in different directions, and to the
 * ends of the range, the years 100 and 9999.
 */
#include "platform/COleDateTime.h"
#include "platform/CClock.h"

#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Year to second, then the OLE value; the table of refused parts fills the value with 0 and does
// not read it.
struct PartsCase {
    int y, mo, d, h, mi, s;
    double expected;
};

struct ParseCase {
    const char* text;
    DWORD flags;
    // The locale decides which order of day, month and year is accepted.
    long lcid;
    const char* expected; // Format() of the result; nullptr when the text must be refused
};

} // namespace

TEST(COleDateTimeTest, KnownDatesHaveTheirOleValues) {
    // The fraction gives the time of day without regard to the sign: 10:30 is 10.5 / 24 = 0.4375,
    // and -1.75 is one day back at 18:00, not 1.75 days back. 1 January 1900 being 2, 1 March is 2
    // + 31 + 28 = 61, as that year had no 29 February. The last two rows are the ends of the
    // range.
    const PartsCase cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},
        {1899, 12, 31, 0, 0, 0, 1.0},
        {1900, 1, 1, 0, 0, 0, 2.0},
        {1900, 3, 1, 0, 0, 0, 61.0},
        {2000, 2, 29, 0, 0, 0, 36585.0},
        {2024, 5, 17, 10, 30, 0, 45429.4375},
        {1899, 12, 30, 18, 0, 0, 0.75},
        {1899, 12, 29, 6, 0, 0, -1.25}, // before the zero: days back, plus the time of day
        {1899, 12, 29, 18, 0, 0, -1.75},
        {1800, 1, 1, 12, 0, 0, -36522.5},
        {100, 1, 1, 0, 0, 0, -657434.0},
        {9999, 12, 31, 0, 0, 0, 2958465.0},
    };
    for (const PartsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d << "/" << c.mo << "/" << c.y << " " << c.h << ":" << c.mi);
        const COleDateTime dt(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_EQ(dt.GetStatus(), COleDateTime::valid);
        EXPECT_DOUBLE_EQ(dt.m_dt, c.expected);

        // And back from the value.
        const COleDateTime back(c.expected);
        // Asserted before the parts are read, because a date that is not valid answers -1 for
        // them.
        ASSERT_EQ(back.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(back.GetYear(), c.y);
        EXPECT_EQ(back.GetMonth(), c.mo);
        EXPECT_EQ(back.GetDay(), c.d);
        EXPECT_EQ(back.GetHour(), c.h);
        EXPECT_EQ(back.GetMinute(), c.mi);
        EXPECT_EQ(back.GetSecond(), c.s);
    }
}

TEST(COleDateTimeTest, InvalidPartsAreRefused) {
    // Each row is wrong in one part, just past its limit where it has one: 1900 is divisible by
    // 100 but not by 400, so it is no leap year, and 99 and 10000 are the years next to the range.
    const PartsCase cases[] = {
        {1900, 2, 29, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},  {2024, 1, 0, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, -1, 0, 0, 0}, {99, 12, 31, 0, 0, 0, 0},  {10000, 1, 1, 0, 0, 0, 0},
    };
    for (const PartsCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.d << "/" << c.mo << "/" << c.y << " " << c.h << ":" << c.mi << ":" << c.s);
        COleDateTime dt;
        // The setters return 0 for success and 1 for a refusal, the reverse of a bool.
        EXPECT_EQ(dt.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), 1);
        EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(dt.GetYear(), -1);
        EXPECT_EQ(dt.GetHour(), -1);
        EXPECT_EQ(dt.GetDayOfWeek(), -1);
        EXPECT_FALSE(dt.ToQDateTime().isValid());
        EXPECT_EQ(COleDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s).GetStatus(), COleDateTime::invalid);
    }
    COleDateTime dt;
    EXPECT_EQ(dt.SetDate(2000, 2, 29), 0);
    EXPECT_EQ(dt.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(dt.SetDate(2100, 2, 29), 1);
    EXPECT_EQ(dt.SetTime(10, 30, 0), 0);
    // SetTime replaces the whole value, so no earlier date remains: the day is the zero day and
    // 0.4375 is 10:30. It also makes a date valid again after the refused SetDate above.
    EXPECT_DOUBLE_EQ(dt.m_dt, 0.4375);
    EXPECT_EQ(dt.SetTime(10, 61, 0), 1);
    EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTimeTest, ValuesOutsideTheRangeAreInvalid) {
    // The first two are one day past either end of the range. NaN compares false with both limits,
    // so a test for "below or above" alone would let it through.
    for (double v : {2958466.0, -657435.0, 1e12, std::nan(""), double(INFINITY)}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(COleDateTime(v).GetStatus(), COleDateTime::invalid);
    }
    // A fraction that rounds to midnight is the next day.
    const COleDateTime almost(2.0 + 86399.7 / 86400.0);
    // 86399.7 seconds round to 86400, a full day, so 2 becomes 3.
    EXPECT_EQ(almost.Format(), "02/01/1900");
    // Before the zero the carry still goes forward in time: from day -1 to day 0, not to -2.
    EXPECT_EQ(COleDateTime(-1.0 - 86399.7 / 86400.0).Format(), "30/12/1899");
}

TEST(COleDateTimeTest, DayOfWeekAndOfYear) {
    // Days are numbered from Sunday, 1, to Saturday, 7.
    EXPECT_EQ(COleDateTime(1899, 12, 30, 0, 0, 0).GetDayOfWeek(), 7); // Saturday
    // -1.25 still belongs to the 29th, a Friday: the day is the whole part, not the value rounded
    // down to -2.
    EXPECT_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).GetDayOfWeek(), 6);
    EXPECT_EQ(COleDateTime(2024, 5, 19, 0, 0, 0).GetDayOfWeek(), 1); // Sunday
    EXPECT_EQ(COleDateTime(2024, 5, 20, 0, 0, 0).GetDayOfWeek(), 2);
    EXPECT_EQ(COleDateTime(2024, 12, 31, 0, 0, 0).GetDayOfYear(), 366);
    EXPECT_EQ(COleDateTime(2023, 12, 31, 0, 0, 0).GetDayOfYear(), 365);
    EXPECT_EQ(COleDateTime(2024, 1, 1, 0, 0, 0).GetDayOfYear(), 1);
}

TEST(COleDateTimeTest, FormatCodesInItalian) {
    const COleDateTime dt(2024, 5, 17, 9, 5, 3); // a Friday, 138th day
    // Unknown codes such as %q and a lone % at the end come out as written, while %% gives one %.
    const struct {
        const char* fmt;
        const char* expected;
    } cases[] = {
        {"%d/%m/%Y %H:%M:%S", "17/05/2024 09:05:03"},
        {"%A %d %B %Y", "venerdì 17 maggio 2024"},
        {"%a %b %y", "ven mag 24"},
        {"%j", "138"},
        {"sconto 10%%", "sconto 10%"},
        {"%q%", "%q%"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fmt);
        EXPECT_EQ(dt.Format(QString::fromUtf8(c.fmt)), QString::fromUtf8(c.expected));
    }
    // %j is filled with zeros to three digits.
    EXPECT_EQ(COleDateTime(2024, 1, 2, 0, 0, 0).Format(QStringLiteral("%A %B %j %y")),
              QString::fromUtf8("martedì gennaio 002 24"));
    EXPECT_EQ(COleDateTime(2005, 3, 6, 0, 0, 0).Format(QStringLiteral("%a %b %y")), "dom mar 05");
}

TEST(COleDateTimeTest, DefaultFormatAndStatusTexts) {
    // Without a pattern the time is written only when it is not midnight, so the text does not
    // tell midnight from a date without a time.
    EXPECT_EQ(COleDateTime(2024, 5, 17, 0, 0, 0).Format(), "17/05/2024");
    EXPECT_EQ(COleDateTime(2024, 5, 17, 0, 0, 1).Format(), "17/05/2024 00:00:01");
    EXPECT_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).Format(), "29/12/1899 06:00:00");

    COleDateTime dt(2024, 5, 17, 10, 0, 0);
    dt.SetStatus(COleDateTime::null);
    // The status decides the text before any pattern is looked at: null gives an empty one,
    // invalid and error the same message.
    EXPECT_EQ(dt.Format(), "");
    EXPECT_EQ(dt.Format(QStringLiteral("%d/%m/%Y")), "");
    EXPECT_EQ(dt.GetDay(), -1);
    dt.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(dt.Format(), "Data non valida");
    EXPECT_EQ(dt.Format(QStringLiteral("%d/%m/%Y")), "Data non valida");
    dt.SetStatus(COleDateTime::error);
    EXPECT_EQ(dt.Format(), "Data non valida");
}

TEST(COleDateTimeTest, ParseDateTime) {
    // Years of one or two digits up to 29 fall in the 2000s and from 30 in the 1900s; so 29/02/23
    // is read in 2023 and refused. With more digits the year is taken as written, and 0099 is
    // below the range. Both separators have to be the same. A time alone falls on the zero day,
    // and a flag that asks for one half refuses a text that lacks it.
    const ParseCase cases[] = {
        {"17/05/2024", 0, LOCALE_USER_DEFAULT, "17/05/2024"},
        {"7-5-2024", 0, LOCALE_USER_DEFAULT, "07/05/2024"},
        {"7.5.2024 9:05", 0, LOCALE_USER_DEFAULT, "07/05/2024 09:05:00"},
        {"  17/05/2024   23:59:59 ", 0, LOCALE_SYSTEM, "17/05/2024 23:59:59"},
        {"29/02/2000", 0, LOCALE_USER_DEFAULT, "29/02/2000"},
        {"1/1/00", 0, LOCALE_USER_DEFAULT, "01/01/2000"},
        {"1/1/29", 0, LOCALE_USER_DEFAULT, "01/01/2029"},
        {"1/1/30", 0, LOCALE_USER_DEFAULT, "01/01/1930"},
        {"31/12/99", 0, LOCALE_USER_DEFAULT, "31/12/1999"},
        {"5/6/7", 0, LOCALE_USER_DEFAULT, "05/06/2007"},
        {"1/1/100", 0, LOCALE_USER_DEFAULT, "01/01/100"},
        {"2024-05-17", 0, LOCALE_USER_DEFAULT, "17/05/2024"},
        {"2024-05-17 10:30:00", 0, LOCALE_INVARIANT, "17/05/2024 10:30:00"},
        {"2024-5-7 8:15", 0, LOCALE_INVARIANT, "07/05/2024 08:15:00"},
        {"10:30", 0, LOCALE_USER_DEFAULT, "30/12/1899 10:30:00"},
        {"17/05/2024 10:30", VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT, "17/05/2024"},
        {"17/05/2024 10:30", VAR_TIMEVALUEONLY, LOCALE_USER_DEFAULT, "30/12/1899 10:30:00"},
        {"23:05:09", VAR_TIMEVALUEONLY, LOCALE_USER_DEFAULT, "30/12/1899 23:05:09"},
        // refused
        {"", 0, LOCALE_USER_DEFAULT, nullptr},
        {"   ", 0, LOCALE_USER_DEFAULT, nullptr},
        {"abc", 0, LOCALE_USER_DEFAULT, nullptr},
        {"17/05/2024x", 0, LOCALE_USER_DEFAULT, nullptr},
        {"17/05-2024", 0, LOCALE_USER_DEFAULT, nullptr},
        {"17/05", 0, LOCALE_USER_DEFAULT, nullptr},
        {"31/04/2024", 0, LOCALE_USER_DEFAULT, nullptr},
        {"29/02/1900", 0, LOCALE_USER_DEFAULT, nullptr},
        {"29/02/23", 0, LOCALE_USER_DEFAULT, nullptr},
        {"1/13/2024", 0, LOCALE_USER_DEFAULT, nullptr},
        {"1/1/0099", 0, LOCALE_USER_DEFAULT, nullptr},
        {"17/05/2024 24:00", 0, LOCALE_USER_DEFAULT, nullptr},
        {"17/05/2024 10:60", 0, LOCALE_USER_DEFAULT, nullptr},
        {"17/05/2024 10", 0, LOCALE_USER_DEFAULT, nullptr},
        {"2024-02-30", 0, LOCALE_USER_DEFAULT, nullptr},
        {"17/05/2024", 0, LOCALE_INVARIANT, nullptr}, // day/month order is Italian only
        {"10:30", VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT, nullptr},
        {"17/05/2024", VAR_TIMEVALUEONLY, LOCALE_USER_DEFAULT, nullptr},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" flags " << c.flags << " lcid " << c.lcid);
        // Starts valid, so that a refused text is seen to make the date invalid instead of leaving
        // the old one in place.
        COleDateTime dt(2020, 1, 1, 12, 0, 0);
        const bool ok = dt.ParseDateTime(QString::fromUtf8(c.text), c.flags, c.lcid);
        if (c.expected) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(dt.GetStatus(), COleDateTime::valid);
            EXPECT_EQ(dt.Format(), QString::fromUtf8(c.expected));
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
        }
    }
}

TEST(COleDateTimeTest, ComparisonsAndArithmeticAcrossTheZero) {
    const COleDateTime morning(1899, 12, 29, 6, 0, 0);  // -1.25
    const COleDateTime evening(1899, 12, 29, 18, 0, 0); // -1.75, yet later
    const COleDateTime newYear(1900, 1, 1, 0, 0, 0);
    // As plain numbers -1.75 is less than -1.25, so the comparison has to go by the moment
    // instead.
    EXPECT_TRUE(morning < evening);
    EXPECT_TRUE(evening > morning);
    EXPECT_TRUE(morning <= evening);
    EXPECT_TRUE(evening >= morning);
    EXPECT_FALSE(evening < morning);
    EXPECT_TRUE(morning == COleDateTime(-1.25));
    EXPECT_TRUE(morning != evening);
    EXPECT_TRUE(COleDateTime(-0.5) == COleDateTime(0.5)); // both 30/12/1899 12:00

    // Differences are taken on a straight count of days, where -1.25 is -1 + 0.25 = -0.75 and
    // -1.75 is -0.25. So the evening is 0.5 after the morning, and New Year is 2 + 0.75 = 2.75
    // after it.
    EXPECT_DOUBLE_EQ(evening - morning, 0.5);
    EXPECT_DOUBLE_EQ(newYear - morning, 2.75);
    EXPECT_DOUBLE_EQ(morning - newYear, -2.75);
    EXPECT_EQ(morning + 0.5, evening);
    EXPECT_EQ(evening - 0.5, morning);
    EXPECT_EQ((morning + 1.0).Format(), "30/12/1899 06:00:00");
    // 2 - 2.25 = -0.25 on the straight count, which is day -1 at 0.75 of the day: 18:00 on the
    // 29th.
    EXPECT_EQ((newYear - 2.25).Format(), "29/12/1899 18:00:00");
    // Noon plus a day and a half is midnight after 29 February, so the text shows no time.
    EXPECT_EQ((COleDateTime(2024, 2, 28, 12, 0, 0) + 1.5).Format(), "01/03/2024");
    EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + 1.0).GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTimeTest, ValuesThatAreNotValid) {
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    // Given a value of its own to show that two null dates are equal whatever number lies beneath.
    COleDateTime otherNull(45000.0);
    otherNull.SetStatus(COleDateTime::null);
    const COleDateTime date(2024, 5, 17, 0, 0, 0);

    EXPECT_TRUE(nullDate == otherNull);
    EXPECT_FALSE(nullDate == date);
    // A null date has no place in the order: it is neither before nor after a valid one, so a
    // false < does not mean >=.
    EXPECT_FALSE(nullDate < date);
    EXPECT_FALSE(date < nullDate);
    EXPECT_FALSE(nullDate <= date);
    // The difference is NaN, which cannot be mistaken for a number of days, 0 included.
    EXPECT_TRUE(std::isnan(date - nullDate));
    EXPECT_EQ((nullDate + 1.0).GetStatus(), COleDateTime::null);
}

TEST(COleDateTimeTest, QDateTimeConversions) {
    const QDateTime qdt(QDate(2024, 5, 17), QTime(10, 30, 15, 400));
    const COleDateTime dt(qdt);
    ASSERT_EQ(dt.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(dt.Format(), "17/05/2024 10:30:15"); // to the second
    EXPECT_EQ(dt.ToQDateTime(), QDateTime(QDate(2024, 5, 17), QTime(10, 30, 15)));
    EXPECT_EQ(COleDateTime(dt.ToQDateTime()), dt);

    EXPECT_EQ(COleDateTime(QDateTime()).GetStatus(), COleDateTime::invalid);
    // Qt accepts the year 50, but it is before the first year of the range.
    EXPECT_EQ(COleDateTime(QDateTime(QDate(50, 1, 1), QTime(0, 0))).GetStatus(), COleDateTime::invalid);

    const QDateTime fixed(QDate(2031, 12, 24), QTime(18, 0, 0));
    // The current time is read from CClock, so a fixed clock gives an exact value to expect. The
    // clock is put back before the check, the result being already taken.
    CClock::SetNow(fixed);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    CClock::Reset();
    EXPECT_EQ(now.ToQDateTime(), fixed);
}

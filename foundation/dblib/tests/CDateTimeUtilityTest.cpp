/*
 * Checks the length of a month and its Italian name, with the month numbers 0 and 13, just outside
 * the range, giving length 0 and an empty name.
 */
#include "dblib/CDateTimeUtility.h"

#include <gtest/gtest.h>

TEST(CDateTimeUtility, MonthLengthsFollowTheGregorianCalendar) {
    struct Case {
        int year, month, days;
    };
    // Century years must divide by 400 to be leap: 1600 and 2000 have 29 days in February, 1900
    // and 2100 have 28.
    const Case cases[] = {
        {1900, 2, 28},  {2000, 2, 29},  {2024, 2, 29}, {2023, 2, 28}, {2100, 2, 28}, {1600, 2, 29},
        {2023, 1, 31},  {2023, 4, 30},  {2023, 6, 30}, {2023, 7, 31}, {2023, 8, 31}, {2023, 9, 30},
        {2023, 11, 30}, {2023, 12, 31}, {2023, 13, 0}, {2023, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDateTimeUtility::GetDayOfMonth(c.year, c.month), c.days) << c.year << "/" << c.month;
}

TEST(CDateTimeUtility, ItalianMonthNames) {
    EXPECT_EQ(CDateTimeUtility::GetMonthName(1), QStringLiteral("Gennaio"));
    EXPECT_EQ(CDateTimeUtility::GetMonthName(3), QStringLiteral("Marzo"));
    EXPECT_EQ(CDateTimeUtility::GetMonthName(9), QStringLiteral("Settembre"));
    EXPECT_EQ(CDateTimeUtility::GetMonthName(12), QStringLiteral("Dicembre"));
    EXPECT_EQ(CDateTimeUtility::GetMonthName(0), QString());
    EXPECT_EQ(CDateTimeUtility::GetMonthName(13), QString());
}

/*
 * Calendar look-ups by month number, counted from 1. The leap-year test settles the length of
 * February, and a month outside 1-12 gives a neutral result.
 */
#include "dblib/CDateTimeUtility.h"

CDateTimeUtility::~CDateTimeUtility() = default;

bool CDateTimeUtility::IsLeapYear(int year) {
    // 1900 is not a leap year (divisible by 100, not by 400), while 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CDateTimeUtility::GetDayOfMonth(int year, int month) {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return IsLeapYear(year) ? 29 : 28;
    default:
        // No day from 1 up is within 0, so a day check against this result also rejects a bad
        // month.
        return 0;
    }
}

QString CDateTimeUtility::GetMonthName(int month) {
    static const char* const kNames[12] = {"Gennaio",   "Febbraio", "Marzo",    "Aprile",
                                           "Maggio",    "Giugno",   "Luglio",   "Agosto",
                                           "Settembre", "Ottobre",  "Novembre", "Dicembre"};
    if (month < 1 || month > 12)
        return QString();
    return QString::fromLatin1(kNames[month - 1]);
}

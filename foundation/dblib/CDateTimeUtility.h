#pragma once
// Month lengths (Gregorian calendar) and Italian month names.
#include <QString>

class CDateTimeUtility {
public:
    virtual ~CDateTimeUtility();

    // Days in the month; 0 for a month outside 1-12.
    static int GetDayOfMonth(int year, int month);
    // "Gennaio" .. "Dicembre"; empty outside 1-12.
    static QString GetMonthName(int month);
    // True for a Gregorian leap year (divisible by 4 and not by 100, or by 400).
    static bool IsLeapYear(int year);

protected:
    CDateTimeUtility() = default;
};

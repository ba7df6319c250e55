#pragma once
// The OLE date value: days since 30/12/1899 with the time of day as the fraction.
// Before that day the integer part counts days back and the fraction still adds the
// time of day (-1.25 is 29/12/1899 06:00).
#include "platform/LocaleService.h"
#include "platform/WinTypes.h"
#include <QString>

class QDate;
class QDateTime;
class QTime;

constexpr DWORD VAR_TIMEVALUEONLY = 0x1;
constexpr DWORD VAR_DATEVALUEONLY = 0x2;

class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;

    COleDateTime() = default;
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    explicit COleDateTime(const QDateTime& dt);
    explicit COleDateTime(double dtSrc);

    static COleDateTime GetCurrentTime();

    // 0 on success; 1 (and status invalid) when the parts are not a date between the years 100 and 9999.
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay);
    int SetTime(int nHour, int nMin, int nSec);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // -1 when the value is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    int GetDayOfYear() const; // 1 = 1st January

    // Local time (a time skipped by daylight saving moved forward); invalid unless the value is valid.
    QDateTime ToQDateTime() const;

    // strftime codes %d %m %Y %y %H %M %S %A %a %B %b %j %%, Italian names.
    // A null value gives an empty text, an invalid one "Data non valida".
    QString Format(const QString& fmt) const;
    // "%d/%m/%Y %H:%M:%S", or the date alone when the time is 00:00:00.
    QString Format() const;

    // "d/m/yyyy", "d-m-yyyy", "d.m.yyyy" (two-digit years: 00-29 -> 20xx, 30-99 -> 19xx)
    // with an optional "H:M[:S]", a time alone, or "yyyy-mm-dd[ hh:mm:ss]".
    // False and status invalid when the text is empty or not a valid date.
    bool ParseDateTime(const QString& text, DWORD dwFlags = 0, long lcid = LOCALE_USER_DEFAULT);

    bool operator==(const COleDateTime& other) const;
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }
    // Ordering holds between valid values only: with a value that is not valid it is false.
    bool operator<(const COleDateTime& other) const;
    bool operator>(const COleDateTime& other) const { return other < *this; }
    bool operator<=(const COleDateTime& other) const { return *this < other || *this == other; }
    bool operator>=(const COleDateTime& other) const { return other < *this || *this == other; }

    // Moves by days (fractions are times of day); a value that is not valid stays as it is.
    COleDateTime operator+(double days) const;
    COleDateTime operator-(double days) const;
    // Days from `other` to this value; NaN when either is not valid.
    double operator-(const COleDateTime& other) const;

    // The strftime-style formatting shared with CTime.
    static QString FormatParts(const QDate& date, const QTime& time, const QString& fmt);

private:
    bool GetParts(QDate* date, QTime* time) const;
};

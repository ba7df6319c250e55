#pragma once
// A point in time as seconds since 1/1/1970 UTC, read in local time.
#include <QString>
#include <ctime>

class QDateTime;

class CTime {
public:
    CTime() = default;
    CTime(time_t t) : m_time(t) {}
    // Local time (a time skipped by daylight saving moved forward); -1 when the parts are not a valid date
    // and time.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    // -1 when `dt` is invalid.
    explicit CTime(const QDateTime& dt);

    static CTime GetCurrentTime();

    time_t GetTime() const { return m_time; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday

    QDateTime ToQDateTime() const;
    // The same codes as COleDateTime::Format.
    QString Format(const QString& fmt) const;

    bool operator==(const CTime& o) const { return m_time == o.m_time; }
    bool operator!=(const CTime& o) const { return m_time != o.m_time; }
    bool operator<(const CTime& o) const { return m_time < o.m_time; }
    bool operator>(const CTime& o) const { return m_time > o.m_time; }
    bool operator<=(const CTime& o) const { return m_time <= o.m_time; }
    bool operator>=(const CTime& o) const { return m_time >= o.m_time; }

private:
    time_t m_time = 0;
};

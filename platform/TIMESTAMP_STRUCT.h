#pragma once
// The ODBC timestamp layout (fraction in nanoseconds) and its conversions to QDateTime.
#include "platform/LocalDateTime.h"
#include <QDateTime>

struct TIMESTAMP_STRUCT {
    short year;
    unsigned short month, day, hour, minute, second;
    unsigned int fraction;
};

// Local time; an invalid QDateTime when the parts are not a valid date and time
// (a time in the hour skipped by daylight saving is moved forward, see LocalDateTime).
inline QDateTime ToQDateTime(const TIMESTAMP_STRUCT& ts) {
    if (ts.year < 1 || ts.fraction >= 1000000000u)
        return {};
    const QDate date(ts.year, ts.month, ts.day);
    if (!date.isValid() || !QTime::isValid(ts.hour, ts.minute, ts.second))
        return {};
    const QTime time(ts.hour, ts.minute, ts.second, static_cast<int>(ts.fraction / 1000000u));
    return LocalDateTime(date, time);
}

// The parts in local time; all zero when `dt` is invalid or its year does not fit.
inline TIMESTAMP_STRUCT ToTimestampStruct(const QDateTime& dt) {
    TIMESTAMP_STRUCT ts{0, 0, 0, 0, 0, 0, 0};
    if (!dt.isValid())
        return ts;
    const QDateTime local = dt.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    if (d.year() < 1 || d.year() > 32767)
        return ts;
    ts.year = static_cast<short>(d.year());
    ts.month = static_cast<unsigned short>(d.month());
    ts.day = static_cast<unsigned short>(d.day());
    ts.hour = static_cast<unsigned short>(t.hour());
    ts.minute = static_cast<unsigned short>(t.minute());
    ts.second = static_cast<unsigned short>(t.second());
    ts.fraction = static_cast<unsigned int>(t.msec()) * 1000000u;
    return ts;
}

#pragma once
// A wall-clock date and time as a local QDateTime.
#include <QDateTime>

// Local time from its parts. A time in the hour skipped when the clocks go forward
// (31/03/2024 02:30 in Italy) does not exist: it is read on the clock of before the
// change, that is moved forward by the gap (03:30), as mktime does, instead of being lost.
// Invalid only when the parts are.
inline QDateTime LocalDateTime(const QDate& date, const QTime& time) {
    QDateTime dt(date, time, Qt::LocalTime);
    if (dt.isValid() || !date.isValid() || !time.isValid())
        return dt;
    const QDateTime asUtc(date, time, Qt::UTC);
    const int offsetBefore = asUtc.addDays(-1).toLocalTime().offsetFromUtc();
    return asUtc.addSecs(-offsetBefore).toLocalTime();
}

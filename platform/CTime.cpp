/*
 * Keeps a moment as one count of seconds and converts it to local time each time a part is read,
 * so no separate fields can disagree. Each getter and Format go through ToQDateTime.
 */
#include "platform/CTime.h"

#include "platform/CClock.h"
#include "platform/COleDateTime.h"
#include "platform/LocalDateTime.h"

#include <QDateTime>

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    const QDate date(nYear, nMonth, nDay);
    // The time is checked first because Qt turns an invalid time on a valid date into midnight:
    // 25:00 would otherwise be accepted as 00:00.
    const QDateTime dt =
        QTime::isValid(nHour, nMin, nSec) ? LocalDateTime(date, QTime(nHour, nMin, nSec)) : QDateTime();
    m_time = dt.isValid() ? static_cast<time_t>(dt.toSecsSinceEpoch()) : -1;
}

CTime::CTime(const QDateTime& dt) : m_time(dt.isValid() ? static_cast<time_t>(dt.toSecsSinceEpoch()) : -1) {}

CTime CTime::GetCurrentTime() {
    return CTime(CClock::Now());
}

QDateTime CTime::ToQDateTime() const {
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(m_time), Qt::LocalTime);
}

int CTime::GetYear() const {
    return ToQDateTime().date().year();
}

int CTime::GetMonth() const {
    return ToQDateTime().date().month();
}

int CTime::GetDay() const {
    return ToQDateTime().date().day();
}

int CTime::GetHour() const {
    return ToQDateTime().time().hour();
}

int CTime::GetMinute() const {
    return ToQDateTime().time().minute();
}

int CTime::GetSecond() const {
    return ToQDateTime().time().second();
}

int CTime::GetDayOfWeek() const {
    // Qt counts Monday as 1 and Sunday as 7: Sunday gives 7 % 7 + 1 = 1, Saturday 6 + 1 = 7.
    return ToQDateTime().date().dayOfWeek() % 7 + 1;
}

QString CTime::Format(const QString& fmt) const {
    const QDateTime dt = ToQDateTime();
    return COleDateTime::FormatParts(dt.date(), dt.time(), fmt);
}

/*
 * Converts between calendar parts and the OLE day number, formats and parses it as text, and does
 * arithmetic on it. SetDateTime is the way in for parts and parsed text, and sets value and status
 * together. GetParts is the way out: the getters, ToQDateTime and Format read through it, so they
 * agree on rounding and range. Comparisons, sums and differences first turn the stored number into
 * a continuous count of days.
 */
#include "platform/COleDateTime.h"

#include "platform/CClock.h"
#include "platform/LocalDateTime.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

constexpr qint64 kJulianDayOfZero = 2415019; // 30/12/1899
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;
constexpr int kSecondsPerDay = 86400;

bool validParts(int y, int mo, int d, int h, int mi, int s) {
    return y >= kMinYear && y <= kMaxYear && QDate::isValid(y, mo, d) && QTime::isValid(h, mi, s);
}

// Before day zero the time is subtracted, to move the number away from zero: 28/12/1899 18:00 has
// days -2 and time 0.75, giving -2.75.
double toDouble(const QDate& date, int h, int mi, int s) {
    const double days = static_cast<double>(date.toJulianDay() - kJulianDayOfZero);
    const double time = (h * 3600 + mi * 60 + s) / static_cast<double>(kSecondsPerDay);
    return days >= 0 ? days + time : days - time;
}

// OLE values before 30/12/1899 do not grow with time (-1.75 is later than -1.25):
// arithmetic and ordering go through a continuous count of days.
double toLinear(double dt) {
    if (dt >= 0)
        return dt;
    // For -1.75 the whole day is -1 and the time 0.75, giving -0.25; -1.25 gives -0.75, which now
    // sorts first. ceil cuts towards zero, as the stored form needs.
    const double days = std::ceil(dt);
    return days + (days - dt);
}

double fromLinear(double x) {
    if (x >= 0)
        return x;
    // The inverse of toLinear: -0.25 has floor -1 and time 0.75, and gives -1.75 again.
    const double days = std::floor(x);
    return days - (x - days);
}

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The count of digits typed decides, not the number: "24" becomes 2024 and "5" 2005, while "0024"
// stays 24 and is then refused by validParts as below the year 100.
int windowYear(int year, int digits) {
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

} // namespace

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(const QDateTime& dt) {
    if (!dt.isValid()) {
        m_status = invalid;
        return;
    }
    const QDateTime local = dt.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    SetDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

// GetParts needs status valid, which the member's initializer has already set. A number out of
// range stays in m_dt with status invalid.
COleDateTime::COleDateTime(double dtSrc) : m_dt(dtSrc) {
    m_status = GetParts(nullptr, nullptr) ? valid : invalid;
}

COleDateTime COleDateTime::GetCurrentTime() {
    return COleDateTime(CClock::Now());
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    if (!validParts(nYear, nMonth, nDay, nHour, nMin, nSec)) {
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    m_dt = toDouble(QDate(nYear, nMonth, nDay), nHour, nMin, nSec);
    m_status = valid;
    return 0;
}

int COleDateTime::SetDate(int nYear, int nMonth, int nDay) {
    return SetDateTime(nYear, nMonth, nDay, 0, 0, 0);
}

int COleDateTime::SetTime(int nHour, int nMin, int nSec) {
    // Day zero, so the value is the fraction alone: 18:00 gives 0.75.
    return SetDateTime(1899, 12, 30, nHour, nMin, nSec);
}

bool COleDateTime::GetParts(QDate* date, QTime* time) const {
    // Tested before the cast below, which is undefined for NaN or a huge number. The lower limit
    // is open at -657435 because -657434.75 is still 1/1/100, at 18:00; 2958466 would be
    // 1/1/10000.
    if (m_status != valid || !std::isfinite(m_dt) || m_dt <= -657435.0 || m_dt >= 2958466.0)
        return false;
    const double days = std::trunc(m_dt);
    qint64 julian = kJulianDayOfZero + static_cast<qint64>(days);
    // To the nearest second; 23:59:59.5 and later is the next day's midnight.
    qint64 secs = std::llround(std::fabs(m_dt - days) * kSecondsPerDay);
    // The carry goes forward before day zero too: -1.999999 is 29/12/1899 with 86400 rounded
    // seconds, so it becomes 30/12/1899 00:00.
    if (secs >= kSecondsPerDay) {
        secs -= kSecondsPerDay;
        ++julian;
    }
    const QDate d = QDate::fromJulianDay(julian);
    // Checked again because the carry can reach the year 10000: 2958465.999999 passes the limits
    // above.
    if (!d.isValid() || d.year() < kMinYear || d.year() > kMaxYear)
        return false;
    if (date)
        *date = d;
    if (time)
        *time = QTime(0, 0).addSecs(static_cast<int>(secs));
    return true;
}

int COleDateTime::GetYear() const {
    QDate d;
    return GetParts(&d, nullptr) ? d.year() : -1;
}

int COleDateTime::GetMonth() const {
    QDate d;
    return GetParts(&d, nullptr) ? d.month() : -1;
}

int COleDateTime::GetDay() const {
    QDate d;
    return GetParts(&d, nullptr) ? d.day() : -1;
}

int COleDateTime::GetHour() const {
    QTime t;
    return GetParts(nullptr, &t) ? t.hour() : -1;
}

int COleDateTime::GetMinute() const {
    QTime t;
    return GetParts(nullptr, &t) ? t.minute() : -1;
}

int COleDateTime::GetSecond() const {
    QTime t;
    return GetParts(nullptr, &t) ? t.second() : -1;
}

int COleDateTime::GetDayOfWeek() const {
    QDate d;
    // Qt counts Monday 1 to Sunday 7; the remainder turns Sunday into 0, so Sunday gives 1 and
    // Saturday 7.
    return GetParts(&d, nullptr) ? d.dayOfWeek() % 7 + 1 : -1;
}

int COleDateTime::GetDayOfYear() const {
    QDate d;
    return GetParts(&d, nullptr) ? d.dayOfYear() : -1;
}

QDateTime COleDateTime::ToQDateTime() const {
    QDate d;
    QTime t;
    if (!GetParts(&d, &t))
        return {};
    return LocalDateTime(d, t);
}

QString COleDateTime::Format(const QString& fmt) const {
    if (m_status == null)
        return QString();
    QDate d;
    QTime t;
    if (!GetParts(&d, &t))
        return QStringLiteral("Data non valida");
    return FormatParts(d, t, fmt);
}

QString COleDateTime::Format() const {
    // The getters round to the second, so a value 0.000001 past midnight still prints the date
    // alone.
    if (m_status == valid && GetHour() == 0 && GetMinute() == 0 && GetSecond() == 0)
        return Format(QStringLiteral("%d/%m/%Y"));
    return Format(QStringLiteral("%d/%m/%Y %H:%M:%S"));
}

QString COleDateTime::FormatParts(const QDate& date, const QTime& time, const QString& fmt) {
    const QLocale& locale = CLocaleService::For(LOCALE_USER_DEFAULT);
    QString out;
    out.reserve(fmt.size() + 16);
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt.at(i);
        if (c != u'%' || i + 1 == fmt.size()) {
            out += c;
            continue;
        }
        const QChar code = fmt.at(++i);
        switch (code.unicode()) {
        case u'd':
            out += twoDigits(date.day());
            break;
        case u'm':
            out += twoDigits(date.month());
            break;
        case u'Y':
            out += QString::number(date.year());
            break;
        case u'y':
            out += twoDigits(date.year() % 100);
            break;
        case u'H':
            out += twoDigits(time.hour());
            break;
        case u'M':
            out += twoDigits(time.minute());
            break;
        case u'S':
            out += twoDigits(time.second());
            break;
        case u'A':
            out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            break;
        case u'a':
            out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            break;
        case u'B':
            out += locale.monthName(date.month(), QLocale::LongFormat);
            break;
        case u'b':
            out += locale.monthName(date.month(), QLocale::ShortFormat);
            break;
        case u'j':
            out += QStringLiteral("%1").arg(date.dayOfYear(), 3, 10, QLatin1Char('0'));
            break;
        case u'%':
            out += u'%';
            break;
        default: // not a code of ours: kept as written
            out += c;
            out += code;
            break;
        }
    }
    return out;
}

bool COleDateTime::ParseDateTime(const QString& text, DWORD dwFlags, long lcid) {
    // The \2 asks for the same separator twice: "1/2/2024" matches, "1/2-2024" does not. No text
    // fits both date patterns, as one starts with four digits and the other with at most two.
    static const QRegularExpression localDate(QStringLiteral(
        R"(^(\d{1,2})([/.\-])(\d{1,2})\2(\d{1,4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?$)"));
    static const QRegularExpression isoDate(
        QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?$)"));
    static const QRegularExpression timeOnly(QStringLiteral(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?$)"));

    const QString s = text.trimmed();
    bool hasDate = false;
    bool hasTime = false;
    // These defaults are day zero at midnight, so a text with a time alone gives just the
    // fraction.
    int y = 1899, mo = 12, d = 30, h = 0, mi = 0, sec = 0;

    auto readTime = [&](const QRegularExpressionMatch& m, int first) {
        if (m.capturedLength(first) == 0)
            return;
        hasTime = true;
        h = m.captured(first).toInt();
        mi = m.captured(first + 1).toInt();
        sec = m.capturedLength(first + 2) ? m.captured(first + 2).toInt() : 0;
    };

    if (const auto m = isoDate.match(s); m.hasMatch()) {
        hasDate = true;
        y = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        d = m.captured(3).toInt();
        readTime(m, 4);
    } else if (const auto m2 = localDate.match(s); m2.hasMatch() && lcid != LOCALE_INVARIANT) {
        hasDate = true;
        d = m2.captured(1).toInt();
        mo = m2.captured(3).toInt();
        y = windowYear(m2.captured(4).toInt(), static_cast<int>(m2.capturedLength(4)));
        readTime(m2, 5);
    } else if (const auto m3 = timeOnly.match(s); m3.hasMatch()) {
        readTime(m3, 1);
    }

    bool ok = hasDate || hasTime;
    if ((dwFlags & VAR_DATEVALUEONLY) && !hasDate)
        ok = false;
    if ((dwFlags & VAR_TIMEVALUEONLY) && !hasTime)
        ok = false;
    if (ok) {
        // The part not asked for is reset before the range check in SetDateTime: "5/3/24 18:00"
        // gives 5/3/2024 00:00 with VAR_DATEVALUEONLY and 0.75 with VAR_TIMEVALUEONLY.
        if (dwFlags & VAR_DATEVALUEONLY)
            h = mi = sec = 0;
        if (dwFlags & VAR_TIMEVALUEONLY) {
            y = 1899;
            mo = 12;
            d = 30;
        }
        ok = SetDateTime(y, mo, d, h, mi, sec) == 0;
    }
    if (!ok) {
        m_dt = 0.0;
        m_status = invalid;
    }
    return ok;
}

// Two values that share a status other than valid are equal whatever m_dt holds. Valid ones are
// compared exactly, not by the second, so results of arithmetic can differ though they print
// alike. Through toLinear, -0.5 equals 0.5: both are 30/12/1899 12:00.
bool COleDateTime::operator==(const COleDateTime& other) const {
    if (m_status != other.m_status)
        return false;
    return m_status != valid || toLinear(m_dt) == toLinear(other.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& other) const {
    return m_status == valid && other.m_status == valid && toLinear(m_dt) < toLinear(other.m_dt);
}

COleDateTime COleDateTime::operator+(double days) const {
    if (m_status != valid)
        return *this;
    // The constructor checks the range again, so a sum beyond it comes back invalid. -1.75
    // (29/12/1899 18:00) plus 0.5 is -0.25 plus 0.5, thus 0.25, which is 30/12/1899 06:00.
    return COleDateTime(fromLinear(toLinear(m_dt) + days));
}

COleDateTime COleDateTime::operator-(double days) const {
    return *this + (-days);
}

double COleDateTime::operator-(const COleDateTime& other) const {
    if (m_status != valid || other.m_status != valid)
        return std::nan("");
    // From -1.25 to 0.25 is 0.25 - (-0.75) = 1 day, where the raw numbers would give 1.5.
    return toLinear(m_dt) - toLinear(other.m_dt);
}

/*
 * Converts dates between timestamp structures, COleDateTime and day-first texts, and passes
 * transaction calls on together with the right to act. Conversions from a timestamp to
 * COleDateTime check the parts first and fall back to the null status, while those from a
 * timestamp to text print the parts unchecked, so a caller that needs a real date tests it
 * beforehand. Loading and updating return false here, leaving the real work to derived classes.
 */
#include "dblib/CDomainClass.h"
#include "dblib/CDateTimeUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/COleDateTime.h"
#include "platform/TIMESTAMP_STRUCT.h"

namespace {

// "%02d/%02d/%04d", written digit by digit for the parts a date has (lists format thousands).
QString dateText(int day, int month, int year) {
    // The digit arithmetic below holds only for two-digit days and months and four-digit years.
    // Other values, such as -1, go through asprintf, which widens the field where a wrong
    // character would otherwise appear.
    if (day < 0 || day > 99 || month < 0 || month > 99 || year < 0 || year > 9999)
        return QString::asprintf("%02d/%02d/%04d", day, month, year);
    // Each division isolates one digit: 2024 / 1000 = 2, 2024 / 100 % 10 = 0, 2024 / 10 % 10 = 2,
    // 2024 % 10 = 4.
    const char16_t text[10] = {
        char16_t(u'0' + day / 10),    char16_t(u'0' + day % 10),        u'/',
        char16_t(u'0' + month / 10),  char16_t(u'0' + month % 10),      u'/',
        char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10), char16_t(u'0' + year / 10 % 10),
        char16_t(u'0' + year % 10)};
    // The array has no terminating zero, so the length must be given; QString copies the
    // characters out of the local array.
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString timeText(int hour, int minute, int second) {
    return QString::asprintf("%02d:%02d:%02d", hour, minute, second);
}

void makeNull(COleDateTime& odt) {
    odt.m_dt = 0.0;
    odt.SetStatus(COleDateTime::null);
}

} // namespace

CDomainClass::CDomainClass(CDatabase* database) : m_pDatabase(database) {}

CDomainClass::~CDomainClass() = default;

void CDomainClass::Delete() {
    // The object must have been created with new, and neither it nor its members may be used after
    // this call.
    delete this;
}

bool CDomainClass::DB_Load() {
    return false;
}

bool CDomainClass::DB_Update(EDB_Operation) {
    return false;
}

// An object that is not the controller must repeat `force` on the matching commit or rollback:
// after a forced begin, a plain commit passes false.
void CDomainClass::BeginControlledTrans(bool force) {
    m_trans.Begin(m_pDatabase, m_bTransController || force);
}

void CDomainClass::CommitControlledTrans(bool force) {
    m_trans.Commit(m_pDatabase, m_bTransController || force);
}

void CDomainClass::RollbackControlledTrans(bool force) {
    m_trans.Rollback(m_pDatabase, m_bTransController || force);
}

QString CDomainClass::SetFilterParam(const QString& value) {
    // Works on a copy because replace changes the string in place: D'Angelo becomes D''Angelo. The
    // enclosing quotes are left to the caller.
    return QString(value).replace(QLatin1Char('\''), QStringLiteral("''"));
}

int CDomainClass::AfxMessageBox(const QString& text, UINT type, UINT helpId) {
    // The leading :: selects the global function; without it the member would call itself.
    return ::AfxMessageBox(text, type, helpId);
}

int CDomainClass::AfxMessageBox(const CDBException& e) {
    return ::AfxMessageBox(e.m_strError, MB_ICONWARNING);
}

void CDomainClass::Invalid_TIMESTAMP_STRUCT(TIMESTAMP_STRUCT& ts) {
    // Both validity checks reject this value: year, month and day 0 fail the date check, and 65535
    // exceeds each time limit.
    ts = TIMESTAMP_STRUCT{0, 0, 0, 65535, 65535, 65535, 0};
}

bool CDomainClass::IsValid_TIMESTAMP_STRUCT_ONLY_DATE(const TIMESTAMP_STRUCT& ts) {
    if (ts.year <= 0 || ts.year == 32767 || ts.month < 1 || ts.month > 12)
        return false;
    // 29 February passes for 2024 (29 days) and fails for 2023 (28 days).
    return ts.day >= 1 && ts.day <= CDateTimeUtility::GetDayOfMonth(ts.year, ts.month);
}

bool CDomainClass::IsValid_TIMESTAMP_STRUCT_ONLY_TIME(const TIMESTAMP_STRUCT& ts) {
    // The parts are unsigned, so upper bounds are enough; the fraction is not examined.
    return ts.hour <= 23 && ts.minute < 60 && ts.second < 60;
}

bool CDomainClass::IsValid_TIMESTAMP_STRUCT(const TIMESTAMP_STRUCT& ts) {
    return IsValid_TIMESTAMP_STRUCT_ONLY_DATE(ts) && IsValid_TIMESTAMP_STRUCT_ONLY_TIME(ts);
}

void CDomainClass::From_TIMESTAMP_STRUCT_To_COleDateTime(const TIMESTAMP_STRUCT& ts, COleDateTime& odt) {
    From_TIMESTAMP_STRUCT_To_COleDateTime(ts, ts, odt);
}

void CDomainClass::From_TIMESTAMP_STRUCT_To_COleDateTime(const TIMESTAMP_STRUCT& date,
                                                         const TIMESTAMP_STRUCT& time, COleDateTime& odt) {
    // Only the date parts of `date` and the time parts of `time` are looked at, so two separate
    // columns can be joined even if their other halves are unset. One failing half makes the whole
    // result null.
    if (IsValid_TIMESTAMP_STRUCT_ONLY_DATE(date) && IsValid_TIMESTAMP_STRUCT_ONLY_TIME(time))
        odt.SetDateTime(date.year, date.month, date.day, time.hour, time.minute, time.second);
    else
        makeNull(odt);
}

void CDomainClass::From_TIMESTAMP_STRUCT_To_StringDate(const TIMESTAMP_STRUCT& ts, QString& text) {
    // A timestamp set by Invalid_TIMESTAMP_STRUCT comes out as "00/00/0000", not as an empty text.
    text = dateText(ts.day, ts.month, ts.year);
}

void CDomainClass::From_TIMESTAMP_STRUCT_To_StringTime(const TIMESTAMP_STRUCT& ts, QString& text) {
    text = timeText(ts.hour, ts.minute, ts.second);
}

void CDomainClass::From_TIMESTAMP_STRUCT_To_StringDateTime(const TIMESTAMP_STRUCT& ts, QString& text) {
    From_TIMESTAMP_STRUCT_To_StringDateTime(ts, ts, text);
}

void CDomainClass::From_TIMESTAMP_STRUCT_To_StringDateTime(const TIMESTAMP_STRUCT& date,
                                                           const TIMESTAMP_STRUCT& time, QString& text) {
    text = dateText(date.day, date.month, date.year) + QLatin1Char(' ') +
           timeText(time.hour, time.minute, time.second);
}

void CDomainClass::From_COleDateTime_To_TIMESTAMP_STRUCT(const COleDateTime& odt, TIMESTAMP_STRUCT& ts) {
    ts = TIMESTAMP_STRUCT{0, 0, 0, 0, 0, 0, 0};
    // For an invalid date the -1 parts become 65535 in the unsigned members, while the signed year
    // stays -1, so the validity checks reject the result.
    ts.day = static_cast<unsigned short>(odt.GetDay());
    ts.month = static_cast<unsigned short>(odt.GetMonth());
    ts.year = static_cast<short>(odt.GetYear());
    ts.hour = static_cast<unsigned short>(odt.GetHour());
    ts.minute = static_cast<unsigned short>(odt.GetMinute());
    ts.second = static_cast<unsigned short>(odt.GetSecond());
    ts.fraction = 0;
}

void CDomainClass::From_COleDateTime_To_StringDate(const COleDateTime& odt, QString& text) {
    text = From_COleDateTime_To_StringDate(odt);
}

QString CDomainClass::From_COleDateTime_To_StringDate(const COleDateTime& odt) {
    if (odt.GetStatus() != COleDateTime::valid)
        return QString();
    return dateText(odt.GetDay(), odt.GetMonth(), odt.GetYear());
}

void CDomainClass::From_COleDateTime_To_StringDateTime(const COleDateTime& odt, QString& text, bool seconds) {
    // Cleared first, so that an invalid date does not leave the caller's previous text in place.
    text.clear();
    if (odt.GetStatus() != COleDateTime::valid)
        return;
    text = dateText(odt.GetDay(), odt.GetMonth(), odt.GetYear()) +
           QString::asprintf(" %02d:%02d", odt.GetHour(), odt.GetMinute());
    if (seconds)
        text += QString::asprintf(":%02d", odt.GetSecond());
}

void CDomainClass::From_StringDate_To_COleDateTime(const QString& text, COleDateTime& odt) {
    if (text.isEmpty()) {
        makeNull(odt);
        return;
    }
    // The user's locale decides the order of the parts: "03/04/2024" is 3 April where the day
    // comes first and 4 March where the month does. The texts written by dateText are day first
    // whatever the locale.
    odt.ParseDateTime(text, VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT);
}

COleDateTime CDomainClass::From_StringDate_To_COleDateTime(const QString& text) {
    COleDateTime odt;
    From_StringDate_To_COleDateTime(text, odt);
    return odt;
}

void CDomainClass::From_StringDate_To_TIMESTAMP_STRUCT(const QString& text, TIMESTAMP_STRUCT& ts) {
    // Set before anything can fail, so both early returns leave the invalid timestamp.
    Invalid_TIMESTAMP_STRUCT(ts);
    if (text.isEmpty())
        return;
    COleDateTime odt;
    if (!odt.ParseDateTime(text, VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT))
        return;
    ts = TIMESTAMP_STRUCT{static_cast<short>(odt.GetYear()),
                          static_cast<unsigned short>(odt.GetMonth()),
                          static_cast<unsigned short>(odt.GetDay()),
                          0,
                          0,
                          0,
                          0};
}

#include "data/advertising/CDomainQuattordicina.h"
#include <cmath>

namespace {

constexpr double kGiorni = 14.0;

// Parsed as a date only, in the user's locale: the time of day a text carries is dropped.
COleDateTime parseDate(const QString& text) {
    COleDateTime data;
    if (data.ParseDateTime(text, VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT))
        data.SetDate(data.GetYear(), data.GetMonth(), data.GetDay());
    return data;
}

COleDateTime notValid() {
    COleDateTime data(0.0);
    data.SetStatus(COleDateTime::invalid);
    return data;
}

} // namespace

const COleDateTime CDomainQuattordicina::s_dataFatidica(2007, 1, 8, 0, 0, 0);

CDomainQuattordicina::CDomainQuattordicina(CDatabase* database) : CDomainClass(database) {}

CDomainQuattordicina::~CDomainQuattordicina() = default;

void CDomainQuattordicina::Set_DATA_INIZIO(const QString& data) {
    m_DATA_INIZIO = parseDate(data);
}

QString CDomainQuattordicina::Get_DATA_INIZIO_ISO() const {
    if (m_DATA_INIZIO.GetStatus() != COleDateTime::valid)
        return QString();
    return m_DATA_INIZIO.Format(QStringLiteral("%Y-%m-%d"));
}

COleDateTime CDomainQuattordicina::Get_DATA_FINE() const {
    return m_DATA_INIZIO + 13.0;
}

QString CDomainQuattordicina::ToString() const {
    return From_COleDateTime_To_StringDate(m_DATA_INIZIO);
}

CDomainQuattordicina CDomainQuattordicina::Moved(double days) const {
    CDomainQuattordicina result(*this);
    // A value that is not valid stays as it is; one moved out of the range of dates turns
    // invalid (COleDateTime's own rule).
    result.m_DATA_INIZIO = m_DATA_INIZIO + days;
    return result;
}

CDomainQuattordicina CDomainQuattordicina::GetNextN(int n) const {
    return Moved(kGiorni * static_cast<double>(n));
}

CDomainQuattordicina CDomainQuattordicina::GetPreviousN(int n) const {
    return Moved(-kGiorni * static_cast<double>(n));
}

CDomainQuattordicina& CDomainQuattordicina::operator++() {
    *this = GetNext();
    return *this;
}

CDomainQuattordicina& CDomainQuattordicina::operator--() {
    *this = GetPrevious();
    return *this;
}

CDomainQuattordicina CDomainQuattordicina::operator++(int) {
    CDomainQuattordicina old(*this);
    ++*this;
    return old;
}

CDomainQuattordicina CDomainQuattordicina::operator--(int) {
    CDomainQuattordicina old(*this);
    --*this;
    return old;
}

CDomainQuattordicina CDomainQuattordicina::GetNearest(const COleDateTime& data) {
    CDomainQuattordicina result(nullptr);
    const double d = s_dataFatidica - data; // NaN when the date is not valid
    if (!std::isfinite(d)) {
        result.m_DATA_INIZIO = notValid();
        return result;
    }
    // Whole days from the date to the reference, truncated toward zero; whole fortnights and
    // the days left over, with the sign of the distance.
    const double n = std::trunc(d);
    const double q = std::trunc(n / kGiorni);
    const double r = n - kGiorni * q;
    const double k = r > 0 ? q + 1 : (r < 0 ? q - 1 : q);
    result.m_DATA_INIZIO = s_dataFatidica - kGiorni * k;
    return result;
}

CDomainQuattordicina CDomainQuattordicina::GetNearest(const QString& data) {
    return GetNearest(parseDate(data));
}

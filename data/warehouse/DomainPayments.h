#pragma once
// What the schedule, due-date, bill and till classes share: dates between the recordsets'
// TIMESTAMP_STRUCT columns and COleDateTime fields (a NULL column is a null date, a date that
// is not valid is written NULL) and amounts read from their invariant texts.
#include "dblib/CDomainClass.h"
#include "dblib/CProcedureId.h"
#include "dblib/Decimal.h"
#include "dblib/RecordsetKey.h"
#include "platform/COleDateTime.h"
#include "platform/CRecordset.h"
#include "platform/LocaleService.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "data/warehouse/DomainRounding.h"

namespace domain_payments {

// The decimals of the till's amounts (payments and withdrawals).
constexpr int kDecimaliBanco = 2;

inline COleDateTime NullDate() {
    COleDateTime d;
    d.SetStatus(COleDateTime::null);
    return d;
}

// The column's date-time; a null date when the column is NULL.
inline COleDateTime ReadDate(const CRecordset& rs, const TIMESTAMP_STRUCT& column) {
    if (rs.IsFieldNull(&column))
        return NullDate();
    COleDateTime d;
    CDomainClass::From_TIMESTAMP_STRUCT_To_COleDateTime(column, d);
    return d;
}

inline COleDateTime ReadDate(const CRecordset& rs, const COleDateTime& column) {
    return rs.IsFieldNull(&column) ? NullDate() : column;
}

// The date into the column; NULL when it is not valid.
inline void WriteDate(CRecordset& rs, TIMESTAMP_STRUCT& column, const COleDateTime& value) {
    if (value.GetStatus() == COleDateTime::valid)
        CDomainClass::From_COleDateTime_To_TIMESTAMP_STRUCT(value, column);
    else
        rs.SetFieldNull(&column);
}

inline void WriteDate(CRecordset& rs, COleDateTime& column, const COleDateTime& value) {
    if (value.GetStatus() == COleDateTime::valid)
        column = value;
    else
        rs.SetFieldNull(&column);
}

// A key column reads as ReadKey of dblib/RecordsetKey.h: -1 when NULL; WriteKey there writes
// NULL below 1, this one NULL below `lowest`.
inline void WriteKey(CRecordset& rs, long& column, long value, long lowest) {
    if (value >= lowest)
        column = value;
    else
        rs.SetFieldNull(&column);
}

// A number text (invariant form) as it stands; an empty or unreadable text is 0.
inline Decimal ReadNumber(const QString& text) {
    Decimal d(0);
    if (!text.trimmed().isEmpty() && !d.FromString(text.trimmed(), LOCALE_INVARIANT))
        d = Decimal(0);
    return d;
}

// An amount text rounded to `decimals`.
inline Decimal ReadAmount(const QString& text, int decimals) {
    return Rounded(ReadNumber(text), decimals);
}

// The row of `Set` with key `id` opened for a write: with `add` a new key from `procedure`
// into `id` and a new row (its ID set); otherwise the row put in edit. False when the row to
// edit is not there.
template <class Set> bool OpenForWrite(Set& rs, long& id, bool add, const QString& procedure) {
    if (add)
        id = CProcedureId::NewId(rs.GetDatabase(), procedure);
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.setFilterParams({qlonglong(id)});
    rs.Open();
    if (add) {
        rs.AddNew();
        rs.m_ID = id;
        return true;
    }
    if (rs.IsEOF())
        return false;
    rs.Edit();
    return true;
}

inline COleDateTime FromTimestamp(const TIMESTAMP_STRUCT& ts) {
    COleDateTime d;
    CDomainClass::From_TIMESTAMP_STRUCT_To_COleDateTime(ts, d);
    return d;
}

} // namespace domain_payments

#pragma once
// The validity dates of the warehouse rules (promotions, voucher rules): "today" as they
// compare their dates with it, the current date (CClock) at 00:00:00, and the accessors of a
// date field m_<Name> (a COleDateTime, set from a date-time or a database date).
#include "platform/CClock.h"
#include "platform/COleDateTime.h"

struct TIMESTAMP_STRUCT;

inline COleDateTime OggiMezzanotte() {
    const QDate today = CClock::Now().date();
    return COleDateTime(today.year(), today.month(), today.day(), 0, 0, 0);
}

#define CORVA_DOMAIN_DATE(Name)                                                                              \
    const COleDateTime& Get_##Name() const {                                                                 \
        return m_##Name;                                                                                     \
    }                                                                                                        \
    COleDateTime& Ref_##Name() {                                                                             \
        return m_##Name;                                                                                     \
    }                                                                                                        \
    void Set_##Name(const COleDateTime& value) {                                                             \
        m_##Name = value;                                                                                    \
    }                                                                                                        \
    void Set_##Name(const TIMESTAMP_STRUCT& value) {                                                         \
        From_TIMESTAMP_STRUCT_To_COleDateTime(value, m_##Name);                                              \
    }

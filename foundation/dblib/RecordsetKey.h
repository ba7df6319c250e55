#pragma once
// The system's rule for optional keys in plain long members: a key below 1 is written as NULL,
// and a NULL key reads back as -1 (CDorvoRecordset::RFX_LongFK does the same inside a set).
#include "platform/CRecordset.h"

inline long ReadKey(const CRecordset& rs, const long& member) {
    return rs.IsFieldNull(&member) ? -1 : member;
}

inline void WriteKey(CRecordset& rs, long& member, long value) {
    if (value > 0)
        member = value;
    else
        rs.SetFieldNull(&member);
}

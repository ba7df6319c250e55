#pragma once
// What the advertising domain objects share in reading and writing their rows: new keys from
// a key procedure, optional keys (NULL for none, -1 in the object), a row read by its filter.
#include "dblib/CProcedureId.h"
#include <QString>

namespace advertising {

// The next key of a key procedure (GET_ID_...), taken on the caller's connection.
inline long NextKey(CDatabase* database, const QString& procedure) {
    CProcedureId id(database);
    id.Open(procedure, CRecordset::snapshot);
    const long key = id.m_ID;
    id.Close();
    return key;
}

// An optional key: its value above 0, else NULL.
inline void WriteKey(CRecordset& rs, long& column, long value) {
    if (value > 0)
        column = value;
    else
        rs.SetFieldNull(&column);
}

// An optional key read back: -1 for NULL.
inline long ReadKey(const CRecordset& rs, const long& column) {
    return rs.IsFieldNull(&column) ? -1 : column;
}

// A reference with its description: -1 and an empty text when the key column is NULL.
// Whether the row has it.
inline bool ReadReference(const CRecordset& rs, const long& column, const QString& text, long& id,
                          QString& description) {
    const bool present = !rs.IsFieldNull(&column);
    id = present ? column : -1;
    description = present ? text : QString();
    return present;
}

// Opens the set on the filter and reads its first row into the object; false when there is none.
template <class Set, class Object> bool LoadRow(Object& object, const QString& filter) {
    Set rs(object.GetDatabase());
    rs.m_strFilter = filter;
    rs.Open();
    if (rs.IsEOF())
        return false;
    object.FromRecordset(rs);
    return true;
}

} // namespace advertising

#pragma once
// Opens a read-only, forward-only set on the one bound number of its filter.
#include <QString>

template <class Set> void OpenById(Set& rs, const QString& filter, long id, const QString& sort = {}) {
    rs.m_strFilter = filter;
    rs.addFilterParam(qlonglong(id));
    rs.m_strSort = sort;
    rs.Open(Set::forwardOnly, nullptr, Set::readOnly);
}

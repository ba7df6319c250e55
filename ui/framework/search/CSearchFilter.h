#pragma once
// The condition of a search view's statement: fragments, each in parentheses, joined by
// " AND ", with the values typed by the user bound to their "?" markers in order (never
// pasted into the text).
//
//     CSearchFilter filter;
//     filter.Add("A.RAGIONESOCIALE LIKE ? ESCAPE '\\'", {pattern});
//     rs.setFilterParams(filter.Values());
//     sql += filter.Where();
#include <QString>
#include <QVariant>

class CSearchFilter {
public:
    // Appends "( fragment )" with the values of its markers.
    void Add(const QString& fragment, const QVariantList& values = {});
    bool IsEmpty() const { return m_strCondition.isEmpty(); }
    // The fragments joined; empty when none.
    const QString& Condition() const { return m_strCondition; }
    // " WHERE " and the condition, or empty.
    QString Where() const;
    const QVariantList& Values() const { return m_values; }
    // "?, ?, ?" for a list of n values (an IN list); empty for none.
    static QString Markers(int n);

private:
    QString m_strCondition;
    QVariantList m_values;
};

#pragma once
// The condition of a search view's statement: fragments, each in parentheses, joined by
// " AND ", with the values typed by the user bound to their "?" markers in order (never
// pasted into the text).
//
//     CSearchFilter filter;
//     if (!filter.AddNumber("ANNO", typedYear, "Anno")) { show filter.Error(); return; }
//     filter.AddContains("UPPER(DESCRIZIONE)", typedText);
//     rs.setFilterParams(filter.Values());
//     sql += filter.Where();
//
// The typed helpers add nothing for an empty value (an empty filter, a null item):
//   AddNumber    "column = ?", the text parsed as a whole number; anything else is refused
//                with a message naming the field and the filter stays as it was.
//   AddEquals    "column = ?" with the value as given.
//   AddContains  "column LIKE ? ESCAPE '\'": '%', '_' and '\' typed by the user match themselves.
//   AddDayFrom   "column >= ?" (the day at midnight); AddDayUntil "column < ?" (the next day
//                at midnight), so a whole day of a date-and-time column is kept.
//   AddIn        "column IN (?, ...)"; AddExists "EXISTS (subquery)" with its values.
#include <QDate>
#include <QString>
#include <QVariant>

class CSearchFilter {
public:
    // Appends "( fragment )" with the values of its markers.
    void Add(const QString& fragment, const QVariantList& values = {});

    // False (and the message in Error()) when the typed text is not a whole number.
    bool AddNumber(const QString& column, const QString& typed, const QString& field);
    void AddEquals(const QString& column, const QVariant& value);
    void AddContains(const QString& column, const QString& typed);
    void AddDayFrom(const QString& column, const QDate& day);
    void AddDayUntil(const QString& column, const QDate& day);
    void AddIn(const QString& column, const QVariantList& values);
    void AddExists(const QString& subquery, const QVariantList& values = {});

    bool IsEmpty() const { return m_strCondition.isEmpty(); }
    // The fragments joined; empty when none.
    const QString& Condition() const { return m_strCondition; }
    // " WHERE " and the condition, or empty.
    QString Where() const;
    const QVariantList& Values() const { return m_values; }
    // The message of the last refused value.
    const QString& Error() const { return m_strError; }

    // The pattern of a "contains" search: the text between '%', its '%', '_', '\' escaped.
    static QString ContainsPattern(const QString& typed);
    // A whole number typed by the user (blanks around it allowed): true and the value.
    static bool ParseNumber(const QString& typed, qlonglong& value);
    // The message for a typed value of the field that is not a number.
    static QString NotANumber(const QString& field);

private:
    QString m_strCondition;
    QVariantList m_values;
    QString m_strError;
};

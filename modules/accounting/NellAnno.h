#pragma once
// A date carried into another year, as the accounting's searches and reports compare dates.
#include <QDate>

// The day of the year `anno` with the month and day of `data`; the day after when that day
// does not exist (29 February of a year that is not a leap year: 1 March).
inline QDate NellAnno(const QDate& data, int anno) {
    const QDate stesso(anno, data.month(), data.day());
    if (stesso.isValid())
        return stesso;
    const QDate dopo = data.addDays(1);
    return QDate(anno, dopo.month(), dopo.day());
}

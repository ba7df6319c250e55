#pragma once
// A fortnight of the booking calendar of the billboard sites, named by its first day. Every
// fortnight lies on one grid of 14-day periods that starts on Monday 8 January 2007
// (s_dataFatidica), so each runs from a Monday to the Sunday 13 days later. A value class:
// it never touches the database; the connection is only carried along.
//
// A start that is not valid (a text that did not parse, a step out of the range of dates)
// stays not valid through every operation: the result of stepping or of GetNearest is then
// a period whose start has status invalid.
#include "dblib/CDomainClass.h"
#include "platform/COleDateTime.h"
#include <QString>

class CDomainQuattordicina : public CDomainClass {
public:
    // The reference start of the grid: 8 January 2007 00:00:00, a Monday.
    static const COleDateTime s_dataFatidica;

    explicit CDomainQuattordicina(CDatabase* database = nullptr);
    CDomainQuattordicina(const CDomainQuattordicina& other) = default;
    CDomainQuattordicina& operator=(const CDomainQuattordicina& other) = default;
    ~CDomainQuattordicina() override;

    // Stored as given, on the grid or not.
    void Set_DATA_INIZIO(const COleDateTime& data) { m_DATA_INIZIO = data; }
    // A date in the user's locale, the time of day ignored; a text that is no date leaves the
    // start with status invalid.
    void Set_DATA_INIZIO(const QString& data);
    const COleDateTime& Get_DATA_INIZIO() const { return m_DATA_INIZIO; }
    // "2007-01-08"; empty when the start is not a valid date.
    QString Get_DATA_INIZIO_ISO() const;
    // The last day: the start plus 13 days, same time of day.
    COleDateTime Get_DATA_FINE() const;
    // The start as a date in the user's locale ("08/01/2007"); empty when not valid.
    QString ToString() const;

    // The period n fortnights later (earlier), on the same connection; the offset from the
    // grid is kept.
    CDomainQuattordicina GetNextN(int n) const;
    CDomainQuattordicina GetPreviousN(int n) const;
    CDomainQuattordicina GetNext() const { return GetNextN(1); }
    CDomainQuattordicina GetPrevious() const { return GetPreviousN(1); }

    CDomainQuattordicina& operator++();
    CDomainQuattordicina& operator--();
    CDomainQuattordicina operator++(int);
    CDomainQuattordicina operator--(int);

    // The period of the grid a date belongs to, at 00:00, with no connection. The distance
    // from the reference is counted in whole days (a fraction of a day is dropped): on or
    // after the reference a date that is no start goes to the next start, before it to the
    // start of its own fortnight.
    static CDomainQuattordicina GetNearest(const COleDateTime& data);
    // A date in the user's locale (time ignored), then as above.
    static CDomainQuattordicina GetNearest(const QString& data);

private:
    // The start moved by whole days; a result out of the range of dates is not valid.
    CDomainQuattordicina Moved(double days) const;

    COleDateTime m_DATA_INIZIO = COleDateTime(0.0);
};

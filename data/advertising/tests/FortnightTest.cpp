// The fortnight calendar: the period of any date on the grid that starts on Monday 8 January
// 2007, stepping by fortnights, the last day and the texts; a start that is not valid and a
// step out of the range of dates give a period that is not valid.
#include "data/advertising/CDomainQuattordicina.h"
#include <QLocale>
#include <gtest/gtest.h>

namespace {

COleDateTime D(int y, int m, int d, int h = 0, int mi = 0) {
    return COleDateTime(y, m, d, h, mi, 0);
}

struct NearestCase {
    COleDateTime data;
    COleDateTime inizio;
};

// Dates at midnight and with a time of day: the distance from the reference is counted in
// whole days, so 7 January at noon (half a day before) belongs to 8 January.
const NearestCase kNearest[] = {
    {D(2007, 1, 8), D(2007, 1, 8)},       {D(2007, 1, 9), D(2007, 1, 22)},
    {D(2007, 1, 21), D(2007, 1, 22)},     {D(2007, 1, 22), D(2007, 1, 22)},
    {D(2007, 1, 7), D(2006, 12, 25)},     {D(2006, 12, 25), D(2006, 12, 25)},
    {D(2006, 12, 24), D(2006, 12, 11)},   {D(2026, 12, 12), D(2026, 12, 14)},
    {D(2007, 1, 22, 10), D(2007, 1, 22)}, {D(2007, 1, 23, 10), D(2007, 2, 5)},
    {D(2007, 1, 7, 12), D(2007, 1, 8)},
};

class Nearest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(Nearest, PeriodOfTheDate) {
    const CDomainQuattordicina q = CDomainQuattordicina::GetNearest(GetParam().data);
    EXPECT_EQ(q.Get_DATA_INIZIO(), GetParam().inizio) << q.Get_DATA_INIZIO().Format().toStdString();
    EXPECT_EQ(q.GetDatabase(), nullptr);
    // Every start of the grid is a Monday.
    EXPECT_EQ(q.Get_DATA_INIZIO().GetDayOfWeek(), 2);
}

INSTANTIATE_TEST_SUITE_P(Grid, Nearest, ::testing::ValuesIn(kNearest),
                         [](const ::testing::TestParamInfo<NearestCase>& info) {
                             return info.param.data.Format(QStringLiteral("d%Y%m%d_%H%M")).toStdString();
                         });

class Fortnight : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    static CDomainQuattordicina at(const COleDateTime& start) {
        CDomainQuattordicina q;
        q.Set_DATA_INIZIO(start);
        return q;
    }
};

TEST_F(Fortnight, TextsAndLastDay) {
    CDomainQuattordicina q = at(D(2007, 1, 8));
    EXPECT_EQ(q.Get_DATA_FINE(), D(2007, 1, 21));
    EXPECT_EQ(q.Get_DATA_INIZIO_ISO(), "2007-01-08");
    EXPECT_EQ(q.ToString(), "08/01/2007");
    // A start with a time of day keeps it in the last day.
    EXPECT_EQ(at(D(2007, 1, 8, 10)).Get_DATA_FINE(), D(2007, 1, 21, 10));

    // A text is a date in the user's locale, its time dropped.
    EXPECT_EQ(CDomainQuattordicina::GetNearest(QStringLiteral("09/01/2007")).Get_DATA_INIZIO(),
              D(2007, 1, 22));
    q.Set_DATA_INIZIO(QStringLiteral("24/01/2007 18:30"));
    EXPECT_EQ(q.Get_DATA_INIZIO(), D(2007, 1, 24));

    // A new period starts on 30 December 1899; a text that is no date leaves it not valid.
    EXPECT_EQ(CDomainQuattordicina().Get_DATA_INIZIO(), COleDateTime(0.0));
    q.Set_DATA_INIZIO(QStringLiteral("trentuno febbraio"));
    EXPECT_EQ(q.Get_DATA_INIZIO().GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(q.Get_DATA_INIZIO_ISO(), QString());
    EXPECT_EQ(q.ToString(), QString());
}

TEST_F(Fortnight, Stepping) {
    const CDomainQuattordicina q = at(D(2007, 1, 8));
    EXPECT_EQ(q.GetNextN(0).Get_DATA_INIZIO(), D(2007, 1, 8));
    EXPECT_EQ(q.GetPreviousN(0).Get_DATA_INIZIO(), D(2007, 1, 8));
    EXPECT_EQ(q.GetPreviousN(-1).Get_DATA_INIZIO(), q.GetNextN(1).Get_DATA_INIZIO());
    EXPECT_EQ(q.GetNext().Get_DATA_INIZIO(), D(2007, 1, 22));
    EXPECT_EQ(q.GetPrevious().Get_DATA_INIZIO(), D(2006, 12, 25));
    EXPECT_EQ(q.GetNextN(26).Get_DATA_INIZIO(), D(2008, 1, 7));

    // Postfix returns the old start, prefix the new one.
    CDomainQuattordicina p = q;
    const CDomainQuattordicina old = p++;
    EXPECT_EQ(old.Get_DATA_INIZIO(), D(2007, 1, 8));
    EXPECT_EQ(p.Get_DATA_INIZIO(), D(2007, 1, 22));
    EXPECT_EQ((++p).Get_DATA_INIZIO(), D(2007, 2, 5));
    EXPECT_EQ((p--).Get_DATA_INIZIO(), D(2007, 2, 5));
    EXPECT_EQ((--p).Get_DATA_INIZIO(), D(2007, 1, 8));

    // Off the grid it stays off the grid.
    EXPECT_EQ(at(D(2007, 1, 10)).GetNext().Get_DATA_INIZIO(), D(2007, 1, 24));
}

TEST_F(Fortnight, NotValidStartsAndStepsOutOfRange) {
    COleDateTime invalid(0.0);
    invalid.SetStatus(COleDateTime::invalid);
    COleDateTime null(0.0);
    null.SetStatus(COleDateTime::null);
    for (const COleDateTime& start : {invalid, null}) {
        EXPECT_NE(CDomainQuattordicina::GetNearest(start).Get_DATA_INIZIO().GetStatus(), COleDateTime::valid);
        EXPECT_NE(at(start).GetNext().Get_DATA_INIZIO().GetStatus(), COleDateTime::valid);
        EXPECT_NE(at(start).Get_DATA_FINE().GetStatus(), COleDateTime::valid);
        EXPECT_EQ(at(start).Get_DATA_INIZIO_ISO(), QString());
    }
    EXPECT_EQ(CDomainQuattordicina::GetNearest(QStringLiteral("")).Get_DATA_INIZIO().GetStatus(),
              COleDateTime::invalid);
    // 14 · n days past the year 9999 (or the int range itself) give no date.
    const CDomainQuattordicina q = at(D(2007, 1, 8));
    for (int n : {300000, -300000, 2147483647, -2147483647 - 1}) {
        EXPECT_EQ(q.GetNextN(n).Get_DATA_INIZIO().GetStatus(), COleDateTime::invalid) << n;
        EXPECT_EQ(q.GetPreviousN(n).Get_DATA_INIZIO().GetStatus(), COleDateTime::invalid) << n;
    }
}

} // namespace

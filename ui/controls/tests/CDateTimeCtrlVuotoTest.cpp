// The date-time picker that may be empty: a null value shows as "none" and comes back null,
// a valid one round-trips to the minute it shows, and only the user's changes are announced.
#include "controls/CDateTimeCtrlVuoto.h"
#include "platform/COleDateTime.h"
#include "platform/widgets/CDataExchange.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(CDateTimeCtrlVuoto, NoneAndAValueGoBothWaysAndOnlyTheUserIsAnnounced) {
    QWidget host;
    auto* control = new CDateTimeCtrlVuoto(&host);
    control->SetFormat(QStringLiteral("ddd dd/MM/yyyy HH:mm"));
    QSignalSpy changes(control, &CDateTimeCtrlVuoto::changed);

    COleDateTime value;
    value.SetStatus(COleDateTime::null);
    ASSERT_TRUE(CDataExchange::Run(&host, false, [&](CDataExchange* pDX) { DDX_DateTimeCtrl(pDX, control, value); }));
    EXPECT_TRUE(control->IsNone());
    EXPECT_FALSE(control->Picker()->isEnabled());
    value = COleDateTime(2020, 1, 1, 0, 0, 0);
    ASSERT_TRUE(CDataExchange::Run(&host, true, [&](CDataExchange* pDX) { DDX_DateTimeCtrl(pDX, control, value); }));
    EXPECT_EQ(value.GetStatus(), COleDateTime::null);

    value = COleDateTime(2026, 6, 15, 8, 30, 0);
    CDataExchange::Run(&host, false, [&](CDataExchange* pDX) { DDX_DateTimeCtrl(pDX, control, value); });
    EXPECT_FALSE(control->IsNone());
    EXPECT_EQ(control->Picker()->text(), QStringLiteral("lun 15/06/2026 08:30"));
    COleDateTime back;
    CDataExchange::Run(&host, true, [&](CDataExchange* pDX) { DDX_DateTimeCtrl(pDX, control, back); });
    EXPECT_EQ(back, value);
    EXPECT_EQ(changes.count(), 0);

    // The user takes the value away, then gives it back with another hour.
    control->CheckBox()->click();
    EXPECT_EQ(changes.count(), 1);
    control->GetTime(back);
    EXPECT_EQ(back.GetStatus(), COleDateTime::null);
    control->CheckBox()->click();
    control->Picker()->setTime(QTime(9, 45));
    EXPECT_EQ(changes.count(), 3);
    control->GetTime(back);
    EXPECT_EQ(back, COleDateTime(2026, 6, 15, 9, 45, 0));
}

// A report's pickers: a day or a month shown in words, a date of its own, and the ranges of the
// pickers moved to the year typed beside them once the year field is left; a text that is no
// year moves nothing.
TEST(CDateTimeCtrlVuoto, ReportPickersFollowTheYearTypedBesideThem) {
    QWidget host;
    auto* day = new CDateTimeCtrlVuoto(&host);
    auto* month = new CDateTimeCtrlVuoto(&host);
    day->SetDayDisplay();
    month->SetMonthDisplay();
    day->SetDate(QDate(2026, 3, 5));
    month->SetDate(QDate(2026, 3, 5));
    EXPECT_EQ(day->Picker()->text(), QStringLiteral("05 marzo 2026"));
    EXPECT_EQ(month->Picker()->text(), QStringLiteral("marzo 2026"));
    EXPECT_EQ(day->GetDate(), QDate(2026, 3, 5));
    day->SetDate(QDate());
    EXPECT_TRUE(day->IsNone());
    EXPECT_TRUE(day->GetDate().isNull());

    auto* year = new QLineEdit(QStringLiteral("2026"), &host);
    for (auto* p : {day, month})
        p->SetYearRange(2026);
    CDateTimeCtrlVuoto::FollowYear(year, {day, month});
    const struct {
        const char* text;
        int expectedYear;
    } cases[] = {{"2024", 2024}, {"  2025 ", 2025}, {"20x4", 2025}, {"", 2025}, {"0", 2025}, {"10000", 2025}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        year->setText(QString::fromLatin1(c.text));
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(year, &out);
        for (auto* p : {day, month}) {
            EXPECT_EQ(p->Picker()->minimumDate(), QDate(c.expectedYear, 1, 1));
            EXPECT_EQ(p->Picker()->maximumDate(), QDate(c.expectedYear, 12, 31));
        }
    }
}

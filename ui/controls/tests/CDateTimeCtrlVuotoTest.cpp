// The date-time picker that may be empty: a null value shows as "none" and comes back null,
// a valid one round-trips to the minute it shows, and only the user's changes are announced.
#include "controls/CDateTimeCtrlVuoto.h"
#include "platform/COleDateTime.h"
#include "platform/widgets/CDataExchange.h"

#include <QCheckBox>
#include <QDateTimeEdit>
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

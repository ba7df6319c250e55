// The domain-object base: persistence dispatch, the invalid timestamp, the date checks and
// conversions, quoting of filter values and its message boxes.
#include "dblib/CDomainClass.h"
#include "platform/CDBException.h"
#include "platform/COleDateTime.h"
#include "platform/MessageBoxResponder.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include <gtest/gtest.h>

namespace {

// Brace initialisation refuses a narrowing int, hence the casts to the field types. The year is
// signed, so -5 stays -5, while the other cast fields are unsigned 16-bit; the fraction is set to
// 0.
TIMESTAMP_STRUCT ts(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return TIMESTAMP_STRUCT{static_cast<short>(y),
                            static_cast<unsigned short>(mo),
                            static_cast<unsigned short>(d),
                            static_cast<unsigned short>(h),
                            static_cast<unsigned short>(mi),
                            static_cast<unsigned short>(s),
                            0};
}

// Starts from a valid date, so the zeros in year, month and day can come only from the call under
// test.
TIMESTAMP_STRUCT invalidTs() {
    TIMESTAMP_STRUCT t = ts(2000, 1, 1);
    CDomainClass::Invalid_TIMESTAMP_STRUCT(t);
    return t;
}

// Stands in for a concrete domain class: it records which operation reaches DB_Update and can
// report its own destruction.
class CWrittenDomain : public CDomainClass {
public:
    // The flag is borrowed and must outlive the object, because the destructor writes to it; null
    // means no report.
    explicit CWrittenDomain(bool* destroyed = nullptr) : CDomainClass(nullptr), m_destroyed(destroyed) {}
    ~CWrittenDomain() override {
        if (m_destroyed)
            *m_destroyed = true;
    }
    int m_lastOperation = 0;

protected:
    // Refuses the delete alone, so a caller can see that the result comes back from here and is
    // not a fixed true.
    bool DB_Update(EDB_Operation operation) override {
        m_lastOperation = operation;
        return operation != DB_OP_DELETE;
    }

private:
    bool* m_destroyed;
};

} // namespace

TEST(CDomainClass, PersistenceCallsGoThroughDB_Update) {
    CDomainClass base(nullptr);
    EXPECT_FALSE(base.DB_Load());
    EXPECT_FALSE(base.DB_AddNew());
    EXPECT_FALSE(base.IsTransController());

    CWrittenDomain d;
    EXPECT_TRUE(d.DB_AddNew());
    EXPECT_EQ(d.m_lastOperation, 1);
    EXPECT_TRUE(d.DB_Edit());
    EXPECT_EQ(d.m_lastOperation, 2);
    EXPECT_FALSE(d.DB_Delete());
    EXPECT_EQ(d.m_lastOperation, 3);

    // Copies take the flag and the connection.
    d.SetTransController(true);
    CWrittenDomain copy;
    // The cast runs the assignment of the base class alone, so m_lastOperation and m_destroyed of
    // the copy stay its own.
    static_cast<CDomainClass&>(copy) = d;
    EXPECT_TRUE(copy.IsTransController());

    bool destroyed = false;
    CDomainClass* owned = new CWrittenDomain(&destroyed);
    // Delete destroys the object itself, through the virtual destructor, so the object must come
    // from new and the pointer must not be used or deleted afterwards.
    owned->Delete();
    EXPECT_TRUE(destroyed);
}

TEST(CDomainClass, DateChecksFollowTheGregorianCalendar) {
    struct Case {
        TIMESTAMP_STRUCT value;
        bool date, time;
    };
    // The date and time results are independent: 29/02/1900 fails as a date but its midnight
    // passes as a time, and 24:00:00 does the reverse. Years start at 1, with 9999 accepted and
    // 32767, the largest short, refused.
    const Case cases[] = {
        {ts(1900, 2, 29), false, true}, // divisible by 4 but not a leap year
        {ts(2000, 2, 29), true, true},
        {ts(2024, 2, 29), true, true},
        {ts(2001, 2, 29), false, true},
        {ts(2001, 2, 28), true, true},
        {ts(2010, 4, 31), false, true},
        {ts(2010, 4, 30), true, true},
        {ts(2010, 12, 31), true, true},
        {ts(2010, 1, 0), false, true},
        {ts(2010, 13, 1), false, true},
        {ts(2010, 0, 1), false, true},
        {ts(32767, 1, 1), false, true},
        {ts(0, 1, 1), false, true},
        {ts(-5, 1, 1), false, true},
        {ts(1, 1, 1), true, true},
        {ts(9999, 12, 31, 23, 59, 59), true, true},
        {ts(2010, 1, 1, 24, 0, 0), true, false},
        {ts(2010, 1, 1, 12, 60, 0), true, false},
        {ts(2010, 1, 1, 12, 0, 60), true, false},
        {invalidTs(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value.day << "/" << c.value.month << "/" << c.value.year << " "
                                        << c.value.hour << ":" << c.value.minute << ":" << c.value.second);
        EXPECT_EQ(CDomainClass::IsValid_TIMESTAMP_STRUCT_ONLY_DATE(c.value), c.date);
        EXPECT_EQ(CDomainClass::IsValid_TIMESTAMP_STRUCT_ONLY_TIME(c.value), c.time);
        EXPECT_EQ(CDomainClass::IsValid_TIMESTAMP_STRUCT(c.value), c.date && c.time);
    }
}

TEST(CDomainClass, TimestampTexts) {
    const TIMESTAMP_STRUCT invalid = invalidTs();
    EXPECT_EQ(invalid.year, 0);
    EXPECT_EQ(invalid.month, 0);
    EXPECT_EQ(invalid.day, 0);
    // The invalid time uses 65535, the largest unsigned short, because 0 would be a valid
    // midnight; for month and day 0 is already out of range.
    EXPECT_EQ(invalid.hour, 65535);
    EXPECT_EQ(invalid.minute, 65535);
    EXPECT_EQ(invalid.second, 65535);
    EXPECT_EQ(invalid.fraction, 0u);

    QString text;
    CDomainClass::From_TIMESTAMP_STRUCT_To_StringDate(invalid, text);
    // The text functions format without checking validity. Widths are minimums: 0 is padded to 00
    // or 0000, while 65535 keeps its five digits.
    EXPECT_EQ(text, "00/00/0000");
    CDomainClass::From_TIMESTAMP_STRUCT_To_StringTime(invalid, text);
    EXPECT_EQ(text, "65535:65535:65535");
    const TIMESTAMP_STRUCT when = ts(2024, 3, 5, 7, 8, 9);
    CDomainClass::From_TIMESTAMP_STRUCT_To_StringDate(when, text);
    EXPECT_EQ(text, "05/03/2024");
    CDomainClass::From_TIMESTAMP_STRUCT_To_StringTime(when, text);
    EXPECT_EQ(text, "07:08:09");
    CDomainClass::From_TIMESTAMP_STRUCT_To_StringDateTime(when, text);
    EXPECT_EQ(text, "05/03/2024 07:08:09");
    // The date comes from the first timestamp and the time from the second, whose 01/01/0001 is
    // dropped.
    CDomainClass::From_TIMESTAMP_STRUCT_To_StringDateTime(when, ts(1, 1, 1, 23, 0, 1), text);
    EXPECT_EQ(text, "05/03/2024 23:00:01");
}

TEST(CDomainClass, TimestampAndOleDateConversions) {
    COleDateTime odt;
    CDomainClass::From_TIMESTAMP_STRUCT_To_COleDateTime(ts(2024, 2, 29, 10, 11, 12), odt);
    EXPECT_EQ(odt, COleDateTime(2024, 2, 29, 10, 11, 12));
    // A timestamp that fails the validity check becomes null, whereas one that passes but lies
    // outside the range of COleDateTime becomes invalid.
    CDomainClass::From_TIMESTAMP_STRUCT_To_COleDateTime(invalidTs(), odt);
    EXPECT_EQ(odt.GetStatus(), COleDateTime::null);
    CDomainClass::From_TIMESTAMP_STRUCT_To_COleDateTime(ts(1900, 2, 29), odt);
    EXPECT_EQ(odt.GetStatus(), COleDateTime::null);
    CDomainClass::From_TIMESTAMP_STRUCT_To_COleDateTime(ts(50, 1, 1), odt); // valid, but before year 100
    EXPECT_EQ(odt.GetStatus(), COleDateTime::invalid);
    // The 0/0/0 date of the second argument would fail the date check, so this works because its
    // time alone is used.
    CDomainClass::From_TIMESTAMP_STRUCT_To_COleDateTime(ts(2023, 6, 1), ts(0, 0, 0, 18, 30, 0), odt);
    EXPECT_EQ(odt, COleDateTime(2023, 6, 1, 18, 30, 0));

    TIMESTAMP_STRUCT out = ts(1, 1, 1);
    // A leftover fraction shows that the conversion clears it.
    out.fraction = 99;
    CDomainClass::From_COleDateTime_To_TIMESTAMP_STRUCT(COleDateTime(2021, 12, 31, 1, 2, 3), out);
    EXPECT_EQ(out.year, 2021);
    EXPECT_EQ(out.month, 12);
    EXPECT_EQ(out.day, 31);
    EXPECT_EQ(out.hour, 1);
    EXPECT_EQ(out.minute, 2);
    EXPECT_EQ(out.second, 3);
    EXPECT_EQ(out.fraction, 0u);
    for (COleDateTime::DateTimeStatus status : {COleDateTime::null, COleDateTime::invalid}) {
        COleDateTime notValid;
        notValid.SetStatus(status);
        CDomainClass::From_COleDateTime_To_TIMESTAMP_STRUCT(notValid, out);
        // This marker differs from the one of Invalid_TIMESTAMP_STRUCT: the year is -1 and month
        // and day are 65535, not 0. The time fields are the same 65535, which the time check
        // refuses.
        EXPECT_EQ(out.year, -1);
        EXPECT_EQ(out.month, 65535);
        EXPECT_EQ(out.day, 65535);
        EXPECT_EQ(out.hour, 65535);
        EXPECT_EQ(out.minute, 65535);
        EXPECT_EQ(out.second, 65535);
        EXPECT_EQ(out.fraction, 0u);
        EXPECT_EQ(CDomainClass::From_COleDateTime_To_StringDate(notValid), QString());
        QString text = "vecchio";
        CDomainClass::From_COleDateTime_To_StringDateTime(notValid, text, true);
        EXPECT_EQ(text, QString());
    }
}

TEST(CDomainClass, DateTexts) {
    const COleDateTime when(2024, 3, 5, 7, 8, 9);
    QString text;
    CDomainClass::From_COleDateTime_To_StringDate(when, text);
    EXPECT_EQ(text, "05/03/2024");
    EXPECT_EQ(CDomainClass::From_COleDateTime_To_StringDate(COleDateTime(999, 1, 2, 0, 0, 0)), "02/01/0999");
    CDomainClass::From_COleDateTime_To_StringDateTime(when, text);
    EXPECT_EQ(text, "05/03/2024 07:08");
    CDomainClass::From_COleDateTime_To_StringDateTime(when, text, true);
    EXPECT_EQ(text, "05/03/2024 07:08:09");

    EXPECT_EQ(CDomainClass::From_StringDate_To_COleDateTime("").GetStatus(), COleDateTime::null);
    EXPECT_EQ(CDomainClass::From_StringDate_To_COleDateTime("5/3/2024"), COleDateTime(2024, 3, 5, 0, 0, 0));
    // A time after the date is accepted and dropped, which gives midnight.
    EXPECT_EQ(CDomainClass::From_StringDate_To_COleDateTime("05/03/2024 10:00"),
              COleDateTime(2024, 3, 5, 0, 0, 0));
    // Well formed but not in the calendar, so it is invalid like unreadable text; empty text is
    // null instead.
    EXPECT_EQ(CDomainClass::From_StringDate_To_COleDateTime("29/02/2023").GetStatus(), COleDateTime::invalid);
    COleDateTime parsed;
    CDomainClass::From_StringDate_To_COleDateTime("ieri", parsed);
    EXPECT_EQ(parsed.GetStatus(), COleDateTime::invalid);

    TIMESTAMP_STRUCT out = ts(2000, 1, 1, 1, 1, 1);
    CDomainClass::From_StringDate_To_TIMESTAMP_STRUCT("07/08/2023", out);
    EXPECT_EQ(out.year, 2023);
    EXPECT_EQ(out.month, 8);
    EXPECT_EQ(out.day, 7);
    EXPECT_EQ(out.hour, 0);
    EXPECT_EQ(out.minute, 0);
    EXPECT_EQ(out.second, 0);
    EXPECT_EQ(out.fraction, 0u);
    for (const char* bad : {"", "non una data", "31/04/2023"}) {
        // Reset on each pass, so every bad text has to write the invalid timestamp itself.
        out = ts(2000, 1, 1);
        CDomainClass::From_StringDate_To_TIMESTAMP_STRUCT(bad, out);
        EXPECT_EQ(out.year, 0) << bad;
        EXPECT_EQ(out.day, 0) << bad;
        EXPECT_EQ(out.hour, 65535) << bad;
    }
}

TEST(CDomainClass, FilterParametersDoubleTheirQuotes) {
    EXPECT_EQ(CDomainClass::SetFilterParam("L'Aquila"), "L''Aquila");
    EXPECT_EQ(CDomainClass::SetFilterParam("Roma"), "Roma");
    // Quotes already doubled are doubled again, two becoming four, so a value must pass through
    // here exactly once.
    EXPECT_EQ(CDomainClass::SetFilterParam("''x'"), "''''x''");
    EXPECT_EQ(CDomainClass::SetFilterParam(""), "");
}

TEST(CDomainClass, MessageBoxes) {
    // Answers the boxes in place of a user and keeps their requests, so it has to exist before the
    // first one is raised.
    CMessageBoxResponder responder;
    CDomainClass::AfxMessageBox(CDBException(-803, "violation of PRIMARY or UNIQUE KEY constraint"));
    ASSERT_EQ(responder.Count(), 1);
    EXPECT_EQ(responder.LastText(), "violation of PRIMARY or UNIQUE KEY constraint");
    EXPECT_EQ(responder.Requests().last().type & MB_ICONMASK, MB_ICONWARNING);

    // The answer is set before the box is raised, because the call returns it.
    responder.Answer(IDNO);
    EXPECT_EQ(CDomainClass::AfxMessageBox("Continuare?", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(responder.Requests().last().type, MB_YESNO | MB_ICONQUESTION);
}

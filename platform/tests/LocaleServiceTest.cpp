/*
 * Checks which number format CLocaleService gives for a locale id, and how it turns a number typed
 * by the user into the invariant form. The ids tried give the Italian locale, except the invariant
 * one.
 */
#include "platform/LocaleService.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(LocaleServiceTest, EveryIdButInvariantIsItalian) {
    // Whatever the machine's default is.
    const QLocale previous;
    // With an American default, an id that fell back to it would print "1,234,567.50" and fail.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (long lcid : {LOCALE_SYSTEM, LOCALE_SYSTEM_DEFAULT, LOCALE_USER_DEFAULT, 0L, 0x0410L}) {
        SCOPED_TRACE(lcid);
        const QLocale& l = CLocaleService::For(lcid);
        EXPECT_EQ(l.language(), QLocale::Italian);
        EXPECT_EQ(l.toString(1234567.5, 'f', 2), "1.234.567,50");
        EXPECT_EQ(CLocaleService::DecimalSeparator(lcid), QChar(u','));
        EXPECT_EQ(CLocaleService::GroupSeparator(lcid), QChar(u'.'));
        EXPECT_EQ(CLocaleService::CurrencySymbol(lcid), QString::fromUtf8("€"));
    }
    // The default belongs to the whole process, so the other tests get theirs back.
    QLocale::setDefault(previous);
}

// The invariant locale still names a comma as its group separator, but does not write it: no
// grouping appears in "1234567.50".
TEST(LocaleServiceTest, InvariantHasPointAndNoGrouping) {
    const QLocale& l = CLocaleService::For(LOCALE_INVARIANT);
    EXPECT_EQ(l.toString(1234567.5, 'f', 2), "1234567.50");
    bool ok = false;
    EXPECT_DOUBLE_EQ(l.toDouble(QStringLiteral("1234.25"), &ok), 1234.25);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CLocaleService::DecimalSeparator(LOCALE_INVARIANT), QChar(u'.'));
    EXPECT_EQ(CLocaleService::GroupSeparator(LOCALE_INVARIANT), QChar(u','));
    EXPECT_EQ(CLocaleService::CurrencySymbol(LOCALE_INVARIANT), QString::fromUtf8("¤"));
}

TEST(LocaleServiceTest, TypedNumbersAreReadTheItalianWay) {
    // A comma is the decimal sign. A point groups when the digits fit: "1.234" is 1234 and
    // "1.234.567" is 1234567. A single point that cannot group is taken as decimal: "12.5" and
    // "1.2345" have the wrong number of digits after it, "0.250" starts with a zero. Mixed with a
    // comma, a badly placed point is refused, as in "1.23,4".
    const struct {
        const char* typed;
        const char* invariant; // nullptr: refused
    } cases[] = {
        {"1.234", "1234"},         {"1.234,50", "1234.50"}, {"1234,5", "1234.5"},  {"-0,5", "-0.5"},
        {" 12 ", "12"},            {"+7", "7"},             {"1.234.567", "1234567"}, {",5", "0.5"},
        {"12.5", "12.5"},          {"0.250", "0.250"},      {".5", "0.5"},         {"1.2345", "1.2345"},
        {"1,2,3", nullptr},        {"1.2.3", nullptr},      {"1.23,4", nullptr},   {"12a", nullptr},
        {"", nullptr},             {"-", nullptr},          {"1,", nullptr},       {"1 234", nullptr},
        {"--1", nullptr},          {"1e3", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A text no case expects, so a call that reports success without giving a result fails.
        QString invariant = QStringLiteral("unchanged");
        const bool ok = CLocaleService::ParseTypedNumber(QString::fromLatin1(c.typed), &invariant);
        EXPECT_EQ(ok, c.invariant != nullptr);
        if (c.invariant) {
            EXPECT_EQ(invariant, QString::fromLatin1(c.invariant));
        }
    }
}

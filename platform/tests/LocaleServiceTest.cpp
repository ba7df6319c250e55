#include "platform/LocaleService.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(LocaleServiceTest, EveryIdButInvariantIsItalian) {
    // Whatever the machine's default is.
    const QLocale previous;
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
    QLocale::setDefault(previous);
}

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

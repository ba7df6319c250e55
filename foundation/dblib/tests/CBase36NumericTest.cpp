/*
 * Checks that base 36 text becomes a 64-bit value and comes back, then the increment and padded
 * formatting built on that. A text or number is assigned to an object and read back through the
 * qint64 conversion, GetText or Format. Text with a character that is no digit gives -1, while
 * empty text counts as 0.
 */
#include "dblib/CBase36Numeric.h"

#include <gtest/gtest.h>

TEST(CBase36Numeric, ValueOfText) {
    struct Case {
        const char* text;
        qint64 value;
    };
    // A digit weighs 36 times the one to its right: "ZZ" is 35 * 36 + 35 = 1295, and seven Z give
    // 36^7 - 1.
    const Case cases[] = {
        {"0", 0},
        {"A", 10},
        {"a", 10},
        {"Z", 35},
        {"10", 36},
        {"ZZ", 1295},
        {"ZZZZZZZ", 78364164095LL},
        {"zzzzzzz", 78364164095LL},
        {"1 0", -1},
        {"-1", -1},
        {"AB_", -1},
        {"", 0},
    };
    for (const Case& c : cases) {
        CBase36Numeric n;
        n = c.text;
        EXPECT_EQ(static_cast<qint64>(n), c.value) << c.text;
    }
    // A letter outside ASCII is no digit either.
    CBase36Numeric accented;
    accented = QStringLiteral("À");
    EXPECT_EQ(static_cast<qint64>(accented), -1);
}

TEST(CBase36Numeric, TextOfValueRoundTrips) {
    CBase36Numeric n;
    n = 0;
    EXPECT_EQ(n.GetText(), QStringLiteral("0"));
    n = static_cast<qint64>(78364164095LL);
    EXPECT_EQ(n.GetText(), QStringLiteral("ZZZZZZZ"));
    // The last value is 36^12 - 1, twelve Z: one more Z would not fit a qint64.
    for (qint64 v : {1LL, 35LL, 36LL, 1295LL, 1296LL, 123456789LL, 4738381338321616895LL}) {
        n = v;
        EXPECT_EQ(static_cast<qint64>(n), v) << qPrintable(n.GetText());
    }
}

TEST(CBase36Numeric, NextArticleCode) {
    // The article dialogs: last code, += 1, Format(width).
    struct Case {
        const char* last;
        int width;
        const char* next;
    };
    // "ZZ" is 1295; adding 1 gives 1296, "100", which width 5 pads to "00100".
    const Case cases[] = {
        {"ZZ", 5, "00100"}, {"00009", 5, "0000A"},       {"0000z", 5, "00010"},
        {"", 3, "001"},     {"12345678", 5, "12345679"}, // Format never shortens
    };
    for (const Case& c : cases) {
        CBase36Numeric n;
        n = c.last;
        n += 1;
        EXPECT_EQ(n.Format(c.width), QString::fromLatin1(c.next)) << c.last;
        // Read after Format, because the object keeps the padded text.
        EXPECT_EQ(static_cast<QString>(n), QString::fromLatin1(c.next)) << c.last;
    }
}

TEST(CBase36Numeric, DigitConversions) {
    EXPECT_EQ(CBase36Numeric::ConvertDigit('0'), 0);
    EXPECT_EQ(CBase36Numeric::ConvertDigit('9'), 9);
    EXPECT_EQ(CBase36Numeric::ConvertDigit('A'), 10);
    EXPECT_EQ(CBase36Numeric::ConvertDigit('z'), 35);
    EXPECT_EQ(CBase36Numeric::ConvertDigit(' '), -1);
    EXPECT_EQ(CBase36Numeric::ConvertDigit('-'), -1);
    EXPECT_EQ(CBase36Numeric::ConvertInt(10), 'A');
    EXPECT_EQ(CBase36Numeric::ConvertInt(36), '0');
    // ConvertInt wraps at 36: 71 - 36 = 35, the digit Z.
    EXPECT_EQ(CBase36Numeric::ConvertInt(71), 'Z');
}

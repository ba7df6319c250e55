/*
 * Tests the decimal type's arithmetic, rounding, text and number conversions, comparison and
 * memory layout, mostly through tables of cases run in a loop. The operands are usually parsed
 * from invariant-locale text, and results are printed back with their trailing zeros, so one text
 * comparison checks both value and scale. Where text is too coarse, as with the sign of zero or a
 * value that must survive a failed operation, the tests compare raw bytes or ask for the sign. The
 * replaced global allocation operators feed one shared counter, which the last test reads before
 * and after a calculation.
 */
#include "dblib/Decimal.h"
#include "dblib/DecimalException.h"
#include "platform/LocaleService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <type_traits>

// Counts every allocation of the test program, to show that Decimal never allocates.
namespace {
// Constant-initialised, so it is ready before any dynamic initialiser, such as a test
// registration, allocates. It is atomic because operator new can be called from several threads.
std::atomic<long> g_allocations{0};
}

// Replaces the global operator for the whole test executable, not only for this file. The standard
// array form forwards here by default, so it is counted too.
void* operator new(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would look like exhausted memory; asking for one byte gives
    // an empty request a real pointer.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Must use free, because the replaced operator new takes its memory from malloc.
void operator delete(void* p) noexcept {
    std::free(p);
}
// The compiler may call this sized form when it knows the object's size. It has to release memory
// the same way as the unsized one; free does not need the size.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// 2^96 - 1, the largest whole number that 96 bits hold. Its last digit is odd, which decides how
// ties at the limit round.
const QString kMax = QStringLiteral("79228162514264337593543950335");

// Text that is not a number gives 0 without an error, so a typing mistake in a table shows up as a
// wrong result rather than as a failed parse.
Decimal inv(const char* text) {
    return Decimal(QString::fromLatin1(text), LOCALE_INVARIANT);
}
// No thousands separators, but trailing zeros are kept: 3.0 and 3.00 give different texts. A
// negative zero prints without its sign, so this cannot tell it from a positive one.
QString text(const Decimal& d) {
    return d.ToString2(LOCALE_INVARIANT, false);
}

// Expects the operation to throw DecimalException with the cause.
void expectThrows(const std::function<void()>& op, DecimalException::Cause cause) {
    // Only DecimalException is caught here; an exception of another type leaves the helper and
    // fails the test through the framework.
    try {
        op();
        // Reached only if the operation returned normally. The failure is recorded without
        // throwing, so the remaining cases still run.
        ADD_FAILURE() << "no exception";
    } catch (const DecimalException& e) {
        EXPECT_EQ(e.GetCause(), cause);
        EXPECT_FALSE(e.GetErrorMessage().isEmpty());
    }
}

struct BinaryCase {
    const char* l;
    char op;
    const char* r;
    const char* result; // with exactly the result's scale
};

// Takes the left operand by value because %= changes it. Every character other than the four
// listed means remainder; the table uses '%'.
Decimal apply(Decimal l, char op, const Decimal& r) {
    switch (op) {
    case '+':
        return l + r;
    case '-':
        return l - r;
    case '*':
        return l * r;
    case '/':
        return l / r;
    default:
        return l %= r;
    }
}

TEST(DecimalTest, ArithmeticGivesTheValueAndTheScaleOfOleDecimals) {
    const BinaryCase cases[] = {
        // sums keep the larger scale
        {"1.5", '+', "1.50", "3.00"},
        {"0.1", '+', "0.2", "0.3"},
        {"1.5", '-', "1.5", "0.0"},
        {"1.00", '-', "2", "-1.00"},
        {"-2.25", '+', "1.5", "-0.75"},
        {"0.0000000000000000000000000001", '+', "1", "1.0000000000000000000000000001"},
        // a sum wider than 96 bits loses decimals (ties to even), not the whole digits
        {"79228162514264337593543950335", '+', "-0.4", "79228162514264337593543950335"},
        {"79228162514264337593543950334", '+', "0.5", "79228162514264337593543950334"},
        {"7922816251426433759354395033.4", '+', "0.05", "7922816251426433759354395033.4"},
        {"7922816251426433759354395033.5", '+', "0.05", "7922816251426433759354395034"},
        // products add the scales, then drop what does not fit
        {"2.5", '*', "1.20", "3.000"},
        {"-3", '*', "0.5", "-1.5"},
        {"79228162514264337593543950335", '*', "0.1", "7922816251426433759354395033.5"},
        {"1.0000000000000000000000000001", '*', "1.0000000000000000000000000001",
         "1.0000000000000000000000000002"},
        {"0.0000000000000001", '*', "0.0000000000000001", "0.0000000000000000000000000000"},
        {"0.3333333333333333333333333333", '*', "1.5", "0.5000000000000000000000000000"},
        // quotients: exact ones keep the dividend's scale, others as many decimals as fit
        {"10.00", '/', "2", "5.00"},
        {"7", '/', "2", "3.5"},
        {"1", '/', "4", "0.25"},
        {"1", '/', "0.25", "4"},
        {"-7.5", '/', "2.5", "-3"},
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"10", '/', "3", "3.3333333333333333333333333333"},
        {"100", '/', "3", "33.333333333333333333333333333"},
        {"-1", '/', "8", "-0.125"},
        {"79228162514264337593543950335", '/', "79228162514264337593543950335", "1"},
        {"1", '/', "79228162514264337593543950335", "0.0000000000000000000000000000"},
        // remainder of the whole numbers (rounded ties to even), scale 0
        {"7.6", '%', "2", "0"},
        {"7.4", '%', "2", "1"},
        {"-7", '%', "2", "-1"},
        {"2.5", '%', "2", "0"},
        {"3.5", '%', "3", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.l).arg(c.op).arg(c.r).toStdString());
        EXPECT_EQ(text(apply(inv(c.l), c.op, inv(c.r))), QString::fromLatin1(c.result));
    }
}

TEST(DecimalTest, OverflowAndDivisionByZeroThrowAndLeaveTheValue) {
    const Decimal max(kMax, LOCALE_INVARIANT);
    // Some causes come from rounding. max + 0.5 is a tie whose even neighbour is 2^96, one too
    // large. max % 0.4 divides by zero because 0.4 rounds to 0 first. Round3(2) on max would have
    // to append two zeros, which needs max * 100.
    const struct {
        const char* what;
        std::function<void(Decimal&)> op;
        DecimalException::Cause cause;
    } cases[] = {
        {"max + 1", [](Decimal& d) { d += Decimal(1); }, DecimalException::Overflow},
        {"max + 0.5 rounds up", [](Decimal& d) { d += inv("0.5"); }, DecimalException::Overflow},
        {"-max - 1", [](Decimal& d) { d = d.Negative() - Decimal(1); }, DecimalException::Overflow},
        {"max * 2", [](Decimal& d) { d *= Decimal(2); }, DecimalException::Overflow},
        {"max * max", [max](Decimal& d) { d *= max; }, DecimalException::Overflow},
        {"max / 0.1", [](Decimal& d) { d /= inv("0.1"); }, DecimalException::Overflow},
        {"max++", [](Decimal& d) { d++; }, DecimalException::Overflow},
        {"max / 0", [](Decimal& d) { d /= Decimal(0); }, DecimalException::DivideByZero},
        {"max / 0.000", [](Decimal& d) { d /= inv("0.000"); }, DecimalException::DivideByZero},
        {"max % 0.4", [](Decimal& d) { d %= inv("0.4"); }, DecimalException::DivideByZero},
        {"max with 2 decimals", [](Decimal& d) { d.Round3(2); }, DecimalException::Overflow},
        {"long of max", [](Decimal& d) { (void)static_cast<long>(d); }, DecimalException::Overflow},
        {"currency of max", [](Decimal& d) { (void)static_cast<CY>(d); }, DecimalException::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh maximum, so a case that did change its operand could not
        // disturb the next one.
        Decimal d = max;
        Decimal before = d;
        expectThrows([&] { c.op(d); }, c.cause);
        // Compares all the bytes, because == ignores the scale and would miss a value that was
        // rescaled before the throw.
        EXPECT_EQ(std::memcmp(&d, &before, sizeof d), 0)
            << d.ToString2(LOCALE_INVARIANT, false).toStdString();
    }
    // Small operands leave the zero divisor as the only possible cause.
    expectThrows([] { Decimal(1) / Decimal(0); }, DecimalException::DivideByZero);
}

TEST(DecimalTest, Round3RoundsHalfAwayFromZeroAndMakeRoundTiesToEven) {
    // 2.345 to two decimals is a tie: away from zero gives 2.35, to even gives 2.34, while 0.015
    // gives 0.02 both ways. 2.3449 must stay 2.34, which rounding digit by digit (2.345, then
    // 2.35) would get wrong. A negative count acts as 0, and Round3 caps 30 at 28.
    const struct {
        const char* value;
        int n;
        const char* round3;
        const char* makeRound;
    } cases[] = {
        {"2.345", 2, "2.35", "2.34"},
        {"-2.345", 2, "-2.35", "-2.34"},
        {"2.3449", 2, "2.34", "2.34"},
        {"0.005", 2, "0.01", "0.00"},
        {"-0.005", 2, "-0.01", "0.00"},
        {"0.015", 2, "0.02", "0.02"},
        {"2.5", 0, "3", "2"},
        {"3.5", 0, "4", "4"},
        {"-2.5", 0, "-3", "-2"},
        {"9.995", 2, "10.00", "10.00"},
        {"1234.5678", -1, "1235", "1235"},
        {"0.3333333333333333333333333333", 27, "0.333333333333333333333333333",
         "0.333333333333333333333333333"},
        {"7922816251426433759354395033.5", 0, "7922816251426433759354395034", "7922816251426433759354395034"},
        {"7922816251426433759354395032.5", 0, "7922816251426433759354395033", "7922816251426433759354395032"},
        // Round3 pads to exactly n decimals (at most 28); MakeRound leaves fewer decimals alone
        {"7", 2, "7.00", "7"},
        {"2.5", 2, "2.50", "2.5"},
        {"1.5", 30, "1.5000000000000000000000000000", "1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 to %2").arg(c.value).arg(c.n).toStdString());
        // Round3 changes the object it is called on, so each check parses its own value.
        EXPECT_EQ(text(inv(c.value).Round3(c.n)), QString::fromLatin1(c.round3));
        EXPECT_EQ(text(inv(c.value).Round(c.n)), QString::fromLatin1(c.makeRound));
    }
    // A default-constructed value is a zero with 15 decimals, so here Round3 has to shorten it,
    // not pad it.
    EXPECT_EQ(text(Decimal().Round3(2)), "0.00");
}

// Rounding to the scale a value already has must do nothing at all. For -0.00 this includes
// keeping the sign, which the printed text would not reveal.
TEST(DecimalTest, Round3AtTheCurrentScaleLeavesEveryByte) {
    Decimal values[] = {inv("2.349"), inv("-0.00"), inv("12")};
    values[0].wReserved = 0x1234; // not part of the value, yet untouched
    for (const Decimal& v : values) {
        // The type is trivially copyable, so the copy carries the reserved field along and the
        // byte comparison covers it.
        Decimal d = v;
        d.Round3(v.scale);
        EXPECT_EQ(std::memcmp(&d, &v, sizeof d), 0);
    }
}

// The two ways to parse differ on text that is not a number: the constructor gives 0 with scale 0,
// while FromString returns false and leaves its target as it was. The locale decides what a point
// means: "1.5" is 1.5 in the invariant locale and 15 in the system's.
TEST(DecimalTest, TextToValueKeepsTheWrittenDecimals) {
    const struct {
        const char* input;
        long locale;
        const char* invariant; // ToString2(127, false); nullptr: not a number
        int scale;
    } cases[] = {
        {"12.50", LOCALE_INVARIANT, "12.50", 2},
        {"12.5", LOCALE_INVARIANT, "12.5", 1},
        {"-0.050", LOCALE_INVARIANT, "-0.050", 3},
        {"+7", LOCALE_INVARIANT, "7", 0},
        {" 1,234.5 ", LOCALE_INVARIANT, "1234.5", 1},
        {".5", LOCALE_INVARIANT, "0.5", 1},
        {"1.234,50", LOCALE_SYSTEM, "1234.50", 2},
        {"1,5", LOCALE_SYSTEM, "1.5", 1},
        {"1.5", LOCALE_SYSTEM, "15", 0}, // '.' groups thousands in Italian
        {"79228162514264337593543950335", LOCALE_INVARIANT, "79228162514264337593543950335", 0},
        {"-79228162514264337593543950335", LOCALE_INVARIANT, "-79228162514264337593543950335", 0},
        {"0.0000000000000000000000000001", LOCALE_INVARIANT, "0.0000000000000000000000000001", 28},
        {"0.00000000000000000000000000015", LOCALE_INVARIANT, "0.0000000000000000000000000002", 28},
        {"", LOCALE_INVARIANT, nullptr, 0},
        {"abc", LOCALE_INVARIANT, nullptr, 0},
        {"1.2.3", LOCALE_INVARIANT, nullptr, 0},
        {"--1", LOCALE_INVARIANT, nullptr, 0},
        {"1e5", LOCALE_INVARIANT, nullptr, 0},
        {"12.5", 1040, "125", 0}, // any other id: the system's locale
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const Decimal d(QString::fromLatin1(c.input), c.locale);
        EXPECT_EQ(text(d), c.invariant ? QString::fromLatin1(c.invariant) : QStringLiteral("0"));
        EXPECT_EQ(d.scale, c.scale);

        // The start value has a decimal of its own, so a failed parse that reset only the scale
        // would show as 42 or 420 instead of 42.0.
        Decimal target = inv("42.0");
        EXPECT_EQ(target.FromString(QString::fromLatin1(c.input), c.locale), c.invariant != nullptr);
        EXPECT_EQ(text(target), c.invariant ? QString::fromLatin1(c.invariant) : QStringLiteral("42.0"));
    }
    // The wide-string constructor gets no locale here and reads the Italian form, with a point for
    // thousands and a comma for decimals.
    EXPECT_EQ(text(Decimal(L"-1.234,5")), "-1234.5");
    EXPECT_EQ(text(Decimal(L"x")), "0");
}

TEST(DecimalTest, TextTooLargeIsReportedNotZero) {
    // One more than the maximum. Text that is a number but does not fit throws, unlike text that
    // is no number, which becomes 0.
    expectThrows([] { Decimal(QStringLiteral("79228162514264337593543950336"), LOCALE_INVARIANT); },
                 DecimalException::Overflow);
    expectThrows([] { Decimal(L"100000000000000000000000000000"); }, DecimalException::Overflow);
    Decimal d(5);
    // FromString reports the overflow through its result instead of throwing, and the old value
    // stays.
    EXPECT_FALSE(d.FromString(QStringLiteral("99999999999999999999999999999999"), LOCALE_INVARIANT));
    EXPECT_EQ(text(d), "5");
}

// ToString2 keeps the trailing zeros and groups on request; ToString drops them and does not
// group. The -123 row checks that no separator follows the sign, and 999.999 that decimals are not
// grouped.
TEST(DecimalTest, ValueToText) {
    const struct {
        const char* value;
        long locale;
        bool group;
        const char* toString2;
        const char* toString;
    } cases[] = {
        {"1234567.50", LOCALE_INVARIANT, true, "1,234,567.50", "1234567.5"},
        {"-1234", LOCALE_INVARIANT, true, "-1,234", "-1234"},
        {"-123", LOCALE_INVARIANT, true, "-123", "-123"},
        {"-123456", LOCALE_INVARIANT, true, "-123,456", "-123456"},
        {"1000", LOCALE_INVARIANT, true, "1,000", "1000"},
        {"999.999", LOCALE_INVARIANT, true, "999.999", "999.999"},
        {"-1234.50", LOCALE_INVARIANT, false, "-1234.50", "-1234.5"},
        {"-1234.50", LOCALE_SYSTEM, true, "-1.234,50", "-1234,5"},
        {"-1234.50", LOCALE_SYSTEM, false, "-1234,50", "-1234,5"},
        {"0.05", LOCALE_SYSTEM, true, "0,05", "0,05"},
        {"-0.00", LOCALE_INVARIANT, true, "0.00", "0"},
        {"100", LOCALE_INVARIANT, false, "100", "100"},
        {"79228162514264337593543950335", LOCALE_INVARIANT, true, "79,228,162,514,264,337,593,543,950,335",
         "79228162514264337593543950335"},
        {"-7.9228162514264337593543950335", LOCALE_SYSTEM, true, "-7,9228162514264337593543950335",
         "-7,9228162514264337593543950335"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const Decimal d = inv(c.value);
        EXPECT_EQ(d.ToString2(c.locale, c.group), QString::fromLatin1(c.toString2));
        EXPECT_EQ(d.ToString(c.locale), QString::fromLatin1(c.toString));
    }
    EXPECT_EQ(Decimal().ToString2(LOCALE_INVARIANT, false), "0.000000000000000");
    // The tie goes away from zero, as in Round3; to even would give 1.234,56.
    EXPECT_EQ(inv("1234.565").ToRoundedString(2, LOCALE_SYSTEM, true), "1.234,57");
    // Rounding leaves a zero, and its minus sign must not reach the text.
    EXPECT_EQ(inv("-0.004").ToRoundedString(2, LOCALE_INVARIANT, false), "0.00");
}

// What the program stores in a number text: never more decimals than the database accepts.
TEST(DecimalTest, StoredTextKeepsAtMostSixDecimals) {
    const struct {
        Decimal value;
        const char* stored;
    } cases[] = {
        {Decimal(10) / Decimal(3), "3.333333"},
        {Decimal(-20) / Decimal(3), "-6.666667"},
        {inv("0.0123455"), "0.012346"},
        {inv("12.50"), "12.50"},
        {inv("0.012345"), "0.012345"},
        {Decimal(1000), "1000"},
        {Decimal(), "0.000000"},
        {inv("-0.0000004"), "0.000000"},
        {inv("999999999999.9999994"), "999999999999.999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(c.value.ToStoredString(), QString::fromLatin1(c.stored));
        // Reading a stored text and storing it again must give the same text, so repeated load and
        // save cycles do not shift a number.
        EXPECT_EQ(Decimal(c.value.ToStoredString(), LOCALE_INVARIANT).ToStoredString(), c.value.ToStoredString());
    }
}

// A double is taken with 15 significant digits and a float with 7, which removes the binary tail:
// 123456789.123456789 keeps nine whole digits and six decimals. Values too small for 28 decimals,
// such as 1e-30, become 0.
TEST(DecimalTest, ConversionsFromAndToBinaryNumbers) {
    const struct {
        double value;
        const char* expected;
    } doubles[] = {
        {0.1, "0.1"},
        {12.5, "12.5"},
        {-2.5, "-2.5"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789.123456789, "123456789.123457"},
        {1e20, "100000000000000000000"},
        {1.5e-20, "0.000000000000000000015"},
        {1e-30, "0"},
        {-0.0, "0"},
        {7.9e28, "79000000000000000000000000000"},
    };
    for (const auto& c : doubles) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(text(Decimal(c.value)), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(text(Decimal(0.1f)), "0.1");
    EXPECT_EQ(text(Decimal(1.0f / 3)), "0.3333333");
    // 8e28 is just above the maximum, whereas 7.9e28 in the table still fits. Infinity and NaN are
    // reported as overflow too. The braces in the lambda matter: Decimal(bad); with parentheses
    // would declare a variable named bad instead of converting the value.
    for (double bad : {8e28, -1e300, std::numeric_limits<double>::infinity(), std::nan("")})
        expectThrows([bad] { Decimal{bad}; }, DecimalException::Overflow);

    EXPECT_EQ(static_cast<double>(inv("12.34")), 12.34);
    EXPECT_DOUBLE_EQ(static_cast<double>(inv("-0.000000000000000000000000001")), -1e-27);
    EXPECT_EQ(static_cast<double>(Decimal(kMax, LOCALE_INVARIANT)), 79228162514264337593543950335.0);
    EXPECT_EQ(static_cast<float>(inv("0.5")), 0.5f);

    // Conversion to long rounds ties to even, so 2.5 gives 2 and 3.5 gives 4. CY counts
    // ten-thousandths in 64 bits: 1.23456 is 12345.6 units and becomes 12346, and 0.00015 is 1.5
    // units and becomes 2.
    const struct {
        const char* value;
        long rounded;
        long long currency;
    } whole[] = {
        {"2.5", 2, 25000},
        {"3.5", 4, 35000},
        {"-2.5", -2, -25000},
        {"1.23456", 1, 12346},
        {"0.00005", 0, 0},
        {"0.00015", 0, 2},
        {"-9223372036854775808", std::numeric_limits<long>::min(), 0},
    };
    for (const auto& c : whole) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(static_cast<long>(inv(c.value)), c.rounded);
        // A zero in the currency column means no currency check. The smallest long needs this,
        // since 10000 times its value does not fit in CY.
        if (c.currency) {
            EXPECT_EQ(static_cast<CY>(inv(c.value)).int64, c.currency);
        }
    }
    // The value lies below the limit plus one, but the tie rounds to the even 9223372036854775808,
    // which a long cannot hold.
    expectThrows([] { (void)static_cast<long>(inv("9223372036854775807.5")); }, DecimalException::Overflow);
    expectThrows([] { (void)static_cast<CY>(inv("922337203685478")); }, DecimalException::Overflow);

    // A char is taken as a small number, not as a character or digit.
    EXPECT_EQ(text(Decimal(static_cast<char>(-5))), "-5");
    EXPECT_EQ(text(Decimal(static_cast<unsigned short>(65535))), "65535");
    EXPECT_EQ(text(Decimal(std::numeric_limits<long>::min())), "-9223372036854775808");
    // The top bit is set, so a detour through a signed type would give -1.
    EXPECT_EQ(text(Decimal(std::numeric_limits<unsigned long long>::max())), "18446744073709551615");
}

TEST(DecimalTest, ComparisonIgnoresScaleAndSignOfZero) {
    // The operands must be brought to a common scale without losing digits. The maximum against a
    // one with 28 decimals would need far more than 96 bits when scaled up, and rounding
    // 0.1000000000000000000000000001 down would make it equal to 0.1.
    const struct {
        const char* l;
        const char* r;
        int expected;
    } cases[] = {
        {"1.5", "1.50", 0},
        {"0", "-0.00", 0},
        {"-1", "0", -1},
        {"-1", "-2", 1},
        {"0.1", "0.1000000000000000000000000001", -1},
        {"79228162514264337593543950335", "1.0000000000000000000000000000", 1},
        {"-79228162514264337593543950335", "-7.9228162514264337593543950335", -1},
        {"10", "9.99", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 vs %2").arg(c.l, c.r).toStdString());
        const Decimal l = inv(c.l), r = inv(c.r);
        // One expected sign drives all six operators, so they cannot contradict each other on any
        // row.
        EXPECT_EQ(l == r, c.expected == 0);
        EXPECT_EQ(l != r, c.expected != 0);
        EXPECT_EQ(l < r, c.expected < 0);
        EXPECT_EQ(l > r, c.expected > 0);
        EXPECT_EQ(l <= r, c.expected <= 0);
        EXPECT_EQ(l >= r, c.expected >= 0);
    }
}

TEST(DecimalTest, SignsAndWholeParts) {
    // Zero can carry a sign: it still counts as zero, yet IsNegative reports the sign. Negative
    // flips it on a zero as well.
    const Decimal negativeZero = inv("-0.00");
    EXPECT_TRUE(negativeZero.IsZero());
    EXPECT_TRUE(negativeZero.IsNegative());
    EXPECT_TRUE(inv("0.00").IsZero());
    EXPECT_FALSE(inv("0.00").IsNegative());
    EXPECT_TRUE(Decimal(0).Negative().IsNegative());

    // Integer goes down to the next whole number and Fixed cuts the decimals off, so they differ
    // only for negative fractions: -2.5 gives -3 and -2. Both return scale 0, while Absolute and
    // Negative keep the scale.
    const struct {
        const char* value;
        const char* integer;
        const char* fixed;
        const char* absolute;
        const char* negative;
    } cases[] = {
        {"-2.5", "-3", "-2", "2.5", "2.5"},
        {"2.5", "2", "2", "2.5", "-2.5"},
        {"-2.000", "-2", "-2", "2.000", "2.000"},
        {"0.99", "0", "0", "0.99", "-0.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const Decimal d = inv(c.value);
        EXPECT_EQ(text(d.Integer()), QString::fromLatin1(c.integer));
        EXPECT_EQ(text(d.Fixed()), QString::fromLatin1(c.fixed));
        EXPECT_EQ(text(d.Absolute()), QString::fromLatin1(c.absolute));
        EXPECT_EQ(text(d.Negative()), QString::fromLatin1(c.negative));
        EXPECT_EQ(text(d), QString::fromLatin1(c.value)); // the copies leave the value alone
    }

    // The postfix forms return the old value: d++ yields 1.5 and leaves 2.5, --d yields 1.5, and
    // d-- yields 1.5 and leaves 0.5.
    Decimal d = inv("1.5");
    EXPECT_EQ(text(d++), "1.5");
    EXPECT_EQ(text(d), "2.5");
    EXPECT_EQ(text(--d), "1.5");
    EXPECT_EQ(text(d--), "1.5");
    EXPECT_EQ(text(d), "0.5");
}

TEST(DecimalTest, IsAPlainSixteenByteValueThatNeverAllocates) {
    // These properties let a value be copied and compared as 16 raw bytes, as the memcmp checks
    // above do.
    static_assert(sizeof(Decimal) == 16);
    static_assert(std::is_trivially_copyable_v<Decimal>);
    static_assert(std::is_standard_layout_v<Decimal>);

    // The counter sees allocations that go through operator new.
    static void* volatile sink;
    // First proves that the counter works with one known allocation; without this, a count of zero
    // further down would mean nothing.
    long before = g_allocations.load();
    sink = ::operator new(8);
    ::operator delete(sink);
    ASSERT_EQ(g_allocations.load() - before, 1);

    // Parsed before the counter is read again, because building the QString arguments may
    // allocate.
    const Decimal price = inv("12.345"), quantity = inv("3.5"), rate = inv("0.22");
    Decimal total(0);
    before = g_allocations.load();
    for (int i = 0; i < 1000; ++i) {
        // One pass: 12.345 * 3.5 = 43.2075, rounded to 43.21; with 22 percent added 52.7162; a
        // third is 17.57 after rounding and 17.6 to one decimal. With the -0.5 and +1 at the end,
        // the total grows by 18.1.
        Decimal line = price * quantity;
        line.Round3(2);
        line += line * rate;
        line /= Decimal(3);
        line.Round3(2).MakeRound(1);
        total += line;
        if (total > Decimal(1000000))
            total %= Decimal(7);
        total = total - Decimal(0.5) + Decimal(1L);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    // Uses the total, so the loop's work has a visible result.
    EXPECT_FALSE(total.IsZero());
}

} // namespace

/*
 * Feeds formulas as text to a calculator and checks the text it answers, its success flag and its
 * error message. The answer's form shows the type of the result: a real has fifteen decimals, an
 * integer none, a string stands without quotes. Variables set by one evaluation stay in the object
 * for the next, so most tests take a fresh calculator for each formula. Nesting has a limit, and
 * going past it is an ordinary error after which the same object still works.
 */
#include "dblib/CCalculator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(CCalculatorTest, ValuesOperatorsAndPrecedence) {
    // "&" binds tighter than "|", so "1 | 0 & 0" is 1 | (0 & 0) = 1. Logic works on the integer
    // part: 0.5 counts as 0, hence "!0.5" is 1. Comparison of reals is exact, with no tolerance. A
    // string next to "+" makes it a concatenation, while the other arithmetic operators read
    // strings as numbers, and "abc" as 0.
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"2 + 3 * 4", "14.000000000000000"},
        {"(2+3)*4", "20.000000000000000"},
        {"10 - 2 - 3", "5.000000000000000"},
        {"2 * 3 / 4", "1.500000000000000"},
        {"7/2", "3.500000000000000"},
        {"1 -2", "-1.000000000000000"},
        {"3 - -2", "5.000000000000000"},
        {"-(2)", "-2.000000000000000"},
        {"1.5e2 + 1", "151.000000000000000"},
        {".5 + 5.", "5.500000000000000"},
        {"  2  ", "2.000000000000000"},
        // comparisons and logic give integers
        {"(1>0)+(2>1)", "2"},
        {"1 | 0 & 0", "1"},
        {"(1 | 0) & 0", "0"},
        {"1 <= 2", "1"},
        {"2 >= 3", "0"},
        {"2 > 1 == 1", "1"},
        {"1 != 1", "0"},
        {"0.1 + 0.2 == 0.3", "0"},
        {"!0", "1"},
        {"!(2>1)", "0"},
        {"!0.5", "1"},
        {"0.5 & 1", "0"},
        {"-(1>0)", "-1"},
        {"(1>0) / (1>0) * 7", "7.000000000000000"},
        // strings
        {"\"ab\" + \"cd\"", "abcd"},
        {"\"ab\" < \"b\"", "1"},
        {"\"abc\" == \"abc\"", "1"},
        {"\"ab\" + 1", "ab1.000000000000000"},
        {"(1>0) + \"x\"", "1x"},
        {"\"3\" - \"1\"", "2"},
        {"\"2.5\" * 2", "5.000000000000000"},
        {"\"abc\" * 2", "0.000000000000000"},
        {"-\"5\"", "-5"},
        {"\"a\\\"b\\\\c\"", "a\"b\\c"},
        {"\"x\\ny\"", "x\ny"},
        {"\"a\\qb\"", "a\\qb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CCalculator calc;
        EXPECT_EQ(calc.eval(c.text), c.result);
        EXPECT_TRUE(calc.isEvalOK());
    }
}

TEST(CCalculatorTest, FailuresGiveTheRestOfTheText) {
    // The message starts at the first part that could not be used: in "1+" the operator has no
    // right operand, so it is left over too. For an empty text the message is empty, and only
    // isEvalOK tells the failure.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1+", "+"},
        {"2 3", "3"},
        {"(1", "(1"},
        {"y * 2", "y * 2"}, // unknown variable
        {"1 & & 2", "& & 2"},
        {"1 = 2", "= 2"},
        {"\"open", "\"open"},
        {"1e999", "1e999"},
        {"", ""},
        // divisions by zero, real and integer
        {"1/0", "Divisione per zero"},
        {"(1>0) / (1<0)", "Divisione per zero"},
        {"\"a\" / \"b\"", "Divisione per zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CCalculator calc;
        EXPECT_EQ(calc.eval(c.text), "");
        EXPECT_FALSE(calc.isEvalOK());
        EXPECT_EQ(calc.getErrorMessage(), c.message);
    }
}

TEST(CCalculatorTest, VariablesLiveAcrossEvaluations) {
    CCalculator calc;
    EXPECT_EQ(calc.eval("set x = 4"), "4.000000000000000");
    EXPECT_EQ(calc.eval("x*2"), "8.000000000000000");
    EXPECT_EQ(calc.eval("set x = x + 1"), "5.000000000000000");
    // a new name starts as the integer 0
    EXPECT_EQ(calc.eval("set n = n + (1>0)"), "1");
    // The name n holds the integer 1, so it joins the string as "1"; x is a real and brings its
    // fifteen decimals.
    EXPECT_EQ(calc.eval("set s_1 = \"a\" + n"), "a1");
    EXPECT_EQ(calc.eval("s_1 + x"), "a15.000000000000000");
    EXPECT_EQ(calc.eval("setx"), "");
    EXPECT_FALSE(calc.isEvalOK());
    // The failed evaluation before has not touched the variables, and this success sets isEvalOK
    // back to true.
    EXPECT_EQ(calc.eval("x"), "5.000000000000000");
    EXPECT_TRUE(calc.isEvalOK());

    // Variables belong to one object: x is unknown here.
    CCalculator other;
    EXPECT_EQ(other.eval("x"), "");
}

} // namespace

TEST(CCalculatorTest, NestingIsLimitedAndReportedLikeAnyEvaluationError) {
    const int limit = CCalculator::MaxNesting;
    auto parens = [](int n) { return std::string(n, '(') + "7" + std::string(n, ')'); };
    // A parenthesis, a "-" and a "!" each cost one level. With the limit at 200, "-(" plus 198
    // parentheses is 1 + 1 + 198 = 200 and passes; "!" plus 200 is 201 and fails.
    const struct {
        std::string text;
        bool ok;
    } cases[] = {
        {parens(limit), true},
        {std::string(limit + 1, '-') + "7", true}, // the last "-" belongs to the number
        {"-(" + parens(limit - 2) + ")", true},
        {parens(limit + 1), false},
        {std::string(limit + 2, '-') + "7", false},
        {"!" + parens(limit), false},
        {parens(5000), false},
        {std::string(100000, '-') + "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20) + "... (" + std::to_string(c.text.size()) + " characters)");
        CCalculator calc;
        const std::string value = calc.eval(c.text);
        EXPECT_EQ(calc.isEvalOK(), c.ok);
        if (c.ok) {
            // The absolute value, because an odd number of minus signs gives -7.
            EXPECT_EQ(std::abs(std::stod(value)), 7.0) << value;
        } else {
            // The text spells out the limit, so a change of MaxNesting needs a change here as
            // well.
            EXPECT_EQ(calc.getErrorMessage(), "Formula troppo annidata: oltre 200 livelli");
        }
        // The calculator works on after a refused text.
        EXPECT_EQ(std::stod(calc.eval("1+2")), 3.0);
    }
}

#pragma once
// The OLE Automation decimal operations on our own 96-bit arithmetic, with the
// platform's results, result scales and rounding (ties to even where it rounds):
// sums keep the larger scale, products add the scales, quotients keep as many decimals
// as fit; a result wider than 96 bits or 28 decimals loses its last digits first and
// overflows only when even a whole number does not fit. `out` may be an operand.
#include "dblib/OleTypes.h"
#include <QChar>
#include <QString>
#include <QStringView>

class DecimalArithmetic {
public:
    enum Status {
        Ok = 0,
        Overflow,
        DivideByZero,
        BadText,
    };

    static Status Add(const DECIMAL& l, const DECIMAL& r, DECIMAL& out);
    static Status Sub(const DECIMAL& l, const DECIMAL& r, DECIMAL& out);
    static Status Mul(const DECIMAL& l, const DECIMAL& r, DECIMAL& out);
    static Status Div(const DECIMAL& l, const DECIMAL& r, DECIMAL& out);
    // Integer remainder: both operands rounded to whole numbers (ties to even) first.
    static Status Mod(const DECIMAL& l, const DECIMAL& r, DECIMAL& out);

    static void Abs(const DECIMAL& in, DECIMAL& out);
    static void Neg(const DECIMAL& in, DECIMAL& out);
    static void Int(const DECIMAL& in, DECIMAL& out); // towards minus infinity, scale 0
    static void Fix(const DECIMAL& in, DECIMAL& out); // towards zero, scale 0
    // To `decimals` decimals, ties to even; a value with fewer decimals is unchanged.
    static void Round(const DECIMAL& in, int decimals, DECIMAL& out);
    // To exactly `decimals` decimals (clamped to 0-28), ties away from zero; a value with
    // fewer decimals gains trailing zeros (Overflow when they do not fit).
    static Status RoundHalfAway(const DECIMAL& in, int decimals, DECIMAL& out);

    // -1, 0 or 1 as l is less than, equal to or greater than r (0 and -0 are equal).
    static int Cmp(const DECIMAL& l, const DECIMAL& r);

    static void FromInt64(long long value, DECIMAL& out);
    static void FromUInt64(unsigned long long value, DECIMAL& out);
    // The double rounded to `digits` significant digits (7 for float, 15 for double), then
    // without trailing zeros. Overflow for infinities, NaN and values beyond the range.
    static Status FromDouble(double value, int digits, DECIMAL& out);
    static double ToDouble(const DECIMAL& in);
    // Rounded to a whole number, ties to even.
    static Status ToInt64(const DECIMAL& in, long long& out);
    static Status ToCurrency(const DECIMAL& in, CY& out);

    // Parses a sign, digits with group separators in the whole part, one decimal separator
    // and decimals, with blanks around. `decimals` receives the number of digits written
    // after the decimal separator. Digits beyond what fits are rounded off (ties to even).
    static Status FromText(QStringView text, QChar decimalSep, QChar groupSep, DECIMAL& out,
                           int* decimals = nullptr);
    // The value as the platform writes it: minus sign, whole digits and the decimals
    // without trailing zeros; zero (of either sign) is "0".
    static QString ToText(const DECIMAL& in, QChar decimalSep);
    // The value with exactly `scale` decimals, the whole digits grouped in thousands when asked.
    static QString ToFixedText(const DECIMAL& in, QChar decimalSep, QChar groupSep, bool group);
};

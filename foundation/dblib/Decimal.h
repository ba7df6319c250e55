#pragma once
// The fixed-point number of the system: every amount, price, quantity, discount and rate
// is held, computed, rounded and written with it. It is the 16-byte DECIMAL itself (no
// other member, no heap memory, no virtual function) and is copied by value.
//
// The scale belongs to the value for text output: 12.5 and 12.50 compare equal but write
// one and two decimals. A result that does not fit the 96-bit mantissa, and a division or
// remainder by zero, throw DecimalException ("dblib/DecimalException.h") and leave the
// object as it was.
//
// Locale ids of the text operations: 127 (LOCALE_INVARIANT) writes '.' and ',' and is the
// form for stored, exchanged and SQL texts; -1 (LOCALE_SYSTEM) is the user's Italian form.
// Assigning any of the constructors' arguments goes through the converting constructors.
#include "dblib/DecimalArithmetic.h"
#include "dblib/OleTypes.h"
#include <QString>

class Decimal : public DECIMAL {
public:
    // Zero with 15 decimals.
    Decimal() : DECIMAL{0, 15, 0, 0, 0} {}
    Decimal(const DECIMAL& d) : DECIMAL(d) {}
    // Whole numbers, scale 0.
    Decimal(char v) { setInteger(v); }
    Decimal(unsigned char v) { setInteger(v); }
    Decimal(short v) { setInteger(v); }
    Decimal(unsigned short v) { setInteger(v); }
    Decimal(int v) { setInteger(v); }
    Decimal(unsigned int v) { setInteger(v); }
    Decimal(long v) { setInteger(v); }
    Decimal(unsigned long v) { setUnsigned(v); }
    Decimal(long long v) { setInteger(v); }
    Decimal(unsigned long long v) { setUnsigned(v); }
    // Rounded to 7 (float) and 15 (double) significant digits, without trailing zeros.
    // Throws Overflow for infinities, NaN and values beyond the range.
    Decimal(float v);
    Decimal(double v);
    // Parsed in the system locale. Text that does not parse gives zero with scale 0; a
    // number too large for the type throws Overflow.
    explicit Decimal(const wchar_t* text);
    // Parsed in the locale (-1 system, 127 invariant) and rounded with Round3 to the
    // number of decimals written, so the scale is that number. Empty text or text that
    // does not parse gives zero with scale 0; a number too large throws Overflow.
    Decimal(const QString& text, long locale);

    Decimal& operator+=(const Decimal& r) {
        check(DecimalArithmetic::Add(*this, r, *this));
        return *this;
    }
    Decimal& operator-=(const Decimal& r) {
        check(DecimalArithmetic::Sub(*this, r, *this));
        return *this;
    }
    Decimal& operator*=(const Decimal& r) {
        // Inline the usual case: two 64-bit mantissas whose product needs no rounding.
        unsigned long long product;
        if ((Hi32 | r.Hi32) == 0 && scale + r.scale <= DECIMAL_MAX_SCALE &&
            !__builtin_mul_overflow(Lo64, r.Lo64, &product)) {
            wReserved = 0;
            scale = static_cast<std::uint8_t>(scale + r.scale);
            sign = (sign ^ r.sign) & DECIMAL_NEG;
            Lo64 = product;
            return *this;
        }
        check(DecimalArithmetic::Mul(*this, r, *this));
        return *this;
    }
    Decimal& operator/=(const Decimal& r) {
        check(DecimalArithmetic::Div(*this, r, *this));
        return *this;
    }
    // The remainder of the integer division of both operands rounded to whole numbers
    // (ties to even), with scale 0: 7.6 % 2 works on 8 and 2.
    Decimal& operator%=(const Decimal& r) {
        check(DecimalArithmetic::Mod(*this, r, *this));
        return *this;
    }
    Decimal& operator++() { return *this += Decimal(1); }
    Decimal operator++(int) {
        Decimal before(*this);
        *this += Decimal(1);
        return before;
    }
    Decimal& operator--() { return *this -= Decimal(1); }
    Decimal operator--(int) {
        Decimal before(*this);
        *this -= Decimal(1);
        return before;
    }

    Decimal& MakeAbsolute() {
        DecimalArithmetic::Abs(*this, *this);
        return *this;
    }
    // Changes the sign (zero becomes a negative zero).
    Decimal& MakeNegative() {
        DecimalArithmetic::Neg(*this, *this);
        return *this;
    }
    // Rounds down, towards minus infinity; scale 0.
    Decimal& MakeInteger() {
        DecimalArithmetic::Int(*this, *this);
        return *this;
    }
    // Drops the decimals, towards zero; scale 0.
    Decimal& MakeFixed() {
        DecimalArithmetic::Fix(*this, *this);
        return *this;
    }
    // Rounds to n decimals, ties to even; a value with n decimals or fewer is unchanged.
    Decimal& MakeRound(int n) {
        DecimalArithmetic::Round(*this, n, *this);
        return *this;
    }
    // The system's rounding: to exactly n decimals (n below 0 counts as 0, above 28 as
    // 28), half away from zero; when the scale already is n the value is untouched.
    // Fewer decimals are padded with zeros (Overflow when they do not fit).
    Decimal& Round3(int n) {
        if (n == scale)
            return *this;
        // Inline the usual case: a 64-bit mantissa losing one to four decimals.
        if (Hi32 == 0 && n >= 0) {
            switch (scale - n) {
            case 1:
                return roundOff<10>(n);
            case 2:
                return roundOff<100>(n);
            case 3:
                return roundOff<1000>(n);
            case 4:
                return roundOff<10000>(n);
            default:
                break;
            }
        }
        check(DecimalArithmetic::RoundHalfAway(*this, n, *this));
        return *this;
    }

    Decimal Absolute() const { return Decimal(*this).MakeAbsolute(); }
    Decimal Negative() const { return Decimal(*this).MakeNegative(); }
    Decimal Integer() const { return Decimal(*this).MakeInteger(); }
    Decimal Fixed() const { return Decimal(*this).MakeFixed(); }
    Decimal Round(int n) const { return Decimal(*this).MakeRound(n); }

    // True for a negative zero as well.
    bool IsNegative() const { return (sign & DECIMAL_NEG) != 0; }
    // True for a zero of any sign and scale.
    bool IsZero() const { return Hi32 == 0 && Lo64 == 0; }

    explicit operator double() const { return DecimalArithmetic::ToDouble(*this); }
    explicit operator float() const { return static_cast<float>(DecimalArithmetic::ToDouble(*this)); }
    // Rounded to the nearest whole number, ties to even; Overflow beyond the range of long.
    explicit operator long() const;
    // Rounded to 4 decimals, ties to even; Overflow beyond the currency range.
    explicit operator CY() const;

    // Parses the text in the locale (-1 system); false, and the object unchanged, when it
    // does not parse or does not fit.
    bool FromString(const QString& text, long locale);
    bool FromString(const wchar_t* text, long locale);
    // As the platform writes it: no grouping, decimals without trailing zeros.
    QString ToString(long locale) const;
    // Exactly `scale` decimals, the whole part grouped in thousands when asked.
    QString ToString2(long locale, bool group) const;
    // ToString2 of a copy rounded with Round3(n).
    QString ToRoundedString(int n, long locale, bool group) const;

    // The decimals a number text holds at most: what the program stores in a text column
    // (a quantity, price, amount or rate) and what the database accepts there, with at most
    // kStoredDigits digits before the point.
    static constexpr int kStoredDecimals = 6;
    static constexpr int kStoredDigits = 12;
    // The number text the program stores: invariant, no grouping, the value's decimals up to
    // kStoredDecimals (more are rounded half away from zero): 10/3 is "3.333333", 12.50 is
    // "12.50". The database refuses a value with more than kStoredDigits whole digits.
    QString ToStoredString() const;

    friend bool operator==(const Decimal& l, const Decimal& r) { return DecimalArithmetic::Cmp(l, r) == 0; }
    friend bool operator!=(const Decimal& l, const Decimal& r) { return DecimalArithmetic::Cmp(l, r) != 0; }
    friend bool operator<(const Decimal& l, const Decimal& r) { return DecimalArithmetic::Cmp(l, r) < 0; }
    friend bool operator>(const Decimal& l, const Decimal& r) { return DecimalArithmetic::Cmp(l, r) > 0; }
    friend bool operator<=(const Decimal& l, const Decimal& r) { return DecimalArithmetic::Cmp(l, r) <= 0; }
    friend bool operator>=(const Decimal& l, const Decimal& r) { return DecimalArithmetic::Cmp(l, r) >= 0; }
    friend Decimal operator+(Decimal l, const Decimal& r) { return l += r; }
    friend Decimal operator-(Decimal l, const Decimal& r) { return l -= r; }
    friend Decimal operator*(Decimal l, const Decimal& r) { return l *= r; }
    friend Decimal operator/(Decimal l, const Decimal& r) { return l /= r; }

private:
    void setInteger(long long v) {
        wReserved = 0;
        scale = 0;
        sign = v < 0 ? DECIMAL_NEG : 0;
        Hi32 = 0;
        Lo64 = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    }
    void setUnsigned(unsigned long long v) {
        wReserved = 0;
        scale = 0;
        sign = 0;
        Hi32 = 0;
        Lo64 = v;
    }
    // Drops the last digits of a 64-bit mantissa (P = 10^digits), half away from zero.
    template <unsigned long long P> Decimal& roundOff(int n) {
        const unsigned long long q = Lo64 / P;
        Lo64 = q + (Lo64 - q * P >= P / 2 ? 1 : 0);
        scale = static_cast<std::uint8_t>(n);
        wReserved = 0;
        return *this;
    }
    static void check(DecimalArithmetic::Status status) {
        if (status != DecimalArithmetic::Ok)
            raise(status);
    }
    [[noreturn]] static void raise(DecimalArithmetic::Status status);
};

static_assert(sizeof(Decimal) == sizeof(DECIMAL), "Decimal adds no member to DECIMAL");

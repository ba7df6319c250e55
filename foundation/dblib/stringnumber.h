#pragma once
// The value of the formula calculator: a 32-bit integer, a real or a string, each with
// the other views. A real's integer view is the real truncated towards zero (limited to
// the 32-bit range, 0 for NaN); a string's views are what a stream extraction of an
// integer and of a double from its text reads (0 when the text starts with no number).
#include <string>

class stringnumber {
public:
    enum Kind {
        Integer = 0,
        Real = 1,
        String = 2,
    };

    stringnumber() : stringnumber(0) {}
    explicit stringnumber(int value);
    explicit stringnumber(double value);
    explicit stringnumber(std::string text);

    Kind kind() const { return m_kind; }
    int intValue() const { return m_int; }
    double realValue() const { return m_real; }
    // An integer in decimal digits, a real in fixed notation with 15 decimals, a string as it is.
    const std::string& text() const;

private:
    Kind m_kind;
    int m_int;
    double m_real;
    mutable bool m_textValid;
    mutable std::string m_text;
};

/*
 * Converts between signed 64-bit values and base-36 text, and counts on that text. The text is the
 * only state: an addition reads it as a number and writes the sum back, while Format pads the
 * stored text itself.
 */
#include "dblib/CBase36Numeric.h"

#include <algorithm>

CBase36Numeric::~CBase36Numeric() = default;

CBase36Numeric& CBase36Numeric::operator=(const QString& text) {
    m_text = text;
    return *this;
}

CBase36Numeric& CBase36Numeric::operator=(const char* text) {
    m_text = QString::fromLatin1(text);
    return *this;
}

CBase36Numeric& CBase36Numeric::operator=(qint64 value) {
    const bool negative = value < 0;
    // Work on the magnitude as unsigned so that the smallest value has one too.
    quint64 rest = negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    // Digits come out lowest first and are reversed at the end: 71 gives 'Z', then '1', so "1Z".
    QString digits;
    do {
        digits += QLatin1Char(ConvertInt(static_cast<int>(rest % 36)));
        rest /= 36;
    } while (rest != 0);
    if (negative)
        digits += QLatin1Char('-');
    std::reverse(digits.begin(), digits.end());
    m_text = digits;
    return *this;
}

CBase36Numeric::operator qint64() const {
    // Unsigned arithmetic: a text too long for 64 bits wraps instead of overflowing.
    quint64 sum = 0;
    // The weight of the current place, from the last character leftwards; an empty text skips the
    // loop and gives 0.
    quint64 power = 1;
    for (int i = m_text.size() - 1; i >= 0; --i) {
        const QChar c = m_text.at(i);
        const int digit = c.unicode() < 128 ? ConvertDigit(c.toLatin1()) : -1;
        if (digit < 0)
            return -1;
        sum += static_cast<quint64>(digit) * power;
        power *= 36;
    }
    return static_cast<qint64>(sum);
}

// Writing the sum back drops leading zeros: "009" plus 1 becomes "A", so a fixed width needs
// Format again.
CBase36Numeric& CBase36Numeric::operator+=(int n) {
    return *this = static_cast<qint64>(*this) + n;
}

QString CBase36Numeric::Format(int width) {
    if (m_text.size() < width)
        m_text = QString(width - m_text.size(), QLatin1Char('0')) + m_text;
    return m_text;
}

int CBase36Numeric::ConvertDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    return -1;
}

char CBase36Numeric::ConvertInt(int n) {
    // The remainder of a negative n is negative in C++: -1 is raised to 35, 'Z'.
    n %= 36;
    if (n < 0)
        n += 36;
    return static_cast<char>(n < 10 ? '0' + n : 'A' + n - 10);
}

/*
 * Computes the integer and real views when the value is built, but writes a number's text only
 * when first asked for and then keeps it.
 */
#include "dblib/stringnumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace {

int truncatedToInt(double v) {
    // NaN and values outside the range must be caught before the cast, which is undefined for
    // them; 3e9 gives 2147483647.
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

template <typename T> T extracted(const std::string& text) {
    std::istringstream in(text);
    // The classic locale keeps the point as decimal separator whatever the global locale: "12.7
    // kg" reads as 12 or 12.7.
    in.imbue(std::locale::classic());
    T value{};
    in >> value;
    return value;
}

} // namespace

stringnumber::stringnumber(int value) : m_kind(Integer), m_int(value), m_real(value), m_textValid(false) {}

stringnumber::stringnumber(double value)
    : m_kind(Real), m_int(truncatedToInt(value)), m_real(value), m_textValid(false) {}

// Both views are extracted before the move empties text, because m_text is declared last.
stringnumber::stringnumber(std::string text)
    : m_kind(String), m_int(extracted<int>(text)), m_real(extracted<double>(text)), m_textValid(true),
      m_text(std::move(text)) {}

const std::string& stringnumber::text() const {
    if (!m_textValid) {
        // Room for the widest double in fixed notation with 15 decimals.
        char buf[400];
        const auto res = m_kind == Integer
                             ? std::to_chars(buf, buf + sizeof buf, m_int)
                             : std::to_chars(buf, buf + sizeof buf, m_real, std::chars_format::fixed, 15);
        m_text.assign(buf, res.ptr);
        m_textValid = true;
    }
    return m_text;
}

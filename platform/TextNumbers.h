#pragma once
// Numbers read from the start of a text the way the C library's atol reads them: blanks
// skipped, an optional sign, the digits that follow ("12abc" gives 12); 0 when the text does
// not start with a number.
#include <QString>
#include <algorithm>
#include <climits>
#include <cstdlib>

inline long LeadingLong(const QString& text) {
    return std::strtol(text.toUtf8().constData(), nullptr, 10);
}

// The same, kept within int.
inline int LeadingInt(const QString& text) {
    return static_cast<int>(std::clamp<long>(LeadingLong(text), INT_MIN, INT_MAX));
}

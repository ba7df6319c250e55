#pragma once
// GoogleTest shows a QString of a failed expectation as its text in quotes.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

#pragma once
// The state of a transfer's two progress bars and their labels, as the receiver shows it.
#include <QString>

struct CExchangeProgress {
    QString totalText;
    int totalLower = 0;
    int totalUpper = 0;
    int totalPos = 0;
    QString partialText;
    int partialLower = 0;
    int partialUpper = 0;
    int partialPos = 0;

    bool operator==(const CExchangeProgress&) const = default;
};

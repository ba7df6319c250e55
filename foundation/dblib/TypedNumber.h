#pragma once
// The one rule by which a number the user typed is read, whatever field it was typed in
// (form edits, list cells, data exchange, parameter rows, prompts): "," is the decimal
// separator and "." groups thousands (CLocaleService::ParseTypedNumber); the field says how
// many decimals it takes and whether it takes negative values. A text that is no number, has
// more decimals than the field takes (trailing zeros aside) or does not fit a Decimal is
// refused with an Italian message; nothing is ever cut, rounded or shifted to make it fit.
#include "dblib/Decimal.h"

#include <QString>

class TypedNumber {
public:
    // decimals: 0 for a whole number, up to DECIMAL_MAX_SCALE.
    TypedNumber(int decimals, bool negative) : m_decimals(decimals), m_negative(negative) {}

    // True with *value set (at the text's own scale); false with *message set, *value untouched.
    bool Read(const QString& typed, Decimal* value, QString* message = nullptr) const;

    int Decimals() const { return m_decimals; }
    bool Negative() const { return m_negative; }

private:
    int m_decimals;
    bool m_negative;
};

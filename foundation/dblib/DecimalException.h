#pragma once
// Raised by Decimal when a result does not exist or does not fit: the operand is left
// as it was, so no undefined value ever escapes.
#include <QByteArray>
#include <QString>
#include <exception>

class DecimalException : public std::exception {
public:
    enum Cause {
        Overflow = 1,     // the result is outside the range of the 96-bit mantissa
        DivideByZero = 2, // a division or remainder by zero
    };

    explicit DecimalException(Cause cause);

    Cause GetCause() const { return m_cause; }
    // The Italian text for the user.
    QString GetErrorMessage() const;
    const char* what() const noexcept override;

private:
    Cause m_cause;
    QByteArray m_what;
};

#pragma once
// A counter written in base 36 (0-9, then A-Z), most significant digit first.
#include <QString>
#include <QtGlobal>

class CBase36Numeric {
public:
    CBase36Numeric() = default;
    CBase36Numeric(const CBase36Numeric&) = default;
    virtual ~CBase36Numeric();

    CBase36Numeric& operator=(const CBase36Numeric&) = default;
    // Takes the text unchanged.
    CBase36Numeric& operator=(const QString& text);
    CBase36Numeric& operator=(const char* text);
    // The base-36 text of a value (0 gives "0"); a negative value is written with a leading '-'.
    CBase36Numeric& operator=(qint64 value);
    CBase36Numeric& operator=(int value) { return *this = static_cast<qint64>(value); }

    // The value of the text; -1 when it holds a character that is not a base-36 digit.
    operator qint64() const;
    operator QString() const { return m_text; }
    const QString& GetText() const { return m_text; }

    CBase36Numeric& operator+=(int n);
    // Puts '0' in front until the text is `width` long; never shortens it.
    QString Format(int width);

    // 0-35 for '0'-'9', 'A'-'Z' and 'a'-'z'; -1 for any other character.
    static int ConvertDigit(char c);
    // The digit of n modulo 36.
    static char ConvertInt(int n);

private:
    QString m_text;
};

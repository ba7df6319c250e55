#pragma once
// Check digits of the GS1 codes (EAN-13, EAN-8, UPC-A), in-store EAN-13 codes and
// the text that draws a code with an EAN barcode font.
#include <QString>

class CEANCode {
public:
    // The code lengths whose check digit can be computed (the digits before the check digit).
    enum eCodeLength { L7 = 7, L11 = 11, L12 = 12, L13 = 13, L17 = 17 };

    virtual ~CEANCode();

    // The check digit '0'..'9' of the first 12, 7 or 11 digits; the character 0 when the
    // leading run of digits has another length.
    static char GetEAN13CheckDigit(const QString& code);
    static char GetEAN8CheckDigit(const QString& code);
    static char GetUPCACheckDigit(const QString& code);

    static bool IsValidEAN13(const QString& code);
    static bool IsValidEAN8(const QString& code);
    static bool IsValidUPCA(const QString& code);
    static bool IsValidEANCode(const QString& code);

    // An in-store EAN-13: prefix 20-29, the number with ten digits, the check digit;
    // empty when the number or the prefix does not fit.
    static QString CreateEAN13(unsigned long number, const QString& prefix);

    // The text an EAN barcode font draws for the code ("!" guards, "-" centre guard).
    static QString StrToEAN13FontStr(const QString& code);

protected:
    CEANCode() = default;

    static char GetCheckDigit(const QString& code, eCodeLength length);

private:
    friend class CCode32;

    // The leading run of ASCII digits of a text.
    static QString LeadingDigits(const QString& code);
    static int NumberInt(char c) { return c - '0'; }
    static char NumberChr(int n) { return static_cast<char>('0' + n); }
    static bool IsOdd(int n) { return (n % 2) != 0; }
};

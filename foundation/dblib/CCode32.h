#pragma once
// The Italian pharmaceutical code 32 (AIC): check digit, validity and the text of a
// Code 39 barcode font.
#include <QString>

class CCode32 {
public:
    virtual ~CCode32();

    // The check digit '0'..'9' of an 8-digit code; the character 0 when the leading run
    // of digits is not 8 long.
    static char GetCode32CheckDigit(const QString& code);
    // "A" + 8 digits + check digit, or (with `flag` false) the 9 digits alone.
    static bool IsValidCode32(const QString& code, bool flag);
    // "*" + the six base-32 characters + "*"; "**" for an invalid code.
    static QString StrToCode39FontStr(const QString& code);

protected:
    CCode32() = default;

    // The six characters that encode the code in base 32; empty for an invalid code.
    static QString ConvertCode32ToCode39(QString code);
};

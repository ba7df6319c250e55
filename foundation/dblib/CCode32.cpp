/*
 * Checks Italian code 32 texts and encodes their nine digits as six base-32 characters between the
 * asterisks that start and stop a Code 39 barcode. The encoding begins with the validity check,
 * which in turn recomputes the check digit.
 */
#include "dblib/CCode32.h"
#include "dblib/CEANCode.h"

CCode32::~CCode32() = default;

char CCode32::GetCode32CheckDigit(const QString& code) {
    const QString digits = CEANCode::LeadingDigits(code);
    if (digits.size() != 8)
        return 0;
    int sum = 0;
    for (int i = 0; i < 8; ++i) {
        const int d = CEANCode::NumberInt(digits.at(i).toLatin1());
        if (CEANCode::IsOdd(i)) {
            // The digits of the doubled value are added: 7 gives 14, so 1 + 4 = 5.
            const int twice = 2 * d;
            sum += twice / 10 + twice % 10;
        } else {
            sum += d;
        }
    }
    return CEANCode::NumberChr(sum % 10);
}

bool CCode32::IsValidCode32(const QString& code, bool flag) {
    QString body;
    if (code.size() == 10) {
        if (code.at(0) != QLatin1Char('A'))
            return false;
        body = code.mid(1);
    } else if (code.size() == 9 && !flag) {
        body = code;
    } else {
        return false;
    }
    const char check = GetCode32CheckDigit(body.left(8));
    // Both accepted forms leave nine characters in body, so index 8 exists.
    return check != 0 && body.at(8) == QLatin1Char(check);
}

QString CCode32::ConvertCode32ToCode39(QString code) {
    if (!IsValidCode32(code, false))
        return QString();
    if (code.size() == 10)
        code.remove(0, 1);
    const QString digits = CEANCode::LeadingDigits(code);
    if (digits.size() != 9)
        return QString();
    static const char kAlphabet[] = "0123456789BCDFGHJKLMNPQRSTUVWXYZ";
    unsigned long value = digits.toULong();
    // Six places suffice, since 999999999 is below 32 to the sixth power. Places not reached stay
    // '0': 33 becomes "000011".
    QString out(6, QLatin1Char('0'));
    for (int i = 5; i >= 0 && value > 0; --i) {
        out[i] = QLatin1Char(kAlphabet[value % 32]);
        value /= 32;
    }
    return out;
}

QString CCode32::StrToCode39FontStr(const QString& code) {
    return QLatin1Char('*') + ConvertCode32ToCode39(code) + QLatin1Char('*');
}

/*
 * Computes modulo 10 check digits, tests and creates codes with them, and turns a code into
 * barcode font characters. The public check digit methods differ only in the length they hand to
 * GetCheckDigit, and the validity tests recompute the digit from the code without its last
 * character. Failure travels as the character 0 or as an empty string, so callers test for these.
 */
#include "dblib/CEANCode.h"

namespace {

// GS1 parity of the left half of an EAN-13 code, by its leading digit.
const char* const kParity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                 "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// A digit in one of the character sets of an EAN barcode font.
QChar FontDigit(QChar digit, char set) {
    // The set only shifts the starting character: 3 becomes '3' in set A, 'D' in set B and 'd' in
    // set C.
    const int d = digit.unicode() - '0';
    switch (set) {
    case 'B':
        return QChar('A' + d);
    case 'C':
        return QChar('a' + d);
    default:
        return QChar('0' + d);
    }
}

QString Encode(const QString& digits, const QString& sets) {
    QString out;
    for (int i = 0; i < digits.size(); ++i)
        out += FontDigit(digits.at(i), sets.at(i).toLatin1());
    return out;
}

} // namespace

CEANCode::~CEANCode() = default;

QString CEANCode::LeadingDigits(const QString& code) {
    int n = 0;
    // The bounds are ASCII, so digits of other scripts end the run and the later subtraction of
    // '0' stays within 0 to 9.
    while (n < code.size() && code.at(n) >= QLatin1Char('0') && code.at(n) <= QLatin1Char('9'))
        ++n;
    return code.left(n);
}

char CEANCode::GetCheckDigit(const QString& code, eCodeLength length) {
    switch (length) {
    case L7:
    case L11:
    case L12:
    case L13:
    case L17:
        break;
    default:
        return 0;
    }
    const QString digits = LeadingDigits(code);
    if (digits.size() != static_cast<int>(length))
        return 0;
    int sum = 0;
    // From the right end: 3, 1, 3, 1, ...
    for (int i = 0; i < digits.size(); ++i) {
        const int d = NumberInt(digits.at(digits.size() - 1 - i).toLatin1());
        sum += IsOdd(i) ? d : 3 * d;
    }
    // The outer % 10 turns a 10 into 0. For "1234567" the sum is 21+6+15+4+9+2+3 = 60, which gives
    // '0'.
    return NumberChr((10 - sum % 10) % 10);
}

char CEANCode::GetEAN13CheckDigit(const QString& code) {
    return GetCheckDigit(code, L12);
}

char CEANCode::GetEAN8CheckDigit(const QString& code) {
    return GetCheckDigit(code, L7);
}

char CEANCode::GetUPCACheckDigit(const QString& code) {
    return GetCheckDigit(code, L11);
}

bool CEANCode::IsValidEAN13(const QString& code) {
    if (code.size() != 13)
        return false;
    const char check = GetEAN13CheckDigit(code.left(12));
    // Without the test for 0, a code ending in a NUL character would match the failure value.
    return check != 0 && code.at(12) == QLatin1Char(check);
}

bool CEANCode::IsValidEAN8(const QString& code) {
    if (code.size() != 8)
        return false;
    const char check = GetEAN8CheckDigit(code.left(7));
    return check != 0 && code.at(7) == QLatin1Char(check);
}

bool CEANCode::IsValidUPCA(const QString& code) {
    if (code.size() != 12)
        return false;
    const char check = GetUPCACheckDigit(code.left(11));
    return check != 0 && code.at(11) == QLatin1Char(check);
}

bool CEANCode::IsValidEANCode(const QString& code) {
    return IsValidEAN13(code) || IsValidEAN8(code) || IsValidUPCA(code);
}

QString CEANCode::CreateEAN13(unsigned long number, const QString& prefix) {
    if (number >= 10000000000UL || prefix.size() != 2)
        return QString();
    // atoi: the leading digits of the prefix.
    bool ok = false;
    // A prefix such as "2x" yields 2 and falls below 20, so both characters are known to be digits
    // afterwards.
    const int value = LeadingDigits(prefix).toInt(&ok);
    if (!ok || value < 20 || value > 29)
        return QString();
    // The width of ten pads but does not cut, hence the limit on the number above. Prefix "20" and
    // number 123 give "200000000123", and the check digit 4 completes it.
    QString code = prefix + QStringLiteral("%1").arg(number, 10, 10, QLatin1Char('0'));
    const char check = GetEAN13CheckDigit(code);
    if (check == 0)
        return QString();
    code += QLatin1Char(check);
    return code.size() == 13 ? code : QString();
}

QString CEANCode::StrToEAN13FontStr(const QString& code) {
    QString digits = LeadingDigits(code);
    int n = digits.size();
    if (n < 8)
        return QString();
    if (n > 13)
        digits.truncate(13);
    if (n == 11 || n == 12)
        digits += QLatin1Char(GetCheckDigit(digits, n == 11 ? L11 : L12));

    QString lead, left, right;
    if (n == 8) {
        left = Encode(digits.mid(0, 4), QStringLiteral("AAAA"));
        right = Encode(digits.mid(4, 4), QStringLiteral("CCCC"));
    } else if (n == 13 || n == 12) {
        // A UPC-A code is the EAN-13 code of leading digit 0.
        const QString ean = n == 13 ? digits.left(13) : QStringLiteral("0") + digits.left(12);
        // The leading digit selects the sets of the next six digits. "4006381333931" takes
        // "ABAABB", so 006381 becomes "0A63IB" and 333931 becomes "dddjdb".
        const int first = ean.at(0).unicode() - '0';
        lead = QChar(35 + first);
        left = Encode(ean.mid(1, 6), QLatin1String(kParity[first]));
        right = Encode(ean.mid(7, 6), QStringLiteral("CCCCCC"));
    }
    return lead + QLatin1Char('!') + left + QLatin1Char('-') + right + QLatin1Char('!');
}

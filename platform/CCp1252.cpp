/*
 * Converts between QString and Windows-1252 bytes, one byte for each UTF-16 unit, with kHigh as
 * the table for 0x80 to 0x9F in both directions.
 */
#include "platform/CCp1252.h"

const char16_t CCp1252::kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QByteArray CCp1252::Encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    Append(text, out);
    return out;
}

void CCp1252::Append(const QString& text, QByteArray& out) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // These ranges have the same number in both sets.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] && kHigh[i] == u) {
                b = char(0x80 + i);
                break;
            }
        out += b;
    }
}

QString CCp1252::Decode(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        // A byte without a character becomes U+FFFD, which Append writes back as '?'.
        if (b >= 0x80 && b < 0xA0)
            out += kHigh[b - 0x80] ? QChar(kHigh[b - 0x80]) : QChar(0xFFFD);
        else
            out += QChar(b);
    }
    return out;
}

#include "platform/CDatabaseCharset.h"
#include <QByteArray>

namespace {

// 0x80-0x9F; 0 where WIN1252 defines no character.
const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

bool CDatabaseCharset::Contains(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    for (char16_t h : kHigh)
        if (h && h == c)
            return true;
    return false;
}

QString CDatabaseCharset::FirstMissing(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (Contains(c.unicode()))
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            return text.mid(i, 2).toString();
        return QString(c);
    }
    return QString();
}

QString CDatabaseCharset::Decode(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (char b : bytes) {
        const unsigned char u = static_cast<unsigned char>(b);
        const char16_t c = u >= 0x80 && u < 0xA0 ? kHigh[u - 0x80] : char16_t(u);
        *p++ = QChar(c ? c : char16_t(0xFFFD));
    }
    return out;
}

/*
 * Tests text against WIN1252 and decodes its bytes, both through the CCp1252::kHigh table for the
 * range 0x80 to 0x9F; elsewhere byte and code point are equal.
 */
#include "platform/CDatabaseCharset.h"
#include "platform/CCp1252.h"
#include <QByteArray>

bool CDatabaseCharset::Contains(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    for (char16_t h : CCp1252::kHigh)
        if (h && h == c)
            return true;
    return false;
}

QString CDatabaseCharset::FirstMissing(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (Contains(c.unicode()))
            continue;
        // A surrogate without its partner falls through and is returned alone.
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
        // Byte 0x85 reads kHigh[5]; a zero entry marks an undefined byte and becomes U+FFFD.
        const char16_t c = u >= 0x80 && u < 0xA0 ? CCp1252::kHigh[u - 0x80] : char16_t(u);
        *p++ = QChar(c ? c : char16_t(0xFFFD));
    }
    return out;
}

#pragma once
// Text to the one-byte character set of the devices and of the database (Windows-1252: the
// euro sign is 0x80) and back.
// A character the set lacks becomes '?'.
#include <QByteArray>
#include <QString>

class CCp1252 {
public:
    static QByteArray Encode(const QString& text);
    // Encode, appended to `out`.
    static void Append(const QString& text, QByteArray& out);
    static QString Decode(const QByteArray& bytes);
    // The characters of the bytes 0x80..0x9F; 0 where the set has none.
    static const char16_t kHigh[32];
};

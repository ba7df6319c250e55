#pragma once
// Text to the devices' one-byte character set (Windows-1252: the euro sign is 0x80) and back.
// A character the set lacks becomes '?'.
#include <QByteArray>
#include <QString>

class CCp1252 {
public:
    static QByteArray Encode(const QString& text);
    static QString Decode(const QByteArray& bytes);
};

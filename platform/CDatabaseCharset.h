#pragma once
// WIN1252, the character set of the database and of the ini files the Windows program
// wrote: which characters it holds, and its bytes as Unicode.
#include <QChar>
#include <QString>

namespace CDatabaseCharset {

// True when WIN1252 has the character.
bool Contains(char16_t c);
// The first character of the text that WIN1252 lacks, whole (both halves of a character
// beyond U+FFFF, such as an emoji); empty when there is none.
QString FirstMissing(QStringView text);
// WIN1252 bytes as text (the five bytes it leaves undefined read as U+FFFD).
QString Decode(const QByteArray& bytes);

} // namespace CDatabaseCharset

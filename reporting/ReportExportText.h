#pragma once
// Texts as the exports write them: the Windows Western code page (WIN1252, the database's
// character set, so every stored text has its byte), HTML-safe texts, and lengths in the
// units of each format.
#include <QByteArray>
#include <QString>

namespace ReportExportText {

// The text in WIN1252; a character the code page lacks becomes "?".
QByteArray ToCp1252(const QString& text);
// "&", "<" and ">" as entities, so that a stored text never becomes markup.
QString HtmlEscaped(const QString& text);
// Tenths of a millimetre as centimetres with two decimals ("%.2f" of value x 0.01).
QString Centimetres(double tenths);

} // namespace ReportExportText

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
// A colour of the templates ("RRGGBB", six hexadecimal digits) as "#RRGGBB"; empty for any
// other text.
QString HtmlColour(const QString& text);
// A CSV value: quoted as RFC 4180 does when it holds the separator, a quote, CR or LF (the
// line breaks kept inside the quotes), and with a leading apostrophe when it starts with "=",
// "+", "-" or "@" and is no plain number, so that a spreadsheet shows it as text.
QString CsvValue(const QString& text, QChar separator);
// Tenths of a millimetre as centimetres with two decimals ("%.2f" of value x 0.01).
QString Centimetres(double tenths);

} // namespace ReportExportText

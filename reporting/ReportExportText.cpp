/*
 * Free functions that turn a stored text or length into the form an export format takes, with no
 * state passed between calls. ToCp1252 walks the UTF-16 text and hands each unit that is no
 * surrogate to byteOf, which looks in the table for bytes 0x80 to 0x9F. The others return an
 * adjusted copy of their input. Escaping and quoting are not idempotent: a second pass of
 * HtmlEscaped would escape the ampersands written by the first.
 */
#include "reporting/ReportExportText.h"

#include <QRegularExpression>

namespace {

// The characters of bytes 0x80 to 0x9F (0 where the code page has none).
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char byteOf(char16_t c) {
    // In these two ranges WIN1252 and Unicode use the same numbers: U+00E9 is byte 0xE9. The
    // controls U+0080 to U+009F are not in the table either, so they end as "?".
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The index gives the byte: 0x20AC at index 0 becomes 0x80, 0x2122 at index 25 becomes 0x99.
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c && c != 0)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QByteArray ReportExportText::ToCp1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A pair is two UTF-16 units but gives one "?", so its low half is skipped; a lone
        // surrogate gets a "?" of its own.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the code page
        bytes.append(c.isSurrogate() ? '?' : byteOf(c.unicode()));
    }
    return bytes;
}

QString ReportExportText::HtmlEscaped(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            escaped += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            escaped += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            escaped += QLatin1String("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

QString ReportExportText::Centimetres(double tenths) {
    return QString::asprintf("%.2f", tenths * 0.01);
}

QString ReportExportText::HtmlColour(const QString& text) {
    static const QRegularExpression colour(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    // Trimmed before the match, because "$" also matches in front of a final line feed.
    const QString t = text.trimmed();
    return colour.match(t).hasMatch() ? QLatin1Char('#') + t.toUpper() : QString();
}

QString ReportExportText::CsvValue(const QString& text, QChar separator) {
    QString value = text;
    if (!value.isEmpty() && (value.front() == QLatin1Char('=') || value.front() == QLatin1Char('+') ||
                             value.front() == QLatin1Char('-') || value.front() == QLatin1Char('@'))) {
        // A signed amount ("-1.234,50") stays a number; anything else would be a formula.
        static const QRegularExpression number(QStringLiteral("^[-+]\\d[\\d.,]*$"));
        if (!number.match(value).hasMatch())
            value.prepend(QLatin1Char('\''));
    }
    if (value.contains(separator) || value.contains(QLatin1Char('"')) || value.contains(QLatin1Char('\r')) ||
        value.contains(QLatin1Char('\n'))) {
        // Inner quotes are doubled before the outer pair is added, which must stay single. With
        // ";" as the separator, =A;"B" has by now its apostrophe and ends as "'=A;""B""".
        value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        value = QLatin1Char('"') + value + QLatin1Char('"');
    }
    return value;
}

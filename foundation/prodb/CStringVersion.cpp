/*
 * Builds a version from text, from four numbers or from two packed 32-bit words, and keeps it in
 * two forms: the words m_ms and m_ls, which comparisons use, and the text. Free text goes through
 * Parse, split and fixed-width text through AtolShort, and both finish in Set, which writes the
 * two forms together. Blank text skips Set and leaves zero words with an empty text.
 */
#include "prodb/CStringVersion.h"

#include <QStringList>

namespace {

bool IsAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// atol of a text, taken modulo 65536 as an unsigned short: optional blanks and sign,
// then the leading digits.
unsigned short AtolShort(const QString& text) {
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Masking at each digit gives the same remainder as masking the whole number, and keeps value
    // from overflowing: "65537" goes through 6553 to 65537 & 0xFFFF = 1.
    quint32 value = 0;
    for (; i < text.size() && IsAsciiDigit(text.at(i)); ++i)
        value = (value * 10 + (text.at(i).unicode() - '0')) & 0xFFFF;
    // "-1" gives 65535; the outer mask brings "-0", which is 0x10000 here, back to 0.
    return static_cast<unsigned short>(negative ? (0x10000 - value) & 0xFFFF : value);
}

} // namespace

CStringVersion::CStringVersion(unsigned long ms, unsigned long ls)
    : m_ms(static_cast<quint32>(ms)), m_ls(static_cast<quint32>(ls)) {
    // The words are already in place; Set is called for the text.
    Set(GetMajor(), GetMinor(), GetBuild(), GetRevision());
}

CStringVersion::CStringVersion(unsigned short major, unsigned short minor, unsigned short build,
                               unsigned short revision) {
    Set(major, minor, build, revision);
}

CStringVersion::CStringVersion(const QString& text) {
    Parse(text);
}

CStringVersion::CStringVersion(const char* text) {
    Parse(QString::fromUtf8(text));
}

CStringVersion::CStringVersion(const QString& text, char separator) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    // Empty parts are dropped, not read as zero: "1..2" split at '.' gives 1.2.0.0.
    const QStringList parts = trimmed.split(QLatin1Char(separator), Qt::SkipEmptyParts);
    unsigned short values[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        values[i] = AtolShort(parts.at(i));
    Set(values[0], values[1], values[2], values[3]);
}

CStringVersion::CStringVersion(const QString& text, unsigned int width) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    unsigned short values[4] = {0, 0, 0, 0};
    const int w = static_cast<int>(width);
    // With width 2, "01020304" gives 1.2.3.4. Fields past the end of the text read as 0, and so do
    // all four when the width is 0.
    for (int i = 0; i < 4 && w > 0; ++i)
        values[i] = AtolShort(trimmed.mid(i * w, w));
    Set(values[0], values[1], values[2], values[3]);
}

CStringVersion::~CStringVersion() = default;

CStringVersion& CStringVersion::operator=(const QString& text) {
    Parse(text);
    return *this;
}

void CStringVersion::Set(unsigned short major, unsigned short minor, unsigned short build,
                         unsigned short revision) {
    // The cast comes before the shift because a major of 0x8000 or more would overflow a signed
    // int.
    m_ms = (static_cast<quint32>(major) << 16) | minor;
    m_ls = (static_cast<quint32>(build) << 16) | revision;
    m_text = QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(build).arg(revision);
}

void CStringVersion::Parse(const QString& text) {
    m_ms = m_ls = 0;
    m_text.clear();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    // Groups of digits, whatever separates them; text before the first digit ("v", "ver. ")
    // is no group, so "v1.2" keeps its major number.
    unsigned short values[4] = {0, 0, 0, 0};
    int group = 0;
    int i = 0;
    while (group < 4) {
        while (i < trimmed.size() && !IsAsciiDigit(trimmed.at(i)))
            ++i;
        if (i >= trimmed.size())
            break;
        quint32 value = 0;
        for (; i < trimmed.size() && IsAsciiDigit(trimmed.at(i)); ++i)
            value = (value * 10 + (trimmed.at(i).unicode() - '0')) & 0xFFFF;
        values[group++] = static_cast<unsigned short>(value);
    }
    Set(values[0], values[1], values[2], values[3]);
}

bool CStringVersion::operator<(const CStringVersion& other) const {
    if (m_ms != other.m_ms)
        return m_ms < other.m_ms;
    return m_ls < other.m_ls;
}

QString CStringVersion::GetStrMajorVersion() const {
    return QStringLiteral("%1.%2").arg(GetMajor()).arg(GetMinor());
}

QString CStringVersion::GetStrMinorVersion() const {
    return QStringLiteral("%1.%2").arg(GetBuild()).arg(GetRevision());
}

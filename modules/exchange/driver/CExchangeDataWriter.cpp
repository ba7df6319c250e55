/*
 * Builds an XML document in m_buffer and moves it to disk through a QSaveFile, so a table export
 * holds little more than one buffer and one record at a time. The calls come in order: Begin, then
 * one Execute or one BeginTable with its records, then Commit or Cancel. Start tags stay open
 * until the next call, or Commit, knows whether a child follows and adds ">" or "/>". Three flags
 * carry that knowledge between calls, and m_failed carries a write error on to Commit.
 */
#include "exchange/driver/CExchangeDataWriter.h"

namespace {

constexpr qsizetype kDataBuffer = 256 * 1024;
constexpr char kNewLine[] = "\r\n";

void charReference(char32_t code, QByteArray& out) {
    out += "&#x";
    // XML wants the "x" in lower case, so only the digits are upper-cased: U+20AC becomes
    // "&#x20AC;".
    out += QByteArray::number(uint(code), 16).toUpper();
    out += ';';
}

// The code point at `i` (a surrogate pair read whole, `i` moved past it); 0 for a lone
// surrogate.
char32_t codePoint(const QString& s, qsizetype& i) {
    const char16_t u = s.at(i).unicode();
    if (QChar::isHighSurrogate(u)) {
        if (i + 1 < s.size() && QChar::isLowSurrogate(s.at(i + 1).unicode())) {
            const char32_t code = QChar::surrogateToUcs4(u, s.at(i + 1).unicode());
            // The caller's loop adds one more, so D83D DE00 gives 1F600 and both units are used
            // up. A high surrogate without its partner leaves `i` alone, and the unit after it is
            // still read on its own.
            ++i;
            return code;
        }
        return 0;
    }
    if (QChar::isLowSurrogate(u))
        return 0;
    return u;
}

// Characters XML 1.0 allows in a document.
bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

CExchangeDataWriter::CExchangeDataWriter(const QString& path) : m_file(path) {}

CExchangeDataWriter::~CExchangeDataWriter() {
    Cancel();
}

bool CExchangeDataWriter::Begin() {
    if (!m_file.open(QIODevice::WriteOnly))
        return false;
    m_buffer.reserve(kDataBuffer + 4096);
    m_buffer += "<?xml version=\"1.0\" encoding=\"iso8859-1\" standalone=\"no\" ?>";
    m_buffer += kNewLine;
    // The root's ">" comes with its first child: without one it closes on itself.
    m_buffer += "<exchangedata";
    return true;
}

void CExchangeDataWriter::attribute(const char* name, const QString& value) {
    m_buffer += ' ';
    m_buffer += name;
    m_buffer += "=\"";
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char32_t c = codePoint(value, i);
        switch (c) {
        case '&':
            m_buffer += "&amp;";
            break;
        case '<':
            m_buffer += "&lt;";
            break;
        case '"':
            m_buffer += "&quot;";
            break;
        // A parser turns raw tabs and line breaks inside an attribute into spaces; as references
        // they survive.
        case 0x9:
        case 0xA:
        case 0xD:
            charReference(c, m_buffer);
            break;
        default:
            // Up to FF the code point equals its ISO 8859-1 byte, so U+00E8 goes out as the single
            // byte E8. A 0 from codePoint becomes U+FFFD here, while text refuses it.
            if (c <= 0xFF && c != 0)
                m_buffer += char(c);
            else
                charReference(c == 0 ? 0xFFFD : c, m_buffer);
        }
    }
    m_buffer += '"';
}

// Appends as it checks, so a refusal leaves the characters before the bad one, and an unclosed
// element, in the buffer. No flag records this: after false the caller must Cancel, not Commit.
bool CExchangeDataWriter::text(const QString& value) {
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char32_t c = codePoint(value, i);
        if (!isXmlChar(c))
            return false;
        switch (c) {
        case '&':
            m_buffer += "&amp;";
            break;
        case '<':
            m_buffer += "&lt;";
            break;
        case '>':
            m_buffer += "&gt;";
            break;
        // Parsers read a raw CR LF or CR as one LF, so a CR in the data goes out as a reference;
        // tab and LF can stay raw in element text.
        case 0xD:
            charReference(c, m_buffer);
            break;
        default:
            if (c <= 0xFF)
                m_buffer += char(c);
            else
                charReference(c, m_buffer);
        }
    }
    return true;
}

void CExchangeDataWriter::flushIfFull() {
    if (m_buffer.size() < kDataBuffer)
        return;
    // A short write is only remembered: the calls that follow go on as usual and Commit reports
    // the failure.
    if (m_file.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
}

void CExchangeDataWriter::BeginTable(const QString& name, const QString& primarykey) {
    m_buffer += '>';
    m_buffer += kNewLine;
    m_buffer += kNewLine;
    m_buffer += "  <table";
    attribute("name", name);
    attribute("primarykey", primarykey);
    m_tableOpen = true;
    m_bodyWritten = true;
}

void CExchangeDataWriter::BeginRecord(int number) {
    // The first record closes the table's start tag. The flag is not reset afterwards, so one
    // writer serves one table.
    if (!m_tableHasRecords) {
        m_buffer += '>';
        m_tableHasRecords = true;
    }
    m_buffer += kNewLine;
    m_buffer += "    <record number=\"";
    m_buffer += QByteArray::number(number);
    m_buffer += "\">";
}

bool CExchangeDataWriter::Column(const QString& name, const QString& type, bool isnull, const QString& value) {
    m_buffer += kNewLine;
    m_buffer += "      <column";
    attribute("isnull", isnull ? QStringLiteral("yes") : QStringLiteral("no"));
    attribute("name", name);
    attribute("type", type);
    m_buffer += '>';
    if (!text(value))
        return false;
    m_buffer += "</column>";
    return true;
}

void CExchangeDataWriter::EndRecord() {
    m_buffer += kNewLine;
    m_buffer += "    </record>";
    flushIfFull();
}

bool CExchangeDataWriter::Execute(const QString& statement) {
    m_buffer += '>';
    m_buffer += kNewLine;
    m_buffer += kNewLine;
    m_buffer += "  <execute>";
    if (!text(statement))
        return false;
    m_buffer += "</execute>";
    m_bodyWritten = true;
    return true;
}

bool CExchangeDataWriter::Commit() {
    if (m_tableOpen) {
        if (m_tableHasRecords) {
            m_buffer += kNewLine;
            m_buffer += "  </table>";
        } else {
            m_buffer += "/>";
        }
        m_tableOpen = false;
    }
    if (m_bodyWritten) {
        m_buffer += kNewLine;
        m_buffer += kNewLine;
        m_buffer += "</exchangedata>";
    } else {
        m_buffer += "/>";
    }
    m_buffer += kNewLine;
    if (m_file.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
    // The error may date from a much earlier flush. After cancelWriting, commit discards the
    // temporary file instead of putting it in place.
    if (m_failed) {
        m_file.cancelWriting();
        m_file.commit();
        return false;
    }
    return m_file.commit();
}

void CExchangeDataWriter::Cancel() {
    if (m_file.isOpen()) {
        m_file.cancelWriting();
        m_file.commit();
    }
    m_buffer.clear();
}

QString CExchangeDataWriter::ErrorString() const {
    return m_file.errorString();
}

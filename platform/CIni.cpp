#include "platform/CIni.h"
#include "platform/CDatabaseCharset.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QSaveFile>

namespace {

struct Line {
    enum Kind { Other, Header, Key };
    Kind kind = Other;
    QString raw;   // the line as read or as it will be written
    QString name;  // section name (Header) or key name (Key)
    QString value; // key value, unquoted (Key)
};

// The lines of a file and the line end it uses ("\r\n" when its first line ends so), kept
// when the file is written back.
struct Lines : QList<Line> {
    QByteArray eol = "\n";
};

bool same(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QString unquote(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() >= 2 && t.startsWith('"') && t.endsWith('"'))
        return t.mid(1, t.size() - 2);
    return t;
}

QString quoted(const QString& value) {
    const bool framed = value.size() >= 2 && value.startsWith('"') && value.endsWith('"');
    if (framed || value != value.trimmed())
        return '"' + value + '"';
    return value;
}

bool hasBreak(const QString& s) {
    return s.contains('\n') || s.contains('\r');
}

Line parse(const QString& raw) {
    Line l;
    l.raw = raw;
    const QString t = raw.trimmed();
    if (t.startsWith('[')) {
        const qsizetype close = t.indexOf(']');
        if (close > 0) {
            l.kind = Line::Header;
            l.name = t.mid(1, close - 1).trimmed();
            return l;
        }
    }
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('#'))
        return l;
    const qsizetype eq = t.indexOf('=');
    if (eq <= 0)
        return l;
    l.kind = Line::Key;
    l.name = t.left(eq).trimmed();
    l.value = unquote(t.mid(eq + 1));
    return l;
}

Line keyLine(const QString& key, const QString& value) {
    Line l;
    l.kind = Line::Key;
    l.name = key;
    l.value = value;
    l.raw = key + '=' + quoted(value);
    return l;
}

Line headerLine(const QString& section) {
    Line l;
    l.kind = Line::Header;
    l.name = section;
    l.raw = '[' + section + ']';
    return l;
}

// Reads the file; a missing file is an empty one. False when it exists but cannot be read
// (a write must then not replace it).
bool load(const QString& path, Lines& lines) {
    lines.clear();
    if (path.isEmpty())
        return false;
    QFile f(path);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Written by this program the file is UTF-8; one that is not (written by the Windows
    // program or an editor on another code page) is read as WIN1252, so that no byte is lost
    // when it is written back as UTF-8.
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = CDatabaseCharset::Decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList raw = text.split('\n');
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();
    lines.eol = !raw.isEmpty() && raw.first().endsWith('\r') ? QByteArray("\r\n") : QByteArray("\n");
    for (QString& r : raw) {
        if (r.endsWith('\r'))
            r.chop(1);
        lines << parse(r);
    }
    return true;
}

bool save(const QString& path, const Lines& lines) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The file may hold the database password: readable by its owner only.
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        f.cancelWriting();
        return false;
    }
    QByteArray out;
    for (const Line& l : lines)
        out += l.raw.toUtf8() + lines.eol;
    if (f.write(out) != out.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// Index of the section's header, -1 when missing.
qsizetype findSection(const Lines& lines, const QString& section) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Line::Header && same(lines[i].name, section))
            return i;
    return -1;
}

// One past the section's last line.
qsizetype sectionEnd(const Lines& lines, qsizetype header) {
    qsizetype i = header + 1;
    while (i < lines.size() && lines[i].kind != Line::Header)
        ++i;
    return i;
}

// Where a new line of the section goes: after its last line that is not blank.
qsizetype insertPoint(const Lines& lines, qsizetype header) {
    qsizetype end = sectionEnd(lines, header);
    while (end > header + 1 && lines[end - 1].raw.trimmed().isEmpty())
        --end;
    return end;
}

qsizetype findKey(const Lines& lines, qsizetype header, const QString& key) {
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (lines[i].kind == Line::Key && same(lines[i].name, key))
            return i;
    return -1;
}

bool validSection(const QString& s) {
    return !s.trimmed().isEmpty() && !s.contains(']') && !hasBreak(s);
}

bool validKey(const QString& k) {
    const QString t = k.trimmed();
    return !t.isEmpty() && t == k && !k.contains('=') && !k.startsWith('[') && !k.startsWith(';') &&
           !k.startsWith('#') && !hasBreak(k);
}

// Appends a new section header (after a blank line when the file has content).
qsizetype appendSection(Lines& lines, const QString& section) {
    if (!lines.isEmpty() && !lines.last().raw.trimmed().isEmpty())
        lines << Line{};
    lines << headerLine(section);
    return lines.size() - 1;
}

} // namespace

bool CIni::IsSectionExist(const QString& section) const {
    Lines lines;
    load(m_path, lines);
    return findSection(lines, section) >= 0;
}

bool CIni::IsKeyExist(const QString& section, const QString& key) const {
    Lines lines;
    load(m_path, lines);
    const qsizetype h = findSection(lines, section);
    return h >= 0 && findKey(lines, h, key) >= 0;
}

QString CIni::GetString(const QString& section, const QString& key, const QString& def) const {
    Lines lines;
    load(m_path, lines);
    const qsizetype h = findSection(lines, section);
    if (h < 0)
        return def;
    const qsizetype k = findKey(lines, h, key);
    return k < 0 ? def : lines[k].value;
}

QStringList CIni::GetSectionNames() const {
    Lines lines;
    load(m_path, lines);
    QStringList out;
    for (const Line& l : lines)
        if (l.kind == Line::Header && !out.contains(l.name, Qt::CaseInsensitive))
            out << l.name;
    return out;
}

QStringList CIni::GetKeyNames(const QString& section) const {
    QStringList out;
    for (const KeyValue& kv : GetSection(section))
        out << kv.first;
    return out;
}

QList<CIni::KeyValue> CIni::GetSection(const QString& section) const {
    Lines lines;
    load(m_path, lines);
    QList<KeyValue> out;
    const qsizetype h = findSection(lines, section);
    if (h < 0)
        return out;
    const qsizetype end = sectionEnd(lines, h);
    for (qsizetype i = h + 1; i < end; ++i) {
        if (lines[i].kind != Line::Key)
            continue;
        bool seen = false;
        for (const KeyValue& kv : out)
            seen = seen || same(kv.first, lines[i].name);
        if (!seen)
            out << KeyValue(lines[i].name, lines[i].value);
    }
    return out;
}

bool CIni::WriteString(const QString& section, const QString& key, const QString& value) {
    if (!validSection(section) || !validKey(key) || hasBreak(value))
        return false;
    Lines lines;
    if (!load(m_path, lines))
        return false;
    qsizetype h = findSection(lines, section);
    if (h < 0)
        h = appendSection(lines, section);
    const qsizetype k = findKey(lines, h, key);
    if (k >= 0)
        lines[k] = keyLine(lines[k].name, value);
    else
        lines.insert(insertPoint(lines, h), keyLine(key, value));
    return save(m_path, lines);
}

bool CIni::WriteSection(const QString& section, const QList<KeyValue>& keys) {
    if (!validSection(section))
        return false;
    for (const KeyValue& kv : keys)
        if (!validKey(kv.first) || hasBreak(kv.second))
            return false;
    Lines lines;
    if (!load(m_path, lines))
        return false;
    qsizetype h = findSection(lines, section);
    if (h < 0) {
        h = appendSection(lines, section);
    } else {
        // Keep the blank lines that separate it from the next section.
        const qsizetype end = insertPoint(lines, h);
        lines.remove(h + 1, end - h - 1);
    }
    qsizetype at = h + 1;
    for (const KeyValue& kv : keys)
        lines.insert(at++, keyLine(kv.first, kv.second));
    return save(m_path, lines);
}

bool CIni::DeleteSection(const QString& section) {
    Lines lines;
    if (!load(m_path, lines))
        return false;
    const qsizetype h = findSection(lines, section);
    if (h < 0)
        return false;
    lines.remove(h, sectionEnd(lines, h) - h);
    return save(m_path, lines);
}

bool CIni::DeleteKey(const QString& section, const QString& key) {
    Lines lines;
    if (!load(m_path, lines))
        return false;
    const qsizetype h = findSection(lines, section);
    const qsizetype k = h < 0 ? -1 : findKey(lines, h, key);
    if (k < 0)
        return false;
    lines.remove(k);
    return save(m_path, lines);
}

/*
 * Turns the text files of an import into lines, numbers and key values. ReadSourceLines resolves
 * the name with PathInFolder, then ReadLines takes the bytes from ReadBytes, decodes them and cuts
 * them into lines. Read failures come back as false with an error text, while a malformed number
 * or a generator without a row throws. Callers therefore have to handle both ways of failing.
 */
#include "exchange/importers/VarnelText.h"
#include "dblib/Decimal.h"
#include "exchange/core/CDorvoImport.h"
#include "platform/CCp1252.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace varnel {

// The last three texts are put in by one call, so a percent sign and digit inside the field's
// value are not taken for another placeholder.
CFieldError::CFieldError(const QString& file, int line, const QString& field, const QString& value,
                         const QString& kind)
    : m_text(QStringLiteral("File %1, riga %2: il campo %3 non è %4 (\"%5\").")
                 .arg(file)
                 .arg(line)
                 .arg(field, kind, value.trimmed())) {}

// Names are scanned in sorted order and the first match wins, which matters where a folder can
// hold names differing only in case. An empty folder means the current directory.
QString PathInFolder(const QString& folder, const QString& name) {
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& file : files)
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return folder.isEmpty() ? file : dir.filePath(file);
    return folder.isEmpty() ? name : dir.filePath(name);
}

QStringList FilesEndingWith(const QString& folder, const QString& suffix) {
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    QStringList found;
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // The name must be longer than the suffix: with suffix ".txt", a file called just ".txt" is
    // left out.
    for (const QString& file : files)
        if (file.size() > suffix.size() && file.endsWith(suffix, Qt::CaseInsensitive))
            found << dir.filePath(file);
    return found;
}

bool ReadBytes(const QString& path, QByteArray& bytes, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    bytes = file.readAll();
    // readAll gives no sign of a failure in its result, so the file's error state is checked;
    // otherwise a partial read would pass for a whole file.
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool ReadLines(const QString& path, QStringList& lines, QString& error) {
    QByteArray bytes;
    if (!ReadBytes(path, bytes, error))
        return false;
    // A final line end leaves one empty element, which is dropped: "a\r\nb\r\n" gives "a" and "b",
    // and an empty file gives no lines. Blank lines elsewhere stay, so positions in the list still
    // match lines in the file.
    lines = CCp1252::Decode(bytes).split(u'\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return true;
}

bool ReadSourceLines(CDorvoImport& procedure, const QString& name, const QString& failure,
                     QStringList& lines) {
    QString error;
    if (ReadLines(PathInFolder(procedure.GetSrcFolder(), name), lines, error))
        return true;
    procedure.Log(failure, 0);
    procedure.Log(QStringLiteral("- Errore file: ") + error.left(255), 0);
    return false;
}

QString TrimRight(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

QString TrimLeft(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.mid(i);
}

// A blank field gives a null QVariant of type QString, which NumberText tests with isNull. Other
// text goes through Decimal, never through a floating-point type: "1,50" is passed on as "1.50".
QVariant Number(const QString& field, const QString& file, int line, const QString& name) {
    const QString text = QString(field).replace(u',', u'.').trimmed();
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    Decimal value;
    if (!value.FromString(text, 127))
        throw CFieldError(file, line, name, field);
    return value.ToStoredString();
}

QString NumberText(const QString& field, const QString& file, int line, const QString& name,
                   const QString& blank) {
    const QVariant v = Number(field, file, line, name);
    return v.isNull() ? blank : v.toString();
}

long LeadingInteger(const QString& text) {
    const QString t = TrimLeft(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        negative = t.at(i++) == u'-';
    long value = 0;
    // Digits stop being taken once the value reaches 100000000, so it stays within nine digits and
    // cannot overflow a 32-bit long: "1234567890" gives 123456789. Any other character ends the
    // number, so "-12x" gives -12.
    for (; i < t.size() && t.at(i) >= u'0' && t.at(i) <= u'9' && value < 100000000L; ++i)
        value = value * 10 + (t.at(i).unicode() - u'0');
    return negative ? -value : value;
}

// Fractions of a second are dropped and whole days vanish: 90061000 ms is 25 hours, 1 minute and 1
// second, shown as "01h:01m:01s".
QString Elapsed(qint64 ms) {
    const qint64 s = ms / 1000;
    return QString::asprintf("%02dh:%02dm:%02ds", int((s / 3600) % 24), int((s / 60) % 60), int(s % 60));
}

// A missing row throws rather than giving 0, so no insert goes on with a key that was never handed
// out.
long NextKey(CLazyStatement& procedure) {
    if (!procedure.First({}))
        throw CDBException(
            -1, QStringLiteral("La procedura di generazione delle chiavi non ha restituito alcun valore."));
    const long id = procedure.Value(0).toLongLong();
    return id;
}

} // namespace varnel

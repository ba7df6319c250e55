#pragma once
// What the importers of the Varnel text files share: the files found in the source folder
// without regard to case and read as Windows-1252 lines, fields cut by character position,
// numbers read with a decimal comma into the number text the database stores, and the
// statements of a run prepared once on the destination connection with bound values.
#include "platform/CSqlStatement.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

class CDatabase;
class CDorvoImport;

namespace varnel {

// A field of a file that is no number: the import stops, naming file, line and field.
class CFieldError {
public:
    // `kind`: what the field should be ("un numero", "una data (GGMMAA)").
    CFieldError(const QString& file, int line, const QString& field, const QString& value,
                const QString& kind = QStringLiteral("un numero"));
    const QString& Text() const { return m_text; }

private:
    QString m_text;
};

// The path of `name` in `folder` (the bare name when the folder is empty): the file whose
// name equals it without regard to case, else the name as given (opening it then fails).
QString PathInFolder(const QString& folder, const QString& name);
// The files of `folder` whose name ends with `suffix` (without regard to case), in name order.
QStringList FilesEndingWith(const QString& folder, const QString& suffix);
// The file's lines decoded as Windows-1252, without their line ends ("\r\n" or "\n"); false,
// `error` the system's description, when it cannot be read.
bool ReadLines(const QString& path, QStringList& lines, QString& error);
// The whole file's bytes; false as ReadLines.
bool ReadBytes(const QString& path, QByteArray& bytes, QString& error);
// The lines of `name` in the procedure's source folder; when it cannot be read, `failure` and
// "- Errore file: " with the system's description go to the log and the answer is false.
bool ReadSourceLines(CDorvoImport& procedure, const QString& name, const QString& failure,
                     QStringList& lines);

QString TrimRight(const QString& text);
QString TrimLeft(const QString& text);
// Characters [start, start + length) of the line (fewer, or none, past its end).
inline QString Cut(const QString& line, int start, int length) {
    return line.mid(start, length);
}

// The field read as a number: "," becomes ".", blanks around it go; a blank field is NULL;
// otherwise the invariant number text the database stores. Throws CFieldError.
QVariant Number(const QString& field, const QString& file, int line, const QString& name);
// The same, a blank field giving `blank` (a number text).
QString NumberText(const QString& field, const QString& file, int line, const QString& name,
                   const QString& blank);
// The leading whole number of the text after leading blanks (0 when it does not start with
// digits), as the C library's atoi reads it.
long LeadingInteger(const QString& text);
// "%02dh:%02dm:%02ds" of a span in milliseconds (hours within the day).
QString Elapsed(qint64 ms);

// A statement prepared at its first use (a run that needs few of many).
class CLazyStatement {
public:
    CLazyStatement(CDatabase* db, const QString& sql) : m_db(db), m_sql(sql) {}
    void Run(const QVariantList& values) { get().Run(values); }
    bool First(const QVariantList& values) { return get().First(values); }
    QVariant Value(int index) { return get().Value(index); }

private:
    CSqlStatement& get() {
        if (!m_statement)
            m_statement = std::make_unique<CSqlStatement>(m_db, m_sql);
        return *m_statement;
    }
    CDatabase* m_db;
    QString m_sql;
    std::unique_ptr<CSqlStatement> m_statement;
};

// The key a generator procedure ("EXECUTE PROCEDURE GET_ID_...") hands out.
long NextKey(CLazyStatement& procedure);

} // namespace varnel

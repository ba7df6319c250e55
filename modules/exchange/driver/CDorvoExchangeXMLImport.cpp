// The import steps of the driver interpreter: "table" imports of XML data files ("exchangedata",
// as the export writes them), fixed-width text and CSV files into the destination database.
//
// A data file is outside input. It writes only the tables the importing step names, never
// one of the program's own or of the engine's. Its table and column names are checked against
// the destination table and quoted; its values and keys are bound, never pasted. It is read
// from the disk as it goes, never whole into memory, within the configuration's limits of
// size and of one value's length; its parse reads nothing it names (no document type, no
// external entity) and a parse with errors imports nothing. Its "execute" statements run only
// where the driver allows them, and no parameter of the run is put into them.
//
// Records are stored in transactions of kRecordsPerTransaction, each record behind a
// savepoint: a record the database refuses leaves nothing of itself, and what was stored
// before a failure, a question or a stop is committed.
#include "exchange/driver/CDorvoExchangeXML.h"
#include "framework/xml/CRefusingEntityResolver.h"
#include "framework/xml/DOMTreeErrorReporter.h"
#include "platform/CCp1252.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CRecordsetRows.h"
#include "platform/CRecordsetStatement.h"
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTime>
#include <cerrno>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

namespace {

// The engine's column types (RDB$FIELD_TYPE) the import tells apart.
enum EEngineType : int {
    // NUMERIC and DECIMAL columns are held by the engine in its integer types with a scale, so the
    // integer codes below also stand for amounts with decimals. A type not listed here falls into
    // the default branch of StoreRecord and is bound as text.
    kEngineSmallint = 7,
    kEngineInteger = 8,
    kEngineFloat = 10,
    kEngineDate = 12,
    kEngineTime = 13,
    kEngineBigint = 16,
    kEngineBoolean = 23,
    kEngineDouble = 27,
    kEngineTimestamp = 35,
};

// Far deeper than an "exchangedata" file goes (root, table, record, column).
constexpr int kMaxDataDepth = 16;

// A null pointer is what the XML library returns for an attribute that is absent, so a missing
// "name" or "primarykey" becomes a null QString rather than a crash. keyColumns has a special case
// for such a null key text.
QString importText(const XMLCh* s) {
    return s ? QString::fromUtf16(s) : QString();
}

// Doubling the inner quotes keeps a name with a quote in it one identifier: A"B becomes "A""B". A
// quoted name is also case-sensitive for the engine, so callers must pass the name exactly as the
// catalog stores it, not as the data file spells it.
QString quotedName(const QString& name) {
    QString out = name;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// A date, time or date-time as the export writes it ("%Y-%m-%d", "%H:%M:%S",
// "%Y-%m-%d %H:%M:%S") or as the user writes it ("%d/%m/%Y"), read by hand: Qt's parser
// asks the system for the time zone on every call, which a long import feels.
struct CReadDateTime {
    QDate date;
    QTime time;
    // Both flags false means the text could not be read at all; a part that does not exist in the
    // calendar or on the clock also ends that way. StoreRecord decides by the flags, as a date
    // column needs hasDate and a time column needs hasTime.
    bool hasDate = false;
    bool hasTime = false;
};

// Tries three layouts in turn from the same start: year first with dashes, day first with slashes,
// then a time alone. The whole trimmed text must be used up, so "2024-03-05x" gives an empty
// result. "5/3/2024 14:30" reads as 5 March 2024 at 14:30:00, and "2024-02-30" is refused because
// QDate finds it invalid.
CReadDateTime readDateTime(const QString& text) {
    CReadDateTime r;
    const QString t = text.trimmed();
    qsizetype at = 0;
    // Reads between `least` and `most` ASCII digits and moves the position past those it took,
    // even when it then fails. A caller that wants to try another layout must therefore put `at`
    // back to the start itself.
    auto digits = [&](int least, int most, int& value) {
        int n = 0;
        value = 0;
        while (n < most && at < t.size() && t.at(at).unicode() >= '0' && t.at(at).unicode() <= '9') {
            value = value * 10 + (t.at(at).unicode() - '0');
            ++at;
            ++n;
        }
        return n >= least;
    };
    auto take = [&](char c) {
        if (at < t.size() && t.at(at) == QLatin1Char(c)) {
            ++at;
            return true;
        }
        return false;
    };
    auto readTime = [&]() {
        int h = 0, m = 0, sec = 0, ms = 0;
        if (!digits(1, 2, h) || !take(':') || !digits(2, 2, m))
            return false;
        if (take(':')) {
            if (!digits(2, 2, sec))
                return false;
            // The fraction is brought to milliseconds from one to four digits. ".5" is 5
            // multiplied by ten twice, so 500; ".1234" has the engine's four digits and is divided
            // by ten, so 123. A fifth digit stays unread and makes the caller refuse the text,
            // since the end is not reached.
            if (take('.')) {
                int fraction = 0;
                const qsizetype from = at;
                if (!digits(1, 4, fraction))
                    return false;
                for (qsizetype n = at - from; n < 3; ++n)
                    fraction *= 10;
                ms = (at - from) == 4 ? fraction / 10 : fraction;
            }
        }
        r.time = QTime(h, m, sec, ms);
        r.hasTime = r.time.isValid();
        return r.hasTime;
    };
    int a = 0, b = 0, c = 0;
    const qsizetype start = at;
    // Four digits are required first, which is what tells the layouts apart: "12:30" and
    // "05/03/2024" both stop after two digits here and go on to the next attempt.
    if (digits(4, 4, a) && take('-') && digits(1, 2, b) && take('-') && digits(1, 2, c)) {
        r.date = QDate(a, b, c);
    } else {
        at = start;
        if (digits(1, 2, a) && take('/') && digits(1, 2, b) && take('/') && digits(4, 4, c)) {
            r.date = QDate(c, b, a);
        } else {
            at = start;
            const bool timeOnly = readTime() && at == t.size();
            // readTime may already have filled in the time before trailing characters were
            // noticed, so the result is cleared as a whole and no half-read value gets out.
            if (!timeOnly)
                r = CReadDateTime();
            return r;
        }
    }
    r.hasDate = r.date.isValid();
    if (!r.hasDate)
        return CReadDateTime();
    if (at == t.size())
        return r;
    // A date may be followed by a blank or by the "T" of ISO 8601, and then a time must follow and
    // end the text. A date with an unreadable time gives nothing, not the date alone.
    if (!(take(' ') || take('T')) || !readTime() || at != t.size())
        return CReadDateTime();
    return r;
}

// The indexes of the record's columns that make its key: those of the first alternative
// with no NULL column; empty when every alternative has one (or names no column).
QList<qsizetype> keyColumns(const CDorvoExchangeXML::CRecord& record) {
    // The records of a table share their key text: split once.
    thread_local QString lastKey;
    thread_local QList<QStringList> lastAlternatives;
    // A null and an empty QString compare equal in Qt, so the comparison alone would not notice
    // that nothing has been split yet on this thread. lastKey starts out null to force the first
    // split, and a null key is kept as a non-null empty text so that later records without a key
    // reuse the cache.
    if (record.PrimaryKey != lastKey || lastKey.isNull()) {
        lastAlternatives = CDorvoExchangeXML::KeyAlternatives(record.PrimaryKey);
        lastKey = record.PrimaryKey.isNull() ? QStringLiteral("") : record.PrimaryKey;
    }
    // With the key "ID | CODE,YEAR", a record whose ID is NULL goes on to CODE and YEAR; one with
    // an ID uses ID alone. The indexes come out in the order of the record's columns, not of the
    // key text, and StoreRecord builds its condition and its bound values in that same order.
    for (const QStringList& alternative : lastAlternatives) {
        QList<qsizetype> found;
        bool usable = true;
        for (qsizetype i = 0; i < record.size() && usable; ++i) {
            if (!alternative.contains(record.at(i).Name, Qt::CaseInsensitive))
                continue;
            if (record.at(i).IsNull)
                usable = false;
            else
                found << i;
        }
        if (usable)
            return found;
    }
    return {};
}

// Thrown by the value conversion inside StoreRecord and caught there, so a bad value refuses one
// record and becomes its LastError. The three texts go into a single arg() call on purpose: with
// chained calls a value such as "%2" would itself be taken for a marker and replaced.
CDBException refusedValue(const CDorvoExchangeXML::CColumn& column, const QString& what) {
    return CDBException(-1, QStringLiteral("Valore \"%1\" non valido per la colonna %2 (%3).")
                                .arg(column.Value, column.Name, what));
}

// The program's own tables, which a data file never writes.
const char* const kProgramTables[] = {
    // the data transfers and their settings
    "ESPORTAZIONE", "PARAMETRO_ESPORTAZIONE", "ESPORTAZIONE_PARAMETRO", "ESPORTAZIONE_MODULO",
    // the modules
    "MODULO", "INFO_STAMPA_MODULO",
    // the users and the collaborators they are
    "CC_USER", "COLLABORATORE", "SOCIETA_COLLABORATORE",
    // the settings, the print models, the workstations, the explanations of the errors
    "CONFIGURAZIONE", "INFO_STAMPA", "POSTAZIONE", "ECCEZIONE",
    // the numbering and the years opened
    "PROGRESSIVO", "PROGRESSIVO_CAUSALE", "PROGRESSIVO_TMPL", "PROGRESSIVO_CAUSALE_TMPL",
    "PROGRESSIVO_MODULO", "DOCUMENTO_NUMERAZIONE", "APERTURA_ANNUALE"};

// What one pass over a data file's markup found.
enum class EDataMarkup { Ok, Unreadable, Size, Encoding, DocumentType, Depth, Value };

// One pass over a data file's markup, read from the disk in pieces before the XML library sees
// it: a file over `maxBytes`, a document type (which could declare entities), nesting deeper
// than `maxDepth`, and a text or a tag (with its attributes) longer than `maxValue` characters
// are found before anything is expanded or built. Comments and processing instructions are
// passed over; a CDATA section is text. A UTF-16 byte-order mark reads the file as UTF-16;
// any other ASCII-compatible encoding is read a byte a character (a UTF-8 character of
// several bytes counts several).
EDataMarkup scanDataMarkup(QFile& file, int maxDepth, qint64 maxValue, qint64 maxBytes) {
    // The scan is a small state machine fed one character at a time; its state lives outside the
    // loop over the pieces, so markup cut by the end of a 64 KB piece continues in the next. Open
    // is the short wait after "<" until it is known which kind of markup follows.
    enum EState { Text, Open, Comment, CData, Instruction, Tag };
    static const QString comment = QStringLiteral("!--");
    static const QString cdata = QStringLiteral("![CDATA[");
    EState state = Text;
    QString opening; // what follows "<" while it may open a comment or a CDATA section
    // A comment or a CDATA section does not reset this count, only the end of a tag does. Text
    // split by comments or spread over several CDATA sections is therefore measured as the one
    // value the parser would deliver.
    qint64 text = 0; // characters of text since the last tag
    qint64 tag = 0;  // characters of the current tag
    int depth = 0;
    ushort quote = 0;
    ushort last = 0;
    ushort beforeLast = 0;
    bool closing = false;
    auto tagCharacter = [&](ushort c) {
        // The count includes the opening "<", so with a limit of 5 the tag "<abcd>" is refused at
        // its ">", the sixth character. Attributes count as part of the tag, which bounds the
        // length of an attribute value too.
        if (++tag > maxValue)
            return EDataMarkup::Value;
        // Inside quotes a ">" or a "/" is plain data. Without this an attribute such as a="x>y"
        // would end the tag early and put the depth wrong for the rest of the file.
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (tag == 2 && c == '/') {
            closing = true;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            // A closing tag goes one level up, an opening tag one level down, and a tag whose last
            // character before ">" is "/" leaves the depth as it is. With a limit of 16 the
            // seventeenth nested element is refused. Whether the names of the tags match is left
            // to the XML parser.
            if (closing)
                --depth;
            else if (last != '/' && ++depth > maxDepth)
                return EDataMarkup::Depth;
            state = Text;
            text = 0;
        }
        last = c;
        return EDataMarkup::Ok;
    };
    auto character = [&](ushort c) {
        switch (state) {
        case Text:
            if (c == '<') {
                state = Open;
                opening.clear();
            } else if (++text > maxValue) {
                return EDataMarkup::Value;
            }
            return EDataMarkup::Ok;
        case Open:
            opening += QChar(c);
            // The history is cleared so that the dashes of the opening "<!--" cannot serve as
            // those of the closing "-->". A comment needs two dashes of its own before its ">".
            last = beforeLast = 0;
            if (opening == comment) {
                state = Comment;
            } else if (opening == cdata) {
                // While `opening` is still the beginning of one of the two markers, as with "!" or
                // "!-", the loop keeps waiting. As soon as it can no longer become either and
                // begins with "!", it is reported as a declaration, which covers DOCTYPE and
                // whatever else starts with "<!".
                state = CData;
            } else if (!comment.startsWith(opening) && !cdata.startsWith(opening)) {
                if (opening.startsWith(QLatin1Char('!')))
                    return EDataMarkup::DocumentType;
                if (c == '?') {
                    state = Instruction;
                } else {
                    state = Tag;
                    // The "<" is counted as the first character, so the one passed on from here is
                    // number 2. That is the number by which tagCharacter recognizes the "/" of a
                    // closing tag.
                    tag = 1;
                    closing = false;
                    quote = 0;
                    return tagCharacter(c);
                }
            }
            return EDataMarkup::Ok;
        case Comment:
            if (c == '>' && last == '-' && beforeLast == '-')
                state = Text;
            break;
        case CData:
            if (c == '>' && last == ']' && beforeLast == ']')
                state = Text;
            else if (++text > maxValue)
                return EDataMarkup::Value;
            break;
        case Instruction:
            if (c == '>' && last == '?')
                state = Text;
            break;
        case Tag:
            return tagCharacter(c);
        }
        // These two hold the last characters for the states that end on a sequence: "-->", "]]>"
        // and "?>". Text and Tag return before this point; Tag keeps its own `last` and does not
        // need the one before it.
        beforeLast = last;
        last = c;
        return EDataMarkup::Ok;
    };

    if (!file.seek(0))
        return EDataMarkup::Unreadable;
    // One decoder serves the whole file because it remembers an unfinished character: a UTF-16
    // unit whose two bytes fall into different pieces is completed with the next piece.
    std::optional<QStringDecoder> decoder;
    qint64 total = 0;
    bool first = true;
    for (;;) {
        const QByteArray piece = file.read(64 * 1024);
        if (piece.isEmpty())
            return file.error() == QFileDevice::NoError ? EDataMarkup::Ok : EDataMarkup::Unreadable;
        // The limit is checked against the bytes really read, since the size openDataFile looked
        // at can have changed by now.
        total += piece.size();
        if (total > maxBytes)
            return EDataMarkup::Size;
        // The encoding is decided once, from the first two bytes. A zero byte among them means
        // wide characters without a byte-order mark; read a byte a character, the markup tests
        // would look at the wrong characters, so such a file is refused as Encoding.
        if (first) {
            first = false;
            if (piece.startsWith("\xFF\xFE"))
                decoder.emplace(QStringDecoder::Utf16LE);
            else if (piece.startsWith("\xFE\xFF"))
                decoder.emplace(QStringDecoder::Utf16BE);
            else if (piece.size() >= 2 && (piece.at(0) == 0 || piece.at(1) == 0))
                return EDataMarkup::Encoding;
        }
        EDataMarkup found = EDataMarkup::Ok;
        if (decoder) {
            const QString decoded = decoder->decode(piece);
            for (qsizetype i = 0; i < decoded.size() && found == EDataMarkup::Ok; ++i)
                found = character(decoded.at(i).unicode());
        } else {
            for (qsizetype i = 0; i < piece.size() && found == EDataMarkup::Ok; ++i)
                found = character(uchar(piece.at(i)));
        }
        if (found != EDataMarkup::Ok)
            return found;
    }
}

// The XML library's reading of an open data file, from its start, never past `maxBytes`
// (the file may not grow between the passes).
class CDataFileStream : public xercesc::BinInputStream {
public:
    // The rewind lets one CDataFileSource serve both parses of a file: the second stream starts
    // again at the first byte although the first has moved the shared position.
    CDataFileStream(QFile& file, qint64 maxBytes) : m_file(file), m_maxBytes(maxBytes) { m_file.seek(0); }
    XMLFilePos curPos() const override { return XMLFilePos(m_read); }
    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override {
        // The request is cut to what is left of the limit: with a limit of 100 bytes, 96 already
        // read and 16 asked for, 4 are read. From then on 0 is returned, which the XML library
        // takes as the end of the file. A read error also ends the stream that way and then shows
        // as an incomplete document.
        const qint64 wanted = std::min<qint64>(qint64(maxToRead), m_maxBytes - m_read);
        const qint64 n = wanted > 0 ? m_file.read(reinterpret_cast<char*>(toFill), wanted) : 0;
        if (n <= 0)
            return 0;
        m_read += n;
        return XMLSize_t(n);
    }
    const XMLCh* getContentType() const override { return nullptr; }

private:
    // The stream does not own the file. It must stay open for as long as the parse runs, and two
    // streams on one file must not be read in turn, because they would share its position.
    QFile& m_file;
    qint64 m_maxBytes;
    qint64 m_read = 0;
};

// Gives the parser the already open QFile instead of a path, so that the file checked by
// scanDataMarkup and the file parsed are the same handle. The name is passed on only as the
// document's identifier and is not opened from here.
class CDataFileSource : public xercesc::InputSource {
public:
    CDataFileSource(QFile& file, qint64 maxBytes, const QString& name)
        : xercesc::InputSource(reinterpret_cast<const XMLCh*>(name.utf16())), m_file(file),
          m_maxBytes(maxBytes) {}
    // The XML library takes ownership of the stream and deletes it when the parse is finished or
    // reset.
    xercesc::BinInputStream* makeStream() const override { return new CDataFileStream(m_file, m_maxBytes); }

private:
    QFile& m_file;
    qint64 m_maxBytes;
};

} // namespace

// The destination table's columns by upper-case name: stored name quoted, engine type.
struct CDorvoExchangeXML::CTableColumns {
    // The name as the catalog stores it, already quoted, ready for the statements of StoreRecord.
    // It stays empty when the table was not found, and then `error` holds the text that refuses
    // its records.
    QString quoted;
    QString error;
    struct Column {
        QString quoted;
        int type = 0;
        // The characters of a text column (0: another kind, or a text without a length).
        qint64 length = 0;
    };
    // Filled once by importTable and not changed afterwards. StoreRecord relies on this, as it
    // keeps pointers to the entries while it stores a record.
    QHash<QString, Column> columns;
};

// "ID | CODE, YEAR" gives two alternatives, {ID} and {CODE, YEAR}. An empty part ends the reading,
// so "ID||CODE" gives {ID} alone, and a blank text gives no alternative, which makes StoreRecord
// insert without looking for a row.
QList<QStringList> CDorvoExchangeXML::KeyAlternatives(const QString& primaryKey) {
    static const QRegularExpression between(QStringLiteral("[ \\t\\r\\n,]+"));
    QList<QStringList> alternatives;
    for (const QString& part : primaryKey.split(QLatin1Char('|'))) {
        const QStringList names = part.split(between, Qt::SkipEmptyParts);
        if (names.isEmpty())
            break;
        alternatives << names;
    }
    return alternatives;
}

// The names are joined as the file writes them, for DescribeRecord. The statements StoreRecord
// runs take the quoted names of the destination table instead.
void CDorvoExchangeXML::BuildColumnList(CRecord& record) {
    QStringList names;
    names.reserve(record.size());
    for (const CColumn& c : record)
        names << c.Name;
    record.ColumnList = names.join(QLatin1Char(','));
}

// Builds a readable condition for the log lines and DescribeRecord. StoreRecord does not execute
// this text: it makes its own WHERE with markers from the same keyColumns. The escape forms {d
// '...'}, {t '...'} and {ts '...'} follow the column's declared type, and a record with no usable
// key ends with an empty condition.
void CDorvoExchangeXML::BuildKeyCondition(CRecord& record) {
    QStringList terms;
    for (const qsizetype i : keyColumns(record)) {
        const CColumn& c = record.at(i);
        if (c.Type.isEmpty() || c.Type == QLatin1String("string")) {
            QString value = c.Value;
            value.replace(QLatin1Char('\''), QStringLiteral("''"));
            terms << QStringLiteral("(%1 = '%2')").arg(c.Name, value);
        } else if (c.Type == QLatin1String("date")) {
            const QDate d = readDateTime(c.Value).date;
            terms << QStringLiteral("(%1 = {d '%2'})").arg(c.Name, d.toString(QStringLiteral("yyyy-MM-dd")));
        } else if (c.Type == QLatin1String("time")) {
            const QTime t = readDateTime(c.Value).time;
            terms << QStringLiteral("(%1 = {t '%2'})").arg(c.Name, t.toString(QStringLiteral("HH:mm:ss")));
        } else if (c.Type == QLatin1String("datetime")) {
            const CReadDateTime dt = readDateTime(c.Value);
            terms << QStringLiteral("(%1 = {ts '%2 %3'})")
                         .arg(c.Name, dt.date.toString(QStringLiteral("yyyy-MM-dd")),
                              dt.time.toString(QStringLiteral("HH:mm:ss")));
        } else {
            terms << QStringLiteral("(%1 = %2)").arg(c.Name, c.Value);
        }
    }
    record.Condition = terms.join(QStringLiteral(" AND "));
}

QString CDorvoExchangeXML::DescribeColumn(const CColumn& column) {
    auto yn = [](bool b) { return b ? QStringLiteral("Si") : QStringLiteral("No"); };
    return QStringLiteral("Colonna ='") + column.Name + QStringLiteral("', Valore = '") + column.Value +
           QStringLiteral("', Tipo = '") + column.Type + QStringLiteral("', IsNull = '") + yn(column.IsNull) +
           QStringLiteral("', IsOnlyInsert = '") + yn(column.IsOnlyInsert) + QStringLiteral("'\r\n");
}

// Meaningful only after BuildColumnList and BuildKeyCondition have filled the record, which
// StoreRecord does before anything that can refuse it.
QString CDorvoExchangeXML::DescribeRecord(const CRecord& record) {
    QString columns;
    for (const CColumn& c : record)
        columns += DescribeColumn(c);
    return QStringLiteral("Chiave primaria ='") + record.PrimaryKey + QStringLiteral("',\r\n Tabella ='") +
           record.TableName + QStringLiteral("',\r\n Condizione ='") + record.Condition +
           QStringLiteral("',\r\n Colonne selezionate ='") + record.ColumnList +
           QStringLiteral("',\r\n -- DETTAGLIO COLONNE --\r\n{") + columns + QStringLiteral("}");
}

// The steps have a fixed order: a constant wins over the file's content, then the text is cut to
// the field's length, then its padding is stripped, then a date is rewritten. With length 8, left
// padding and "0", the text "00001234" becomes "1234". A text of padding alone becomes empty,
// which StoreRecord writes as 0 in a numeric column.
QString CDorvoExchangeXML::ConvertImportValue(const CField& field, const QString& raw) {
    if (!field.ConstValue.isEmpty())
        return field.ConstValue;
    QString text = raw;
    // Without a length the padding settings have no effect, and the text passes on whole.
    if (field.Length > 0) {
        text.truncate(field.Length);
        const QChar pad = field.StrPadding.isEmpty() ? QLatin1Char(' ') : field.StrPadding.at(0);
        if (field.Padding == CField::PaddingLeft) {
            qsizetype i = 0;
            while (i < text.size() && text.at(i) == pad)
                ++i;
            text.remove(0, i);
        } else if (field.Padding == CField::PaddingRight) {
            qsizetype n = text.size();
            while (n > 0 && text.at(n - 1) == pad)
                --n;
            text.truncate(n);
        }
    }
    // The date format is applied to the text left after the padding was removed, so its codes
    // count positions in that shorter text. Padding a date field on the left with "0" would shift
    // the positions for a day such as "05".
    if (!field.Format.isEmpty() &&
        (field.Type == CField::TypeDate || field.Type == CField::TypeDatetime || field.Type == CField::TypeTime))
        text = ReformatImportDate(field, text);
    return text;
}

// Walks the format and the text side by side, each code taking a fixed number of digits. "%d%m%Y"
// turns "05032024" into "2024-03-05". When something does not fit, the text is returned unchanged,
// and StoreRecord then tries to read it in the layouts it knows or refuses the record. Text beyond
// the end of the format is not looked at.
QString CDorvoExchangeXML::ReformatImportDate(const CField& field, const QString& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool dateRead = false;
    bool ok = true;
    qsizetype at = 0;
    auto number = [&](int digits) {
        // At the end of the text mid() returns fewer characters or none, which fails the size
        // test, so running past the end makes the conversion fail rather than read zeros. The test
        // against 128 is needed because isDigit() also accepts the digits of other scripts.
        const QString part = text.mid(at, digits);
        at += digits;
        bool isNumber = part.size() == digits;
        for (const QChar c : part)
            isNumber = isNumber && c.isDigit() && c.unicode() < 128;
        if (!isNumber)
            ok = false;
        return isNumber ? part.toInt() : 0;
    };
    const QString& format = field.Format;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // A "%" as the last character of the format has no code after it and is treated like an
        // ordinary separator. Separators are passed over by position only: "%d/%m/%Y" reads
        // "05-03-2024" as well.
        if (format.at(i) != QLatin1Char('%') || i + 1 >= format.size()) {
            ++at; // a character between the codes passes one of the text
            continue;
        }
        switch (format.at(++i).unicode()) {
        case 'Y':
            year = number(4), dateRead = true;
            break;
        case 'y': {
            // POSIX's reading of a two-digit year: 69-99 the 1900s, 00-68 the 2000s.
            const int yy = number(2);
            year = yy < 69 ? 2000 + yy : 1900 + yy;
            dateRead = true;
            break;
        }
        case 'm':
            month = number(2), dateRead = true;
            break;
        case 'd':
            day = number(2), dateRead = true;
            break;
        case 'H':
            hour = number(2);
            break;
        case 'M':
            minute = number(2);
            break;
        case 'S':
            second = number(2);
            break;
        case '%':
            ++at; // a "%" of the text
            break;
        // An unknown code takes nothing from the text, so the position stays where it was.
        default:
            break;
        }
    }
    const QTime time(hour, minute, second);
    // Codes the format does not have leave hour, minute and second at 0: "%H%M" with "0930" gives
    // "09:30:00". A time field ignores the date parts, although an unreadable one still makes the
    // whole conversion fail.
    if (field.Type == CField::TypeTime)
        return ok && time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : text;
    const QDate date(year, month, day);
    // dateRead tells a format with no date code from one that read a wrong date; in both cases the
    // original text goes back to the caller. A date-time field whose format has no time codes gets
    // 00:00:00.
    if (!ok || !dateRead || !date.isValid() || !time.isValid())
        return text;
    if (field.Type == CField::TypeDate)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    return QDateTime(date, time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

// The records of a text or CSV file, read a piece at a time: each complete record is handed
// on as it ends. A text file's record is its line (without the CR of a CR LF); a CSV file's
// fields are split at any of the separator's characters, records at line ends outside
// quotes, a field between double quotes read with its doubled quotes as one, and a blank line
// is a record with no field. A record longer than `maxRecord` characters stops the reading.
class CTextRecords {
public:
    using Handler = std::function<bool(const QStringList&)>;
    // Going asks for more text, Ended means that the handler returned false, and TooLong that a
    // record passed the limit. Ended is thus a wish of the caller and not an error, and
    // readRecords treats it as a success.
    enum EResult { Going, Ended, TooLong };

    // A null separator selects whole lines, a pointer selects CSV. The text behind the pointer is
    // not copied, so it must outlive the reader.
    CTextRecords(const QString* separator, qint64 maxRecord, Handler handler)
        : m_separator(separator), m_maxRecord(maxRecord), m_handler(std::move(handler)) {}

    // Going while the handler wants more.
    EResult Feed(QStringView text) {
        for (const QChar c : text) {
            // The line end that closes a record is counted with it, and so are quotes and
            // separators. The count goes back to 0 when a record ends, which keeps the memory in
            // use bounded by the limit even for a file with no line end at all.
            if (++m_length > m_maxRecord)
                return TooLong;
            if (!(m_separator ? csvCharacter(c) : lineCharacter(c)))
                return Ended;
        }
        return Going;
    }
    // The last record, which no line end closed.
    EResult Finish() {
        // Must be called once after the last Feed, or a file that does not end with a line end
        // loses its last record. If the text ended with a line end there is nothing left over and
        // no extra empty record is made.
        if (!m_separator) {
            if (m_field.isEmpty())
                return Going;
            if (m_field.endsWith(QLatin1Char('\r')))
                m_field.chop(1);
            return m_handler(QStringList{m_field}) ? Going : Ended;
        }
        // A quote as the very last character can no longer be the first half of a doubled one, so
        // it closed its field. A field whose closing quote is missing still yields its record with
        // the text read so far.
        if (m_pendingQuote) {
            m_pendingQuote = false;
            m_quoted = false;
        }
        if (m_lineHasText || !m_fields.isEmpty() || m_quoted)
            return endRecord() ? Going : Ended;
        return Going;
    }

private:
    bool lineCharacter(QChar c) {
        // The CR is removed only when the LF arrives, by looking at the end of the collected text.
        // This works even when CR and LF fall into different pieces of the file; a CR elsewhere in
        // the line stays part of it.
        if (c != QLatin1Char('\n')) {
            m_field += c;
            return true;
        }
        if (m_field.endsWith(QLatin1Char('\r')))
            m_field.chop(1);
        const QStringList line{m_field};
        m_field.clear();
        m_length = 0;
        return m_handler(line);
    }
    bool csvCharacter(QChar c) {
        // A quote inside a quoted field cannot be understood until the next character is seen,
        // perhaps in the next piece. In "a""b" the second quote waits, the third turns the pair
        // into one quote, and the field is a"b. If another character follows, the field is closed
        // and that character is handled below as if outside quotes.
        if (m_pendingQuote) {
            // a quote inside a quoted field: doubled, or the field's closing one
            m_pendingQuote = false;
            if (c == QLatin1Char('"')) {
                m_field += c;
                return true;
            }
            // No return here: the character after the closing quote may be a separator or a line
            // end and must still take effect as one. Ordinary text after the closing quote is
            // added to the field.
            m_quoted = false;
        } else if (m_quoted) {
            if (c == QLatin1Char('"'))
                m_pendingQuote = true;
            else
                m_field += c;
            return true;
        }
        // The flag lives for one character only. CR LF makes one record end, while CR CR or LF LF
        // makes two and so gives a blank record between them.
        const bool skipLineFeed = m_skipLineFeed;
        m_skipLineFeed = false;
        if (c == QLatin1Char('\n') && skipLineFeed)
            return true; // the LF of a CR LF, whose CR ended the record
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            m_skipLineFeed = c == QLatin1Char('\r');
            return endRecord();
        }
        // Set for separators and quotes too. This is what tells a line holding just ";" (two empty
        // fields) or "" (one empty field) from a blank line (no field).
        m_lineHasText = true;
        if (m_separator->contains(c)) {
            endField();
        } else if (c == QLatin1Char('"') && m_field.isEmpty() && !m_wasQuoted) {
            m_quoted = m_wasQuoted = true;
        } else {
            m_field += c;
        }
        return true;
    }
    void endField() {
        m_fields << m_field;
        m_field.clear();
        m_wasQuoted = false;
    }
    bool endRecord() {
        // The last field has no separator behind it and is closed here, so "a;" gives two fields,
        // the second one empty. A blank line skips this and hands on an empty list, which
        // importTextLines passes over.
        if (m_lineHasText || !m_fields.isEmpty())
            endField();
        // The state is cleared before the handler runs, so the reader is ready for the next record
        // whatever the handler answers.
        const QStringList fields = m_fields;
        m_fields.clear();
        m_lineHasText = false;
        m_length = 0;
        return m_handler(fields);
    }

    const QString* m_separator;
    qint64 m_maxRecord;
    Handler m_handler;
    qint64 m_length = 0; // characters of the current record
    QString m_field;
    QStringList m_fields;
    bool m_quoted = false;       // inside a quoted field
    bool m_pendingQuote = false; // a quote seen inside a quoted field, not yet read as what
    bool m_wasQuoted = false;    // the field began with a quote
    bool m_lineHasText = false;
    bool m_skipLineFeed = false;
};

} // namespace

// Reads a text already in memory, hence no limit on a record and a handler that always asks for
// more. It follows the same rules as the import from disk because both use CTextRecords.
QList<QStringList> CDorvoExchangeXML::ReadCsvRecords(const QString& text, const QString& separator) {
    QList<QStringList> records;
    CTextRecords reader(&separator, std::numeric_limits<qint64>::max(), [&](const QStringList& record) {
        records << record;
        return true;
    });
    reader.Feed(text);
    reader.Finish();
    return records;
}

// Destination ------------------------------------------------------------------------------

bool CDorvoExchangeXML::openDestination() {
    // A destination that is already open is reused. The failure is logged here, so the callers
    // only return false.
    if (IsDestDatabaseOpen() || OpenDestDatabase(false))
        return true;
    Log(QStringLiteral("- Impossibile aprire il database destinazione."), 2);
    return false;
}

// Returns the table's description from the cache, or reads it from the catalog on first use. A
// table that does not exist is cached as well, with its error, so that a long file does not ask
// again for each record. Database failures are thrown, not returned.
std::shared_ptr<CDorvoExchangeXML::CTableColumns> CDorvoExchangeXML::importTable(const QString& name) {
    const QString key = name.trimmed().toUpper();
    if (auto it = m_mapImportTables.constFind(key); it != m_mapImportTables.cend())
        return it.value();
    auto table = std::make_shared<CTableColumns>();
    CDatabase* db = GetDestDatabase();
    // The catalog pads its names with blanks, hence TRIM. Computed columns are left out because
    // they cannot be written; a record that names one is refused like one with an unknown column.
    CSqlStatement q(db, QStringLiteral(
        "SELECT TRIM(rf.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, "
        "f.RDB$CHARACTER_LENGTH "
        "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "WHERE UPPER(rf.RDB$RELATION_NAME) = ? AND f.RDB$COMPUTED_BLR IS NULL"));
    q.Open({key});
    while (q.Next()) {
        table->quoted = quotedName(q.Value(0).toString());
        const QString column = q.Value(1).toString();
        const int type = q.Value(2).toInt();
        // CHAR and VARCHAR
        const qint64 length = type == 14 || type == 37 ? q.Value(3).toLongLong() : 0;
        // The lookup goes by upper-case name, while the entry keeps the stored spelling in quotes,
        // so a data file may write "codice" for the column CODICE.
        table->columns.insert(column.toUpper(), {quotedName(column), type, length});
    }
    if (table->columns.isEmpty())
        table->error = QStringLiteral("Tabella %1 inesistente").arg(name);
    m_mapImportTables.insert(key, table);
    return table;
}

void CDorvoExchangeXML::CommitStoredRecords() {
    if (!m_bImportTransaction)
        return;
    // The flag is cleared before the commit, so a commit that throws is not tried again: the later
    // calls made by the error paths of the import find nothing to do. The next StoreRecord sets it
    // again.
    m_bImportTransaction = false;
    m_nStoredInTransaction = 0;
    if (CDatabase* db = GetDestDatabase(); db && db->IsInTransaction())
        db->CommitTrans();
}

// Stores one record by update if its key finds a row, otherwise by insert. False means that the
// record was refused, with the reason in LastError, and the import may go on. Failures outside the
// savepoint (the catalog, the start of the transaction, the commit) are thrown instead and end the
// import.
bool CDorvoExchangeXML::StoreRecord(CRecord& record) {
    BuildColumnList(record);
    BuildKeyCondition(record);
    record.LastError.clear();
    record.Operation = CRecord::OperationNone;
    CDatabase* db = GetDestDatabase();
    const std::shared_ptr<CTableColumns> table = importTable(record.TableName);
    if (!table->error.isEmpty()) {
        record.LastError = table->error;
        return false;
    }
    // Every name checked against the table before anything runs.
    QList<const CTableColumns::Column*> destination;
    // Runs parallel to the record: entry i describes column i. The pointers stay valid because
    // `table` is held for the whole method and its columns no longer change.
    destination.reserve(record.size());
    for (const CColumn& c : record) {
        const auto it = table->columns.constFind(c.Name.trimmed().toUpper());
        if (it == table->columns.cend()) {
            record.LastError = QStringLiteral("Colonna %1 inesistente nella tabella %2").arg(c.Name, record.TableName);
            return false;
        }
        destination << &it.value();
    }
    if (destination.isEmpty()) {
        record.LastError = QStringLiteral("Il record della tabella %1 non ha colonne").arg(record.TableName);
        return false;
    }

    if (!m_bImportTransaction) {
        // A transaction that is already open is joined. Since the flag is set in both cases,
        // CommitStoredRecords then commits what that transaction held together with the records.
        if (!db->IsInTransaction())
            db->BeginTrans();
        m_bImportTransaction = true;
    }
    // From here each way out must end the savepoint exactly once: with true after the write, with
    // false for a refusal or an exception.
    const int savepoint = db->BeginUndoableWrite();
    try {
        // Turns the text of column i into the value to bind, led by the type of the destination
        // column and not by the type the file declares. It is used for the key as well as for the
        // written values, so the row looked for and the row written agree.
        auto value = [&](qsizetype i) -> QVariant {
            const CColumn& c = record.at(i);
            if (c.IsNull)
                return QVariant();
            const int type = destination.at(i)->type;
            switch (type) {
            case kEngineDate:
            case kEngineTime:
            case kEngineTimestamp: {
                // A blank text in a date or time column is stored as NULL, since there is no empty
                // date. In a numeric column a blank becomes 0, and in a text column it stays an
                // empty text.
                if (c.Value.trimmed().isEmpty())
                    return QVariant();
                const CReadDateTime dt = readDateTime(c.Value);
                if (type == kEngineDate) {
                    if (!dt.hasDate)
                        throw refusedValue(c, QStringLiteral("data"));
                    return dt.date;
                }
                if (type == kEngineTime) {
                    if (!dt.hasTime)
                        throw refusedValue(c, QStringLiteral("ora"));
                    return dt.time;
                }
                if (!dt.hasDate)
                    throw refusedValue(c, QStringLiteral("data e ora"));
                // UTC: the value as written, no time zone asked for
                return QDateTime(dt.date, dt.hasTime ? dt.time : QTime(0, 0), Qt::UTC);
            }
            case kEngineSmallint:
            case kEngineInteger:
            case kEngineBigint:
            case kEngineFloat:
            case kEngineDouble: {
                const QString t = c.Value.trimmed();
                return t.isEmpty() ? QStringLiteral("0") : t;
            }
            case kEngineBoolean: {
                const QString t = c.Value.trimmed().toLower();
                return t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("yes") ||
                       t == QLatin1String("si");
            }
            default:
                // an empty text is a text, not NULL
                return c.Value.isNull() ? QStringLiteral("") : c.Value;
            }
        };
        // An empty list means that the record has no key to look for: the lookup is skipped and
        // the record is inserted.
        const QList<qsizetype> key = keyColumns(record);
        QString where;
        QVariantList keyValues;
        for (const qsizetype i : key) {
            where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                     destination.at(i)->quoted + QStringLiteral(" = ?");
            keyValues << value(i);
        }
        bool found = false;
        if (!key.isEmpty()) {
            // Only the existence of a row matters, so a constant is selected and the search ends
            // at the first match. The cursor is closed before the write that follows.
            const auto lookup =
                db->TransactionStatement(QStringLiteral("SELECT FIRST 1 1 FROM ") + table->quoted + where);
            lookup->exec(keyValues);
            CRecordsetRows rows;
            rows.setColumns(lookup->kinds(), lookup->scales());
            found = lookup->fetch(rows);
            lookup->close();
        }
        record.Operation = found ? CRecord::OperationUpdate : CRecord::OperationInsert;
        if (!m_strRecordRefusal.isEmpty()) {
            // refused by the reader: looked up for its line, nothing written
            record.LastError = m_strRecordRefusal;
            db->EndUndoableWrite(savepoint, false);
            return false;
        }
        if (found) {
            // Columns marked IsOnlyInsert keep what the row already has. If this leaves no column
            // to set, no statement is run, and the record still counts as stored.
            QString set;
            QVariantList values;
            for (qsizetype i = 0; i < record.size(); ++i) {
                if (record.at(i).IsOnlyInsert)
                    continue;
                set += (set.isEmpty() ? QString() : QStringLiteral(", ")) + destination.at(i)->quoted +
                       QStringLiteral(" = ?");
                values << value(i);
            }
            if (!set.isEmpty()) {
                // The order of the values must follow the order of the markers in the statement:
                // first those of SET, then those of WHERE.
                values += keyValues;
                // The first row the key finds, as a lookup that stops at one.
                db->TransactionStatement(QStringLiteral("UPDATE ") + table->quoted + QStringLiteral(" SET ") + set +
                                         where + QStringLiteral(" ROWS 1"))
                    ->exec(values);
            }
        } else {
            QString names;
            QString markers;
            QVariantList values;
            for (qsizetype i = 0; i < record.size(); ++i) {
                names += (i ? QStringLiteral(", ") : QString()) + destination.at(i)->quoted;
                markers += i ? QStringLiteral(", ?") : QStringLiteral("?");
                values << value(i);
            }
            db->TransactionStatement(QStringLiteral("INSERT INTO ") + table->quoted + QStringLiteral(" (") + names +
                                     QStringLiteral(") VALUES (") + markers + QLatin1Char(')'))
                ->exec(values);
        }
        db->EndUndoableWrite(savepoint, true);
    } catch (const CDBException& e) {
        record.LastError = e.m_strError;
        db->EndUndoableWrite(savepoint, false);
        return false;
    }
    // Counted only after a successful write. The commit stands outside the try block, as the
    // savepoint has already ended: its failure is thrown to the caller rather than charged to this
    // record.
    if (++m_nStoredInTransaction >= kRecordsPerTransaction)
        CommitStoredRecords();
    return true;
}

// Committing first also means that no transaction stays open while the question waits for its
// answer. False ends the import, and the records stored up to here remain.
bool CDorvoExchangeXML::askToContinue(const QString& lastError) {
    // What was stored stays, whatever the answer.
    CommitStoredRecords();
    return ContinueOnError(
        QStringLiteral("Errore durante il trasferimento dati:\n\n%1\n\nContinuare con i dati successivi?").arg(lastError),
        2);
}

// XML data files ---------------------------------------------------------------------------

// Reads an "exchangedata" file as it goes (no document in memory) and hands its parts to
// the procedure: every element child of a record is a column, its value the record's text
// directly inside it; other elements are passed over whole. A value keeps no more characters
// than its column takes (valueLimit): a longer one refuses its record.
class CExchangeDataReader : public xercesc::DefaultHandler {
public:
    explicit CExchangeDataReader(CDorvoExchangeXML& procedure) : m_procedure(procedure) {}

    // The parse loop looks at this between its steps and stops feeding the parser. One step can
    // still deliver further events, so the handlers test m_failed themselves.
    bool Failed() const { return m_failed; }

    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                      const xercesc::Attributes& attributes) override {
        // The depth is counted before anything else, also inside skipped elements and after a
        // failure, because endElement counts down for each element without exception.
        ++m_depth;
        if (m_failed || m_skipFrom)
            return;
        auto attribute = [&](const char16_t* name) { return importText(attributes.getValue(name)); };
        switch (m_depth) {
        // The name of the root element is not tested: its children decide what is read.
        case 1:
            return;
        case 2:
            if (xercesc::XMLString::equals(qname, u"table")) {
                m_inTable = true;
                m_tableName = attribute(u"name");
                m_primaryKey = attribute(u"primarykey");
                m_count = 0;
                // The destination is opened and the table checked before its first record. A
                // refusal sets m_failed, which ends the whole file and not just this table.
                guarded([&] { return m_procedure.Process_importfile_BeginTable(m_tableName, m_primaryKey); });
            } else if (xercesc::XMLString::equals(qname, u"execute")) {
                m_inExecute = true;
                m_tooLong = false;
                m_limit = m_procedure.GetEnvironment().m_llMaxValueChars;
                m_text.clear();
            } else {
                // Remembers the depth at which skipping began. Everything deeper is ignored until
                // endElement meets that same depth again.
                m_skipFrom = m_depth;
            }
            return;
        case 3:
            if (m_inTable && xercesc::XMLString::equals(qname, u"record")) {
                m_inRecord = true;
                // A new record for each element, so that no column, operation or error of the
                // previous one is carried over. The refusal is cleared for the same reason.
                m_record = CDorvoExchangeXML::CRecord();
                m_record.TableName = m_tableName;
                m_record.PrimaryKey = m_primaryKey;
                m_refusal.clear();
            } else {
                m_skipFrom = m_depth;
            }
            return;
        case 4:
            if (m_inRecord) {
                m_inColumn = true;
                m_column = CDorvoExchangeXML::CColumn();
                m_column.Name = attribute(u"name");
                m_column.Type = attribute(u"type");
                m_column.IsNull = attribute(u"isnull") == QLatin1String("yes");
                m_column.IsOnlyInsert = attribute(u"isonlyinsert") == QLatin1String("yes");
                m_text.clear();
                m_tooLong = false;
                // The limit must be known before the text arrives. Finding it may read the
                // catalog, which can throw, hence the guard.
                guarded([&] {
                    m_limit = m_procedure.valueLimit(m_tableName, m_column.Name, m_limitOfColumn);
                    return true;
                });
            } else {
                m_skipFrom = m_depth;
            }
            return;
        default:
            // deeper elements: their text is not the column's
            m_skipFrom = m_depth;
        }
    }

    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        if (m_failed || m_skipFrom || m_tooLong)
            return;
        // The parser may deliver one text in several calls, so the text is appended. The depth
        // test leaves out the text of elements nested in a column, while text after such an
        // element belongs to the column again.
        if ((m_inColumn && m_depth == 4) || (m_inExecute && m_depth == 2)) {
            // With a limit of 10, 8 characters kept and 5 arriving, the room is 2: two are added
            // and the value is marked too long. After that nothing more is taken, so the
            // difference cannot become negative.
            const qint64 room = m_limit - m_text.size();
            m_text += QStringView(chars, qsizetype(std::min<qint64>(room, qint64(length))));
            m_tooLong = qint64(length) > room;
        }
    }

    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        // Takes the depth of the element being closed and then goes one level up, in step with
        // startElement.
        const int depth = m_depth--;
        if (m_skipFrom) {
            if (depth == m_skipFrom)
                m_skipFrom = 0;
            return;
        }
        if (m_failed)
            return;
        if (depth == 4 && m_inColumn) {
            // A value that was too long is added in its shortened form: the record will not be
            // written, but the lookup and the log still need its columns.
            m_column.Value = m_text;
            m_record << m_column;
            m_inColumn = false;
            // Only the first value that is too long gives the refusal, as later ones do not
            // replace it. The two texts tell the user whether the destination column or the
            // configuration sets the limit.
            if (m_tooLong && m_refusal.isEmpty())
                m_refusal =
                    m_limitOfColumn
                        ? QStringLiteral("Il valore della colonna %1 supera la lunghezza della colonna "
                                         "(%2 caratteri).")
                              .arg(m_column.Name)
                              .arg(m_limit)
                        : QStringLiteral("Il valore della colonna %1 supera %2 caratteri, il limite "
                                         "dell'impostazione %3 della configurazione.")
                              .arg(m_column.Name)
                              .arg(m_limit)
                              .arg(CExchangeEnvironment::s_strMaxValueChars);
        } else if (depth == 3 && m_inRecord) {
            m_inRecord = false;
            // A stop is honoured between records, before the count goes up, so the message after
            // the parse gives the number of records handled. It uses m_failed to end the parse,
            // and m_stopped to tell it from an error.
            if (m_procedure.IsStopped()) {
                m_stopped = true;
                m_failed = true;
                return;
            }
            // Counts the records as they are read, refused ones included, so the number in a log
            // line is the record's place in its table.
            ++m_count;
            guarded([&] { return m_procedure.Process_importfile_Record(m_record, m_count, m_refusal); });
        } else if (depth == 2 && m_inTable) {
            m_inTable = false;
            guarded([&] { return m_procedure.Process_importfile_EndTable(m_tableName, m_count); });
        } else if (depth == 2 && m_inExecute) {
            m_inExecute = false;
            // A statement cut at the limit would be a different statement, so it is not run, and
            // the rest of the file is dropped as well.
            if (m_tooLong) {
                m_procedure.Log(
                    QStringLiteral("- ERRORE: un'istruzione del file di dati supera %1 caratteri, il "
                                   "limite dell'impostazione %2 della configurazione: non viene eseguita.")
                        .arg(m_limit)
                        .arg(CExchangeEnvironment::s_strMaxValueChars),
                    2);
                m_failed = true;
                return;
            }
            guarded([&] { return m_procedure.Process_importfile_Execute(m_text); });
        }
    }

    // A stop ended the current table.
    bool Stopped() const { return m_stopped; }
    const QString& TableName() const { return m_tableName; }
    int Count() const { return m_count; }
    const QString& DatabaseError() const { return m_databaseError; }

private:
    // A database failure is kept and reported once the parse stopped.
    template <class F> void guarded(F&& f) {
        try {
            if (!f())
                m_failed = true;
        } catch (const CDBException& e) {
            m_databaseError = e.m_strError;
            m_failed = true;
        }
    }

    CDorvoExchangeXML& m_procedure;
    int m_depth = 0;
    int m_skipFrom = 0;
    bool m_inTable = false;
    bool m_inRecord = false;
    bool m_inColumn = false;
    bool m_inExecute = false;
    bool m_failed = false;
    bool m_stopped = false;
    // The current value passed its limit: nothing more of it is kept.
    bool m_tooLong = false;
    qint64 m_limit = 0;
    bool m_limitOfColumn = false;
    int m_count = 0;
    QString m_tableName;
    QString m_primaryKey;
    QString m_text;
    QString m_refusal;
    QString m_databaseError;
    CDorvoExchangeXML::CRecord m_record;
    CDorvoExchangeXML::CColumn m_column;
};

namespace {

// The first reading of a data file: its errors counted, and the first of its tables that the
// procedure refuses (read from the names alone) stops it.
class CDataFileTables : public xercesc::DefaultHandler {
public:
    explicit CDataFileTables(const std::function<QString(const QString&)>& refused) : m_refused(refused) {}

    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                      const xercesc::Attributes& attributes) override {
        // Tables are recognized at depth 2 by their qualified name, exactly as CExchangeDataReader
        // does. The two must stay alike, or a table could be stored without having been seen by
        // this check.
        if (++m_depth != 2 || !m_refusal.isEmpty() || !xercesc::XMLString::equals(qname, u"table"))
            return;
        const QString name = importText(attributes.getValue(u"name"));
        const QString key = name.trimmed().toUpper();
        // A file may hold the same table several times; the question is asked once per name,
        // trimmed and in upper case.
        if (m_tables.contains(key))
            return;
        m_refusal = m_refused(name);
        if (m_refusal.isEmpty())
            m_tables << key;
    }
    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override { --m_depth; }

    // The line that refuses the file; empty while every table is allowed.
    const QString& Refusal() const { return m_refusal; }
    // The tables met (each once).
    const QStringList& Tables() const { return m_tables; }

private:
    std::function<QString(const QString&)> m_refused;
    int m_depth = 0;
    QString m_refusal;
    QStringList m_tables;
};

// A reader that reads nothing the file names and counts its errors.
std::unique_ptr<xercesc::SAX2XMLReader> dataFileReader(xercesc::ErrorHandler* errors,
                                                       xercesc::SecurityManager* security) {
    // Neither the error handler nor the security manager is owned by the reader, which keeps plain
    // pointers to them. Callers declare both before the reader, so that they are destroyed after
    // it.
    std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
    // Without namespaces the handlers work with the qualified name as written in the file, which
    // is why they compare `qname` and ask for attributes by that name.
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, false);
    reader->setFeature(xercesc::XMLUni::fgXercesSchema, false);
    reader->setFeature(xercesc::XMLUni::fgXercesLoadSchema, false);
    reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
    reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, security);
    // A document type is refused before the parse (scanDataMarkup): nothing can name an
    // outside entity, and none is resolved by default either.
    reader->setErrorHandler(errors);
    return reader;
}

} // namespace

// "clienti; Fatture" gives CLIENTI and FATTURE. The names are compared with the upper-case keys
// made from the data file, so this conversion and the one in refusedImportTable must stay the
// same.
QStringList CDorvoExchangeXML::ImportTableNames(const QString& name) {
    static const QRegularExpression between(QStringLiteral("[\\s,;|]+"));
    QStringList names;
    for (const QString& part : name.split(between, Qt::SkipEmptyParts))
        names << part.toUpper();
    return names;
}

// Returns the reason as a piece of a sentence that the callers put into their message, or an empty
// text when the name is not one of the reserved ones. Changing the wording changes the messages of
// both the XML and the text imports.
QString CDorvoExchangeXML::ProgramTableReason(const QString& name) {
    const QString key = name.trimmed().toUpper();
    for (const char* prefix : {"RDB$", "MON$", "SEC$"})
        if (key.startsWith(QLatin1String(prefix)))
            return QStringLiteral("è una tabella di sistema del database");
    for (const char* table : kProgramTables)
        if (key == QLatin1String(table))
            return QStringLiteral("è una tabella del programma");
    return QString();
}

// Returns the complete line for the log, or an empty text when the table may be written. The tests
// run from cheap to costly: the reserved names, the tables of the step, and with `catalog` the
// question to the database, which needs the destination open.
QString CDorvoExchangeXML::refusedImportTable(const QString& filename, const QString& table, bool catalog) {
    const QString key = table.trimmed().toUpper();
    QString why = ProgramTableReason(key);
    if (why.isEmpty() && !m_listImportTables.contains(key))
        why = QStringLiteral("non è tra quelle del passo (%1)")
                  .arg(m_listImportTables.join(QStringLiteral(", ")));
    if (why.isEmpty() && catalog && !m_setCheckedTables.contains(key)) {
        // A view writes the tables it reads: none of them may be the program's.
        CSqlStatement q(GetDestDatabase(), QStringLiteral(
            "WITH RECURSIVE R (NAME) AS ("
            "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE UPPER(TRIM(RDB$RELATION_NAME)) = ? "
            "UNION ALL SELECT VR.RDB$RELATION_NAME FROM RDB$VIEW_RELATIONS VR "
            "JOIN R ON VR.RDB$VIEW_NAME = R.NAME) "
            "SELECT DISTINCT TRIM(NAME) FROM R"));
        // The recursion begins with the table itself and goes down through views built on other
        // views. For a plain table it finds that one name, which has already passed the first
        // test.
        q.Open({key});
        while (why.isEmpty() && q.Next())
            if (!ProgramTableReason(q.Value(0).toString()).isEmpty())
                why = QStringLiteral("scrive la tabella del programma %1").arg(q.Value(0).toString());
        // Only accepted names are remembered, so that asking again for each table element costs
        // nothing. Process_driverfile_ImportTableXML empties the set at the start of each file.
        if (why.isEmpty())
            m_setCheckedTables.insert(key);
    }
    if (why.isEmpty())
        return QString();
    return QStringLiteral(
               "- ERRORE: il file di dati %1 contiene la tabella %2, che %3: il file non viene importato.")
        .arg(filename, table, why);
}

// The smaller of the column's length and the configured limit. With a setting of 1000, a column of
// 50 characters gives 50 and sets ofColumn, while one of 2000 gives 1000 and does not. An unknown
// column gets the setting, and StoreRecord refuses it later by name.
qint64 CDorvoExchangeXML::valueLimit(const QString& table, const QString& column, bool& ofColumn) {
    const qint64 setting = GetEnvironment().m_llMaxValueChars;
    ofColumn = false;
    const std::shared_ptr<CTableColumns> columns = importTable(table);
    const auto it = columns->columns.constFind(column.trimmed().toUpper());
    if (it == columns->columns.cend() || it->length <= 0 || it->length >= setting)
        return setting;
    ofColumn = true;
    return it->length;
}

qint64 CDorvoExchangeXML::maxDataFileBytes() const {
    return GetEnvironment().m_llMaxDataFileMB * 1024 * 1024;
}

bool CDorvoExchangeXML::openDataFile(QFile& file) {
    // Cleared first so that an old error is not reported as the reason. If opening fails without
    // the system setting errno, access denied is reported in its place.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const QString text = QStringLiteral("ERRORE file ") + file.fileName() + QStringLiteral(": ") +
                             GetSystemError(DWORD(errno ? errno : EACCES));
        Log(text, 3);
        Error(text, 3);
        return false;
    }
    // A quick refusal before anything is read. The readers count the bytes again, because the file
    // can still grow.
    if (file.size() > maxDataFileBytes()) {
        Log(QStringLiteral("- ERRORE: il file di dati %1 supera %2 MB, il limite dell'impostazione %3 della "
                           "configurazione: non viene importato.")
                .arg(file.fileName())
                .arg(GetEnvironment().m_llMaxDataFileMB)
                .arg(CExchangeEnvironment::s_strMaxDataFileMB),
            2);
        return false;
    }
    return true;
}

// Works in three passes over the open file: the markup scan, a parse that stores nothing, and the
// parse that stores. The record's key comes from the file, so the key and the fields of the step
// are not used. True means that the file was read to its end, even if the user chose to go on
// after refused records.
bool CDorvoExchangeXML::Process_driverfile_ImportTableXML(const QString& name, const QString&, const QString&,
                                                          const QString&, const QString&,
                                                          const QString& filename, const CFieldMap&) {
    // These three members are the context of refusedImportTable and Process_importfile_BeginTable,
    // which are called back during the parse. They must be set before any parsing begins.
    m_listImportTables = ImportTableNames(name);
    m_setCheckedTables.clear();
    m_strImportFile = filename;
    QFile file(filename);
    if (!openDataFile(file))
        return false;
    const qint64 maxBytes = maxDataFileBytes();
    const qint64 maxValue = GetEnvironment().m_llMaxValueChars;
    const QString refused = QStringLiteral(": non viene importato.");
    // Runs before the XML library is given a byte. Each result but Ok logs its own reason and
    // leaves the destination untouched.
    switch (scanDataMarkup(file, kMaxDataDepth, maxValue, maxBytes)) {
    case EDataMarkup::Ok:
        break;
    case EDataMarkup::Unreadable: {
        const QString text =
            QStringLiteral("ERRORE file ") + filename + QStringLiteral(": ") + file.errorString();
        Log(text, 3);
        Error(text, 3);
        return false;
    }
    case EDataMarkup::Size:
        Log(QStringLiteral("- ERRORE: il file di dati %1 supera %2 MB, il limite dell'impostazione %3 della "
                           "configurazione")
                    .arg(filename)
                    .arg(GetEnvironment().m_llMaxDataFileMB)
                    .arg(CExchangeEnvironment::s_strMaxDataFileMB) +
                refused,
            2);
        return false;
    case EDataMarkup::Encoding:
        Log(QStringLiteral(
                "- ERRORE: la codifica del file di dati %1 non è ammessa (UTF-8, ISO-8859-1 o UTF-16 con il "
                "segno iniziale)")
                    .arg(filename) +
                refused,
            2);
        return false;
    case EDataMarkup::DocumentType:
        Log(QStringLiteral(
                "- ERRORE: il file di dati %1 dichiara un tipo di documento (DOCTYPE), che non è ammesso")
                    .arg(filename) +
                refused,
            2);
        return false;
    case EDataMarkup::Depth:
        Log(QStringLiteral("- ERRORE: il file di dati %1 annida gli elementi oltre %2 livelli")
                    .arg(filename)
                    .arg(kMaxDataDepth) +
                refused,
            2);
        return false;
    case EDataMarkup::Value:
        Log(QStringLiteral(
                "- ERRORE: il file di dati %1 ha un valore (o un elemento) più lungo di %2 caratteri, il "
                "limite dell'impostazione %3 della configurazione")
                    .arg(filename)
                    .arg(maxValue)
                    .arg(CExchangeEnvironment::s_strMaxValueChars) +
                refused,
            2);
        return false;
    }
    // The XML library must be started before any of its objects is created, and CDataFileSource
    // below is already one.
    Xerces_StartPlatform();
    const QString readError = QStringLiteral("Errore durante la lettura del file di dati\n Dettagli: ");
    bool result = false;
    try {
        CDataFileSource source(file, maxBytes, filename);
        // First the whole file is read for its errors and its tables: a faulty file, or one
        // that names a table the step does not import, imports nothing.
        {
            DOMTreeErrorReporter errors;
            xercesc::SecurityManager security;
            security.setEntityExpansionLimit(1000);
            std::unique_ptr<xercesc::SAX2XMLReader> check = dataFileReader(&errors, &security);
            // At this stage the tables are judged by name alone, with no question to the database,
            // so a wrong file is refused without the destination having to be opened.
            CDataFileTables tables(
                [&](const QString& table) { return refusedImportTable(filename, table, false); });
            check->setContentHandler(&tables);
            xercesc::XMLPScanToken token;
            bool more = check->parseFirst(source, token);
            while (more && tables.Refusal().isEmpty())
                more = check->parseNext(token);
            // `more` is still true only if the loop was left early. Such a parse must be reset to
            // release what the reader holds for it; one that reached its end needs no reset.
            if (more)
                check->parseReset(token);
            if (!tables.Refusal().isEmpty()) {
                Log(tables.Refusal(), 2);
                return false;
            }
            // The refusal of a table was tested first, because a parse left early says nothing
            // about the rest of the file. At this point the whole document has been read and the
            // errors are complete.
            if (errors.getSawErrors() || check->getErrorCount() > 0) {
                Log(QStringLiteral("- ERRORE: il file di dati %1 non è valido e non viene importato.").arg(filename) +
                        (errors.getSawErrors() ? QStringLiteral("\nRiga %1, colonna %2: %3")
                                                     .arg(errors.FirstLine())
                                                     .arg(errors.FirstColumn())
                                                     .arg(errors.FirstText())
                                               : QString()),
                    2);
                return false;
            }
            // The views among its tables are asked of the destination before anything is written.
            if (!tables.Tables().isEmpty() && !openDestination())
                return false;
            for (const QString& table : tables.Tables()) {
                // The same question again, now with the catalog. BeginTable asks it once more
                // during the storing pass, at no cost for a name already accepted, so that a table
                // this pass did not meet is still checked.
                if (const QString why = refusedImportTable(filename, table, true); !why.isEmpty()) {
                    Log(why, 2);
                    return false;
                }
            }
        }
        // Then its parts are stored as the reader meets them.
        DOMTreeErrorReporter errors;
        xercesc::SecurityManager security;
        security.setEntityExpansionLimit(1000);
        std::unique_ptr<xercesc::SAX2XMLReader> reader = dataFileReader(&errors, &security);
        CExchangeDataReader parts(*this);
        reader->setContentHandler(&parts);
        xercesc::XMLPScanToken token;
        bool more = reader->parseFirst(source, token);
        // Here the loop ends at the first failure, which may be a refused table, a database error,
        // a stop, or the user's answer not to continue.
        while (more && !parts.Failed())
            more = reader->parseNext(token);
        if (more)
            reader->parseReset(token);
        // Needed when the file ended inside a table: EndTable, which normally commits, was then
        // not reached.
        CommitStoredRecords();
        if (!parts.DatabaseError().isEmpty()) {
            const QString text = QStringLiteral("Errore nella base dati: ") + parts.DatabaseError();
            Log(text, 2);
            Error(text, 2);
        } else if (parts.Stopped()) {
            Log(QStringLiteral("- Trasferimento tabella %1 interrotto dopo %2 records.")
                    .arg(parts.TableName())
                    .arg(parts.Count()),
                2);
        }
        // A stop counts as not successful too, as it sets Failed(). Refused records after which
        // the user chose to continue do not.
        result = !parts.Failed() && !errors.getSawErrors();
    } catch (const CDBException& e) {
        const QString text = QStringLiteral("Errore nella base dati: ") + e.m_strError;
        Log(text, 2);
        Error(text, 2);
    } catch (const xercesc::SAXParseException& e) {
        Log(readError + importText(e.getMessage()), 2);
        Error(readError + importText(e.getMessage()), 2);
    } catch (const xercesc::XMLException& e) {
        Log(readError + importText(e.getMessage()), 2);
        Error(readError + importText(e.getMessage()), 2);
    }
    // Covers the exceptions thrown before the commit above was reached, so that records already
    // stored are not left in an open transaction. After a normal end, or after a commit that
    // failed, there is nothing pending and the call returns at once.
    try {
        CommitStoredRecords();
    } catch (const CDBException& e) {
        Log(QStringLiteral("Errore nella base dati: ") + e.m_strError, 2);
        result = false;
    }
    return result;
}

// Binds only the references to the date and time of the run. Any other name is marked Keep, so a
// data file cannot bring parameters of the run into its statement.
QString CDorvoExchangeXML::ReceivedStatement(const QString& text, QVariantList& values) const {
    static const QStringList runTime{QStringLiteral("day"),       QStringLiteral("month"),
                                     QStringLiteral("year"),      QStringLiteral("hour"),
                                     QStringLiteral("minute"),    QStringLiteral("second"),
                                     QStringLiteral("exp_today"), QStringLiteral("exp_now")};
    return CSqlReferenceBinder::Bind(text, values, [this](const QString& name) {
        if (runTime.contains(name))
            return reference(name);
        CSqlReferenceBinder::Reference keep;
        keep.kind = CSqlReferenceBinder::Reference::Keep;
        return keep;
    });
}

// True lets the import continue. That includes a statement the driver does not allow: it is logged
// and passed over, and the tables after it are still read.
bool CDorvoExchangeXML::Process_importfile_Execute(const QString& text) {
    QString statement = text;
    statement.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    QVariantList values;
    const QString sql = ReceivedStatement(statement.trimmed(), values);
    if (!m_bAllowExecute) {
        Log(QStringLiteral("- Istruzione del file di dati non eseguita (il driver non ne consente l'esecuzione): ") + sql,
            2);
        return true;
    }
    // The records stored so far come before the statement.
    CommitStoredRecords();
    return ExecuteLocally(sql, values, true);
}

void CDorvoExchangeXML::logStored(const QString& line, bool stored, bool describe, CRecord& record,
                                  const QString& failLine) {
    // Leaves early because the lines below are costly to build for each record when nobody
    // receives them.
    if (!GetLogHandler())
        return;
    const QString full = line + QStringLiteral(" [") +
                         (record.Condition.isEmpty() ? QStringLiteral("nessuna") : record.Condition) +
                         QStringLiteral("] ") +
                         (record.Operation == CRecord::OperationInsert ? QStringLiteral(" (inserimento)")
                                                                        : QStringLiteral(" (aggiornamento)"));
    // With `describe`, as for XML, the plain line is written for a refused record as well,
    // followed by the error lines and the full description. Without it a refused record leaves
    // only the error lines.
    if (stored || describe)
        Log(full, 0);
    if (stored)
        return;
    Log(full + QStringLiteral(" (errore)"), 2);
    Log(failLine, 2);
    Log(QStringLiteral("--- ") + record.LastError, 2);
    if (describe)
        Log(DescribeRecord(record), 0);
}

// Called by the reader at each table element. The table is checked again here, immediately before
// its records are stored, because the file has been read a second time since the first check.
bool CDorvoExchangeXML::Process_importfile_BeginTable(const QString& name, const QString&) {
    if (!openDestination())
        return false;
    if (const QString why = refusedImportTable(m_strImportFile, name, true); !why.isEmpty()) {
        Log(why, 2);
        return false;
    }
    Log(QStringLiteral("- Avvio trasferimento tabella ") + name, 0);
    return true;
}

bool CDorvoExchangeXML::Process_importfile_Record(CRecord& record, int number, const QString& refusal) {
    // The refusal reaches StoreRecord through a member. It must be empty again on both ways out,
    // or the next record, perhaps of another import, would be refused for the same reason.
    m_strRecordRefusal = refusal;
    bool stored = false;
    try {
        stored = StoreRecord(record);
    } catch (...) {
        m_strRecordRefusal.clear();
        throw;
    }
    m_strRecordRefusal.clear();
    logStored(QStringLiteral("-- Trasferimento record n° %1").arg(number), stored, true, record,
              QStringLiteral("--- Errore durante il trasferimento dati:"));
    // An accepted record goes on without asking. For a refused one the answer decides, and false
    // makes the reader end the parse.
    return stored || askToContinue(record.LastError);
}

bool CDorvoExchangeXML::Process_importfile_EndTable(const QString& name, int count) {
    // Each table ends with a commit, so the end line in the log is written only once its records
    // are in the database.
    CommitStoredRecords();
    Log(QStringLiteral("-- Trasferiti %1 records").arg(count), 0);
    Log(QStringLiteral("- Fine trasferimento tabella ") + name, 0);
    return true;
}

// Text and CSV files -------------------------------------------------------------------------

bool CDorvoExchangeXML::Process_driverfile_ImportTableTXT(const QString& name, const QString&, const QString&,
                                                          const QString&, const QString& primarykey,
                                                          const QString& filename, const CFieldMap& fields) {
    return importTextLines(name, primarykey, filename, fields, nullptr);
}

bool CDorvoExchangeXML::Process_driverfile_ImportTableCSV(const QString& name, const QString&, const QString&,
                                                          const QString&, const QString& primarykey,
                                                          const QString& filename, const CFieldMap& fields,
                                                          const QString& separator) {
    return importTextLines(name, primarykey, filename, fields, &separator);
}

// Common to both kinds of file: a null separator means fixed-width lines. The file is read twice
// through the same handle, first with a handler that stores nothing. True is returned when the
// file was read through, even if some records were refused and the user chose to continue.
bool CDorvoExchangeXML::importTextLines(const QString& name, const QString& primarykey, const QString& filename,
                                        const CFieldMap& fields, const QString* separator) {
    if (const QString why = ProgramTableReason(name); !why.isEmpty()) {
        Log(QStringLiteral(
                "- ERRORE: la tabella %1 %2, che non si importa mai: il file %3 non viene importato.")
                .arg(name, why, filename),
            2);
        return false;
    }
    Log(QStringLiteral("- Avvio trasferimento tabella ") + name, 0);
    bool result = true;
    try {
        if (!openDestination())
            return false;
        QFile file(filename);
        if (!openDataFile(file))
            return false;
        const QString failLine = separator ? QStringLiteral("--- Errore durante il trasferimento dati: ")
                                           : QStringLiteral("--- Errore durante il trasferimento dati:");
        int number = 0;
        auto store = [&](const QStringList& line) {
            // Leaves `result` as it is: the stop is noticed and logged after the reading, where
            // the number of records is known.
            if (IsStopped())
                return false;
            // Blank lines take a number as well, so the number in the log matches the record's
            // place in the file. They are then passed over without being stored.
            ++number;
            const bool empty = separator ? line.isEmpty() : line.first().isEmpty();
            if (empty)
                return true;
            CRecord record;
            record.TableName = name;
            record.PrimaryKey = primarykey;
            for (const CField& f : fields) {
                QString raw;
                if (separator) {
                    // For CSV, Start is the index of the field in the line, counted from 0; for
                    // text it is the position of the first character. A field that the line is too
                    // short for stays empty, but its constant, if it has one, is still used.
                    if (f.Start >= 0 && f.Start < line.size())
                        raw = line.at(f.Start);
                } else if (f.Start >= 0 && f.Length > 0) {
                    raw = line.first().mid(f.Start, f.Length);
                }
                CColumn column;
                column.Name = f.Name;
                // The column's type is left unset: StoreRecord goes by the type of the destination
                // column, and the condition in the log shows the value as a text.
                column.Value = ConvertImportValue(f, raw);
                record << column;
            }
            const bool stored = StoreRecord(record);
            logStored(QStringLiteral("-- Trasferimento record n° %1").arg(number), stored, false, record, failLine);
            // Two different endings share the false result of this lambda. Only the refusal by the
            // user sets `result`, so the code after the reading can tell it from a stop.
            if (!stored && !askToContinue(record.LastError)) {
                result = false;
                return false;
            }
            return true;
        };
        // Read from the disk a piece at a time, each record handed on as it ends: first only
        // to check the file's limits, so that a file over them stores nothing, then to store.
        const qint64 maxBytes = maxDataFileBytes();
        const qint64 maxValue = GetEnvironment().m_llMaxValueChars;
        auto refusedSize = [&] {
            Log(QStringLiteral(
                    "- ERRORE: il file di dati %1 supera %2 MB, il limite dell'impostazione %3 della "
                    "configurazione: non viene importato.")
                    .arg(filename)
                    .arg(GetEnvironment().m_llMaxDataFileMB)
                    .arg(CExchangeEnvironment::s_strMaxDataFileMB),
                2);
            return false;
        };
        auto refusedLine = [&] {
            Log(QStringLiteral(
                    "- ERRORE: il file di dati %1 ha una riga più lunga di %2 caratteri, il limite "
                    "dell'impostazione %3 della configurazione: non viene importato.")
                    .arg(filename)
                    .arg(maxValue)
                    .arg(CExchangeEnvironment::s_strMaxValueChars),
                2);
            return false;
        };
        // False, with its line, when the file could not be read within its limits.
        auto readRecords = [&](const CTextRecords::Handler& handler) {
            // Each pass has its own reader and starts at the first byte. A reader used before
            // might still hold part of a record.
            CTextRecords reader(separator, maxValue, handler);
            file.seek(0);
            qint64 total = 0;
            for (;;) {
                const QByteArray piece = file.read(64 * 1024);
                if (piece.isEmpty()) {
                    if (file.error() == QFileDevice::NoError)
                        return reader.Finish() == CTextRecords::TooLong ? refusedLine() : true;
                    const QString text =
                        QStringLiteral("ERRORE file ") + filename + QStringLiteral(": ") + file.errorString();
                    Log(text, 3);
                    Error(text, 3);
                    return false;
                }
                // Counted from the bytes read, as in scanDataMarkup, so the limit also holds for a
                // file that has grown since it was opened.
                total += piece.size();
                if (total > maxBytes)
                    return refusedSize();
                // Windows-1252, as the other program and the export write it: a byte a character.
                const CTextRecords::EResult read = reader.Feed(CCp1252::Decode(piece));
                // Ended is returned as true because the handler asked for it: the reading itself
                // was in order. The handler has already recorded its own reason.
                if (read != CTextRecords::Going)
                    return read == CTextRecords::TooLong ? refusedLine() : true;
            }
        };
        // The first pass takes the time of a second reading in exchange for storing nothing from a
        // file with an overlong line, even if that line is the last one.
        if (!readRecords([](const QStringList&) { return true; }))
            return false;
        if (!readRecords(store))
            result = false;
        // Commits the last, incomplete group of records, also after a refusal by the user or a
        // stop.
        CommitStoredRecords();
        // When `result` is already false the reason has been reported, and a stop adds no second
        // message.
        if (result && IsStopped()) {
            Log(QStringLiteral("- Trasferimento tabella %1 interrotto dopo %2 records.").arg(name).arg(number), 2);
            result = false;
        }
    } catch (const CDBException& e) {
        const QString text = QStringLiteral("- ERRORE database: ") + e.m_strError;
        Log(text, 3);
        Error(text, 3);
        result = false;
        // Keeps what was stored before the failure. If this commit fails too, the error already
        // logged stands and `result` is already false, so the second exception is dropped.
        try {
            CommitStoredRecords();
        } catch (const CDBException&) {
        }
    }
    return result;
}

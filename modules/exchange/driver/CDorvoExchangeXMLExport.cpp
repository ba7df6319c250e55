// The export steps of the driver interpreter: "table" exports, "query", "masterquery" and
// "execute", to XML, CSV and fixed-width text data files.
#include "dblib/CODBCRecordset.h"
#include "exchange/driver/CDorvoExchangeXML.h"
#include "exchange/driver/CExchangeDataWriter.h"
#include "exchange/driver/CExchangeTextFile.h"
#include "platform/CDBException.h"
#include "platform/CSqlReferenceBinder.h"
#include "platform/SqlTypes.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <vector>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/util/XMLString.hpp>

namespace {

// Decides how a value's Format is applied: as a long long, as a double or as a date pattern. An
// Other value has no format step, so its text passes through as it is.
enum class EKind { Integer, Decimal, DateTime, Other };

// Sorts by the column's SQL type code, not by its content. A code missing from the list falls to
// Other, where FormatExportValue and refreshSqlParams leave Format unused, so a new numeric or
// date type must be added here before its formats take effect.
EKind kindOf(int sqlType) {
    switch (sqlType) {
    case -7:
    case -6:
    case -5:
    case 4:
    case 5:
        return EKind::Integer;
    case 2:
    case 3:
    case 6:
    case 7:
    case 8:
        return EKind::Decimal;
    case 9:
    case 10:
    case 11:
    case 91:
    case 92:
    case 93:
        return EKind::DateTime;
    default:
        return EKind::Other;
    }
}

// The C format with its one conversion made safe for the value's kind: a long long ("ll")
// for integers, a double for decimals. Empty when the format holds no conversion, more than
// one, one of another kind, or a width or precision taken from the arguments.
QString safeNumberFormat(const QString& format, bool integer) {
    // The output is rebuilt character by character. For integers "%05ld" becomes "%05lld": the
    // flag, the width and the conversion are copied, the length letter is dropped and "ll" is put
    // in. For decimals "%.2Lf" becomes "%.2f". The length has to match the argument that asprintf
    // receives, because a variadic call does not convert it.
    QString out;
    int conversions = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        out += c;
        if (c != QLatin1Char('%'))
            continue;
        // A "%%" prints a percent sign and takes no argument, so both characters are copied and
        // not counted: "%d%%" still has one conversion.
        if (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('%')) {
            out += format.at(++i);
            continue;
        }
        qsizetype j = i + 1;
        while (j < format.size() && QStringLiteral("-+ #0").contains(format.at(j)))
            out += format.at(j++);
        // The first pass reads the width, the second the precision, which is there only after a
        // dot. A "*" is not a digit, so it ends up as the conversion letter below and gets the
        // format refused.
        for (int part = 0; part < 2; ++part) {
            if (part == 1) {
                if (j >= format.size() || format.at(j) != QLatin1Char('.'))
                    break;
                out += format.at(j++);
            }
            int digits = 0;
            // isDigit also accepts digits of other scripts, which printf would not read as a
            // width, hence the test for ASCII.
            while (j < format.size() && format.at(j).isDigit() && format.at(j).unicode() < 128) {
                out += format.at(j++);
                if (++digits > 3)
                    return QString(); // no field wider than 999 characters
            }
        }
        // Length letters from the driver file are skipped and not copied, since the length is set
        // by the type the caller passes, not by what the format asks for.
        while (j < format.size() && QStringLiteral("hlLqjzt").contains(format.at(j)))
            ++j;
        if (j >= format.size())
            return QString();
        const QChar conversion = format.at(j);
        const bool fits = integer ? QStringLiteral("diouxX").contains(conversion)
                                  : QStringLiteral("fFeEgG").contains(conversion);
        // The first wrong or second conversion refuses the whole format: asprintf gets a single
        // argument, and another conversion would read one that was never passed.
        if (!fits || ++conversions > 1)
            return QString();
        if (integer)
            out += QStringLiteral("ll");
        out += conversion;
        // Moves on to the conversion letter, so the loop goes on with the text after it and does
        // not copy the flags and digits twice.
        i = j;
    }
    // A format of plain text, such as "abc", is refused too, as it would drop the value.
    return conversions == 1 ? out : QString();
}

// Throws CFormatError with the field's name and the format as it was written when the format does
// not suit an integer. exportByFormat and the detail loop of the master query turn that into a
// logged failure.
QString formatInteger(const QString& format, long long value, const QString& name) {
    const QString safe = safeNumberFormat(format, true);
    if (safe.isEmpty())
        throw CDorvoExchangeXML::CFormatError{name, format};
    return QString::asprintf(safe.toUtf8().constData(), value);
}

// The counterpart of formatInteger for doubles: "%d" is refused here, just as "%.2f" is refused
// there.
QString formatDecimal(const QString& format, double value, const QString& name) {
    const QString safe = safeNumberFormat(format, false);
    if (safe.isEmpty())
        throw CDorvoExchangeXML::CFormatError{name, format};
    return QString::asprintf(safe.toUtf8().constData(), value);
}

// A value with the separator, a quote or a line end goes between quotes, its quotes doubled.
QString csvValue(const QString& value, const QString& separator) {
    // The empty separator has to be ruled out first: a string contains the empty string, so
    // without that test every value would be quoted. With ";" as separator, a;b becomes "a;b", and
    // 5" becomes "5""".
    const bool quote = value.contains(QLatin1Char('"')) || value.contains(QLatin1Char('\n')) ||
                       value.contains(QLatin1Char('\r')) || (!separator.isEmpty() && value.contains(separator));
    if (!quote)
        return value;
    QString out = value;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// The definitions of a result's columns, by position (null where a column has none).
std::vector<const CDorvoExchangeXML::CField*> definitionsOf(CODBCRecordset& rows,
                                                            const CDorvoExchangeXML::CFieldMap& fields) {
    // The pointers lead into the caller's map, so that map must outlive the vector and stay
    // unchanged while it is used. Looking names up once per result spares a search for each column
    // of each row.
    std::vector<const CDorvoExchangeXML::CField*> out;
    const int n = rows.GetODBCFieldCount();
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const auto it = fields.constFind(rows.Field(i).GetName());
        out.push_back(it == fields.cend() ? nullptr : &it.value());
    }
    return out;
}

// An empty result means that the type has no default, and callers then use the column's plain
// text. The names compared here are those that GetColumnType returns.
QString defaultDateFormat(const QString& type) {
    if (type == QLatin1String("date"))
        return QStringLiteral("%Y-%m-%d");
    if (type == QLatin1String("time"))
        return QStringLiteral("%H:%M:%S");
    if (type == QLatin1String("datetime"))
        return QStringLiteral("%Y-%m-%d %H:%M:%S");
    return QString();
}

// Accepts "*" or a name in first place, then more names after commas, each with at most one
// qualifier: "ID, T.NAME" passes, while "COUNT(*)", "T.*" and "A AS B" do not. The expression is
// static, so it is compiled on the first call and kept.
const QRegularExpression& plainColumnList() {
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\*|[A-Za-z_][A-Za-z0-9_$]*(\.[A-Za-z_][A-Za-z0-9_$]*)?)(\s*,\s*[A-Za-z_][A-Za-z0-9_$]*(\.[A-Za-z_][A-Za-z0-9_$]*)?)*\s*$)"));
    return re;
}

} // namespace

// Joins the parts as they come, without quoting or checking them. A condition that already starts
// with WHERE does not get a second one: both "ID = 5" and "WHERE ID = 5" give " WHERE ID = 5".
// Empty parts leave their clause out.
QString CDorvoExchangeXML::ConstructSQLQuery(const QString& name, const QString& columns, const QString& where,
                                             const QString& orderby) {
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + name;
    if (!where.isEmpty())
        sql += (where.startsWith(QLatin1String("WHERE")) ? QStringLiteral(" ") : QStringLiteral(" WHERE ")) + where;
    if (!orderby.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderby;
    return sql;
}

// The order of steps decides which option wins: tests that drop the value, case, constant, format
// by kind, length and padding, null handling, and last the text before and after. A dropped value
// returns at once, so its prefixes and suffixes vanish with it.
QString CDorvoExchangeXML::FormatExportValue(const CDBField& column, const CField& field) {
    QString text = column.AsString();
    if (field.Ignore)
        return QString();
    if (field.OnlyIfNotEmpty && text.isEmpty())
        return QString();
    if (field.Upper)
        text = text.toUpper();
    // Runs after Upper, so Lower wins when both are set.
    if (field.Lower)
        text = text.toLower();
    // Replaces the text after the case changes, so the constant keeps its own case. On a number or
    // date column that also has a Format, the formatted column value then replaces the constant.
    if (!field.ConstValue.isEmpty())
        text = field.ConstValue;
    switch (kindOf(column.GetSQLType())) {
    case EKind::Integer:
        // Tests the column's number and not the text, so a zero is dropped even when a constant is
        // set.
        if (field.OnlyIfNotZero && column.AsLong() == 0)
            return QString();
        if (!field.Format.isEmpty())
            text = formatInteger(field.Format, static_cast<long long>(column.AsLong()), field.Name);
        break;
    case EKind::Decimal:
        if (field.OnlyIfNotZero && column.AsDouble() == 0.0)
            return QString();
        if (!field.Format.isEmpty())
            text = formatDecimal(field.Format, column.AsDouble(), field.Name);
        // Comes after the format, since asprintf writes the number first: 1234.5 with "%.2f" and
        // "," gives "1234,50". Every dot in the text is replaced.
        if (!field.DecimalPoint.isEmpty())
            text.replace(QLatin1Char('.'), field.DecimalPoint);
        break;
    case EKind::DateTime:
        if (!field.Format.isEmpty())
            text = column.AsDate().Format(field.Format);
        break;
    case EKind::Other:
        break;
    }
    // Makes the text exactly Length characters wide when Padding is left or right; with another
    // setting it is only cut. "42" with Length 5, StrPadding "0" and left padding gives "00042";
    // "ABCDEF" with Length 4 gives "ABCD". Prefixes and suffixes are added later and do not count
    // towards Length.
    if (field.Length > 0) {
        text.truncate(field.Length);
        const qsizetype missing = field.Length - text.size();
        if (missing > 0) {
            // One character is used for padding: the first of StrPadding, or a space when that is
            // empty.
            const QChar pad = field.StrPadding.isEmpty() ? QLatin1Char(' ') : field.StrPadding.at(0);
            if (field.Padding == CField::PaddingLeft)
                text.prepend(QString(missing, pad));
            else if (field.Padding == CField::PaddingRight)
                text.append(QString(missing, pad));
        }
    }
    // Without NullPadding a null ends as Length spaces, or as nothing when there is no Length,
    // whatever the steps above produced, a constant included. This keeps later columns of a
    // fixed-width row in place. With NullPadding, the null keeps the padded text made above.
    if (!field.NullPadding && column.IsNull())
        text = QString(field.Length > 0 ? field.Length : 0, QLatin1Char(' '));
    return field.PreStr + field.PreStr2 + field.PreStr3 + text + field.PostStr + field.PostStr2 + field.PostStr3;
}

// A name that is not among the parameters resolves to nothing. The values are those last stored by
// refreshSqlParams, so the row's parameters have to be refreshed before this call.
QString CDorvoExchangeXML::ResolveParamReferences(const QString& text, const CSqlParamMap& sqlparams) {
    return CSqlReferenceBinder::Substitute(text, [&sqlparams](const QString& name) {
        const auto it = sqlparams.constFind(name);
        return it != sqlparams.cend() ? it->Value : QString();
    });
}

// Tells the binder how one reference enters a statement: as SQL text, or as a value bound to it.
// BindStatement and InlineStatement share it, so a name is treated alike in both.
CSqlReferenceBinder::Reference CDorvoExchangeXML::reference(const QString& name) const {
    using Reference = CSqlReferenceBinder::Reference;
    Reference r;
    r.text = GetFilterParam(name);
    // These names stand for pieces of SQL, so their text becomes part of the statement; bound as
    // values they would be compared as plain strings.
    if (name.isEmpty() || name == QLatin1String("exp_today") || name == QLatin1String("exp_now")) {
        r.kind = Reference::SqlText;
    } else if (name == QLatin1String("parametro")) {
        r.kind = Reference::SqlText;
        // This parameter can hold several values, so they are handed over as a list besides the
        // joined text.
        r.textValues = GetFilterParamValues(name);
    } else {
        // The 7 is the length of "master.", so "master.id" looks up "ID". A value found there
        // keeps the type it had in the master row, for instance a number or a date, instead of the
        // text that the filter parameter holds.
        const auto master = name.startsWith(QLatin1String("master."))
                                ? m_mapMasterValues.constFind(name.mid(7).toUpper())
                                : m_mapMasterValues.cend();
        // With no current master value, the filter parameter's text is bound as a string.
        r.bound = master != m_mapMasterValues.cend() ? master.value() : QVariant(r.text);
    }
    return r;
}

// The returned text and the values belong together: callers pass the values to setFilterParams
// before they open the text. For a detail query this must run after the master row's values are
// set, since references are read at this moment.
QString CDorvoExchangeXML::BindStatement(const QString& text, QVariantList& values) const {
    return CSqlReferenceBinder::Bind(text, values, [this](const QString& name) { return reference(name); });
}

// For statements that travel as text alone, with no list of values beside them.
QString CDorvoExchangeXML::InlineStatement(const QString& text) const {
    return CSqlReferenceBinder::Inline(text, [this](const QString& name) { return reference(name); });
}

// Puts filter parameters into a column list, where a value cannot be bound because columns are
// part of the SQL itself. A value must therefore be a plain list of names. On refusal it returns
// false, leaves columns unchanged and gives the first refused name.
bool CDorvoExchangeXML::SubstituteColumns(QString& columns, QString& refused) const {
    refused.clear();
    const QString out = CSqlReferenceBinder::Substitute(columns, [&](const QString& name) {
        const QString value = GetFilterParam(name);
        // An empty value is accepted and simply leaves its place empty. The last test keeps the
        // first refused name from being overwritten by a later one.
        if (!value.isEmpty() && !plainColumnList().match(value).hasMatch() && refused.isEmpty())
            refused = name;
        return value;
    });
    if (!refused.isEmpty())
        return false;
    columns = out;
    return true;
}

// A name from the driver file is kept. Otherwise one is made from the element's number, so that
// steps on the same table do not share a file: with ElementCount 7 and name ORDERS it is
// "007_ORDERS.xml".
QString CDorvoExchangeXML::CompleteFileName(const QString& filename, const QString& name) const {
    if (!filename.isEmpty())
        return filename;
    return QString::asprintf("%03d_", ElementCount) + name + QStringLiteral(".xml");
}

// Can be called before each query: a database that is already open is left as it is, and only a
// failed opening is logged.
bool CDorvoExchangeXML::openSource() {
    if (IsSrcDatabaseOpen() || OpenSrcDatabase(false))
        return true;
    Log(QStringLiteral("- Impossibile aprire il database sorgente."), 2);
    return false;
}

void CDorvoExchangeXML::logRow(int number) {
    // A line a row: made only when someone reads it.
    if (GetLogHandler())
        Log(QStringLiteral("-- Trasferimento record n° %1").arg(number), 0);
}

// Sends the query to the export for its format and turns database and format exceptions into a
// logged failure. On return filename holds the full path. An unknown format is no failure: it
// returns true with exported false, and no query is run.
bool CDorvoExchangeXML::exportByFormat(const QString& format, const QString& sql, const QVariantList& values,
                                       const QString& name, const QString& primarykey, QString& filename,
                                       bool fileappend, const CFieldMap& fields, const CSqlParamMap& sqlparams,
                                       bool appendnewline, const QString& separator, bool& exported) {
    exported = true;
    try {
        if (format == QLatin1String("xml"))
            return Process_driverfile_ExportQueryXML(sql, values, name, primarykey, filename, fields, sqlparams);
        if (format == QLatin1String("csv"))
            return Process_driverfile_ExportQueryCSV(sql, values, name, primarykey, filename, fileappend, fields,
                                                     sqlparams, appendnewline, separator);
        if (format == QLatin1String("txt"))
            return Process_driverfile_ExportQueryTXT(sql, values, name, primarykey, filename, fileappend, fields,
                                                     sqlparams, appendnewline);
    } catch (const CDBException& e) {
        Log(e.m_strError, 2);
        Error(e.m_strError, 2);
        return false;
    } catch (const CFormatError& e) {
        const QString text = QStringLiteral("- ERRORE: il formato \"%1\" del campo %2 non è adatto al suo valore "
                                            "(una sola conversione numerica del tipo della colonna).")
                                 .arg(e.Format, e.Field);
        Log(text, 2);
        Error(text, 2);
        return false;
    }
    // Reached only when no format matched. The path is still completed, because the caller adds it
    // to DataFiles.
    exported = false;
    filename = ResolvePath(CompleteFileName(filename, name));
    return true;
}

// Each row becomes a record and each column is written with its type, null flag and formatted
// text. The file is finished by Commit, and the returns for a stop, a refused value or a failed
// start leave before it.
bool CDorvoExchangeXML::Process_driverfile_ExportQueryXML(const QString& sql, const QVariantList& values,
                                                          const QString& name, const QString& primarykey,
                                                          QString& filename, const CFieldMap& fields,
                                                          const CSqlParamMap&) {
    filename = ResolvePath(CompleteFileName(filename, name));
    CExchangeDataWriter writer(filename);
    if (!openSource())
        return false;
    Log(QStringLiteral("- Avvio trasferimento tabella ") + name, 0);
    CODBCRecordset rows(GetSrcDatabase());
    // The bound values have to be in place before Open, which runs the statement.
    rows.setFilterParams(values);
    rows.Open(sql.toUtf8().constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    // Begins the file after the query has opened, so a statement that throws leaves before any
    // output is started.
    if (!writer.Begin()) {
        rows.Close();
        Log(QStringLiteral("- Impossibile creare il file dei dati %1: %2").arg(filename, writer.ErrorString()), 2);
        return false;
    }
    writer.BeginTable(name.toUpper(), primarykey.toUpper());
    int count = 0;
    std::vector<const CField*> definitions;
    std::vector<QString> types;
    while (!rows.IsEOF() && !IsStopped()) {
        // Names and types are the same for the whole result, so they are gathered at the first row
        // and then used by position. With no rows both lists stay empty, and the file is committed
        // with a table without records.
        if (count == 0) {
            definitions = definitionsOf(rows, fields);
            for (int i = 0; i < int(definitions.size()); ++i)
                types.push_back(GetColumnType(rows.Field(i).GetSQLType()));
        }
        logRow(++count);
        writer.BeginRecord(count);
        for (int i = 0; i < int(definitions.size()); ++i) {
            const CDBField& column = rows.Field(i);
            const bool isnull = column.IsNull();
            QString value;
            if (const CField* definition = definitions[size_t(i)]) {
                const QString defaultFormat = defaultDateFormat(types[size_t(i)]);
                // Gives date and time columns a fixed layout when their definition sets none. The
                // format goes into a copy, because the definition belongs to the caller's map. A
                // null takes the other branch, where FormatExportValue applies its null handling.
                if (!isnull && definition->Format.isEmpty() && !defaultFormat.isEmpty()) {
                    CField dated = *definition;
                    dated.Format = defaultFormat;
                    value = FormatExportValue(column, dated);
                } else {
                    value = FormatExportValue(column, *definition);
                }
            } else if (!isnull) {
                const QString defaultFormat = defaultDateFormat(types[size_t(i)]);
                value = defaultFormat.isEmpty() ? column.AsString() : column.AsDate().Format(defaultFormat);
            }
            if (!writer.Column(column.GetName(), types[size_t(i)], isnull, value)) {
                rows.Close();
                Log(QStringLiteral("- ERRORE: la colonna %1 del record n° %2 contiene un carattere che un file "
                                   "XML non può contenere.")
                        .arg(column.GetName())
                        .arg(count),
                    2);
                return false;
            }
        }
        writer.EndRecord();
        rows.MoveNext();
    }
    // The loop ends at the last row or on a stop, and rows left over mean a stop. It has to be
    // read before Close. A stop that arrives after the last row counts as a complete export.
    const bool stopped = !rows.IsEOF();
    rows.Close();
    if (stopped) {
        Log(QStringLiteral("- Trasferimento tabella %1 interrotto: il file dei dati non è stato creato.").arg(name), 2);
        return false;
    }
    Log(QStringLiteral("- Creazione file dei dati ") + filename + QStringLiteral(" in corso"), 0);
    if (!writer.Commit()) {
        Log(QStringLiteral("- Impossibile creare il file dei dati %1: %2").arg(filename, writer.ErrorString()), 2);
        return false;
    }
    Log(QStringLiteral("- Creazione file dei dati terminata con successo"), 0);
    Log(QStringLiteral("-- Trasferiti %1 records").arg(count), 0);
    Log(QStringLiteral("- Fine trasferimento tabella ") + name, 0);
    return true;
}

// Writes one line for each row, with no header line. Rows go straight to the file, so a stopped
// export leaves the rows written so far and returns false, unlike the XML export, which gives up
// its file.
bool CDorvoExchangeXML::Process_driverfile_ExportQueryCSV(const QString& sql, const QVariantList& values,
                                                          const QString& name, const QString&, QString& filename,
                                                          bool fileappend, const CFieldMap& fields,
                                                          const CSqlParamMap&, bool appendnewline,
                                                          const QString& separator) {
    filename = ResolvePath(CompleteFileName(filename, name));
    CExchangeTextFile file;
    if (!file.Open(filename, fileappend))
        return false;
    if (!openSource())
        return false;
    Log(QStringLiteral("- Avvio trasferimento tabella ") + name, 0);
    CODBCRecordset rows(GetSrcDatabase());
    rows.setFilterParams(values);
    rows.Open(sql.toUtf8().constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    int count = 0;
    std::vector<const CField*> definitions;
    while (!rows.IsEOF() && !IsStopped()) {
        if (count == 0)
            definitions = definitionsOf(rows, fields);
        ++count;
        for (int i = 0; i < int(definitions.size()); ++i) {
            // The separator goes between columns, so none is written before the first or after the
            // last.
            if (i > 0)
                file.Write(separator);
            const CDBField& column = rows.Field(i);
            const CField* definition = definitions[size_t(i)];
            // Quoting comes last, after padding, prefixes and suffixes, so that a separator
            // brought in by any of these is covered too.
            file.Write(csvValue(definition ? FormatExportValue(column, *definition) : column.AsString(), separator));
        }
        if (appendnewline)
            file.NewLine();
        rows.MoveNext();
    }
    const bool stopped = !rows.IsEOF();
    rows.Close();
    if (!file.Close()) {
        Log(GetSystemError(DWORD(file.Errno())), 2);
        return false;
    }
    Log(QStringLiteral("-- Trasferiti %1 records").arg(count), 0);
    Log(QStringLiteral("- Fine trasferimento tabella ") + name, 0);
    if (stopped)
        Log(QStringLiteral("- Trasferimento tabella %1 interrotto dopo %2 records.").arg(name).arg(count), 2);
    return !stopped;
}

// Opens and closes the file around the overload that writes the rows. The master query calls that
// overload directly with its own open file.
bool CDorvoExchangeXML::Process_driverfile_ExportQueryTXT(const QString& sql, const QVariantList& values,
                                                          const QString& name, const QString&, QString& filename,
                                                          bool fileappend, const CFieldMap& fields,
                                                          const CSqlParamMap& sqlparams, bool appendnewline) {
    filename = ResolvePath(CompleteFileName(filename, name));
    CExchangeTextFile file;
    if (!file.Open(filename, fileappend)) {
        const QString text = GetSystemError(DWORD(file.Errno()));
        Log(text, 2);
        Error(text, 2);
        return false;
    }
    const bool result = Process_driverfile_ExportQueryTXT(sql, values, name, file, fields, sqlparams, appendnewline);
    // Closes the file even when the export failed, and a failed close makes the whole export fail.
    const bool closed = file.Close();
    if (!closed)
        Log(GetSystemError(DWORD(file.Errno())), 2);
    Log(QStringLiteral("- Fine trasferimento tabella ") + name, 0);
    return result && closed;
}

// Leaves the file open for its owner. sqlparams is taken by value because each row overwrites the
// parameters' values.
bool CDorvoExchangeXML::Process_driverfile_ExportQueryTXT(const QString& sql, const QVariantList& values,
                                                          const QString& name, CExchangeTextFile& file,
                                                          const CFieldMap& fields, CSqlParamMap sqlparams,
                                                          bool appendnewline) {
    if (!openSource())
        return false;
    Log(QStringLiteral("- Avvio trasferimento tabella ") + name, 0);
    CODBCRecordset rows(GetSrcDatabase());
    rows.setFilterParams(values);
    rows.Open(sql.toUtf8().constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    // A copy for the same reason: the row step writes the resolved prefixes and suffixes into the
    // definitions.
    CFieldMap definitions = fields;
    int count = 0;
    while (!rows.IsEOF() && !IsStopped()) {
        ++count;
        Process_driverfile_ExportQueryTXT_Row(file, rows, definitions, sqlparams, appendnewline);
        rows.MoveNext();
    }
    const bool stopped = !rows.IsEOF();
    rows.Close();
    Log(QStringLiteral("-- Trasferiti %1 records").arg(count), 0);
    if (stopped)
        Log(QStringLiteral("- Trasferimento tabella %1 interrotto dopo %2 records.").arg(name).arg(count), 2);
    return !stopped;
}

// Loads the parameters from the current row, so it must run again after each MoveNext. Formats
// follow the same rules by kind as in FormatExportValue, and an unsuitable one throws CFormatError
// with the parameter's name.
void CDorvoExchangeXML::refreshSqlParams(CODBCRecordset& rows, CSqlParamMap& sqlparams) {
    for (CSqlParam& p : sqlparams) {
        const CDBField& column = rows.Field(p.Field.toUtf8().constData());
        if (p.Format.isEmpty()) {
            p.Value = column.AsString();
            continue;
        }
        switch (kindOf(column.GetSQLType())) {
        case EKind::Integer:
            p.Value = formatInteger(p.Format, static_cast<long long>(column.AsLong()), p.Name);
            break;
        case EKind::Decimal:
            p.Value = formatDecimal(p.Format, column.AsDouble(), p.Name);
            break;
        case EKind::DateTime:
            p.Value = column.AsDate().Format(p.Format);
            break;
        case EKind::Other:
            p.Value = column.AsString();
        }
    }
}

// Writes the current row and does not move the recordset. It changes both maps, so callers pass
// copies they can spare.
bool CDorvoExchangeXML::Process_driverfile_ExportQueryTXT_Row(CExchangeTextFile& file, CODBCRecordset& rows,
                                                              CFieldMap& fields, CSqlParamMap& sqlparams,
                                                              bool appendnewline) {
    // Comes before the columns, because their prefixes and suffixes may refer to these values.
    if (!sqlparams.isEmpty())
        refreshSqlParams(rows, sqlparams);
    const int n = rows.GetODBCFieldCount();
    for (int i = 0; i < n; ++i) {
        const CDBField& column = rows.Field(i);
        QString value;
        const auto it = fields.find(column.GetName());
        if (it != fields.end()) {
            CField& f = it.value();
            // The result goes to PreStr while the template keeps its references. If a parameter is
            // 12 in one row and 13 in the next, each row gets its own text; resolving the template
            // in place would freeze the first.
            f.PreStr = ResolveParamReferences(f.PreStrTemplate, sqlparams);
            f.PreStr2 = ResolveParamReferences(f.PreStr2Template, sqlparams);
            f.PreStr3 = ResolveParamReferences(f.PreStr3Template, sqlparams);
            f.PostStr = ResolveParamReferences(f.PostStrTemplate, sqlparams);
            f.PostStr2 = ResolveParamReferences(f.PostStr2Template, sqlparams);
            f.PostStr3 = ResolveParamReferences(f.PostStr3Template, sqlparams);
            value = FormatExportValue(column, f);
        } else {
            value = column.AsString();
        }
        if (!value.isEmpty())
            file.Write(value);
    }
    if (appendnewline)
        file.NewLine();
    return true;
}

// Reads the step, binds the query's references and exports it. With an action other than "export"
// the query is not run, and filename is added to DataFiles as the step gave it.
bool CDorvoExchangeXML::DOMElement_driverfile_query(xercesc::DOMElement* element) {
    CExportStep step = readExportStep(element, QStringLiteral("tablename"));
    // The names are references to the members of step, taken in the order of its declaration, so
    // changing that order would mix them up. exportByFormat puts the full path into filename
    // through them.
    auto& [action, format, tablename, primarykey, filename, fileappend, appendnewline] = step;
    QString sql;
    QString separator;
    CFieldMap fields;
    for (xercesc::DOMNode* n = element->getFirstChild(); n; n = n->getNextSibling()) {
        if (n->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
            continue;
        auto* child = static_cast<xercesc::DOMElement*>(n);
        if (xercesc::XMLString::equals(child->getTagName(), u"sql")) {
            sql = DOMElement_driverfile_sql(child);
        } else if (xercesc::XMLString::equals(child->getTagName(), u"fields")) {
            DOMElement_driverfile_fields(child, fields, separator);
        }
    }
    QVariantList values;
    // Done after the loop, so the order of the sql and fields elements does not matter.
    sql = BindStatement(sql, values);
    if (action == QLatin1String("export")) {
        bool exported = false;
        if (!exportByFormat(format, sql, values, tablename, primarykey, filename, fileappend, fields, CSqlParamMap(),
                            appendnewline, separator, exported))
            return false;
    }
    DataFiles << filename;
    return true;
}

// Runs the master query and, for each of its rows, every detail query with that row's values. Text
// and CSV details go into the master file, XML details into files of their own. The first failure
// or a stop ends both loops and makes the step fail.
bool CDorvoExchangeXML::DOMElement_driverfile_masterquery(xercesc::DOMElement* element) {
    CExportStep step = readExportStep(element, QStringLiteral("tablename"));
    auto& [action, format, tablename, primarykey, filename, fileappend, appendnewline] = step;
    const bool exportmaster = GetAttributeValue(element, QStringLiteral("exportmaster")) == QLatin1String("yes");
    if (action == QLatin1String("import"))
        return NotAvailable(QStringLiteral("masterquery (importazione)"));
    QString masterSql;
    CFieldMap masterFields;
    xercesc::DOMElement* details = nullptr;
    auto isNamed = [](xercesc::DOMElement* e, const char16_t* name) {
        return xercesc::XMLString::equals(e->getTagName(), name);
    };
    auto eachChild = [](xercesc::DOMElement* parent, const auto& f) {
        for (xercesc::DOMNode* n = parent->getFirstChild(); n; n = n->getNextSibling())
            if (n->getNodeType() == xercesc::DOMNode::ELEMENT_NODE)
                f(static_cast<xercesc::DOMElement*>(n));
    };
    eachChild(element, [&](xercesc::DOMElement* child) {
        if (isNamed(child, u"master")) {
            eachChild(child, [&](xercesc::DOMElement* part) {
                if (isNamed(part, u"sql"))
                    masterSql = DOMElement_driverfile_sql(part);
                else if (isNamed(part, u"fields"))
                    DOMElement_driverfile_fields(part, masterFields);
            });
        } else if (isNamed(child, u"details")) {
            // Kept as an element and read again for each master row, since the detail statements
            // have to be bound to that row's values.
            details = child;
        }
    });
    // Checked before the file is opened, so an empty query does not touch an existing one.
    if (masterSql.isEmpty()) {
        Log(QStringLiteral("- ERRORE: la query principale di %1 è vuota.").arg(tablename), 2);
        return false;
    }
    QVariantList masterValues;
    masterSql = BindStatement(masterSql, masterValues);
    if (!openSource())
        return false;
    const QString masterPath = ResolvePath(filename);
    CExchangeTextFile master;
    if (!master.Open(masterPath, fileappend)) {
        const QString text = GetSystemError(DWORD(master.Errno()));
        Log(text, 2);
        Error(text, 2);
        return false;
    }
    // Stays open while the details run, and these open recordsets of their own on the source
    // database, so the connection must allow several results at once.
    CODBCRecordset rows(GetSrcDatabase());
    rows.setFilterParams(masterValues);
    rows.Open(masterSql.toUtf8().constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    const QFileInfo masterInfo(masterPath);
    int row = 0;
    bool ok = true;
    while (ok && !rows.IsEOF()) {
        if (IsStopped()) {
            Log(QStringLiteral("- Trasferimento %1 interrotto dopo %2 righe principali.").arg(tablename).arg(row), 2);
            ok = false;
            break;
        }
        ++row;
        if (exportmaster) {
            // A fresh copy for each row, as the row step writes into it. No parameters are passed,
            // so references in the master's prefixes and suffixes resolve to nothing.
            CFieldMap definitions = masterFields;
            CSqlParamMap none;
            Process_driverfile_ExportQueryTXT_Row(master, rows, definitions, none, true);
        }
        // Publishes the row for the detail queries in two forms: as text under "master." plus the
        // column name, and as a typed value that reference() prefers when it binds. Clearing first
        // keeps values of the previous row from staying behind.
        m_mapMasterValues.clear();
        for (int i = 0; i < rows.GetODBCFieldCount(); ++i) {
            const CDBField& column = rows.Field(i);
            SetFilterParam(QStringLiteral("master.") + column.GetName(), column.AsString());
            m_mapMasterValues.insert(column.GetName(), column.AsVariant());
        }
        int detailNumber = 0;
        if (details) {
            for (xercesc::DOMNode* n = details->getFirstChild(); ok && n; n = n->getNextSibling()) {
                if (n->getNodeType() != xercesc::DOMNode::ELEMENT_NODE ||
                    !isNamed(static_cast<xercesc::DOMElement*>(n), u"detail"))
                    continue;
                auto* detail = static_cast<xercesc::DOMElement*>(n);
                // Counts the detail elements and starts again at each master row, so together with
                // row it makes the XML file names unique within this step.
                ++detailNumber;
                QString sql;
                QString separator;
                CFieldMap fields;
                CSqlParamMap sqlparams;
                eachChild(detail, [&](xercesc::DOMElement* part) {
                    if (isNamed(part, u"sql")) {
                        sql = DOMElement_driverfile_sql(part);
                    } else if (isNamed(part, u"fields")) {
                        DOMElement_driverfile_fields(part, fields, separator);
                    } else if (isNamed(part, u"sqlparams")) {
                        DOMElement_driverfile_sqlparams(part, sqlparams);
                    }
                });
                QVariantList values;
                sql = BindStatement(sql, values);
                try {
                    if (format == QLatin1String("xml")) {
                        // Each detail of each master row a file of its own.
                        const QString suffix = masterInfo.suffix().isEmpty() ? QStringLiteral("xml")
                                                                             : masterInfo.suffix();
                        // With a master file "orders.xml", the second detail of the third row goes
                        // to "orders_3_2.xml" in the same folder. completeBaseName drops just the
                        // last extension, so "a.b.xml" keeps "a.b".
                        QString detailFile = masterInfo.dir().filePath(QStringLiteral("%1_%2_%3.%4")
                                                                           .arg(masterInfo.completeBaseName())
                                                                           .arg(row)
                                                                           .arg(detailNumber)
                                                                           .arg(suffix));
                        ok = Process_driverfile_ExportQueryXML(sql, values, tablename, primarykey, detailFile, fields,
                                                               sqlparams);
                        if (ok)
                            DataFiles << detailFile;
                    } else if (format == QLatin1String("csv")) {
                        // The CSV export opens the same path on its own, so master text still in
                        // the buffer has to reach the file first; otherwise it would land after
                        // the detail rows it belongs before.
                        master.Flush();
                        // The export takes the name by non-const reference and writes the full
                        // path back, so it gets a copy.
                        QString same = masterPath;
                        ok = Process_driverfile_ExportQueryCSV(sql, values, tablename, primarykey, same, true, fields,
                                                               sqlparams, appendnewline, separator);
                    } else if (format == QLatin1String("txt")) {
                        // Writes through the file that is already open, so master and detail rows
                        // keep their order without a flush.
                        ok = Process_driverfile_ExportQueryTXT(sql, values, tablename, master, fields, sqlparams,
                                                               appendnewline);
                    }
                } catch (const CFormatError& e) {
                    // The details are exported without exportByFormat, so the format error is
                    // caught and reported here.
                    Log(QStringLiteral("- ERRORE: il formato \"%1\" del campo %2 non è adatto al suo valore "
                                       "(una sola conversione numerica del tipo della colonna).")
                            .arg(e.Format, e.Field),
                        2);
                    ok = false;
                }
            }
        }
        // Ends the block of one master row and its details with a line end of its own, in addition
        // to those written after each row.
        if (ok && appendnewline)
            master.NewLine();
        rows.MoveNext();
    }
    rows.Close();
    // Closed on failure as well, and a failed close fails the step even if every row was written.
    if (!master.Close()) {
        Log(GetSystemError(DWORD(master.Errno())), 2);
        ok = false;
    }
    if (!ok)
        return false;
    // The master file is listed after the XML detail files, which were added one by one as they
    // were finished.
    DataFiles << masterPath;
    return true;
}

// Takes a statement from the element's own text and writes it to a data file. The element is
// counted first, because the number goes into the default file name.
bool CDorvoExchangeXML::DOMElement_driverfile_execute(xercesc::DOMElement* element) {
    ++ElementCount;
    QString filename = GetAttributeValue(element, QStringLiteral("filename"));
    QString sql;
    for (xercesc::DOMNode* n = element->getFirstChild(); n; n = n->getNextSibling())
        if (n->getNodeType() == xercesc::DOMNode::TEXT_NODE)
            sql += QString::fromUtf16(n->getNodeValue());
    sql.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // The statement goes on as a single text without a list of values, so its references are put
    // into the text instead of being bound.
    sql = InlineStatement(sql.trimmed());
    return Process_driverfile_Execute(sql, filename);
}

// Hands the statement to the data file writer; no recordset is opened here. Without a filename the
// file is named after the element number, as in "004_EXECUTE.xml".
bool CDorvoExchangeXML::Process_driverfile_Execute(const QString& sql, QString& filename) {
    Log(QStringLiteral("- Avvio trasferimento execute query"), 0);
    filename = ResolvePath(CompleteFileName(filename, QStringLiteral("EXECUTE")));
    CExchangeDataWriter writer(filename);
    if (!writer.Begin()) {
        Log(QStringLiteral("- Impossibile creare il file dei dati %1: %2").arg(filename, writer.ErrorString()), 2);
        return false;
    }
    Log(QStringLiteral("- Creazione file dei dati ") + filename + QStringLiteral(" in corso"), 0);
    // Commit is not reached when Execute fails, and the file joins DataFiles only after both have
    // succeeded.
    if (!writer.Execute(sql) || !writer.Commit()) {
        Log(QStringLiteral("- Impossibile creare il file dei dati %1.").arg(filename), 2);
        return false;
    }
    Log(QStringLiteral("- Creazione file dei dati terminata con successo"), 0);
    Log(QStringLiteral("- Fine trasferimento execute query"), 0);
    DataFiles << filename;
    return true;
}

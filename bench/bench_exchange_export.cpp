// The exports of an exchange driver against bare Qt, same database, same run: 100,000 rows
// of 12 columns (integers, texts, numerics, doubles, a date and a timestamp).
//   xml_vs_bare  a driver's "query" step to an XML data file vs the same forward-only query
//                written with QXmlStreamWriter (the same elements, attributes and values:
//                both files are read back and compared column by column)
//   csv_vs_bare  the step to a CSV file, a field definition on every column, vs the query's
//                values joined by ";" through QTextStream
//   txt_vs_bare  the step to a fixed-width text file (length and padding on every column) vs
//                the values padded through QTextStream
//   xml_peak_mb  resident memory growth (peak) during the XML export, the largest of five
// Each time is the best of five runs. Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "exchange/driver/CDorvoExchangeXML.h"
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdio>

namespace {

// Fills one table and exports it in three formats, through a driver file run by CDorvoExchangeXML
// and through hand-written loops over the same select. Every round times all six exports and
// overwrites their files, so the checks after the loop read what the last round left. The text
// files are checked by their number of lines, the XML files value by value. The column order is
// shared by the table, the name and type arrays and the index tests in the loops, so a column
// can't be moved in one place alone.
constexpr int kRows = 100000;
const char* const kName = "bench_exchange_export";
// In the order of CREATE TABLE BENCHX, because the bare writers take the values of SELECT * by
// position. Indexes 0 to 4 are the 20-character columns of the text file, 9 is the date and 10 the
// timestamp.
const char* const kColumns[] = {"ID", "CODICE", "DESCRIZIONE", "NOTE", "MARCA", "PREZZO", "COSTO",
                                "PESO", "VOLUME", "DATA", "ISTANTE", "QTA"};
// Each column's type in the data file, as the driver names the column's SQL type.
const char* const kTypes[] = {"integer", "string", "string", "string", "string", "number",
                              "number",  "double", "double", "date",   "datetime", "integer"};

[[noreturn]] void fail(const QString& what) {
    bench::Fail(kName, what);
}

// Takes the number after a key of the process status: "VmRSS:   5120 kB" gives 5120. The key
// includes its colon, and a missing file or key gives 0.
long kilobytes(const char* key) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').first().toLong();
    return 0;
}

// The peak resident size starts again from the current one.
void resetPeak() {
    // Writing 5 to clear_refs makes Linux set VmHWM back to the current resident size. If the file
    // can't be opened, the old peak stays and the growth measured next may include earlier work.
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The lengths and paddings must stay equal to those in bareText, or the two text exports would do
// different work. Column 0 is 20 wide with spaces on the right, column 1 is 20 wide with zeros on
// the left, column 5 is 12 wide with zeros on the left. For CSV the name alone is enough.
QString fieldsOf(const QString& format) {
    QString fields;
    int i = 0;
    for (const char* c : kColumns) {
        if (format == "txt")
            fields += QStringLiteral("<field name=\"%1\" length=\"%2\" padding=\"%3\" strpadding=\"%4\"/>")
                          .arg(c)
                          .arg(i < 5 ? 20 : 12)
                          .arg(i % 2 ? "left" : "right")
                          .arg(i % 2 ? "0" : " ");
        else
            fields += QStringLiteral("<field name=\"%1\"/>").arg(c);
        ++i;
    }
    return fields;
}

// Writes the driver file anew and runs it, so creating and reading that file is part of the
// driver's time. The exchange folder under home must exist already.
bool runDriver(const QString& home, const CExchangeEnvironment& environment, const QString& format) {
    QFile driver(home + "/exchange/bench.xml");
    if (!driver.open(QIODevice::WriteOnly))
        fail("driver not written");
    // The three-argument arg replaces all the markers in one pass, so a percent sign in the home
    // path or in the fields is not taken for another marker. The XML format gets an empty field
    // list.
    driver.write(QStringLiteral("<?xml version=\"1.0\"?>\n<exchangedriver "
                                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                "xsi:noNamespaceSchemaLocation=\"driver.xsd\"><query action=\"export\" "
                                "format=\"%1\" tablename=\"BENCHX\" primarykey=\"ID\" filename=\"%2/out.%1\">"
                                "<sql>SELECT * FROM BENCHX</sql><fields separator=\";\">%3</fields></query>"
                                "</exchangedriver>\n")
                     .arg(format, home, format == "xml" ? QString() : fieldsOf(format))
                     .toUtf8());
    // Closing flushes the buffered text, so the procedure finds the whole file when it opens it.
    driver.close();
    CDorvoExchangeXML procedure;
    procedure.SetEnvironment(environment);
    // The name has to match the one main gives to SetConnection.
    procedure.SetFilterParam("srcdsn", "bench");
    procedure.SetExchangeParam("DRVFILE=bench.xml");
    return procedure.Start();
}

// Writes the same structure as the driver's file, since main compares the two column by column.
void bareXml(CDatabase& db, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail("bare xml file");
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("exchangedata");
    xml.writeStartElement("table");
    xml.writeAttribute("name", "BENCHX");
    xml.writeAttribute("primarykey", "ID");
    QSqlQuery q(db.Connection());
    // Forward-only, so the result set isn't cached by the query as it is read.
    q.setForwardOnly(true);
    if (!q.exec("SELECT * FROM BENCHX"))
        fail("bare select: " + q.lastError().text());
    int number = 0;
    while (q.next()) {
        xml.writeStartElement("record");
        // Incremented before use, so the records are numbered from 1.
        xml.writeAttribute("number", QString::number(++number));
        for (int i = 0; i < 12; ++i) {
            const QVariant v = q.value(i);
            xml.writeStartElement("column");
            // A null column is written with isnull "yes" and empty text, which keeps it apart from
            // an empty string.
            xml.writeAttribute("isnull", v.isNull() ? "yes" : "no");
            xml.writeAttribute("name", kColumns[i]);
            xml.writeAttribute("type", kTypes[i]);
            // Dates as the driver writes them by default.
            if (v.isNull())
                xml.writeCharacters(QString());
            else if (i == 9)
                xml.writeCharacters(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
            else if (i == 10)
                xml.writeCharacters(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            else
                xml.writeCharacters(v.toString());
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    // Also closes the table and exchangedata elements, which are still open here.
    xml.writeEndDocument();
}

// One loop for both text formats. A null value becomes an empty string, so it shows as nothing
// between two separators in CSV and as a full field of padding in the fixed-width file.
void bareText(CDatabase& db, const QString& path, bool csv) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail("bare text file");
    QTextStream out(&file);
    QSqlQuery q(db.Connection());
    q.setForwardOnly(true);
    if (!q.exec("SELECT * FROM BENCHX"))
        fail("bare select: " + q.lastError().text());
    while (q.next()) {
        for (int i = 0; i < 12; ++i) {
            const QString v = q.value(i).toString();
            if (csv) {
                // The separator goes before each value except the first, so a line doesn't end
                // with one.
                if (i)
                    out << ';';
                out << v;
            } else {
                const int width = i < 5 ? 20 : 12;
                // Cut first, then padded, because justifying alone leaves longer values at full
                // length. In record 1 the CODICE A1 becomes eighteen zeros and A1, and the
                // 27-character DESCRIZIONE is cut to 20.
                out << (i % 2 ? v.left(width).rightJustified(width, '0') : v.left(width).leftJustified(width, ' '));
            }
        }
        // main counts these line ends to know the number of rows, which works because no value
        // contains one.
        out << "\r\n";
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    const QString home = dir.path();
    CDatabase db;
    bench::OpenRunSchemaDatabase(kName, dir, db);
    // The driver gets its connection from these parameters, which name the same database file that
    // db has open.
    CDatabaseParams params;
    params.path = bench::RunDatabasePath(home);
    QDir().mkpath(home + "/exchange");
    std::fprintf(stderr, "%s: filling\n", kName);
    bench::Exec(kName, db,
                "CREATE TABLE BENCHX (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(20), DESCRIZIONE "
                "VARCHAR(60), NOTE VARCHAR(60), MARCA VARCHAR(30), PREZZO NUMERIC(15, 4), COSTO NUMERIC(15, 4), "
                "PESO DOUBLE PRECISION, VOLUME DOUBLE PRECISION, DATA DATE, ISTANTE TIMESTAMP, QTA INTEGER)");
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                               "INSERT INTO BENCHX VALUES (:I, 'A' || :I, 'Articolo numero ' || :I || ' più bello', "
                               "IIF(MOD(:I, 7) = 0, NULL, 'Nota ' || :I), 'Marca ' || MOD(:I, 50), :I / 100.0, "
                               ":I / 300.0, :I * 0.25, :I * 0.5, DATEADD(MOD(:I, 3000) DAY TO DATE '2020-01-01'), "
                               "DATEADD(:I SECOND TO TIMESTAMP '2026-01-01 08:00:00'), MOD(:I, 97)); "
                               "I = I + 1; END END")
                    .arg(kRows));
    std::fprintf(stderr, "%s: filled\n", kName);

    CExchangeEnvironment environment;
    environment.SetConnection("bench", params);
    // runDriver writes bench.xml into the exchange folder below this root.
    environment.m_strRootDirectory = home;

    double tXml = -1, tBareXml = -1, tCsv = -1, tBareCsv = -1, tTxt = -1, tBareTxt = -1;
    long peakKb = -1;
    auto best = [](double& slot, double t) { slot = slot < 0 ? t : std::min(slot, t); };
    for (int round = 0; round < 5; ++round) {
        // The order matters: the current size is read, the peak is brought down to it, and only
        // then does the export run. The growth is the new peak less this starting size, so memory
        // held before the export isn't counted.
        const long before = kilobytes("VmRSS:");
        resetPeak();
        best(tXml, bench::Seconds([&] {
                 if (!runDriver(home, environment, "xml"))
                     fail("xml export");
             }));
        const long growth = kilobytes("VmHWM:") - before;
        peakKb = std::max(peakKb, growth); // the largest growth of the five
        best(tBareXml, bench::Seconds([&] { bareXml(db, home + "/bare.xml"); }));
        best(tCsv, bench::Seconds([&] {
                 if (!runDriver(home, environment, "csv"))
                     fail("csv export");
             }));
        best(tBareCsv, bench::Seconds([&] { bareText(db, home + "/bare.csv", true); }));
        best(tTxt, bench::Seconds([&] {
                 if (!runDriver(home, environment, "txt"))
                     fail("txt export");
             }));
        best(tBareTxt, bench::Seconds([&] { bareText(db, home + "/bare.txt", false); }));
        // The times are the best so far, while the peak is the growth of this round.
        std::fprintf(stderr, "%s: round %d: xml %.0f/%.0f csv %.0f/%.0f txt %.0f/%.0f ms, peak %ld KB\n", kName,
                     round, tXml * 1000, tBareXml * 1000, tCsv * 1000, tBareCsv * 1000, tTxt * 1000,
                     tBareTxt * 1000, growth);
    }
    // Both sides wrote every row.
    for (const char* file : {"out.csv", "out.txt", "bare.csv", "bare.txt"}) {
        // Too few or too many line ends both fail, as does a file that can't be opened.
        QFile f(home + "/" + file);
        if (!f.open(QIODevice::ReadOnly) || f.readAll().count("\r\n") != kRows)
            fail(QStringLiteral("%1 lacks rows").arg(file));
    }
    // Both XML files hold every row with the same columns: name, type, null or not and value
    // (numbers compared as numbers, whatever their trailing zeros).
    {
        // Flattens a file to one entry per column element, in file order and without record
        // borders, so entry i belongs to record i / 12 + 1.
        const auto read = [](const QString& path) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                fail(path + " not readable");
            QXmlStreamReader xml(&f);
            QList<QStringList> columns; // name, type, isnull, value
            while (!xml.atEnd())
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"column") {
                    const QXmlStreamAttributes a = xml.attributes();
                    QStringList c{a.value("name").toString(), a.value("type").toString(),
                                  a.value("isnull").toString()};
                    // Reads up to the end tag of the column, so the loop goes on from the next
                    // element.
                    c << xml.readElementText();
                    columns << c;
                }
            // atEnd is also true after a parse error, so a broken file would otherwise pass as a
            // short list.
            if (xml.hasError())
                fail(path + ": " + xml.errorString());
            return columns;
        };
        const QList<QStringList> out = read(home + "/out.xml"), bare = read(home + "/bare.xml");
        // The sizes are compared before the loop below uses one index for both lists. At 100,000
        // rows each must hold 1,200,000 entries.
        if (out.size() != kRows * 12 || bare.size() != out.size())
            fail(QStringLiteral("out.xml holds %1 columns, bare.xml %2").arg(out.size()).arg(bare.size()));
        for (qsizetype i = 0; i < out.size(); ++i) {
            const QStringList &o = out[i], &b = bare[i];
            const bool numero = o[1] == "number" || o[1] == "double";
            // A number or double that isn't null is compared by value, so 0.5 equals 0.5000.
            // Integers, dates, texts and nulls must match as text.
            const bool uguali = o[0] == b[0] && o[1] == b[1] && o[2] == b[2] &&
                                (numero && o[2] == "no" ? qFuzzyCompare(o[3].toDouble(), b[3].toDouble())
                                                         : o[3] == b[3]);
            // Reports the record counted from 1: entry 25 is the second column of record 3.
            if (!uguali)
                fail(QStringLiteral("record %1: out.xml has %2, bare.xml %3")
                         .arg(i / 12 + 1)
                         .arg(o.join('|'), b.join('|')));
        }
    }
    db.Close();
    std::printf("rows: %d\n", kRows);
    std::printf("columns: 12\n");
    std::printf("xml_ms: %.1f\n", tXml * 1000);
    std::printf("bare_xml_ms: %.1f\n", tBareXml * 1000);
    std::printf("csv_ms: %.1f\n", tCsv * 1000);
    std::printf("bare_csv_ms: %.1f\n", tBareCsv * 1000);
    std::printf("txt_ms: %.1f\n", tTxt * 1000);
    std::printf("bare_txt_ms: %.1f\n", tBareTxt * 1000);
    // The growth was measured in kilobytes, hence the division by 1024.
    std::printf("xml_peak_mb: %.1f\n", peakKb / 1024.0);
    std::printf("xml_vs_bare: %.2f\n", tXml / tBareXml);
    std::printf("csv_vs_bare: %.2f\n", tCsv / tBareCsv);
    std::printf("txt_vs_bare: %.2f\n", tTxt / tBareTxt);
    return 0;
}

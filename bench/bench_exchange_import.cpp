// The imports of an exchange driver against bare Qt, same database, same run: 100,000
// records of 12 columns (integers, texts, numerics, doubles, a date and a timestamp), half of
// them new and half already in the table (stored with other values).
//   xml_vs_bare  a driver's "table" import of an XML data file vs the same file read with
//                QXmlStreamReader and each record looked up by its key, then inserted or
//                updated, by statements prepared once, in one transaction
//   csv_vs_bare  the import of a CSV file (a field definition on every column) vs its lines
//                split at ";" and stored the same bare way
//   zip_vs_bare  a driver's archive of 200 MB of data files vs CZipper adding them alone
// Each time is the best of five runs. Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "exchange/driver/CDorvoExchangeXML.h"
#include "prodb/CZipper.h"
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QXmlStreamReader>
#include <cstdio>

namespace {

// BENCH_EXCHANGE_IMPORT_ROWS sets fewer records (and a smaller archive) for a quick look.
const int kRows = qEnvironmentVariableIntValue("BENCH_EXCHANGE_IMPORT_ROWS") > 0
                      ? qEnvironmentVariableIntValue("BENCH_EXCHANGE_IMPORT_ROWS")
                      : 100000;
// The archive shrinks with the records: 1,000 of them give 2 MB instead of 200. Multiplying before
// dividing keeps the integer division from losing the small cases.
const qint64 kZipBytes = 200LL * 1024 * 1024 * kRows / 100000;
constexpr int kZipFiles = 4;
const char* const kName = "bench_exchange_import";
// The order is that of the tables and of both data files. ID must stay first, since BareStore
// takes value 0 as the key and builds its update from the others.
const char* const kColumns[] = {"ID", "CODICE", "DESCRIZIONE", "NOTE", "MARCA", "PREZZO", "COSTO",
                                "PESO", "VOLUME", "DATA", "ISTANTE", "QTA"};

[[noreturn]] void fail(const QString& what) {
    bench::Fail(kName, what);
}

// Makes the two members public, so the archive step can be timed alone, with a given list of files
// and no driver file.
class BenchDriver : public CDorvoExchangeXML {
public:
    using CDorvoExchangeXML::DataFiles;
    using CDorvoExchangeXML::MakeZipFile;
};

// BENCHY as each run finds it: the even records there already, with other values.
void reset(CDatabase& db) {
    // Emptied first, since rows from the last import would clash with the primary keys inserted
    // next.
    bench::Exec(kName, db, "DELETE FROM BENCHY");
    bench::Exec(kName, db,
                "INSERT INTO BENCHY SELECT ID, CODICE, 'vecchia', NOTE, MARCA, 0, 0, 0, 0, NULL, NULL, 0 "
                "FROM BENCHX WHERE MOD(ID, 2) = 0");
}

// Proves that an import did both halves of its work: the count shows that the odd records were
// inserted, and the absence of 'vecchia' that the even ones were updated. Dates, timestamps and
// prices are also compared with the source, null against value included.
void check(CDatabase& db, const char* what) {
    QSqlQuery q(db.Connection());
    if (!q.exec("SELECT COUNT(*), SUM(IIF(Y.DESCRIZIONE = 'vecchia', 1, 0)), SUM(IIF(Y.DATA IS DISTINCT FROM X.DATA "
                "OR Y.ISTANTE IS DISTINCT FROM X.ISTANTE OR Y.PREZZO IS DISTINCT FROM X.PREZZO, 1, 0)) "
                "FROM BENCHY Y JOIN BENCHX X USING (ID)") ||
        !q.next())
        fail(QStringLiteral("%1: check: %2").arg(what, q.lastError().text()));
    // On an empty join the sums are null and read as 0, so it is the row count that catches that
    // case.
    if (q.value(0).toInt() != kRows || q.value(1).toInt() != 0 || q.value(2).toInt() != 0)
        fail(QStringLiteral("%1: %2 rows, %3 not updated, %4 different")
                 .arg(what)
                 .arg(q.value(0).toInt())
                 .arg(q.value(1).toInt())
                 .arg(q.value(2).toInt()));
}

// Wraps the given steps in a driver file and runs it. It serves the export that makes the XML data
// file as well as the timed imports. The steps go in as raw XML, so the caller has to pass
// well-formed elements.
bool runDriver(const QString& home, const CExchangeEnvironment& environment, const QString& steps) {
    QFile driver(home + "/exchange/bench.xml");
    if (!driver.open(QIODevice::WriteOnly))
        fail("driver not written");
    driver.write(("<?xml version=\"1.0\"?>\n<exchangedriver xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                  "xsi:noNamespaceSchemaLocation=\"driver.xsd\">" +
                  steps + "</exchangedriver>\n")
                     .toUtf8());
    driver.close();
    CDorvoExchangeXML procedure;
    procedure.SetEnvironment(environment);
    procedure.SetFilterParam("srcdsn", "bench");
    // Source and destination are the same registered connection, because the data is read from and
    // stored in one database.
    procedure.SetFilterParam("destdsn", "bench");
    procedure.SetExchangeParam("DRVFILE=bench.xml");
    return procedure.Start();
}

// The bare store: one lookup, insert and update prepared once, one transaction.
class BareStore {
public:
    // Opens the transaction at construction, and only commit ends it with the work kept. The
    // queries are built on m_c, so it has to stay declared before them.
    explicit BareStore(CDatabase& db) : m_c(db.Connection()), m_lookup(m_c), m_insert(m_c), m_update(m_c) {
        if (!m_c.transaction())
            fail("transaction");
        QString set;
        // Starts at 1 to leave out ID, giving "CODICE = ?, DESCRIZIONE = ?" and so on up to QTA:
        // eleven markers, followed by the one for ID in the WHERE.
        for (int i = 1; i < 12; ++i)
            set += QStringLiteral("%1%2 = ?").arg(i > 1 ? ", " : "", kColumns[i]);
        if (!m_lookup.prepare("SELECT FIRST 1 1 FROM BENCHY WHERE ID = ?") ||
            !m_insert.prepare("INSERT INTO BENCHY (ID, CODICE, DESCRIZIONE, NOTE, MARCA, PREZZO, COSTO, PESO, "
                              "VOLUME, DATA, ISTANTE, QTA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)") ||
            !m_update.prepare("UPDATE BENCHY SET " + set + " WHERE ID = ?"))
            fail("prepare: " + m_c.lastError().text());
        m_lookup.setForwardOnly(true);
    }
    // Expects twelve values in the order of kColumns, with an invalid QVariant for null. Looks the
    // key up, then binds the same values to the update or to the insert.
    void store(const QVariantList& values) {
        m_lookup.bindValue(0, values[0]);
        if (!m_lookup.exec())
            fail("lookup: " + m_lookup.lastError().text());
        const bool found = m_lookup.next();
        // Ends the lookup once its answer is known, so no result is left open while the same table
        // is written.
        m_lookup.finish();
        QSqlQuery& q = found ? m_update : m_insert;
        // The insert takes the values in their own order. The update has ID last, so value 0 goes
        // to marker 11 and the others move down by one: PREZZO, value 5, goes to marker 4.
        for (int i = 0; i < 12; ++i)
            q.bindValue(found ? (i == 0 ? 11 : i - 1) : i, values[i]);
        if (!q.exec())
            fail("store: " + q.lastError().text());
    }
    // To be called once, after the last record. If an error stops the program earlier, nothing has
    // been committed.
    void commit() {
        if (!m_c.commit())
            fail("commit");
    }

private:
    QSqlDatabase m_c;
    QSqlQuery m_lookup, m_insert, m_update;
};

// Walks the file as a stream and holds one record at a time: its start tag empties the list, each
// column adds a value, its end tag stores them. Values are taken by position, not by the name
// attribute, so the file must keep the order of kColumns.
void bareXml(CDatabase& db, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("bare xml file");
    QXmlStreamReader xml(&file);
    BareStore store(db);
    QVariantList values;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("record")) {
            values.clear();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("column")) {
            // Read before the text, because readElementText moves the reader on to the end tag and
            // the attributes are gone by then.
            const bool isnull = xml.attributes().value("isnull") == QLatin1String("yes");
            const QString text = xml.readElementText();
            values << (isnull ? QVariant() : QVariant(text));
        } else if (xml.isEndElement() && xml.name() == QLatin1String("record")) {
            store.store(values);
        }
    }
    // An XML error also ends the loop, so it is tested before the commit and a file that breaks
    // off halfway is not kept.
    if (xml.hasError())
        fail("bare xml: " + xml.errorString());
    store.commit();
}

// Reads line by line and splits at every semicolon without regard to quotes, which suits this data
// because none of its values contains one.
void bareCsv(CDatabase& db, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("bare csv file");
    QTextStream in(&file);
    // The same encoding main writes the file with, so the accented letter in DESCRIZIONE comes
    // back as it was.
    in.setEncoding(QStringConverter::Latin1);
    BareStore store(db);
    QVariantList values;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(';');
        values.clear();
        // CSV has no mark for null, so an empty field is taken as one: record 7, whose NOTE is
        // null, has nothing between its third and fourth separators.
        for (const QString& f : fields)
            values << (f.isEmpty() ? QVariant() : QVariant(f));
        store.store(values);
    }
    store.commit();
}

// start is the position of the field in the line, counted from 0: ID has 0 and QTA 11.
QString csvFields() {
    QString fields;
    int i = 0;
    for (const char* c : kColumns)
        fields += QStringLiteral("<field name=\"%1\" start=\"%2\"/>").arg(c).arg(i++);
    return fields;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    const QString home = dir.path();
    CDatabase db;
    bench::OpenRunSchemaDatabase(kName, dir, db);
    CDatabaseParams params;
    params.path = bench::RunDatabasePath(home);
    QDir().mkpath(home + "/exchange");
    std::fprintf(stderr, "%s: filling\n", kName);
    // Two tables of the same shape: BENCHX holds the source and is only read after the fill,
    // BENCHY receives the imports.
    for (const char* table : {"BENCHX", "BENCHY"})
        bench::Exec(kName, db,
                    QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(20), DESCRIZIONE "
                                   "VARCHAR(60), NOTE VARCHAR(60), MARCA VARCHAR(30), PREZZO NUMERIC(15, 4), COSTO "
                                   "NUMERIC(15, 4), PESO DOUBLE PRECISION, VOLUME DOUBLE PRECISION, DATA DATE, "
                                   "ISTANTE TIMESTAMP, QTA INTEGER)")
                        .arg(table));
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                               "INSERT INTO BENCHX VALUES (:I, 'A' || :I, 'Articolo numero ' || :I || ' più bello', "
                               "IIF(MOD(:I, 7) = 0, NULL, 'Nota ' || :I), 'Marca ' || MOD(:I, 50), :I / 100.0, "
                               ":I / 300.0, :I * 0.25, :I * 0.5, DATEADD(MOD(:I, 3000) DAY TO DATE '2020-01-01'), "
                               "DATEADD(:I SECOND TO TIMESTAMP '2026-01-01 08:00:00'), MOD(:I, 97)); "
                               "I = I + 1; END END")
                    .arg(kRows));

    CExchangeEnvironment environment;
    environment.SetConnection("bench", params);
    environment.m_strRootDirectory = home;

    // The data files: the XML one as the export writes it, the CSV one with ISO dates.
    if (!runDriver(home, environment,
                   QStringLiteral("<query action=\"export\" format=\"xml\" tablename=\"BENCHY\" primarykey=\"ID\" "
                                  "filename=\"%1/data.xml\"><sql>SELECT * FROM BENCHX</sql></query>")
                       .arg(home)))
        fail("xml data file");
    {
        // Written once, before the rounds, so its cost is in neither side's time.
        QFile file(home + "/data.csv");
        if (!file.open(QIODevice::WriteOnly))
            fail("csv data file");
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Latin1);
        QSqlQuery q(db.Connection());
        q.setForwardOnly(true);
        // The casts give dates as text of the form 2026-01-01. The timestamp is cut to 19
        // characters, which keeps the seconds and drops the fraction.
        if (!q.exec("SELECT ID, CODICE, DESCRIZIONE, NOTE, MARCA, PREZZO, COSTO, PESO, VOLUME, "
                    "CAST(DATA AS VARCHAR(10)), SUBSTRING(CAST(ISTANTE AS VARCHAR(30)) FROM 1 FOR 19), QTA FROM BENCHX"))
            fail("csv select: " + q.lastError().text());
        while (q.next()) {
            for (int i = 0; i < 12; ++i)
                out << (i ? ";" : "") << q.value(i).toString();
            out << "\r\n";
        }
    }
    // 200 MB of data files for the archive.
    QStringList zipFiles;
    {
        QByteArray chunk;
        QFile data(home + "/data.csv");
        if (!data.open(QIODevice::ReadOnly))
            fail("csv data file");
        // The whole CSV is held in memory and repeated, so the archive gets realistic text without
        // another query.
        chunk = data.readAll();
        for (int f = 0; f < kZipFiles; ++f) {
            const QString path = home + QStringLiteral("/zip%1.csv").arg(f);
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly))
                fail("zip data file");
            qint64 written = 0;
            while (written < kZipBytes / kZipFiles) {
                // The last piece is cut to what is still needed, so each file has exactly a
                // quarter of kZipBytes. The loop advances only if the chunk has bytes, which holds
                // because kRows is above zero.
                const qint64 n = std::min<qint64>(chunk.size(), kZipBytes / kZipFiles - written);
                out.write(chunk.constData(), n);
                written += n;
            }
            zipFiles << path;
        }
    }
    std::fprintf(stderr, "%s: filled\n", kName);

    // The step gives no key, and X is not a table made here. The data file itself was exported
    // with the table name BENCHY and the key ID.
    const QString xmlStep =
        QStringLiteral("<table action=\"import\" format=\"xml\" name=\"X\" filename=\"%1/data.xml\"/>").arg(home);
    // A CSV file holds values only, so here the step has to name the table, the key and the
    // position of each field.
    const QString csvStep = QStringLiteral("<table action=\"import\" format=\"csv\" name=\"BENCHY\" primarykey=\"ID\" "
                                           "filename=\"%1/data.csv\"><fields separator=\";\">%2</fields></table>")
                                .arg(home, csvFields());
    double tXml = -1, tBareXml = -1, tCsv = -1, tBareCsv = -1, tZip = -1, tBareZip = -1;
    auto best = [](double& slot, double t) { slot = slot < 0 ? t : std::min(slot, t); };
    for (int round = 0; round < 5; ++round) {
        // Resetting and checking stay outside the timed part. Without a reset the second side
        // would find all the records there and do only updates.
        reset(db);
        best(tXml, bench::Seconds([&] {
                 if (!runDriver(home, environment, xmlStep))
                     fail("xml import");
             }));
        check(db, "xml");
        reset(db);
        best(tBareXml, bench::Seconds([&] { bareXml(db, home + "/data.xml"); }));
        check(db, "bare xml");
        reset(db);
        best(tCsv, bench::Seconds([&] {
                 if (!runDriver(home, environment, csvStep))
                     fail("csv import");
             }));
        check(db, "csv");
        reset(db);
        best(tBareCsv, bench::Seconds([&] { bareCsv(db, home + "/data.csv"); }));
        check(db, "bare csv");
        // The archives touch no table, so they need no reset. Both sides pack the same four files
        // in the same order.
        best(tZip, bench::Seconds([&] {
                 BenchDriver driver;
                 driver.DataFiles = zipFiles;
                 if (!driver.MakeZipFile(home + "/step.zip"))
                     fail("zip step");
             }));
        best(tBareZip, bench::Seconds([&] {
                 CZipper zip;
                 if (!zip.OpenZip(home + "/bare.zip"))
                     fail("bare zip");
                 for (const QString& f : zipFiles)
                     if (!zip.AddFileToZip(f, true))
                         fail("bare zip add");
                 if (!zip.CloseZip())
                     fail("bare zip close");
             }));
        // The times are the best so far, not those of this round.
        std::fprintf(stderr, "%s: round %d: xml %.0f/%.0f csv %.0f/%.0f zip %.0f/%.0f ms\n", kName, round,
                     tXml * 1000, tBareXml * 1000, tCsv * 1000, tBareCsv * 1000, tZip * 1000, tBareZip * 1000);
    }
    // Compares the archives of the last round. Equal sizes show that the driver's step did the
    // same packing as the bare one, so their times can be compared.
    if (QFileInfo(home + "/step.zip").size() != QFileInfo(home + "/bare.zip").size())
        fail("the archives differ in size");
    db.Close();
    std::printf("records: %d\n", kRows);
    std::printf("columns: 12\n");
    // Whole megabytes, rounded down: fewer than 500 records print 0.
    std::printf("zip_mb: %lld\n", kZipBytes / (1024 * 1024));
    std::printf("xml_ms: %.1f\n", tXml * 1000);
    std::printf("bare_xml_ms: %.1f\n", tBareXml * 1000);
    std::printf("csv_ms: %.1f\n", tCsv * 1000);
    std::printf("bare_csv_ms: %.1f\n", tBareCsv * 1000);
    std::printf("zip_ms: %.1f\n", tZip * 1000);
    std::printf("bare_zip_ms: %.1f\n", tBareZip * 1000);
    std::printf("xml_vs_bare: %.2f\n", tXml / tBareXml);
    std::printf("csv_vs_bare: %.2f\n", tCsv / tBareCsv);
    std::printf("zip_vs_bare: %.2f\n", tZip / tBareZip);
    return 0;
}

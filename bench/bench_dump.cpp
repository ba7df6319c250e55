// The table dump against bare Qt, same database, same run: one table of 1,000,000 rows with ten
// columns of mixed types.
//   dump_vs_bare  CDlgDorvoGrub::GrubTable writing the table's file vs a forward-only QSqlQuery
//                 writing the same columns' toString() through a QTextStream
//   dump_peak_mb  how far the process's peak memory rises over a dump (the rows are streamed)
// Prints "name: value" lines; the ratio comes last.
#include "BenchDatabase.h"
#include "manager/dump/CDlgDorvoGrub.h"
#include "platform/CDatabase.h"

#include <QApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

// Both the fill and the line counts that check the two files depend on this number.
constexpr int kRows = 1000000;

[[noreturn]] void fail(const QString& what) {
    bench::Fail("bench_dump", what);
}

// A value of /proc/self/status in kB ("VmRSS", "VmHWM").
long statusKb(const char* name) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The callers pass the name with its colon, so the text after it and one separator is trimmed
    // and its first word read: "VmHWM:", a tab and "5120 kB" give 5120. A name that is not found
    // gives -1.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(int(qstrlen(name)) + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The peak memory set back to what the process holds now.
void resetPeak() {
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Counts newline bytes in blocks of 65,536, so a large file is never held in memory. A file that
// cannot be opened gives -1, which no expected count can equal.
qint64 lines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    qint64 n = 0;
    char buffer[1 << 16];
    for (qint64 got; (got = f.read(buffer, sizeof buffer)) > 0;)
        n += std::count(buffer, buffer + got, '\n');
    return n;
}

void bare(CDatabase& db, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail("bare file");
    QTextStream out(&file);
    QSqlQuery q(db.Connection());
    // Set before the query runs, so the driver need not keep the rows already read.
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec("SELECT * FROM BENCH_DUMP"))
        fail("bare select: " + q.lastError().text());
    const int columns = 10;
    while (q.next()) {
        for (int c = 0; c < columns; ++c) {
            // The comma goes before each field but the first, which leaves none at the end of the
            // line.
            if (c)
                out << ',';
            out << q.value(c).toString();
        }
        out << '\n';
    }
    out.flush();
}

} // namespace

int main(int argc, char** argv) {
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    CDatabaseParams params;
    params.path = dir.path() + "/bench.fdb";
    qputenv("CORVABIZ_HOME", dir.path().toLocal8Bit());
    if (!CFirebirdEnvironment::Prepare(dir.path() + "/firebird", QCoreApplication::applicationDirPath()))
        fail("engine not prepared");
    QString error;
    if (!CDatabaseBuilder::Create(params, CDataFolder::SchemaFolder(), &error))
        fail("database not made: " + error);
    CDatabase db;
    db.Open(params);
    std::fprintf(stderr, "bench_dump: filling\n");
    bench::Exec("bench_dump", db,
                "CREATE TABLE BENCH_DUMP (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(20), DESCRIZIONE "
                "VARCHAR(80), QUANTITA NUMERIC(18,4), PREZZO DOUBLE PRECISION, DATA DATE, ORA TIMESTAMP, FLAG "
                "SMALLINT, SIGLA CHAR(6), TOTALE BIGINT)");
    // One statement fills the table inside the engine, without a round trip for each row. Row 7
    // gets ART7, quantity 1, date 2020-01-08, flag 1, S7 and total 7,000,021. The doubled quotes
    // stand for single ones within the SQL text.
    bench::Exec("bench_dump", db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                               "INSERT INTO BENCH_DUMP VALUES (:I, 'ART' || :I, 'Articolo dell''anno ' || :I || "
                               "' è così', :I / 7.0, :I / 3.0, DATEADD(MOD(:I, 3650) DAY TO DATE '2020-01-01'), "
                               "DATEADD(:I SECOND TO TIMESTAMP '2020-01-01 00:00:00.1234'), MOD(:I, 2), 'S' || "
                               "MOD(:I, 100), :I * 1000003); I = I + 1; END END")
                    .arg(kRows));
    std::fprintf(stderr, "bench_dump: filled\n");

    const QString bareFile = dir.path() + "/bare.txt";
    double tDump = -1, tBare = -1;
    long peakKb = 0;
    auto best = [](double& slot, double t) { slot = slot < 0 ? t : std::min(slot, t); };
    for (int round = 0; round < 3; ++round) {
        CDlgDorvoGrub dump;
        dump.SetCartella(dir.path());
        // The order matters: the peak is reset, the current memory is read, the dump runs, and
        // only then is the new peak read. With 100,000 kB before and a peak of 108,192 kB the rise
        // is 8,192 kB, or 8.0 MB; the largest of the rounds is kept.
        resetPeak();
        const long before = statusKb("VmRSS:");
        int result = 0;
        best(tDump, bench::Seconds([&] { result = dump.GrubTable("BENCH_DUMP", &db); }));
        peakKb = std::max(peakKb, statusKb("VmHWM:") - before);
        if (result != 1)
            fail("dump failed");
        // The dump's file has two lines beyond the rows, whereas the bare file has rows only. Both
        // counts are made outside the timings.
        if (lines(dir.path() + "/bench_dump.sql") != kRows + 2)
            fail("dump lines");
        best(tBare, bench::Seconds([&] { bare(db, bareFile); }));
        if (lines(bareFile) != kRows)
            fail("bare lines");
        // Shows the best times so far, not those of this round, so the figures can only stay or
        // fall.
        std::fprintf(stderr, "bench_dump: round %d: %.0f %.0f ms\n", round, tDump * 1000, tBare * 1000);
    }
    db.Close();
    std::printf("rows: %d\n", kRows);
    std::printf("columns: 10\n");
    std::printf("dump_ms: %.1f\n", tDump * 1000);
    std::printf("bare_ms: %.1f\n", tBare * 1000);
    std::printf("dump_peak_mb: %.1f\n", peakKb / 1024.0);
    std::printf("dump_vs_bare: %.2f\n", tDump / tBare);
    return 0;
}

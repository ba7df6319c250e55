// The in-store EAN generation against bare Qt, same database, same run: 10,000 articles
// without an EAN code and 100,000 document lines over them.
//   ean_vs_bare  CProcessGeneraCodiciEAN (module 4) vs a loop of prepared QSqlQuery
//                statements doing the same in one transaction (the articles lacking a code
//                read, then for each the generator, the article and its lines updated)
// Prints "name: value" lines; the ratio comes last.
#include "ArticleBenchRows.h"
#include "BenchDatabase.h"
#include "dblib/CEANCode.h"
#include "platform/CDatabase.h"
#include "warehouse/articles/CProcessGeneraCodiciEAN.h"
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Fills a temporary Firebird database, then times two ways of giving every article a code and
// copying it to the document lines. Each of the three rounds clears the codes, runs the module,
// checks the result, clears them again and does the same with the bare loop. Both sides work on
// the same rows of the one open CDatabase, so a reset has to come before each timed run. Failures
// end the program through fail, so ratios are printed only after every check has passed.
constexpr int kArticles = 10000;
constexpr int kLines = 100000;

[[noreturn]] void fail(const QString& what) {
    bench::Fail("bench_ean", what);
}

// Clears both columns, since each side picks its work by the missing code: an article that kept
// its code would be skipped and shorten the next run.
void reset(CDatabase& db) {
    bench::Exec("bench_ean", db, "UPDATE ARTICOLO SET CODICE_EAN = NULL");
    bench::Exec("bench_ean", db, "UPDATE VOCI_DOCUMENTO SET CODICE_EAN = NULL");
}

// IS DISTINCT FROM also counts a line with a null code against an article that has one, which a
// plain <> would miss. The last condition catches the case where both are still null.
void check(CDatabase& db) {
    QSqlQuery q(db.Connection());
    if (!q.exec("SELECT COUNT(*) FROM VOCI_DOCUMENTO V JOIN ARTICOLO A ON A.ID = V.ID_ARTICOLO "
                "WHERE V.CODICE_EAN IS DISTINCT FROM A.CODICE_EAN OR A.CODICE_EAN IS NULL") ||
        !q.next() || q.value(0).toLongLong() != 0)
        fail("lines without their article's code");
}

void bare(CDatabase& db) {
    QSqlDatabase c = db.Connection();
    if (!c.transaction())
        fail("transaction");
    // The keys are all read before the first update, so the select is finished when its own table
    // starts to change.
    QStringList ids;
    {
        QSqlQuery q(c);
        q.setForwardOnly(true);
        if (!q.exec("SELECT ID FROM ARTICOLO WHERE CODICE_EAN IS NULL OR TRIM(CODICE_EAN) = '' ORDER BY ID"))
            fail("select: " + q.lastError().text());
        while (q.next())
            ids << q.value(0).toString();
    }
    // Prepared once outside the loop, so each article costs only the binding and the executions.
    QSqlQuery next(c), article(c), lines(c);
    if (!next.prepare("EXECUTE PROCEDURE GET_CODICE_EAN") ||
        !article.prepare("UPDATE ARTICOLO SET CODICE_EAN = ? WHERE ID = ?") ||
        !lines.prepare("UPDATE VOCI_DOCUMENTO SET CODICE_EAN = ? WHERE ID_ARTICOLO = ?"))
        fail("prepare");
    for (const QString& id : ids) {
        if (!next.exec() || !next.next())
            fail("generator: " + next.lastError().text());
        const QString code =
            CEANCode::CreateEAN13(static_cast<unsigned long>(next.value(0).toLongLong()), "21");
        article.bindValue(0, code);
        article.bindValue(1, id);
        lines.bindValue(0, code);
        lines.bindValue(1, id);
        // The empty code is tested first, so neither table is written with it.
        if (code.isEmpty() || !article.exec() || !lines.exec())
            fail("update " + id);
    }
    if (!c.commit())
        fail("commit");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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
    std::fprintf(stderr, "bench_ean: filling\n");
    bench::Articles("bench_ean", db, kArticles);
    bench::Exec("bench_ean", db, "INSERT INTO DOCUMENTO (ID, ANNO) VALUES (1, 2026)");
    bench::Exec("bench_ean", db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                               "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, ID_ARTICOLO) VALUES "
                               "(:I, 1, LPAD(MOD(:I, %2) + 1, 6, '0')); I = I + 1; END END")
                    .arg(kLines)
                    .arg(kArticles));
    std::fprintf(stderr, "bench_ean: filled\n");

    // A negative time means no run yet, so best takes the first measure as it is and the smaller
    // one afterwards.
    double tProcess = -1, tBare = -1;
    auto best = [](double& slot, double t) { slot = slot < 0 ? t : std::min(slot, t); };
    for (int round = 0; round < 3; ++round) {
        reset(db);
        best(tProcess, bench::Seconds([&] {
                 // Construction and SetModulo are inside the timed part, as the preparing of the
                 // statements is on the bare side.
                 CProcessGeneraCodiciEAN process(nullptr, &db);
                 process.SetModulo(4);
                 if (!process.Run())
                     fail("generation: " + process.GetLastError());
             }));
        check(db);
        reset(db);
        best(tBare, bench::Seconds([&] { bare(db); }));
        check(db);
        // These are the best times so far, not those of this round alone.
        std::fprintf(stderr, "bench_ean: round %d: %.0f %.0f ms\n", round, tProcess * 1000, tBare * 1000);
    }
    db.Close();
    std::printf("articles: %d\n", kArticles);
    std::printf("lines: %d\n", kLines);
    std::printf("generation_ms: %.1f\n", tProcess * 1000);
    std::printf("bare_ms: %.1f\n", tBare * 1000);
    std::printf("ean_vs_bare: %.2f\n", tProcess / tBare);
    return 0;
}

// Finding an article against bare Qt on a database made from the shipped schema, in one run.
// 100,000 articles, each with an EAN, an alternative article code (type 0) and an
// alternative barcode (type 1):
//   lookup_code_vs_query     2,000 random CDomainArticolo::DB_Load by code on one article vs a
//                            bare prepared QSqlQuery reading the same ARTICOLO_COMPLETO row by
//                            its key
//   lookup_ean_vs_query      the same by EAN
//   lookup_altcode_vs_query  the same by alternative barcode
//   codice_vs_query          200 GeneraCodiceArticolo (mode 1, 6 digits) vs as many bare keyed
//                            reads of ARTICOLO, each its own prepared QSqlQuery
// Prints "name: value" lines; the ratios come last.
#include "ArticleBenchRows.h"
#include "BenchDatabase.h"
#include "data/core/CConfigReader.h"
#include "platform/CDataFolder.h"
#include "platform/CDatabase.h"
#include "platform/CDatabaseBuilder.h"
#include "platform/CFirebirdEnvironment.h"
#include "data/warehouse/CDomainArticolo.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

// 100,000 unless the first argument says otherwise.
int kArticles = 100000;
constexpr int kLookups = 2000;
constexpr int kProposals = 200;

[[noreturn]] void fail(const QString& what) {
    bench::Fail("bench_articles", what);
}

template <typename F> double seconds(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1)
        kArticles = std::max(1000, std::atoi(argv[1]));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    if (!CFirebirdEnvironment::Prepare(dir.path() + "/firebird", QCoreApplication::applicationDirPath()))
        fail("engine not prepared");
    CDatabaseParams params;
    params.path = dir.path() + "/bench.fdb";
    QString error;
    if (!CDatabaseBuilder::Create(params, CDataFolder::SchemaFolder(), &error))
        fail("database not made: " + error);
    CDatabase db;
    db.Open(params);
    std::fprintf(stderr, "bench_articles: filling\n");
    bench::Articles("bench_articles", db, kArticles);
    std::fprintf(stderr, "bench_articles: filled\n");
    CConfigReader::SetApplicationDatabase(&db);

    QList<int> picks;
    QRandomGenerator random(38);
    for (int i = 0; i < kLookups; ++i)
        picks << 1 + int(random.bounded(kArticles));

    long long check = 0;
    // The bare read: the same view row by its key, every column read, all in one transaction (a
    // read in a transaction of its own would commit, and write, once a row).
    auto bare = [&] {
        QSqlQuery q(db.Connection());
        q.setForwardOnly(true);
        if (!db.Connection().transaction())
            fail("transaction");
        if (!q.prepare(QStringLiteral("SELECT * FROM ARTICOLO_COMPLETO WHERE ID = ?")))
            fail("prepare: " + q.lastError().text());
        for (int i : picks) {
            q.bindValue(0, bench::ArticleCode(i));
            if (!q.exec() || !q.next())
                fail("bare read " + bench::ArticleCode(i));
            const int n = q.record().count();
            for (int c = 0; c < n; ++c)
                check += q.value(c).isNull() ? 0 : 1;
        }
        q.finish();
        db.Connection().commit();
    };
    auto byCode = [&] {
        CDomainArticolo a(&db);
        for (int i : picks) {
            a.Set_ID(bench::ArticleCode(i));
            if (!a.DB_Load())
                fail("by code " + bench::ArticleCode(i));
            check += a.Get_DESCRIZIONE().size();
        }
    };
    auto byEan = [&] {
        CDomainArticolo a(&db);
        for (int i : picks) {
            a.Set_ID({});
            a.Set_CODICE_EAN(bench::ArticleEan(i));
            if (!a.DB_Load() || a.Get_ID() != bench::ArticleCode(i))
                fail("by EAN " + bench::ArticleEan(i));
            check += a.Get_DESCRIZIONE().size();
        }
    };
    auto byBarcode = [&] {
        CDomainArticolo a(&db);
        for (int i : picks) {
            a.Set_ID({});
            a.Set_CODICE_EAN(bench::ArticleBarcode(i));
            if (!a.DB_Load() || a.Get_ID() != bench::ArticleCode(i))
                fail("by barcode " + bench::ArticleBarcode(i));
            check += a.Get_DESCRIZIONE().size();
        }
    };
    auto proposals = [&] {
        for (int i = 0; i < kProposals; ++i) {
            if (CDomainArticolo::GeneraCodiceArticolo(&db, 1) != bench::ArticleCode(kArticles + 1))
                fail("proposal");
        }
    };
    // One keyed read as a standalone operation, as a proposal is one: its own statement.
    auto keyedReads = [&] {
        for (int i = 0; i < kProposals; ++i) {
            QSqlQuery q(db.Connection());
            q.setForwardOnly(true);
            if (!q.prepare(QStringLiteral("SELECT ID FROM ARTICOLO WHERE ID = ?")))
                fail("prepare");
            q.addBindValue(bench::ArticleCode(kArticles));
            if (!q.exec() || !q.next())
                fail("keyed read");
            check += q.value(0).toString().size();
        }
    };
    auto best = [](double& slot, double t) { slot = slot < 0 ? t : std::min(slot, t); };
    double tBare = -1, tCode = -1, tEan = -1, tBarcode = -1, tProposal = -1, tKeyed = -1;
    bare(); // warm the page cache
    std::fprintf(stderr, "bench_articles: warm\n");
    for (int round = 0; round < 3; ++round) {
        best(tBare, seconds(bare));
        best(tCode, seconds(byCode));
        best(tEan, seconds(byEan));
        best(tBarcode, seconds(byBarcode));
        best(tProposal, seconds(proposals));
        best(tKeyed, seconds(keyedReads));
        std::fprintf(stderr, "bench_articles: round %d: %.0f %.0f %.0f %.0f %.0f %.0f ms\n", round,
                     tBare * 1000, tCode * 1000, tEan * 1000, tBarcode * 1000, tProposal * 1000,
                     tKeyed * 1000);
    }
    CConfigReader::SetApplicationDatabase(nullptr);
    db.Close();

    std::printf("articles: %d\n", kArticles);
    std::printf("lookups: %d\n", kLookups);
    std::printf("query_read_ms: %.1f\n", tBare * 1000);
    std::printf("lookup_code_ms: %.1f\n", tCode * 1000);
    std::printf("lookup_ean_ms: %.1f\n", tEan * 1000);
    std::printf("lookup_altcode_ms: %.1f\n", tBarcode * 1000);
    std::printf("proposals: %d\n", kProposals);
    std::printf("codice_ms: %.1f\n", tProposal * 1000);
    std::printf("keyed_read_ms: %.1f\n", tKeyed * 1000);
    std::printf("check: %lld\n", check);
    std::printf("lookup_code_vs_query: %.2f\n", tCode / tBare);
    std::printf("lookup_ean_vs_query: %.2f\n", tEan / tBare);
    std::printf("lookup_altcode_vs_query: %.2f\n", tBarcode / tBare);
    std::printf("codice_vs_query: %.2f\n", tProposal / tKeyed);
    return 0;
}

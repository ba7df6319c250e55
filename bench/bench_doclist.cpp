// The document list against the plain Qt way of doing the same work, on a database made from
// the program's schema with 100,000 documents of one company over two years (causal 101 and
// two others, 20 workstations). Best of five; each side of the search runs in a child process
// of its own so that its memory is measured cleanly, the sides alternating:
//   first_rows_vs_querymodel  "AVVIA RICERCA" with the opening values (the current year of the
//                        company, module 4, every causal: 50,000 documents) until the list's
//                        first rows are painted, against a QSqlQueryModel of the same statement
//                        and bound values (its first fetch) on a QTableView until painted.
//   full_vs_bare         the same search until every row is in the list and painted, against a
//                        bare QSqlQuery of LISTA_DOCUMENTO with the same bound conditions and
//                        columns into a QSqlQueryModel in a QTableView, painted. Both
//                        windows are open before timing. Time and memory (VmRSS growth).
//   row_refresh_vs_bare  the row refresh after a modify (the row read again in place), 2,000
//                        times, against one keyed read of the same row by a QSqlQuery prepared
//                        once (bound and run for each row).
// BENCH_DOCLIST_ONLY=row_refresh measures the row refresh alone.
// Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "GuiBench.h"
#include "PaintWatch.h"
#include "controls/CDorvoListCtrl.h"
#include "warehouse/documents/CDlgListaDocumento.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kName = "bench_doclist";
constexpr int kDocumenti = 100000;
constexpr int kRounds = 5;
constexpr int kRefresh = 2000;

long rssKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

int annoCorrente() {
    return COleDateTime::GetCurrentTime().GetYear();
}

void Riempi(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    for (int c : {102, 103})
        bench::Exec(kName, db,
                    QStringLiteral("UPDATE OR INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VISUALIZZA, F_VALUTAZIONE) "
                                   "VALUES (%1, 'CAUSALE %1', 'DDT', 1, %2) MATCHING (ID)")
                        .arg(c)
                        .arg(c == 103 ? -1 : 1));
    bench::Exec(kName, db, QStringLiteral("UPDATE CAUSALE SET F_VISUALIZZA = 1 WHERE ID = 101"));
    for (int c : {101, 102, 103})
        bench::Exec(kName, db,
                    QStringLiteral("UPDATE OR INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (%1, 4) "
                                   "MATCHING (ID_CAUSALE, ID_MODULO)")
                        .arg(c));
    bench::Exec(kName, db,
                QStringLiteral("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (1, 'Cliente "
                               "di prova S.p.A.', 1)"));
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                               "WHILE (I <= 20) DO BEGIN "
                               "INSERT INTO POSTAZIONE (ID) VALUES ('CASSA' || :I); I = I + 1; END END"));
    // Two years, one document every few hours of each, the causals and workstations in turn.
    const int anno = annoCorrente();
    bench::Exec(kName, db,
                QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE A INTEGER; DECLARE D TIMESTAMP; "
                    "DECLARE C INTEGER; DECLARE N INTEGER; DECLARE K INTEGER; DECLARE P VARCHAR(20); "
                    "DECLARE T VARCHAR(30); DECLARE V VARCHAR(30); BEGIN "
                    "WHILE (I < %1) DO BEGIN "
                    "A = %2 - MOD(I, 2); "
                    "D = DATEADD(MINUTE, MOD(I * 37, 525000), CAST(A || '-01-01 08:00:00' AS TIMESTAMP)); "
                    "C = 101 + MOD(I, 3); N = (I / 2) + 1; K = MOD(I, 5); P = 'CASSA' || (MOD(I, 20) + 1); "
                    "T = CAST(CAST(MOD(I, 997) * 1.22 + 10 AS NUMERIC(18,2)) AS VARCHAR(30)); "
                    "V = CAST(CAST(MOD(I, 997) * 0.22 AS NUMERIC(18,2)) AS VARCHAR(30)); "
                    "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO, ANNO, "
                    "SERIE, NUMERO, DATA_DOCUMENTO, DATA_MOVIMENTO, TOTALE, TOTALE_IVA, CLI_FAT_ID, "
                    "CLI_FAT_RAGIONE_SOCIALE, POSTAZIONE, NUMERO_COLLI) VALUES (:I + 1, :C, 1, 1, 1, :A, ' ', "
                    ":N, :D, :D, :T, :V, 1, 'Cliente di prova S.p.A.', :P, :K); "
                    "I = I + 1; END END")
                    .arg(kDocumenti)
                    .arg(anno));
}

// The bare side's statement: the list's columns and conditions with the opening values.
QString BareSql() {
    return QStringLiteral("SELECT %1 FROM LISTA_DOCUMENTO L WHERE ( L.SOC_ID = ? ) AND EXISTS (SELECT 1 FROM "
                          "CAUSALE_MODULO CM WHERE CM.ID_CAUSALE = L.ID_CAUSALE AND CM.ID_MODULO = ?) AND "
                          "( L.F_VISUALIZZA = 1 ) AND ( L.ANNO = ? ) ORDER BY L.ANNO DESC, L.SERIE DESC, "
                          "L.NUMERO DESC, L.DATA_DOCUMENTO DESC")
        .arg(CDlgListaDocumento::ColonneLista());
}

// One side of the search in this child: "seconds rows kilobytes" (the window: "seconds rows
// kilobytes first-rows-seconds").
int Child(const QString& side, const QString& path, const QString& folder) {
    CDatabase db;
    bench::OpenChildDatabase(path, folder, db);
    bench::SignInCompanyUser(db);
    double seconds = 0;
    double first = 0;
    int rows = 0;
    long before = 0;
    long after = 0;
    if (side == QLatin1String("querymodel")) {
        QTableView view;
        view.resize(1200, 900);
        view.show();
        QApplication::processEvents();
        QSqlQueryModel model;
        seconds = bench::Seconds([&] {
            QSqlQuery q(db.Connection());
            q.prepare(BareSql());
            for (const QVariant& v : {QVariant(qlonglong(1)), QVariant(qlonglong(4)), QVariant(qlonglong(annoCorrente()))})
                q.addBindValue(v);
            if (!q.exec())
                bench::Fail(kName, QStringLiteral("the query model's statement failed"));
            model.setQuery(std::move(q));
            view.setModel(&model);
            PaintWatch::Repaint(view.viewport(), kName);
        });
        rows = model.rowCount();
        view.setModel(nullptr);
    } else if (side == QLatin1String("window")) {
        CDlgListaDocumento list(nullptr, &db);
        list.SetOperation(eOperationList);
        list.SetIdModulo(4);
        list.ImpostaModuli({4});
        list.resize(1200, 900);
        list.show();
        QApplication::processEvents();
        before = rssKb();
        QElapsedTimer clock;
        clock.start();
        list.m_btnRicerca->click();
        PaintWatch::Repaint(list.List().viewport(), kName);
        first = clock.nsecsElapsed() / 1e9;
        if (!list.List().IsReading())
            bench::Fail(kName, QStringLiteral("the list read every row before its first paint"));
        while (list.List().IsReading())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        PaintWatch::Repaint(list.List().viewport(), kName);
        seconds = clock.nsecsElapsed() / 1e9;
        after = rssKb();
        rows = list.List().GetItemCount();
    } else {
        QTableView view;
        view.resize(1200, 900);
        view.show();
        QApplication::processEvents();
        before = rssKb();
        QSqlQueryModel* model = nullptr;
        seconds = bench::Seconds([&] {
            model = new QSqlQueryModel(&view);
            bench::ReadIntoModel(kName, model, db, BareSql(),
                                 {qlonglong(1), qlonglong(4), qlonglong(annoCorrente())});
            view.setModel(model);
            PaintWatch::Repaint(view.viewport(), kName);
        });
        after = rssKb();
        rows = model->rowCount();
    }
    std::printf("%.6f %d %ld %.6f\n", seconds, rows, std::max(1L, after - before), first);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--child"))
        return Child(args.value(3), args.value(4), args.value(5));

    QTemporaryDir dir;
    const QString path = bench::MakeChildrenDatabase(kName, dir, [](CDatabase& db) { Riempi(db); });

    // The search: each side a child, in turn.
    struct Best {
        double seconds = 1e9;
        int rows = -1;
        long kb = 1L << 40;
        double first = 1e9;
    } window, bare, queryModel;
    // BENCH_DOCLIST_ONLY=row_refresh skips the search.
    const bool cerca = qgetenv("BENCH_DOCLIST_ONLY") != "row_refresh";
    for (int round = 0; cerca && round < kRounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            const bool w = (round + k) % 2 == 0;
            const QList<QByteArray> out =
                bench::RunChild(kName, {QStringLiteral("search"), w ? "window" : "bare", path, dir.path()});
            Best& b = w ? window : bare;
            b.seconds = std::min(b.seconds, out.value(0).toDouble());
            b.rows = out.value(1).toInt();
            b.kb = std::min(b.kb, out.value(2).toLong());
            if (w)
                b.first = std::min(b.first, out.value(3).toDouble());
        }
        const QList<QByteArray> out =
            bench::RunChild(kName, {QStringLiteral("search"), QStringLiteral("querymodel"), path, dir.path()});
        queryModel.seconds = std::min(queryModel.seconds, out.value(0).toDouble());
    }
    if (cerca && (window.rows != bare.rows || window.rows <= 0))
        bench::Fail(kName, QStringLiteral("the list shows %1 rows, the bare query %2").arg(window.rows).arg(bare.rows));

    // The row refresh, in this process.
    CDatabase db;
    bench::OpenChildDatabase(path, dir.path(), db);
    bench::SignInCompanyUser(db);
    CDlgListaDocumento list(nullptr, &db);
    list.SetOperation(eOperationList);
    list.SetIdModulo(4);
    list.ImpostaModuli({4});
    list.show();
    list.List().InsertItem(0, QString());
    double refresh = 1e9, keyed = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        refresh = std::min(refresh, bench::Seconds([&] {
                               for (int i = 0; i < kRefresh; ++i)
                                   if (!list.LeggiRiga(0, 1 + (i * 41) % kDocumenti, false))
                                       bench::Fail(kName, QStringLiteral("row not read"));
                           }));
        keyed = std::min(keyed, bench::Seconds([&] {
                             QSqlQuery q(db.Connection());
                             q.setForwardOnly(true);
                             q.prepare(QStringLiteral("SELECT %1 FROM LISTA_DOCUMENTO L WHERE L.ID_DOCUMENTO = ?")
                                           .arg(CDlgListaDocumento::ColonneLista()));
                             for (int i = 0; i < kRefresh; ++i) {
                                 q.addBindValue(qlonglong(1 + (i * 41) % kDocumenti));
                                 if (!q.exec() || !q.next())
                                     bench::Fail(kName, QStringLiteral("keyed read failed"));
                                 QStringList cells;
                                 for (int c = 0; c < 16; ++c)
                                     cells << q.value(c).toString();
                             }
                         }));
    }
    list.close();

    std::printf("documents: %d\n", kDocumenti);
    std::printf("search_rows: %d\n", window.rows);
    std::printf("first_rows_ms: %.1f\nfirst_rows_querymodel_ms: %.1f\n", window.first * 1000,
                queryModel.seconds * 1000);
    std::printf("search_ms: %.1f\nsearch_bare_ms: %.1f\n", window.seconds * 1000, bare.seconds * 1000);
    std::printf("search_kb: %ld\nsearch_bare_kb: %ld\n", window.kb, bare.kb);
    std::printf("row_refresh_ms: %.3f\nrow_refresh_bare_ms: %.3f (per row)\n", refresh * 1000 / kRefresh,
                keyed * 1000 / kRefresh);
    std::printf("first_rows_vs_querymodel: %.2f\n", window.first / queryModel.seconds);
    std::printf("full_vs_bare: %.2f\n", window.seconds / bare.seconds);
    std::printf("search_memory_vs_bare: %.2f\n", double(window.kb) / double(bare.kb));
    std::printf("row_refresh_vs_bare: %.2f\n", refresh / keyed);
    return 0;
}

// The reference-table lists against bare Qt, in the same run, on an embedded database made
// from the shipped schema:
//   list        the carrier list (VETTORE, 100,000 rows, four text columns) from showing it
//               until its first rows are painted; bare: a QSqlQueryModel on the same columns in
//               the same order shown in a QTableView, until its first rows are painted.
//   list_all    the same, until every row is in and painted; bare: the model with every row
//               fetched, painted.
//   row         after a modify in the freight-term list (PORTO, 100,000 rows), the row
//               refresh that reads the one row again by its key and rewrites it in place;
//               bare: one keyed read of the same columns through a QSqlQuery.
// Interleaved (each side first in turn), the best of each. Prints "name: value" lines, the
// ratios last.
#include "BenchDatabase.h"
#include "PaintWatch.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/dialogs/EDorvoWindowOperation.h"
#include "platform/CDatabase.h"
#include "warehouse/tables/CDlgListaPortoMerci.h"
#include "warehouse/tables/CDlgListaVettore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const char* const kName = "bench_reftables";
constexpr int kRows = 100000;
constexpr int kRuns = 5;
constexpr int kReads = 200;

// One side's two figures: until its first rows are painted, and until every row is in and painted.
struct Times {
    double first = 1e300;
    double all = 1e300;
    void Keep(const Times& t) {
        first = std::min(first, t.first);
        all = std::min(all, t.all);
    }
};

Times openList(CDatabase& db, int* rows) {
    auto list = std::make_unique<CDlgListaVettore>(nullptr, &db);
    list->SetOperation(eOperationList);
    list->resize(900, 600);
    Times t;
    QElapsedTimer timer;
    timer.start();
    PaintWatch watch(list->List().viewport(), kName);
    list->show();
    watch.Wait();
    t.first = timer.nsecsElapsed() / 1e9;
    while (list->List().IsReading())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    PaintWatch::Repaint(list->List().viewport(), kName);
    t.all = timer.nsecsElapsed() / 1e9;
    *rows = list->List().GetItemCount();
    list.reset();
    QApplication::processEvents();
    return t;
}

// A QSqlQueryModel on the list's SELECT in a QTableView: its first rows painted, then every row
// fetched and painted.
Times openBare(CDatabase& db, int* rows) {
    auto view = std::make_unique<QTableView>();
    view->resize(900, 600);
    Times t;
    QElapsedTimer timer;
    timer.start();
    PaintWatch watch(view->viewport(), kName);
    auto* model = new QSqlQueryModel(view.get());
    bench::ReadIntoModel(
        kName, model, db,
        QStringLiteral("SELECT ID, RAGIONE_SOCIALE, INDIRIZZO, PARTITA_IVA, TELEFONO FROM VETTORE "
                       "ORDER BY RAGIONE_SOCIALE"),
        {}, 0);
    view->setModel(model);
    view->setColumnHidden(0, true);
    view->show();
    watch.Wait();
    t.first = timer.nsecsElapsed() / 1e9;
    bench::FetchAll(model);
    PaintWatch::Repaint(view->viewport(), kName);
    t.all = timer.nsecsElapsed() / 1e9;
    *rows = model->rowCount();
    view.reset();
    QApplication::processEvents();
    return t;
}

// The row refresh of the freight-term list, kReads times on rows spread over the list.
double refreshRows(CDlgListaPortoMerci& list) {
    const int count = list.List().GetItemCount();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kReads; ++i) {
        const int row = int((long long)i * 7919 % count);
        list.GestisciElementoLista(row, qlonglong(long(list.List().GetItemData(row, 0))), false);
    }
    return timer.nsecsElapsed() / 1e9 / kReads;
}

double readBare(CDatabase& db, CDlgListaPortoMerci& list) {
    const int count = list.List().GetItemCount();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kReads; ++i) {
        const int row = int((long long)i * 7919 % count);
        // One refresh is one keyed read of its own: the statement prepared, run and fetched.
        QSqlQuery q(db.Connection());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT ID, DESCRIZIONE FROM PORTO WHERE ID = ?"));
        q.addBindValue(qlonglong(long(list.List().GetItemData(row, 0))));
        if (!q.exec() || !q.next())
            bench::Fail(kName, QStringLiteral("keyed read"));
        list.List().SetItemText(row, 0, q.value(1).toString());
    }
    return timer.nsecsElapsed() / 1e9 / kReads;
}

} // namespace

int main(int argc, char** argv) {
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Settings of this run only (no saved layout), a new database of the shipped schema.
    CDatabase db;
    bench::OpenRunSchemaDatabase(kName, dir, db);
    bench::Exec(
        kName, db,
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                       "INSERT INTO VETTORE (RAGIONE_SOCIALE, INDIRIZZO, PARTITA_IVA, TELEFONO) VALUES ("
                       "'Trasporti ' || LPAD(CAST(MOD(:I * 7919, %1) AS VARCHAR(10)), 6, '0'), "
                       "'Via del Porto ' || MOD(:I, 500), LPAD(CAST(:I AS VARCHAR(11)), 11, '0'), "
                       "'0862 ' || LPAD(CAST(MOD(:I * 31, 1000000) AS VARCHAR(10)), 6, '0')); "
                       "INSERT INTO PORTO (ID, DESCRIZIONE) VALUES (:I + 1, 'Porto ' || "
                       "LPAD(CAST(MOD(:I * 104729, %1) AS VARCHAR(10)), 6, '0')); "
                       "I = I + 1; END END")
            .arg(kRows));

    int listRows = 0;
    int bareRows = 0;
    Times list;
    Times bare;
    openBare(db, &bareRows); // warms the page cache
    for (int run = 0; run < kRuns; ++run) {
        bench::InTurn(run, [&] { bare.Keep(openBare(db, &bareRows)); },
                      [&] { list.Keep(openList(db, &listRows)); });
    }
    if (listRows != kRows || bareRows != kRows)
        bench::Fail(kName, QStringLiteral("not every row was read"));

    CDlgListaPortoMerci porto(nullptr, &db);
    porto.SetOperation(eOperationList);
    porto.show();
    while (porto.List().IsReading())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (porto.List().GetItemCount() != kRows)
        bench::Fail(kName, QStringLiteral("the freight terms were not all listed"));
    double row = 1e300;
    double keyed = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        bench::InTurn(run, [&] { keyed = std::min(keyed, readBare(db, porto)); },
                      [&] { row = std::min(row, refreshRows(porto)); });
    }
    if (porto.List().GetItemCount() != kRows)
        bench::Fail(kName, QStringLiteral("the row refresh changed the number of rows"));

    std::printf("rows: %d\n", kRows);
    std::printf("open_bare_first_ms: %.1f\n", bare.first * 1000);
    std::printf("open_list_first_ms: %.1f\n", list.first * 1000);
    std::printf("open_bare_all_ms: %.1f\n", bare.all * 1000);
    std::printf("open_list_all_ms: %.1f\n", list.all * 1000);
    std::printf("keyed_read_bare_ms: %.3f\n", keyed * 1000);
    std::printf("row_refresh_ms: %.3f\n", row * 1000);
    std::printf("list_vs_bare: %.3f\n", list.first / bare.first);
    std::printf("list_all_vs_bare: %.3f\n", list.all / bare.all);
    std::printf("row_vs_bare: %.3f\n", row / keyed);
    porto.close();
    db.Close();
    return 0;
}

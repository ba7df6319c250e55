// The street and site lists and the bulk zone assignment against the plain way of doing the
// same work, on a database made from the program's schema with 100,000 streets, 120,000
// street-zone links and 500 zones, and 20,000 sites. Each side runs in a child process of its
// own; the sides alternate, best of five:
//   streets_vs_bare  the street list with its first filters (streets in use, every zone) from
//                    its construction until its rows are painted; bare: the same statement of
//                    VIA_ZONAPOSTALE_ZONA with the same bound condition and order, read by a
//                    forward-only QSqlQuery into a QStandardItemModel in a QTableView (a
//                    street once, as the list shows it), until painted. The list paints its
//                    first screenful and reads the rest while the window is in use:
//                    streetsall_vs_bare times it until every row is in.
//   assign_vs_bare   a zone given to 5,000 chosen streets, what the list's "->" does once the
//                    zone is chosen (all or nothing, a street already in the zone kept);
//                    bare: 5,000 prepared inserts in one transaction. The links are removed
//                    again after each run, untimed.
//   sites_vs_bare    the site list until painted; bare: its statement into a model;
//                    sitesall_vs_bare times the list until every row is in.
// Prints "name: value" lines; the ratios come last.
#include "GuiBench.h"
#include "PaintWatch.h"
#include "advertising/sites/CDlgListaImpianto.h"
#include "advertising/zones/CDlgListaVie.h"
#include "advertising/zones/VieStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

namespace bench_streets {

const char* const kName = "bench_streets";
constexpr int kStreets = 100000;
constexpr int kDoubleLinked = 20000;
constexpr int kZones = 500;
constexpr int kSites = 20000;
constexpr int kAssigned = 5000;
// The zone the assignment fills: no street is in it before.
constexpr long kEmptyZone = kZones + 1;

long LinksOf(CDatabase& db, long zone) {
    QSqlQuery q(db.Connection());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM VIA_ZONA WHERE ID_ZONA = %1").arg(zone)) || !q.next())
        bench::Fail(kName, "links count: " + q.lastError().text());
    return q.value(0).toLongLong();
}

int child(const QStringList& a) {
    const QString measure = a[0], side = a[1], path = a[2], folder = a[3];
    CDatabase db;
    bench::OpenChildDatabase(path, folder, db);
    QApplication::processEvents();
    double seconds = 0;
    long rows = 0;
    QElapsedTimer t;
    const bool window = side == "window";
    const bool all = measure.endsWith(QLatin1String("all"));
    if ((measure == "streets" || measure == "streetsall") && window) {
        t.start();
        CDlgListaVie list(nullptr, &db);
        list.SetOperation(eOperationList);
        list.resize(1000, 700);
        PaintWatch watch(list.List().viewport(), kName);
        list.show();
        watch.Wait();
        if (all)
            list.List().EnsureAllRows();
        seconds = t.nsecsElapsed() / 1e9;
        list.List().EnsureAllRows();
        rows = list.List().GetItemCount();
    } else if (measure == "streets" || measure == "streetsall") {
        t.start();
        QTableView view;
        view.resize(1000, 700);
        PaintWatch watch(view.viewport(), kName);
        auto* model = new QStandardItemModel(&view);
        QSqlQuery q(db.Connection());
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT ID, DESCRIZIONE, DESC_ZONA_POSTALE, F_IN_USO FROM VIA_ZONAPOSTALE_ZONA "
                                      "WHERE (F_IN_USO = ?) ORDER BY DESCRIZIONE, ID")))
            bench::Fail(kName, "streets: " + q.lastError().text());
        q.addBindValue(1);
        if (!q.exec())
            bench::Fail(kName, "streets: " + q.lastError().text());
        qlonglong last = -1;
        while (q.next()) {
            const qlonglong id = q.value(0).toLongLong();
            if (id == last)
                continue;
            last = id;
            model->appendRow({new QStandardItem(q.value(1).toString()), new QStandardItem(q.value(2).toString())});
        }
        view.setModel(model);
        view.show();
        watch.Wait();
        seconds = t.nsecsElapsed() / 1e9;
        rows = model->rowCount();
    } else if (measure == "assign") {
        QList<long> streets;
        for (long id = 1; id <= kAssigned; ++id)
            streets << id * 7;
        t.start();
        if (window) {
            VieStore::AssegnaZona(&db, streets, kEmptyZone);
        } else {
            if (!db.Connection().transaction())
                bench::Fail(kName, "transaction: " + db.Connection().lastError().text());
            QSqlQuery q(db.Connection());
            if (!q.prepare(QStringLiteral("INSERT INTO VIA_ZONA (ID_VIA, ID_ZONA) VALUES (?, ?)")))
                bench::Fail(kName, "insert: " + q.lastError().text());
            for (long id : streets) {
                q.bindValue(0, qlonglong(id));
                q.bindValue(1, qlonglong(kEmptyZone));
                if (!q.exec())
                    bench::Fail(kName, "insert: " + q.lastError().text());
            }
            if (!db.Connection().commit())
                bench::Fail(kName, "commit: " + db.Connection().lastError().text());
        }
        seconds = t.nsecsElapsed() / 1e9;
        rows = LinksOf(db, kEmptyZone);
        bench::Exec(kName, db, QStringLiteral("DELETE FROM VIA_ZONA WHERE ID_ZONA = %1").arg(kEmptyZone));
    } else if (window) {
        t.start();
        CDlgListaImpianto list(nullptr, &db);
        list.SetOperation(eOperationList);
        list.resize(1000, 700);
        PaintWatch watch(list.List().viewport(), kName);
        list.show();
        watch.Wait();
        if (all)
            list.List().EnsureAllRows();
        seconds = t.nsecsElapsed() / 1e9;
        list.List().EnsureAllRows();
        rows = list.List().GetItemCount();
    } else {
        t.start();
        QTableView view;
        view.resize(1000, 700);
        PaintWatch watch(view.viewport(), kName);
        auto* model = new QSqlQueryModel(&view);
        bench::ReadIntoModel(kName, model, db,
                             QStringLiteral("SELECT ID, DESCRIZIONE_SINTETICA, CIMASA, INPE FROM IMPIANTO"), {});
        view.setModel(model);
        view.show();
        watch.Wait();
        seconds = t.nsecsElapsed() / 1e9;
        rows = model->rowCount();
    }
    std::printf("%.6f %ld\n", seconds, rows);
    return 0;
}

void fill(CDatabase& db) {
    bench::Exec(kName, db,
                QStringLiteral("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (7, 'Lecco', '23900', 97)"));
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE Z INTEGER = 1; BEGIN WHILE (Z <= %1) DO BEGIN "
                               "INSERT INTO ZONA (ID, DESCRIZIONE) VALUES (:Z, 'ZONA ' || :Z); Z = Z + 1; END END")
                    .arg(kEmptyZone));
    // Streets of 5,000 names, one in ten not in use; every street in one zone, the first
    // 20,000 in a second one.
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE S INTEGER = 1; BEGIN WHILE (S <= %1) DO BEGIN "
                               "INSERT INTO VIA (ID, DESCRIZIONE, ID_ZONA_POSTALE, F_IN_USO) VALUES (:S, "
                               "'VIA ' || MOD(:S * 7919, 5000), 7, IIF(MOD(:S, 10) = 0, 0, 1)); "
                               "INSERT INTO VIA_ZONA (ID_VIA, ID_ZONA) VALUES (:S, MOD(:S, %2) + 1); "
                               "IF (S <= %3) THEN INSERT INTO VIA_ZONA (ID_VIA, ID_ZONA) "
                               "VALUES (:S, MOD(:S + 250, %2) + 1); S = S + 1; END END")
                    .arg(kStreets)
                    .arg(kZones)
                    .arg(kDoubleLinked));
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                               "INSERT INTO IMPIANTO (ID, DESCRIZIONE_SINTETICA, CIMASA, INPE) VALUES (%2 + :I, "
                               "'IMPIANTO ' || :I, 'C' || :I, 'I' || MOD(:I, 977)); I = I + 1; END END")
                    .arg(kSites)
                    .arg(kEmptyZone));
}

} // namespace bench_streets

int main(int argc, char** argv) {
    using namespace bench_streets;
    return bench::RunChildrenBench(
        argc, argv, kName, child,
        [](CDatabase& db) {
            fill(db);
            bench::PrintRow(db,
                            "SELECT (SELECT COUNT(*) FROM VIA), (SELECT COUNT(*) FROM VIA_ZONA), (SELECT COUNT(*) "
                            "FROM ZONA), (SELECT COUNT(*) FROM IMPIANTO) FROM RDB$DATABASE",
                            {"streets", "links", "zones", "sites"});
        },
        {"streets", "streetsall", "assign", "sites", "sitesall"});
}

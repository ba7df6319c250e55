// The campaign list and the distribution window against the plain way of doing the same work,
// on a database made from the program's schema with 20,000 campaigns of 200 subjects, and
// campaign 1 of 200 zones of 50 streets each (10,000 streets, each with its report). Each side
// runs in a child process of its own; the sides alternate, best of five:
//   list_vs_bare     the campaign list from its construction until every row is in and
//                    painted; bare: the same statement of CAMPAGNA_SOGGETTO in the same order,
//                    read a QSqlQueryModel in a
//                    QTableView, until painted.
//   streets_vs_bare  in the distribution window of campaign 1 (opened beforehand) each zone
//                    chosen in turn until its streets are painted (10,000 street rows in all);
//                    bare: the same statement of DISTRIBUZIONE_COMPLETA for each zone read into
//                    a new QSqlQueryModel of a QTableView, until painted.
// Prints "name: value" lines; the ratios come last.
#include "GuiBench.h"
#include "PaintWatch.h"
#include "advertising/campaigns/CDlgDistribuzione.h"
#include "advertising/campaigns/CDlgListaCampagne.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CDorvoListEditableCtrl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

namespace bench_campaigns {

const char* const kName = "bench_campaigns";
constexpr int kCampaigns = 20000;
constexpr int kSubjects = 200;
constexpr int kZones = 200;
constexpr int kStreetsPerZone = 50;

const char* const kListSql = "SELECT ID, DESCRIZIONE, DESC_SOGGETTO, DATA_INIZIO, DATA_FINE, INFO1, "
                             "ID_SOGGETTO FROM CAMPAGNA_SOGGETTO "
                             "ORDER BY DATA_INIZIO DESC, DESC_SOGGETTO ASC, DESCRIZIONE ASC";
const char* const kStreetsSql = "SELECT ZONA_ID, ZONA_DESCRIZIONE, ZONAPOS_ID, ZONAPOS_DESCRIZIONE, VIA_ID, "
                                "VIA_DESCRIZIONE, NOTE1, NOTE2 "
                                "FROM DISTRIBUZIONE_COMPLETA WHERE CAMP_ID = ? AND ZONA_ID = ? "
                                "ORDER BY ZONA_DESCRIZIONE, ZONAPOS_DESCRIZIONE, VIA_DESCRIZIONE";

// The zones of campaign 1 in the order the window lists them.
QList<qlonglong> Zones(CDatabase& db) {
    QSqlQuery q(db.Connection());
    q.setForwardOnly(true);
    if (!q.exec(
            QStringLiteral("SELECT Z.ID FROM CAMPAGNA_COLLABORATORE_ZONA CZ JOIN ZONA Z ON Z.ID = CZ.ID_ZONA "
                           "WHERE CZ.ID_CAMPAGNA = 1 ORDER BY Z.DESCRIZIONE")))
        bench::Fail(kName, QStringLiteral("zones"));
    QList<qlonglong> out;
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

int child(const QStringList& a) {
    const QString measure = a[0], side = a[1], path = a[2], folder = a[3];
    CDatabase db;
    bench::OpenChildDatabase(path, folder, db);
    bench::SignInCompanyUser(db);
    QApplication::processEvents();
    double seconds = 0;
    long rows = 0;
    QElapsedTimer t;
    const bool window = side == "window";
    if (measure == "list" && window) {
        t.start();
        CDlgListaCampagne list(nullptr, &db);
        list.SetOperation(eOperationList);
        list.resize(1200, 800);
        list.show();
        while (list.List().IsReading())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        PaintWatch::Repaint(list.List().viewport(), kName);
        seconds = t.nsecsElapsed() / 1e9;
        rows = list.List().GetItemCount();
    } else if (measure == "list") {
        t.start();
        QTableView view;
        view.resize(1200, 800);
        auto* model = new QSqlQueryModel(&view);
        bench::ReadIntoModel(kName, model, db, QString::fromLatin1(kListSql), {});
        view.setModel(model);
        view.show();
        PaintWatch::Repaint(view.viewport(), kName);
        seconds = t.nsecsElapsed() / 1e9;
        rows = model->rowCount();
    } else if (window) {
        CDlgDistribuzione dlg(nullptr, &db);
        dlg.SetIdCampagna(1);
        dlg.resize(1200, 800);
        dlg.show();
        PaintWatch::Repaint(dlg.Lista().viewport(), kName);
        const int zones = dlg.ListaZone().GetItemCount();
        t.start();
        for (int z = 0; z < zones; ++z) {
            dlg.ListaZone().UnselectAllItems();
            dlg.ListaZone().SelectItem(z, true);
            while (dlg.Lista().IsReading())
                QApplication::processEvents(QEventLoop::AllEvents, 5);
            PaintWatch::Repaint(dlg.Lista().viewport(), kName);
            rows += dlg.Lista().GetItemCount();
        }
        seconds = t.nsecsElapsed() / 1e9;
    } else {
        const QList<qlonglong> zones = Zones(db);
        QTableView view;
        view.resize(1200, 800);
        view.show();
        QApplication::processEvents();
        t.start();
        for (qlonglong zone : zones) {
            auto* model = new QSqlQueryModel(&view);
            bench::ReadIntoModel(kName, model, db, QString::fromLatin1(kStreetsSql), {qlonglong(1), zone});
            QAbstractItemModel* old = view.model();
            view.setModel(model);
            delete old;
            PaintWatch::Repaint(view.viewport(), kName);
            rows += model->rowCount();
        }
        seconds = t.nsecsElapsed() / 1e9;
    }
    std::printf("%.6f %ld\n", seconds, rows);
    return 0;
}

void fill(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE S INTEGER = 1; BEGIN WHILE (S <= %1) DO BEGIN "
                               "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (1000 + :S, "
                               "'SOGGETTO ' || LPAD(:S, 4, '0'), 1); S = S + 1; END END")
                    .arg(kSubjects));
    // Start days over three years, several campaigns a day; every fifth without an end.
    bench::Exec(
        kName, db,
        QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= %1) DO BEGIN "
                       "INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO, DATA_INIZIO, DATA_FINE, INFO1) "
                       "VALUES (:C, 'CAMPAGNA ' || LPAD(:C, 5, '0'), 1001 + MOD(:C * 7, %2), "
                       "DATEADD(MOD(:C, 1000) DAY TO DATE '2024-01-01'), "
                       "IIF(MOD(:C, 5) = 0, NULL, DATEADD(MOD(:C, 1000) + 30 DAY TO DATE '2024-01-01')), "
                       "'NOME ' || MOD(:C, 97)); C = C + 1; END END")
            .arg(kCampaigns)
            .arg(kSubjects));
    // Campaign 1's zones, each with its streets and a report for every street.
    bench::Exec(kName, db,
                QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE Z INTEGER = 1; DECLARE K INTEGER; DECLARE V INTEGER; BEGIN "
                    "WHILE (Z <= %1) DO BEGIN "
                    "INSERT INTO ZONA (ID, DESCRIZIONE) VALUES (:Z, 'ZONA ' || LPAD(:Z, 4, '0')); "
                    "INSERT INTO CAMPAGNA_COLLABORATORE_ZONA (ID_CAMPAGNA, ID_ZONA, ID_COLLABORATORE, DATA, "
                    "F_COMPLETA) VALUES (1, :Z, NULL, NULL, MOD(:Z, 2)); K = 1; "
                    "WHILE (K <= %2) DO BEGIN V = (:Z - 1) * %2 + :K; "
                    "INSERT INTO VIA (ID, DESCRIZIONE, F_IN_USO) VALUES (:V, 'VIA ' || LPAD(:V, 5, '0'), 1); "
                    "INSERT INTO VIA_ZONA (ID_VIA, ID_ZONA) VALUES (:V, :Z); "
                    "INSERT INTO DISTRIBUZIONE (ID_CAMPAGNA, ID_ZONA, ID_VIA, NOTE1, NOTE2) VALUES "
                    "(1, :Z, :V, 'civici ' || :K, IIF(MOD(:K, 3) = 0, 'nota ' || :V, NULL)); "
                    "K = K + 1; END Z = Z + 1; END END")
                    .arg(kZones)
                    .arg(kStreetsPerZone));
}

} // namespace bench_campaigns

int main(int argc, char** argv) {
    using namespace bench_campaigns;
    return bench::RunChildrenBench(argc, argv, kName, child, fill, {"list", "streets"});
}

// The campaign form against the plain way of doing the same work, on a database made from the
// program's schema with campaign 1 of 500 zones (each with a collaborator and a day) and 200
// itineraries of 10 zones each. Each side runs in a child process of its own; the sides
// alternate, best of five:
//   open_vs_bare  the form in modify on campaign 1 from its construction until its tree is
//                 painted; bare: the campaign, its zones, its itineraries and their zones read
//                 by forward-only QSqlQuery statements.
//   save_vs_bare  OK on that form until it closes (the campaign, its zones and its itineraries
//                 written again); bare: the same rows inserted by prepared statements in one
//                 transaction (for campaign 2, removed after the measure).
// Prints "name: value" lines; the ratios come last.
#include "GuiBench.h"
#include "PaintWatch.h"
#include "advertising/campaigns/CDlgCampagna.h"
#include "controls/CDorvoListCtrl.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

namespace bench_campaign {

const char* const kName = "bench_campaign";
// Campaign 1 holds 500 zone rows, 200 itineraries and 200 * 10 itinerary zones, 2700 rows in all.
// The seeding in fill and the bare save both take their sizes from these three constants, so the
// two sides of a measure keep handling the same amount of data when one is changed.
constexpr int kZones = 500;
constexpr int kItineraries = 200;
constexpr int kZonesPerItinerary = 10;

// Counts a campaign's rows across the three tables with scalar subqueries. RDB$DATABASE holds
// exactly one row, so the sum comes back once. Itinerary zones are tied to a campaign only through
// their itinerary, hence the join. Returns -1 when the query yields no row.
long RowsOf(CDatabase& db, long campaign) {
    QSqlQuery q(db.Connection());
    q.exec(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM CAMPAGNA_COLLABORATORE_ZONA WHERE ID_CAMPAGNA = %1) + "
                       "(SELECT COUNT(*) FROM ITINERARIO WHERE ID_CAMPAGNA = %1) + "
                       "(SELECT COUNT(*) FROM ITINERARIO_ZONA Z JOIN ITINERARIO I ON I.ID = Z.ID_ITINERARIO "
                       "WHERE I.ID_CAMPAGNA = %1) FROM RDB$DATABASE")
            .arg(campaign));
    return q.next() ? q.value(0).toLongLong() : -1;
}

void Check(QSqlQuery& q, const char* what) {
    if (!q.exec())
        bench::Fail(kName, QString::fromLatin1(what));
}

// Takes one run's arguments by position: measure, side, database path, folder. A side other than
// "window" runs the bare code. Opening the database and signing in happen before any clock starts,
// so neither side is charged for them.
int child(const QStringList& a) {
    const QString measure = a[0], side = a[1], path = a[2], folder = a[3];
    CDatabase db;
    bench::OpenChildDatabase(path, folder, db);
    bench::SignInCompanyUser(db);
    // Delivers events already queued by the opening and the sign-in, which would otherwise be
    // handled inside the timed part.
    QApplication::processEvents();
    double seconds = 0;
    long rows = 0;
    QElapsedTimer t;
    const bool window = side == "window";
    if (window) {
        // For "open" the clock starts before the form is constructed; for "save" it starts only
        // just before the click, once the form has been loaded and painted.
        if (measure == "open")
            t.start();
        CDlgCampagna form(nullptr, &db);
        form.SetOperation(eOperationModify);
        form.SetId(1);
        // The watch is set up before show(), so the first paint cannot slip past it. It looks at
        // the viewport because that is the widget on which a Qt item view paints its rows.
        PaintWatch watch(form.Albero()->viewport(), kName);
        form.show();
        watch.Wait();
        if (measure == "save") {
            t.start();
            auto* ok = qobject_cast<QAbstractButton*>(CDialogItem::Find(&form, IDOK));
            ok->click();
            // A form still on the screen after the click is taken as a save that did not go
            // through, and the run is reported as failed rather than timed.
            if (form.isVisible())
                bench::Fail(kName, QStringLiteral("the form did not store the campaign"));
            // The clock is read before RowsOf, so the counting query is not part of the save's
            // time.
            seconds = t.nsecsElapsed() / 1e9;
            rows = RowsOf(db, 1);
        } else {
            seconds = t.nsecsElapsed() / 1e9;
            rows = form.ListaZone().GetItemCount() + form.GetNumeroItinerari();
            // The zones of an itinerary are the children of the fifth child of its top-level item.
            // A change in the tree's layout has to be followed here, since child(4) is used
            // without a null check.
            for (int i = 0; i < form.GetNumeroItinerari(); ++i)
                rows += form.Albero()->topLevelItem(i)->child(4)->childCount();
        }
    } else if (measure == "open") {
        t.start();
        QSqlQuery q(db.Connection());
        // Set before prepare and exec, so that the driver need not keep rows already passed; each
        // row is read once, in order.
        q.setForwardOnly(true);
        const char* reads[] = {
            "SELECT DESCRIZIONE, DESC_SOGGETTO, ID_SOGGETTO, INFO1, DATA_INIZIO, DATA_FINE FROM "
            "CAMPAGNA_SOGGETTO "
            "WHERE ID = ?",
            "SELECT ZONA_ID, ZONA_DESCRIZIONE, COLL_ID, COLL_COGNOME, COLL_NOME, DATA FROM "
            "CAMPAGNA_COLLABORATORE_ZONA_COM WHERE CAMP_ID = ? ORDER BY ZONA_DESCRIZIONE",
            "SELECT ID, NUMERO, DATA_PARTENZA, ORA_PARTENZA, CAPOSQUADRA_ID, CAPOSQUADRA_COGNOME, "
            "CAPOSQUADRA_NOME, "
            "RECAPITO_CAPOSQUADRA, VIA_PARTENZA_ID, VIA_PARTENZA_DESCRIZIONE, F_STATO_ITINERARIO FROM "
            "ITINERARIO_COMPLETO WHERE ID_CAMPAGNA = ? ORDER BY NUMERO, ID",
            "SELECT Z.ID_ITINERARIO, Z.ZONA_NUMERO, Z.ZONA_ID, Z.ZONA_DESCRIZIONE, Z.ZONA_F_STATO, Z.VIA_ID, "
            "Z.VIA_DESCRIZIONE, Z.ZONA_NOTE FROM ITINERARIO_ZONA_COMPLETO Z JOIN ITINERARIO I ON I.ID = "
            "Z.ID_ITINERARIO WHERE I.ID_CAMPAGNA = ? ORDER BY Z.ID_ITINERARIO, Z.ZONA_NUMERO",
        };
        for (int i = 0; i < 4; ++i) {
            q.prepare(QString::fromLatin1(reads[i]));
            q.addBindValue(1);
            Check(q, "read");
            while (q.next()) {
                // Every column is fetched and its value dropped, so that reading the data counts
                // in the time and not just stepping over the rows.
                for (int c = 0; c < q.record().count(); ++c)
                    q.value(c);
                // The first statement reads the campaign itself, which the window side does not
                // count either; only zones, itineraries and their zones are added.
                if (i > 0)
                    ++rows;
            }
        }
        seconds = t.nsecsElapsed() / 1e9;
    } else {
        QSqlQuery zone(db.Connection()), itinerario(db.Connection()), zonaItinerario(db.Connection());
        t.start();
        db.BeginTrans();
        zone.prepare("INSERT INTO CAMPAGNA_COLLABORATORE_ZONA (ID_CAMPAGNA, ID_ZONA, ID_COLLABORATORE, DATA, "
                     "F_COMPLETA) VALUES (?, ?, ?, ?, ?)");
        itinerario.prepare("INSERT INTO ITINERARIO (ID, NUMERO, DATA_PARTENZA, ORA_PARTENZA, ID_CAPOSQUADRA, "
                           "ID_VIA_PARTENZA, F_STATO_ITINERARIO, RECAPITO_CAPOSQUADRA, ID_CAMPAGNA) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        zonaItinerario.prepare(
            "INSERT INTO ITINERARIO_ZONA (NUMERO, ID_ITINERARIO, ID_ZONA, ID_VIA, F_STATO_ZONA, "
            "NOTE) VALUES (?, ?, ?, ?, ?, ?)");
        const QDateTime day(QDate(2026, 3, 2), QTime(0, 0));
        for (int z = 1; z <= kZones; ++z) {
            // Values are bound in the order of the statement's columns, starting with campaign 2.
            // The collaborator runs from 1 to 5, the ids made by fill: zone 4 gets 5, zone 5 gets
            // 1.
            for (const QVariant& v : QVariantList{2, z, 1 + z % 5, day, 0})
                zone.addBindValue(v);
            Check(zone, "zone");
            ++rows;
        }
        for (int i = 1; i <= kItineraries; ++i) {
            // Ids from 1000001 to 1000200, clear of the 1 to 200 that fill gives to campaign 1.
            const int id = 1000000 + i;
            for (const QVariant& v : QVariantList{id, i, day, QDateTime(QDate(2026, 3, 2), QTime(8, 30)), 1,
                                                  1, 0, QStringLiteral("333"), 2})
                itinerario.addBindValue(v);
            Check(itinerario, "itinerary");
            ++rows;
            for (int k = 1; k <= kZonesPerItinerary; ++k) {
                // The same zone formula as in fill, kept within 1 to 500: itinerary 1 takes zones
                // 12 to 21, and itinerary 49 with k = 10 gives 500 % 500 = 0, so zone 1.
                for (const QVariant& v : QVariantList{k, id, 1 + (i * kZonesPerItinerary + k) % kZones, 1,
                                                      k % 2, QStringLiteral("nota")})
                    zonaItinerario.addBindValue(v);
                Check(zonaItinerario, "itinerary zone");
                ++rows;
            }
        }
        db.CommitTrans();
        // Read after the commit, so its cost is included, and before the deletes, which only clear
        // campaign 2 for the next round's identical inserts.
        seconds = t.nsecsElapsed() / 1e9;
        db.ExecuteSQL("DELETE FROM ITINERARIO WHERE ID_CAMPAGNA = 2");
        db.ExecuteSQL("DELETE FROM CAMPAGNA_COLLABORATORE_ZONA WHERE ID_CAMPAGNA = 2");
    }
    std::printf("%.6f %ld\n", seconds, rows);
    return 0;
}

// Rows are written before those that refer to them: company 6, the campaigns and the street, then
// collaborators, zones and itineraries. Campaign 2 is left without zones or itineraries, as the
// target of the bare save.
void fill(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    for (const char* s : {
             "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (6, 'ROSSI SPA', 1)",
             "INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO, DATA_INIZIO, DATA_FINE, INFO1) VALUES "
             "(1, 'CAMPAGNA GRANDE', 6, '2026-03-01', '2026-03-31', 'PIZZERIA')",
             "INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO) VALUES (2, 'PROVA', 6)",
             "INSERT INTO VIA (ID, DESCRIZIONE, F_IN_USO) VALUES (1, 'VIA ROMA', 1)",
         })
        bench::Exec(kName, db, QString::fromLatin1(s));
    bench::Exec(
        kName, db,
        QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= 5) DO BEGIN "
                       "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, RECAPITO1) VALUES (:C, 'COGNOME ' || "
                       ":C, 'NOME', '333'); C = C + 1; END END"));
    // Zones, every other one with a street; the campaign's row for each.
    bench::Exec(
        kName, db,
        QStringLiteral("EXECUTE BLOCK AS DECLARE Z INTEGER = 1; BEGIN WHILE (Z <= %1) DO BEGIN "
                       "INSERT INTO ZONA (ID, DESCRIZIONE) VALUES (:Z, 'ZONA ' || LPAD(:Z, 4, '0')); "
                       "IF (MOD(:Z, 2) = 0) THEN INSERT INTO VIA_ZONA (ID_VIA, ID_ZONA) VALUES (1, :Z); "
                       "INSERT INTO CAMPAGNA_COLLABORATORE_ZONA (ID_CAMPAGNA, ID_ZONA, ID_COLLABORATORE, "
                       "DATA, F_COMPLETA) VALUES (1, :Z, 1 + MOD(:Z, 5), DATE '2026-03-02', 0); "
                       "Z = Z + 1; END END")
            .arg(kZones));
    // K restarts at 1 for each itinerary. The second placeholder occurs twice, and one arg() call
    // replaces both, giving MOD(:I * 10 + :K, 500).
    bench::Exec(
        kName, db,
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; BEGIN WHILE (I <= %1) DO "
                       "BEGIN INSERT INTO ITINERARIO (ID, NUMERO, DATA_PARTENZA, ORA_PARTENZA, "
                       "RECAPITO_CAPOSQUADRA, F_STATO_ITINERARIO, ID_CAPOSQUADRA, ID_VIA_PARTENZA, "
                       "ID_CAMPAGNA) VALUES (:I, :I, DATE '2026-03-02', TIMESTAMP '2026-03-02 08:30:00', "
                       "'333', 0, 1, 1, 1); K = 1; WHILE (K <= %2) DO BEGIN "
                       "INSERT INTO ITINERARIO_ZONA (NUMERO, ID_ITINERARIO, ID_ZONA, ID_VIA, F_STATO_ZONA, "
                       "NOTE) VALUES (:K, :I, 1 + MOD(:I * %2 + :K, %3), 1, MOD(:K, 2), 'nota'); "
                       "K = K + 1; END I = I + 1; END END")
            .arg(kItineraries)
            .arg(kZonesPerItinerary)
            .arg(kZones));
    // The itineraries above took their ids from the loop counter, not from this sequence, so it is
    // moved on by hand.
    bench::Exec(kName, db,
                QStringLiteral("ALTER SEQUENCE GEN_ITINERARIO_ID RESTART WITH %1").arg(kItineraries));
}

} // namespace bench_campaign

int main(int argc, char** argv) {
    using namespace bench_campaign;
    return bench::RunChildrenBench(
        argc, argv, kName, child,
        [](CDatabase& db) {
            // Runs before the count is printed, which should show 2700 with the present constants.
            // The measure names passed below must match the strings child compares.
            fill(db);
            std::printf("rows: %ld\n", RowsOf(db, 1));
        },
        {"open", "save"});
}

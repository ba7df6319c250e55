// The site planning window against the plain way of doing the same work, on a database made
// from the program's schema with 5,000 sites to plan, 30,000 planned positions and 3,000
// booking lines of 10 positions each, all within the nine fortnights around the one of today.
// Each side runs in a child process of its own; the sides alternate, best of five:
//   grid_vs_bare      the grid reloaded with nine fortnights shown (both sides warm: each has
//                     read the same statement once), until painted; bare: the same
//                     statement read by a forward-only QSqlQuery into a QStandardItemModel of the
//                     same cells (a row a site, found by a hash) in a QTableView, until painted.
//   bookings_vs_bare  the bookings list of the nine fortnights (30,000 entries), until painted;
//                     bare: the view's rows read the same way into a model, an entry a position.
//   occupy_vs_bare    one free position occupied from the menu; bare: the insert of the plan and
//                     the update of its line in one transaction.
// Prints "name: value" lines; the ratios come last.
#include "GuiBench.h"
#include "PaintWatch.h"
#include "data/advertising/CDomainQuattordicina.h"
#include "advertising/planning/CChildPianificazioneImpianti2Left.h"
#include "advertising/planning/CChildPianificazioneImpianti2Right.h"
#include "advertising/planning/CDlgPianificazioneImpianti2.h"
#include "controls/CDorvoListCtrl.h"
#include "platform/CClock.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

namespace bench_planning {

// Times three operations of the planning window (reloading the grid, reloading the bookings,
// occupying a position) against plain Qt code doing comparable work on the same database. The
// database is filled once with made-up sites, booking lines and plans; each run then opens it by
// path, does one measure for one side and prints seconds and a row count. Dates are all reckoned
// from the fortnight of today, so the filling and both sides must agree on them. Loading,
// searching and warming come before the clock starts, and the two list measures stop it only when
// the view has been painted.
const char* const kName = "bench_planning";
constexpr int kSites = 5000;
// Six plans a site (30000 / 5000), which leaves three of the nine fortnights with no plan for the
// occupation measure to use.
constexpr int kPlans = 30000;
constexpr int kLines = 3000;
constexpr int kPositions = 10;

using L = CChildPianificazioneImpianti2Left;
using R = CChildPianificazioneImpianti2Right;

// The first day of the fortnight of today, moved by n fortnights.
QDate Fortnight(int n) {
    // The result is the start of a fortnight: n = 0 is the current one, n = -4 starts 56 days
    // before it and n = 4 starts 56 days after it. The clock is read on each call, so the rows
    // written by fill match the dates asked for by a child only while both fall in the same
    // fortnight.
    return CDomainQuattordicina::GetNearest(COleDateTime(CClock::Now()))
        .Get_DATA_INIZIO()
        .ToQDateTime()
        .date()
        .addDays(14 * n);
}

QVariant Day(const QDate& d) {
    // Bound as a date and time at midnight. The bare grid goes the other way, cutting the column
    // back to its date before looking it up.
    return QDateTime(d, QTime(0, 0));
}

// The grid's statement with no filter, as the window builds it.
const char* const kGrid =
    "SELECT I.ID, I.CIMASA, I.DESCRIZIONE_SINTETICA, PI.ID, PI.DATA_INIZIO_QUATTORDICINA, PI.FOTO, "
    "PI.F_STATO, M.SOGGETTO_COMMERCIALE, SP.RAGIONESOCIALE FROM IMPIANTO I "
    "JOIN MEZZO_PUBBLICITARIO MP ON I.ID_MEZZO_PUBBLICITARIO = MP.ID "
    "JOIN STATO_IMPIANTO SPI ON I.ID_STATO_IMPIANTO = SPI.ID "
    "LEFT JOIN PIANIFICAZIONE_IMPIANTO PI ON PI.ID_IMPIANTO = I.ID "
    "AND PI.DATA_INIZIO_QUATTORDICINA >= ? AND PI.DATA_INIZIO_QUATTORDICINA <= ? "
    "LEFT JOIN VOCE_MOVIMENTO_IMPIANTO V ON PI.ID_VOCE_MOVIMENTO_IMPIANTO = V.ID "
    "LEFT JOIN MOVIMENTO_IMPIANTO M ON V.ID_MOVIMENTO_IMPIANTO = M.ID "
    "LEFT JOIN AZIENDA SP ON M.ID_SOGGETTO_PRENOTANTE = SP.ID "
    "WHERE ( MP.F_QUATTORDICINA = 1 ) AND ( SPI.F_DISPONIBILE = 1 ) ORDER BY I.CIMASA, I.ID";

// The four arguments come in a fixed order: measure, side, database path, folder. A side other
// than "window" runs the bare code, and a measure other than "grid" or "bookings" runs the
// occupation, so a misspelt name would not be refused here.
int child(const QStringList& a) {
    const QString measure = a[0], side = a[1], path = a[2], folder = a[3];
    CDatabase db;
    bench::OpenChildDatabase(path, folder, db);
    bench::SignInCompanyUser(db);
    QApplication::processEvents();
    double seconds = 0;
    long rows = 0;
    QElapsedTimer t;
    if (side == "window") {
        CDlgPianificazioneImpianti2 w(nullptr, &db);
        w.resize(1000, 700);
        w.show();
        QApplication::processEvents();
        L* left = w.Left();
        R* right = w.Right();
        // Chosen before the loads below, which must cover the same nine fortnights that the bare
        // side binds; the occupation also looks up the column of the last one.
        left->ComboMostra()->setCurrentIndex(4);
        if (measure == "grid") {
            // Warm like the bare side: the nine fortnights read once, untimed (shown, the window
            // read only the first fortnights).
            left->CaricaListaQuattordicine();
            QApplication::processEvents();
            // Set up after the pending events are handled and before the clock starts, so that
            // neither paints left from the first load nor the cost of the watch itself fall into
            // the measured time.
            PaintWatch watch(left->Vista()->viewport(), kName);
            t.start();
            left->CaricaListaQuattordicine();
            // Asks for a repaint even if the reload left the view with nothing to redraw; without
            // a paint event the wait would have nothing to end it.
            left->Vista()->viewport()->update();
            watch.Wait();
            seconds = t.nsecsElapsed() / 1e9;
            rows = left->Griglia().rowCount();
        } else if (measure == "bookings") {
            // The grid is loaded outside the clock, so that only the bookings list on the right
            // counts.
            left->CaricaListaQuattordicine();
            PaintWatch watch(right->Lista().viewport(), kName);
            t.start();
            right->CaricaListaPrenotazioni();
            right->Lista().viewport()->update();
            watch.Wait();
            seconds = t.nsecsElapsed() / 1e9;
            rows = right->Lista().GetItemCount();
        } else {
            // Both halves are needed here: the free position comes from the grid and the booking
            // to place comes from the list.
            left->CaricaListaQuattordicine();
            right->CaricaListaPrenotazioni();
            // A free position of the last fortnight and an entry of that fortnight.
            const int col = left->TrovaColonnaQuattordicina(Fortnight(4));
            // A cell with a plan number above zero is taken. The row bound is tested first, so
            // GetCella is not asked for a row past the end. On freshly filled data the search
            // stops at row 0, because fill plans only Fortnight(-4) to Fortnight(1).
            int row = 0;
            while (row < left->Griglia().rowCount() && left->Griglia().GetCella(row, col).pianificazione > 0)
                ++row;
            // The list is searched by its displayed text, so this format has to stay the one the
            // list shows.
            const QString when = Fortnight(4).toString(QStringLiteral("dd/MM/yyyy"));
            int entry = 0;
            while (entry < right->Lista().GetItemCount() &&
                   right->Lista().GetItemText(entry, R::COL_QUATTORDICINA) != when)
                ++entry;
            // A search that finds nothing leaves its index equal to the count. This is checked
            // before the clock starts and before either index is used.
            if (row >= left->Griglia().rowCount() || entry >= right->Lista().GetItemCount())
                bench::Fail(kName, QStringLiteral("no free position or entry"));
            right->Lista().SelectItem(entry, true);
            // Only the call itself is timed, with no wait for a paint, since the bare side has no
            // view either.
            t.start();
            left->OccupaPosizione(row, col, entry, false);
            seconds = t.nsecsElapsed() / 1e9;
            // Reads the cell again as proof: 1 if the position now holds a plan, 0 if the call
            // left it free.
            rows = left->Griglia().GetCella(row, col).pianificazione > 0 ? 1 : 0;
        }
    } else if (measure == "grid") {
        // Warm like the window, which has read the nine fortnights once before the timed
        // reload: the same statement and values run and read once, untimed.
        {
            QSqlQuery warm(db.Connection());
            warm.setForwardOnly(true);
            if (!warm.prepare(QString::fromLatin1(kGrid)))
                bench::Fail(kName, QStringLiteral("grid statement"));
            warm.addBindValue(Day(Fortnight(-4)));
            warm.addBindValue(Day(Fortnight(4)));
            if (!warm.exec())
                bench::Fail(kName, QStringLiteral("grid statement"));
            // Fetched to the last row, because a warm-up that stopped at exec would leave the
            // reading of the rows to the timed run.
            while (warm.next()) {
            }
        }
        // The view is created, shown and its events handled before the clock starts, as on the
        // window side, so opening it costs neither side anything.
        QTableView view;
        view.resize(500, 600);
        // The view is the model's parent and deletes it.
        auto* model = new QStandardItemModel(&view);
        view.setModel(model);
        view.show();
        QApplication::processEvents();
        PaintWatch watch(view.viewport(), kName);
        t.start();
        QSqlQuery q(db.Connection());
        q.setForwardOnly(true);
        if (!q.prepare(QString::fromLatin1(kGrid)))
            bench::Fail(kName, QStringLiteral("grid statement"));
        // The values follow the order of the two question marks, first day then last. Both
        // comparisons include their bound, so the range holds nine fortnight starts.
        q.addBindValue(Day(Fortnight(-4)));
        q.addBindValue(Day(Fortnight(4)));
        if (!q.exec())
            bench::Fail(kName, QStringLiteral("grid statement"));
        // The statement gives a row for each plan, so a site returns as often as it has plans: the
        // 30000 rows made by fill fold into 5000 model rows. The first hash finds the row already
        // made for a site, the second finds the column of a start date.
        QHash<long, int> sites;
        QHash<QDate, int> columns;
        // Column 0 holds the site's description. c = 0 puts Fortnight(-4) in column 1, c = 4 puts
        // the current one in column 5 and c = 8 puts Fortnight(4) in column 9.
        for (int c = 0; c < 9; ++c)
            columns.insert(Fortnight(c - 4), c + 1);
        model->setColumnCount(10);
        while (q.next()) {
            const long site = long(q.value(0).toLongLong());
            // The default is -1 because 0 is a valid row, that of the first site.
            int r = sites.value(site, -1);
            if (r < 0) {
                QList<QStandardItem*> cells;
                cells << new QStandardItem(q.value(2).toString() + "\nCIMASA: " + q.value(1).toString());
                // Every cell gets an item even when it stays empty; model->item would otherwise
                // return null for it and the setText below would fail.
                for (int c = 1; c < 10; ++c)
                    cells << new QStandardItem();
                r = model->rowCount();
                model->appendRow(cells);
                sites.insert(site, r);
            }
            // The outer join gives one row with a null plan for a site with nothing planned in the
            // range. Its model row has been made by now, so the site still appears, with empty
            // cells.
            if (q.value(3).isNull())
                continue;
            // A plan whose day is not one of the nine starts gets -1 and is left out, and column 0
            // is never overwritten.
            const int c = columns.value(q.value(4).toDateTime().date(), -1);
            if (c > 0)
                model->item(r, c)->setText(q.value(7).toString() + "\n" + q.value(8).toString());
        }
        view.viewport()->update();
        watch.Wait();
        seconds = t.nsecsElapsed() / 1e9;
        rows = model->rowCount();
    } else if (measure == "bookings") {
        QTableView view;
        view.resize(500, 600);
        auto* model = new QStandardItemModel(&view);
        view.setModel(model);
        view.show();
        QApplication::processEvents();
        PaintWatch watch(view.viewport(), kName);
        t.start();
        QSqlQuery q(db.Connection());
        q.setForwardOnly(true);
        const bool preparata = q.prepare(QStringLiteral(
            "SELECT MOV_ID, VOCE_ID, MEZZO_PUBB_ID, MEZZO_PUBB_DESCRIZIONE, QUANTITA_DA_EVADERE, "
            "SOGG_COMMERCIALE, SOGG_FATTURA_ID, SOGG_FATTURA_RAGIONE_SOCIALE, SOGG_PRENOTANTE_ID, "
            "SOGG_PRENOTANTE_RAGIONE_SOCIALE, DATA_QUATTORDICINA, NOTE1, NOTE2 "
            "FROM PRENOTAZIONI_IMPIANTO_IN_CORSO WHERE (DATA_QUATTORDICINA >= ?) AND "
            "(DATA_QUATTORDICINA <= ?) ORDER BY DATA_QUATTORDICINA, "
            "SOGG_PRENOTANTE_RAGIONE_SOCIALE, SOGG_PRENOTANTE_ID"));
        if (!preparata)
            bench::Fail(kName, QStringLiteral("bookings statement"));
        q.addBindValue(Day(Fortnight(-4)));
        q.addBindValue(Day(Fortnight(4)));
        if (!q.exec())
            bench::Fail(kName, QStringLiteral("bookings statement"));
        model->setColumnCount(8);
        while (q.next()) {
            // A line becomes as many entries as it has positions still to place: 10 gives entries
            // numbered 1 to 10, and 0 gives none. The 3000 lines of fill thus make 30000 model
            // rows.
            const int quantity = q.value(4).toInt();
            for (int n = 1; n <= quantity; ++n) {
                QList<QStandardItem*> cells;
                cells << new QStandardItem(QString::number(n)) << new QStandardItem(q.value(3).toString())
                      << new QStandardItem(q.value(10).toDate().toString(QStringLiteral("dd/MM/yyyy")))
                      << new QStandardItem(q.value(5).toString()) << new QStandardItem(q.value(9).toString())
                      << new QStandardItem(q.value(7).toString()) << new QStandardItem(q.value(11).toString())
                      << new QStandardItem(q.value(12).toString());
                model->appendRow(cells);
            }
        }
        view.viewport()->update();
        watch.Wait();
        seconds = t.nsecsElapsed() / 1e9;
        rows = model->rowCount();
    } else {
        // Takes the free site with the highest ID, which is 5000 on freshly filled data. Once an
        // insert for it is committed, the next search in that database moves on to 4999.
        QSqlQuery free(db.Connection());
        const bool letto = free.exec(QStringLiteral("SELECT FIRST 1 I.ID FROM IMPIANTO I WHERE NOT EXISTS (SELECT 1 FROM "
                                 "PIANIFICAZIONE_IMPIANTO P WHERE P.ID_IMPIANTO = I.ID AND "
                                 "P.DATA_INIZIO_QUATTORDICINA = '%1') ORDER BY I.ID DESC")
                      .arg(Fortnight(4).toString(Qt::ISODate)));
        if (!letto || !free.next())
            bench::Fail(kName, QStringLiteral("no free position"));
        const qlonglong site = free.value(0).toLongLong();
        // The number is copied out first, because finish discards the current row. Closing the
        // query here keeps the search out of the timed transaction.
        free.finish();
        t.start();
        // Opening the transaction, preparing both statements and committing all lie inside the
        // clock.
        db.BeginTrans();
        QSqlQuery q(db.Connection());
        const bool inserimento = q.prepare(QStringLiteral(
            "INSERT INTO PIANIFICAZIONE_IMPIANTO (ID, ID_IMPIANTO, DATA_INIZIO_QUATTORDICINA, "
            "ID_VOCE_MOVIMENTO_IMPIANTO, F_STATO) VALUES (GEN_ID(GEN_PIANIFICAZIONE_IMPIANTO_ID, 1), "
            "?, ?, 9, 1)"));
        if (!inserimento)
            bench::Fail(kName, QStringLiteral("bare insert"));
        q.addBindValue(site);
        q.addBindValue(Day(Fortnight(4)));
        if (!q.exec())
            bench::Fail(kName, QStringLiteral("bare insert"));
        QSqlQuery u(db.Connection());
        if (!u.prepare(QStringLiteral(
                "UPDATE VOCE_MOVIMENTO_IMPIANTO SET QUANTITA_DA_EVADERE = QUANTITA_DA_EVADERE - 1, "
                "QUANTITA_EVASA = QUANTITA_EVASA + 1 WHERE ID = ?")))
            bench::Fail(kName, QStringLiteral("bare update"));
        u.addBindValue(9);
        if (!u.exec() || u.numRowsAffected() != 1)
            bench::Fail(kName, QStringLiteral("bare update"));
        db.CommitTrans();
        seconds = t.nsecsElapsed() / 1e9;
        rows = q.numRowsAffected();
    }
    std::printf("%.6f %ld\n", seconds, rows);
    return 0;
}

// Rows are written in the order in which they refer to each other: companies, medium and state,
// then sites, movements with their lines, and plans last. The literal IDs tie them together:
// movements alternate between companies 6 and 8, and sites use medium 4 and state 3. Those two
// carry the flags that kGrid's WHERE asks for, so without them the grid would be empty.
void fill(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    for (const char* s : {
             "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (6, 'ROSSI SPA', 1)",
             "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (8, 'BIANCHI SRL', 1)",
             "INSERT INTO CAUSALE_MOVIMENTO_IMPIANTO (ID, DESCRIZIONE, MODELLO, F_QUANTITA_EVASA, "
             "F_QUANTITA_DA_EVADERE, F_PREZZO, F_STATO, F_MOVIMENTA_PRENOTAZIONI) "
             "VALUES (1, 'PRENOTAZIONE', 'pren.xml', 1, 1, 1, 1, 1)",
             "INSERT INTO MEZZO_PUBBLICITARIO (ID, DESCRIZIONE, F_QUATTORDICINA) VALUES (4, '6X3', 1)",
             "INSERT INTO STATO_IMPIANTO (ID, DESCRIZIONE, F_DISPONIBILE) VALUES (3, 'LIBERO', 1)",
         })
        bench::Exec(kName, db, QString::fromLatin1(s));
    // The blocks below count their days from this first fortnight. For plan P = 12345 the site is
    // MOD(12345, 5000) + 1 = 2346, the fortnight is 12345 / 5000 = 2 steps on, that is
    // Fortnight(-2), and the booking line is MOD(12345, 3000) + 1 = 346. The divisions must stay
    // integer ones.
    const QString first = Fortnight(-4).toString(Qt::ISODate);
    // The number in CIMASA is padded to five digits, so sorting it as text gives the same order as
    // the IDs: C00000 is site 1 and C04999 is site 5000.
    bench::Exec(kName, db,
                QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE S INTEGER = 0; BEGIN WHILE (S < %1) DO BEGIN "
                    "INSERT INTO IMPIANTO (ID, CIMASA, DESCRIZIONE_SINTETICA, ID_MEZZO_PUBBLICITARIO, "
                    "ID_STATO_IMPIANTO) VALUES (:S + 1, 'C' || LPAD(:S, 5, '0'), 'IMPIANTO ' || :S, 4, 3); "
                    "S = S + 1; END END")
                    .arg(kSites));
    // A movement of ten lines; the lines spread over the nine fortnights.
    bench::Exec(kName, db,
                QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE L INTEGER = 0; BEGIN WHILE (L < %1) DO BEGIN "
                    "IF (MOD(:L, 10) = 0) THEN INSERT INTO MOVIMENTO_IMPIANTO (ID, NUMERO, DATA, "
                    "ID_SOGGETTO_PRENOTANTE, ID_SOGGETTO_FATTURA, SOGGETTO_COMMERCIALE, ID_STATO_MOVIMENTO, "
                    "ID_SOCIETA, ID_CAUSALE_MOVIMENTO_IMPIANTO) VALUES (:L / 10 + 1, :L / 10 + 1, "
                    "DATE '%2', 6 + 2 * MOD(:L / 10, 2), 8, 'CLIENTE ' || MOD(:L / 10, 50), 1, 1, 1); "
                    "INSERT INTO VOCE_MOVIMENTO_IMPIANTO (ID, ID_MOVIMENTO_IMPIANTO, ID_MEZZO_PUBBLICITARIO, "
                    "QUANTITA, QUANTITA_DA_EVADERE, QUANTITA_EVASA, PREZZO, DATA_QUATTORDICINA, NOTE1) "
                    "VALUES (:L + 1, :L / 10 + 1, 4, %3, %3, 0, '12.50', "
                    "DATEADD(MOD(:L, 9) * 14 DAY TO DATE '%2'), 'riga ' || :L); L = L + 1; END END")
                    .arg(kLines)
                    .arg(first)
                    .arg(kPositions));
    // Six of the nine fortnights of every site planned; the last three free.
    bench::Exec(
        kName, db,
        QStringLiteral("EXECUTE BLOCK AS DECLARE P INTEGER = 0; BEGIN WHILE (P < %1) DO BEGIN "
                       "INSERT INTO PIANIFICAZIONE_IMPIANTO (ID, ID_IMPIANTO, DATA_INIZIO_QUATTORDICINA, "
                       "ID_VOCE_MOVIMENTO_IMPIANTO, F_STATO) VALUES (:P + 1, MOD(:P, %2) + 1, "
                       "DATEADD((:P / %2) * 14 DAY TO DATE '%3'), MOD(:P, %4) + 1, 1 + MOD(:P, 3)); "
                       "P = P + 1; END END")
            .arg(kPlans)
            .arg(kSites)
            .arg(first)
            .arg(kLines));
    // The rows above carry IDs of their own and leave the sequences untouched. Restarting all
    // three at 30010 puts them above the highest ID written, 30000 for the plans, so rows added
    // during the measures do not collide.
    for (const char* g :
         {"GEN_PIANIFICAZIONE_IMPIANTO_ID", "GEN_VOCE_MOVIMENTO_IMPIANTO_ID", "GEN_MOVIMENTO_IMPIANTO_ID"})
        bench::Exec(
            kName, db,
            QStringLiteral("ALTER SEQUENCE %1 RESTART WITH %2").arg(QString::fromLatin1(g)).arg(kPlans + 10));
}

} // namespace bench_planning

int main(int argc, char** argv) {
    using namespace bench_planning;
    // The measure names must match the texts compared in child; "occupy" is the one reached
    // through its last branch. The row counts are printed right after filling, which shows the
    // size of the data the times refer to.
    return bench::RunChildrenBench(
        argc, argv, kName, child,
        [](CDatabase& db) {
            fill(db);
            bench::PrintRow(db,
                            "SELECT (SELECT COUNT(*) FROM IMPIANTO), (SELECT COUNT(*) FROM PIANIFICAZIONE_IMPIANTO), "
                            "(SELECT COUNT(*) FROM VOCE_MOVIMENTO_IMPIANTO) FROM RDB$DATABASE",
                            {"sites", "plans", "lines"});
        },
        {"grid", "bookings", "occupy"});
}

// Two uses of the search views against bare Qt, on a database made from the program's schema,
// written by plain SQL: 100,000 fuel movements and 100,000 contracts of company 1, this year.
// The searches themselves (first rows, full load, memory) are measured by
// bench_search_first_rows. Each side runs in a child process of its own; the sides alternate,
// best of five:
//   fuel_focus_walk_vs_bare  the focus of the fuel movements moved down through 2,000 rows by
//                            the arrow key, each key handled; bare: the same keys in a
//                            QTableView showing a QSqlQueryModel on the same SELECT, every row
//                            fetched.
//   contract_select_all_vs_sum  every listed contract selected, until the totals pane shows the
//                            selected total; bare: the same amounts summed as Decimal.
// Arguments: none. Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "SearchViewBench.h"
#include "PaintWatch.h"
#include "contracts/search/CChildTotaleContratti.h"
#include "contracts/search/CViewRicercaContratto.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "fuel/search/CViewRicercaMovimentoCarburante.h"

#include <QApplication>
#include <QDate>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlError>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace bench_search_views {

const char* const kName = "bench_search_views";
// The walk starts at row 0 and must end at row kWalk, so kRows has to stay above kWalk: 2,000 keys
// need at least 2,001 listed rows.
constexpr int kRows = 100000;
constexpr int kWalk = 2000;

QDate today() {
    return QDate::currentDate();
}
QDateTime midnight(const QDate& day) {
    return QDateTime(day, QTime(0, 0));
}

// The statement each view's first search runs, and its values.
QString statement(const QString& measure, QVariantList& values) {
    // The values stand in the order of the two question marks, company first and year second. A
    // change to either WHERE clause has to keep this order, because they are bound by position.
    const int year = today().year();
    values = {qlonglong(1), qlonglong(year)};
    if (measure == "fuel_focus_walk")
        return QStringLiteral(
            "SELECT * FROM RICERCA_MOVIMENTO_CARBURANTE WHERE (SOC_ID = ?) AND (MC_ANNO = ?) "
            "ORDER BY MC_ANNO DESC, MC_DATA DESC, MC_ORA DESC");
    return QStringLiteral("SELECT * FROM CONTRATTO_COMPLETO WHERE (ID_SOCIETA = ?) AND (ANNO = ?) "
                          "ORDER BY ANNO DESC, SERIE DESC, NUMERO DESC, DATA_INIZIO DESC");
}

// Any name other than contract_select_all gives the fuel view here, whereas statement() falls back
// to the contract SELECT. A third measure therefore needs its own case in both functions, in
// listOf() and in the branches of child().
const CRuntimeClass* viewClass(const QString& measure) {
    if (measure == "contract_select_all")
        return RUNTIME_CLASS(CViewRicercaContratto);
    return RUNTIME_CLASS(CViewRicercaMovimentoCarburante);
}

CDorvoListCtrl& listOf(QWidget* view) {
    if (auto* v = dynamic_cast<CViewRicercaMovimentoCarburante*>(view))
        return v->GetList();
    if (auto* v = dynamic_cast<CViewRicercaContratto*>(view))
        return v->GetList();
    // No return follows, so this function relies on Fail ending the process for a view of neither
    // class.
    bench::Fail(kName, QStringLiteral("no view"));
}

// Runs one measurement in its own process. The arguments come by position: measure, side, database
// path, folder. Any side other than "window" takes the bare branch.
int child(const QStringList& a) {
    const QString measure = a[0], side = a[1], path = a[2], folder = a[3];
    CDatabase db;
    bench::OpenChildDatabase(path, folder, db);
    bench::SignInCompanyUser(db);
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1400, 900);
    main.show();
    double seconds = 0;
    int rows = 0;
    QElapsedTimer t;

    if (side == "window") {
        CMultiDocTemplateEx tmpl(1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CDorvoChildFrame),
                                 viewClass(measure));
        auto* view = bench::OpenSearchView<CDorvoSearchListFormView>(kName, tmpl, area, db);
        QApplication::processEvents();
        CDorvoListCtrl& list = listOf(view);
        view->OnRefresh();
        PaintWatch::Repaint(list.viewport(), kName);
        // The whole list is loaded before either clock starts, so fetching rows is not counted.
        // The bare side likewise reads its data before timing.
        list.EnsureAllRows();
        QApplication::processEvents();
        rows = list.GetItemCount();
        if (measure == "contract_select_all") {
            auto* contracts = dynamic_cast<CViewRicercaContratto*>(view);
            t.start();
            list.selectAll();
            // This stays inside the timed span because the totals pane has to show the selected
            // total before the clock stops. The check below fails the run if the total is not
            // there by then.
            QApplication::processEvents();
            seconds = t.nsecsElapsed() / 1e9;
            // With everything selected, the two totals must agree. The test against zero is needed
            // as well, since two totals that were never filled would also be equal.
            if (contracts->GetTotali()->GetTotaleSel() != contracts->GetTotali()->GetTotale() ||
                contracts->GetTotali()->GetTotale() == Decimal(0))
                bench::Fail(kName, QStringLiteral("the selected total is not the whole list's"));
        } else {
            list.setFocus();
            list.SelectItem(0, true);
            QApplication::processEvents();
            t.start();
            for (int i = 0; i < kWalk; ++i) {
                QTest::keyClick(&list, Qt::Key_Down);
                // Events are handled after each key, not once after the loop. Otherwise Qt could
                // merge the pending repaints of many steps into one, and the walk would look
                // cheaper than it is.
                QApplication::processEvents();
            }
            seconds = t.nsecsElapsed() / 1e9;
            // The search from -1 begins before the first row, so it gives the index of the focused
            // row. Starting at 0, with one row per key, that is exactly kWalk; a lost key or a
            // skipped row fails the run.
            if (list.GetNextItem(-1, LVNI_FOCUSED) != kWalk)
                bench::Fail(kName, QStringLiteral("the focus did not walk"));
        }
        // The views are closed while the template and the database, both local to this function,
        // still exist.
        area->closeAllSubWindows();
    } else {
        QVariantList values;
        const QString sql = statement(measure, values);
        if (measure == "contract_select_all") {
            QStringList amounts;
            QSqlQuery q(db.Connection());
            q.setForwardOnly(true);
            // The view's own SELECT is wrapped so that only IMPORTO is read, with the same filter
            // and the same bound values.
            if (!q.prepare(QStringLiteral("SELECT IMPORTO FROM (") + sql + QStringLiteral(")")))
                bench::Fail(kName, q.lastError().text());
            for (const QVariant& v : values)
                q.addBindValue(v);
            if (!q.exec())
                bench::Fail(kName, q.lastError().text());
            while (q.next())
                amounts << q.value(0).toString();
            rows = int(amounts.size());
            // The amounts are already in memory as text, so the clock covers turning each one into
            // a Decimal and adding it, without any database work.
            t.start();
            Decimal sum;
            for (const QString& a : amounts)
                sum += Decimal(a, 127);
            seconds = t.nsecsElapsed() / 1e9;
            if (sum == Decimal(0))
                bench::Fail(kName, QStringLiteral("no amounts"));
        } else {
            QTableView table;
            table.resize(1400, 900);
            // The table owns the model and deletes it when the branch ends.
            auto* model = new QSqlQueryModel(&table);
            bench::ReadIntoModel(kName, model, db, sql, values);
            table.setModel(model);
            table.show();
            PaintWatch::Repaint(table.viewport(), kName);
            rows = model->rowCount();
            table.setFocus();
            table.setCurrentIndex(model->index(0, 0));
            QApplication::processEvents();
            t.start();
            for (int i = 0; i < kWalk; ++i) {
                QTest::keyClick(&table, Qt::Key_Down);
                QApplication::processEvents();
            }
            seconds = t.nsecsElapsed() / 1e9;
            if (table.currentIndex().row() != kWalk)
                bench::Fail(kName, QStringLiteral("the bare focus did not walk"));
        }
    }
    // The child's result is this single line: seconds first, then the number of rows listed or
    // read.
    std::printf("%.6f %d\n", seconds, rows);
    return 0;
}

void fillTable(CDatabase& db, const QString& table, const QString& body) {
    bench::FillWithTriggersOff(kName, db, table, kRows, body);
}

void fill(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    const int year = today().year();
    const int days = today().dayOfYear(); // the days of this year up to today
    const QString day = today().toString(Qt::ISODate);
    // The movements and contracts below refer to these rows by ID (900, 1, 1 and 990001), so they
    // are inserted first.
    for (const char* s : {
             "INSERT INTO CAUSALE_MOVIMENTO_CARBURANTE (ID, DESCRIZIONE, F_QUANTITA, F_INVENTARIO, F_NUOVO, "
             "F_MODIFICA, F_VISUALIZZA, F_ELIMINA, TIPO_MOVIMENTO) VALUES (900, 'Carico', 1, 0, 1, 1, 1, 1, "
             "'CARICO')",
             "INSERT INTO TIPO_CONTRATTO (ID, DESCRIZIONE) VALUES (1, 'MANUTENZIONE')",
             "INSERT INTO STATO_CONTRATTO (ID, DESCRIZIONE) VALUES (1, 'ATTIVO')",
             "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (990001, 'Cliente contratti')",
         })
        bench::Exec(kName, db, QString::fromLatin1(s));
    // The rows are spread backwards from today over this year only, which keeps them within the
    // year both searches filter on. On day 60 the offsets run from 0 to 59, the last one being 1
    // January. On 1 January the divisor is 1, so every row falls on today.
    const QString when = QStringLiteral("DT = DATEADD(-MOD(:I, %1) DAY TO CAST('%2 10:30:00' AS TIMESTAMP)); ")
                             .arg(days)
                             .arg(day);
    // The arg(year) call applies only to the second literal; the placeholders in "when" were
    // filled earlier, so both texts can use %1.
    fillTable(db, QStringLiteral("MOVIMENTO_CARBURANTE"),
              when + QStringLiteral("INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ORA, ANNO, "
                                    "ID_CAUSALE_MOVIMENTO_CARBURANTE, ID_SOCIETA, ID_DEPOSITO) VALUES (:I + 1, "
                                    ":DT, :DT, %1, 900, 1, 1);")
                         .arg(year));
    // The amount is joined as text and repeats every 1,000 rows: :I = 0 gives 1.25 and :I = 1999
    // gives 1000.25. None is zero or negative, so a zero sum in child() means that no amounts were
    // read.
    fillTable(db, QStringLiteral("CONTRATTO"),
              when + QStringLiteral(
                         "INSERT INTO CONTRATTO (ID, SERIE, NUMERO, DESCRIZIONE, DATA_INIZIO, IMPORTO, ID_SOCIETA, "
                         "ID_AZIENDA, ID_TIPO_CONTRATTO, ID_STATO_CONTRATTO) VALUES (:I + 1, 'A', :I + 1, "
                         "'Contratto ' || :I, CAST(:DT AS DATE), (MOD(:I, 1000) + 1) || '.25', 1, 990001, 1, 1);"));
}

} // namespace bench_search_views

int main(int argc, char** argv) {
    using namespace bench_search_views;
    // Qt chooses its platform plugin while QApplication is being constructed, so this has to come
    // first.
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList args = app.arguments().mid(1);
    // value(0) gives an empty string when there are no arguments, so a plain start falls through
    // to the parent's part.
    if (args.value(0) == "--child")
        return child(args.mid(1));

    // The folder is deleted with this object, so it must outlive all the child runs that open the
    // database.
    QTemporaryDir dir;
    const QString path = bench::MakeChildrenDatabase(kName, dir, [](CDatabase& db) { fill(db); });
    // The ratios below read the results by position, so this order must match best[0] and best[1].
    const QStringList measures = {"fuel_focus_walk", "contract_select_all"};
    const std::vector<bench::WindowAndBare> best =
        bench::MeasureWindowAgainstBare(kName, measures, path, dir.path());
    // Window time over bare time: 0.50 s against 0.25 s prints 2.00, and a lower figure is better
    // for the view.
    std::printf("fuel_focus_walk_vs_bare: %.2f\n", best[0].window.seconds / best[0].bare.seconds);
    std::printf("contract_select_all_vs_sum: %.2f\n", best[1].window.seconds / best[1].bare.seconds);
    return 0;
}

// The payment-schedule windows against bare Qt on the same database: 20,000 schedules of five
// instalments each (100,000 instalments), company 1, half receivable and half payable.
//   instalment_list_vs_bare  CDlgListaScadenze loaded until painted vs the same SELECT through a
//                            QSqlQueryModel in a QTableView, every row fetched, painted
//   select_all_vs_sum        select all in that list with its total shown vs a bare Decimal sum
//                            of the same amounts
//   dialog_500_vs_load       a 500-instalment schedule opened in CDlgScadenzario until painted
//                            vs a plain read of its 500 instalments into a QSqlQueryModel in a
//                            QTableView, painted
//   schedule_list_vs_bare    CDlgListaScadenzari of one year loaded until painted vs the same
//                            SCADENZARIO_COMPLETO SELECT into a QSqlQueryModel, painted
//   partner_pane_vs_bare     CChildListaScadenzari of a partner with 2,000 schedules (every
//                            year) vs the same SELECT into a QSqlQueryModel, painted
// Best of five each; prints "name: value" lines, the ratios last.
#include "BenchDatabase.h"
#include "GuiBench.h"
#include "PaintWatch.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListCtrl.h"
#include "data/warehouse/CDomainScadenzario.h"
#include "warehouse/payments/schedules/CChildScadenzarioScadenze.h"
#include "warehouse/payments/schedules/CChildListaScadenzari.h"
#include "warehouse/payments/schedules/CDlgListaScadenzari.h"
#include "warehouse/payments/schedules/CDlgListaScadenze.h"
#include "warehouse/payments/schedules/CDlgScadenzario.h"

#include "platform/CClock.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kName = "bench_schedules";
// Instalment totals follow from these: 20000 * 5 = 100,000, plus the kBig instalments of the one
// large schedule, so the instalment list has to hold 100,500 rows.
constexpr int kSchedules = 20000;
constexpr int kPerSchedule = 5;
constexpr int kBig = 500;
// The sides of each comparison run one after the other in every round, and each time slot keeps
// its smallest value, so a round slowed by other load on the machine does not set a figure.
constexpr int kRounds = 5;

// Writes explicit IDs throughout, and main's row checks depend on them and on the counts. Changing
// a number here means changing the checks in main as well.
void Fill(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    bench::Exec(kName, db, QStringLiteral("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (1, 'Rossi', 1)"));
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; BEGIN "
                               "WHILE (I <= %1) DO BEGIN "
                               "INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, ID_SOGGETTO, IMPORTO_IMPONIBILE, "
                               "IMPORTO_IVA, F_ATTIVO, F_CHIUSO, ID_SOCIETA, NUMERO_SCADENZE) VALUES (:I, 'Scadenzario ' || :I, "
                               "DATEADD(DAY, MOD(:I, 700), TIMESTAMP '2025-01-01 00:00:00'), 1, '100', '22', "
                               "IIF(MOD(:I, 2) = 0, 1, -1), 0, 1, %2); K = 1; "
                               "WHILE (K <= %2) DO BEGIN "
                               "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, IMPORTO, "
                               "F_EVASA, NUMERO) VALUES ((:I - 1) * %2 + :K, :I, TIMESTAMP '2025-01-01 00:00:00', "
                               "DATEADD(DAY, MOD(:I * 7 + :K * 30, 900), TIMESTAMP '2025-01-01 00:00:00'), "
                               "CAST(CAST(MOD(:I * 13 + :K, 997) * 0.37 + 1 AS NUMERIC(18,2)) AS VARCHAR(30)), 0, :K); "
                               "K = K + 1; END I = I + 1; END END")
                    .arg(kSchedules)
                    .arg(kPerSchedule));
    // The large schedule takes ID 20001, the next after the loop's last, and its instalments
    // 1000001 to 1000500, clear of the 1 to 100000 already used. Its 500 instalments of '1' add up
    // to its taxable amount of '500' with no VAT. It has no partner, so no partner's list counts
    // it.
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE K INTEGER = 1; BEGIN "
                               "INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, IMPORTO_IMPONIBILE, IMPORTO_IVA, "
                               "F_ATTIVO, F_CHIUSO, ID_SOCIETA, NUMERO_SCADENZE) VALUES (%1, 'Grande', TIMESTAMP "
                               "'2025-01-01 00:00:00', '500', '0', 1, 0, 1, %2); "
                               "WHILE (K <= %2) DO BEGIN INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, "
                               "DATA_SCADENZA, IMPORTO, F_EVASA, NUMERO) VALUES (1000000 + :K, %1, TIMESTAMP "
                               "'2025-01-01 00:00:00', DATEADD(DAY, :K, TIMESTAMP '2025-01-01 00:00:00'), '1', 0, :K); "
                               "K = K + 1; END END")
                    .arg(kSchedules + 1)
                    .arg(kBig));
    // Every tenth schedule is of a second partner: 2,000 of them.
    bench::Exec(kName, db, QStringLiteral("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (2, 'Bianchi', 1)"));
    // Moves schedules 10, 20 and so on up to 20000 to partner 2, which makes 20000 / 10 = 2,000.
    // The large schedule, 20001, is not a multiple of ten and stays out, so the partner pane's
    // check can ask for exactly kSchedules / 10.
    bench::Exec(kName, db, QStringLiteral("UPDATE SCADENZARIO SET ID_SOGGETTO = 2 WHERE MOD(ID, 10) = 0"));
    // The rows above were written with their own IDs, without drawing on the sequences. Both
    // restart beyond the highest ID in use (20001 here, 1000500 for the instalments), so an ID
    // drawn later cannot collide with a filled row.
    bench::Exec(kName, db, QStringLiteral("ALTER SEQUENCE GEN_SCADENZARIO_ID RESTART WITH 30000"));
    bench::Exec(kName, db, QStringLiteral("ALTER SEQUENCE GEN_SCADENZA_ID RESTART WITH 2000000"));
}

// SCA_IMPORTO has to stay the third column: the bare sum in main reads it by position, as column
// 2. The single placeholder is the company.
const char* kBareSql =
    "SELECT SCA_DATA_SCADENZA, SCAD_DESCRIZIONE, SCA_IMPORTO, SCAD_RAGIONE_SOCIALE, SCA_TIPO_PAGAMENTO, "
    "SCA_DATA_REGISTRAZIONE, SCAD_DATA_MOVIMENTO, SCAD_F_ATTIVO FROM SCADENZA_COMPLETA WHERE ( SCAD_ID_SOCIETA = ? ) "
    "ORDER BY SCA_DATA_SCADENZA";

// Bare puts the condition in place of %1 and binds its values to the question marks in order, so
// one text serves both the list of a year and the partner's list.
const char* kBareScadenzari =
    "SELECT DATA_MOVIMENTO, SOGGETTO, DESCRIZIONE, IMPORTO_TOTALE, IMPORTO_IMPONIBILE, IMPORTO_IVA, CHIUSO, "
    "NUM_SCADENZE, PERC_SCADENZE_INEVASE, ID, F_ATTIVO FROM SCADENZARIO_COMPLETO WHERE %1 "
    "ORDER BY DATA_MOVIMENTO DESC, ID DESC";

// A negative slot means nothing has been measured yet, so the first time is taken as it is; a
// plain minimum would keep the -1 for ever. From -1, the times 0.8 and then 0.9 leave 0.8.
void best(double& slot, double t) {
    slot = slot < 0 ? t : std::min(slot, t);
}

// The bare side: the SELECT into a model shown in a table, painted; its row count.
int Bare(CDatabase& db, double& slot, const QString& where, const QVariantList& values) {
    // The table is shown and its events are handled before the clock starts, so opening an empty
    // window is not charged to the bare side. The window side of the two comparisons that use this
    // is prepared the same way.
    QTableView view;
    view.resize(1200, 900);
    view.show();
    QApplication::processEvents();
    QSqlQueryModel* model = nullptr;
    best(slot, bench::Seconds([&] {
             // The view owns the model and deletes it when the function ends; the row count
             // returned below is read before that.
             model = new QSqlQueryModel(&view);
             bench::ReadIntoModel(kName, model, db, QString::fromLatin1(kBareScadenzari).arg(where), values);
             view.setModel(model);
             PaintWatch::Repaint(view.viewport(), kName);
         }));
    // QSqlQueryModel counts the rows fetched so far, which can be fewer than the SELECT yields.
    // The comparisons in main therefore also show that ReadIntoModel brought every row in.
    return model->rowCount();
}

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    // Declared before db, so it is destroyed after it and the folder outlives the connection.
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenFilledRunDatabase(kName, dir, db, Fill);
    bench::SignInCompanyUser(db);
    // Progress goes to stderr, which leaves only the "name: value" lines on stdout.
    std::fprintf(stderr, "%s: filled\n", kName);

    // Times are in seconds, with -1 for not yet measured, as best expects; they become
    // milliseconds only when printed.
    double tList = -1, tBare = -1, tSelect = -1, tSum = -1, tDialog = -1, tLoad = -1;
    double tScadenzari = -1, tBareScadenzari = -1, tPane = -1, tBarePane = -1;
    int righeScadenzari = 0, righePane = 0;
    const int anno = CClock::Now().toLocalTime().date().year();
    int rows = 0;
    for (int round = 0; round < kRounds; ++round) {
        {
            // The block destroys this window before the bare side starts, so the two never share
            // the screen or the memory for their rows.
            CDlgListaScadenze list(nullptr, &db);
            list.SetIdSocieta(1);
            list.SetOperation(eOperationList);
            list.resize(1200, 900);
            list.show();
            QApplication::processEvents();
            // Only the load and the repaint are timed; the window is already on screen.
            best(tList, bench::Seconds([&] {
                     list.OnEventLoad();
                     PaintWatch::Repaint(list.List().viewport(), kName);
                 }));
            rows = list.List().GetItemCount();
            // Every schedule belongs to company 1, so all 100,500 instalments must be listed. A
            // short list would be fast and would spoil the ratio.
            if (rows != kSchedules * kPerSchedule + kBig)
                bench::Fail(kName, QStringLiteral("the list holds %1 rows").arg(rows));
            // Events are handled inside the timing, so work that the selection leaves in the event
            // queue is counted too.
            best(tSelect, bench::Seconds([&] {
                     list.List().SelectAllItems();
                     QApplication::processEvents();
                 }));
            // With every row selected, the two totals must agree; this catches a selection that
            // was quick because it missed rows.
            if (!(list.GetTotaleSelezionato() == list.GetTotale()))
                bench::Fail(kName, QStringLiteral("the selected total is not the list's"));
        }
        {
            QTableView view;
            view.resize(1200, 900);
            view.show();
            QApplication::processEvents();
            QSqlQueryModel* model = nullptr;
            best(tBare, bench::Seconds([&] {
                     model = new QSqlQueryModel(&view);
                     bench::ReadIntoModel(kName, model, db, QString::fromLatin1(kBareSql), {qlonglong(1)});
                     view.setModel(model);
                     PaintWatch::Repaint(view.viewport(), kName);
                 }));
            if (model->rowCount() != rows)
                bench::Fail(kName, QStringLiteral("the bare side read %1 rows").arg(model->rowCount()));
            // The amounts are copied out as text before the clock starts, so the bare sum pays for
            // parsing and adding but not for reading the model.
            QList<QString> importi;
            for (int r = 0; r < model->rowCount(); ++r)
                importi << model->index(r, 2).data().toString();
            best(tSum, bench::Seconds([&] {
                     Decimal totale(0);
                     for (const QString& i : importi)
                         totale += Decimal(i, 127);
                     // Testing the total gives the loop's result a use and stops the run if
                     // nothing was added up.
                     if (totale.IsZero())
                         bench::Fail(kName, QStringLiteral("no sum"));
                 }));
        }
        {
            // The plain way: the schedule's instalments read by one prepared SELECT into a
            // QSqlQueryModel shown in a QTableView, painted.
            QTableView view;
            // The same size as the dialog it is compared with, so both paint a similar area.
            view.resize(1000, 800);
            view.show();
            QApplication::processEvents();
            QSqlQueryModel* model = nullptr;
            best(tLoad, bench::Seconds([&] {
                     model = new QSqlQueryModel(&view);
                     bench::ReadIntoModel(
                         kName, model, db,
                         QStringLiteral("SELECT ID, NUMERO, DATA_SCADENZA, IMPORTO, NOTA, F_EVASA "
                                        "FROM SCADENZA WHERE ID_SCADENZARIO = ? ORDER BY NUMERO"),
                         {qlonglong(kSchedules + 1)});
                     view.setModel(model);
                     PaintWatch::Repaint(view.viewport(), kName);
                 }));
            if (model->rowCount() != kBig)
                bench::Fail(kName,
                            QStringLiteral("the plain read has %1 instalments").arg(model->rowCount()));
        }
        // Unlike the list measures, this one times everything: loading the schedule, building and
        // showing the dialog, painting it, and the row check. The dialog and the domain object are
        // locals of the timed function, so destroying them counts as well.
        best(tDialog, bench::Seconds([&] {
                 CDomainScadenzario s(&db);
                 // The ID tells DB_Load which schedule to read, so it is set first.
                 s.Set_ID(kSchedules + 1);
                 s.DB_Load();
                 CDlgScadenzario dlg(nullptr, &db, s);
                 dlg.SetOperation(eOperationModify);
                 dlg.resize(1000, 800);
                 dlg.show();
                 PaintWatch::Repaint(dlg.Scadenze()->m_list->viewport(), kName);
                 if (dlg.Scadenze()->m_list->GetItemCount() != kBig)
                     bench::Fail(kName, QStringLiteral("the dialog shows the wrong rows"));
             }));
        {
            CDlgListaScadenzari list(nullptr, &db);
            list.SetOperation(eOperationList);
            list.resize(1200, 900);
            list.show();
            QApplication::processEvents();
            best(tScadenzari, bench::Seconds([&] {
                     list.OnEventLoad();
                     PaintWatch::Repaint(list.List().viewport(), kName);
                 }));
            // Kept outside the block because the bare side is compared with it after the window is
            // gone.
            righeScadenzari = list.List().GetItemCount();
        }
        // Bare both takes the time and returns the count. Its values follow the order of the
        // question marks, company and then year.
        if (Bare(db, tBareScadenzari, QStringLiteral("( SOC_ID = ? ) AND ( ANNO = ? )"), {qlonglong(1), anno}) !=
            righeScadenzari)
            bench::Fail(kName, QStringLiteral("the schedule list holds %1 rows").arg(righeScadenzari));
        {
            // Declared before the pane on purpose: the pane is destroyed first and leaves its
            // parent, so the host does not try to delete a child that lives on the stack.
            QWidget host;
            host.resize(1200, 900);
            CChildListaScadenzari pane(nullptr, nullptr);
            pane.SetDatabase(&db);
            pane.SetIdAzienda(2);
            pane.Create(CChildListaScadenzari::IDD, &host);
            pane.resize(1200, 900);
            host.show();
            // Has to come before the load, since the bare condition for this pane names no year.
            pane.m_comboAnno->setCurrentIndex(0); // every year
            QApplication::processEvents();
            best(tPane, bench::Seconds([&] {
                     pane.OnEventLoad();
                     PaintWatch::Repaint(pane.m_List->viewport(), kName);
                 }));
            righePane = pane.m_List->GetItemCount();
        }
        // Bare stands first in the condition, so it runs and is timed in every round. The second
        // test compares with the filled 2,000, which catches both sides being wrong by the same
        // amount.
        if (Bare(db, tBarePane, QStringLiteral("( SOC_ID = ? ) AND ( ID_SOGGETTO = ? )"), {qlonglong(1), qlonglong(2)}) !=
                righePane ||
            righePane != kSchedules / 10)
            bench::Fail(kName, QStringLiteral("the partner pane holds %1 rows").arg(righePane));
        std::fprintf(stderr, "%s: round %d\n", kName, round);
    }
    db.Close();
    std::printf("instalments: %d\n", rows);
    std::printf("list_ms: %.1f\n", tList * 1000);
    std::printf("bare_ms: %.1f\n", tBare * 1000);
    std::printf("select_all_ms: %.1f\n", tSelect * 1000);
    std::printf("sum_ms: %.1f\n", tSum * 1000);
    std::printf("dialog_ms: %.1f\n", tDialog * 1000);
    std::printf("load_ms: %.1f\n", tLoad * 1000);
    std::printf("schedules_of_the_year: %d\n", righeScadenzari);
    std::printf("schedule_list_ms: %.1f\n", tScadenzari * 1000);
    std::printf("schedule_bare_ms: %.1f\n", tBareScadenzari * 1000);
    std::printf("partner_schedules: %d\n", righePane);
    std::printf("partner_pane_ms: %.1f\n", tPane * 1000);
    std::printf("partner_bare_ms: %.1f\n", tBarePane * 1000);
    // Each ratio divides the best window time by the best bare time, which may come from different
    // rounds. Above 1 the window is slower: 300 ms against 200 ms prints 1.50.
    std::printf("instalment_list_vs_bare: %.2f\n", tList / tBare);
    std::printf("select_all_vs_sum: %.2f\n", tSelect / tSum);
    std::printf("dialog_500_vs_load: %.2f\n", tDialog / tLoad);
    std::printf("schedule_list_vs_bare: %.2f\n", tScadenzari / tBareScadenzari);
    std::printf("partner_pane_vs_bare: %.2f\n", tPane / tBarePane);
    return 0;
}

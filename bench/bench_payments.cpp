// The payments against bare Qt, same database, same run: 100,000 payments and 200,000
// instalments.
//   payment_list_vs_bare  CDlgListaEffetti with "dal" unchecked, until its first screenful is
//                         painted, vs a QSqlQueryModel on the same EFFETTO_COMPLETO SELECT in a
//                         QTableView, its first rows painted
//   payment_list_all_vs_bare  the same list until every row is in and painted, vs the same
//                         model with every row fetched, painted
//   close_500_vs_bare     storing a payment that settles 500 instalments (links, closing, cash
//                         entry) with CProcessInserisciEffetto vs the same rows written by bare
//                         prepared statements in one transaction
// Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "GuiBench.h"
#include "PaintWatch.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "platform/CDatabase.h"
#include "data/warehouse/CDomainScadenzario.h"
#include "warehouse/payments/bills/CDlgListaEffetti.h"
#include "warehouse/payments/bills/CProcessInserisciEffetto.h"
#include <QCheckBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Times an application's payment dialog and payment-closing process against plain Qt SQL doing the
// same work on one generated database. main fills the database once, then runs five rounds; each
// round reads the list through the dialog and through a bare query model, then settles one
// schedule with the process and another with bareClose. Each timing keeps its lowest value over
// the rounds, and the ratios are taken from those. Rounds depend on fixed ids that fill creates
// and payment and bareClose reuse. A failed step or a row count that differs between the two sides
// ends the run through fail.
constexpr const char* kName = "bench_payments";
constexpr int kPayments = 100000;
constexpr int kInstalments = 200000;
constexpr int kSettled = 500;

[[noreturn]] void fail(const QString& what) {
    bench::Fail(kName, what);
}

// The ids set here are repeated as literals elsewhere: payment type 2, account 1 and party 6
// appear in payment() and in the statements of bareClose, so a change here has to be made there
// too. Parent rows go in before the schedules, instalments and payments that refer to them.
void fill(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    bench::Exec(kName, db, "UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (2, 'Bonifico') MATCHING (ID)");
    bench::Exec(kName, db, "INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA) VALUES (1, 'Cassa', 1)");
    bench::Exec(kName, db, "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (6, 'Rossi Spa', 1)");
    // 400 schedules of 500 instalments each.
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE S INTEGER = 1; DECLARE I INTEGER; BEGIN "
                               "WHILE (S <= %1) DO BEGIN "
                               "INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, ID_SOGGETTO, F_ATTIVO, "
                               "F_CHIUSO, ID_SOCIETA, NUMERO_SCADENZE) VALUES (:S, 'Fattura ' || :S, "
                               "TIMESTAMP '2026-01-01 00:00:00', 6, 1, 0, 1, %2); I = 1; "
                               "WHILE (I <= %2) DO BEGIN "
                               "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, IMPORTO, "
                               "NOTA, F_EVASA, NUMERO) VALUES ((:S - 1) * %2 + :I, :S, TIMESTAMP '2026-01-01 00:00:00', "
                               "DATEADD(:I DAY TO TIMESTAMP '2026-01-01 00:00:00'), '10', '', 0, :I); I = I + 1; END "
                               "S = S + 1; END END")
                    .arg(kInstalments / kSettled)
                    .arg(kSettled));
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                               "INSERT INTO EFFETTO (ID, ID_SOCIETA, IMPORTO, F_ATTIVO, DATA_REGISTRAZIONE, "
                               "DATA_EFFETTO, ID_SOGGETTO, ID_TIPO_EFFETTO, ID_CONTO, F_CHIUDI_SCADENZE, "
                               "F_REG_GIORNALE_CASSA) VALUES (:I, 1, '10', 1, DATEADD(-MOD(:I, 700) DAY TO "
                               "TIMESTAMP '2026-03-01 00:00:00'), DATEADD(-MOD(:I, 700) DAY TO TIMESTAMP "
                               "'2026-03-01 00:00:00'), 6, 2, 1, 0, 0); "
                               "INSERT INTO EFFETTO_SCADENZA (ID_EFFETTO, ID_SCADENZA) VALUES (:I, :I); "
                               "INSERT INTO EFFETTO_SCADENZA (ID_EFFETTO, ID_SCADENZA) VALUES (:I, :I + %1); "
                               "I = I + 1; END END")
                    .arg(kPayments));
    // The payments above were inserted with explicit ids 1 to 100000, which does not advance the
    // sequence. Restarting it at 100010 keeps keys drawn from it clear of those rows.
    bench::Exec(kName, db, QStringLiteral("ALTER SEQUENCE GEN_EFFETTO_ID RESTART WITH %1").arg(kPayments + 10));
}

// The schedule whose instalments a round settles, opened again.
void reopen(CDatabase& db, int schedule) {
    // Only the two flags go back. The payments, links and cash entries stored by the round stay,
    // and so do the payment date and type on the instalments, so the tables keep growing from
    // round to round.
    bench::Exec(kName, db, QStringLiteral("UPDATE SCADENZA SET F_EVASA = 0 WHERE ID_SCADENZARIO = %1").arg(schedule));
    bench::Exec(kName, db, QStringLiteral("UPDATE SCADENZARIO SET F_CHIUSO = 0 WHERE ID = %1").arg(schedule));
}

// Run outside the clock after either side has stored its payment, so a fast time cannot come from
// work left undone. It wants the schedule flagged closed and exactly kSettled of its instalments
// settled; a missing schedule fails as well, because next() finds no row.
void checkClosed(CDatabase& db, int schedule) {
    QSqlQuery q(db.Connection());
    if (!q.exec(QStringLiteral("SELECT F_CHIUSO, (SELECT COUNT(*) FROM SCADENZA WHERE F_EVASA = 1 AND "
                               "ID_SCADENZARIO = %1) FROM SCADENZARIO WHERE ID = %1")
                    .arg(schedule)) ||
        !q.next() || q.value(0).toInt() != 1 || q.value(1).toInt() != kSettled)
        fail(QStringLiteral("schedule %1 not closed").arg(schedule));
}

// Builds the payment in memory only; storing it is the measured work. Both sides get their payment
// from here, so the reading of the instalments stays out of both times.
CDomainEffetto payment(CDatabase& db, int schedule) {
    CDomainEffetto e(&db);
    e.Set_ID_SOCIETA(1);
    e.Set_F_ATTIVO(1);
    // Equals the sum of the schedule's instalments, each filled with '10': 500 * 10 = 5000.
    e.Set_IMPORTO(Decimal(qlonglong(kSettled * 10)));
    e.Set_ID_TIPO_EFFETTO(2);
    e.Set_ID_CONTO(1);
    e.Set_ID_SOGGETTO(6);
    e.Set_F_CHIUDI_SCADENZE(1);
    e.Set_F_REG_GIORNALE_CASSA(1);
    CDomainScadenzario s(&db);
    // The id is all that is set on the schedule before its instalments are loaded; its other
    // fields are not read here.
    s.Set_ID(schedule);
    if (!s.DB_Load_SCADENZE())
        fail("instalments not read");
    e.SCADENZE_Set(s.SCADENZE_Get());
    return e;
}

// Expects at least one instalment and all of them from a single schedule, since only the first
// one's schedule is checked for closing. The preparing of the statements and the commit lie inside
// the measured time. Failures need no rollback here because fail does not return.
void bareClose(CDatabase& db, const CDomainEffetto& e) {
    QSqlDatabase c = db.Connection();
    if (!c.transaction())
        fail("transaction");
    QSqlQuery id(c), row(c), link(c), inst(c), open(c), sched(c), entry(c);
    if (!id.prepare("EXECUTE PROCEDURE GET_ID_EFFETTO") ||
        !row.prepare("INSERT INTO EFFETTO (ID, ID_SOCIETA, IMPORTO, F_ATTIVO, DATA_REGISTRAZIONE, DATA_EFFETTO, "
                     "ID_SOGGETTO, ID_TIPO_EFFETTO, ID_CONTO, NOTE, F_CHIUDI_SCADENZE, F_REG_GIORNALE_CASSA) "
                     "VALUES (?, 1, ?, 1, ?, ?, 6, 2, 1, '', 1, 1)") ||
        !link.prepare("INSERT INTO EFFETTO_SCADENZA (ID_EFFETTO, ID_SCADENZA) VALUES (?, ?)") ||
        !inst.prepare("UPDATE SCADENZA SET F_EVASA = 1, ID_TIPO_PAGAMENTO = 2, NOTA = ?, DATA_PAGAMENTO = ? "
                      "WHERE ID = ?") ||
        !open.prepare("SELECT COUNT(*) FROM SCADENZA WHERE F_EVASA = 0 AND ID_SCADENZARIO = ?") ||
        !sched.prepare("UPDATE SCADENZARIO SET F_CHIUSO = 1 WHERE ID = ?") ||
        !entry.prepare("INSERT INTO VOCE_GIORNALE_CASSA (DATA, DESCRIZIONE, IMPORTO, F_ATTIVO, ID_TIPO_PAGAMENTO, "
                       "ID_SOGGETTO, ID_SOCIETA, ID_CONTO, NOTA, ANNO, ID_EFFETTO) VALUES (?, ?, ?, 1, 2, 6, 1, 1, "
                       "'', ?, ?)"))
        fail("prepare");
    // The procedure hands the new key back as a result row, so next() is needed before the value
    // can be read. The key is fetched first because the payment, its links and the cash entry all
    // carry it.
    if (!id.exec() || !id.next())
        fail("key");
    const qlonglong key = id.value(0).toLongLong();
    // One moment serves as registration date, effect date, payment date of each instalment and
    // date of the cash entry.
    const QDateTime when = e.Get_DATA_EFFETTO().ToQDateTime();
    row.bindValue(0, key);
    row.bindValue(1, e.Get_IMPORTO().ToStoredString());
    row.bindValue(2, when);
    row.bindValue(3, when);
    if (!row.exec())
        fail("payment: " + row.lastError().text());
    QString text;
    // The two prepared statements are run again with new values for each instalment, 1000
    // executions for 500 instalments, while the text of the cash entry is gathered along the way.
    for (int i = 0; i < e.SCADENZE_GetSize(); ++i) {
        const CDomainScadenza& s = e.SCADENZE_GetAt(i);
        link.bindValue(0, key);
        link.bindValue(1, qlonglong(s.Get_ID()));
        inst.bindValue(0, s.Get_NOTA());
        inst.bindValue(1, when);
        inst.bindValue(2, qlonglong(s.Get_ID()));
        if (!link.exec() || !inst.exec())
            fail("instalment");
        text += s.Get_DESCRIZIONE_SCADENZARIO() + " [sc. " + s.Get_DATA_SCADENZA().Format("%d/%m/%Y") + "]\r\n";
    }
    const qlonglong schedule = e.SCADENZE_GetAt(0).Get_ID_SCADENZARIO();
    // The count runs in the same transaction, so it already sees the updates made above. With all
    // 500 instalments settled it returns 0 and the schedule is closed; with one still open the
    // schedule would stay open.
    open.bindValue(0, schedule);
    if (!open.exec() || !open.next())
        fail("open instalments");
    if (open.value(0).toInt() == 0) {
        sched.bindValue(0, schedule);
        if (!sched.exec())
            fail("schedule");
    }
    // Releases the result of the count, of which only one row was fetched, before the transaction
    // is committed.
    open.finish();
    entry.bindValue(0, when);
    // The cut is reached in practice: even with an empty description a line takes 19 characters
    // with its line end, so 500 lines make at least 9500.
    entry.bindValue(1, text.left(2000));
    entry.bindValue(2, e.Get_IMPORTO().ToStoredString());
    entry.bindValue(3, when.date().year());
    entry.bindValue(4, key);
    if (!entry.exec())
        fail("entry: " + entry.lastError().text());
    if (!c.commit())
        fail("commit");
}

// The three placeholders are bound by position in main: company 1, the day after the last one
// wanted, and active 1. The date limit is exclusive, so 11 March at midnight takes in everything
// up to the end of 10 March.
const char* kListSql =
    "SELECT ID, DATA_REGISTRAZIONE, DATA_EFFETTO, NUM_SCADENZE, TIPO_EFFETTO, IMPORTO, DESCRIZIONE_CONTO, SOGGETTO "
    "FROM EFFETTO_COMPLETO WHERE ( ID_SOCIETA = ? ) AND ( DATA_EFFETTO < ? ) AND ( F_ATTIVO = ? ) "
    "ORDER BY DATA_EFFETTO DESC";

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenFilledRunDatabase(kName, dir, db, fill);
    bench::SignInCompanyUser(db);
    std::fprintf(stderr, "%s: filled\n", kName);

    double tList = -1, tListAll = -1, tBareFirst = -1, tBareList = -1, tClose = -1, tBareClose = -1;
    // A negative slot means nothing measured yet, so the first time is taken as it is and later
    // ones only if lower: 12, 9, 11 leaves 9.
    auto best = [](double& slot, double t) { slot = slot < 0 ? t : std::min(slot, t); };
    int listRows = 0, listAllRows = 0, bareRows = 0;
    for (int round = 0; round < 5; ++round) {
        {
            CDlgListaEffetti list(nullptr, &db);
            list.SetOperation(eOperationList);
            list.SetTipo(1);
            // Keeps the dialog from loading as it opens, so that the first read falls inside the
            // timed block below.
            list.SetLoadOnInitDialog(false);
            list.resize(1200, 900);
            list.show();
            QApplication::processEvents();
            best(tList, bench::Seconds([&] {
                     list.m_chkDa->setChecked(false);
                     list.OnEventLoad();
                     PaintWatch::Repaint(list.List().viewport(), kName);
                 }));
            // Overwritten in each round and taken right after the first paint, so the printed
            // list_rows comes from the last round, whereas list_all_rows comes from the first.
            listRows = list.List().GetItemCount();
            // Like for like with the bare read: the list until every row is in (the rest
            // read from the event loop, as the window reads it), painted.
            best(tListAll, bench::Seconds([&] {
                     list.OnEventLoad();
                     // The remaining rows arrive through the event loop, so it has to be kept
                     // turning here; a plain wait would never see the reading end. Each pass
                     // handles events for at most about 5 ms before the state is checked again.
                     while (list.List().IsReading())
                         QApplication::processEvents(QEventLoop::AllEvents, 5);
                     PaintWatch::Repaint(list.List().viewport(), kName);
                 }));
            // Counted in the first round: later rounds see the payments the closing rounds add.
            if (round == 0)
                listAllRows = list.List().GetItemCount();
        }
        {
            // The bare side like the list: a QSqlQueryModel on the same SELECT in a QTableView,
            // its first rows painted, then a read of every row painted.
            QTableView view;
            // Same size as the dialog, so that both sides have a comparable area to paint.
            view.resize(1200, 900);
            view.show();
            QApplication::processEvents();
            QSqlQueryModel* model = nullptr;
            best(tBareFirst, bench::Seconds([&] {
                     model = new QSqlQueryModel(&view);
                     // The closing 0 is what limits this read to the first rows; the full read
                     // further down leaves that argument out.
                     bench::ReadIntoModel(
                         kName, model, db, QString::fromLatin1(kListSql),
                         {qlonglong(1), QDateTime(QDate(2026, 3, 11), QTime()), qlonglong(1)}, 0);
                     view.setModel(model);
                     PaintWatch::Repaint(view.viewport(), kName);
                 }));
            // Like the list's, a read of its own until every row is in.
            best(tBareList, bench::Seconds([&] {
                     // setModel does not delete the model it replaces. Both models are children of
                     // the view and are destroyed with it at the end of the block.
                     model = new QSqlQueryModel(&view);
                     bench::ReadIntoModel(
                         kName, model, db, QString::fromLatin1(kListSql),
                         {qlonglong(1), QDateTime(QDate(2026, 3, 11), QTime()), qlonglong(1)});
                     view.setModel(model);
                     PaintWatch::Repaint(view.viewport(), kName);
                 }));
            if (round == 0)
                bareRows = model->rowCount();
        }
        // Each round settles two schedules of its own, 1 and 2 in round 0 up to 9 and 10 in round
        // 4, so neither side meets instalments that the other has just settled.
        const int first = 1 + round * 2, second = 2 + round * 2;
        CDomainEffetto e = payment(db, first);
        best(tClose, bench::Seconds([&] {
                 CProcessInserisciEffetto p(nullptr, &db);
                 // The copy into the process object is part of the measured time, as is creating
                 // that object.
                 p.m_effetto = e;
                 if (!p.Registra())
                     fail("payment not stored");
             }));
        checkClosed(db, first);
        const CDomainEffetto b = payment(db, second);
        best(tBareClose, bench::Seconds([&] { bareClose(db, b); }));
        checkClosed(db, second);
        reopen(db, first);
        reopen(db, second);
        // Shows the best times so far, not those of this round alone. It goes to stderr, which
        // leaves stdout to the name and value lines.
        std::fprintf(stderr, "%s: round %d: %.0f %.0f %.0f %.0f ms\n", kName, round, tList * 1000, tBareList * 1000,
                     tClose * 1000, tBareClose * 1000);
    }
    // Both counts date from round 0, before any closing had added payments, so they must agree; a
    // difference would mean the two sides read different sets of rows and the list ratios would
    // not compare like with like.
    if (listAllRows != bareRows)
        fail(QStringLiteral("the list holds %1 rows, the bare read %2").arg(listAllRows).arg(bareRows));
    db.Close();
    std::printf("payments: %d\n", kPayments);
    std::printf("instalments: %d\n", kInstalments);
    std::printf("list_rows: %d\n", listRows);
    std::printf("list_all_rows: %d\n", listAllRows);
    std::printf("bare_rows: %d\n", bareRows);
    std::printf("payment_list_ms: %.1f\n", tList * 1000);
    std::printf("payment_list_all_ms: %.1f\n", tListAll * 1000);
    std::printf("bare_first_ms: %.1f\n", tBareFirst * 1000);
    std::printf("bare_list_ms: %.1f\n", tBareList * 1000);
    std::printf("close_500_ms: %.1f\n", tClose * 1000);
    std::printf("bare_close_500_ms: %.1f\n", tBareClose * 1000);
    // Program time over bare time: 300 ms against 200 ms prints 1.50, and a value below 1 means
    // the program was faster.
    std::printf("payment_list_vs_bare: %.2f\n", tList / tBareFirst);
    std::printf("payment_list_all_vs_bare: %.2f\n", tListAll / tBareList);
    std::printf("close_500_vs_bare: %.2f\n", tClose / tBareClose);
    return 0;
}

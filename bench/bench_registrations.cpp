// A double-entry registration of 1,000 lines against bare Qt, in the same run, on an embedded
// database made from the shipped schema (a chart of 1,000 accounts, one line on each):
//   save   the registration form's save path (its OK: the lines read from its list, the
//          checks, the number taken and the registration with its lines written in one
//          transaction); bare: prepared inserts of the same header and lines in one
//          transaction through QSqlQuery.
//   open   the form opened in modify mode, from showing it until its lines are painted; bare:
//          a QSqlQuery reading the same lines into a QStandardItemModel shown in a QTableView
//          until painted.
// Interleaved (each side first in turn), the best of each. Prints "name: value" lines, the
// ratios last.
#include "BenchDatabase.h"
#include "PaintWatch.h"
#include "accounting/registrations/CDlgArticoloPartitaDoppia.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "framework/dialogs/EDorvoWindowOperation.h"
#include "platform/CDatabase.h"
#include "platform/CRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const char* const kName = "bench_registrations";
constexpr int kLines = 1000;
constexpr int kRuns = 5;
// The chart's id, which must agree with the PIANO_DEI_CONTI row inserted in main.
constexpr long kPiano = 1;

// The form holding kLines lines, one per account, alternately in debit and in credit.
std::unique_ptr<CDlgArticoloPartitaDoppia> filledForm(CDatabase& db) {
    auto form = std::make_unique<CDlgArticoloPartitaDoppia>(nullptr, &db);
    form->SetOperation(eOperationInsert);
    form->SetIdSocieta(1);
    form->SetIdPianoDeiConti(kPiano);
    form->show();
    CDorvoListEditableCtrl& list = *form->m_List;
    // Repainting is held off while the lines go in, since the form is already visible, and is
    // turned on again before the form is handed back.
    list.SetRedraw(false);
    for (int i = 0; i < kLines; ++i) {
        const int row = list.InsertItem(i, QStringLiteral("01.%1").arg(i, 4, 10, QLatin1Char('0')));
        list.SetItemText(row, CDlgArticoloPartitaDoppia::eColConto,
                         QStringLiteral("01.%1 Conto %2").arg(i, 4, 10, QLatin1Char('0')).arg(i));
        list.SetItemData(row, CDlgArticoloPartitaDoppia::eColConto, DWORD(i + 1));
        // Even lines are debits and odd lines credits, 500 of each at 12.34, so both sides total
        // 6170.00 and the registration balances.
        list.SetItemText(row, CDlgArticoloPartitaDoppia::eColDare, i % 2 ? "0.00" : "12.34");
        list.SetItemText(row, CDlgArticoloPartitaDoppia::eColAvere, i % 2 ? "12.34" : "0.00");
    }
    list.SetRedraw(true);
    return form;
}

// The form's OK; the registration's id.
double saveForm(CDatabase& db, long* id) {
    auto form = filledForm(db);
    // Only the OK is timed; building and filling the form happens before the clock starts, because
    // the bare side has no counterpart for it.
    const double took = bench::Seconds([&] { form->OnOK(); });
    *id = form->GetId();
    // A save counts as done only if the form has an id and has closed itself; a form still visible
    // means the OK was refused.
    if (*id <= 0 || form->isVisible())
        bench::Fail(kName, QStringLiteral("the form did not save"));
    form.reset();
    QApplication::processEvents();
    return took;
}

// Does the form's database work by hand in one transaction: a key from the generator, the next
// number for the company and year, the header, then the lines. Each call leaves another
// registration behind, as each saved form does, so the tables grow during the run.
double saveBare(CDatabase& db) {
    QSqlDatabase connection = db.Connection();
    QElapsedTimer timer;
    timer.start();
    if (!connection.transaction())
        bench::Fail(kName, QStringLiteral("bare: no transaction"));
    QSqlQuery key(connection);
    // RDB$DATABASE holds exactly one row, so the generator advances once and yields a single key.
    if (!key.exec("SELECT NEXT VALUE FOR GEN_ARTICOLO_PARTITA_DOPPIA_ID FROM RDB$DATABASE") || !key.next())
        bench::Fail(kName, QStringLiteral("bare: no key"));
    const qlonglong id = key.value(0).toLongLong();
    key.finish();
    QSqlQuery numero(connection);
    numero.prepare("SELECT MAX(NUMERO) FROM ARTICOLO_PARTITA_DOPPIA WHERE ID_SOCIETA = ? AND ANNO = ?");
    numero.addBindValue(qlonglong(1));
    numero.addBindValue(qlonglong(2030));
    if (!numero.exec() || !numero.next())
        bench::Fail(kName, QStringLiteral("bare: no number"));
    // MAX over no rows still returns one row, holding NULL, which converts to 0; the first
    // registration of a year therefore gets number 1.
    const qlonglong n = numero.value(0).toLongLong() + 1;
    numero.finish();
    QSqlQuery header(connection);
    header.prepare(
        "INSERT INTO ARTICOLO_PARTITA_DOPPIA (ID, NUMERO, DATA, DESCRIZIONE, IMPORTO, ANNO, ID_SOCIETA, "
        "ID_PIANO_DEI_CONTI, F_TIPO_REGISTRAZIONE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The values follow the order of the column list above, since the placeholders are positional.
    // The amount is the total of one side of the lines, 500 * 12.34.
    for (const QVariant& v :
         {QVariant(id), QVariant(n), QVariant(QDateTime(QDate(2030, 5, 2), QTime(10, 0))),
          QVariant(QStringLiteral("Nuda")), QVariant(QStringLiteral("6170.00")), QVariant(qlonglong(2030)),
          QVariant(qlonglong(1)), QVariant(qlonglong(kPiano)), QVariant(qlonglong(1))})
        header.addBindValue(v);
    if (!header.exec())
        bench::Fail(kName, QStringLiteral("bare: header"));
    QSqlQuery line(connection);
    line.prepare(
        "INSERT INTO ARTICOLOPD_MASTRO (ID_ARTICOLO_PARTITA_DOPPIA, ID_CONTO_DI_MASTRO, DARE, AVERE) "
        "VALUES (?, ?, ?, ?)");
    for (int i = 0; i < kLines; ++i) {
        // The statement is prepared once and only its values are bound anew, with the same
        // alternation of debit and credit as the form's lines.
        line.bindValue(0, id);
        line.bindValue(1, qlonglong(i + 1));
        line.bindValue(2, i % 2 ? QStringLiteral("0.00") : QStringLiteral("12.34"));
        line.bindValue(3, i % 2 ? QStringLiteral("12.34") : QStringLiteral("0.00"));
        if (!line.exec())
            bench::Fail(kName, QStringLiteral("bare: line"));
    }
    line.finish();
    header.finish();
    // The commit falls inside the timing, as it does within the form's OK.
    if (!connection.commit())
        bench::Fail(kName, QStringLiteral("bare: commit"));
    return timer.nsecsElapsed() / 1e9;
}

// Times the form from just before show() until its lines are painted, so the loading it does on
// opening is included, while constructing it and setting its id are not.
double openForm(CDatabase& db, long id, int* rows) {
    auto form = std::make_unique<CDlgArticoloPartitaDoppia>(nullptr, &db);
    form->SetOperation(eOperationModify);
    form->SetId(id);
    form->resize(1000, 700);
    QElapsedTimer timer;
    timer.start();
    // The watch is placed on the viewport before show(), ahead of the paint that Wait() waits for.
    PaintWatch watch(form->m_List->viewport(), kName);
    form->show();
    watch.Wait();
    const double took = timer.nsecsElapsed() / 1e9;
    *rows = form->m_List->GetItemCount();
    form.reset();
    QApplication::processEvents();
    return took;
}

double openBare(CDatabase& db, long id, int* rows) {
    auto view = std::make_unique<QTableView>();
    view->resize(1000, 700);
    QElapsedTimer timer;
    timer.start();
    PaintWatch watch(view->viewport(), kName);
    // The model is a child of the view and is destroyed with it, so resetting the view frees the
    // rows too.
    auto* model = new QStandardItemModel(0, 4, view.get());
    model->setHorizontalHeaderLabels({"Codice", "Conto", "Dare", "Avere"});
    QSqlQuery q(db.Connection());
    q.setForwardOnly(true);
    q.prepare(
        "SELECT CONTO_DI_MASTRO_ID, CONTO_DI_MASTRO_CODICE, CONTO_DI_MASTRO_DENOMINAZIONE, IMPORTO_DARE, "
        "IMPORTO_AVERE FROM ARTICOLOPD_MASTRO_COMPLETO WHERE ID_ARTICOLO_PARTITA_DOPPIA = ? ORDER BY ID");
    q.addBindValue(qlonglong(id));
    if (!q.exec())
        bench::Fail(kName, QStringLiteral("bare: lines"));
    while (q.next()) {
        QList<QStandardItem*> row;
        row << new QStandardItem(q.value(1).toString());
        auto* conto = new QStandardItem(q.value(1).toString() + ' ' + q.value(2).toString());
        // The account id is kept beside the visible text, as the form's list keeps it in its item
        // data, so both sides hold the same information per line.
        conto->setData(q.value(0), Qt::UserRole);
        row << conto << new QStandardItem(q.value(3).toString()) << new QStandardItem(q.value(4).toString());
        model->appendRow(row);
    }
    // The model is attached only once it is full, so the view does not react to each appended row.
    view->setModel(model);
    view->show();
    watch.Wait();
    const double took = timer.nsecsElapsed() / 1e9;
    *rows = model->rowCount();
    view.reset();
    QApplication::processEvents();
    return took;
}

} // namespace

int main(int argc, char** argv) {
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenRunSchemaDatabase(kName, dir, db);
    // The configuration reader needs its database before any form is created; it is set back to
    // null at the end of main, before the database object is destroyed.
    CConfigReader::SetApplicationDatabase(&db);
    bench::CompanyRow(kName, db);
    bench::Exec(kName, db,
                "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/totali', '2') "
                "MATCHING (CHIAVE)");
    // The year and company must match those written by saveBare, 2030 and 1, and the id must equal
    // kPiano.
    bench::Exec(
        kName, db,
        "INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO, ID_SOCIETA) VALUES (1, 'Grande', 2030, 1)");
    bench::Exec(
        kName, db,
        "INSERT INTO RAGGRUPPAMENTO_CONTO_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) VALUES "
        "(1, '01', 'Attivo', 1)");
    // The accounts refer to the chart and to the group inserted just before, so they come last.
    // The loop makes ids 1 to 1000 with codes '01.0000' to '01.0999'.
    bench::Exec(
        kName, db,
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                       "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, "
                       "ID_RAGGRUPPAMENTO, NATURA, ECCEDENZA) VALUES (:I + 1, '01.' || LPAD(:I, 4, '0'), "
                       "'Conto ' || :I, 1, 1, 'P', 'D'); I = I + 1; END END")
            .arg(kLines));
    CLoggedUser user;
    // The logged user belongs to the same company that the forms and the bare inserts use.
    user.SetIDSOCIETA(1);
    CLoggedUser::SetCurrent(user);

    double save = 1e300, bareSave = 1e300;
    // Each form save overwrites this id, so the opening tests below read the registration saved by
    // the last run.
    long id = -1;
    saveBare(db); // warms the page cache
    for (int run = 0; run < kRuns; ++run) {
        bench::InTurn(run, [&] { bareSave = std::min(bareSave, saveBare(db)); },
                      [&] { save = std::min(save, saveForm(db, &id)); });
    }
    double open = 1e300, bareOpen = 1e300;
    int rows = 0, bareRows = 0;
    // One untimed opening first, so that the first timed one does not pay alone for reading the
    // pages from disk.
    openBare(db, id, &bareRows);
    for (int run = 0; run < kRuns; ++run) {
        bench::InTurn(run, [&] { bareOpen = std::min(bareOpen, openBare(db, id, &bareRows)); },
                      [&] { open = std::min(open, openForm(db, id, &rows)); });
    }
    // Both sides must show all 1,000 lines, or the opening times would not compare the same work.
    if (rows != kLines || bareRows != kLines)
        bench::Fail(kName, QStringLiteral("the two sides read different lines"));

    std::printf("lines: %d\n", kLines);
    std::printf("save_s: %.6f\n", save);
    std::printf("bare_save_s: %.6f\n", bareSave);
    std::printf("open_s: %.6f\n", open);
    std::printf("bare_open_s: %.6f\n", bareOpen);
    // The form's time is divided by the bare one, so 2.000 means that the form takes twice as
    // long.
    std::printf("save_vs_bare: %.3f\n", save / bareSave);
    std::printf("open_vs_bare: %.3f\n", open / bareOpen);
    CConfigReader::SetApplicationDatabase(nullptr);
    return 0;
}

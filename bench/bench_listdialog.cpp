// A list window against a bare list, in the same run, over one table of 100,000 rows and 8
// columns on an embedded database:
//   listdialog  a list dialog whose load reads the rows forward-only through CODBCRecordset,
//               from showing it until its list has painted its first rows;
//   bare        a bare QSqlQuery reading the same rows into a shown report list, until painted.
// Interleaved (each side first in turn), the best of each. Prints "name: value" lines, the
// ratio last.
#include "ListBenchRows.h"
#include "BenchDatabase.h"
#include "controls/CDorvoListCtrl.h"
#include "dblib/CODBCRecordset.h"
#include "framework/lists/CDorvoListDialog.h"
#include "platform/CDatabase.h"
#include "platform/COleDateTime.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Measures how long a list takes from being shown to being painted, once through the dialog
// framework and once filled by hand. main creates and fills one table, then calls openBare and
// openDialog in alternating order and keeps the shortest time of each. Both use the same query and
// window size, build a new list for each call, and block in PaintWatch::Wait before reading the
// clock. They also hand back their row counts, which main checks before it prints anything.
constexpr int kRuns = 5;
// Both loaders read these columns by position, 0 to 7, into list columns of the same number, so a
// change of order here must be made in both.
const char* const kSelect =
    "SELECT CODICE, DESCRIZIONE, QUANTITA, NUMERO, DATA, IMPORTO, SCONTO, NOTE FROM RIGHE_LISTA ORDER BY ID";

// Exits at once with status 1. The figures are printed only at the end of main, so a failed run
// leaves no ratio behind.
void fail(const char* what) {
    std::fprintf(stderr, "bench_listdialog: %s\n", what);
    std::exit(1);
}

// Waits until the list's rows have been painted once.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* viewport) : m_viewport(viewport) { viewport->installEventFilter(this); }
    // Handles events in slices of up to 5 ms until the flag is set, and gives up after 30 seconds.
    // If the paint has already come, it returns at once.
    void Wait() {
        QElapsedTimer timeout;
        timeout.start();
        while (!m_painted && timeout.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!m_painted)
            fail("the list was never painted");
    }

protected:
    // The filter sees the event before the viewport does, but Wait tests the flag only after
    // processEvents returns, when that paint has been handled. Returning false passes the event
    // on; true would swallow the paint.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_viewport && event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    QWidget* m_viewport;
    bool m_painted = false;
};

// The list window as a module writes one: columns in OnEventInsertColumns, rows in
// OnEventLoad through a forward-only set.
class CBenchListDialog : public CDorvoListDialog {
public:
    explicit CBenchListDialog(CDatabase* db) : CDorvoListDialog(db) {
        setWindowTitle(QStringLiteral("riga/righe/una"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(&m_List);
        SetOperation(eOperationList);
    }
    void OnEventInsertColumns() override { bench::addColumns(m_List); }
    void OnEventLoad() override {
        CODBCRecordset set(GetDatabase());
        set.Open(kSelect, CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        int row = 0;
        for (; !set.IsEOF(); set.MoveNext(), ++row) {
            // Creates the row with its first column; the calls after it fill columns 1 to 7 of
            // that same row.
            m_List.InsertItem(row, set.GetString(0));
            m_List.SetItemText(row, 1, set.GetString(1));
            m_List.SetItemText(row, 2, set.GetString(2));
            m_List.SetItemText(row, 3, set.GetString(3));
            m_List.SetItemText(row, 4, set.GetDate(4), VAR_DATEVALUEONLY);
            m_List.SetItemText(row, 5, set.GetString(5));
            m_List.SetItemText(row, 6, set.GetString(6));
            m_List.SetItemText(row, 7, set.GetString(7));
        }
        // Left for openDialog to read, so that main can tell a complete load from a partial one.
        m_nRows = row;
    }
    QWidget* Viewport() { return m_List.viewport(); }
    int m_nRows = 0;
};

// The clock starts after the dialog is built and stops before it is destroyed. The row count must
// be copied out before reset(), and the last processEvents clears pending events so that they do
// not fall into the next measurement.
double openDialog(CDatabase& db, int* rows) {
    auto dialog = std::make_unique<CBenchListDialog>(&db);
    dialog->resize(900, 600);
    QElapsedTimer timer;
    timer.start();
    PaintWatch watch(dialog->Viewport());
    dialog->show();
    watch.Wait();
    const double took = timer.nsecsElapsed() / 1e9;
    *rows = dialog->m_nRows;
    dialog.reset();
    QApplication::processEvents();
    return took;
}

// Construction is left out of the time here too, but adding the columns, running the query and
// filling the rows are inside it.
double openBare(CDatabase& db, int* rows) {
    auto list = std::make_unique<CDorvoListCtrl>();
    list->resize(900, 600);
    QElapsedTimer timer;
    timer.start();
    PaintWatch watch(list->viewport());
    bench::addColumns(*list);
    list->show();
    QSqlQuery q(db.Connection());
    q.setForwardOnly(true);
    if (!q.exec(QString::fromLatin1(kSelect)))
        fail("select");
    int row = 0;
    for (; q.next(); ++row) {
        list->InsertItem(row, q.value(0).toString());
        list->SetItemText(row, 1, q.value(1).toString());
        list->SetItemText(row, 2, q.value(2).toString());
        list->SetItemText(row, 3, q.value(3).toString());
        // Formats the date as text by hand, for example 05/03/2015, where the dialog passes a date
        // value to the list.
        list->SetItemText(row, 4, q.value(4).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        list->SetItemText(row, 5, q.value(5).toString());
        list->SetItemText(row, 6, q.value(6).toString());
        list->SetItemText(row, 7, q.value(7).toString());
    }
    watch.Wait();
    const double took = timer.nsecsElapsed() / 1e9;
    *rows = row;
    list.reset();
    QApplication::processEvents();
    return took;
}

} // namespace

int main(int argc, char** argv) {
    // Comes before QApplication, because Qt picks its platform plugin when the application object
    // is constructed.
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        fail("no temporary folder");
    // Settings of this run only (no saved layout), a new database.
    CDatabase db;
    if (!bench::OpenRunDatabase(dir, db))
        fail("engine not prepared");
    db.ExecuteSQL(QStringLiteral(
        "CREATE TABLE RIGHE_LISTA (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(20), DESCRIZIONE VARCHAR(100), "
        "QUANTITA VARCHAR(20), NUMERO INTEGER, DATA DATE, IMPORTO VARCHAR(20), SCONTO INTEGER, NOTE VARCHAR(40))"));
    // The engine makes all rows in one statement, with no round trip for each. Every value derives
    // from the counter, so each run gets the same data: 1234 gives code ART001234, quantity 46.234
    // (1234 x 7919 = 9772046, last three digits 046), amount 38254.34 and discount 10.
    db.ExecuteSQL(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
        "INSERT INTO RIGHE_LISTA VALUES (:I, 'ART' || LPAD(CAST(:I AS VARCHAR(10)), 6, '0'), 'Articolo numero ' || :I, "
        "MOD(:I * 7919, 1000) || '.' || LPAD(CAST(MOD(:I, 1000) AS VARCHAR(10)), 3, '0'), MOD(:I * 104729, 1000000), "
        "DATEADD(MOD(:I, 3650) DAY TO DATE '2015-01-01'), MOD(:I * 31, 100000) || '.' || LPAD(CAST(MOD(:I, 100) AS VARCHAR(10)), 2, '0'), "
        "MOD(:I, 51), 'Nota ' || MOD(:I, 97)); I = I + 1; END END")
                      .arg(bench::kRows));

    int dialogRows = 0;
    int bareRows = 0;
    double dialog = 1e300;
    double bare = 1e300;
    // Warm the page cache once.
    openBare(db, &bareRows);
    for (int run = 0; run < kRuns; ++run) {
        bench::InTurn(run, [&] { bare = std::min(bare, openBare(db, &bareRows)); },
                      [&] { dialog = std::min(dialog, openDialog(db, &dialogRows)); });
    }
    // The counts come from the last opening on each side, since each call overwrites them.
    if (dialogRows != bench::kRows || bareRows != bench::kRows)
        fail("not every row was read");

    std::printf("rows: %d\n", bench::kRows);
    std::printf("columns: %d\n", bench::kColumns);
    std::printf("open_bare_ms: %.1f\n", bare * 1000);
    std::printf("open_listdialog_ms: %.1f\n", dialog * 1000);
    // Above 1 means the dialog took longer than the bare list.
    std::printf("listdialog_open_vs_bare: %.3f\n", dialog / bare);
    // Closes the database before dir goes out of scope and removes the folder.
    db.Close();
    return 0;
}

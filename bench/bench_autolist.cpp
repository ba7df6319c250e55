// The automatic list dialog against bare loops, in the same run, over one table of 100,000
// rows (an integer key and five text columns) on an embedded database. The dialog is shown
// offscreen with nothing loaded at initialisation, no search text, sort or saved layout, and
// a refresh is timed:
//   first rows  until its first screen of rows is in the list and painted, against a bare
//               forward-only QSqlQuery running the same SELECT and reading as many rows as text;
//   full load   until the last row is in and painted, against a bare forward-only QSqlQuery
//               putting the same texts into a shown report list with painting suspended.
// Five interleaved runs (each side first in turn), the best of each. Prints "name: value"
// lines, the ratios last.
#include "BenchDatabase.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/autowindows/CDorvoAutoListDialog.h"
#include "platform/CDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr int kRows = 100'000;
constexpr int kRuns = 5;
const char* const kSelect = "SELECT ID,CODICE,DESCRIZIONE,CATEGORIA,FORNITORE,NOTE FROM RIGHE_AUTO";

void fail(const char* what) {
    std::fprintf(stderr, "bench_autolist: %s\n", what);
    std::exit(1);
}

// Calls back at each paint of the list's rows.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* viewport, std::function<void()> painted) : m_viewport(viewport), m_painted(std::move(painted)) {
        viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_viewport && event->type() == QEvent::Paint)
            m_painted();
        return false;
    }

private:
    QWidget* m_viewport;
    std::function<void()> m_painted;
};

void waitFor(const std::function<bool()>& done) {
    QElapsedTimer timeout;
    timeout.start();
    while (!done() && timeout.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!done())
        fail("timed out");
}

// The list of a module: a hidden key and five text columns, nothing else.
class CBenchAutoList : public CDorvoAutoListDialog {
public:
    explicit CBenchAutoList(CDatabase* db) : CDorvoAutoListDialog(db) {
        setWindowTitle(QStringLiteral("riga/righe/una"));
        SetTableName(QStringLiteral("RIGHE_AUTO"));
        AddColumn(QStringLiteral("Id"), QStringLiteral("ID"), true, 0, 1, CDorvoListColumnInfo::eInteger, false, false);
        AddColumn(QStringLiteral("Codice"), QStringLiteral("CODICE"), false, 90, 0, CDorvoListColumnInfo::eText, true, true);
        AddColumn(QStringLiteral("Descrizione"), QStringLiteral("DESCRIZIONE"), false, 250, 0, CDorvoListColumnInfo::eText,
                  true, true);
        AddColumn(QStringLiteral("Categoria"), QStringLiteral("CATEGORIA"), false, 120, 0, CDorvoListColumnInfo::eText,
                  true, true);
        AddColumn(QStringLiteral("Fornitore"), QStringLiteral("FORNITORE"), false, 150, 0, CDorvoListColumnInfo::eText,
                  true, true);
        AddColumn(QStringLiteral("Note"), QStringLiteral("NOTE"), false, 150, 0, CDorvoListColumnInfo::eText, true, true);
        SetOperation(eOperationList);
        SetLoadOnInitDialog(false);
    }
    CDorvoListCtrl& List() { return m_List; }
};

void addColumns(CDorvoListCtrl& list) {
    const char* titles[] = {"Id", "Codice", "Descrizione", "Categoria", "Fornitore", "Note"};
    const int widths[] = {0, 90, 250, 120, 150, 150};
    for (int c = 0; c < 6; ++c) {
        CDorvoListColumnInfo info;
        info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM | LVCF_ORDER;
        info.fmt = c == 0 ? LVCFMT_RIGHT : LVCFMT_LEFT;
        info.cx = widths[c];
        info.iSubItem = c;
        info.iOrder = c;
        info.m_title = QString::fromLatin1(titles[c]);
        info.m_type = c == 0 ? CDorvoListColumnInfo::eInteger : CDorvoListColumnInfo::eText;
        info.m_visible = c == 0 ? 0 : 1;
        info.m_removable = c == 0 ? 0 : 1;
        list.InsertColumn(c, info);
    }
}

struct DialogTimes {
    double first = 0;
    double full = 0;
    int firstRows = 0;
    int rows = 0;
};

DialogTimes runDialog(CDatabase& db) {
    auto dialog = std::make_unique<CBenchAutoList>(&db);
    dialog->resize(900, 600);
    dialog->show();
    waitFor([&] { return dialog->isVisible(); });
    QApplication::processEvents();

    DialogTimes times;
    bool firstPainted = false;
    bool lastPainted = false;
    QElapsedTimer timer;
    PaintWatch watch(dialog->List().viewport(), [&] {
        const double now = timer.nsecsElapsed() / 1e9;
        const int rows = dialog->List().GetItemCount();
        if (!firstPainted && rows > 0) {
            firstPainted = true;
            times.first = now;
            times.firstRows = rows;
        }
        if (!lastPainted && rows > 0 && !dialog->IsLoading()) {
            lastPainted = true;
            times.full = now;
        }
    });
    timer.start();
    dialog->OnCommand(CDorvoListDialogCore::IDC_REFRESH);
    waitFor([&] { return lastPainted; });
    times.rows = dialog->List().GetItemCount();
    dialog.reset();
    QApplication::processEvents();
    return times;
}

double runBareQuery(CDatabase& db, int rows) {
    QElapsedTimer timer;
    timer.start();
    QSqlQuery q(db.Connection());
    q.setForwardOnly(true);
    if (!q.exec(QString::fromLatin1(kSelect)))
        fail("select");
    QStringList texts;
    for (int row = 0; row < rows && q.next(); ++row)
        for (int c = 0; c < 6; ++c)
            texts << q.value(c).toString();
    const double took = timer.nsecsElapsed() / 1e9;
    if (texts.size() != rows * 6)
        fail("the bare query read too few rows");
    return took;
}

double runBareList(CDatabase& db, int* rows) {
    auto list = std::make_unique<CDorvoListCtrl>();
    list->resize(900, 600);
    addColumns(*list);
    list->show();
    waitFor([&] { return list->isVisible(); });
    QApplication::processEvents();
    bool painted = false;
    bool filled = false;
    QElapsedTimer timer;
    double took = 0;
    PaintWatch watch(list->viewport(), [&] {
        if (filled && !painted) {
            painted = true;
            took = timer.nsecsElapsed() / 1e9;
        }
    });
    timer.start();
    list->SetRedraw(false);
    QSqlQuery q(db.Connection());
    q.setForwardOnly(true);
    if (!q.exec(QString::fromLatin1(kSelect)))
        fail("select");
    int row = 0;
    for (; q.next(); ++row) {
        list->InsertItem(row, q.value(0).toString());
        for (int c = 1; c < 6; ++c)
            list->SetItemText(row, c, q.value(c).toString());
    }
    filled = true;
    list->SetRedraw(true);
    waitFor([&] { return painted; });
    *rows = row;
    list.reset();
    QApplication::processEvents();
    return took;
}

} // namespace

int main(int argc, char** argv) {
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        fail("no temporary folder");
    // Settings of this run only (no saved layout), a new database.
    CDatabase db;
    if (!bench::OpenRunDatabase(dir, db))
        fail("engine not prepared");
    db.ExecuteSQL(QStringLiteral("CREATE TABLE RIGHE_AUTO (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(20), "
                                 "DESCRIZIONE VARCHAR(100), CATEGORIA VARCHAR(40), FORNITORE VARCHAR(60), NOTE VARCHAR(60))"));
    db.ExecuteSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                 "INSERT INTO RIGHE_AUTO VALUES (:I, 'ART' || LPAD(CAST(:I AS VARCHAR(10)), 6, '0'), "
                                 "'Articolo numero ' || :I || ' per la vendita al banco', 'Categoria ' || MOD(:I, 37), "
                                 "'Fornitore ' || MOD(:I * 7919, 1000) || ' S.r.l.', 'Nota ' || MOD(:I, 97)); "
                                 "I = I + 1; END END")
                      .arg(kRows));

    DialogTimes best;
    best.first = best.full = 1e300;
    double query = 1e300;
    double list = 1e300;
    int listRows = 0;
    // Warm the page cache once; the dialog's first screen tells how many rows the bare query reads.
    runBareList(db, &listRows);
    const int firstRows = runDialog(db).firstRows;
    if (firstRows <= 0)
        fail("no first screen");
    auto dialogRun = [&] {
        const DialogTimes t = runDialog(db);
        if (t.rows != kRows)
            fail("the dialog did not read every row");
        best.first = std::min(best.first, t.first);
        best.full = std::min(best.full, t.full);
    };
    for (int run = 0; run < kRuns; ++run) {
        if (run % 2 == 0) {
            query = std::min(query, runBareQuery(db, firstRows));
            list = std::min(list, runBareList(db, &listRows));
            dialogRun();
        } else {
            dialogRun();
            list = std::min(list, runBareList(db, &listRows));
            query = std::min(query, runBareQuery(db, firstRows));
        }
    }
    if (listRows != kRows)
        fail("the bare list did not read every row");

    std::printf("rows: %d\n", kRows);
    std::printf("first_screen_rows: %d\n", firstRows);
    std::printf("bare_query_first_rows_ms: %.2f\n", query * 1000);
    std::printf("autolist_first_rows_ms: %.2f\n", best.first * 1000);
    std::printf("bare_listctrl_full_ms: %.1f\n", list * 1000);
    std::printf("autolist_full_load_ms: %.1f\n", best.full * 1000);
    std::printf("autolist_first_rows_vs_query: %.3f\n", best.first / query);
    std::printf("autolist_full_load_vs_listctrl: %.3f\n", best.full / list);
    db.Close();
    return 0;
}

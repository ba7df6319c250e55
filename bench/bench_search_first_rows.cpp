// Search views against a QSqlQueryModel on the same SELECT shown in a QTableView, on a database
// made from the program's schema and written by plain SQL: 100,000 open due dates up to today
// (of 100,000 schedules), 100,000 payments and 100,000 fuel movements of this year, for company 1.
// Each search is taken twice: as a first search (no sort kept) and as a search that keeps a sort
// the user chose after a first search (due dates and payments by their day ascending, fuel
// movements by number). Two figures a search:
//   <measure>_first  "Ricerca" until the list's first rows are painted; bare: the statement
//                    executed, the model set on the shown table, until painted.
//   <measure>_full   until every row is in (the window's background read ended and its kept
//                    sort applied); bare: the model's fetchMore until no more rows.
// Limits: first ≤ 1,5 and full ≤ 1,3 times the bare side. Each side runs in a child process of
// its own, with registry files of its own (no layout saved by an earlier child); the sides
// alternate round by round, best of five. Both sides must list the same number of rows, and
// every exec() of the bare side is checked.
// Arguments: none, or the measures to take. Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "SearchViewBench.h"
#include "GuiBench.h"
#include "PaintWatch.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "framework/search/CDorvoSearchListFormView.h"
#include "fuel/search/CViewRicercaMovimentoCarburante.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/payments/search/CRicercaEffettiView.h"
#include "warehouse/payments/search/CRicercaScadenzeView.h"

#include <QDate>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

namespace bench_search_first_rows {

const char* const kName = "bench_search_first_rows";
constexpr int kRows = 100000;

QDate today() {
    return QDate::currentDate();
}
QDateTime midnight(const QDate& day) {
    return QDateTime(day, QTime(0, 0));
}

// One search: its view, the sort the user keeps (column, direction), and the statement the view
// runs with its values, `key` the ORDER BY key in front when the sort is kept.
struct Search {
    const CRuntimeClass* view;
    int column;
    int direction;
    QString select;
    QString key;
    QString order;
    QVariantList values;
};

Search searchOf(const QString& view) {
    const QDateTime tomorrow = midnight(today().addDays(1));
    if (view == "due_dates")
        return {
            RUNTIME_CLASS(CRicercaScadenzeView),
            CRicercaScadenzeView::eColDataScad,
            1,
            QStringLiteral("SELECT SCA_ID, SCA_DATA_REGISTRAZIONE, SCA_DATA_SCADENZA, SCA_DATA_PAGAMENTO, "
                           "SCAD_RAGIONE_SOCIALE, SCA_IMPORTO, SCAD_F_ATTIVO, SCA_F_EVASA, SCAD_DESCRIZIONE, "
                           "SCA_TIPO_PAGAMENTO FROM SCADENZA_COMPLETA WHERE (SCAD_ID_SOCIETA = ?) AND "
                           "(SCA_DATA_SCADENZA < ?) AND (SCA_F_EVASA = ?)"),
            QStringLiteral("CAST(SCA_DATA_SCADENZA AS DATE) ASC NULLS FIRST"),
            QStringLiteral("SCA_DATA_SCADENZA, SCA_ID"),
            {qlonglong(1), tomorrow, qlonglong(0)}};
    if (view == "bills")
        return {
            RUNTIME_CLASS(CRicercaEffettiView),
            CRicercaEffettiView::eColDataPag,
            1,
            QStringLiteral("SELECT * FROM EFFETTO_COMPLETO WHERE (ID_SOCIETA = ?) AND (DATA_EFFETTO < ?)"),
            QStringLiteral("CAST(DATA_EFFETTO AS DATE) ASC NULLS FIRST"),
            QStringLiteral("DATA_EFFETTO DESC, ID DESC"),
            {qlonglong(1), tomorrow}};
    return {RUNTIME_CLASS(CViewRicercaMovimentoCarburante),
            CViewRicercaMovimentoCarburante::eColNumero,
            1,
            QStringLiteral("SELECT * FROM RICERCA_MOVIMENTO_CARBURANTE WHERE (SOC_ID = ?) AND (MC_ANNO = ?)"),
            QStringLiteral("MC_ID ASC NULLS FIRST"),
            QStringLiteral("MC_ANNO DESC, MC_DATA DESC, MC_ORA DESC"),
            {qlonglong(1), qlonglong(today().year())}};
}

// Waits (the event loop running) until `done` holds; ends the benchmark after two minutes.
template <typename F> void waitFor(F&& done, const char* what) {
    QElapsedTimer timeout;
    timeout.start();
    while (!done() && timeout.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!done())
        bench::Fail(kName, QString::fromLatin1(what));
}

// A child: "<view>_<first|sorted> <window|bare> <path> <folder>"; prints "first full rows".
int child(const QStringList& a) {
    const QString measure = a[0], side = a[1], path = a[2], folder = a[3];
    const QString view = measure.section('_', 0, -2);
    const bool sorted = measure.endsWith("_sorted");
    const Search s = searchOf(view);
    CDatabase db;
    bench::OpenChildDatabase(path, folder, db);
    QTemporaryDir own; // no layout an earlier child saved
    CRegistry::SetFiles(own.filePath("registry-user.ini"), own.filePath("registry-machine.ini"));
    bench::SignInCompanyUser(db);
    double first = 0, full = 0;
    int rows = 0;
    QElapsedTimer t;

    if (side == "window") {
        QMainWindow main;
        auto* area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(1400, 900);
        main.show();
        CMultiDocTemplateEx tmpl(1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CDorvoChildFrame), s.view);
        auto* window = bench::OpenSearchView<CDorvoSearchListFormView>(kName, tmpl, area, db);
        auto* list = qobject_cast<CDorvoListCtrl*>(CDialogItem::Find(window, CDorvoSearchListFormView::IDC_LIST));
        if (!list)
            bench::Fail(kName, QStringLiteral("no view"));
        QApplication::processEvents();
        if (sorted) {
            // A first search, then the user's sort, kept by the search measured.
            window->OnRefresh();
            list->EnsureAllRows();
            list->SortColumn(s.column, s.direction, TRUE);
            QApplication::processEvents();
        }
        t.start();
        PaintWatch watch(list->viewport(), kName);
        window->OnRefresh();
        watch.Wait();
        first = t.nsecsElapsed() / 1e9;
        waitFor([list] { return !list->IsReading(); }, "the list's read never ended");
        full = t.nsecsElapsed() / 1e9;
        rows = list->GetItemCount();
        if (list->GetSortedColumn() != (sorted ? s.column : list->GetSortedColumn()))
            bench::Fail(kName, QStringLiteral("the kept sort was lost"));
        area->closeAllSubWindows();
    } else {
        QTableView table;
        table.resize(1400, 900);
        table.show();
        QApplication::processEvents();
        auto* model = new QSqlQueryModel(&table);
        const QString sql = s.select + QStringLiteral(" ORDER BY ") +
                            (sorted ? s.key + QStringLiteral(", ") : QString()) + s.order;
        t.start();
        PaintWatch watch(table.viewport(), kName);
        QSqlQuery q(db.Connection());
        if (!q.prepare(sql))
            bench::Fail(kName, sql + ": " + q.lastError().text());
        for (const QVariant& v : s.values)
            q.addBindValue(v);
        if (!q.exec())
            bench::Fail(kName, sql + ": " + q.lastError().text());
        model->setQuery(std::move(q));
        if (model->lastError().isValid())
            bench::Fail(kName, model->lastError().text());
        table.setModel(model);
        watch.Wait();
        first = t.nsecsElapsed() / 1e9;
        while (model->canFetchMore())
            model->fetchMore();
        QApplication::processEvents();
        full = t.nsecsElapsed() / 1e9;
        if (model->lastError().isValid())
            bench::Fail(kName, model->lastError().text());
        rows = model->rowCount();
    }
    std::printf("%.6f %.6f %d\n", first, full, rows);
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
    for (const char* s : {
             "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (990001, 'Cliente pagamenti')",
             "UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (1, 'Contanti') MATCHING (ID)",
             "INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, CONTO_CORRENTE) VALUES (1, 'Cassa', 1, '')",
             "INSERT INTO CAUSALE_MOVIMENTO_CARBURANTE (ID, DESCRIZIONE, F_QUANTITA, F_INVENTARIO, F_NUOVO, "
             "F_MODIFICA, F_VISUALIZZA, F_ELIMINA, TIPO_MOVIMENTO) VALUES (900, 'Carico', 1, 0, 1, 1, 1, 1, "
             "'CARICO')",
         })
        bench::Exec(kName, db, QString::fromLatin1(s));
    // A day of this year up to today a row, at a time of its own; the direction alternates.
    const QString when =
        QStringLiteral("DT = DATEADD(MOD(:I * 37, 36000) SECOND TO DATEADD(-MOD(:I, %1) DAY TO "
                       "CAST('%2 06:00:00' AS TIMESTAMP))); ")
            .arg(days)
            .arg(day);
    const QString amount = QStringLiteral("(MOD(:I, 1000) + 1) || '.25'");
    const QString sign = QStringLiteral("IIF(MOD(:I, 2) = 0, 1, -1)");
    fillTable(db, QStringLiteral("SCADENZARIO"),
              when + QStringLiteral("INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, ID_SOGGETTO, "
                                    "IMPORTO_IMPONIBILE, IMPORTO_IVA, F_ATTIVO, F_CHIUSO, ID_SOCIETA, "
                                    "NUMERO_SCADENZE) VALUES (:I + 1, 'Scadenzario ' || :I, :DT, 990001, "
                                    "%1, '0', %2, 0, 1, 1);")
                         .arg(amount, sign));
    fillTable(
        db, QStringLiteral("SCADENZA"),
        when + QStringLiteral("INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, "
                              "IMPORTO, F_EVASA, NUMERO, ID_TIPO_PAGAMENTO) VALUES (:I + 1, :I + 1, :DT, "
                              ":DT, %1, 0, 1, 1);")
                   .arg(amount));
    fillTable(db, QStringLiteral("EFFETTO"),
              when +
                  QStringLiteral("INSERT INTO EFFETTO (ID, IMPORTO, DATA_REGISTRAZIONE, DATA_EFFETTO, "
                                 "ID_SOGGETTO, ID_TIPO_EFFETTO, ID_CONTO, F_ATTIVO, NOTE, ID_SOCIETA) VALUES "
                                 "(:I + 1, %1, :DT, :DT, 990001, 1, 1, %2, 'Pagamento ' || :I, 1);")
                      .arg(amount, sign));
    fillTable(db, QStringLiteral("MOVIMENTO_CARBURANTE"),
              when +
                  QStringLiteral("INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ORA, ANNO, "
                                 "ID_CAUSALE_MOVIMENTO_CARBURANTE, ID_SOCIETA, ID_DEPOSITO) VALUES (:I + 1, "
                                 ":DT, :DT, %1, 900, 1, 1);")
                      .arg(year));
}

struct Best {
    double first = 1e9, full = 1e9;
    int rows = -1;
};

void runBest(const QStringList& args, Best& best) {
    const QList<QByteArray> out = bench::RunChild(kName, args);
    best.first = std::min(best.first, out.value(0).toDouble());
    best.full = std::min(best.full, out.value(1).toDouble());
    best.rows = out.value(2).toInt();
}

} // namespace bench_search_first_rows

int main(int argc, char** argv) {
    using namespace bench_search_first_rows;
    bench::GuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == "--child")
        return child(args.mid(1));

    QTemporaryDir dir;
    const QString path = bench::MakeChildrenDatabase(kName, dir, [](CDatabase& db) { fill(db); });
    const QStringList measures = args.isEmpty()
                                     ? QStringList{"due_dates_first", "due_dates_sorted", "bills_first",
                                                   "bills_sorted",    "fuel_first",       "fuel_sorted"}
                                     : args;
    std::vector<Best> window(measures.size()), bare(measures.size());
    for (int round = 0; round < 5; ++round)
        for (qsizetype i = 0; i < measures.size(); ++i)
            bench::RunBothSides(round, measures[i], path, dir.path(), window[i], bare[i], runBest);
    for (qsizetype i = 0; i < measures.size(); ++i) {
        const QByteArray m = measures[i].toUtf8();
        if (window[i].rows != bare[i].rows || window[i].rows < kRows)
            bench::Fail(kName, QStringLiteral("%1: %2 rows listed, %3 read")
                                   .arg(measures[i])
                                   .arg(window[i].rows)
                                   .arg(bare[i].rows));
        std::printf("%s_rows: %d\n", m.constData(), window[i].rows);
        std::printf("%s_first_window_ms: %.1f\n", m.constData(), window[i].first * 1000);
        std::printf("%s_first_bare_ms: %.1f\n", m.constData(), bare[i].first * 1000);
        std::printf("%s_full_window_ms: %.1f\n", m.constData(), window[i].full * 1000);
        std::printf("%s_full_bare_ms: %.1f\n", m.constData(), bare[i].full * 1000);
    }
    for (qsizetype i = 0; i < measures.size(); ++i) {
        const QByteArray m = measures[i].toUtf8();
        std::printf("%s_first_vs_bare: %.2f\n", m.constData(), window[i].first / bare[i].first);
        std::printf("%s_full_vs_bare: %.2f\n", m.constData(), window[i].full / bare[i].full);
    }
    return 0;
}

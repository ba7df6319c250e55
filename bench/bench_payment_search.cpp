// The four payment searches against bare Qt, on a database made from the program's schema and
// written by plain SQL over two companies: 100,000 schedules of company 1 (this year, up to
// today, open) with 4 due dates each (400,000: one open and due, one paid, two open and due
// later), 100,000 payments (this year, up to today) and 100,000 cash-journal entries (from 1
// January to today), and for company 2 another 10,000 schedules, payments and cash entries
// that the first searches leave out. Each view searches as it opens, so that 100,000 rows are
// listed (the due-date search, which opens on every open due date, 300,000). Each side runs in a child process of its own; the sides alternate, best of five:
//   <view>_search_vs_bare  "Ricerca" with the window open until its rows are painted; bare: the
//                          same statement and values read by a forward-only QSqlQuery into a
//                          QStandardItemModel in a QTableView, until painted.
//   select_all_vs_sum      every listed due date selected, until the totals hold the selected
//                          total; bare: the same amounts summed as Decimal.
// Arguments: none. Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "SearchViewBench.h"
#include "PaintWatch.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "warehouse/payments/search/CRicercaEffettiView.h"
#include "warehouse/payments/cashjournal/CRicercaGiornaleCassaView.h"
#include "warehouse/payments/search/CRicercaScadenzariView.h"
#include "warehouse/payments/search/CRicercaScadenzeView.h"

#include <QApplication>
#include <QDate>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlError>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <tuple>

namespace bench_payment_search {

const char* const kName = "bench_payment_search";
constexpr int kRows = 100000;
constexpr int kOtherCompany = 10000;

QDate today() {
    return QDate::currentDate();
}
QDateTime midnight(const QDate& day) {
    return QDateTime(day, QTime(0, 0));
}

// The statement each view's first search runs, and its values.
QString statement(const QString& measure, QVariantList& values) {
    const QDateTime tomorrow = midnight(today().addDays(1));
    if (measure == "schedules") {
        values = {qlonglong(1), tomorrow, qlonglong(0)};
        return QStringLiteral(
            "SELECT * FROM SCADENZARIO_COMPLETO WHERE (SOC_ID = ?) AND (DATA_MOVIMENTO < ?) "
            "AND (CHIUSO = ?) ORDER BY DATA_MOVIMENTO DESC, ID DESC");
    }
    if (measure == "due_dates" || measure == "select_all") {
        // The due-date search opens on every open due date, due or to come.
        values = {qlonglong(1), qlonglong(0)};
        return QStringLiteral(
            "SELECT * FROM SCADENZA_COMPLETA WHERE (SCAD_ID_SOCIETA = ?) AND "
            "(SCA_F_EVASA = ?) ORDER BY SCA_DATA_SCADENZA, SCA_ID");
    }
    if (measure == "bills") {
        values = {qlonglong(1), tomorrow};
        return QStringLiteral("SELECT * FROM EFFETTO_COMPLETO WHERE (ID_SOCIETA = ?) AND (DATA_EFFETTO < ?) "
                              "ORDER BY DATA_EFFETTO DESC, ID DESC");
    }
    values = {qlonglong(1), midnight(QDate(today().year(), 1, 1)), tomorrow};
    return QStringLiteral("SELECT * FROM VOCE_GIORNALE_CASSA_COMPLETA WHERE (SOC_ID = ?) AND (DATA >= ?) AND "
                          "(DATA < ?) ORDER BY DATA DESC, ID DESC");
}

const CRuntimeClass* viewClass(const QString& measure) {
    if (measure == "schedules")
        return RUNTIME_CLASS(CRicercaScadenzariView);
    if (measure == "bills")
        return RUNTIME_CLASS(CRicercaEffettiView);
    if (measure == "cash")
        return RUNTIME_CLASS(CRicercaGiornaleCassaView);
    return RUNTIME_CLASS(CRicercaScadenzeView);
}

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
        auto* view = bench::OpenSearchView<CRicercaPagamentoView>(kName, tmpl, area, db);
        QApplication::processEvents();
        CDorvoListCtrl& list = view->GetList();
        if (measure == "select_all") {
            view->OnRefresh();
            list.EnsureAllRows();
            QApplication::processEvents();
            rows = list.GetItemCount();
            t.start();
            list.selectAll();
            QApplication::processEvents();
            seconds = t.nsecsElapsed() / 1e9;
            if (view->Totali().Selected(0) != view->Totali().All(0) || view->Totali().All(0) == Decimal(0))
                bench::Fail(kName, QStringLiteral("the selected total is not the whole list's"));
        } else {
            t.start();
            PaintWatch watch(list.viewport(), kName);
            view->OnRefresh();
            watch.Wait();
            seconds = t.nsecsElapsed() / 1e9;
            list.EnsureAllRows(); // the rest is read after the first rows are shown
            rows = list.GetItemCount();
        }
        area->closeAllSubWindows();
    } else {
        QVariantList values;
        const QString sql = statement(measure, values);
        QTableView table;
        table.resize(1400, 900);
        auto* model = new QStandardItemModel(&table);
        if (measure == "select_all") {
            QStringList amounts;
            QSqlQuery q(db.Connection());
            q.setForwardOnly(true);
            q.prepare(QStringLiteral("SELECT SCA_IMPORTO FROM (") + sql + QStringLiteral(")"));
            for (const QVariant& v : values)
                q.addBindValue(v);
            if (!q.exec())
                bench::Fail(kName, q.lastError().text());
            while (q.next())
                amounts << q.value(0).toString();
            rows = int(amounts.size());
            t.start();
            Decimal sum;
            for (const QString& amount : amounts)
                sum += Decimal(amount, 127);
            seconds = t.nsecsElapsed() / 1e9;
            if (sum == Decimal(0))
                bench::Fail(kName, QStringLiteral("no amounts"));
        } else {
            table.show();
            QApplication::processEvents();
            t.start();
            PaintWatch watch(table.viewport(), kName);
            bench::ReadIntoModel(kName, model, db, sql, values);
            table.setModel(model);
            watch.Wait();
            seconds = t.nsecsElapsed() / 1e9;
            rows = model->rowCount();
        }
    }
    std::printf("%.6f %d\n", seconds, rows);
    return 0;
}

void fillTable(CDatabase& db, const QString& table, int count, const QString& body) {
    bench::FillWithTriggersOff(kName, db, table, count, body);
}

void fill(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    const int days = today().dayOfYear(); // the days of this year up to today
    const QString day = today().toString(Qt::ISODate);
    for (const char* s : {
             "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Altro', 'Altro S.r.l.')",
             "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (990001, 'Cliente pagamenti')",
             "UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (1, 'Contanti') MATCHING (ID)",
             "INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, CONTO_CORRENTE) VALUES (1, 'Cassa', 1, '')",
         })
        bench::Exec(kName, db, QString::fromLatin1(s));
    // Each row a day of this year up to today; the direction alternates.
    const QString when =
        QStringLiteral("DT = DATEADD(-MOD(:I, %1) DAY TO CAST('%2 10:30:00' AS TIMESTAMP)); ")
            .arg(days)
            .arg(day);
    const QString amount = QStringLiteral("(MOD(:I, 1000) + 1) || '.25'");
    const QString sign = QStringLiteral("IIF(MOD(:I, 2) = 0, 1, -1)");
    for (const auto& [company, count, first] :
         {std::tuple{1, kRows, 0}, std::tuple{2, kOtherCompany, kRows}}) {
        fillTable(
            db, QStringLiteral("SCADENZARIO"), count,
            when + QStringLiteral("INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, ID_SOGGETTO, "
                                  "IMPORTO_IMPONIBILE, IMPORTO_IVA, F_ATTIVO, F_CHIUSO, ID_SOCIETA, "
                                  "NUMERO_SCADENZE) VALUES (:I + %1 + 1, 'Scadenzario ' || :I, :DT, 990001, "
                                  "%2, '0', %3, 0, %4, 4);")
                       .arg(first)
                       .arg(amount, sign)
                       .arg(company));
        fillTable(db, QStringLiteral("EFFETTO"), count,
                  when + QStringLiteral(
                             "INSERT INTO EFFETTO (ID, IMPORTO, DATA_REGISTRAZIONE, DATA_EFFETTO, "
                             "ID_SOGGETTO, ID_TIPO_EFFETTO, ID_CONTO, F_ATTIVO, NOTE, ID_SOCIETA) VALUES "
                             "(:I + %1 + 1, %2, :DT, :DT, 990001, 1, IIF(%4 = 1, 1, NULL), %3, "
                             "'Pagamento ' || :I, %4);")
                             .arg(first)
                             .arg(amount, sign)
                             .arg(company));
        fillTable(db, QStringLiteral("VOCE_GIORNALE_CASSA"), count,
                  when + QStringLiteral(
                             "INSERT INTO VOCE_GIORNALE_CASSA (ID, DATA, DESCRIZIONE, IMPORTO, F_ATTIVO, "
                             "ID_TIPO_PAGAMENTO, ID_SOGGETTO, ID_SOCIETA, ID_CONTO, ANNO) VALUES "
                             "(:I + %1 + 1, :DT, 'Voce ' || :I, %2, %3, 1, 990001, %4, "
                             "IIF(%4 = 1, 1, NULL), EXTRACT(YEAR FROM :DT));")
                             .arg(first)
                             .arg(amount, sign)
                             .arg(company));
    }
    // Company 1's schedules, 4 due dates each: open and due, paid, and two open due later.
    fillTable(
        db, QStringLiteral("SCADENZA"), kRows,
        when + QStringLiteral(
                   "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, IMPORTO, "
                   "F_EVASA, NUMERO, ID_TIPO_PAGAMENTO) VALUES (4 * :I + 1, :I + 1, :DT, :DT, %1, 0, 1, 1); "
                   "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, "
                   "DATA_PAGAMENTO, IMPORTO, F_EVASA, NUMERO, ID_TIPO_PAGAMENTO) VALUES (4 * :I + 2, :I + 1, "
                   ":DT, :DT, :DT, %1, 1, 2, 1); "
                   "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, IMPORTO, "
                   "F_EVASA, NUMERO, ID_TIPO_PAGAMENTO) VALUES (4 * :I + 3, :I + 1, :DT, "
                   "DATEADD(30 + MOD(:I, 300) DAY TO CAST('%2' AS TIMESTAMP)), %1, 0, 3, 1); "
                   "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, IMPORTO, "
                   "F_EVASA, NUMERO, ID_TIPO_PAGAMENTO) VALUES (4 * :I + 4, :I + 1, :DT, "
                   "DATEADD(60 + MOD(:I, 300) DAY TO CAST('%2' AS TIMESTAMP)), %1, 0, 4, 1);")
                   .arg(amount, day));
}

} // namespace bench_payment_search

int main(int argc, char** argv) {
    using namespace bench_payment_search;
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == "--child")
        return child(args.mid(1));

    QTemporaryDir dir;
    const QString path = bench::MakeChildrenDatabase(kName, dir, [](CDatabase& db) { fill(db); });
    const QStringList measures = {"schedules", "due_dates", "bills", "cash", "select_all"};
    const std::vector<bench::WindowAndBare> best =
        bench::MeasureWindowAgainstBare(kName, measures, path, dir.path());
    for (int i = 0; i < 4; ++i)
        std::printf("%s_search_vs_bare: %.2f\n", qPrintable(measures[i]),
                    best[i].window.seconds / best[i].bare.seconds);
    std::printf("select_all_vs_sum: %.2f\n", best[4].window.seconds / best[4].bare.seconds);
    return 0;
}

// The document search view against bare Qt, on a database made from the program's schema with
// 100,000 documents of 20 causals (10 in module 4, 10 in module 19) and 2 companies, written
// by plain SQL. The measured search (module 4, company 1) lists 20,000 of them. Each side runs
// in a child process of its own; the sides alternate, best of five:
//   search_vs_bare        "Ricerca" with the window open until its rows are painted; bare: the
//                         view's statement with the same bound values read by a forward-only
//                         QSqlQuery into a QSqlQueryModel in a QTableView, until painted.
//   select_all_vs_sum     every row selected, with the totals pane brought up to date; bare: a
//                         Decimal sum of the four amount columns of the same rows.
//   focus_walk_vs_bare    the focus moved down through 2,000 rows by the arrow key, each key
//                         handled; bare: the same keys in the bare table view.
// Arguments: none. Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "PaintWatch.h"
#include "controls/CDorvoListCtrl.h"
#include "dblib/Decimal.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "framework/search/CSearchFilter.h"
#include "framework/search/CSearchTotals.h"
#include "warehouse/documents/CChildTotaleDocumenti.h"
#include "warehouse/search/CViewRicercaDocumento.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace bench_document_search {

const char* const kName = "bench_document_search";
constexpr int kDocuments = 100000;
constexpr int kWalk = 2000;

const QString kSort = QStringLiteral(" ORDER BY ANNO DESC, SERIE DESC, NUMERO DESC, DATA_DOCUMENTO DESC");

// The view as the program opens it for module 4, company 1 chosen, no year: ready to search.
CViewRicercaDocumento* openView(CDatabase& db, QMdiArea* area, CMultiDocTemplateEx& tmpl) {
    auto* document = dynamic_cast<CDorvoDocument*>(tmpl.OpenDocumentFile(QString(), TRUE));
    if (!document)
        bench::Fail(kName, QStringLiteral("no document"));
    document->SetDatabase(&db);
    document->SetModulo(4);
    document->SetTitle(QStringLiteral("Gestione documenti"));
    tmpl.InitialUpdateFrame();
    auto* view = dynamic_cast<CViewRicercaDocumento*>(area->activeSubWindow()->widget());
    if (!view)
        bench::Fail(kName, QStringLiteral("no view"));
    view->m_editAnno->clear();
    QApplication::processEvents();
    return view;
}

// The statement and values the view's search runs.
QString statement(CViewRicercaDocumento* view, QVariantList& values) {
    view->UpdateData(TRUE);
    CSearchFilter filter;
    if (!view->CostruisciFiltro(filter))
        bench::Fail(kName, QStringLiteral("filter refused"));
    values = filter.Values();
    return QStringLiteral("SELECT * FROM RICERCA_DOCUMENTO") + filter.Where() + kSort;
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
    CMultiDocTemplateEx tmpl(1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CDorvoChildFrame),
                             RUNTIME_CLASS(CViewRicercaDocumento));
    CViewRicercaDocumento* view = openView(db, area, tmpl);
    CDorvoListCtrl& list = view->GetList();
    double seconds = 0;
    int rows = 0;
    QElapsedTimer t;

    if (side == "window") {
        if (measure == "search") {
            t.start();
            PaintWatch watch(list.viewport(), kName);
            view->OnRefresh();
            watch.Wait();
            seconds = t.nsecsElapsed() / 1e9;
            list.EnsureAllRows(); // the rest is read after the first rows are shown
            rows = list.GetItemCount();
        } else {
            view->OnRefresh();
            PaintWatch::Repaint(list.viewport(), kName);
            list.EnsureAllRows();
            rows = list.GetItemCount();
            if (measure == "select_all") {
                view->m_btnTotali->click();
                QApplication::processEvents();
                t.start();
                list.SelectAllItems();
                QApplication::processEvents();
                seconds = t.nsecsElapsed() / 1e9;
                if (view->Totali().Selected(0).ToString2(127, false) != view->Totali().All(0).ToString2(127, false))
                    bench::Fail(kName, QStringLiteral("selected totals differ"));
            } else {
                list.setFocus();
                list.SelectItem(0, true);
                QApplication::processEvents();
                t.start();
                for (int i = 0; i < kWalk; ++i) {
                    QTest::keyClick(&list, Qt::Key_Down);
                    QApplication::processEvents();
                }
                seconds = t.nsecsElapsed() / 1e9;
                if (list.GetNextItem(-1, LVNI_FOCUSED) != kWalk)
                    bench::Fail(kName, QStringLiteral("the focus did not walk"));
            }
        }
    } else {
        QVariantList values;
        const QString sql = statement(view, values);
        area->closeAllSubWindows();
        QApplication::processEvents();
        QTableView table;
        table.resize(1400, 900);
        auto* model = new QSqlQueryModel(&table);
        if (measure == "search") {
            table.show();
            QApplication::processEvents();
            t.start();
            PaintWatch watch(table.viewport(), kName);
            bench::ReadIntoModel(kName, model, db, sql, values);
            table.setModel(model);
            watch.Wait();
            seconds = t.nsecsElapsed() / 1e9;
            rows = model->rowCount();
        } else {
            bench::ReadIntoModel(kName, model, db, sql, values);
            table.setModel(model);
            table.show();
            PaintWatch::Repaint(table.viewport(), kName);
            rows = model->rowCount();
            if (measure == "select_all") {
                // RICERCA_DOCUMENTO's TOTALE_PROVVIGIONE, then TOTALE_IVA, TOTALE_IMPONIBILE,
                // TOTALE_NETTO_DOCUMENTO and TOTALE.
                const int first = 24;
                t.start();
                Decimal sums[4];
                for (int r = 0; r < rows; ++r) {
                    sums[0] += Decimal(model->index(r, first + 4).data().toString(), 127);
                    sums[1] += Decimal(model->index(r, first + 3).data().toString(), 127);
                    sums[2] += Decimal(model->index(r, first + 1).data().toString(), 127);
                    sums[3] += Decimal(model->index(r, first).data().toString(), 127);
                }
                seconds = t.nsecsElapsed() / 1e9;
                if (sums[0].ToString2(127, false).isEmpty())
                    bench::Fail(kName, QStringLiteral("no sum"));
            } else {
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
    }
    std::printf("%.6f %d\n", seconds, rows);
    return 0;
}

void fill(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    for (const char* s : {
             "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Altra', 'Altra S.r.l.')",
             "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (2, 'Via Po 2', 2)",
             "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (6, 'Rossi Spa', 1)",
         })
        bench::Exec(kName, db, QString::fromLatin1(s));
    // Causals 1-10 in module 4, 11-20 in module 19 (a shipped one among them made so); the odd ones outgoing.
    bench::Exec(kName, db,
                "EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= 20) DO BEGIN "
                "UPDATE OR INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VISUALIZZA, F_MODIFICA, F_ELIMINA, "
                "F_VALUTAZIONE) VALUES (:C, 'CAUSALE ' || :C, 'DOC', 1, 1, 1, IIF(MOD(:C, 2) = 1, -1, 1)) MATCHING (ID); "
                "DELETE FROM CAUSALE_MODULO WHERE ID_CAUSALE = :C; "
                "INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (:C, IIF(:C <= 10, 4, 19)); "
                "C = C + 1; END END");
    QStringList triggers;
    {
        QSqlQuery q(db.Connection());
        q.exec("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'DOCUMENTO' AND "
               "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0");
        while (q.next())
            triggers << q.value(0).toString();
    }
    for (const QString& t : triggers)
        bench::Exec(kName, db, QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(t));
    // Document I: causal 1 + I mod 20, company 1 when I mod 5 < 2 (so 20,000 of module 4 and
    // company 1), a day of the last 300, amounts with three decimals.
    bench::Exec(kName, db,
                QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE S INTEGER; DECLARE DT TIMESTAMP; BEGIN "
                    "WHILE (I < %1) DO BEGIN S = IIF(MOD(:I, 5) < 2, 1, 2); "
                    "DT = DATEADD(-MOD(:I, 300) DAY TO CAST('2026-12-31 10:30:00' AS TIMESTAMP)); "
                    "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO, ANNO, "
                    "NUMERO, SERIE, DATA_DOCUMENTO, DATA_MOVIMENTO, CLI_FAT_ID, CLI_FAT_RAGIONE_SOCIALE, TOTALE, "
                    "TOTALE_NETTO_DOCUMENTO, TOTALE_IVA, TOTALE_PROVVIGIONE) VALUES (:I + 1, 1 + MOD(:I, 20), "
                    ":S, :S, :S, 2026, :I + 1, '', :DT, :DT, 6, 'Rossi Spa', "
                    "CAST(MOD(:I, 997) AS VARCHAR(10)) || '.125', CAST(MOD(:I, 811) AS VARCHAR(10)) || '.5', "
                    "CAST(MOD(:I, 113) AS VARCHAR(10)) || '.625', CAST(MOD(:I, 17) AS VARCHAR(10)) || '.05'); "
                    "I = I + 1; END END")
                    .arg(kDocuments));
    for (const QString& t : triggers)
        bench::Exec(kName, db, QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(t));
}

} // namespace bench_document_search

int main(int argc, char** argv) {
    using namespace bench_document_search;
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == "--child")
        return child(args.mid(1));

    QTemporaryDir dir;
    const QString path = bench::MakeChildrenDatabase(kName, dir, [](CDatabase& db) { fill(db); });
    const std::vector<bench::WindowAndBare> best =
        bench::MeasureWindowAgainstBare(kName, {"search", "select_all", "focus_walk"}, path, dir.path());
    std::printf("search_vs_bare: %.2f\n", best[0].window.seconds / best[0].bare.seconds);
    std::printf("select_all_vs_sum: %.2f\n", best[1].window.seconds / best[1].bare.seconds);
    std::printf("focus_walk_vs_bare: %.2f\n", best[2].window.seconds / best[2].bare.seconds);
    return 0;
}

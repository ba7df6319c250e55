// The article catalogue editor against the plain Qt way of doing the same work, interleaved,
// best of five rounds, over 100,000 articles:
//   load_all_vs_bare        "Carica" with both filters on "* Tutti *" to the first paint, against
//                           a QSqlQueryModel (every row fetched) in a QTableView;
//   insert_10000_vs_set     10,000 selected rows into the catalogue with the duplicate check,
//                           against appending them to a bare model;
//   save_10000_vs_prepared  OK of a 10,000-item catalogue, against bare prepared inserts of the
//                           same rows in one transaction.
#include "ArticleBenchRows.h"
#include "BenchDatabase.h"
#include "GuiBench.h"
#include "PaintWatch.h"
#include "controls/CDorvoListCtrl.h"
#include "manager/catalogues/CDlgCatalogoArticolo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <cstdio>

namespace {

// Drives one editor window through load, insert and save in each round, with the bare version of
// each step right after it. The steps depend on each other: the loaded list supplies the rows to
// select, the filled catalogue supplies the article IDs for both saves, and the saved catalogue's
// ID is the key for the bare inserts and the final count. Their order therefore cannot change. Row
// counts are checked between the timings, outside the measured lambdas.
constexpr const char* kName = "bench_catalogue_editor";
constexpr int kArticles = 100000;
// With the step of 10 used below, the selection reaches row 99990, so kItems * 10 must not exceed
// kArticles.
constexpr int kItems = 10000;
constexpr int kRounds = 5;

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    QTemporaryDir dir;
    CDatabase db;
    bench::ArticleListDatabase(kName, dir, db, kArticles);

    CDlgCatalogoArticolo editor(nullptr, &db);
    editor.SetOperation(eOperationInsert);
    editor.OnInitDialog();
    editor.resize(1200, 800);
    editor.show();
    QTableView bareView;
    bareView.resize(1200, 800);
    bareView.show();

    double load = 1e9, loadBare = 1e9, insert = 1e9, insertBare = 1e9, save = 1e9, saveBare = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        // --- Load.
        load = std::min(load, bench::Seconds([&] {
                            // click() emits its signal before returning, so a directly connected
                            // slot has finished by the time the repaint is asked for.
                            editor.m_btnCarica->click();
                            PaintWatch::Repaint(editor.m_listDisponibili->viewport(), kName);
                        }));
        if (editor.m_listDisponibili->GetItemCount() != kArticles)
            bench::Fail(
                kName,
                QStringLiteral("the editor lists %1 articles").arg(editor.m_listDisponibili->GetItemCount()));
        loadBare = std::min(
            loadBare, bench::Seconds([&] {
                auto* model = new QSqlQueryModel(&bareView);
                bench::ReadIntoModel(
                    kName, model, db,
                    QStringLiteral("SELECT ID, DESCRIZIONE, FILEFOTO FROM ARTICOLO ORDER BY ID"), {});
                // From the second round on this is the previous round's model, and deleting its
                // 100,000 rows counts in the bare time. The editor's list likewise still holds its
                // former rows when it reloads. The new model is set first, so the view never
                // points at a deleted one.
                QAbstractItemModel* old = bareView.model();
                bareView.setModel(model);
                delete old;
                PaintWatch::Repaint(bareView.viewport(), kName);
            }));
        // Where the driver cannot report a result's size, rowCount() gives only the rows fetched
        // so far, so this also proves that the whole result was read.
        if (bareView.model()->rowCount() != kArticles)
            bench::Fail(kName, QStringLiteral("the bare view shows %1 rows").arg(bareView.model()->rowCount()));

        // --- Insert 10,000 selected rows.
        editor.m_listCatalogo->DeleteAllItems();
        // Clears what the last round left, so that exactly the rows chosen below are selected.
        editor.m_listDisponibili->UnselectAllItems();
        // Takes rows 0, 10, 20 up to 99990, spread over the whole list.
        for (int r = 0; r < kItems; ++r)
            editor.m_listDisponibili->SelectItem(r * 10, false);
        insert = std::min(insert, bench::Seconds([&] { editor.OnInserisci(); }));
        // The selected rows are all different, so the duplicate check must let every one through.
        // Fewer rows mean some were refused, more mean the catalogue was not emptied.
        if (editor.m_listCatalogo->GetItemCount() != kItems)
            bench::Fail(kName, QStringLiteral("the catalogue holds %1 rows").arg(editor.m_listCatalogo->GetItemCount()));
        insertBare = std::min(insertBare, bench::Seconds([&] {
                                  // The model is local to the lambda and owns its items, so
                                  // freeing them is part of the bare time.
                                  QStandardItemModel model;
                                  for (int r = 0; r < kItems; ++r) {
                                      // The same rows the editor inserted, each as a running
                                      // number from 1 plus three texts.
                                      const int row = r * 10;
                                      QList<QStandardItem*> cells;
                                      cells << new QStandardItem(QString::number(r + 1));
                                      for (int c = 0; c < 3; ++c)
                                          cells << new QStandardItem(editor.m_listDisponibili->GetItemText(row, c));
                                      model.appendRow(cells);
                                  }
                                  if (model.rowCount() != kItems)
                                      bench::Fail(kName, QStringLiteral("the bare model"));
                              }));

        // --- Save.
        editor.SetOperation(eOperationInsert);
        editor.m_editDescrizione->setText(QStringLiteral("Catalogo %1").arg(round));
        save = std::min(save, bench::Seconds([&] {
                            if (!editor.OnEventNew())
                                bench::Fail(kName, QStringLiteral("the catalogue was not saved"));
                        }));
        // Read after the save, when the editor holds the ID of the catalogue it has just stored.
        const long id = editor.GetId();
        saveBare = std::min(saveBare, bench::Seconds([&] {
                                db.BeginTrans();
                                QSqlQuery q(db.Connection());
                                // Prepared once and run 10,000 times with only the bound values
                                // changing, all in one transaction.
                                q.prepare(QStringLiteral("INSERT INTO VOCE_CATALOGO_ARTICOLO (NUMERO, "
                                                         "ID_CATALOGO_CATEGORIA, ID_ARTICOLO) VALUES (?, ?, ?)"));
                                for (int r = 0; r < kItems; ++r) {
                                    // Numbers run from 10001 to 20000, leaving those up to 10000
                                    // to the rows the editor saved in this catalogue.
                                    q.bindValue(0, r + 1 + kItems);
                                    // QVariant has no constructor for long, so the cast avoids an
                                    // ambiguous call.
                                    q.bindValue(1, qlonglong(id));
                                    // Column 1 of the catalogue list holds the article ID; reading
                                    // it is part of the bare time.
                                    q.bindValue(2, editor.m_listCatalogo->GetItemText(r, 1));
                                    if (!q.exec())
                                        bench::Fail(kName, q.lastError().text());
                                }
                                // Releases the statement before the commit.
                                q.finish();
                                db.CommitTrans();
                            }));
        QSqlQuery check(db.Connection());
        // Expects 20,000 rows: 10,000 from the editor and 10,000 from the bare inserts, so one
        // count verifies both saves.
        if (!check.exec(QStringLiteral("SELECT COUNT(*) FROM VOCE_CATALOGO_ARTICOLO WHERE ID_CATALOGO_CATEGORIA = %1").arg(id)) ||
            !check.next() || check.value(0).toInt() != 2 * kItems)
            bench::Fail(kName, QStringLiteral("the stored items of catalogue %1").arg(id));
        // Ends the open SELECT before the next round works on the same connection.
        check.finish();
        app.processEvents();
    }

    std::printf("articles: %d\n", kArticles);
    std::printf("load_all_ms: %.1f\nload_bare_ms: %.1f\n", load * 1000, loadBare * 1000);
    std::printf("insert_10000_ms: %.1f\ninsert_bare_ms: %.1f\n", insert * 1000, insertBare * 1000);
    std::printf("save_10000_ms: %.1f\nsave_prepared_ms: %.1f\n", save * 1000, saveBare * 1000);
    std::printf("load_all_vs_bare: %.2f\n", load / loadBare);
    std::printf("insert_10000_vs_set: %.2f\n", insert / insertBare);
    std::printf("save_10000_vs_prepared: %.2f\n", save / saveBare);
    return 0;
}

// The article search list against the plain Qt way of doing the same work, interleaved, best
// of five rounds, over 100,000 articles:
//   first_rows_vs_querymodel  "Avvia ricerca" with empty filters until its first rows are
//                         painted, against a QSqlQueryModel (the same statement, its first
//                         fetch) on a QTableView until painted;
//   full_vs_bare          "Avvia ricerca" with empty filters until every row is in the list
//                         and painted, against a bare QSqlQuery on ARTICOLO_LIST of the same
//                         rows and columns into a QSqlQueryModel in a QTableView, painted;
//   lista_filtro_vs_bare  the same with a description fragment (the bare query with the same
//                         bound condition).
#include "ArticleBenchRows.h"
#include "BenchDatabase.h"
#include "GuiBench.h"
#include "PaintWatch.h"
#include "controls/CDorvoListCtrl.h"
#include "warehouse/articles/CDlgListaArticoli.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kName = "bench_articlelist";
constexpr int kArticles = 100000;
constexpr int kRounds = 5;
constexpr const char* kColonne =
    "ID, DESCRIZIONE, CODICE_EAN, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, F_PUBBLICA, "
    "PREZZO_PZ_EURO_IVATO, ALIQUOTA_IVA, CODICE_INTERNO";

void Paint(QWidget* viewport) {
    PaintWatch::Repaint(viewport, kName);
}

// Until the list has read its last row.
void WaitAllRows(CDorvoListCtrl& list) {
    while (list.IsReading())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    QTemporaryDir dir;
    CDatabase db;
    bench::ArticleListDatabase(kName, dir, db, kArticles);

    QWidget host;
    host.resize(1200, 900);
    host.show();
    CDlgListaArticoli list(&host, &db, 5);
    list.SetOperation(eOperationList);
    list.resize(1200, 900);
    list.show();
    list.OnInitDialog();
    QTableView bareView(&host);
    bareView.resize(1200, 900);
    bareView.show();

    // A description fragment matching about one article in nine ("Articolo numero 1...").
    const QString frammento = QStringLiteral("numero 1");

    const auto misura = [&](const QString& descrizione, int& righe) {
        double lista = 1e9, bare = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            list.EditDescrizione()->setText(descrizione);
            lista = std::min(lista, bench::Seconds([&] {
                                 list.OnLaRicAvviaRicerca();
                                 WaitAllRows(list.List());
                                 Paint(list.List().viewport());
                             }));
            righe = list.List().GetItemCount();
            list.List().DeleteAllItems();
            bare = std::min(
                bare, bench::Seconds([&] {
                    auto* model = new QSqlQueryModel(&bareView);
                    QString sql =
                        QStringLiteral("SELECT %1 FROM ARTICOLO_LIST").arg(QString::fromLatin1(kColonne));
                    QVariantList valori;
                    if (!descrizione.isEmpty()) {
                        sql += QStringLiteral(" WHERE (UPPER(DESCRIZIONE) LIKE ? ESCAPE '\\')");
                        valori << QStringLiteral("%") + descrizione.toUpper() + QStringLiteral("%");
                    }
                    sql += QStringLiteral(" ORDER BY ID ASC");
                    bench::ReadIntoModel(kName, model, db, sql, valori);
                    QAbstractItemModel* old = bareView.model();
                    bareView.setModel(model);
                    delete old;
                    Paint(bareView.viewport());
                }));
            if (bareView.model()->rowCount() != righe)
                bench::Fail(kName, QStringLiteral("the list shows %1 rows, the bare query %2")
                                       .arg(righe)
                                       .arg(bareView.model()->rowCount()));
            delete bareView.model();
            bareView.setModel(nullptr);
            app.processEvents();
        }
        return std::pair{lista, bare};
    };

    // The first rows: the window against a query model of the same statement.
    QTableView modelView(&host);
    modelView.resize(1200, 900);
    modelView.show();
    double primeRighe = 1e9, queryModel = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        list.EditDescrizione()->clear();
        primeRighe = std::min(primeRighe, bench::Seconds([&] {
                                  list.OnLaRicAvviaRicerca();
                                  Paint(list.List().viewport());
                              }));
        if (!list.List().IsReading() || list.List().GetItemCount() <= 0)
            bench::Fail(kName, QStringLiteral("the list read every row before its first paint"));
        list.List().DeleteAllItems();
        auto* model = new QSqlQueryModel(&modelView);
        queryModel = std::min(queryModel, bench::Seconds([&] {
                                  QSqlQuery q(db.Connection());
                                  q.prepare(QStringLiteral("SELECT %1 FROM ARTICOLO_LIST ORDER BY ID ASC")
                                                .arg(QString::fromLatin1(kColonne)));
                                  if (!q.exec())
                                      bench::Fail(kName, QStringLiteral("the query model's statement failed"));
                                  model->setQuery(std::move(q));
                                  modelView.setModel(model);
                                  Paint(modelView.viewport());
                              }));
        modelView.setModel(nullptr);
        delete model;
        app.processEvents();
    }

    int tutte = 0, filtrate = 0;
    const auto [lista, bare] = misura(QString(), tutte);
    const auto [listaFiltro, bareFiltro] = misura(frammento, filtrate);
    if (tutte != kArticles)
        bench::Fail(kName, QStringLiteral("the list shows %1 rows").arg(tutte));

    std::printf("articles: %d\n", kArticles);
    std::printf("filtered_rows: %d (\"%s\")\n", filtrate, frammento.toUtf8().constData());
    std::printf("first_rows_ms: %.1f\nfirst_rows_querymodel_ms: %.1f\n", primeRighe * 1000, queryModel * 1000);
    std::printf("lista_ms: %.1f\nlista_bare_ms: %.1f\n", lista * 1000, bare * 1000);
    std::printf("lista_filtro_ms: %.1f\nlista_filtro_bare_ms: %.1f\n", listaFiltro * 1000, bareFiltro * 1000);
    std::printf("first_rows_vs_querymodel: %.2f\n", primeRighe / queryModel);
    std::printf("full_vs_bare: %.2f\n", lista / bare);
    std::printf("lista_filtro_vs_bare: %.2f\n", listaFiltro / bareFiltro);
    return 0;
}

// The label print queue against the plain Qt way of doing the same work, interleaved, best of
// five rounds, over 10,000 labels of 10,000 articles:
//   coda_vs_bare     the queue loaded until painted, against a bare QSqlQuery of the same rows
//                    and columns into a QSqlQueryModel in a QTableView, painted;
//   importa_vs_bare  the import of the 10,000 modified articles (one transaction), against a
//                    bare loop of prepared statements reading them and inserting their labels
//                    in one transaction;
//   svuota_vs_bare   "delete all" (one DELETE, highest number first, in a transaction), against
//                    one bare DELETE with the renumbering trigger switched off.
#include "ArticleBenchRows.h"
#include "BenchDatabase.h"
#include "GuiBench.h"
#include "PaintWatch.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "warehouse/articles/CDlgListaEtichette.h"
#include "warehouse/articles/CodaEtichette.h"
#include "warehouse/articles/ImportaEtichette.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kName = "bench_labels";
// Used both to create the articles and to check each result: one label per article means that a
// loaded, imported or filled queue holds exactly this many rows.
constexpr int kLabels = 10000;
constexpr int kRounds = 5;

// Called inside the timed part on both sides, so that drawing the rows is counted along with
// reading them.
void Paint(QWidget* viewport) {
    PaintWatch::Repaint(viewport, kName);
}

// Leaves exactly one label per article, whatever the queue held before. The label number is the
// article id cast to an integer, so the ids must be numeric. Deleting from the highest number down
// leaves no label above the deleted one to be renumbered.
void FillQueue(CDatabase& db) {
    bench::Exec(kName, db, "DELETE FROM ETICHETTA ORDER BY NUMERO DESC");
    bench::Exec(
        kName, db,
        "INSERT INTO ETICHETTA (NUMERO, ID_ARTICOLO, DESCRIZIONE, CODICE_EAN, PREZZO, QUANTITA, SCONTO, "
        "PREZZO_IMPOSTO, PEZZI_X_CONFEZIONE, INFO6) SELECT CAST(ID AS INTEGER), ID, DESCRIZIONE_RIDOTTA, "
        "CODICE_EAN, PREZZO_PZ_EURO_IVATO, 1, '10', '20.00', PEZZI_X_CONFEZIONE, '1' FROM ARTICOLO");
}

// Returns -1 when no row can be read, a value that matches neither the 0 nor the kLabels the
// callers expect, so a failed count also stops the run.
int Count(CDatabase& db) {
    QSqlQuery q(db.Connection());
    q.exec("SELECT COUNT(*) FROM ETICHETTA");
    return q.next() ? q.value(0).toInt() : -1;
}

// Takes the query by reference, so its error text is read after the exec() passed as the first
// argument has run.
void Check(bool ok, const QSqlQuery& q) {
    if (!ok)
        bench::Fail(kName, q.lastError().text());
}

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    QTemporaryDir dir;
    CDatabase db;
    bench::ArticleListDatabase(kName, dir, db, kLabels);
    // Flags every article, so both imports select all 10,000.
    bench::Exec(kName, db, "UPDATE ARTICOLO SET F_MODIFICATO = 1");

    // The host is declared before the two widgets parented to it. They are destroyed first and
    // leave its child list, so it never tries to delete objects that live on the stack.
    QWidget host;
    host.resize(1200, 900);
    host.show();
    CDlgListaEtichette coda(&host, &db);
    coda.resize(1200, 900);
    coda.show();
    QTableView bareView(&host);
    // The same size as the queue window, so that both sides paint a comparable area.
    bareView.resize(1200, 900);
    bareView.show();

    // The starting values are far above any real time, so the first round replaces them through
    // min.
    double codaS = 1e9, codaBare = 1e9, importa = 1e9, importaBare = 1e9, svuota = 1e9, svuotaBare = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        // The queue shown.
        FillQueue(db);
        codaS = std::min(codaS, bench::Seconds([&] {
                             coda.OnEventLoad();
                             coda.List().EnsureAllRows(); // every row, as the bare read has
                             Paint(coda.List().viewport());
                         }));
        if (coda.List().GetItemCount() != kLabels)
            bench::Fail(kName, QStringLiteral("the queue shows %1 rows").arg(coda.List().GetItemCount()));
        // Empties the list outside the timed parts, so its 10,000 rows are not kept while the bare
        // side runs.
        coda.List().DeleteAllItems();
        codaBare =
            std::min(codaBare, bench::Seconds([&] {
                         auto* model = new QSqlQueryModel(&bareView);
                         bench::ReadIntoModel(kName, model, db,
                                              "SELECT NUMERO, ID_ARTICOLO, DESCRIZIONE, CODICE_EAN, PREZZO, "
                                              "PEZZI_X_CONFEZIONE, QUANTITA, SCONTO, PREZZO_IMPOSTO, INFO6 "
                                              "FROM ETICHETTA ORDER BY NUMERO",
                                              {});
                         // A view does not own its model, and setModel leaves the old one alive.
                         // It is deleted only after the view has let go of it; deleting null, when
                         // there was none, does nothing.
                         QAbstractItemModel* old = bareView.model();
                         bareView.setModel(model);
                         delete old;
                         Paint(bareView.viewport());
                     }));
        if (bareView.model()->rowCount() != kLabels)
            bench::Fail(kName,
                        QStringLiteral("the bare query read %1 rows").arg(bareView.model()->rowCount()));
        // Drops the model, with the rows and the query it holds, before the table is emptied for
        // the import.
        delete bareView.model();
        bareView.setModel(nullptr);
        // Handles pending events here, so that they do not fall into the next measure.
        app.processEvents();

        // The modified articles imported.
        bench::Exec(kName, db, "DELETE FROM ETICHETTA ORDER BY NUMERO DESC");
        // The import runs as a callback inside the transaction that InTransazione manages; a false
        // result stops the run, so a failed import never becomes a best time.
        importa = std::min(importa, bench::Seconds([&] {
                               if (!CodaEtichette::InTransazione(&coda, &db, [](CDatabase* d) {
                                       ImportaEtichette::ArticoliModificati(d);
                                   }))
                                   bench::Fail(kName, QStringLiteral("the import failed"));
                           }));
        if (Count(db) != kLabels)
            bench::Fail(kName, QStringLiteral("the import queued %1 labels").arg(Count(db)));
        // The bare import must also start from an empty queue, or its lookup would find every
        // article and insert nothing.
        bench::Exec(kName, db, "DELETE FROM ETICHETTA ORDER BY NUMERO DESC");
        importaBare =
            std::min(importaBare, bench::Seconds([&] {
                         QSqlDatabase& c = db.Connection();
                         c.transaction();
                         QSqlQuery leggi(c);
                         leggi.setForwardOnly(true);
                         Check(leggi.exec("SELECT ID, DESCRIZIONE_RIDOTTA, CODICE_EAN, PREZZO_PZ_EURO_IVATO, "
                                          "SCONTO_PREZZO_IMPOSTO, PREZZO_IMPOSTO_IVATO FROM ARTICOLO "
                                          "WHERE F_MODIFICATO = 1 ORDER BY DESCRIZIONE, ID"),
                               leggi);
                         QSqlQuery cerca(c);
                         // Looks for a label the article already has. On the emptied queue it
                         // finds none, but its 10,000 executions are part of the work being
                         // compared.
                         cerca.prepare("SELECT FIRST 1 NUMERO FROM ETICHETTA WHERE ID_ARTICOLO = ?");
                         QSqlQuery scrivi(c);
                         scrivi.prepare("INSERT INTO ETICHETTA (NUMERO, ID_ARTICOLO, DESCRIZIONE, "
                                        "CODICE_EAN, PREZZO, QUANTITA, SCONTO, PREZZO_IMPOSTO, INFO6) "
                                        "VALUES (?, ?, ?, ?, ?, 1, ?, ?, '1')");
                         int n = 0;
                         while (leggi.next()) {
                             cerca.addBindValue(leggi.value(0));
                             Check(cerca.exec(), cerca);
                             const bool trovata = cerca.next();
                             // Frees the cursor after the single row of interest, so the statement
                             // can run again for the next article.
                             cerca.finish();
                             if (trovata)
                                 continue;
                             // Numbers run from 1 without gaps, since an article that is skipped
                             // does not use one up.
                             scrivi.addBindValue(++n);
                             // The six columns of the SELECT are in the order of the placeholders
                             // after NUMERO; QUANTITA and INFO6 are constants in the statement.
                             // Reordering either list would put values in the wrong columns.
                             for (int i = 0; i < 6; ++i)
                                 scrivi.addBindValue(leggi.value(i));
                             Check(scrivi.exec(), scrivi);
                         }
                         c.commit();
                     }));
        if (Count(db) != kLabels)
            bench::Fail(kName, QStringLiteral("the bare import queued %1 labels").arg(Count(db)));

        // The whole queue deleted.
        FillQueue(db);
        svuota = std::min(svuota, bench::Seconds([&] {
                              if (!CodaEtichette::SvuotaCoda(&coda, &db, QStringLiteral("ETICHETTA")))
                                  bench::Fail(kName, QStringLiteral("delete all failed"));
                          }));
        if (Count(db) != 0)
            bench::Fail(kName, QStringLiteral("delete all left %1 labels").arg(Count(db)));
        FillQueue(db);
        // Done before the clock starts, so dropping the kept reads is not charged to the bare
        // delete.
        db.DropKeptReads();
        svuotaBare = std::min(svuotaBare, bench::Seconds([&] {
                                  // Switching the trigger off and on again is part of the bare
                                  // time. It has to be active again afterwards, because the next
                                  // round measures the program's own delete with it on.
                                  bench::Exec(kName, db, "ALTER TRIGGER TRIAD_ETICHETTA INACTIVE");
                                  bench::Exec(kName, db, "DELETE FROM ETICHETTA");
                                  bench::Exec(kName, db, "ALTER TRIGGER TRIAD_ETICHETTA ACTIVE");
                              }));
        if (Count(db) != 0)
            bench::Fail(kName, QStringLiteral("the bare delete left %1 labels").arg(Count(db)));
    }

    std::printf("labels: %d\n", kLabels);
    std::printf("coda_ms: %.1f\ncoda_bare_ms: %.1f\n", codaS * 1000, codaBare * 1000);
    std::printf("importa_ms: %.1f\nimporta_bare_ms: %.1f\n", importa * 1000, importaBare * 1000);
    std::printf("svuota_ms: %.1f\nsvuota_bare_ms: %.1f\n", svuota * 1000, svuotaBare * 1000);
    // Program time over bare time, so a figure below 1 means the program was faster.
    std::printf("coda_vs_bare: %.2f\n", codaS / codaBare);
    std::printf("importa_vs_bare: %.2f\n", importa / importaBare);
    std::printf("svuota_vs_bare: %.2f\n", svuota / svuotaBare);
    return 0;
}

// The quick-edit article list against the plain Qt way of doing the same work, interleaved,
// best of five rounds:
//   search_vs_bare          "Avvia ricerca" with empty filters over 100,000 articles until the
//                           rows are painted, against a bare forward-only QSqlQuery reading the
//                           same ARTICOLO_COMPLETO columns into a QSqlQueryModel in a
//                           QTableView, painted;
//   run_formulas_vs_update  the sale-price formulas run over 10,000 articles, against bare
//                           prepared UPDATEs of the same columns in one transaction.
#include "ArticleBenchRows.h"
#include "BenchDatabase.h"
#include "GuiBench.h"
#include "PaintWatch.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "dblib/Decimal.h"
#include "partners/tables/CDlgParametriFormula.h"
#include "platform/LocaleService.h"
#include "platform/MessageBoxResponder.h"
#include "warehouse/articles/CDlgListaArticoli2.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kName = "bench_quickedit";
constexpr int kArticles = 100000;
constexpr int kFormulaArticles = 10000;
constexpr int kRounds = 5;
// The bare SELECT takes its column list from here, so both sides have to read the same columns for
// the comparison to hold; a column added to the list's own query belongs here too.
constexpr const char* kColonne =
    "ID, DESCRIZIONE, CODICE_EAN, PEZZI_X_CONFEZIONE, UM, PREZZO_ACQ_LISTINO_EURO, SCONTO_1, SCONTO_2, "
    "SCONTO_3, SCONTO_4, PREZZO_ACQ_PZ_EURO, PREZZO_PZ_EURO, ID_IVA, PREZZO_PZ_EURO_IVATO, SCONTO_VEND1, "
    "SCONTO_VEND2, SCONTO_VEND3, SCONTO_VEND4, REPARTO, CATEGORIA, FAMIGLIA, GRUPPO, FOR_COSTO_NETTO_ID, "
    "FOR_COSTO_NETTO_DESCRIZIONE, FOR_PREZZO_VENDITA_ID, FOR_PREZZO_VENDITA_DESCRIZIONE, F_PUBBLICA";

// The parameters dialog the run opens for the formula's words: OK as soon as it shows.
void ConfirmParametersWhenShown() {
    // The timer starts before the dialog exists and ticks every millisecond, so it fires inside
    // the dialog's own event loop while the caller is blocked there. Ticks that find no modal
    // window, or a modal window of another class, do nothing and polling goes on.
    auto* timer = new QTimer(qApp);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto* d = qobject_cast<CDlgParametriFormula*>(QApplication::activeModalWidget())) {
            // The timer is stopped and queued for deletion before OnOK, so a later tick cannot
            // confirm a second time. deleteLater is needed because this lambda runs from the
            // timer's own signal.
            timer->stop();
            timer->deleteLater();
            d->OnOK();
        }
    });
    timer->start();
}

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    QTemporaryDir dir;
    CDatabase db;
    bench::ArticleListDatabase(kName, dir, db, kArticles);
    bench::Exec(kName, db,
                "INSERT INTO FORMULA (ID, DESCRIZIONE, FORMULA, ID_TIPO_FORMULA) VALUES (1, "
                "'Ricarico 50', 'CN * 1.5', 1)");
    // The limit is a quoted article code, so the condition picks the first 10,000 articles only
    // while codes sort in numeric order. The row count checked after the bare update confirms that
    // exactly that many got the formula.
    bench::Exec(kName, db,
                QStringLiteral("UPDATE ARTICOLO SET ID_FORMULA_PREZZO_VENDITA = 1 WHERE ID <= '%1'")
                    .arg(bench::ArticleCode(kFormulaArticles)));
    // MATCHING on the key overwrites an existing setting instead of adding a second row for it.
    bench::Exec(kName, db,
                "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES "
                "('default/articolo/formula/prezzovendita', '1') MATCHING (CHIAVE)");
    CMessageBoxResponder boxes;

    QWidget host;
    host.resize(1200, 900);
    host.show();
    CDlgListaArticoli2 list(&host, &db);
    list.resize(1200, 900);
    list.show();
    QTableView bareView(&host);
    bareView.resize(1200, 900);
    bareView.show();

    // The minimum over the rounds is kept, so each figure starts far above any real time.
    double search = 1e9, bare = 1e9, run = 1e9, update = 1e9;
    int righe = 0;
    for (int round = 0; round < kRounds; ++round) {
        search = std::min(search, bench::Seconds([&] {
                              list.AvviaRicerca();
                              PaintWatch::Repaint(list.List().viewport(), kName);
                          }));
        // The count is read outside the timing and before the list is emptied, because the bare
        // side is compared with it below.
        righe = list.List().GetItemCount();
        // Emptying the list here makes each search start from no rows, not from those of the round
        // before.
        list.List().DeleteAllItems();
        bare =
            std::min(bare, bench::Seconds([&] {
                         // A new model is built inside the timing, so its construction and the
                         // reading of the rows both count, as the search's own filling does.
                         auto* model = new QSqlQueryModel(&bareView);
                         bench::ReadIntoModel(kName, model, db,
                                              QStringLiteral("SELECT %1 FROM ARTICOLO_COMPLETO ORDER BY ID")
                                                  .arg(QString::fromLatin1(kColonne)),
                                              {});
                         QAbstractItemModel* old = bareView.model();
                         bareView.setModel(model);
                         delete old;
                         PaintWatch::Repaint(bareView.viewport(), kName);
                     }));
        // Both sides must have produced the same number of rows, or the two times would measure
        // different work.
        if (bareView.model()->rowCount() != righe)
            bench::Fail(kName, QStringLiteral("the list shows %1 rows, the bare query %2")
                                   .arg(righe)
                                   .arg(bareView.model()->rowCount()));
        // The model goes before the next round, and the pending events are handled here so that
        // their cost falls outside the next timing.
        delete bareView.model();
        bareView.setModel(nullptr);
        app.processEvents();

        // Old messages are cleared so that the text checked after the run can only come from this
        // run.
        boxes.Clear();
        run = std::min(run, bench::Seconds([&] {
                           // The confirmation has to be armed first: EseguiFormula does not return
                           // until the parameters dialog it opens is closed.
                           ConfirmParametersWhenShown();
                           list.EseguiFormula(CDlgListaArticoli2::eFormulaPrezzoVendita);
                       }));
        if (boxes.LastText() != QStringLiteral("Applicazione formule completata"))
            bench::Fail(kName, QStringLiteral("the run ended with: %1").arg(boxes.LastText()));
        update = std::min(
            update, bench::Seconds([&] {
                QSqlQuery read(db.Connection());
                read.setForwardOnly(true);
                if (!read.exec(QStringLiteral("SELECT ID, PREZZO_ACQ_PZ_EURO, ALIQUOTA_IVA FROM "
                                              "ARTICOLO_COMPLETO WHERE FOR_PREZZO_VENDITA_ID IS "
                                              "NOT NULL ORDER BY ID")))
                    bench::Fail(kName, QStringLiteral("bare read"));
                QList<QVariantList> valori;
                // This is the factor of the formula inserted above, 'CN * 1.5'; if one changes,
                // the other must change with it.
                const Decimal moltiplicatore(QStringLiteral("1.5"), LOCALE_INVARIANT);
                while (read.next()) {
                    Decimal prezzo(read.value(1).toString(), LOCALE_INVARIANT);
                    prezzo = prezzo * moltiplicatore;
                    // The net price is rounded before the tax is added, so the taxed price derives
                    // from the stored value. A cost of 4.00 gives 6.00, and at a rate of 22 the
                    // taxed price is 6.00 * 122 / 100 = 7.32.
                    prezzo.Round3(2);
                    Decimal ivato = prezzo *
                                    (Decimal(100) + Decimal(read.value(2).toString(), LOCALE_INVARIANT)) /
                                    Decimal(100);
                    ivato.Round3(2);
                    // The values are in the order of the UPDATE's placeholders: net price, taxed
                    // price, then the key for the WHERE.
                    valori.append(QVariantList{prezzo.ToString2(LOCALE_INVARIANT, false),
                                               ivato.ToString2(LOCALE_INVARIANT, false), read.value(0)});
                }
                db.BeginTrans();
                QSqlQuery write(db.Connection());
                write.prepare(QStringLiteral("UPDATE ARTICOLO SET PREZZO_PZ_EURO = ?, "
                                             "PREZZO_PZ_EURO_IVATO = ?, F_MODIFICATO = 1 "
                                             "WHERE ID = ?"));
                for (const QVariantList& v : std::as_const(valori)) {
                    // Positional binding starts again at the first placeholder after each exec, so
                    // the one prepared statement serves every row.
                    for (const QVariant& x : v)
                        write.addBindValue(x);
                    if (!write.exec())
                        bench::Fail(kName, QStringLiteral("bare update"));
                }
                db.CommitTrans();
                if (valori.size() != kFormulaArticles)
                    bench::Fail(kName, QStringLiteral("bare rows: %1").arg(valori.size()));
            }));
    }
    // The check inside the rounds only shows that the two sides agree; this one shows that they
    // agree on the full 100,000.
    if (righe != kArticles)
        bench::Fail(kName, QStringLiteral("the list shows %1 rows").arg(righe));

    std::printf("articles: %d\nformula_articles: %d\n", kArticles, kFormulaArticles);
    std::printf("search_ms: %.1f\nsearch_bare_ms: %.1f\n", search * 1000, bare * 1000);
    std::printf("run_formulas_ms: %.1f\nrun_formulas_update_ms: %.1f\n", run * 1000, update * 1000);
    // A ratio above 1 means the application's side is slower: 300 ms against 200 ms prints 1.50.
    std::printf("search_vs_bare: %.2f\n", search / bare);
    std::printf("run_formulas_vs_update: %.2f\n", run / update);
    return 0;
}

// Article prices against bare Qt, on the article generator (ArticleBenchRows.h: 100,000
// articles), best of five:
//   reprice_vs_keyed    re-pricing a document of 1,000 article lines of random articles;
//                       bare: a prepared QSqlQuery reading the same ARTICOLO_COMPLETO rows by
//                       key, one per line, and setting the two prices of the line.
//   pane_save_vs_bare   the price-list page saving one article in 50 price lists; bare: a
//                       prepared DELETE and 50 prepared INSERTs in one transaction.
//   collect_vs_bare     collecting the differing lines of a purchase document of 1,000 lines
//                       (random articles, each in 3 price lists, every line differing); bare:
//                       the same comparison as one QSqlQuery read into a vector.
//   apply_vs_bare       applying "costs, sale price and lists from the mark-up" to those 1,000
//                       lines in one transaction; bare: prepared UPDATEs of ARTICOLO and of the
//                       3 list rows with precomputed texts, in one transaction.
// Arguments: the number of articles (100,000). Prints "name: value" lines; the ratios come last.
#include "ArticleBenchRows.h"
#include "controls/CDorvoListCtrl.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "platform/LocaleService.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/pricing/CChildListini.h"
#include "warehouse/pricing/CProcessAggiornaListini.h"
#include "warehouse/pricing/CProcessRicalcolaPrezziDocumento.h"

#include <QApplication>
#include <QDialog>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Measures four pricing operations of the program against hand-written queries, in one process and
// on a database built in a temporary folder. A first set of five rounds covers re-pricing and the
// price-list page; the second covers collecting and applying cost changes, after adding three more
// lists and a purchase document. Within a round both sides run in turn, and the shortest time of
// each is kept. Results are checked outside the clock, and since applying the changes removes the
// differences being measured, the rows are put back before each apply.
const char* const kName = "bench_pricing";
constexpr int kLines = 1000;
constexpr int kLists = 50;

// A negative first value means that nothing has been measured yet, which is why the totals start
// at -1: best(-1, 0.5) gives 0.5, and best(0.5, 0.4) then gives 0.4. Starting at 0 would keep 0
// for good.
double best(double a, double b) {
    return a < 0 ? b : std::min(a, b);
}

// Builds the document in memory, one line for each pick, and saves nothing. Each line starts at
// price 1, which differs from the 15 expected after re-pricing, so the caller can tell a priced
// line from an untouched one.
std::unique_ptr<CDomainDocumentoMagazzino> documento(CDatabase& db, const QList<int>& picks) {
    auto d = std::make_unique<CDomainDocumentoMagazzino>(&db);
    CDomainCausaleMagazzino causale(&db);
    causale.Set_F_LISTINO(1);
    d->Set_CAUSALE(causale);
    CDomainVoceDocumentoMagazzino v(&db);
    v.Set_TIPO(QStringLiteral("A"));
    v.Set_ALIQUOTA_IVA(Decimal(22));
    v.Set_QUANTITA(Decimal(1));
    for (int pick : picks) {
        v.Set_ID_ARTICOLO(bench::ArticleCode(pick));
        v.Set_PREZZO_PZ(Decimal(1), true);
        d->Fwd_DETTAGLIO_Add(&v);
    }
    return d;
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform when constructed. A value already
    // set in the environment is kept, so the run can be shown on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The floor of 1000 is needed further down, where 1000 different articles are drawn: with
    // fewer the drawing would never end. An argument that is not a number reads as 0 and so
    // becomes 1000 too.
    const int articles = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    // Declared before the database, so it is destroyed after it; the folder is removed only once
    // the database object is gone.
    QTemporaryDir dir;
    if (!dir.isValid())
        bench::Fail(kName, QStringLiteral("no temporary folder"));
    qputenv("CORVABIZ_HOME", dir.path().toLocal8Bit());
    CDatabase db;
    bench::OpenSchemaDatabase(kName, dir, db);
    std::fprintf(stderr, "%s: filling\n", kName);
    bench::Articles(kName, db, articles);
    bench::Exec(kName, db,
                "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/articolo/listinimultipli', "
                "'1') MATCHING (CHIAVE)");
    // IDs run from L01 to L50, padded to two digits. The bare insert below builds the same texts,
    // so the two formats must change together.
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                               "INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO) VALUES ('L' || LPAD(:I, 2, '0'), "
                               "'Listino ' || :I, 0); I = I + 1; END END")
                    .arg(kLists));
    // The reader is given the address of a local object, which is why it is set back to null
    // before the database closes at the end.
    CConfigReader::SetApplicationDatabase(&db);
    std::fprintf(stderr, "%s: filled\n", kName);

    QList<int> picks;
    // The fixed seed draws the same articles on each run, so results can be compared. bounded
    // gives 0 to articles - 1, hence the 1 added for article numbers; the same article may be
    // drawn twice.
    QRandomGenerator random(83);
    for (int i = 0; i < kLines; ++i)
        picks << 1 + int(random.bounded(articles));

    double reprice = -1, keyed = -1, pane = -1, bare = -1;
    for (int round = 0; round < 5; ++round) {
        // Re-pricing.
        {
            // Both sides get a fresh document in each round, built outside the clock, because
            // pricing overwrites the starting price.
            auto d = documento(db, picks);
            CProcessRicalcolaPrezziDocumento process(nullptr, &db, d.get());
            bool ok = false;
            reprice = best(reprice, bench::Seconds([&] { ok = process.Run(); }));
            // Guards against timing a run that did nothing: the first line must have gone from 1
            // to 15.
            if (!ok || d->Get_DETTAGLIO()->GetAt(0)->Get_PREZZO_PZ() != Decimal(15))
                bench::Fail(kName, QStringLiteral("re-pricing did not price the lines"));
        }
        {
            auto d = documento(db, picks);
            keyed = best(keyed, bench::Seconds([&] {
                QSqlQuery q(db.Connection());
                q.setForwardOnly(true);
                // Prepared once and run for each line. After an exec the next addBindValue starts
                // again from the first placeholder, so the loop needs no reset of its own.
                q.prepare(QStringLiteral("SELECT PREZZO_PZ_EURO FROM ARTICOLO_COMPLETO WHERE ID = ?"));
                CDomainDettaglioDocumento& righe = *d->Ref_DETTAGLIO();
                for (int i = 0; i < righe.GetSize(); ++i) {
                    CDomainVoceDocumento* v = righe.RefAt(i);
                    q.addBindValue(v->Get_ID_ARTICOLO());
                    if (!q.exec())
                        bench::Fail(kName, QStringLiteral("keyed read failed"));
                    // An article that is not found leaves its line at the starting price.
                    if (q.next()) {
                        // Read with the invariant locale, so the decimal point of the text does
                        // not depend on the language settings of the machine.
                        Decimal prezzo(q.value(0).toString(), LOCALE_INVARIANT);
                        prezzo.Round3(2);
                        v->Set_PREZZO_PZ(prezzo, true);
                    }
                    q.finish();
                }
            }));
        }
        // Saving one article in 50 lists.
        {
            QDialog host;
            CDomainArticolo articolo(&db);
            articolo.Set_ID(bench::ArticleCode(1));
            articolo.DB_Load();
            // Not deleted here, because the page is created with host as its parent. The article
            // and the operation are handed over before Create, and the list is touched only after
            // it.
            auto* p = new CChildListini(&host, &db);
            p->SetArticolo(&articolo);
            p->SetOperation(eOperationModify);
            p->Create(8077, &host);
            // Filling in the prices is not timed, only the save is. The values are those of the
            // bare insert: 15.00 plus 22% is 18.30.
            for (int row = 0; row < p->m_List->GetItemCount(); ++row) {
                p->m_List->SetItemText(row, CChildListini::eColPrezzo, QStringLiteral("15.00"));
                p->m_List->SetItemText(row, CChildListini::eColPrezzoIvato, QStringLiteral("18.30"));
            }
            bool ok = false;
            pane = best(pane, bench::Seconds([&] { ok = p->OnEventUpdate(); }));
            if (!ok)
                bench::Fail(kName, QStringLiteral("the page did not save"));
        }
        bare = best(bare, bench::Seconds([&] {
            // Works on article 2 while the page saves article 1, so neither side rewrites the
            // other's rows. From the second round on, the DELETE has the 50 rows of the round
            // before to remove.
            const QString code = bench::ArticleCode(2);
            db.BeginTrans();
            QSqlQuery del(db.Connection());
            del.prepare(QStringLiteral("DELETE FROM LISTINO_ARTICOLO WHERE ID_ARTICOLO = ?"));
            del.addBindValue(code);
            if (!del.exec())
                bench::Fail(kName, QStringLiteral("bare delete failed"));
            QSqlQuery ins(db.Connection());
            ins.prepare(QStringLiteral(
                "INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) VALUES (?, ?, ?, ?)"));
            for (int i = 1; i <= kLists; ++i) {
                // Pads to two digits, so 7 becomes L07 as in the LISTINO rows created above.
                ins.addBindValue(QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0')));
                ins.addBindValue(code);
                ins.addBindValue(QStringLiteral("15.00"));
                ins.addBindValue(QStringLiteral("18.30"));
                if (!ins.exec())
                    bench::Fail(kName, QStringLiteral("bare insert failed"));
            }
            // Both statements are closed before the commit, so none is still open when the
            // transaction ends.
            del.finish();
            ins.finish();
            db.CommitTrans();
        }));
    }
    // The cost updates: 3 lists for every article, a purchase document of 1,000 distinct
    // articles whose lines all differ from their articles.
    std::fprintf(stderr, "%s: cost updates\n", kName);
    // Lists C1 to C3 are added only now, so the price-list page above was measured without them.
    bench::Exec(
        kName, db,
        "INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO) SELECT 'C' || R, 'Costi ' || R, 1 FROM "
        "(SELECT 1 AS R FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM "
        "RDB$DATABASE)");
    // The number goes into both the list's ID and its price: l = 2 gives list C2 at 12.00 for each
    // article, so 100000 articles get 300000 rows in all.
    for (int l = 1; l <= 3; ++l)
        bench::Exec(
            kName, db,
            QStringLiteral("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) "
                           "SELECT 'C%1', ID, '1%1.00', '1%1.00' FROM ARTICOLO")
                .arg(l));
    bench::Exec(kName, db, "INSERT INTO DOCUMENTO (ID) VALUES (1)");
    QList<int> distinti;
    {
        // Marks the numbers already drawn, so that no two lines share an article and an apply
        // touches 1000 articles and 3000 of these list rows. Article numbers start at 1, hence the
        // extra element.
        QList<bool> preso(articles + 1, false);
        while (distinti.size() < kLines) {
            const int pick = 1 + int(random.bounded(articles));
            if (!preso[pick]) {
                preso[pick] = true;
                distinti << pick;
            }
        }
        QSqlQuery ins(db.Connection());
        // Price 10.00 with discount 5 differs from the 12.50 and 10 that ripristina gives the
        // articles, so each line counts as a change.
        ins.prepare(
            QStringLiteral("INSERT INTO VOCI_DOCUMENTO (ID_DOCUMENTO, NRIGA, TIPO, ID_ARTICOLO, PREZZO, "
                           "SCONTO_1) VALUES (1, ?, 'A', ?, '10.00', '5')"));
        db.BeginTrans();
        for (int i = 0; i < distinti.size(); ++i) {
            ins.addBindValue(i + 1);
            ins.addBindValue(bench::ArticleCode(distinti[i]));
            if (!ins.exec())
                bench::Fail(kName, QStringLiteral("document line insert failed"));
        }
        ins.finish();
        db.CommitTrans();
    }
    // Brings the articles of the document back to their starting prices, so that the lines differ
    // from them again. The figures agree with each other: 12.50 less 10% is 11.25, and 15.00 plus
    // 22% is 18.30. The list price is rebuilt from the list's ID, so C2 returns to 12.00.
    const auto ripristina = [&] {
        bench::Exec(
            kName, db,
            "UPDATE ARTICOLO SET PREZZO_ACQ_LISTINO_EURO = '12.50', SCONTO_1 = '10', PREZZO_ACQ_PZ_EURO = "
            "'11.25', PREZZO_PZ_EURO = '15.00', PREZZO_PZ_EURO_IVATO = '18.30' WHERE ID IN (SELECT "
            "ID_ARTICOLO FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = 1)");
        bench::Exec(kName, db,
                    "UPDATE LISTINO_ARTICOLO SET PREZZO = '1' || SUBSTRING(ID_LISTINO FROM 2) || '.00' WHERE "
                    "ID_ARTICOLO IN (SELECT ID_ARTICOLO FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = 1)");
    };
    bench::Exec(kName, db,
                "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('documento/variazionecosti', "
                "'6') MATCHING (CHIAVE)");
    // One row of the comparison as texts, in the order of the SELECT below, whose 13 columns must
    // match the array's size. The first is the article's ID, which the bare updates use as their
    // key.
    struct SConfronto {
        QString valori[13];
    };
    const QString confronto = QStringLiteral(
        "SELECT ART_ID, ART_DESCRIZIONE, ART_PREZZO_ACQ_LISTINO_EURO, ART_SCONTO_1, ART_SCONTO_2, "
        "ART_SCONTO_3, "
        "ART_SCONTO_4, VOCE_ID, VOCE_PREZZO, VOCE_SCONTO_1, VOCE_SCONTO_2, VOCE_SCONTO_3, VOCE_SCONTO_4 FROM "
        "VARIAZIONE_COSTO_DOCUMENTO WHERE ID_DOCUMENTO = ? ORDER BY NRIGA, VOCE_ID");
    // The comparison once, untimed: the first read after the rows were rewritten pays for their
    // old versions, and neither side should.
    const auto pulisci = [&] {
        QSqlQuery q(db.Connection());
        q.setForwardOnly(true);
        q.prepare(confronto);
        q.addBindValue(1);
        if (!q.exec())
            bench::Fail(kName, QStringLiteral("warm-up read failed"));
        // Runs to the last row, because old versions are dealt with only as their rows are
        // visited.
        while (q.next()) {
        }
    };
    double collect = -1, collectBare = -1, apply = -1, applyBare = -1;
    for (int round = 0; round < 5; ++round) {
        // The order matters: restoring writes new row versions, and the warm-up read after it
        // absorbs their cost before either collection is timed.
        ripristina();
        pulisci();
        CProcessAggiornaListini process(nullptr, &db);
        process.SetDocumento(1);
        // Kept outside the timed block because the bare apply later in the round goes through
        // these rows again.
        std::vector<SConfronto> righe;
        collectBare = best(collectBare, bench::Seconds([&] {
                               QSqlQuery q(db.Connection());
                               q.setForwardOnly(true);
                               q.prepare(confronto);
                               q.addBindValue(1);
                               if (!q.exec())
                                   bench::Fail(kName, QStringLiteral("bare comparison failed"));
                               while (q.next()) {
                                   SConfronto r;
                                   for (int c = 0; c < 13; ++c)
                                       r.valori[c] = q.value(c).toString();
                                   righe.push_back(r);
                               }
                           }));
        // Each line was made to differ, so fewer than 1000 rows would mean that less work was
        // timed than claimed. The program's own collection is held to the same count.
        if (righe.size() != size_t(kLines))
            bench::Fail(kName, QStringLiteral("the bare comparison missed lines"));
        CInfoVariazioneCostoArray variazioni;
        collect = best(collect, bench::Seconds([&] { variazioni = process.RaccogliVariazioni(); }));
        if (variazioni.size() != kLines)
            bench::Fail(kName, QStringLiteral("the collection missed lines"));

        bool ok = false;
        // Takes the changes collected just above, while the articles still hold the prices they
        // were compared with.
        apply = best(apply, bench::Seconds([&] { ok = process.ApplicaVariazioni(variazioni); }));
        if (!ok)
            bench::Fail(kName, QStringLiteral("the cost update failed"));
        // The program's apply has just changed these articles, so they are restored and read
        // again; the bare side then starts from the same state. The rows in righe stay usable,
        // since their article IDs have not changed.
        ripristina();
        pulisci();
        applyBare =
            best(applyBare, bench::Seconds([&] {
                     db.BeginTrans();
                     QSqlQuery art(db.Connection());
                     art.prepare(QStringLiteral("UPDATE ARTICOLO SET PREZZO_ACQ_LISTINO_EURO = ?, SCONTO_1 = "
                                                "?, SCONTO_2 = ?, SCONTO_3 = ?, "
                                                "SCONTO_4 = ?, PREZZO_ACQ_PZ_EURO = ?, PREZZO_PZ_EURO = ?, "
                                                "PREZZO_PZ_EURO_IVATO = ?, F_MODIFICATO = 1 "
                                                "WHERE ID = ?"));
                     QSqlQuery lis(db.Connection());
                     lis.prepare(QStringLiteral("UPDATE LISTINO_ARTICOLO SET PREZZO = ?, PREZZO_IVATO = ? "
                                                "WHERE ID_LISTINO = ? AND ID_ARTICOLO = ?"));
                     for (const SConfronto& r : righe) {
                         // Eight values and then the key, in the order of the placeholders. They
                         // are worked out beforehand: 10.00 less 5% is 9.50; the old mark-up of
                         // 15.00 over 11.25 takes that to 12.67; plus 22% it is 15.46. The bare
                         // side therefore pays for writing only, not for the arithmetic.
                         for (const QString& v :
                              {QStringLiteral("10.00"), QStringLiteral("5.00"), QStringLiteral("0.00"),
                               QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("9.50"),
                               QStringLiteral("12.67"), QStringLiteral("15.46"), r.valori[0]})
                             art.addBindValue(v);
                         if (!art.exec())
                             bench::Fail(kName, QStringLiteral("bare article update failed"));
                         // Three more updates an article, 3000 in all, on lists C1 to C3. The
                         // prices are fixed here too: 12.00 plus 22% is 14.64.
                         for (int l = 1; l <= 3; ++l) {
                             lis.addBindValue(QStringLiteral("12.00"));
                             lis.addBindValue(QStringLiteral("14.64"));
                             lis.addBindValue(QStringLiteral("C%1").arg(l));
                             lis.addBindValue(r.valori[0]);
                             if (!lis.exec())
                                 bench::Fail(kName, QStringLiteral("bare list update failed"));
                         }
                     }
                     art.finish();
                     lis.finish();
                     db.CommitTrans();
                 }));
    }
    std::printf("articles: %d\n", articles);
    std::printf("lines: %d\n", kLines);
    std::printf("lists: %d\n", kLists);
    std::printf("reprice_ms: %.2f\n", reprice * 1000);
    std::printf("keyed_ms: %.2f\n", keyed * 1000);
    std::printf("pane_save_ms: %.2f\n", pane * 1000);
    std::printf("bare_save_ms: %.2f\n", bare * 1000);
    std::printf("collect_ms: %.2f\n", collect * 1000);
    std::printf("collect_bare_ms: %.2f\n", collectBare * 1000);
    std::printf("apply_ms: %.2f\n", apply * 1000);
    std::printf("apply_bare_ms: %.2f\n", applyBare * 1000);
    // Program time divided by bare time, so 1 means equal and a larger number means the program is
    // slower.
    std::printf("reprice_vs_keyed: %.2f\n", reprice / keyed);
    std::printf("pane_save_vs_bare: %.2f\n", pane / bare);
    std::printf("collect_vs_bare: %.2f\n", collect / collectBare);
    std::printf("apply_vs_bare: %.2f\n", apply / applyBare);
    // Detached first, so the reader is not left pointing at a closed database that is about to be
    // destroyed.
    CConfigReader::SetApplicationDatabase(nullptr);
    db.Close();
    return 0;
}

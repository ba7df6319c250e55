// Article prices against bare Qt, on the article generator (ArticleBenchRows.h: 100,000
// articles), best of five:
//   reprice_vs_keyed    re-pricing a document of 1,000 article lines of random articles;
//                       bare: a prepared QSqlQuery reading the same ARTICOLO_COMPLETO rows by
//                       key, one per line, and setting the two prices of the line.
//   pane_save_vs_bare   the price-list page saving one article in 50 price lists; bare: a
//                       prepared DELETE and 50 prepared INSERTs in one transaction.
// Arguments: the number of articles (100,000). Prints "name: value" lines; the ratios come last.
#include "ArticleBenchRows.h"
#include "controls/CDorvoListCtrl.h"
#include "core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "platform/LocaleService.h"
#include "warehouse/CDomainArticolo.h"
#include "warehouse/CDomainCausaleMagazzino.h"
#include "warehouse/CDomainDettaglioDocumento.h"
#include "warehouse/CDomainDocumentoMagazzino.h"
#include "warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/pricing/CChildListini.h"
#include "warehouse/pricing/CProcessRicalcolaPrezziDocumento.h"

#include <QApplication>
#include <QDialog>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const char* const kName = "bench_pricing";
constexpr int kLines = 1000;
constexpr int kLists = 50;

double best(double a, double b) {
    return a < 0 ? b : std::min(a, b);
}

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int articles = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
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
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                               "INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO) VALUES ('L' || LPAD(:I, 2, '0'), "
                               "'Listino ' || :I, 0); I = I + 1; END END")
                    .arg(kLists));
    CConfigReader::SetApplicationDatabase(&db);
    std::fprintf(stderr, "%s: filled\n", kName);

    QList<int> picks;
    QRandomGenerator random(83);
    for (int i = 0; i < kLines; ++i)
        picks << 1 + int(random.bounded(articles));

    double reprice = -1, keyed = -1, pane = -1, bare = -1;
    for (int round = 0; round < 5; ++round) {
        // Re-pricing.
        {
            auto d = documento(db, picks);
            CProcessRicalcolaPrezziDocumento process(nullptr, &db, d.get());
            bool ok = false;
            reprice = best(reprice, bench::Seconds([&] { ok = process.Run(); }));
            if (!ok || d->Get_DETTAGLIO()->GetAt(0)->Get_PREZZO_PZ() != Decimal(15))
                bench::Fail(kName, QStringLiteral("re-pricing did not price the lines"));
        }
        {
            auto d = documento(db, picks);
            keyed = best(keyed, bench::Seconds([&] {
                QSqlQuery q(db.Connection());
                q.setForwardOnly(true);
                q.prepare(QStringLiteral("SELECT PREZZO_PZ_EURO FROM ARTICOLO_COMPLETO WHERE ID = ?"));
                CDomainDettaglioDocumento& righe = *d->Ref_DETTAGLIO();
                for (int i = 0; i < righe.GetSize(); ++i) {
                    CDomainVoceDocumento* v = righe.RefAt(i);
                    q.addBindValue(v->Get_ID_ARTICOLO());
                    if (!q.exec())
                        bench::Fail(kName, QStringLiteral("keyed read failed"));
                    if (q.next()) {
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
            auto* p = new CChildListini(&host, &db);
            p->SetArticolo(&articolo);
            p->SetOperation(eOperationModify);
            p->Create(8077, &host);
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
                ins.addBindValue(QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0')));
                ins.addBindValue(code);
                ins.addBindValue(QStringLiteral("15.00"));
                ins.addBindValue(QStringLiteral("18.30"));
                if (!ins.exec())
                    bench::Fail(kName, QStringLiteral("bare insert failed"));
            }
            del.finish();
            ins.finish();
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
    std::printf("reprice_vs_keyed: %.2f\n", reprice / keyed);
    std::printf("pane_save_vs_bare: %.2f\n", pane / bare);
    CConfigReader::SetApplicationDatabase(nullptr);
    db.Close();
    return 0;
}

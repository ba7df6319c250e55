// The invoicing line editor against the work it stands on, in one run on a database made from
// the shipped schema: 100,000 articles made as bench_articles makes them, each in a price list,
// a partner with that list and a discount band (price lists and bands by partner on):
//   open_preset_vs_processes  the editor opened in insert with a preset code until shown (then
//                             closed), vs the article look-up and line-generation processes run
//                             alone for the same code
//   typing_vs_bare            a 10-character code typed key by key (one look-up per change) vs
//                             10 bare keyed reads of ARTICOLO_COMPLETO, each its own prepared
//                             QSqlQuery
// Interleaved, best of five; prints "name: value" lines, the ratios last.
#include "ArticleBenchRows.h"
#include "BenchDatabase.h"
#include "core/CDomainAzienda.h"
#include "warehouse/CDomainCausaleMagazzino.h"
#include "warehouse/CDomainInformazioneSconti.h"
#include "warehouse/CDomainVoceDocumento.h"
#include "warehouse/documents/CDlgVoceDocumentoFatturazione.h"
#include "warehouse/documents/CProcessGeneraVoceDocumentoMagazzinoDaArticolo.h"
#include "warehouse/documents/CProcessRicercaArticoloMagazzino.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr const char* kName = "bench_lineeditor";
constexpr int kArticles = 100000;
constexpr int kRounds = 5;
constexpr int kOpens = 20;
constexpr long kCausale = 901;

template <typename F> double seconds(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenRunSchemaDatabase(kName, dir, db);
    std::fprintf(stderr, "%s: filling\n", kName);
    bench::Articles(kName, db, kArticles);
    bench::CompanyRow(kName, db);
    for (const char* sql : {
             "INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L1', 'Rivenditori')",
             "INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) "
             "SELECT 'L1', ID, '14.00', '17.08' FROM ARTICOLO",
             "INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1) VALUES ('S1', 'Base', '5')",
             "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_LISTINO, F_VALORE, F_CLIENTE) VALUES "
             "(901, 'Fattura', 'FA', 1, -1, 1)",
         })
        bench::Exec(kName, db, QString::fromLatin1(sql));
    for (const char* setting :
         {"('precisione/quantita', '3')", "('default/articolo/listinimultipli', '1')", "('magazzino/fascesconto', '1')",
          "('default/documento/tipovoce', 'A')", "('default/documento/iva', '22')", "('default/sconti/numero', '4')"})
        bench::Exec(kName, db,
                    QStringLiteral("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES %1 MATCHING (CHIAVE)")
                        .arg(QLatin1String(setting)));
    std::fprintf(stderr, "%s: filled\n", kName);
    bench::SignInCompanyUser(db);

    CDomainAzienda azienda(&db);
    azienda.Set_ID(7);
    azienda.Set_RAGIONESOCIALE(QStringLiteral("Rossi S.p.A."));
    azienda.Set_LISTINO_ID(QStringLiteral("L1"));
    azienda.Set_SCONTO_ID(QStringLiteral("S1"));
    CDomainCausaleMagazzino causale(&db);
    causale.Set_ID(kCausale);
    if (!causale.DB_Load())
        bench::Fail(kName, QStringLiteral("causal not loaded"));
    QWidget host;

    long long check = 0;
    // The editor opened with a preset code until it shows, then closed.
    auto apri = [&](int i) {
        CDlgVoceDocumentoFatturazione editor(&host, &db);
        editor.SetIdModulo(6);
        editor.SetIdSocieta(1);
        editor.SetOperation(eOperationInsert);
        editor.SetCausale(&causale);
        editor.SetCodice(bench::ArticleCode(1 + (i * 4999) % kArticles));
        editor.SetAzienda(&azienda);
        QTimer::singleShot(0, &editor, [&editor] { editor.done(IDCANCEL); });
        editor.DoModal();
        check += editor.m_editDescrizione->text().size();
    };
    // The two processes alone, with the partner's list and band as the editor loads them.
    CDomainInformazioneSconti info(&db);
    info.Set_ID_LISTINO(QStringLiteral("L1"));
    info.Set_ID(QStringLiteral("S1"));
    info.DB_Load();
    info.DB_Load_LISTINO();
    auto processi = [&](int i) {
        CProcessRicercaArticoloMagazzino ricerca(&host, &db);
        ricerca.m_strIdArticolo = bench::ArticleCode(1 + (i * 4999) % kArticles);
        if (!ricerca.Run())
            bench::Fail(kName, QStringLiteral("article not found"));
        CProcessGeneraVoceDocumentoMagazzinoDaArticolo genera(&host, &db);
        genera.SetInformazioniSconti(&info);
        genera.SetArticolo(ricerca.m_pArticolo);
        genera.SetCausale(&causale);
        genera.SetIDSocieta(1);
        genera.SetSoggetto(&azienda);
        genera.Run();
        check += genera.GetVoceDocumento()->Get_DESCRIZIONE().size();
    };

    // Typing: the first ten characters of an EAN, key by key, into an open editor.
    const QString typed = bench::ArticleEan(4242).left(10);
    CDlgVoceDocumentoFatturazione typing(&host, &db);
    typing.SetIdModulo(6);
    typing.SetOperation(eOperationInsert);
    typing.SetCausale(&causale);
    typing.SetAzienda(&azienda);
    typing.show();
    auto digita = [&] {
        typing.m_editCodiceArticolo->clear();
        for (int k = 1; k <= typed.size(); ++k) {
            typing.m_editCodiceArticolo->setText(typed.left(k));
            emit typing.m_editCodiceArticolo->textEdited(typed.left(k));
        }
        check += typing.m_editDescrizione->text().size();
    };
    auto bare = [&] {
        for (int k = 1; k <= typed.size(); ++k) {
            QSqlQuery q(db.Connection());
            q.setForwardOnly(true);
            if (!q.prepare(QStringLiteral("SELECT * FROM ARTICOLO_COMPLETO WHERE ID = ?")))
                bench::Fail(kName, QStringLiteral("prepare"));
            q.addBindValue(typed.left(k));
            if (!q.exec())
                bench::Fail(kName, QStringLiteral("exec"));
            while (q.next())
                for (int c = 0; c < q.record().count(); ++c)
                    check += q.value(c).toString().size();
        }
    };

    double bestOpen = std::numeric_limits<double>::max(), bestProc = bestOpen, bestType = bestOpen,
           bestBare = bestOpen;
    apri(0);
    processi(0);
    digita();
    bare();
    for (int r = 0; r < kRounds; ++r) {
        bestOpen = std::min(bestOpen, seconds([&] {
                                for (int i = 0; i < kOpens; ++i)
                                    apri(i);
                            }));
        bestProc = std::min(bestProc, seconds([&] {
                                for (int i = 0; i < kOpens; ++i)
                                    processi(i);
                            }));
        bestType = std::min(bestType, seconds(digita));
        bestBare = std::min(bestBare, seconds(bare));
    }
    std::printf("open_preset_ms: %.3f\n", bestOpen * 1000 / kOpens);
    std::printf("processes_ms: %.3f\n", bestProc * 1000 / kOpens);
    std::printf("typing_10_keys_ms: %.3f\n", bestType * 1000);
    std::printf("bare_10_reads_ms: %.3f\n", bestBare * 1000);
    std::printf("check: %lld\n", check);
    std::printf("open_preset_vs_processes: %.2f\n", bestOpen / bestProc);
    std::printf("typing_vs_bare: %.2f\n", bestType / bestBare);
    return 0;
}

// The customers' sales conditions and the purchase valuation against bare Qt, on a database
// made from the program's schema with the partner fixture (PartnerBenchFixture.h: 20,000
// partners), each customer given payment terms, an agent and a bank branch. Each side runs in a
// child process of its own, so that its memory is measured cleanly; the sides alternate, best
// of five:
//   conditions_vs_bare   the conditions window from its construction until its list is
//                        painted; bare: the same rows of CONDIZIONE_VENDITA read by a
//                        forward-only QSqlQuery into a QSqlQueryModel in a QTableView.
//                        Time and memory (VmRSS growth).
//   valuation_vs_bare    the valuation window on a purchase document of 1,000 article lines
//                        with its stored valuation, until painted, then "Carica VOLUMI
//                        Articolo"; bare: the lines, the stored valuation and the articles'
//                        measures read the same way into one table view.
// Arguments: the number of partners (20,000). Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "PaintWatch.h"
#include "PartnerBenchFixture.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "warehouse/pricing/CDlgGestioneCondizioniVendita.h"
#include "warehouse/pricing/CDlgValutazioneAcquisti.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

const char* const kName = "bench_conditions";
constexpr long kDocumento = 1;
constexpr int kLines = 1000;

long rssKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The bare side: each statement read forward-only into a model of one table view; the rows read.
int bare(CDatabase& db, const QList<QPair<QString, QVariantList>>& statements) {
    QTableView view;
    view.resize(1000, 700);
    PaintWatch watch(view.viewport(), kName);
    int rows = 0;
    for (const auto& [sql, values] : statements) {
        auto* model = new QSqlQueryModel(&view);
        bench::ReadIntoModel(kName, model, db, sql, values);
        rows += model->rowCount();
        view.setModel(model);
    }
    view.show();
    watch.Wait();
    return rows;
}

// One side of one measure, in this process: "seconds kilobytes rows" on stdout.
int child(const QStringList& a) {
    const QString measure = a[0], side = a[1], path = a[2], folder = a[3];
    CDatabase db;
    bench::OpenChildDatabase(path, folder, db);
    QApplication::processEvents();
    const long before = rssKb();
    QElapsedTimer t;
    t.start();
    int rows = 0;
    if (measure == "conditions") {
        if (side == "window") {
            CDlgGestioneCondizioniVendita dialog(nullptr, &db);
            dialog.resize(1000, 700);
            PaintWatch watch(dialog.m_List->viewport(), kName);
            dialog.show();
            watch.Wait();
            rows = dialog.m_List->GetItemCount();
        } else {
            rows = bare(db, {{"SELECT * FROM CONDIZIONE_VENDITA WHERE ( ( AZIENDA_F_TIPO_RAPPORTO = ? ) OR "
                              "( AZIENDA_F_TIPO_RAPPORTO = ? ) ) ORDER BY AZIENDA_ID",
                              {3, 1}}});
        }
    } else {
        if (side == "window") {
            CDlgValutazioneAcquisti dialog(nullptr, &db);
            dialog.m_lIdDocumento = kDocumento;
            dialog.resize(1000, 700);
            PaintWatch watch(dialog.m_List->viewport(), kName);
            dialog.show();
            watch.Wait();
            dialog.EseguiComando(CDlgValutazioneAcquisti::eCaricaVolumiArticolo);
            rows = dialog.m_List->GetItemCount();
        } else {
            rows = bare(db, {{"SELECT * FROM TESTATA_DOCUMENTO WHERE D_ID = ?", {qlonglong(kDocumento)}},
                             {"SELECT * FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ? ORDER BY NRIGA, ID",
                              {qlonglong(kDocumento)}},
                             {"SELECT * FROM VOCE_DOCUMENTO_RIV_COMP WHERE ID_DOCUMENTO = ? ORDER BY "
                              "ID_VOCE_DOCUMENTO",
                              {qlonglong(kDocumento)}},
                             {"SELECT A.ID, A.PERCENTUALE_DAZIO FROM ARTICOLO A WHERE A.ID IN (SELECT "
                              "V.ID_ARTICOLO FROM VOCI_DOCUMENTO V WHERE V.ID_DOCUMENTO = ?)",
                              {qlonglong(kDocumento)}},
                             {"SELECT A.ID, A.ART_LUNGHEZZA_CM, A.ART_LARGHEZZA_CM, A.ART_ALTEZZA_CM, "
                              "A.ART_VOLUME_M3 FROM ARTICOLO A WHERE A.ID IN (SELECT V.ID_ARTICOLO FROM "
                              "VOCI_DOCUMENTO V WHERE V.ID_DOCUMENTO = ?)",
                              {qlonglong(kDocumento)}}});
        }
    }
    const double seconds = t.nsecsElapsed() / 1e9;
    const long grown = rssKb() - before;
    std::printf("%.6f %ld %d\n", seconds, grown, rows);
    return 0;
}

struct Best {
    double seconds = 1e9;
    long kb = 1L << 40;
    int rows = -1;
};

void run(const QStringList& args, Best& best) {
    const QList<QByteArray> out = bench::RunChild(kName, args);
    best.seconds = std::min(best.seconds, out.value(0).toDouble());
    best.kb = std::min(best.kb, out.value(1).toLong());
    best.rows = out.value(2).toInt();
}

// Each customer (relation 1 or 3) with payment terms, an agent with a commission and a bank
// branch; a purchase document of kLines article lines over as many articles, each line with
// its stored valuation.
void fill(CDatabase& db, int partners) {
    bench::MakePartnerFixture(kName, db, partners);
    bench::WarehouseRows(kName, db);
    bench::Exec(
        kName, db,
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
        "WHILE (I <= 10) DO BEGIN "
        "INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (:I, 'Pagamento ' || :I); "
        "INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (:I, LPAD(:I, 5, '0'), 'Banca ' || :I); "
        "INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, CAB, DESCRIZIONE) VALUES (:I, :I, LPAD(:I * 7, 5, '0'), "
        "'Agenzia ' || :I); "
        "I = I + 1; END END");
    bench::Exec(
        kName, db,
        "UPDATE AZIENDA SET ID_FORMULA_PAGAMENTO = MOD(ID, 10) + 1, ID_BANCA_AGENZIA = MOD(ID * 3, 10) + 1, "
        "CONTO_CORRENTE = LPAD(ID, 12, '0'), CIN = 'X', IBAN = 'IT60X' || LPAD(ID, 22, '0') "
        "WHERE F_TIPO_RAPPORTO IN (1, 3)");
    bench::Exec(
        kName, db,
        "UPDATE AZIENDA_SCONTO SET PROVVIGIONE = '2.50' WHERE ID_AZIENDA IN (SELECT ID FROM AZIENDA WHERE "
        "F_TIPO_RAPPORTO IN (1, 3))");
    bench::Exec(kName, db,
                "INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_AGENTE, PROVVIGIONE) SELECT A.ID, 1, '2.50' FROM "
                "AZIENDA A WHERE A.F_TIPO_RAPPORTO IN (1, 3) AND NOT EXISTS (SELECT 1 FROM AZIENDA_SCONTO S "
                "WHERE S.ID_AZIENDA = A.ID)");
    bench::Exec(kName, db,
                "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO) VALUES (300, 'Acquisto', 'FA')");
    bench::Exec(
        kName, db,
        QStringLiteral("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, SERIE, NUMERO, DATA_DOCUMENTO, ANNO, "
                       "COSTO_TRASPORTO_M3, CAMBIO) VALUES (%1, 300, 'A', 12, '2026-03-05', 2026, '40', "
                       "'1.1')")
            .arg(kDocumento));
    bench::Exec(
        kName, db,
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, PERCENTUALE_DAZIO, ART_LUNGHEZZA_CM, "
            "ART_LARGHEZZA_CM, ART_ALTEZZA_CM, ART_VOLUME_M3) VALUES ('B' || LPAD(:I, 6, '0'), "
            "'Articolo ' || :I, '22', MOD(:I, 9), '10', '20', '30', '0.006'); "
            "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, TIPO, ID_ARTICOLO, DESCRIZIONE, UM, "
            "PZ_X_CONF, QUANTITA) VALUES (:I, %2, :I, 'A', 'B' || LPAD(:I, 6, '0'), 'Articolo ' || :I, "
            "'PZ', '6', MOD(:I, 50) + 1); "
            "INSERT INTO VOCE_DOCUMENTO_RIVALUTAZIONE (ID_VOCE_DOCUMENTO, PREZZO_USD, PREZZO_EURO, "
            "PERCENTUALE_DAZIO, COSTO_DAZIO, VOLUME, COSTO_TRASPORTO, PREZZO_COMPLETO) VALUES (:I, '10', "
            "'11', '5', '0.55', '0.1', '0.4', '11.95'); "
            "I = I + 1; END END")
            .arg(kLines)
            .arg(kDocumento));
}

} // namespace

int main(int argc, char** argv) {
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == "--child")
        return child(args.mid(1));
    const int partners = args.isEmpty() ? 20000 : std::max(1000, args[0].toInt());

    QTemporaryDir dir;
    const QString path =
        bench::MakeChildrenDatabase(kName, dir, [partners](CDatabase& db) { fill(db, partners); });
    struct Measure {
        const char* name;
        Best window, bare;
    } measures[] = {{"conditions", {}, {}}, {"valuation", {}, {}}};
    for (int round = 0; round < 5; ++round)
        for (Measure& m : measures)
            bench::RunBothSides(round, m.name, path, dir.path(), m.window, m.bare, run);
    if (measures[1].window.rows != kLines)
        bench::Fail(kName, QStringLiteral("the valuation listed %1 lines").arg(measures[1].window.rows));
    if (measures[0].window.rows != measures[0].bare.rows)
        bench::Fail(kName, QStringLiteral("the conditions listed %1 rows, the bare query %2")
                               .arg(measures[0].window.rows)
                               .arg(measures[0].bare.rows));
    std::printf("partners: %d\n", partners);
    std::printf("customers: %d\n", measures[0].window.rows);
    std::printf("lines: %d\n", kLines);
    for (const Measure& m : measures) {
        std::printf("%s_window_ms: %.1f\n", m.name, m.window.seconds * 1000);
        std::printf("%s_bare_ms: %.1f\n", m.name, m.bare.seconds * 1000);
        std::printf("%s_window_rss_kb: %ld\n", m.name, m.window.kb);
        std::printf("%s_bare_rss_kb: %ld\n", m.name, m.bare.kb);
    }
    for (const Measure& m : measures)
        std::printf("%s_vs_bare: %.2f\n", m.name, m.window.seconds / m.bare.seconds);
    std::printf("conditions_vs_bare_memory: %.2f\n",
                double(measures[0].window.kb) / double(std::max(1L, measures[0].bare.kb)));
    return 0;
}

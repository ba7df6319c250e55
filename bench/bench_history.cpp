// The article and lot histories against bare Qt, on a database made from the program's schema
// with 300,000 document lines, 20,000 of them of the measured article and 5,000 of those in
// the measured lot. Each side runs in a child process of its own; the sides alternate, best
// of five:
//   storia_vs_bare        the article history (200 rows asked) from its construction until its
//                         rows are painted; bare: the same FIRST 200 statement of STORIA_ARTICOLO
//                         with the same bound filter, read by a forward-only QSqlQuery into a
//                         QSqlQueryModel in a QTableView, until painted.
//   storia_lotto_vs_bare  the same for the lot history (100 rows) over STORIA_LOTTO.
// Prints "name: value" lines; the ratios come last.
#include "GuiBench.h"
#include "PaintWatch.h"
#include "controls/CDorvoListCtrl.h"
#include "data/warehouse/CDomainLotto.h"
#include "warehouse/articles/CDlgStoriaArticolo.h"
#include "warehouse/articles/CDlgStoriaLotto.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace bench_history {

const char* const kName = "bench_history";
constexpr int kLines = 300000;
constexpr int kPerDocument = 100;
constexpr int kArticleEvery = 15; // one line in 15 is the measured article (20,000)
constexpr int kLotEvery = 4;      // one of its lines in 4 is in the lot (5,000)

void prepare(CDlgStoriaMovimenti& d, bool lotto) {
    d.m_strCodiceArticolo = QStringLiteral("OGGETTO");
    d.m_strDescrizioneArticolo = QStringLiteral("Oggetto misurato");
    d.m_bCarico = 0;
    if (lotto) {
        d.m_strCodiceLotto = CDomainLotto::GetCodiceLotto(2008, 12);
        d.m_nMovimenti = 9;
    } else {
        d.m_nMovimenti = 19;
    }
}

int child(const QStringList& a) {
    const QString measure = a[0], side = a[1], path = a[2], folder = a[3];
    CDatabase db;
    bench::OpenChildDatabase(path, folder, db);
    bench::SignInCompanyUser(db);
    QApplication::processEvents();
    const bool lotto = measure == "lotto";
    // The history dialog of the measure, ready to show.
    const auto dialog = [&]() -> std::unique_ptr<CDlgStoriaMovimenti> {
        std::unique_ptr<CDlgStoriaMovimenti> d;
        if (lotto)
            d = std::make_unique<CDlgStoriaLotto>(nullptr, &db);
        else
            d = std::make_unique<CDlgStoriaArticolo>(nullptr, &db);
        prepare(*d, lotto);
        return d;
    };
    double seconds = 0;
    int rows = 0;
    QElapsedTimer t;
    if (side == "window") {
        t.start();
        const std::unique_ptr<CDlgStoriaMovimenti> d = dialog();
        d->resize(1000, 700);
        PaintWatch watch(d->m_List->viewport(), kName);
        d->show();
        watch.Wait();
        seconds = t.nsecsElapsed() / 1e9;
        rows = d->m_List->GetItemCount();
    } else {
        // The statement and values are the ones a dialog ran, taken before the measure.
        CDlgStoriaMovimenti::SQuery query;
        {
            const std::unique_ptr<CDlgStoriaMovimenti> d = dialog();
            d->show();
            query = d->Query();
        }
        QApplication::processEvents();
        t.start();
        QTableView view;
        view.resize(1000, 700);
        PaintWatch watch(view.viewport(), kName);
        auto* model = new QSqlQueryModel(&view);
        bench::ReadIntoModel(kName, model, db, query.sql, query.binds);
        view.setModel(model);
        view.show();
        watch.Wait();
        seconds = t.nsecsElapsed() / 1e9;
        rows = model->rowCount();
    }
    std::printf("%.6f %d\n", seconds, rows);
    return 0;
}

void fill(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    const int year = QDate::currentDate().year();
    for (const char* s : {
             "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VISUALIZZA, F_CLIENTE, F_QUANTITA, "
             "F_VALORE) "
             "VALUES (1, 'Vendita', 'DOC', 1, 1, -1, -1)",
             "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (6, 'Rossi Spa', 1)",
             "UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')",
             "INSERT INTO ARTICOLO (ID, DESCRIZIONE, UM) VALUES ('OGGETTO', 'Oggetto misurato', 'PZ')",
             "INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2008, 12, 'OGGETTO')",
         })
        bench::Exec(kName, db, QString::fromLatin1(s));
    bench::Exec(kName, db,
                "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 100) DO BEGIN "
                "INSERT INTO ARTICOLO (ID, DESCRIZIONE, UM) VALUES ('ALTRO' || :I, 'Altro ' || :I, 'PZ'); "
                "I = I + 1; END END");
    // The fill writes the lines alone: the stock bookkeeping of the triggers is not measured.
    QStringList triggers;
    {
        QSqlQuery q(db.Connection());
        q.exec("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME IN ('DOCUMENTO', "
               "'VOCI_DOCUMENTO') AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(RDB$TRIGGER_INACTIVE, 0) "
               "= 0");
        while (q.next())
            triggers << q.value(0).toString();
    }
    for (const QString& t : triggers)
        bench::Exec(kName, db, QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(t));
    bench::Exec(
        kName, db,
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE D INTEGER = 0; DECLARE L INTEGER = 0; DECLARE N INTEGER = 0; "
            "DECLARE A VARCHAR(20); DECLARE DT DATE; BEGIN WHILE (D < %1) DO BEGIN "
            "DT = DATEADD(-MOD(:D, 300) DAY TO CAST('%2-12-31' AS DATE)); "
            "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO, ANNO, NUMERO, "
            "DATA_DOCUMENTO, DATA_MOVIMENTO, CLI_FAT_ID, CLI_FAT_RAGIONE_SOCIALE) VALUES (:D + 1, 1, 1, 1, "
            "1, "
            "%2, :D + 1, :DT, :DT, 6, 'Rossi Spa'); L = 0; WHILE (L < %3) DO BEGIN "
            "IF (MOD(:N, %4) = 0) THEN A = 'OGGETTO'; ELSE A = 'ALTRO' || MOD(:N, 100); "
            "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, ID_ARTICOLO, DESCRIZIONE, QUANTITA, PREZZO, UM, "
            "SCONTO_1, LOTTO_ANNO, LOTTO_NUMERO, NRIGA) VALUES (:N + 1, :D + 1, :A, 'Riga', '1', '2.5', "
            "'PZ', "
            "'0', IIF(:A = 'OGGETTO' AND MOD(:N / %4, %5) = 0, 2008, NULL), "
            "IIF(:A = 'OGGETTO' AND MOD(:N / %4, %5) = 0, 12, NULL), :L + 1); "
            "L = L + 1; N = N + 1; END D = D + 1; END END")
            .arg(kLines / kPerDocument)
            .arg(year)
            .arg(kPerDocument)
            .arg(kArticleEvery)
            .arg(kLotEvery));
    for (const QString& t : triggers)
        bench::Exec(kName, db, QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(t));
    bench::Exec(kName, db, "SET STATISTICS INDEX IX_VOCI_DOCUMENTO_ARTICOLO");
}

} // namespace bench_history

int main(int argc, char** argv) {
    using namespace bench_history;
    return bench::RunChildrenBench(
        argc, argv, kName, child,
        [](CDatabase& db) {
            fill(db);
            bench::PrintRow(db,
                            "SELECT COUNT(*), SUM(IIF(ID_ARTICOLO = 'OGGETTO', 1, 0)), SUM(IIF(LOTTO_NUMERO = 12, "
                            "1, 0)) FROM VOCI_DOCUMENTO",
                            {"lines", "article_lines", "lot_lines"});
        },
        {"articolo", "lotto"}, {"storia_vs_bare", "storia_lotto_vs_bare"});
}

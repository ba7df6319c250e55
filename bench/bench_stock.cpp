// Stock kept by the database from the lines, in one run on a database made from the shipped
// schema:
//   stock_save_vs_nostock    DB_AddNew of a 1,000-line purchase (quantity and value loaded)
//                            with the stock triggers active vs inactive
//   esistenza_read_vs_key    after 200,000 lines over 10,000 articles, ARTICOLO_ESISTENZA of
//                            one article (its counter row and its totals row) vs a bare
//                            keyed SELECT of its counter row, 2,000 reads each
//   genera_vs_insert_select  GENERA_GIACENZE of that year vs a bare INSERT ... SELECT of the
//                            same movement rows from the lines
//   esistenza_unfolded_vs_key (no goal) the read of ARTICOLO_ESISTENZA with a load of every
//                            article saved and not yet folded, vs the keyed read
// BENCH_STOCK_KEEP=path keeps a copy of the database at the end.
// Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Times the stock bookkeeping of the database against plainer ways of doing the same work, all in
// one process on one temporary database. The phases run in a fixed order and share that database:
// saves with the triggers on and off, a bulk year of lines, the rebuild of its movements, then
// reads of the result. Each phase relies on the rows the one before has left, so moving one
// changes what the later ones measure. Every side is repeated, the fastest round is kept, and the
// figures are printed only at the end.
constexpr int kLines = 1000;
constexpr int kArticles = 10000;
// Divided by 20 for the number of documents, so it has to stay a multiple of 20; as a multiple of
// kArticles it also gives every article the same number of lines, here 20.
constexpr int kYearLines = 200000;
// Has to equal the ID written as a literal in the CAUSALE rows and in the bulk SQL of main.
constexpr long kLoad = 301;
constexpr long kUnload = 302;
const char* const kTriggers[] = {"TR_VOCI_DOCUMENTO_GIACENZE", "TR_DOCUMENTO_GIACENZE",
                                 "TR_VOCI_DOCUMENTO_MODA_GIACENZE"};

[[noreturn]] void fail(const QString& what) {
    bench::Fail("bench_stock", what);
}

void exec(CDatabase& db, const QString& sql) {
    bench::Exec("bench_stock", db, sql);
}

// The state set here lasts in the database until the next call, so whoever switches the triggers
// off has to switch them on again before a measurement that needs them.
void triggers(CDatabase& db, bool active) {
    for (const char* t : kTriggers)
        exec(db, QStringLiteral("ALTER TRIGGER %1 %2").arg(t, active ? "ACTIVE" : "INACTIVE"));
}

// Pads to five digits, 7 giving ART00007, to match the LPAD of the SQL blocks that create the
// articles. From 100,000 on the two would differ, since arg widens the number while LPAD cuts it.
QString article(int n) {
    return QStringLiteral("ART%1").arg(n, 5, 10, QLatin1Char('0'));
}

// Builds the whole purchase and its totals first and times only DB_AddNew, so the cost of filling
// the objects stays out of the figure. The document is left in the database, and the caller clears
// it away.
double save(CDatabase& db, const QDateTime& date) {
    CDomainDocumentoMagazzino d(&db);
    d.SetCausale(kLoad);
    d.Set_DATA_DOCUMENTO(ToTimestampStruct(date));
    d.Set_DATA_MOVIMENTO(ToTimestampStruct(date));
    for (int i = 0; i < kLines; ++i) {
        CDomainVoceDocumentoMagazzino v(&db);
        v.Set_ID_ARTICOLO(article(i));
        v.Set_DESCRIZIONE(QStringLiteral("Articolo numero %1").arg(i));
        v.Set_QUANTITA(Decimal(1 + i % 7));
        v.Set_PREZZO_PZ(Decimal(QStringLiteral("12.50"), LOCALE_INVARIANT));
        v.Set_ID_IVA(QStringLiteral("22"));
        v.Set_ALIQUOTA_IVA(Decimal(22));
        v.Set_SCONTO1(Decimal(10));
        v.Set_NRIGA(i + 1);
        d.Fwd_DETTAGLIO_Add(&v);
    }
    d.Ricalcola_TOTALI();
    return bench::Seconds([&] {
        if (!d.DB_AddNew())
            fail("DB_AddNew");
    });
}

// Prepares the statement once, outside the timing, and returns the seconds for all 2,000
// executions together. The SQL must have exactly one placeholder, the article.
double reads(CDatabase& db, const QString& sql) {
    QSqlQuery q(db.Connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(sql + ": " + q.lastError().text());
    return bench::Seconds([&] {
        for (int i = 0; i < 2000; ++i) {
            // 7919 shares no factor with 10,000, so the 2,000 reads hit 2,000 different articles
            // in scattered order: ART00000, ART07919, ART05838, ART03757. The largest product,
            // about 15.8 million, fits an int.
            q.bindValue(0, article((i * 7919) % kArticles));
            // Only the first row is fetched, and an article without a row ends the run instead of
            // counting as a fast read.
            if (!q.exec() || !q.next())
                fail(sql + ": " + q.lastError().text());
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Declared after the directory, so it is destroyed before the directory and its files are
    // removed.
    CDatabase db;
    bench::OpenSchemaDatabase("bench_stock", dir, db);
    bench::WarehouseRows("bench_stock", db);
    for (const char* sql : {"INSERT INTO CAUSALE (ID, DESCRIZIONE, F_FORNITORE, F_VALORE, F_QUANTITA, F_ESIST_ATTUALE) "
                            "VALUES (301, 'CARICO', 1, 1, 1, 1)",
                            "INSERT INTO CAUSALE (ID, DESCRIZIONE, F_CLIENTE, F_VALORE, F_QUANTITA, F_ESIST_ATTUALE) "
                            "VALUES (302, 'SCARICO', 1, -1, -1, 1)"})
        exec(db, QString::fromLatin1(sql));
    // Gives every article a counter row for 2007 as well, which the keyed read needs in order to
    // find a row. All later dates fall in that year.
    exec(db, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                            "INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('ART' || LPAD(:I, 5, '0'), "
                            "'Articolo'); "
                            "INSERT INTO MOVIMENTO_ARTICOLO_SOCIETA (ANNO, ID_ARTICOLO, ID_SOCIETA, "
                            "ESISTENZA_INIZIALE) VALUES (2007, 'ART' || LPAD(:I, 5, '0'), 1, '5'); "
                            "I = I + 1; END END")
                        .arg(kArticles));
    bench::SignInCompanyUser(db);
    const QDateTime date(QDate(2007, 3, 5), QTime(10, 0));
    // A negative slot means no time yet; after that the smaller time wins.
    auto best = [](double& slot, double t) { slot = slot < 0 ? t : std::min(slot, t); };

    // ---- a save with and without the stock triggers ----
    double withStock = -1, without = -1;
    // The sides alternate because each save leaves 1,000 more lines behind, so both meet tables of
    // nearly the same size. The triggers are on again at the end of each round, ready for the
    // next.
    for (int round = 0; round < 5; ++round) {
        best(withStock, save(db, date));
        triggers(db, false);
        best(without, save(db, date));
        triggers(db, true);
    }
    // Removes the 10,000 lines of the ten saves, before the documents they refer to, so that the
    // year below holds only its own lines.
    exec(db, "DELETE FROM VOCI_DOCUMENTO");
    exec(db, "DELETE FROM DOCUMENTO");

    // ---- a year of lines: 10,000 documents of 20 lines, loads and unloads ----
    triggers(db, false);
    // Article numbers run on from document to document and start over every 500 documents. As 500
    // is even and the parity of D picks the causale, an article has only loads or only unloads:
    // ART00000 gets 20 loads of 3, ART00020 gets 20 unloads of 3. The day offsets 0 to 359 end at
    // 26 December, inside 2007.
    exec(db, QStringLiteral("EXECUTE BLOCK AS DECLARE D INTEGER = 0; DECLARE K INTEGER; BEGIN "
                            "WHILE (D < %1) DO BEGIN "
                            "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_DEPOSITO, DATA_DOCUMENTO, "
                            "DATA_MOVIMENTO, NUMERO, ANNO) VALUES (:D + 1, IIF(MOD(:D, 2) = 0, 301, 302), 1, 1, "
                            "DATEADD(MOD(:D, 360) DAY TO DATE '2007-01-01'), "
                            "DATEADD(MOD(:D, 360) DAY TO DATE '2007-01-01'), :D + 1, 2007); "
                            "K = 0; WHILE (K < 20) DO BEGIN "
                            "INSERT INTO VOCI_DOCUMENTO (ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, PREZZO, "
                            "SCONTO_1, ALIQUOTA_IVA, SCONTA_IVA, MOLTIPLICATORE_QTA, COEFFICIENTE_UM) VALUES "
                            "(:D + 1, 'A', 'ART' || LPAD(MOD(:D * 20 + :K, %2), 5, '0'), '3', '12.5', '10', "
                            "'22', 0, 1, '1'); "
                            "K = K + 1; END D = D + 1; END END")
                        .arg(kYearLines / 20)
                        .arg(kArticles));
    triggers(db, true);
    // The fixed 0.9 stands for the 10 in SCONTO_1 and holds only while every line has that
    // discount. A load line gives CARICATO 3 and CARICATO_VAL 3 * 12.5 * 0.9 = 33.75; an unload
    // line gives SCARICATO 3 and no value.
    const QString bare = QStringLiteral(
        "INSERT INTO MOVIMENTO_VOCE_DOCUMENTO (ID_VOCE_DOCUMENTO, ID_DOCUMENTO, ID_SOCIETA, ID_DEPOSITO, ANNO, "
        "ID_ARTICOLO, F_MODA, ESISTENZA_INIZIALE, CARICATO, SCARICATO, CARICATO_VAL, QUANTITA_IMPEGNATA, "
        "QUANTITA_IN_ARRIVO) SELECT V.ID, V.ID_DOCUMENTO, D.ID_SOCIETA, D.ID_DEPOSITO, "
        "EXTRACT(YEAR FROM D.DATA_MOVIMENTO), V.ID_ARTICOLO, 0, 0, "
        "IIF(C.F_QUANTITA = 1, CAST(V.QUANTITA AS NUMERIC(18,6)) * V.MOLTIPLICATORE_QTA, 0), "
        "IIF(C.F_QUANTITA = -1, CAST(V.QUANTITA AS NUMERIC(18,6)) * V.MOLTIPLICATORE_QTA, 0), "
        "IIF(C.F_VALORE = 1, CAST(V.QUANTITA AS NUMERIC(18,6)) * CAST(V.PREZZO AS NUMERIC(18,6)) * 0.9, 0), 0, 0 "
        "FROM VOCI_DOCUMENTO V JOIN DOCUMENTO D ON D.ID = V.ID_DOCUMENTO JOIN CAUSALE C ON C.ID = D.ID_CAUSALE "
        "JOIN ARTICOLO A ON A.ID = V.ID_ARTICOLO WHERE D.ID_SOCIETA = 1 AND D.DATA_MOVIMENTO >= DATE '2007-01-01' "
        "AND D.DATA_MOVIMENTO < DATE '2008-01-01' AND V.TIPO = 'A' AND A.F_GESTISCI_GIACENZE <> 0");
    double genera = -1, insertSelect = -1;
    for (int round = 0; round < 2; ++round) {
        // The context variable set next belongs to this transaction and goes with it, so it has to
        // be set again in each round.
        db.BeginTrans();
        // bare: the change log of the movement rows stays quiet as GENERA_GIACENZE keeps it
        exec(db, "SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'GIACENZE_RICOSTRUZIONE', '1') FROM RDB$DATABASE");
        best(insertSelect, bench::Seconds([&] {
                 exec(db, "DELETE FROM MOVIMENTO_VOCE_DOCUMENTO");
                 exec(db, bare);
             }));
        // Undoes both the delete and the insert, so GENERA_GIACENZE starts from the last committed
        // rows, not from those of the bare side.
        db.Rollback();
        db.BeginTrans();
        best(genera, bench::Seconds([&] { exec(db, "EXECUTE PROCEDURE GENERA_GIACENZE(1, 2007)"); }));
        // Committed, unlike the bare side, because the reads below measure what the procedure has
        // built.
        db.CommitTrans();
    }

    // ---- reads ----
    double view = -1, key = -1;
    // Both statements return five columns and take the article as their single parameter, so reads
    // serves them alike.
    for (int round = 0; round < 3; ++round) {
        best(view, reads(db, "SELECT ESISTENZA, CARICATO, SCARICATO, CARICATO_VAL, CMP FROM ARTICOLO_ESISTENZA "
                             "WHERE (ID_ARTICOLO = ?) AND (ID_SOCIETA = 1) AND (ANNO = 2007)"));
        best(key, reads(db, "SELECT ESISTENZA_INIZIALE, CARICATO, SCARICATO, CARICATO_VAL, CMP FROM "
                            "MOVIMENTO_ARTICOLO_SOCIETA WHERE ANNO = 2007 AND ID_ARTICOLO = ? AND ID_SOCIETA = 1"));
    }

    // ---- reads right after saves, before any fold: a load of every article waits in the log ----
    exec(db, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                            "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_DEPOSITO, DATA_DOCUMENTO, "
                            "DATA_MOVIMENTO, NUMERO, ANNO) VALUES (%1, 301, 1, 1, DATE '2007-12-30', "
                            "DATE '2007-12-30', %1, 2007); "
                            "WHILE (I < %2) DO BEGIN "
                            "INSERT INTO VOCI_DOCUMENTO (ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, PREZZO, "
                            "SCONTO_1, ALIQUOTA_IVA, SCONTA_IVA, MOLTIPLICATORE_QTA, COEFFICIENTE_UM) VALUES "
                            "(%1, 'A', 'ART' || LPAD(:I, 5, '0'), '1', '12.5', '10', '22', 0, 1, '1'); "
                            "I = I + 1; END END")
                        .arg(kYearLines / 20 + 1)
                        .arg(kArticles));
    // Compared with the key time taken above, before these extra lines were added; the keyed read
    // is not timed again.
    double unfolded = -1;
    for (int round = 0; round < 3; ++round)
        best(unfolded, reads(db, "SELECT ESISTENZA, CARICATO, SCARICATO, CARICATO_VAL, CMP FROM ARTICOLO_ESISTENZA "
                                 "WHERE (ID_ARTICOLO = ?) AND (ID_SOCIETA = 1) AND (ANNO = 2007)"));
    const QByteArray keep = qgetenv("BENCH_STOCK_KEEP");
    if (!keep.isEmpty()) {
        // Closed before the copy so that the file is no longer in use by this connection; nothing
        // after this point needs the database. The copy has to happen here because the temporary
        // directory goes when main returns.
        db.Close();
        QFile::copy(dir.path() + "/bench.fdb", QString::fromLocal8Bit(keep));
    }

    std::printf("stock_save_s: %.3f\n", withStock);
    std::printf("nostock_save_s: %.3f\n", without);
    // Read times cover 2,000 reads, so 0.500 here means 0.25 ms for each.
    std::printf("esistenza_read_s: %.3f\n", view);
    std::printf("key_read_s: %.3f\n", key);
    std::printf("genera_s: %.3f\n", genera);
    std::printf("insert_select_s: %.3f\n", insertSelect);
    std::printf("esistenza_unfolded_read_s: %.3f\n", unfolded);
    // In each ratio the stock side is divided by the plain one: 0.6 s against 0.4 s prints 1.50,
    // and higher means dearer stock keeping.
    std::printf("esistenza_unfolded_vs_key: %.2f\n", unfolded / key);
    std::printf("stock_save_vs_nostock: %.2f\n", withStock / without);
    std::printf("esistenza_read_vs_key: %.2f\n", view / key);
    std::printf("genera_vs_insert_select: %.2f\n", genera / insertSelect);
    return 0;
}

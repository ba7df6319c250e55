// A sales document generated from site movements against the same document built and stored
// through the warehouse domain alone, on a database made from the program's schema with 200
// movements of 10 booking lines, each line with 10 planned positions on sites of their own.
// Each side runs in a child process of its own; the sides alternate, best of five:
//   generate_vs_domain  the generation of the 200 movements with the site lines and the
//                       blocking of the positions (one transaction: document, blocks, links);
//                       bare: the same movements, lines and sites read by plain statements,
//                       the same lines built and the document stored by the domain.
// Prints "name: value" lines; the ratio comes last.
#include "GuiBench.h"
#include "advertising/movements/CProcessGeneraDocumentoDaMovimentiImpianto.h"
#include "dblib/CAllOrNothingWrite.h"
#include "platform/CClock.h"
#include "platform/COleDateTime.h"
#include "platform/MessageBoxResponder.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace bench_site_documents {

const char* const kName = "bench_site_documents";
// The movements get the ids 1 to 200, and child() lists the same range for both sides.
constexpr int kMovements = 200;
constexpr int kLines = 10;
// Number of sites, of positions per line and also the quantity of each line, so a line's quantity
// always matches its positions. With 200 movements of 10 lines this makes 20,000 positions.
constexpr int kPlans = 10;

// Counts the stored lines of a document, as a check on the work done that is printed beside the
// time. A document id that does not exist gives 0, not a failure.
long LinesOf(CDatabase& db, long document) {
    QSqlQuery q(db.Connection());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = %1").arg(document)) ||
        !q.next())
        bench::Fail(kName, "lines count: " + q.lastError().text());
    return q.value(0).toLongLong();
}

// The domain alone: the rows read by plain statements, the lines built, the document stored.
long StoreThroughTheDomain(CDatabase& db, const QList<long>& movements) {
    // Lives outside the lambda because its id is read after the write has ended.
    CDomainDocumentoMagazzino d(&db);
    bool stored = CAllOrNothingWrite::Run(&db, [&] {
        // Customer 8, company 1 and causale 200 are the rows fill() prepares, and child() gives
        // the generation the same three. Change them in all three places or the sides no longer
        // make the same document.
        d.Set_CLI_FAT_ID(8);
        d.Set_ID_SOCIETA(1);
        d.SetCausale(200);
        const COleDateTime now(CClock::Now());
        d.Set_ANNO(now.GetYear());
        d.Set_DATA_DOCUMENTO(now);
        d.Set_DATA_MOVIMENTO(now);
        // Asked for only after company, causale and year are set, because fill() keys the number
        // series on these three.
        d.Set_NUMERO(d.GeneraNumeroDocumento());
        d.Set_ID_SEDE_SOCIETA(1);
        d.Set_ID_DEPOSITO(1);
        // One text line (R) and one goods line (B) are refilled and added again and again. What is
        // set here, the types and the ID_IVA of the goods line, holds for all of them, while the
        // loops change only the other fields.
        CDomainVoceDocumentoMagazzino r(&db), b(&db);
        r.Set_TIPO("R");
        b.Set_TIPO("B");
        b.Set_ID_IVA("22", true);
        QSqlQuery m(db.Connection()), v(db.Connection()), s(db.Connection());
        // Prepared once for the whole document: the first two then run once per movement, 200
        // times, and the sites' query once per line, 2,000 times.
        if (!m.prepare("SELECT SOGGETTO_COMMERCIALE FROM MOVIMENTO_IMPIANTO WHERE ID = ?") ||
            !v.prepare("SELECT ID, QUANTITA_EVASA, PREZZO, MEZZO_PUBB_DESCRIZONE, DATA_QUATTORDICINA FROM "
                       "VOCE_MOVIMENTO_IMPIANTO_COMP WHERE ID_MOVIMENTO_IMPIANTO = ? ORDER BY ID") ||
            !s.prepare(
                "SELECT I.DESCRIZIONE_SINTETICA, I.CIMASA FROM PIANIFICAZIONE_IMPIANTO P JOIN IMPIANTO I ON "
                "P.ID_IMPIANTO = I.ID WHERE P.ID_VOCE_MOVIMENTO_IMPIANTO = ? ORDER BY I.CIMASA, P.ID"))
            bench::Fail(kName, "bare statements not prepared");
        // Each movement adds one heading line, then ten goods lines with ten site lines each: 1 +
        // 10 * 11 = 111, or 22,200 lines for the document.
        for (long id : movements) {
            m.bindValue(0, qlonglong(id));
            if (!m.exec() || !m.next())
                bench::Fail(kName, "bare movement read");
            r.Set_DESCRIZIONE(m.value(0).toString());
            // Ends the result so that the statement can be run again with the next id. The other
            // two queries do the same.
            m.finish();
            d.Fwd_DETTAGLIO_Add(&r);
            v.bindValue(0, qlonglong(id));
            if (!v.exec())
                bench::Fail(kName, "bare lines read");
            // The lines are read whole and their cursor is ended before the sites are queried. The
            // values keep the order of the SELECT: id, QUANTITA_EVASA, price, description,
            // fortnight date.
            QList<QVariantList> lines;
            while (v.next())
                lines << QVariantList{v.value(0), v.value(1), v.value(2), v.value(3), v.value(4)};
            v.finish();
            for (const QVariantList& l : lines) {
                const Decimal q(static_cast<qint64>(l[1].toLongLong()));
                // The first line's fortnight starts 14 days after 5 January 2026, so its text ends
                // in " del 19/01/2026".
                b.Set_DESCRIZIONE(l[3].toString() + " del " + l[4].toDate().toString("dd/MM/yyyy"));
                b.Set_QUANTITA(q);
                b.Set_QUANTITA_DA_EVADERE(q);
                b.Set_PREZZO_PZ(l[2].toString(), true);
                d.Fwd_DETTAGLIO_Add(&b);
                s.bindValue(0, l[0]);
                if (!s.exec())
                    bench::Fail(kName, "bare sites read");
                while (s.next()) {
                    // For site 1 this gives " - CIMASA: C101 VIA 1". The ten codes, C101 to C110,
                    // have the same length, so sorting them as text is also sorting them by
                    // number.
                    r.Set_DESCRIZIONE(" - CIMASA: " + s.value(1).toString() + ' ' + s.value(0).toString());
                    d.Fwd_DETTAGLIO_Add(&r);
                }
                s.finish();
            }
        }
        // Comes after the last line is added and before the store, so the totals saved with the
        // document take in all its lines.
        d.Ricalcola_TOTALI();
        return d.DB_AddNew();
    });
    if (!stored)
        bench::Fail(kName, QStringLiteral("the document was not stored"));
    return d.Get_ID();
}

// Runs one side once. The first argument, the measure, is not read because there is only one. Any
// side other than "window" is the bare one.
int child(const QStringList& a) {
    const QString side = a[1], path = a[2], folder = a[3];
    CDatabase db;
    bench::OpenChildDatabase(path, folder, db);
    bench::SignInCompanyUser(db);
    // Must stay alive while the generation runs, since its last text is the reason given if that
    // fails.
    CMessageBoxResponder responder;
    QList<long> movements;
    for (long id = 1; id <= kMovements; ++id)
        movements << id;
    QElapsedTimer t;
    long document = -1;
    if (side == "window") {
        CProcessGeneraDocumentoDaMovimentiImpianto process(&db);
        CProcessGeneraDocumentoDaMovimentiImpianto::Opzioni o;
        o.idSoggetto = 8;
        o.idSocieta = 1;
        o.idCausale = 200;
        o.dettaglioImpianti = true;
        o.bloccaImpianti = true;
        // Started after the process and its options are made, so that only Esegui is timed.
        t.start();
        if (!process.Esegui(movements, o))
            bench::Fail(kName, "the generation failed: " + responder.LastText());
        document = process.Documento().Get_ID();
    } else {
        t.start();
        document = StoreThroughTheDomain(db, movements);
    }
    // Taken before the lines are counted, so the count is not part of the time.
    const double seconds = t.nsecsElapsed() / 1e9;
    std::printf("%.6f %ld\n", seconds, LinesOf(db, document));
    return 0;
}

void fill(CDatabase& db) {
    // Goes first because the rows below refer to company 1, which none of them inserts.
    bench::WarehouseRows(kName, db);
    // The number series is stored for this year, and it has to be the one the document takes from
    // the clock, or the series would not apply to it.
    const int year = QDate::currentDate().year();
    // The causale and the series go in before the PROGRESSIVO_CAUSALE row that ties them together.
    // The setting uses UPDATE OR INSERT, so a value already there under the same key is replaced
    // instead of doubled.
    for (const QString& s : {
             QStringLiteral(
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (8, 'BIANCHI SRL', 1)"),
             QStringLiteral("INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_CLIENTE, F_VALORE) "
                            "VALUES (200, 'FATTURA IMPIANTI', 'FATTURA', 1, 1)"),
             QStringLiteral("INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) "
                            "VALUES ('FATTURE IMPIANTI', 1, %1, ' ', 1, 1)")
                 .arg(year),
             QStringLiteral("INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, "
                            "ID_SOCIETA) VALUES ('FATTURE IMPIANTI', %1, 200, 1)")
                 .arg(year),
             QStringLiteral(
                 "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/documento/iva', "
                 "'22') MATCHING (CHIAVE)"),
             QStringLiteral(
                 "INSERT INTO CAUSALE_MOVIMENTO_IMPIANTO (ID, DESCRIZIONE, MODELLO, F_QUANTITA_EVASA, "
                 "F_QUANTITA_DA_EVADERE, F_PREZZO, F_STATO, F_MOVIMENTA_PRENOTAZIONI) "
                 "VALUES (1, 'PRENOTAZIONE', 'pren.xml', 1, 1, 1, 1, 1)"),
             QStringLiteral(
                 "INSERT INTO MEZZO_PUBBLICITARIO (ID, DESCRIZIONE, F_QUATTORDICINA) VALUES (4, '6X3', 1)"),
         })
        bench::Exec(kName, db, s);
    bench::Exec(kName, db,
                QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE S INTEGER = 1; BEGIN WHILE (S <= %1) DO BEGIN "
                    "INSERT INTO IMPIANTO (ID, CIMASA, DESCRIZIONE_SINTETICA) VALUES (:S, 'C' || (100 + :S), "
                    "'VIA ' || :S); S = S + 1; END END")
                    .arg(kPlans));
    bench::Exec(kName, db,
                QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE M INTEGER = 1; DECLARE L INTEGER; DECLARE P INTEGER; "
                    "DECLARE V INTEGER = 0; BEGIN WHILE (M <= %1) DO BEGIN "
                    "INSERT INTO MOVIMENTO_IMPIANTO (ID, NUMERO, DATA, ID_SOGGETTO_PRENOTANTE, "
                    "ID_SOGGETTO_FATTURA, SOGGETTO_COMMERCIALE, ID_STATO_MOVIMENTO, ID_SOCIETA, "
                    "ID_CAUSALE_MOVIMENTO_IMPIANTO) VALUES (:M, :M, TIMESTAMP '2026-01-10 09:00:00', 8, 8, "
                    "'CLIENTE ' || :M, 1, 1, 1); L = 0; WHILE (L < %2) DO BEGIN V = V + 1; "
                    "INSERT INTO VOCE_MOVIMENTO_IMPIANTO (ID, ID_MOVIMENTO_IMPIANTO, ID_MEZZO_PUBBLICITARIO, "
                    "QUANTITA, QUANTITA_DA_EVADERE, QUANTITA_EVASA, PREZZO, DATA_QUATTORDICINA) VALUES "
                    "(:V, :M, 4, %3, 0, %3, '12.50', DATEADD(14 * :V DAY TO DATE '2026-01-05')); P = 1; "
                    "WHILE (P <= %3) DO BEGIN INSERT INTO PIANIFICAZIONE_IMPIANTO (ID, ID_IMPIANTO, "
                    "DATA_INIZIO_QUATTORDICINA, ID_VOCE_MOVIMENTO_IMPIANTO, F_STATO) VALUES "
                    "((:V - 1) * %3 + :P, :P, DATEADD(14 * :V DAY TO DATE '2026-01-05'), :V, 1); "
                    "P = P + 1; END L = L + 1; END M = M + 1; END END")
                    .arg(kMovements)
                    .arg(kLines)
                    .arg(kPlans));
}

} // namespace bench_site_documents

int main(int argc, char** argv) {
    using namespace bench_site_documents;
    // The two name lists go together by position: the measure "generate" gives the ratio
    // "generate_vs_domain".
    return bench::RunChildrenBench(
        argc, argv, kName, child,
        [](CDatabase& db) {
            fill(db);
            // Selects from RDB$DATABASE, which holds a single row, so the three counts come back
            // as one row: 200, 2,000 and 20,000.
            bench::PrintRow(db,
                            "SELECT (SELECT COUNT(*) FROM MOVIMENTO_IMPIANTO), (SELECT COUNT(*) FROM "
                            "VOCE_MOVIMENTO_IMPIANTO), (SELECT COUNT(*) FROM PIANIFICAZIONE_IMPIANTO) FROM RDB$DATABASE",
                            {"movements", "lines", "planned"});
        },
        {"generate"}, {"generate_vs_domain"});
}

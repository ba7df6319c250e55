// Warehouse recordsets against bare Qt on a database made from the shipped schema, in one run:
//   testata_snapshot_vs_query         20,000 documents with every TESTATA_DOCUMENTO column
//                                     filled, read through CTestataDocumentoSet opened as a
//                                     snapshot vs a bare client-library loop over the same
//                                     SELECT, fetching the texts in WIN1252 as the set does
//   testata_snapshot_mem_vs_variants  the heap that open snapshot holds vs the same rows kept
//                                     as QVariantLists (fetched the same way)
//   voci_requery_update_vs_prepared   5,000 VOCI_DOCUMENTO rows changed the way the system's
//                                     sets write many rows (open on "ID = -1", then per row:
//                                     filter on its key, Requery, Edit, two columns, Update)
//                                     vs one prepared UPDATE of the same columns run per row,
//                                     each in one transaction
// Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "platform/CDataFolder.h"
#include "platform/CDatabase.h"
#include "platform/CDatabaseBuilder.h"
#include "platform/CFirebirdEnvironment.h"
#include "warehouse/CTestataDocumentoSet.h"
#include "warehouse/CVociDocumentoSet.h"
#include "Win1252Fetch.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace {

// This is both the loop bound in documents() and the record count main() expects back. It must not
// go below 500, since lines() refers to documents 1 to 500.
constexpr int kDocuments = 20000;
// Line ids run from 1 to this number without a gap, and both write loops in main() count on
// finding each of them.
constexpr int kLines = 5000;

// Runs f once and gives the wall time in seconds, so whatever f builds and destroys is part of the
// measure.
template <typename F> double seconds(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

// Bytes that malloc has handed out from its arenas and not got back. The difference of two calls
// is what was allocated between them and is still held. Both functions belong to glibc, which ties
// the program to it.
size_t heapInUse() {
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// Callers go on without a return after a failed check, so bench::Fail must not come back:
// returning from a noreturn function is undefined behaviour.
[[noreturn]] void fail(const QString& what) { bench::Fail("bench_sets", what); }

void exec(CDatabase& db, const QString& sql) { bench::Exec("bench_sets", db, sql); }

// Every row a header refers to, each with its texts filled.
void references(CDatabase& db) {
    // The order matters. The deletes free the ids that are inserted again, with PROVINCIA emptied
    // before the REGIONE it points to, and each parent row goes in before the rows that name it.
    // The ids are fixed because documents() writes them as literals. The last statement is an
    // UPDATE, so it counts on causale 101 being there already: with no such row it would change
    // nothing and raise no error.
    for (const char* sql : {
             "INSERT INTO SOCIETA (ID, NOME, PARTITAIVA, RAGIONESOCIALE, CODICEFISCALE, INFO1, INFO2, "
             "FILE_LOGO, "
             "FILE_TESTATA, FILE_PIEPAGINA) VALUES (1, 'Negozio', '01234567890', 'Negozio S.r.l.', "
             "'01234567890', "
             "'REA RM 123456', 'Capitale sociale 10.000 euro', '/srv/foto/logo.png', "
             "'/srv/foto/testata.png', "
             "'/srv/foto/piede.png')",
             "DELETE FROM PROVINCIA", "DELETE FROM REGIONE", "DELETE FROM TIPO_SEDE", // no seeds
             "INSERT INTO REGIONE (ID, NOME) VALUES (1, 'Lazio')",
             "INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (1, 'Roma', 'RM', 1)",
             "INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (1, 'Roma', '00100', 1)",
             "INSERT INTO TIPO_SEDE (ID, NOME) VALUES (1, 'Sede legale')",
             "INSERT INTO SEDE_SOCIETA (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDSOCIETA) VALUES (1, 'Via Roma "
             "1', 1, 1, 1)",
             "INSERT INTO SEDE_SOCIETA (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDSOCIETA) VALUES (2, 'Via dei "
             "Depositi 9', 1, 1, 1)",
             "INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (1, 'Bianchi', 'Anna')",
             "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (1, 'Fornitore S.p.A.')",
             "INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (2, 'Cliente S.r.l.')",
             "INSERT INTO SEDE (ID, VIA, IDAZIENDA) VALUES (1, 'Via Po 2', 2)",
             "INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (1, 'Bonifico 30 giorni fine mese')",
             "INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (1, '03069', 'Banca Uno')",
             "INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, DESCRIZIONE, CAB) VALUES (1, 1, 'Filiale 7', '03200')",
             "INSERT INTO STATO_ORDINE (ID, NOME, ICONA) VALUES (1, 'Aperto', 1)",
             "INSERT INTO PORTO (ID, DESCRIZIONE) VALUES (1, 'Franco')",
             "INSERT INTO VETTORE (ID, RAGIONE_SOCIALE) VALUES (1, 'Trasporti Veloci')",
             "INSERT INTO CAUSALE_TRASPORTO (ID, DESCRIZIONE) VALUES (1, 'Vendita')",
             "INSERT INTO TRASPORTO (ID, DESCRIZIONE) VALUES (1, 'Mittente')",
             "INSERT INTO ASPETTO_BENI (ID, DESCRIZIONE) VALUES (1, 'Scatole')",
             "INSERT INTO POSTAZIONE (ID, PRODOTTO) VALUES ('CASSA1', 'PC-CASSA1')",
             "UPDATE CAUSALE SET F_REPORT = 'fattura_accompagnatoria.xml', NOTE_REPORT = 'Contributo CONAI "
             "assolto "
             "ove dovuto' WHERE ID = 101",
         })
        exec(db, QString::fromLatin1(sql));
}

// kDocuments invoices with every header column filled.
void documents(CDatabase& db) {
    // The loop runs inside the server as one statement, which spares a round trip per row. The
    // INSERT names no columns, so the values go by position and must follow the table's column
    // order: a column added to or moved in DOCUMENTO means changing this list. The two leading
    // dates advance by MOD(I, 300) days, so document 1 falls on 2 March 2024 and document 300 is
    // back on 1 March.
    exec(db,
         QStringLiteral(
             "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
             "INSERT INTO DOCUMENTO VALUES (:I, TIMESTAMP '2024-03-01 09:00:00' + MOD(:I, 300), "
             "TIMESTAMP '2024-03-01 09:00:00' + MOD(:I, 300), :I, 2024, 'A', 101, 1, 'Fornitore S.p.A.', "
             "'01234567890', '01234567890', 'Via Garibaldi 12', '20100 Milano (MI)', 2, 'Cliente S.r.l.', "
             "'09876543210', 'RSSMRA80A01H501U', 'Via Po 2', '00198 Roma (RM)', 'Via Po 2 - magazzino', "
             "'00198 Roma (RM)', 1, 1, 1, 'Consegna al piano, citofonare Rossi', 'Merce viaggiante a rischio "
             "del committente', 2, '5.00', TIMESTAMP '2024-03-01 10:00:00', TIMESTAMP '2024-03-01 12:30:00', "
             "1, 1, 1, 1, 1, 3, 2, 1, 1, 'X', '000001234567', 'IT60X0542811101000000123456', 1, 'info uno', "
             "'info due', 'info tre', 'info quattro', 'info cinque', 'info sei', 1, '1220.00', '1000.00', "
             "'950.00', '1000.00', '220.00', '0.00', '700.00', '50.00', '50.00', '1000.00', '30.00', "
             "'CASSA1', "
             "NULL, NULL, 1, TIMESTAMP '2024-03-01 09:05:00', 'AB123CD', 1, 1, 0, '12.5000', '150.000', "
             "'25.00', '2.50', '10.00', '22', '22', '22', '22.00', '22.00', '22.00', '1.0000'); "
             "I = I + 1; END END")
             .arg(kDocuments));
}

void lines(CDatabase& db) {
    exec(db, QStringLiteral(
                 "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                 "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, TIPO, DESCRIZIONE, QUANTITA, "
                 "QUANTITA_DA_EVADERE, QUANTITA_EVASA, PREZZO, NRIGA) VALUES (:I, MOD(:I, 500) + 1, 'A', "
                 "'Riga ' || :I, '10', '10', '0', '12.50', :I); I = I + 1; END END")
                 .arg(kLines));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Declared before the database object, so it is destroyed after it and the folder is removed
    // only once the connection is gone.
    QTemporaryDir dir;
    if (!CFirebirdEnvironment::Prepare(dir.path() + "/firebird", QCoreApplication::applicationDirPath()))
        fail("engine not prepared");
    CDatabaseParams params;
    params.path = dir.path() + "/bench.fdb";
    QString error;
    if (!CDatabaseBuilder::Create(params, CDataFolder::SchemaFolder(), &error))
        fail("database not made: " + error);
    CDatabase db;
    db.Open(params);
    // Each of these three steps writes the ids that the next one refers to, so they must keep this
    // order.
    references(db);
    documents(db);
    lines(db);

    // The statement the set sends, for the bare loop over the same SELECT.
    QString select;
    {
        // The statement is taken after Open and used as it is by the bare loop, so both sides run
        // the same SELECT. The checks stop the run if a join dropped documents or if the set's
        // field count is not 121, a number to change along with the set. The block closes this set
        // before any timing starts.
        CTestataDocumentoSet rs(&db);
        rs.Open();
        select = rs.GetSQL();
        if (rs.GetRecordCount() != kDocuments || rs.m_nFields != 121 || rs.IsFieldNull(&rs.m_D_CAMBIO))
            fail("the headers are not all there");
    }

    // Both read loops add to this and it is printed at the end, which gives the reads a visible
    // result. The two sides add different things, so it says nothing about whether they agree.
    long long check = 0;
    // The bare loop fetches as the set does: the texts in WIN1252 (see Win1252Fetch.h).
    auto bare = [&] {
        bench::FetchWin1252(db.Connection(), select, [&](const QVector<QVariant>& row) {
            for (const QVariant& v : row)
                check += v.isNull() ? 0 : 1;
        });
    };
    // The set is made inside the lambda, so its construction, opening, walk and closing are all
    // timed.
    auto snapshot = [&] {
        CTestataDocumentoSet rs(&db);
        rs.Open(CRecordset::snapshot);
        for (; !rs.IsEOF(); rs.MoveNext())
            check += rs.m_D_ID + rs.m_D_NOTA.size() + rs.m_D_CAMBIO.size();
    };
    // A negative slot means nothing measured yet, so the first time replaces it and later ones
    // only lower it: -1, then 0.5, 0.4 and 0.6 leave 0.4.
    auto best = [](double& slot, double t) { slot = slot < 0 ? t : std::min(slot, t); };
    double queryRead = -1, snapshotRead = -1;
    bare(); // warm the page cache
    // The sides take turns, so a slow spell of the machine is less likely to fall on one of them
    // alone.
    for (int round = 0; round < 3; ++round) {
        best(queryRead, seconds(bare));
        best(snapshotRead, seconds(snapshot));
    }

    // The heap of an open snapshot against the same rows as QVariantLists.
    size_t snapshotHeap = 0, variantHeap = 0;
    {
        // Read before the set exists, so the set's own buffers count too. The set must still be
        // open at the second reading, or its rows would already be freed.
        const size_t before = heapInUse();
        CTestataDocumentoSet rs(&db);
        rs.Open(CRecordset::snapshot);
        snapshotHeap = heapInUse() - before;
        check += rs.GetRecordCount();
    }
    {
        // A new starting point, taken after the snapshot's block has ended, so that the first set
        // is not charged to the variants.
        const size_t before = heapInUse();
        QList<QVariantList> rows;
        bench::FetchWin1252(db.Connection(), select,
                            [&](const QVector<QVariant>& row) { rows << QVariantList(row.begin(), row.end()); });
        // Read once the fetch has returned and while the rows are still alive, so what remains is
        // the kept copy.
        variantHeap = heapInUse() - before;
        check += rows.size();
    }

    // Many rows written the system's way against one prepared UPDATE.
    const double requeryUpdate = seconds([&] {
        CVociDocumentoSet rs(&db);
        // No line has a negative id, so this first open finds no rows. It only readies the set for
        // the Requery calls below.
        rs.m_strFilter = "ID = -1";
        rs.Open();
        db.BeginTrans();
        for (int i = 1; i <= kLines; ++i) {
            rs.m_strFilter = QStringLiteral("ID = %1").arg(i);
            // Runs the query again with the filter just set, which leaves the set on the one row
            // with that key. The end test must come before Edit, which needs a current row.
            rs.Requery();
            if (rs.IsEOF())
                fail("line missing");
            rs.Edit();
            // The two values always add up to 10, the quantity of the line: i = 9 gives 2 and 8.
            // The first is at most 6, so it differs from the 10 that lines() stored.
            rs.m_QUANTITA_DA_EVADERE = QStringLiteral("%1").arg(i % 7);
            rs.m_QUANTITA_EVASA = QStringLiteral("%1").arg(10 - i % 7);
            rs.Update();
        }
        // The commit is inside the timed part here and in the prepared version alike.
        db.CommitTrans();
    });
    const double preparedUpdate = seconds([&] {
        db.BeginTrans();
        QSqlQuery q(db.Connection());
        // Prepared once and inside the timing, so its cost is shared out over all the rows.
        if (!q.prepare("UPDATE VOCI_DOCUMENTO SET QUANTITA_DA_EVADERE = ?, QUANTITA_EVASA = ? WHERE ID = ?"))
            fail("prepare");
        for (int i = 1; i <= kLines; ++i) {
            q.bindValue(0, QStringLiteral("%1").arg(i % 5));
            q.bindValue(1, QStringLiteral("%1").arg(10 - i % 5));
            q.bindValue(2, i);
            if (!q.exec() || q.numRowsAffected() != 1)
                fail("update");
        }
        db.CommitTrans();
    });

    std::printf("testata_documents: %d\n", kDocuments);
    std::printf("testata_query_read_s: %.4f\n", queryRead);
    std::printf("testata_snapshot_read_s: %.4f\n", snapshotRead);
    std::printf("testata_snapshot_heap_bytes: %zu\n", snapshotHeap);
    std::printf("testata_variants_heap_bytes: %zu\n", variantHeap);
    std::printf("voci_lines: %d\n", kLines);
    std::printf("voci_requery_update_s: %.4f\n", requeryUpdate);
    std::printf("voci_prepared_update_s: %.4f\n", preparedUpdate);
    std::printf("checksum: %lld\n", check);
    // Above 1 the recordset is the slower side: 0.30 s against 0.20 s prints 1.500.
    std::printf("testata_snapshot_vs_query: %.3f\n", snapshotRead / queryRead);
    // Both sizes are integers, and without the casts the division would drop the fraction.
    std::printf("testata_snapshot_mem_vs_variants: %.3f\n", double(snapshotHeap) / double(variantHeap));
    std::printf("voci_requery_update_vs_prepared: %.3f\n", requeryUpdate / preparedUpdate);
    // Closed by hand while the temporary folder with the database file still exists.
    db.Close();
    return 0;
}

// The article card against bare Qt, on a database made from the program's schema with one
// article that has 20 suppliers, 20 alternative codes, 50 components, 200 garments and stock
// in 5 deposits. Both sides run in this process, alternating, best of five:
//   card_open_vs_bare  the card in modify from its construction until its pages are painted;
//                      bare: the statements the card reads with (article, units, suppliers,
//                      codes, variants, bill, fashion row, garments, stock by deposit and in
//                      total, the combos' tables), prepared QSqlQuery, forward-only, into a
//                      QStandardItemModel shown in a QTableView, until painted.
//   card_save_vs_bare  OK on the unchanged card until it closes; bare: in one transaction the
//                      article's row updated, its suppliers, codes and components deleted and
//                      inserted again, the components' own bills read (the cycle check) and
//                      the garments updated by row number, by prepared statements, same rows.
// Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "PaintWatch.h"
#include "dblib/CEANCode.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/articles/CDlgArticolo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace bench_card {

const char* const kName = "bench_card";
// The rows in fill spell this key out as 'OGGETTO' inside their SQL text, so a change here must be
// made there too, or the reads below find nothing.
const QString kArticolo = QStringLiteral("OGGETTO");

// Rows go in after the ones they name: unit PZ and size scale S1 before the article, colours and
// sizes before the garments. VAT code 22, article type 1 and deposit 1 are used here without being
// inserted, so they must already exist when the statements below run.
void fill(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    // The stock rows get this year in ANNO. readBare works out the year the same way and filters
    // on it, so the two must agree.
    const int year = QDate::currentDate().year();
    // Unit PZ uses UPDATE OR INSERT because it may already be in the table; the other rows are
    // expected to be new.
    for (const char* s : {
             "UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')",
             "INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('S1', 'Adulti')",
             "INSERT INTO ARTICOLO (ID, DESCRIZIONE, DESCRIZIONE_RIDOTTA, UM, ID_IVA, ID_TIPO_ARTICOLO, "
             "PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO, CODICE_EAN) VALUES ('OGGETTO', 'Oggetto misurato', "
             "'Oggetto', "
             "'PZ', '22', 1, '10', '12.20', '4006381333931')",
             "INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_SCALA_TAGLIA) VALUES ('OGGETTO', 'S1')",
         })
        bench::Exec(kName, db, QString::fromLatin1(s));
    bench::Exec(
        kName, db,
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 20) DO BEGIN "
        "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (100 + :I, 'Fornitore ' || :I, 2); "
        "INSERT INTO ARTICOLO_FORNITORE (ID_ARTICOLO, ID_FORNITORE, CODICE_FORNITORE, DESCRIZIONE_FORNITORE) "
        "VALUES ('OGGETTO', 100 + :I, 'F' || :I, 'Oggetto del fornitore ' || :I); "
        "INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES ('OGGETTO', "
        "'ALT' || :I, 0); "
        "INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('T' || LPAD(:I, 2, '0'), 'S1'); "
        "I = I + 1; END END");
    // Makes COMP0 to COMP49, with ORDINAMENTO running from 1 to 50. The components get no bill of
    // their own here, so the cycle check in saveBare finds no rows beneath them.
    bench::Exec(
        kName, db,
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 50) DO BEGIN "
        "INSERT INTO ARTICOLO (ID, DESCRIZIONE, UM, PREZZO_ACQ_PZ_EURO) VALUES ('COMP' || :I, "
        "'Componente ' || :I, 'PZ', '1.5'); "
        "INSERT INTO DISTINTA_ARTICOLO (ID_ARTICOLO, ID_ARTICOLO_MATERIA_PRIMA, UM, QUANTITA, ORDINAMENTO, "
        "LIVELLO) VALUES ('OGGETTO', 'COMP' || :I, 'PZ', '2', :I + 1, 1); "
        "I = I + 1; END END");
    // The garments carry valid in-store EAN-13 codes.
    for (int c = 0; c < 10; ++c)
        bench::Exec(
            kName, db,
            QStringLiteral("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('C%1', 'Colore %1')").arg(c));
    // Prepared once and run 200 times. Each exec() starts the positional binding over, so the
    // three addBindValue calls of the next pass fill the same three placeholders again.
    QSqlQuery capo(db.Connection());
    capo.prepare("INSERT INTO CAPO (ID_ARTICOLO, ID_TAGLIA, ID_SCALA_TAGLIA, ID_COLORE, CODICE_EAN) "
                 "VALUES ('OGGETTO', ?, 'S1', ?, ?)");
    for (int c = 0; c < 10; ++c) {
        for (int t = 0; t < 20; ++t) {
            // Pads to two digits as LPAD does in the block above: t = 7 gives T07.
            capo.addBindValue(QStringLiteral("T%1").arg(t, 2, 10, QLatin1Char('0')));
            capo.addBindValue(QStringLiteral("C%1").arg(c));
            // The number differs for each garment because t stays below 100: colour 3 with size 7
            // gives 1000 + 300 + 7 = 1307, and the last one is 1919.
            capo.addBindValue(CEANCode::CreateEAN13(static_cast<unsigned long>(1000 + c * 100 + t), "21"));
            if (!capo.exec())
                bench::Fail(kName, capo.lastError().text());
        }
    }
    // The first loop adds deposits 2 to 5 only; D then goes back to 1, so that the second loop
    // gives stock to all five. The year is written into the text in place of %1.
    bench::Exec(
        kName, db,
        QStringLiteral("EXECUTE BLOCK AS DECLARE D INTEGER = 2; BEGIN WHILE (D <= 5) DO BEGIN "
                       "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (:D, 'Deposito ' || :D, 1); "
                       "D = D + 1; END D = 1; WHILE (D <= 5) DO BEGIN "
                       "INSERT INTO MOVIMENTO_ARTICOLO_DEPOSITO (ID_ARTICOLO, ID_SOCIETA, ID_DEPOSITO, ANNO, "
                       "ESISTENZA_INIZIALE, CARICATO_VAL) VALUES ('OGGETTO', 1, :D, %1, '10', '50'); "
                       "D = D + 1; END END")
            .arg(year));
}

// --- Bare sides ------------------------------------------------------------------------------

QSqlQuery prepared(CDatabase& db, const QString& sql) {
    // Forward-only has to be set before the statement is prepared or run. The rows can then be
    // read just once with next(), which is all the callers do.
    QSqlQuery q(db.Connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        bench::Fail(kName, sql.left(80) + ": " + q.lastError().text());
    return q;
}

// Binds by position from 0, so the list must hold one value for each placeholder, in the order of
// the question marks. A query can be run again with new values, as saveBare does for each row.
void exec(QSqlQuery& q, const QVariantList& binds) {
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
    if (!q.exec())
        bench::Fail(kName, q.lastQuery().left(80) + ": " + q.lastError().text());
}

// The rows the card reads, into the model; how many.
int readBare(CDatabase& db, QStandardItemModel* model) {
    const int year = QDate::currentDate().year();
    // Each entry pairs a statement with its values in placeholder order. The two stock statements
    // take the year before the article, and the lookup tables take no values at all.
    const struct {
        const char* sql;
        QVariantList binds;
    } reads[] = {
        {"SELECT * FROM ARTICOLO_COMPLETO WHERE ID = ?", {kArticolo}},
        {"SELECT * FROM ARTICOLO_UM_ALTERNATIVA WHERE ID_ARTICOLO = ?", {kArticolo}},
        {"SELECT * FROM ARTICOLO_FORNITORE_COMPLETO WHERE ID_ARTICOLO = ?", {kArticolo}},
        {"SELECT * FROM CODICE_ALTERNATIVO_ARTICOLO WHERE ID_ARTICOLO = ?", {kArticolo}},
        {"SELECT * FROM ARTICOLO_VARIANTE WHERE ID_ARTICOLO = ?", {kArticolo}},
        {"SELECT ID_ARTICOLO_MATERIA_PRIMA, DESCR_ARTICOLO_MATERIA_PRIMA, LIVELLO, UM, QUANTITA, "
         "COSTO_NETTO_UNITARIO FROM DISTINTA_ARTICOLO_COMPLETA WHERE ID_ARTICOLO = ? ORDER BY ORDINAMENTO",
         {kArticolo}},
        {"SELECT * FROM ARTICOLO_MODA WHERE ID_ARTICOLO = ?", {kArticolo}},
        {"SELECT ID_TAGLIA, ID_COLORE, CODICE_EAN, RN FROM CAPO WHERE ID_ARTICOLO = ? AND ID_SCALA_TAGLIA = "
         "'S1' "
         "ORDER BY ID_TAGLIA, ID_COLORE, CODICE_EAN",
         {kArticolo}},
        {"SELECT ID_DEPOSITO, DEP_VIA, CMP, ESISTENZA, QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO, "
         "DATA_PREVISTO_ARRIVO FROM ARTICOLO_DEPOSITO_ESIST_COMP WHERE ID_SOCIETA = 1 AND ANNO = ? AND "
         "ID_ARTICOLO = ? ORDER BY ID_DEPOSITO",
         {year, kArticolo}},
        {"SELECT CMP, ESISTENZA, QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO FROM ARTICOLO_ESISTENZA WHERE "
         "ID_SOCIETA = 1 AND ANNO = ? AND ID_ARTICOLO = ?",
         {QString::number(year), kArticolo}},
        {"SELECT ID FROM UNITA_MISURA ORDER BY ID", {}},
        {"SELECT ID, DESCRIZIONE FROM TIPO_ARTICOLO ORDER BY ID", {}},
        {"SELECT CODICE, ALIQUOTA, DESCRIZIONE FROM IVA ORDER BY CODICE", {}},
        {"SELECT ID, DESCRIZIONE FROM COLORE ORDER BY ID", {}},
        {"SELECT ID FROM TAGLIA WHERE ID_SCALA_TAGLIA = 'S1' ORDER BY ID", {}},
    };
    int rows = 0;
    // The statements return different numbers of columns but share one model, which widens to the
    // longest row it is given.
    for (const auto& r : reads) {
        QSqlQuery q = prepared(db, QString::fromLatin1(r.sql));
        exec(q, r.binds);
        while (q.next()) {
            QList<QStandardItem*> cells;
            for (int c = 0; c < q.record().count(); ++c)
                cells << new QStandardItem(q.value(c).toString());
            // The model takes ownership of the items, so nothing is freed here.
            model->appendRow(cells);
            ++rows;
        }
    }
    return rows;
}

// A snapshot of the article's child rows. main takes it before the first round, saveBare writes it
// back on each bare save, and a second one taken at the end is compared with it by size.
struct SRighe {
    QList<QVariantList> fornitori, codici, componenti, capi;
};

// Column order is a contract with saveBare, which binds each row as it stands: a column added or
// moved in a SELECT here must be added or moved in the matching INSERT or UPDATE there.
SRighe leggiRighe(CDatabase& db) {
    SRighe r;
    // Appends each row of a statement to the given list as plain values, which stay usable after
    // the query is gone. Every statement passed in must have exactly one placeholder, for the
    // article.
    auto all = [&db](const char* sql, QList<QVariantList>& out) {
        QSqlQuery q = prepared(db, QString::fromLatin1(sql));
        exec(q, {kArticolo});
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < q.record().count(); ++c)
                row << q.value(c);
            out << row;
        }
    };
    all("SELECT ID_ARTICOLO, ID_FORNITORE, CODICE_FORNITORE, DESCRIZIONE_FORNITORE FROM ARTICOLO_FORNITORE "
        "WHERE ID_ARTICOLO = ?",
        r.fornitori);
    all("SELECT ID_ARTICOLO, CODICE, TIPO FROM CODICE_ALTERNATIVO_ARTICOLO WHERE ID_ARTICOLO = ?", r.codici);
    // The component's code must stay second, because the cycle check in saveBare reads it as
    // row[1].
    all("SELECT ID_ARTICOLO, ID_ARTICOLO_MATERIA_PRIMA, UM, QUANTITA, ORDINAMENTO, LIVELLO FROM "
        "DISTINTA_ARTICOLO WHERE ID_ARTICOLO = ?",
        r.componenti);
    // RN comes last because the garments' UPDATE has its WHERE RN = ? after the five columns it
    // sets.
    all("SELECT ID_ARTICOLO, ID_TAGLIA, ID_SCALA_TAGLIA, ID_COLORE, CODICE_EAN, RN FROM CAPO WHERE "
        "ID_ARTICOLO = ?",
        r.capi);
    return r;
}

// Puts back the same rows it deletes, so the article has the same content for the next round and
// the call can be repeated.
void saveBare(CDatabase& db, const SRighe& r) {
    db.BeginTrans();
    QSqlQuery articolo =
        prepared(db, "UPDATE ARTICOLO SET DESCRIZIONE = ?, DESCRIZIONE_RIDOTTA = ?, UM = ?, "
                     "ID_IVA = ?, PREZZO_PZ_EURO = ?, PREZZO_PZ_EURO_IVATO = ?, F_MODIFICATO = 1 "
                     "WHERE ID = ?");
    // Apart from F_MODIFICATO, these are the values fill gave the article, so the update leaves
    // its data as it was.
    exec(articolo, {"Oggetto misurato", "Oggetto", "PZ", "22", "10", "12.20", kArticolo});
    QSqlQuery moda = prepared(db, "UPDATE ARTICOLO_MODA SET ID_SCALA_TAGLIA = ? WHERE ID_ARTICOLO = ?");
    exec(moda, {"S1", kArticolo});
    // Only the tables that are emptied and refilled are listed. The rows are held by pointer into
    // r, so the snapshot is not copied within the measured time.
    const struct {
        const char* table;
        const char* insert;
        const QList<QVariantList>* rows;
    } sets[] = {
        {"ARTICOLO_FORNITORE",
         "INSERT INTO ARTICOLO_FORNITORE (ID_ARTICOLO, ID_FORNITORE, CODICE_FORNITORE, "
         "DESCRIZIONE_FORNITORE) "
         "VALUES (?, ?, ?, ?)",
         &r.fornitori},
        {"CODICE_ALTERNATIVO_ARTICOLO",
         "INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES "
         "(?, ?, ?)",
         &r.codici},
        {"DISTINTA_ARTICOLO",
         "INSERT INTO DISTINTA_ARTICOLO (ID_ARTICOLO, ID_ARTICOLO_MATERIA_PRIMA, UM, QUANTITA, ORDINAMENTO, "
         "LIVELLO) VALUES (?, ?, ?, ?, ?, ?)",
         &r.componenti},
    };
    // The bill's components are looked for the article in their own bills (no cycle).
    QSqlQuery ciclo =
        prepared(db, "SELECT ID_ARTICOLO_MATERIA_PRIMA FROM DISTINTA_ARTICOLO WHERE ID_ARTICOLO = ?");
    // One prepared query is run once per component, 50 times here, and the empty loop fetches
    // whatever comes back so that the cost of reading is counted.
    for (const QVariantList& row : r.componenti) {
        exec(ciclo, {row[1]});
        while (ciclo.next()) {
        }
    }
    for (const auto& s : sets) {
        // A table name cannot be a bound value, so it is put into the text; it comes from the
        // fixed list above.
        QSqlQuery del = prepared(db, QStringLiteral("DELETE FROM %1 WHERE ID_ARTICOLO = ?").arg(s.table));
        exec(del, {kArticolo});
        QSqlQuery ins = prepared(db, QString::fromLatin1(s.insert));
        for (const QVariantList& row : *s.rows)
            exec(ins, row);
    }
    // The garments are rewritten in place, by their row number.
    QSqlQuery capo = prepared(db, "UPDATE CAPO SET ID_ARTICOLO = ?, ID_TAGLIA = ?, ID_SCALA_TAGLIA = ?, "
                                  "ID_COLORE = ?, CODICE_EAN = ? WHERE RN = ?");
    for (const QVariantList& row : r.capi)
        exec(capo, row);
    // The commit is inside the call that main times, so its cost is part of the bare save.
    db.CommitTrans();
}

// --- The card --------------------------------------------------------------------------------

std::unique_ptr<CDlgArticolo> newCard(CDatabase& db) {
    // The card is returned set up but not shown, so that main can attach its paint watch first.
    // The caller owns it.
    auto card = std::make_unique<CDlgArticolo>(nullptr, &db, 4);
    card->SetOperation(eOperationModify);
    card->SetCodiceArticolo(kArticolo);
    card->resize(1100, 750);
    return card;
}

// Runs the event loop until the card is hidden, so a close that happens some time after the click
// is still seen. If the card is already hidden, it returns at once; after 120 seconds it gives up.
void waitClosed(CDlgArticolo& card) {
    QElapsedTimer timeout;
    timeout.start();
    while (card.isVisible() && timeout.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    // The loop can end for two reasons; a card still visible here means the time ran out.
    if (card.isVisible())
        bench::Fail(kName, QStringLiteral("the card stayed open on OK"));
}

} // namespace bench_card

int main(int argc, char** argv) {
    using namespace bench_card;
    // Must come before the QApplication, which picks its platform plugin while it is being
    // constructed.
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    // Line buffering makes each result line come out as soon as it is complete, even when the
    // output goes to a pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    // Declared before the database so that it is destroyed after it: the folder is removed only
    // once the database object is gone.
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenRunSchemaDatabase(kName, dir, db);
    fill(db);
    bench::SignInCompanyUser(db);
    const SRighe righe = leggiRighe(db);
    std::printf("suppliers: %lld\ncodes: %lld\ncomponents: %lld\ngarments: %lld\n",
                qlonglong(righe.fornitori.size()), qlonglong(righe.codici.size()),
                qlonglong(righe.componenti.size()), qlonglong(righe.capi.size()));

    // Best times in seconds. They start far above any real result, so the first round always
    // replaces them.
    double openCard = 1e9, openBare = 1e9, saveCard = 1e9, saveBareBest = 1e9;
    int bareRows = 0;
    for (int round = 0; round < 5; ++round) {
        for (int side = 0; side < 2; ++side) {
            // Swaps which side goes first from round to round: round 0 runs the card and then bare
            // Qt, round 1 bare Qt and then the card. Neither side always gains from what the other
            // has just left in the caches.
            const bool card = (side + round) % 2 == 0;
            if (card) {
                QElapsedTimer t;
                t.start();
                auto d = newCard(db);
                // Set up before show(), so that the first paint cannot be missed.
                PaintWatch watch(d->m_tabCtrl, kName);
                d->show();
                watch.Wait();
                openCard = std::min(openCard, t.nsecsElapsed() / 1e9);
                // The button is looked up between the two measurements, after the opening time is
                // taken and before the restart, so it counts in neither.
                auto* ok = qobject_cast<QAbstractButton*>(CDialogItem::Find(d.get(), IDOK));
                if (!ok)
                    bench::Fail(kName, QStringLiteral("no OK button"));
                t.restart();
                // click() does nothing on a disabled button; the card would then stay open and
                // waitClosed would report it.
                ok->click();
                waitClosed(*d);
                // The card is destroyed at the end of this block, after the time is read, so its
                // destruction is not part of the save.
                saveCard = std::min(saveCard, t.nsecsElapsed() / 1e9);
            } else {
                QElapsedTimer t;
                t.start();
                QTableView view;
                view.resize(1100, 750);
                PaintWatch watch(view.viewport(), kName);
                // A child of the view, so it is freed with it at the end of each bare side.
                auto* model = new QStandardItemModel(&view);
                bareRows = readBare(db, model);
                // The model is attached once it is full, so the view takes in all the rows at once
                // instead of following each insertion.
                view.setModel(model);
                view.show();
                watch.Wait();
                openBare = std::min(openBare, t.nsecsElapsed() / 1e9);
                t.restart();
                saveBare(db, righe);
                saveBareBest = std::min(saveBareBest, t.nsecsElapsed() / 1e9);
            }
        }
    }
    // Ten saves have run by now, five from each side. A different number of rows in any of the
    // four sets means that a save lost or doubled some, and the times would not be comparable.
    const SRighe after = leggiRighe(db);
    if (after.fornitori.size() != righe.fornitori.size() || after.codici.size() != righe.codici.size() ||
        after.componenti.size() != righe.componenti.size() || after.capi.size() != righe.capi.size())
        bench::Fail(kName, QStringLiteral("the saves changed the article's rows"));
    std::printf("bare_rows: %d\n", bareRows);
    std::printf("card_open_ms: %.1f\n", openCard * 1000);
    std::printf("bare_open_ms: %.1f\n", openBare * 1000);
    std::printf("card_save_ms: %.1f\n", saveCard * 1000);
    std::printf("bare_save_ms: %.1f\n", saveBareBest * 1000);
    // Best time over best time, so above 1 the card is slower: 300 ms against 150 ms prints 2.00.
    std::printf("card_open_vs_bare: %.2f\n", openCard / openBare);
    std::printf("card_save_vs_bare: %.2f\n", saveCard / saveBareBest);
    return 0;
}

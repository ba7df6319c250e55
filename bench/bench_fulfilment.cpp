// Order fulfilment and the line's last price, in one run on a database made from the shipped
// schema:
//   fulfil_vs_prepared   a 1,000-line delivery note (500 articles) associated with 20 orders of
//                        100 lines fulfilled by CProcessEvadiOrdiniDaDocumentoInserito, vs bare
//                        prepared statements in one transaction (one read of the order lines,
//                        one UPDATE per changed line, EVADI_ORDINE per order); goal <= 2
//   price_vs_prepared    2,000 line generations with the last price, vs the bare FIRST 1 query
//                        of the article history, prepared once; goal <= 1.5
// Each figure is the best of five; prints "name: value" lines, the ratios last.
#include "BenchDatabase.h"
#include "data/core/CConfigReader.h"
#include "data/core/CDomainAzienda.h"
#include "data/core/CLoggedUser.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainInformazioneSconti.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/documents/CProcessEvadiOrdiniDaDocumentoInserito.h"
#include "warehouse/documents/CProcessGeneraVoceDocumentoMagazzinoDaArticolo.h"
#include <QCoreApplication>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace bench_fulfilment {

// The counts fix the workload: 20 orders of 100 lines over 500 articles put each article in four
// orders, 5 pieces each, so 20 are on order. The 1,000 delivery lines name each article twice at 3
// pieces, so 6 are delivered. A fulfilment thus empties an article's first order line and takes 1
// from its second, which makes 1,000 changed lines. Changing one constant alone shifts this
// balance.
constexpr int kArticles = 500;
constexpr int kOrders = 20;
constexpr int kOrderLines = 100;
constexpr int kDeliveryLines = 1000;
constexpr int kGenerations = 2000;
// These ids are repeated as the literals 311 and 312 in the CAUSALE rows that main inserts, so
// both places must change together.
constexpr long kOrdine = 311;
constexpr long kDdt = 312;

[[noreturn]] void fail(const QString& what) {
    bench::Fail("bench_fulfilment", what);
}

void exec(CDatabase& db, const QString& sql) {
    bench::Exec("bench_fulfilment", db, sql);
}

// Pads to four digits, so 7 gives ART0007. The ids must match those the SQL block in main builds
// with LPAD, since order lines, delivery lines and the price query all refer to articles through
// this function.
QString article(int n) {
    return QStringLiteral("ART%1").arg(n, 4, 10, QLatin1Char('0'));
}

// Builds one document line. Only an order line gets a quantity to fulfil, equal to its full
// quantity; a delivery line leaves that field unset. The price of 12.50 is parsed with the
// invariant locale, so the machine's decimal separator does not matter, and it is the value the
// last-price check in main expects.
CDomainVoceDocumentoMagazzino line(CDatabase& db, int articolo, int quantity, int nriga, bool order) {
    CDomainVoceDocumentoMagazzino v(&db);
    v.Set_ID_ARTICOLO(article(articolo));
    v.Set_DESCRIZIONE(QStringLiteral("Articolo %1").arg(articolo));
    v.Set_QUANTITA(Decimal(quantity));
    if (order)
        v.Set_QUANTITA_DA_EVADERE(Decimal(quantity));
    v.Set_PREZZO_PZ(Decimal(QStringLiteral("12.50"), LOCALE_INVARIANT), true);
    v.Set_ID_IVA(QStringLiteral("22"), true);
    v.Set_NRIGA(nriga);
    return v;
}

// Completes and inserts a document whose causale and lines the caller has already set. The totals
// are recalculated from those lines before the insert, and the id is read only after DB_AddNew has
// succeeded. Customer 6 is the row main inserts and the one the price queries ask for.
long save(CDomainDocumentoMagazzino& d, const QDate& date, long numero) {
    d.Set_ID_SOCIETA(1);
    d.Set_ID_SEDE_SOCIETA(1);
    d.Set_ID_DEPOSITO(1);
    d.Set_DATA_DOCUMENTO(ToTimestampStruct(QDateTime(date, QTime(9, 0))));
    d.Set_DATA_MOVIMENTO(ToTimestampStruct(QDateTime(date, QTime(9, 0))));
    d.Set_CLI_FAT_ID(6);
    d.Set_NUMERO(numero);
    d.Ricalcola_TOTALI();
    if (!d.DB_AddNew())
        fail("DB_AddNew");
    return d.Get_ID();
}

// Puts the order lines back to wholly unfulfilled, the state in which they were saved, so that the
// next run finds the same work. The orders arrive as comma-separated ids pasted into the IN list,
// which must not be empty.
void restore(CDatabase& db, const QString& orders) {
    exec(db, QStringLiteral("UPDATE VOCI_DOCUMENTO SET QUANTITA_DA_EVADERE = QUANTITA, QUANTITA_EVASA = '0' "
                            "WHERE ID_DOCUMENTO IN (%1)")
                 .arg(orders));
}

// The bare fulfilment: what the process does, with nothing but prepared statements.
void bare(CDatabase& db, const QList<long>& orders, const CDomainDocumentoMagazzino& ddt) {
    // The read, the updates and the procedure calls share this one transaction, so a single commit
    // is paid for.
    db.BeginTrans();
    QSqlQuery read(db.Connection());
    read.setForwardOnly(true);
    // One placeholder per order; the ids are bound below in the same number.
    QStringList marks;
    for (int i = 0; i < orders.size(); ++i)
        marks << "?";
    // Sorting by movement date and then id decides who is served first: the lines of the oldest
    // order are used up before those of a later one.
    read.prepare(
        QStringLiteral("SELECT ID, ID_ARTICOLO, QUANTITA_DA_EVADERE, QUANTITA_EVASA FROM VOCI_DOCUMENTO_OPER "
                       "WHERE ID_DOCUMENTO IN (%1) ORDER BY D_DATA_MOVIMENTO, ID")
            .arg(marks.join(",")));
    for (long o : orders)
        read.addBindValue(qlonglong(o));
    if (!read.exec())
        fail(read.lastError().text());
    // da is what is still to fulfil and ev what has been fulfilled; changed marks the rows that
    // need an UPDATE.
    struct R {
        qlonglong id;
        Decimal da, ev;
        bool changed = false;
    };
    QList<R> rows;
    // Maps an article to positions in rows rather than to pointers, because rows may move its
    // elements as it grows. Each list keeps the date order of the query.
    QHash<QString, QList<int>> byArticle;
    while (read.next()) {
        // Runs before the append, so the current size is the index the new row is about to get.
        byArticle[read.value(1).toString()] << int(rows.size());
        rows << R{read.value(0).toLongLong(), Decimal(read.value(2).toString(), LOCALE_INVARIANT),
                  Decimal(read.value(3).toString(), LOCALE_INVARIANT)};
    }
    // Closes the cursor before the same table is updated.
    read.finish();
    for (int i = 0; i < ddt.Get_DETTAGLIO()->GetSize(); ++i) {
        const CDomainVoceDocumento* v = ddt.Get_DETTAGLIO()->GetAt(i);
        Decimal rest = v->Get_QUANTITA();
        // An article that is on no order yields an empty list, and its delivery line then changes
        // nothing.
        for (int index : byArticle.value(v->Get_ID_ARTICOLO())) {
            R& r = rows[index];
            // Takes the smaller of what is delivered and what the row still lacks. With order rows
            // of 5, the first delivery line of 3 leaves 2 in the first row; the second takes those
            // 2, then 1 from the next row, leaving 4 there.
            const Decimal take = rest <= r.da ? rest : r.da;
            // A row already used up by an earlier delivery line gives 0 here and is passed over
            // without being marked again.
            if (take != Decimal(0))
                r.changed = true;
            r.da -= take;
            r.ev += take;
            rest -= take;
            if (rest <= Decimal(0))
                break;
        }
    }
    QSqlQuery update(db.Connection());
    update.prepare("UPDATE VOCI_DOCUMENTO SET QUANTITA_DA_EVADERE = ?, QUANTITA_EVASA = ? WHERE ID = ?");
    for (const R& r : rows) {
        // Rows the delivery did not reach cost no statement.
        if (!r.changed)
            continue;
        // The quantities go back as text in the invariant locale, the same form in which they were
        // parsed when read.
        update.addBindValue(r.da.ToString2(LOCALE_INVARIANT, false));
        update.addBindValue(r.ev.ToString2(LOCALE_INVARIANT, false));
        update.addBindValue(r.id);
        if (!update.exec())
            fail(update.lastError().text());
    }
    update.finish();
    QSqlQuery state(db.Connection());
    state.prepare("EXECUTE PROCEDURE EVADI_ORDINE(?)");
    // The procedure is called after the line updates and inside the same transaction, so it works
    // on the new quantities.
    for (long o : orders) {
        state.addBindValue(qlonglong(o));
        if (!state.exec())
            fail(state.lastError().text());
    }
    state.finish();
    db.CommitTrans();
}

} // namespace bench_fulfilment

using namespace bench_fulfilment;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenSchemaDatabase("bench_fulfilment", dir, db);
    bench::WarehouseRows("bench_fulfilment", db);
    // Causale 312 sets F_ULTIMO_PREZZO and 311 does not; the bare price query filters on
    // C_F_ULTIMO_PREZZO = 1. Customer 6 has to exist before save() names it on a document.
    for (const char* sql :
         {"INSERT INTO CAUSALE (ID, DESCRIZIONE, F_CLIENTE, F_ORDINE_DA_CLIENTE, F_STATO) VALUES (311, "
          "'ORDINE', 1, 1, 1)",
          "INSERT INTO CAUSALE (ID, DESCRIZIONE, F_CLIENTE, F_QUANTITA, F_ESIST_ATTUALE, F_LISTINO, "
          "F_ULTIMO_PREZZO) "
          "VALUES (312, 'DDT', 1, -1, 1, 1, 1)",
          "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (6, 'Cliente', 1)",
          "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/ordini/confermaevasione', "
          "'0') "
          "MATCHING (CHIAVE)"})
        exec(db, QString::fromLatin1(sql));
    exec(db, QStringLiteral(
                 "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE, F_GESTISCI_GIACENZE) VALUES ('ART' || LPAD(:I, 4, "
                 "'0'), 'Articolo', 1); I = I + 1; END END")
                 .arg(kArticles));
    bench::SignInCompanyUser(db);

    // 20 orders of 100 lines (each article in four orders, 5 to fulfil), then the delivery of
    // 1,000 lines (each article twice, 3 each) associated with all of them.
    QList<long> orders;
    // The same ids in two forms: orders is bound as numbers, orderKeys is joined into the IN list
    // of restore().
    QStringList orderKeys;
    for (int o = 0; o < kOrders; ++o) {
        CDomainDocumentoMagazzino d(&db);
        d.SetCausale(kOrdine);
        for (int j = 0; j < kOrderLines; ++j) {
            auto l = line(db, (o * 25 + j) % kArticles, 5, j + 1, true);
            d.Fwd_DETTAGLIO_Add(&l);
        }
        // Orders are dated one day apart, which gives the oldest-first sort a definite sequence.
        orders << save(d, QDate(2024, 1, 1).addDays(o), o + 1);
        orderKeys << QString::number(orders.last());
    }
    CDomainDocumentoMagazzino ddt(&db);
    ddt.SetCausale(kDdt);
    for (int i = 0; i < kDeliveryLines; ++i) {
        auto l = line(db, i % kArticles, 3, i + 1, false);
        ddt.Fwd_DETTAGLIO_Add(&l);
    }
    // The orders are associated before the delivery is saved; a negative result counts as failure.
    for (long o : orders)
        if (ddt.AssociaDocumento(o, false, false, false) < 0)
            fail("AssociaDocumento");
    save(ddt, QDate(2024, 3, 1), 1);
    // A negative slot means no figure yet, so the first time is taken as it is. From -1, times of
    // 0.8 and then 0.9 leave 0.8.
    auto best = [](double& slot, double t) { slot = slot < 0 ? t : std::min(slot, t); };

    double process = -1, prepared = -1;
    // Both sides change the same order lines, so each is followed by a restore outside its timed
    // part. Without it the second side would find less left to fulfil and do different work.
    for (int round = 0; round < 5; ++round) {
        best(process, bench::Seconds([&] {
                 CProcessEvadiOrdiniDaDocumentoInserito p(nullptr, &db, &ddt);
                 p.SetIdModulo(4);
                 if (!p.Run())
                     fail("fulfilment");
             }));
        restore(db, orderKeys.join(","));
        best(prepared, bench::Seconds([&] { bare(db, orders, ddt); }));
        restore(db, orderKeys.join(","));
    }

    // ---- the last price ----
    CDomainCausaleMagazzino causale(&db);
    causale.Set_ID(kDdt);
    causale.DB_Load();
    CDomainAzienda cliente(&db);
    cliente.Set_ID(6);
    CDomainInformazioneSconti info(&db);
    // This list id asks the generation for the last price instead of an ordinary price list.
    info.Set_ID_LISTINO(CDomainInformazioneSconti::GetIDListinoUltimoPrezzo());
    QList<CDomainArticolo> articoli;
    for (int i = 0; i < kArticles; ++i) {
        CDomainArticolo a(&db);
        a.Set_ID(article(i));
        // The article's own price of 10 differs from the 12.50 on the documents, so the check on
        // found can tell a price taken from the history from this one.
        a.Set_PREZZO_PZ_EURO(Decimal(10));
        articoli << a;
    }
    double generations = -1, bareQuery = -1;
    int found = 0;
    for (int round = 0; round < 5; ++round) {
        // One process object serves all 2,000 generations, each article coming up four times, just
        // as the bare side prepares its query once.
        best(generations, bench::Seconds([&] {
                 CProcessGeneraVoceDocumentoMagazzinoDaArticolo p(nullptr, &db);
                 p.SetIDSocieta(1);
                 p.SetCausale(&causale);
                 p.SetSoggetto(&cliente);
                 p.SetInformazioniSconti(&info);
                 p.SetQuantita(Decimal(1));
                 for (int i = 0; i < kGenerations; ++i) {
                     p.SetArticolo(&articoli.at(i % kArticles));
                     p.Run();
                 }
                 // Looks at the last generation only, that of article 499, and is overwritten each
                 // round.
                 found = p.GetVoceDocumento()->Get_PREZZO_PZ() ==
                         Decimal(QStringLiteral("12.50"), LOCALE_INVARIANT);
             }));
        best(bareQuery, bench::Seconds([&] {
                 QSqlQuery q(db.Connection());
                 q.setForwardOnly(true);
                 // The descending sort makes FIRST 1 the newest document. The subject's id is
                 // bound twice because it may stand on the document as supplier or as customer.
                 q.prepare(
                     "SELECT FIRST 1 VC_PREZZO, VC_PREZZO_IVATO, VC_SCONTO_1, VC_SCONTO_2, VC_SCONTO_3, "
                     "VC_SCONTO_4 FROM STORIA_ARTICOLO WHERE (D_ID_SOCIETA = ?) AND (VC_ID_ARTICOLO = ?) AND "
                     "(C_F_ULTIMO_PREZZO = 1) AND ((D_FORN_ID = ?) OR (D_CLI_FAT_ID = ?)) ORDER BY "
                     "D_DATA_DOCUMENTO DESC, D_DATA_MOVIMENTO DESC, D_ID DESC");
                 for (int i = 0; i < kGenerations; ++i) {
                     q.addBindValue(1);
                     q.addBindValue(article(i % kArticles));
                     q.addBindValue(6);
                     q.addBindValue(6);
                     // An article without history stops the run, as the bare side would otherwise
                     // be timed on empty reads.
                     if (!q.exec() || !q.next())
                         fail("history");
                 }
             }));
    }
    if (!found)
        fail("the last price was not found");

    std::printf("fulfil_process_s: %.4f\n", process);
    std::printf("fulfil_prepared_s: %.4f\n", prepared);
    std::printf("price_generations_s: %.4f\n", generations);
    std::printf("price_prepared_s: %.4f\n", bareQuery);
    // The process time is divided by the bare time, so 1.00 means equal speed and 2.00 twice as
    // slow.
    std::printf("fulfil_vs_prepared: %.2f\n", process / prepared);
    std::printf("price_vs_prepared: %.2f\n", generations / bareQuery);
    return 0;
}

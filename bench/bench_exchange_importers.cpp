// The Varnel importers against the plain way to write the same rows, same database, same run.
//   articles_vs_bare    100,000 lines of "articoli.txt" (the rows ArticleBenchRows.h makes,
//                       20 categories; half of the articles on file already) vs the same
//                       ARTICOLO rows looked up and inserted or updated by statements prepared
//                       once, in one transaction
//   invoices_vs_domain  1,000 invoice files of 20 lines vs the same documents saved through
//                       CDomainDocumentoMagazzino, one transaction each
// Each time is the best of five runs. Prints "name: value" lines; the ratios come last. With the
// argument "invoices" only the invoices are measured.
#include "ArticleBenchRows.h"
#include "BenchDatabase.h"
#include "exchange/importers/CDorvoImportVarnelArticoli.h"
#include "exchange/importers/CDorvoImportVarnelFatture.h"
#include "platform/CCp1252.h"
#include "platform/COleDateTime.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {

// resetArticles pads the codes to six digits, so this count can grow to 999,999; beyond that LPAD
// cuts the number and the IDs no longer match.
constexpr int kArticles = 100000;
// The category has two columns in the article line and its number is padded, not cut, so a
// category above 99 would push the later columns to the right.
constexpr int kCategories = 20;
constexpr int kInvoices = 1000;
constexpr int kLines = 20;
const char* const kName = "bench_exchange_importers";

[[noreturn]] void fail(const QString& what) {
    bench::Fail(kName, what);
}

// Pads with spaces or cuts, so the result has exactly width characters: "Lecco" in 25 columns gets
// 20 spaces after it. The records have no separators, so a value of the wrong length would shift
// the columns behind it.
QString field(const QString& v, int width) {
    return v.leftJustified(width, u' ', true);
}

// The values of article i as ArticleBenchRows.h writes them, with its category.
struct Row {
    // Kept as text with a decimal point, as the bare statements bind them; articleFiles turns the
    // point into a comma for the file.
    QString code, description, price, pieces, vat, category, list, buy, discount;
};
// The category is i modulo 20 plus one, so article 19 gets "20", article 20 gets "01" and article
// 21 gets "02". The file and the bare statements both take their values from here, which keeps the
// two sides equal.
Row row(int i) {
    return {bench::ArticleCode(i),
            QStringLiteral("Articolo numero %1").arg(i),
            "15.00",
            "1",
            "22",
            QStringLiteral("%1").arg(i % kCategories + 1, 2, 10, QLatin1Char('0')),
            "12.50",
            "11.25",
            "10"};
}

// The last line ends in CR LF too, and an empty list leaves an empty file. The destructor of f
// flushes and closes it before the function returns.
void writeFile(const QString& path, const QStringList& lines) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        fail("not written: " + path);
    for (const QString& line : lines)
        f.write(CCp1252::Encode(line) + "\r\n");
}

void articleFiles(const QString& folder) {
    QStringList codes;
    // One arg call fills both marks: category 3 becomes "03Categoria 03", whose first two
    // characters are the code the article lines carry.
    for (int c = 1; c <= kCategories; ++c)
        codes << QStringLiteral("%1Categoria %1").arg(c, 2, 10, QLatin1Char('0'));
    writeFile(folder + "/settori.txt", codes);
    writeFile(folder + "/famiglie.txt", {});
    writeFile(folder + "/gruppi.txt", {});
    writeFile(folder + "/aliquiva.txt", {"22Ordinaria                     22,00"});
    QStringList lines;
    lines.reserve(kArticles);
    for (int i = 1; i <= kArticles; ++i) {
        const Row r = row(i);
        // The columns add up to 170 characters. rightJustified does not cut here, unlike field, so
        // a price longer than 18 characters would lengthen the line. The QString copies are needed
        // because replace works in place and r is const.
        lines << field(r.code, 13) + field(r.description, 60) +
                     QString(r.price).replace('.', ',').rightJustified(18) + r.pieces.rightJustified(7) +
                     "PZ" + r.vat + r.category + "    " + "  " + "S" +
                     field(QString(r.list).replace('.', ','), 18) +
                     field(QString(r.buy).replace('.', ','), 18) + field(r.discount, 6) + field("0", 6) +
                     field("0", 6) + field("0", 5);
    }
    writeFile(folder + "/articoli.txt", lines);
}

// The table as each side finds it: the odd articles missing, the even ones on file.
void resetArticles(CDatabase& db) {
    bench::Exec(kName, db, "DELETE FROM ARTICOLO");
    bench::Exec(kName, db, "DELETE FROM ARTICOLO_ELIMINATO");
    bench::Exec(kName, db,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 2; BEGIN WHILE (I <= %1) DO BEGIN "
                               "INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES (LPAD(:I, 6, '0'), 'Vecchio'); "
                               "I = I + 2; END END")
                    .arg(kArticles));
}

void prepare(QSqlQuery& q, const QString& sql) {
    if (!q.prepare(sql))
        fail("prepare: " + q.lastError().text());
}
// Binds by position from 0, so values must follow the order of the question marks. The new values
// replace those of the previous run, which lets one prepared statement serve the whole loop.
void run(QSqlQuery& q, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        fail("exec: " + q.lastError().text());
}

void bareArticles(CDatabase& db) {
    db.BeginTrans();
    QSqlQuery find(db.Connection()), insert(db.Connection()), update(db.Connection());
    // ID is left out because both statements take it last: the 16 columns here are followed by the
    // key as 17th value, so one value list serves insert and update. The separators must stay a
    // comma and one space, since the UPDATE is made by replacing them.
    const QString columns =
        "DESCRIZIONE, DESCRIZIONE_RIDOTTA, PREZZO_PZ_EURO, PEZZI_X_CONFEZIONE, UM, ID_IVA, "
        "SCORTA_MINIMA, ID_CATEGORIA, INFO_STR1, F_PUBBLICA, PREZZO_ACQ_LISTINO_EURO, "
        "PREZZO_ACQ_PZ_EURO, SCONTO_1, SCONTO_2, SCONTO_3, PROVVIGIONE";
    prepare(find, "SELECT 1 FROM ARTICOLO WHERE ID = ?");
    prepare(insert, "INSERT INTO ARTICOLO (" + columns +
                        ", ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // "A, B" becomes "A = ?, B", and the appended text completes the last column and adds the key.
    prepare(update, "UPDATE ARTICOLO SET " + QString(columns).replace(", ", " = ?, ") + " = ? WHERE ID = ?");
    for (int i = 1; i <= kArticles; ++i) {
        const Row r = row(i);
        run(find, {r.code});
        // The answer is kept before finish releases the result, so the lookup holds no open cursor
        // during the write. After resetArticles, article 1 is not found and is inserted, while
        // article 2 is found and updated.
        const bool found = find.next();
        find.finish();
        // The typed null leaves INFO_STR1 NULL. The short description is cut at 20 characters, so
        // the 22 of "Articolo numero 100000" become "Articolo numero 1000".
        run(found ? update : insert,
            {r.description, r.description.left(20), r.price, r.pieces, "PZ", r.vat, "0", r.category,
             QVariant(QMetaType::fromType<QString>()), 1, r.list, r.buy, r.discount, "0", "0", "0", r.code});
    }
    db.CommitTrans();
}

struct Invoice {
    long number;
    QStringList lines; // article, quantity, price
};

// A record of 195 characters with the customer, tax number and day that domainInvoices sets. The
// number is right-justified in six columns, so 1000 has two spaces before it.
QString invoiceHeader(long number) {
    return field("Cliente Uno", 80) + field("Via Roma 1", 30) + field("Lecco", 25) + "23900" + "LC" +
           "12345678901" + field("", 16) + QString::number(number).rightJustified(6) + "150313" +
           field("0", 6) + "00" + "000001";
}

QString invoiceLine(int line) {
    return field(bench::ArticleCode(line + 1), 13) + field("Riga", 30) + field("1", 10) + field("2", 10) +
           field("3,50", 15) + field("0", 6) + field("0", 6) + field("0", 6) + field("", 12) + "22" +
           "02200" + "PZ";
}

void invoiceFiles(const QString& folder) {
    QDir dir(folder);
    // Whatever an earlier round left is removed, so each import starts from the same 1,000 files.
    // entryList returns a finished list, so removing files does not disturb the loop.
    for (const QString& f : dir.entryList(QDir::Files))
        dir.remove(f);
    for (int n = 1; n <= kInvoices; ++n) {
        QStringList lines{invoiceHeader(n)};
        for (int l = 0; l < kLines; ++l)
            lines << invoiceLine(l);
        writeFile(folder + QStringLiteral("/%1.FAT").arg(n, 5, 10, QLatin1Char('0')), lines);
    }
}

// Each document is a new object with its own commit, so the measured time holds 1,000 commits. The
// totals are recalculated after the last line is added and before DB_AddNew, so that they cover
// all 20 lines when the document is saved.
void domainInvoices(CDatabase& db, long customer) {
    for (int n = 1; n <= kInvoices; ++n) {
        db.BeginTrans();
        CDomainDocumentoMagazzino doc(&db);
        if (!doc.SetCausale(101))
            fail("causal 101");
        doc.Set_ID_SOCIETA(1);
        doc.Set_ID_SEDE_SOCIETA(1);
        doc.Set_ID_DEPOSITO(1);
        doc.Set_CLI_FAT_ID(customer);
        doc.Set_CLI_FAT_RAGIONE_SOCIALE("Cliente Uno");
        doc.Set_CLI_FAT_INDIRIZZO1("Via Roma 1");
        doc.Set_CLI_FAT_INDIRIZZO2("23900 - Lecco (LC)");
        doc.Set_CLI_FAT_PARTITA_IVA("12345678901");
        const COleDateTime day(2013, 3, 15, 0, 0, 0);
        doc.Set_DATA_DOCUMENTO(day);
        doc.Set_DATA_MOVIMENTO(day);
        doc.Set_NUMERO(n);
        doc.Set_ANNO(2013);
        doc.Set_INFO1(QString::number(n));
        doc.Set_F_MODIFICATO(1);
        for (int l = 0; l < kLines; ++l) {
            CDomainVoceDocumentoMagazzino line(&db);
            line.Set_TIPO("A");
            line.Set_ID_ARTICOLO(bench::ArticleCode(l + 1));
            line.Set_DESCRIZIONE("Riga");
            line.Set_PZ_X_CONF("1");
            line.Set_QUANTITA(QStringLiteral("2"));
            line.Set_QUANTITA_EVASA(QStringLiteral("2"));
            line.Set_PREZZO_PZ(QStringLiteral("3.50"));
            line.Set_MOLTIPLICATORE_QTA(1);
            line.Set_ID_IVA("22");
            line.Set_ALIQUOTA_IVA(QStringLiteral("22.00"));
            line.Set_UM("PZ");
            doc.Fwd_DETTAGLIO_Add(&line);
        }
        doc.Ricalcola_TOTALI();
        if (!doc.DB_AddNew())
            fail("domain save");
        db.CommitTrans();
    }
}

// The number comes back as text, so callers compare it with QString::number. A statement that
// gives no row ends the run like a failed one.
QString count(CDatabase& db, const QString& sql) {
    QSqlQuery q(db.Connection());
    if (!q.exec(sql) || !q.next())
        fail("count: " + sql);
    return q.value(0).toString();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Declared before db and so destroyed after it: the folder is removed only once the database
    // object is gone.
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenRunSchemaDatabase(kName, dir, db);
    bench::WarehouseRows(kName, db);
    bench::SignInCompanyUser(db);
    const QString folder = dir.path() + "/varnel";
    QDir().mkpath(folder);
    std::fprintf(stderr, "%s: filling\n", kName);
    articleFiles(folder);
    CDatabaseParams params = db.Params();
    CExchangeEnvironment environment;
    // The importers are told their target by this name, so it must equal their destdsn parameter
    // below.
    environment.SetConnection("bench", params);
    environment.m_lIdSocieta = 1;
    environment.m_lIdSedeSocieta = 1;

    double tArticles = -1, tBare = -1, tInvoices = -1, tDomain = -1;
    // A slot of -1 means not measured yet: the first time replaces it, later ones only if smaller.
    // Times of 3, 2 and 4 leave 2.
    auto best = [](double& slot, double t) { slot = slot < 0 ? t : std::min(slot, t); };
    const bool articles = !app.arguments().contains(QStringLiteral("invoices"));
    // With the argument "invoices" the loop never runs and both article times stay -1, which is
    // why the prints at the end test articles again.
    for (int round = 0; articles && round < 5; ++round) {
        resetArticles(db);
        // The importer is built and destroyed inside the timed call, so its set-up counts; the
        // reset before it does not.
        best(tArticles, bench::Seconds([&] {
                 CDorvoImportVarnelArticoli p;
                 p.SetEnvironment(environment);
                 p.SetFilterParam("destdsn", "bench");
                 p.SetFilterParam("srcfolder", folder);
                 if (!p.Start())
                     fail("article import");
             }));
        // The rows already on file were called "Vecchio", so the count reaches 100,000 only if the
        // even articles were updated and the odd ones inserted.
        if (count(db, "SELECT COUNT(*) FROM ARTICOLO WHERE DESCRIZIONE STARTING WITH 'Articolo numero'") !=
            QString::number(kArticles))
            fail("the import lacks articles");
        resetArticles(db);
        best(tBare, bench::Seconds([&] { bareArticles(db); }));
        std::fprintf(stderr, "%s: round %d: articles %.0f/%.0f ms\n", kName, round, tArticles * 1000,
                     tBare * 1000);
    }

    const QString invoices = dir.path() + "/fatture";
    QDir().mkpath(invoices);
    // Inserted once for all rounds: 500 is the customer passed to domainInvoices, and the tax
    // number is the one in each file's header.
    bench::Exec(
        kName, db,
        "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, PARTITAIVA, CODICEFISCALE) VALUES (500, 'Cliente Uno', "
        "'12345678901', '')");
    for (int round = 0; round < 5; ++round) {
        // Both sides start without documents of causal 101. The count after the import relies on
        // this too, since it takes in the lines of every document with that causal.
        bench::Exec(kName, db, "DELETE FROM DOCUMENTO WHERE ID_CAUSALE = 101");
        invoiceFiles(invoices);
        best(tInvoices, bench::Seconds([&] {
                 CDorvoImportVarnelFatture p;
                 p.SetEnvironment(environment);
                 p.SetFilterParam("destdsn", "bench");
                 p.SetFilterParam("srcfolder", invoices);
                 p.SetFilterParam("exp_id_societa", "1");
                 p.SetFilterParam("exp_id_sede_societa", "1");
                 if (!p.Start())
                     fail("invoice import");
             }));
        // 1,000 files of 20 lines must give 20,000 rows. Checked outside the timed call, so an
        // import that drops lines cannot pass as a fast one.
        if (count(db, "SELECT COUNT(*) FROM VOCI_DOCUMENTO V JOIN DOCUMENTO D ON D.ID = V.ID_DOCUMENTO "
                      "WHERE D.ID_CAUSALE = 101") != QString::number(kInvoices * kLines))
            fail("the import lacks lines");
        bench::Exec(kName, db, "DELETE FROM DOCUMENTO WHERE ID_CAUSALE = 101");
        best(tDomain, bench::Seconds([&] { domainInvoices(db, 500); }));
        std::fprintf(stderr, "%s: round %d: invoices %.0f/%.0f ms\n", kName, round, tInvoices * 1000,
                     tDomain * 1000);
    }
    db.Close();
    if (articles) {
        std::printf("articles: %d\n", kArticles);
        std::printf("categories: %d\n", kCategories);
        std::printf("articles_ms: %.1f\n", tArticles * 1000);
        std::printf("bare_articles_ms: %.1f\n", tBare * 1000);
    }
    std::printf("invoices: %d\n", kInvoices);
    std::printf("lines_per_invoice: %d\n", kLines);
    std::printf("invoices_ms: %.1f\n", tInvoices * 1000);
    std::printf("domain_invoices_ms: %.1f\n", tDomain * 1000);
    // Above 1 the importer is the slower side: 3,000 ms against 2,000 ms prints 1.50. The two best
    // times may come from different rounds.
    if (articles)
        std::printf("articles_vs_bare: %.2f\n", tArticles / tBare);
    std::printf("invoices_vs_domain: %.2f\n", tInvoices / tDomain);
    return 0;
}

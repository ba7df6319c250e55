// Documents saved, loaded and gathered, against bare Qt and a bare hash map, in one run on a
// database made from the shipped schema:
//   save_add_vs_prepared    a new 1,000-line invoice saved with DB_AddNew vs prepared QSqlQuery
//                           statements writing the same rows through the same tables and views
//                           (key, header, VAT rows, lines through VOCI_DOCUMENTO_OPER) in one
//                           transaction
//   save_add_50_vs_prepared the same for a 50-line invoice (with the statements its save
//                           prepared, against the bare 5)
//   save_edit_vs_prepared   that invoice loaded, one line changed and saved with DB_Edit vs the
//                           same statements of an edit (mark, header, links, VAT rows, every
//                           line through the view, sweep) prepared, in one transaction
//   load_vs_query           DB_Load of the invoice vs bare queries of its header, links and lines
//   merge_5000_vs_hashmap   an invoice gathering 50 delivery notes of 100 lines (5,000 lines,
//                           2,500 articles) with merge vs a std::unordered_map keyed by article
//                           over the same lines (a copy of each new line, quantities added)
//   merge_scaling           the same merge of 5,000 lines against 2,500 (25 notes)
//   dialog_open_save_vs_domain  the 1,000-line invoice loaded, opened in modify in the document
//                           dialog (offscreen, shown) and saved with OK vs DB_Load plus DB_Edit
//                           (DB_Update(2)) of the same document
//   print_vs_engine         a 200-line invoice printed to PDF by the document print process vs
//                           the report engine laying out the same template with the same
//                           parameters into the same kind of PDF
// Prints "name: value" lines; the ratios come last.
#include "BenchDatabase.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CDC.h"
#include "platform/CDatabase.h"
#include "platform/CRecordsetStatement.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "platform/widgets/CDialogItem.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/ParametriStampaDocumento.h"
#include "data/warehouse/CDomainDettaglioDocumentoMagazzino.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/documents/CCarrelliDocumento.h"
#include "warehouse/documents/CDlgDocumento.h"
#include "warehouse/documents/CPannelliDocumento.h"
#include "warehouse/documents/CProcessStampaDocumento.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace {

// Sets the invoice size for the 1,000-line add, the edit, the load and the dialog. The edit
// changes the line at index 500 and expects the loaded invoice to hold exactly this many lines, so
// the value must stay above 500.
constexpr int kLines = 1000;
// The invoice of a shop's day: its fixed costs weigh more than its rows'.
constexpr int kSmallLines = 50;
// The bare load query spells this key out as a literal 101, so the two must be changed together.
constexpr long kCausal = 101;

// Calls f once and returns the elapsed wall time, so 250,000,000 ns comes back as 0.25. Objects
// created inside the callable are also destroyed inside it, and their destructors count in the
// time.
template <typename F> double seconds(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

// Being marked as not returning, it lets callers test a result and go straight on, with no path to
// write for the failed case.
[[noreturn]] void fail(const QString& what) {
    bench::Fail("bench_documents", what);
}

void exec(CDatabase& db, const QString& sql) {
    bench::Exec("bench_documents", db, sql);
}

// The invariant locale reads the point in "12.50" as the decimal separator whatever the regional
// settings of the machine.
Decimal dec(const char* text) {
    return Decimal(QString::fromLatin1(text), LOCALE_INVARIANT);
}

// The article number alone decides everything but the row number, so two lines of the same article
// agree in price, discount and quantity. Article 10 becomes ART00010 with quantity 1 + 10 % 7 = 4;
// quantities run from 1 to 7.
CDomainVoceDocumentoMagazzino line(CDatabase* db, int article, int row) {
    CDomainVoceDocumentoMagazzino v(db);
    v.Set_ID_ARTICOLO(QStringLiteral("ART%1").arg(article, 5, 10, QLatin1Char('0')));
    v.Set_DESCRIZIONE(QStringLiteral("Articolo numero %1").arg(article));
    v.Set_QUANTITA(Decimal(1 + article % 7));
    v.Set_PREZZO_PZ(dec("12.50"));
    v.Set_ID_IVA(QStringLiteral("22"));
    v.Set_ALIQUOTA_IVA(dec("22"));
    v.Set_SCONTO1(dec("10"));
    v.Set_UM(QStringLiteral("PZ"));
    v.Set_NRIGA(row);
    return v;
}

// Prepares one statement when constructed and can then run it many times with new values. The
// timed blocks construct these objects inside the measurement, so the bare side pays for its
// prepares as well as for its executions.
struct Prepared {
    QSqlQuery q;
    explicit Prepared(CDatabase& db, const QString& sql) : q(db.Connection()) {
        // Qt wants this set before the query is prepared or executed; it spares the driver from
        // keeping rows for backward moves.
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            fail(sql.left(60) + ": " + q.lastError().text());
    }
    void run(const QVariantList& values) {
        // Binding is by position, so the order of the list must be the order of the question
        // marks. A later run overwrites the same positions, which is what lets the line statements
        // be reused for each row.
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (!q.exec())
            fail(q.lastQuery().left(60) + ": " + q.lastError().text());
    }
};

// The line columns the save writes through the view, in one list.
const QStringList kLineColumns = {"ID",
                                  "TIPO",
                                  "ID_ARTICOLO",
                                  "DESCRIZIONE",
                                  "ID_DOCUMENTO",
                                  "PREZZO",
                                  "PREZZO_IVATO",
                                  "UM",
                                  "QUANTITA",
                                  "ALIQUOTA_IVA",
                                  "SCONTA_IVA",
                                  "SCONTO_1",
                                  "SCONTO_2",
                                  "SCONTO_3",
                                  "SCONTO_4",
                                  "SCONTO_EXTRA",
                                  "PROVVIGIONE",
                                  "PZ_X_CONF",
                                  "QUANTITA_DA_EVADERE",
                                  "QUANTITA_EVASA",
                                  "D_DATA_DOCUMENTO",
                                  "D_DATA_MOVIMENTO",
                                  "D_ANNO",
                                  "D_ID_SOCIETA",
                                  "D_ID_SEDE_SOCIETA",
                                  "D_ID_DEPOSITO",
                                  "C_F_VALORE",
                                  "C_F_QUANTITA",
                                  "C_F_ESIST_ATTUALE",
                                  "C_F_INVENTARIO_INIZIALE",
                                  "C_F_INVESTIMENTO",
                                  "C_F_RICAVO",
                                  "C_F_RESO_QUANTITA",
                                  "C_F_RESO_VALORE",
                                  "C_F_ORDINE_DA_CLIENTE",
                                  "C_F_ORDINE_AL_FORNITORE",
                                  "C_F_MOVIMENTA_CARBURANTE",
                                  "C_F_LISTINO",
                                  "C_F_MODIFICA_LISTINO",
                                  "QUANTITA_OMAGGIO",
                                  "QUANTITA_OMAGGIO_PAGATA",
                                  "MOLTIPLICATORE_QTA",
                                  "COEFFICIENTE_UM",
                                  "ID_IVA",
                                  "PREZZO_ACQUISTO",
                                  "NUMERO_IMBALLI",
                                  "QUANTITA_LORDA",
                                  "PESO_IMBALLO",
                                  "MARCATORE",
                                  "NRIGA",
                                  "PREZZO_COMPLETO"};

// Returns 51 values in exactly the order of kLineColumns; a column added, removed or moved there
// needs the same change here, or values land in the wrong columns. The values typed in directly,
// such as year 2007 and the C_F_ flags, are the same for each line. MARCATORE is bound as 1, which
// the sweep of the bare edit relies on.
QVariantList lineValues(const CDomainVoceDocumento& v, long id, long document, const QDateTime& date) {
    // Decimals are bound as the text given by ToStoredString, so they do not pass through a double
    // on their way to the driver.
    const auto t = [](const Decimal& d) { return QVariant(d.ToStoredString()); };
    return {qlonglong(id),
            v.Get_TIPO(),
            v.Get_ID_ARTICOLO(),
            v.Get_DESCRIZIONE(),
            qlonglong(document),
            t(v.Get_PREZZO_PZ()),
            t(v.Get_PREZZO_PZ_IVATO()),
            v.Get_UM(),
            t(v.Get_QUANTITA()),
            t(v.Get_ALIQUOTA_IVA()),
            qlonglong(v.Get_SCONTA_IVA()),
            t(v.Get_SCONTO1()),
            t(v.Get_SCONTO2()),
            t(v.Get_SCONTO3()),
            t(v.Get_SCONTO4()),
            QStringLiteral("0"),
            t(v.Get_PROVVIGIONE()),
            v.Get_PZ_X_CONF(),
            t(v.Get_QUANTITA_DA_EVADERE()),
            t(v.Get_QUANTITA_EVASA()),
            date,
            date,
            2007,
            1,
            1,
            1,
            -1,
            -1,
            0,
            0,
            0,
            1,
            0,
            0,
            0,
            0,
            0,
            1,
            0,
            t(v.Get_QUANTITA_OMAGGIO()),
            t(v.Get_QUANTITA_OMAGGIO_PAGATA()),
            qlonglong(v.Get_MOLTIPLICATORE_QTA()),
            t(v.Get_COEFFICIENTE_UM()),
            v.Get_ID_IVA(),
            t(v.Get_PREZZO_ACQUISTO()),
            qlonglong(v.Get_NUMERO_IMBALLI()),
            t(v.Get_QUANTITA_LORDA()),
            t(v.Get_PESO_IMBALLO()),
            1,
            qlonglong(v.Get_NRIGA()),
            t(v.Get_PREZZO_COMPLETO())};
}

// ID is left out on purpose of the list's two uses: the insert puts it in front of these 35
// columns, while the update needs it last, in the WHERE clause.
const QStringList kHeaderColumns = {"DATA_MOVIMENTO",
                                    "DATA_DOCUMENTO",
                                    "NUMERO",
                                    "ANNO",
                                    "SERIE",
                                    "ID_CAUSALE",
                                    "CLI_FAT_ID",
                                    "CLI_FAT_RAGIONE_SOCIALE",
                                    "ID_SOCIETA",
                                    "ID_SEDE_SOCIETA",
                                    "ID_DEPOSITO",
                                    "SCONTO_EXTRA",
                                    "NUMERO_COLLI",
                                    "F_MODIFICATO",
                                    "TOTALE",
                                    "TOTALE_IMPORTO",
                                    "TOTALE_IMPORTO_NETTO",
                                    "TOTALE_NETTO_DOCUMENTO",
                                    "TOTALE_IVA",
                                    "TOTALE_OMAGGIO",
                                    "TOTALE_IMPORTO_ACQUISTO",
                                    "TOTALE_SCONTO_EXTRA",
                                    "TOTALE_SCONTO",
                                    "TOTALE_IMPONIBILE",
                                    "TOTALE_PROVVIGIONE",
                                    "F_RIVALUTAZIONE",
                                    "COSTO_TRASPORTO_M3",
                                    "PESO_KG",
                                    "SPESE_TRASPORTO",
                                    "SPESE_INCASSO",
                                    "SPESE_VARIE",
                                    "ALIQUOTA_IVA_SPESE_INCASSO",
                                    "ALIQUOTA_IVA_SPESE_TRASPORTO",
                                    "ALIQUOTA_IVA_SPESE_VARIE",
                                    "CAMBIO"};

// Gives 35 values in the order of kHeaderColumns. The totals are read from the document, so they
// must have been computed before the call. The fixed year 2007 and customer 2 have to agree with
// the date and the AZIENDA row that main sets up.
QVariantList headerValues(const CDomainDocumento& d, const QDateTime& date) {
    const auto t = [](const Decimal& v) { return QVariant(v.ToStoredString()); };
    return {date,
            date,
            qlonglong(d.Get_NUMERO()),
            2007,
            QStringLiteral(" "),
            qlonglong(kCausal),
            2,
            QStringLiteral("Cliente S.r.l."),
            1,
            1,
            1,
            t(d.Get_SCONTO_EXTRA()),
            0,
            1,
            t(d.Get_TOTALE()),
            t(d.Get_TOTALE_IMPORTO()),
            t(d.Get_TOTALE_IMPORTO_NETTO()),
            t(d.Get_TOTALE_NETTO_DOCUMENTO()),
            t(d.Get_TOTALE_IVA()),
            t(d.Get_TOTALE_OMAGGIO()),
            t(d.Get_TOTALE_IMPORTO_ACQUISTO()),
            t(d.Get_TOTALE_SCONTO_EXTRA()),
            t(d.Get_TOTALE_SCONTO()),
            t(d.Get_TOTALE_IMPONIBILE()),
            t(d.Get_TOTALE_PROVVIGIONE()),
            0,
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0")};
}

// For n = 3 the result is "?, ?, ?". The header insert asks for one more than its column list,
// because ID is written in front of it.
QString placeholders(int n) {
    return QStringList(n, QStringLiteral("?")).join(", ");
}

// Turns the columns A and B into "A = ?, B = ?", keeping their order, so the value lists above fit
// an UPDATE as well as an INSERT.
QString assignments(const QStringList& columns) {
    QStringList out;
    for (const QString& c : columns)
        out << c + " = ?";
    return out.join(", ");
}

// Reads the first column of the first row. A statement that succeeds but returns no row ends the
// run just as an SQL error does.
long scalar(CDatabase& db, const QString& sql) {
    QSqlQuery q(db.Connection());
    if (!q.exec(sql) || !q.next())
        fail(sql + ": " + q.lastError().text());
    return long(q.value(0).toLongLong());
}

// The output format, file and page size are set while the printer is still held here; after the
// move it belongs to the device context. Both sides of the print comparison obtain their target
// from this function, so their page and resolution are the same.
std::unique_ptr<CDC> pdfPrinter(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return CDorvoReportEx::CreatePrinterDC(std::move(printer));
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, because Qt chooses its platform plugin while that object is
    // being constructed.
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    // Declared before the database, so it is destroyed after it, and the temporary folder is
    // removed only once the database object is gone.
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenRunSchemaDatabase("bench_documents", dir, db);
    bench::WarehouseRows("bench_documents", db);
    // This is the customer that the invoices refer to by ID 2; the name is repeated in fillInvoice
    // and headerValues and should stay the same in all three.
    exec(db, QStringLiteral("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (2, 'Cliente S.r.l.')"));
    bench::SignInCompanyUser(db);
    // The year must remain 2007, since the bare statements bind that year as a constant beside
    // this date.
    const QDateTime date(QDate(2007, 3, 5), QTime(10, 0));
    // Keeps the shortest time seen, a negative slot meaning that nothing has been measured yet.
    // Starting at -1, times of 0.30, 0.25 and 0.28 leave 0.25.
    auto best = [](double& slot, double t) { slot = slot < 0 ? t : std::min(slot, t); };

    // An invoice to the customer with `lines` lines, its totals computed.
    auto fillInvoice = [&](CDomainDocumentoMagazzino& d, int lines) {
        d.SetCausale(kCausal);
        d.Set_DATA_DOCUMENTO(ToTimestampStruct(date));
        d.Set_DATA_MOVIMENTO(ToTimestampStruct(date));
        d.Set_CLI_FAT_ID(2);
        d.Set_CLI_FAT_RAGIONE_SOCIALE("Cliente S.r.l.");
        for (int i = 0; i < lines; ++i) {
            // The loop index serves as the article number, so no article repeats within an
            // invoice, while row numbers start at 1.
            const auto l = line(&db, i, i + 1);
            d.Fwd_DETTAGLIO_Add(&l);
        }
        // Must follow the last added line: the bare statements bind the totals held by the
        // document, and would otherwise write figures that do not match its lines.
        d.Ricalcola_TOTALI();
    };

    // ---- add ----
    // A new invoice of `lines` lines saved three times, each against the bare statements; the
    // statements the last save prepared.
    quint64 lastPrepares = 0;
    // Each round stores two invoices, one by each side, under keys of their own, so neither
    // overwrites the other. The key left in saved is that of the last DB_AddNew, and the edit,
    // load and dialog sections work on that invoice.
    auto adds = [&](int lines, double& addDoc, double& addBare, long& saved) {
        for (int round = 0; round < 3; ++round) {
            CDomainDocumentoMagazzino d(&db);
            fillInvoice(d, lines);
            // The counter only serves as a difference: it is read just before the save and again
            // right after it, before the bare statements start.
            const quint64 before = CRecordsetStatement::Prepares();
            best(addDoc, seconds([&] {
                     if (!d.DB_AddNew())
                         fail("DB_AddNew");
                 }));
            lastPrepares = CRecordsetStatement::Prepares() - before;
            saved = d.Get_ID();
            best(addBare, seconds([&] {
                     db.BeginTrans();
                     // GEN_ID advances the Firebird generator and returns the new value, so the
                     // bare invoice gets a key that no other insert drawing on this generator will
                     // receive.
                     const long id = scalar(db, "SELECT GEN_ID(GEN_DOCUMENTO_ID, 1) FROM RDB$DATABASE");
                     Prepared header(db, "INSERT INTO DOCUMENTO (ID, " + kHeaderColumns.join(", ") +
                                             ") VALUES (" + placeholders(kHeaderColumns.size() + 1) + ")");
                     header.run(QVariantList{qlonglong(id)} + headerValues(d, date));
                     Prepared vat(db, "INSERT INTO IVA_DOCUMENTO (ID_DOCUMENTO, ID_IVA, ALIQUOTA_IVA, NOTE_IVA, "
                                      "TOTALE_IMPONIBILE, TOTALE_IVA) VALUES (?, ?, ?, ?, ?, ?)");
                     // One VAT row is enough because line() gives each line the code 22, so the
                     // whole taxable total and the whole tax belong to it.
                     vat.run({qlonglong(id), "22", "22.00", QString(), d.Get_TOTALE_IMPONIBILE().ToStoredString(),
                              d.Get_TOTALE_IVA().ToStoredString()});
                     // Reserves all line keys in one call. GEN_ID returns the last key of the
                     // block, and the arithmetic goes back to the first: with the generator at 500
                     // and 50 lines it returns 550, so key starts at 550 - 50 + 1 = 501 and the
                     // rows take 501 to 550.
                     long key =
                         scalar(db, QStringLiteral("SELECT GEN_ID(GEN_VOCI_DOCUMENTO_ID, %1) FROM RDB$DATABASE")
                                        .arg(lines)) -
                         lines + 1;
                     Prepared rows(db, "INSERT INTO VOCI_DOCUMENTO_OPER (" + kLineColumns.join(", ") +
                                           ") VALUES (" + placeholders(kLineColumns.size()) + ")");
                     // The contents come from the lines of the document just saved, but the line
                     // keys and the document key are the new ones, so the rows are inserted beside
                     // the first set.
                     for (int i = 0; i < lines; ++i)
                         rows.run(lineValues(*d.Get_DETTAGLIO()->GetAt(i), key++, id, date));
                     // The commit is inside the measured block, so the bare time includes making
                     // the rows permanent.
                     db.CommitTrans();
                 }));
        }
    };
    double addDoc = -1, addBare = -1, add50Doc = -1, add50Bare = -1;
    long saved = -1, saved50 = -1;
    adds(kSmallLines, add50Doc, add50Bare, saved50);
    // Copied before the next call, which overwrites lastPrepares with the count for the large
    // invoice.
    const quint64 prepares = lastPrepares;
    adds(kLines, addDoc, addBare, saved);

    // ---- edit ----
    double editDoc = -1, editBare = -1;
    // Each round loads the invoice afresh, outside both timings, so only the saving is compared
    // here.
    for (int round = 0; round < 3; ++round) {
        CDomainDocumentoMagazzino d(&db);
        d.Set_ID(saved);
        // The size test also confirms that the earlier save stored all of the lines; an incomplete
        // invoice would make the edit look faster than it is.
        if (!d.DB_Load() || d.Get_DETTAGLIO()->GetSize() != kLines)
            fail("DB_Load");
        // The rounds write 10, 11 and 12. The quantities made by line() end at 7, so each round
        // differs from what is stored and the edit has a real change to save.
        d.Ref_DETTAGLIO()->RefAt(500)->Set_QUANTITA(Decimal(round + 10));
        // Needed after the new quantity, because both DB_Edit and the bare header update are given
        // this same document with its totals.
        d.Ricalcola_TOTALI();
        best(editDoc, seconds([&] {
                 if (!d.DB_Edit())
                     fail("DB_Edit");
             }));
        // Runs after DB_Edit on the same document and the same keys, so it writes the values just
        // saved over the same rows.
        best(editBare, seconds([&] {
                 db.BeginTrans();
                 const QVariantList id{qlonglong(saved)};
                 // First half of a mark and sweep: the markers go to 0 here, each line update
                 // below sets its own back to 1, and the last DELETE removes whatever is still 0.
                 // The order matters, since sweeping before the updates would delete the whole
                 // invoice. In this run each line is updated, so the sweep has no line to remove.
                 Prepared(db, "UPDATE VOCI_DOCUMENTO SET MARCATORE = 0 WHERE ID_DOCUMENTO = ?").run(id);
                 Prepared(db, "UPDATE DOCUMENTO SET " + assignments(kHeaderColumns) + " WHERE ID = ?")
                     .run(headerValues(d, date) + id);
                 Prepared(db, "DELETE FROM DOC_REFERENZIA_DOCS WHERE ID_DOCUMENTO = ?").run(id);
                 // The VAT rows are replaced, not updated: those of the document are deleted and
                 // the single row for code 22 is inserted with the new totals.
                 Prepared(db, "DELETE FROM IVA_DOCUMENTO WHERE ID_DOCUMENTO = ?").run(id);
                 Prepared(db, "INSERT INTO IVA_DOCUMENTO (ID_DOCUMENTO, ID_IVA, ALIQUOTA_IVA, NOTE_IVA, "
                              "TOTALE_IMPONIBILE, TOTALE_IVA) VALUES (?, ?, ?, ?, ?, ?)")
                     .run({qlonglong(saved), "22", "22.00", QString(),
                           d.Get_TOTALE_IMPONIBILE().ToStoredString(), d.Get_TOTALE_IVA().ToStoredString()});
                 // mid(1) drops ID from the columns to assign, leaving 50 of them; the 51st
                 // question mark is the ID in the WHERE clause.
                 Prepared lines(db, "UPDATE VOCI_DOCUMENTO_OPER SET " + assignments(kLineColumns.mid(1)) +
                                        " WHERE ID = ?");
                 for (int i = 0; i < kLines; ++i) {
                     const CDomainVoceDocumento& v = *d.Get_DETTAGLIO()->GetAt(i);
                     QVariantList values = lineValues(v, v.Get_ID(), saved, date);
                     // Moves the key from the front of the list to its end, to match the
                     // statement: the remaining 50 values fill the SET part and the ID is appended
                     // for WHERE.
                     values.removeFirst();
                     lines.run(values << qlonglong(v.Get_ID()));
                 }
                 Prepared(db, "DELETE FROM VOCI_DOCUMENTO_OPER WHERE (ID_DOCUMENTO = ?) AND (MARCATORE = 0)")
                     .run(id);
                 db.CommitTrans();
             }));
    }

    // ---- load ----
    double loadDoc = -1, loadBare = -1;
    // Collects line counts, non-null fields and merge sizes from the timed blocks. Printing it at
    // the end makes their results count for something, so the reads cannot be dropped as unused.
    long long check = 0;
    for (int round = 0; round < 3; ++round) {
        // The document is created and destroyed within the block, so building and freeing its
        // 1,000 lines is part of the load time.
        best(loadDoc, seconds([&] {
                 CDomainDocumentoMagazzino d(&db);
                 d.Set_ID(saved);
                 if (!d.DB_Load())
                     fail("DB_Load");
                 check += d.Get_DETTAGLIO()->GetSize();
             }));
        best(loadBare, seconds([&] {
                 for (const char* sql :
                      {"SELECT * FROM TESTATA_DOCUMENTO WHERE D_ID = ?",
                       "SELECT * FROM CAUSALE WHERE ID = 101",
                       "SELECT * FROM DOCUMENTI_REFERENZIATI WHERE ID_DOCUMENTO = ?",
                       "SELECT * FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ? ORDER BY NRIGA, ID"}) {
                     QSqlQuery q(db.Connection());
                     q.setForwardOnly(true);
                     q.prepare(QString::fromLatin1(sql));
                     // The CAUSALE statement has its key written in and no placeholder, so there
                     // is nothing to bind for it.
                     if (QString::fromLatin1(sql).contains('?'))
                         q.addBindValue(qlonglong(saved));
                     if (!q.exec())
                         fail(q.lastError().text());
                     const int columns = q.record().count();
                     // Each field of each row is fetched, not just stepped over, so that the bare
                     // side also pays for turning the data into values.
                     while (q.next())
                         for (int c = 0; c < columns; ++c)
                             check += q.value(c).isNull() ? 0 : 1;
                 }
             }));
    }

    // ---- merge ----
    auto notes = [&](int count) {
        std::vector<CDomainDettaglioDocumentoMagazzino> out;
        out.reserve(size_t(count));
        for (int n = 0; n < count; ++n) {
            out.emplace_back(&db);
            for (int i = 0; i < 100; ++i) {
                // Spreads the lines so that each article occurs exactly twice over all the notes.
                // With 50 notes the modulus is 2,500: note 0 holds articles 0 to 99, note 24 ends
                // at 2,499 and note 25 starts again at 0. The 100 articles of one note are
                // consecutive, hence different from each other.
                const int article = (n * 100 + i) % (count * 50);
                const auto l = line(&db, article, i + 1);
                out.back().Add(&l, false);
            }
        }
        return out;
    };
    // Takes the notes as const and fills a new invoice on each call, so the same notes can be
    // gathered again in the next round.
    auto mergeDoc = [&](const std::vector<CDomainDettaglioDocumentoMagazzino>& source) {
        CDomainDettaglioDocumentoMagazzino invoice(&db);
        for (const auto& note : source)
            invoice.Add(&note, true);
        check += invoice.GetSize();
    };
    // The map holds the position of each article in the vector. The first line of an article is
    // cloned; a later one only adds its three quantities to that clone, leaving the note
    // unchanged. Article 10, with quantity 4 in two notes, ends as one line of 8.
    auto mergeMap = [&](const std::vector<CDomainDettaglioDocumentoMagazzino>& source) {
        std::unordered_map<QString, size_t> byArticle;
        std::vector<CDomainVoceDocumento*> lines;
        for (const auto& note : source)
            for (int i = 0; i < note.GetSize(); ++i) {
                const CDomainVoceDocumento* l = note.GetAt(i);
                const auto it = byArticle.find(l->Get_ID_ARTICOLO());
                if (it == byArticle.end()) {
                    byArticle.emplace(l->Get_ID_ARTICOLO(), lines.size());
                    lines.push_back(l->Clone());
                } else {
                    CDomainVoceDocumento& target = *lines[it->second];
                    target.Set_QUANTITA(target.Get_QUANTITA() + l->Get_QUANTITA());
                    target.Set_QUANTITA_DA_EVADERE(target.Get_QUANTITA_DA_EVADERE() +
                                                   l->Get_QUANTITA_DA_EVADERE());
                    target.Set_QUANTITA_EVASA(target.Get_QUANTITA_EVASA() + l->Get_QUANTITA_EVASA());
                }
            }
        check += long(lines.size());
        // The clones are held by plain pointers that nothing else releases, so they are deleted
        // here, within the measured time.
        for (CDomainVoceDocumento* l : lines)
            l->Delete();
    };
    // Built once before the timers start, so that creating the notes is not measured.
    const auto fifty = notes(50);
    const auto twentyFive = notes(25);
    double merge5000 = -1, map5000 = -1, merge2500 = -1;
    // The three merges take turns within a round, so a slow spell of the machine is less likely to
    // fall on one of them alone.
    for (int round = 0; round < 5; ++round) {
        best(merge5000, seconds([&] { mergeDoc(fifty); }));
        best(map5000, seconds([&] { mergeMap(fifty); }));
        best(merge2500, seconds([&] { mergeDoc(twentyFive); }));
    }

    // ---- the document dialog: open in modify, OK ----
    // Every question of the checks is answered Yes (years, number, customer without codes).
    CMessageBoxService::SetHandler([](const MessageBoxRequest&) { return IDYES; });
    CCarrelliDocumento::Registra();
    CPannelliDocumento::Registra();
    CApplicationAdministrator* application = CApplicationAdministrator::GetInstance();
    {
        // The run's configuration is the benchmark's database (the prints' "p_dsn"), its
        // report folder the shipped templates.
        QFile ini(dir.filePath("corvaBiz.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            fail("corvaBiz.ini");
        ini.write(QStringLiteral("[Default]\nModo=embedded\ndbhost=\ndatabase=%1\ndbusername=SYSDBA\n"
                                 "dbpassword=\nRootDirectory=%2\n")
                      .arg(bench::RunDatabasePath(dir.path()), dir.path())
                      .toUtf8());
        // Closing writes the buffered text to disk before the registry is initialised below.
        ini.close();
        // The link puts the templates under the temporary folder, and the template path used by
        // the engine print goes through it.
        if (!QFile::link(QStringLiteral(CORVA_BENCH_REPORTS), dir.filePath("report")))
            fail("report folder");
        if (!application->GetRegistry()->Initialize())
            fail("configuration");
        application->GetConfig()->Initialize(&db);
    }
    double dialogDoc = -1, dialogDomain = -1;
    for (int round = 0; round < 3; ++round) {
        best(dialogDoc, seconds([&] {
                 CDomainDocumentoMagazzino d(&db);
                 d.Set_ID(saved);
                 if (!d.DB_Load())
                     fail("DB_Load");
                 // The dialog works from the document loaded just above, and the module and
                 // operation are set before it is shown.
                 CDlgDocumento dlg(nullptr, &db, d);
                 dlg.SetIdModulo(6);
                 dlg.SetOperation(eOperationModify);
                 dlg.show();
                 // click() runs the connected handlers before it returns, so the next line can
                 // tell at once whether the dialog closed. One that is still visible is taken as a
                 // save that did not go through.
                 static_cast<QAbstractButton*>(CDialogItem::Find(&dlg, IDOK))->click();
                 if (dlg.isVisible())
                     fail("the dialog did not save");
                 check += d.Get_DETTAGLIO()->GetSize();
             }));
        // The same load and save without the dialog, so the ratio shows what opening, filling and
        // reading back the window adds.
        best(dialogDomain, seconds([&] {
                 CDomainDocumentoMagazzino d(&db);
                 d.Set_ID(saved);
                 if (!d.DB_Load())
                     fail("DB_Load");
                 if (!d.DB_Edit())
                     fail("DB_Edit");
                 check += d.Get_DETTAGLIO()->GetSize();
             }));
    }

    // ---- printing ----
    long stampato = -1;
    {
        // The printed invoice is stored once, and only its key outlives this scope; both print
        // paths then start from that key.
        CDomainDocumentoMagazzino d(&db);
        fillInvoice(d, 200);
        if (!d.DB_AddNew())
            fail("DB_AddNew of the printed invoice");
        stampato = d.Get_ID();
    }
    const QString modello = dir.filePath("report/documento_magazzino/doc_mg_fattura.xml");
    double printDoc = -1, printEngine = -1;
    for (int round = 0; round < 3; ++round) {
        // Creating the PDF printer is inside the timing on both sides, so its cost does not favour
        // either.
        best(printDoc, seconds([&] {
                 auto dc = pdfPrinter(dir.filePath("processo.pdf"));
                 CProcessStampaDocumento stampa(nullptr, &db, stampato, dc.get(), QString(), false);
                 if (!stampa.Run())
                     fail("CProcessStampaDocumento");
             }));
        best(printEngine, seconds([&] {
                 auto dc = pdfPrinter(dir.filePath("motore.pdf"));
                 CDorvoReportEx report;
                 report.SetTitle(QStringLiteral("FATTURA"));
                 for (const auto& [nome, valore] : ParametriStampaDocumento::Magazzino(stampato))
                     report.SetParam(nome, valore);
                 report.SetPrintCaption(0);
                 // The three steps depend on one another and run from left to right; the first
                 // that returns false ends the run without trying the rest.
                 if (!report.CreateReport(modello) || !report.Finalize(dc.get(), false) ||
                     !report.PrintDirect(dc.get(), false))
                     fail("report engine");
             }));
    }
    check += QFileInfo(dir.filePath("processo.pdf")).size() > 0 ? 1 : 0;

    std::printf("lines: %d\n", kLines);
    std::printf("save_add_s: %.4f\n", addDoc);
    std::printf("save_add_prepared_s: %.4f\n", addBare);
    std::printf("save_add_50_s: %.4f\n", add50Doc);
    std::printf("save_add_50_prepared_s: %.4f\n", add50Bare);
    std::printf("save_add_50_prepares: %llu (the bare statements: 5)\n", static_cast<unsigned long long>(prepares));
    std::printf("save_edit_s: %.4f\n", editDoc);
    std::printf("save_edit_prepared_s: %.4f\n", editBare);
    std::printf("load_s: %.4f\n", loadDoc);
    std::printf("load_query_s: %.4f\n", loadBare);
    std::printf("merge_5000_s: %.5f\n", merge5000);
    std::printf("merge_5000_hashmap_s: %.5f\n", map5000);
    std::printf("merge_2500_s: %.5f\n", merge2500);
    std::printf("dialog_open_save_s: %.4f\n", dialogDoc);
    std::printf("load_edit_s: %.4f\n", dialogDomain);
    std::printf("print_process_s: %.4f\n", printDoc);
    std::printf("print_engine_s: %.4f\n", printEngine);
    std::printf("checksum: %lld\n", check);
    // Each ratio has the application's time on top, so 1.000 means equal and 2.000 means twice as
    // long as the bare work.
    std::printf("save_add_vs_prepared: %.3f\n", addDoc / addBare);
    std::printf("save_add_50_vs_prepared: %.3f\n", add50Doc / add50Bare);
    std::printf("save_edit_vs_prepared: %.3f\n", editDoc / editBare);
    std::printf("load_vs_query: %.3f\n", loadDoc / loadBare);
    std::printf("merge_5000_vs_hashmap: %.3f\n", merge5000 / map5000);
    // Twice the lines and twice the articles: a value near 2 means the merge grows in step with
    // its input, while one near 4 would point to quadratic growth.
    std::printf("merge_scaling: %.3f\n", merge5000 / merge2500);
    std::printf("dialog_open_save_vs_domain: %.3f\n", dialogDoc / dialogDomain);
    std::printf("print_vs_engine: %.3f\n", printDoc / printEngine);
    // The registrations made before the dialog section are taken back in reverse order.
    CPannelliDocumento::Rimuovi();
    CCarrelliDocumento::Rimuovi();
    // Clears the reader's pointer before the database is closed, so it does not go on referring to
    // a closed connection.
    CConfigReader::SetApplicationDatabase(nullptr);
    db.Close();
    return 0;
}

// Stock kept by the database from the document lines: the rule of each causal flag, a
// sequence of saves, edits and deletions, header changes, rollback, the rebuild of a year,
// the lot quantities, the fold of the stock changes into the totals and two workstations saving
// (and folding) at once.
#include "DocumentFixture.h"
#include "platform/CDBException.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/DomainRounding.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <atomic>
#include <map>
#include <random>
#include <thread>

namespace {

using namespace document_test;

// Ids of the four causals that SetUp inserts. A line's effect on the stock depends on the flags of
// its document's causal, not on these numbers.
constexpr long kCarico = 301;
constexpr long kScarico = 302;
constexpr long kResoCliente = 303;
constexpr long kResoFornitore = 304;

// One row of a stock view, in the order in which columns() selects it and read() fills it: opening
// stock, loaded, unloaded, loaded value, committed, arriving, current stock, average cost.
// Changing the order here means changing it in those two and in F().
struct Figures {
    Decimal ei, car, scar, val, imp, arr, esi, cmp;
};

// Lets a failed EXPECT_EQ print the eight figures by name instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Figures& f) {
    return os << "EI " << txt(f.ei).toStdString() << " CAR " << txt(f.car).toStdString() << " SCAR "
              << txt(f.scar).toStdString() << " VAL " << txt(f.val).toStdString() << " IMP "
              << txt(f.imp).toStdString() << " ARR " << txt(f.arr).toStdString() << " ESI "
              << txt(f.esi).toStdString() << " CMP " << txt(f.cmp).toStdString();
}

// Compares the figures without a tolerance; they are decimals, so no rounding of binary fractions
// has to be allowed for.
bool operator==(const Figures& a, const Figures& b) {
    return a.ei == b.ei && a.car == b.car && a.scar == b.scar && a.val == b.val && a.imp == b.imp &&
           a.arr == b.arr && a.esi == b.esi && a.cmp == b.cmp;
}

// Base of the stock tests: writes causals, articles, headers and lines by SQL and reads the
// resulting figures from the views. The figures are worked by the database, so a test changes
// documents and then asks what the views show.
class StockBookkeeping : public DocumentFixture {
protected:
    void SetUp() override {
        // Has to come first, as the statements after it already use the connection and the company
        // id.
        DocumentFixture::SetUp();
        // a second depot of the company
        sql(QStringLiteral("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (2, 'Magazzino 2', %1)")
                .arg(m_company));
        // The numbers after the name are the flags for value, quantity, current stock, opening
        // inventory, returned quantity, returned value, customer order and supplier order. A load
        // adds to quantity and value; an unload has -1 in both.
        stockCausal(kCarico, "CARICO", 1, 1, 1, 0, 0, 0, 0, 0);
        stockCausal(kScarico, "SCARICO", -1, -1, 1, 0, 0, 0, 0, 0);
        // Returns leave the value and quantity flags at 0 and use the two return flags: 1 takes
        // the goods back out of the unloaded quantity, -1 takes them out of the loaded quantity
        // and its value.
        stockCausal(kResoCliente, "RESO CLIENTE", 0, 0, 1, 0, 1, 1, 0, 0);
        stockCausal(kResoFornitore, "RESO FORNITORE", 0, 0, 1, 0, -1, -1, 0, 0);
        for (const char* a : {"A1", "A2", "A3", "A4", "A5"})
            article(a);
    }
    // Inserts a causal with any combination of flags, so that a rule can be tried without relying
    // on the causals already in the database.
    void stockCausal(long id, const char* name, int valore, int quantita, int esistenza, int inventario,
                     int resoQ, int resoV, int ordCli, int ordFor) {
        // The name is bound twice, as the description and as the document type.
        db().ExecuteSQL(
            "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VISUALIZZA, F_VALORE, F_QUANTITA, "
            "F_ESIST_ATTUALE, F_INVENTARIO_INIZIALE, F_RESO_QUANTITA, F_RESO_VALORE, F_ORDINE_DA_CLIENTE, "
            "F_ORDINE_AL_FORNITORE) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)",
            {qlonglong(id), QString(name), QString(name), valore, quantita, esistenza, inventario, resoQ, resoV,
             ordCli, ordFor});
    }
    // With gestisce at 0 the article is not managed in stock, and its lines must leave the figures
    // at zero.
    void article(const QString& id, int gestisce = 1) {
        db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE, F_GESTISCI_GIACENZE) VALUES (?, ?, ?)",
                        {id, QStringLiteral("Articolo ") + id, gestisce});
    }
    // A document header written directly (any writer of a header moves its lines).
    long header(long causal, long depot = -1, const char* movement = "2007-03-05") {
        // The counter is raised before use, so the first header gets 1001. The same number serves
        // as the document number, which keeps both distinct within a test.
        const long id = ++m_lastDoc;
        db().ExecuteSQL("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO, "
                        "DATA_DOCUMENTO, DATA_MOVIMENTO, NUMERO, ANNO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 2007)",
                        {qlonglong(id), qlonglong(causal), qlonglong(m_company), qlonglong(m_site),
                         qlonglong(depot > 0 ? depot : m_site), QString(movement), QString(movement),
                         qlonglong(id)});
        // The header exists but has no lines yet; the caller passes this id to lineRow.
        return id;
    }
    // A line written through the line view the save writes through.
    void lineRow(long doc, const QString& art, const char* qty, const char* price, long m = 1,
                 const char* coeff = "1", const char* tipo = "A", const char* daEvadere = nullptr,
                 long lotYear = -1, long lotNumber = -1) {
        // Quantity, price and coefficient are bound as text, which lets a case store something
        // that is no number, such as a coefficient of "x". Without daEvadere the quantity still to
        // fulfil is the whole quantity. A lot year or number not above 0 is bound as a typed null,
        // meaning a line without a lot.
        db().ExecuteSQL(
            "INSERT INTO VOCI_DOCUMENTO_OPER (ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, PREZZO, "
            "MOLTIPLICATORE_QTA, COEFFICIENTE_UM, QUANTITA_DA_EVADERE, ALIQUOTA_IVA, SCONTA_IVA, "
            "LOTTO_ANNO, LOTTO_NUMERO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '22', 0, ?, ?)",
            {qlonglong(doc), QString(tipo), art, QString(qty), QString(price), qlonglong(m), QString(coeff),
             daEvadere ? QVariant(QString(daEvadere)) : QVariant(QString(qty)),
             lotYear > 0 ? QVariant(qlonglong(lotYear)) : QVariant(QMetaType(QMetaType::LongLong)),
             lotNumber > 0 ? QVariant(qlonglong(lotNumber)) : QVariant(QMetaType(QMetaType::LongLong))});
    }
    // Goes from the column's text straight to a decimal, never through a double, and counts a null
    // as 0.
    Decimal value(QSqlQuery& q, int column) {
        return q.value(column).isNull() ? Decimal(0) : dec(q.value(column).toString().toLatin1().constData());
    }
    // Runs a query that selects columns() and returns its single row. The binds are added in the
    // order of the question marks in the SQL.
    Figures read(const QString& sql, const QVariantList& binds) {
        QSqlQuery q(db().Connection());
        q.prepare(sql);
        for (const QVariant& b : binds)
            q.addBindValue(b);
        EXPECT_TRUE(q.exec()) << sql.toStdString();
        Figures f;
        // No row gives the default figures, which is why the tests compare an article without
        // movements with Figures{}.
        if (!q.next())
            return f;
        f = {value(q, 0), value(q, 1), value(q, 2), value(q, 3), value(q, 4), value(q, 5), value(q, 6),
             value(q, 7)};
        // The key conditions must single out one row; a second one would mean that the view splits
        // the figures of an article.
        EXPECT_FALSE(q.next()) << "more than one row: " << sql.toStdString();
        return f;
    }
    // Builds the select list shared by the depot, company and fashion queries. The casts to text
    // let value() read the exact digits.
    static QString columns() {
        QString s;
        for (const char* c : {"ESISTENZA_INIZIALE", "CARICATO", "SCARICATO", "CARICATO_VAL", "QUANTITA_IMPEGNATA",
                              "QUANTITA_IN_ARRIVO", "ESISTENZA", "CMP"})
            s += QStringLiteral("%1CAST(%2 AS VARCHAR(40))").arg(s.isEmpty() ? "" : ", ", c);
        return s;
    }
    // The figures of an article in a depot for a year (zero when it has no row).
    Figures depot(const QString& art, long depotId = -1, int year = 2007) {
        // A depot id not above 0 stands for the fixture's own site. The year is that of the
        // movement, so a document moved to 2008 has to be asked for with that year.
        return read(QStringLiteral("SELECT %1 FROM ARTICOLO_DEPOSITO_ESISTENZA WHERE ID_ARTICOLO = ? AND "
                                   "ID_SOCIETA = ? AND ID_DEPOSITO = ? AND ANNO = ?")
                        .arg(columns()),
                    {art, qlonglong(m_company), qlonglong(depotId > 0 ? depotId : m_site), year});
    }
    // The same figures from the view that has no depot in its key. They equal those of depot() as
    // long as the article moved in one depot only.
    Figures company(const QString& art, int year = 2007) {
        return read(QStringLiteral("SELECT %1 FROM ARTICOLO_ESISTENZA WHERE ID_ARTICOLO = ? AND "
                                   "ID_SOCIETA = ? AND ANNO = %2")
                        .arg(columns())
                        .arg(year),
                    {art, qlonglong(m_company)});
    }
    // Counts the rows the database keeps for the document lines, one for a line that moves stock
    // in these tests.
    long movementRows() { return number("SELECT COUNT(*) FROM MOVIMENTO_VOCE_DOCUMENTO"); }
    // Counts the changes waiting in the log. The views include them already, so the count tells
    // whether a fold has run, not whether the figures are right.
    long pendingChanges() { return number("SELECT COUNT(*) FROM MOVIMENTO_VOCE_DELTA"); }
    // Calls the procedure directly on the test's connection, inside its transaction if one is
    // open; the program's own ConsolidaGiacenze refuses that case.
    void fold() { sql("EXECUTE PROCEDURE CONSOLIDA_GIACENZE"); }

    // Last id given out by header(). One test writes document 5000 by hand, far above what this
    // counter reaches in a test.
    long m_lastDoc = 1000;
};

// ---- The rule, one document per case ----

struct RuleCase {
    // Also turned into the test's name by NameOf, as it may hold spaces and dots.
    const char* name;
    // The causal's flags, in the order of stockCausal's parameters.
    int valore, quantita, esistenza, inventario, resoQ, resoV, ordCli, ordFor;
    const char* tipo;
    int gestisce;
    long m;
    // Unit coefficient, kept as text so that a case can hold one that is no number.
    const char* coeff;
    // Quantity still to fulfil, or null for the whole quantity. The partly fulfilled order has 1
    // of its 3 pieces left and so commits 1.
    const char* daEvadere;
    Figures want;
};

// Writes expected figures as text. The current stock isn't passed, because it follows from the
// other three.
Figures F(const char* ei, const char* car, const char* scar, const char* val, const char* imp, const char* arr,
          const char* cmp) {
    // The empty braces hold the place of the current stock until the next statement works it out.
    Figures f{dec(ei), dec(car), dec(scar), dec(val), dec(imp), dec(arr), {}, dec(cmp)};
    // Opening plus loaded minus unloaded. A customer return has -3 unloaded, so 0 + 0 - (-3) gives
    // 3 pieces in stock.
    f.esi = f.ei + f.car - f.scar;
    return f;
}

// Every line: 3 pieces at 2.00.
const RuleCase kRules[] = {
    {"load", 1, 1, 1, 0, 0, 0, 0, 0, "A", 1, 1, "1", nullptr, F("0", "3", "0", "6", "0", "0", "2")},
    {"unload", -1, -1, 1, 0, 0, 0, 0, 0, "A", 1, 1, "1", nullptr, F("0", "0", "3", "0", "0", "0", "0")},
    {"customer return", 0, 0, 1, 0, 1, 1, 0, 0, "A", 1, 1, "1", nullptr, F("0", "0", "-3", "0", "0", "0", "0")},
    {"supplier return", 0, 0, 1, 0, -1, -1, 0, 0, "A", 1, 1, "1", nullptr,
     F("0", "-3", "0", "-6", "0", "0", "2")},
    {"opening inventory", 0, 0, 0, 1, 0, 0, 0, 0, "A", 1, 1, "1", nullptr, F("3", "0", "0", "6", "0", "0", "2")},
    {"customer order", 0, 0, 0, 0, 0, 0, 1, 0, "A", 1, 1, "1", nullptr, F("0", "0", "0", "0", "3", "0", "0")},
    {"customer order partly fulfilled", 0, 0, 0, 0, 0, 0, 1, 0, "A", 1, 1, "1", "1",
     F("0", "0", "0", "0", "1", "0", "0")},
    {"supplier order", 0, 0, 0, 0, 0, 0, 0, 1, "A", 1, 1, "1", nullptr, F("0", "0", "0", "0", "0", "3", "0")},
    {"no current stock", 0, 1, 0, 0, 0, 0, 0, 0, "A", 1, 1, "1", nullptr, F("0", "0", "0", "0", "0", "0", "0")},
    {"reference line", 1, 1, 1, 0, 0, 0, 0, 0, "R", 1, 1, "1", nullptr, F("0", "0", "0", "0", "0", "0", "0")},
    {"article without stock", 1, 1, 1, 0, 0, 0, 0, 0, "A", 0, 1, "1", nullptr,
     F("0", "0", "0", "0", "0", "0", "0")},
    {"multiplier 3 and unit coefficient 2.5", 1, 1, 1, 0, 0, 0, 0, 0, "A", 1, 3, "2.5", nullptr,
     F("0", "22.5", "0", "18", "0", "0", "0.8")},
    {"quantity no number", 1, 1, 1, 0, 0, 0, 0, 0, "A", 1, 1, "x", nullptr, F("0", "0", "0", "6", "0", "0", "0")},
};

// The base is already a test class, so the parameter comes from WithParamInterface; TestWithParam
// would bring in the test base a second time.
class StockRule : public StockBookkeeping, public ::testing::WithParamInterface<RuleCase> {};

// One document with one line, so the figures are the effect of a single rule. With multiplier 3
// and coefficient 2.5 the quantity is 3 x 3 x 2.5 = 22.5, the value 3 x 3 x 2 = 18 without the
// coefficient, and the average cost 18 / 22.5 = 0.8.
TEST_P(StockRule, CountersAfterOneDocument) {
    const RuleCase& c = GetParam();
    // Id 400 stays clear of the four causals from SetUp, which exist by now as well.
    stockCausal(400, "REGOLA", c.valore, c.quantita, c.esistenza, c.inventario, c.resoQ, c.resoV, c.ordCli, c.ordFor);
    article("R", c.gestisce);
    // The coefficient "x" makes the quantity 0 yet leaves the value at 6; the average cost is then
    // 0, as there is nothing to divide by.
    lineRow(header(400), "R", "3", "2", c.m, c.coeff, c.tipo, c.daEvadere);
    EXPECT_EQ(depot("R"), c.want);
    // With a single depot involved, the company's figures have to match the depot's.
    EXPECT_EQ(company("R"), c.want);
}

INSTANTIATE_TEST_SUITE_P(Causals, StockRule, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return warehouse_test::NameOf(info.param.name); });

TEST_F(StockBookkeeping, AFashionLineMovesOnlyItsSizeAndColour) {
    // The header is an ordinary one; what makes the line a fashion line is the view it is written
    // through, which also takes size scale, size and colour.
    const long doc = header(kCarico);
    db().ExecuteSQL("INSERT INTO VOCI_DOCUMENTO_MODA_OPER (ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, PREZZO, "
                    "MOLTIPLICATORE_QTA, COEFFICIENTE_UM, ALIQUOTA_IVA, SCONTA_IVA, ID_SCALA_TAGLIA, ID_TAGLIA, "
                    "ID_COLORE) VALUES (?, 'A', 'A1', '3', '2', 1, '1', '22', 0, 'S1', 'M', 'ROSSO')",
                    {qlonglong(doc)});
    // The marker %1 is filled with the select list at each use, while company, size and colour are
    // bound as values.
    const QString fashion = QStringLiteral(
        "SELECT %1 FROM ARTICOLO_MODA_ESISTENZA WHERE ID_ARTICOLO = 'A1' AND ID_SOCIETA = ? AND ANNO = 2007 "
        "AND ID_SCALA_TAGLIA = 'S1' AND ID_TAGLIA = ? AND ID_COLORE = ?");
    EXPECT_EQ(read(fashion.arg(columns()), {qlonglong(m_company), "M", "ROSSO"}),
              F("0", "3", "0", "6", "0", "0", "2"));
    // The same colour in another size, and below the same size in another colour, have no row: the
    // size or the colour alone must not be enough to match.
    EXPECT_EQ(read(fashion.arg(columns()), {qlonglong(m_company), "L", "ROSSO"}), Figures{});
    EXPECT_EQ(read(fashion.arg(columns()), {qlonglong(m_company), "M", "BLU"}), Figures{});
    // the article's own figures count the garment too
    EXPECT_EQ(company("A1"), F("0", "3", "0", "6", "0", "0", "2"));
    // the fashion rebuild gives them back
    sql("DELETE FROM MOVIMENTO_VOCE_DOCUMENTO");
    // The movement rows were just deleted, so the figures can come back only by being worked again
    // from the document lines.
    db().ExecuteSQL("EXECUTE PROCEDURE GENERA_GIACENZE_MODA(?, 2007)", {qlonglong(m_company)});
    EXPECT_EQ(read(fashion.arg(columns()), {qlonglong(m_company), "M", "ROSSO"}),
              F("0", "3", "0", "6", "0", "0", "2"));
    // another colour on the line moves the figures with it
    sql("UPDATE VOCI_DOCUMENTO_MODA SET ID_COLORE = 'BLU'");
    // The old colour has to drop to nothing while the new one gains the whole 3 pieces; a change
    // that only added would leave the garment counted under both.
    EXPECT_EQ(read(fashion.arg(columns()), {qlonglong(m_company), "M", "ROSSO"}), Figures{});
    EXPECT_EQ(read(fashion.arg(columns()), {qlonglong(m_company), "M", "BLU"}),
              F("0", "3", "0", "6", "0", "0", "2"));
}

TEST_F(StockBookkeeping, ALotLineMovesTheLotAndThePickerOffersOnlyLotsWithStock) {
    // Three lots of one article: the first ends with stock, the second with more unloaded than
    // loaded, the third exactly empty.
    sql("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2007, 1, 'A1')");
    sql("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2007, 2, 'A1')");
    sql("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2007, 3, 'A1')");
    lineRow(header(kCarico), "A1", "10", "2", 1, "1", "A", nullptr, 2007, 1);
    lineRow(header(kScarico), "A1", "9", "2", 1, "1", "A", nullptr, 2007, 1);
    // Lot 2 has 9 loaded and 10 unloaded. Compared as text, "9" is greater than "10" and the lot
    // would be offered; as numbers it is not. Lot 1, with 10 and 9, tests the same thing the other
    // way round.
    lineRow(header(kCarico), "A1", "9", "2", 1, "1", "A", nullptr, 2007, 2);
    lineRow(header(kScarico), "A1", "10", "2", 1, "1", "A", nullptr, 2007, 2);
    // 4 in and 4 out: the picker's comparison is strict, so an empty lot stays out.
    lineRow(header(kCarico), "A1", "4", "2", 1, "1", "A", nullptr, 2007, 3);
    lineRow(header(kScarico), "A1", "4", "2", 1, "1", "A", nullptr, 2007, 3);
    // Cast to text and read as a decimal, so 10 and 10.000 compare equal.
    EXPECT_EQ(dec(warehouse_test::Scalar(db(), "SELECT CAST(QUANTITA_CARICATA AS VARCHAR(40)) FROM "
                                               "LOTTO_COMPLETO WHERE ANNO = 2007 AND NUMERO = 1")
                      .toString()
                      .toLatin1()
                      .constData()),
              dec("10"));
    QSqlQuery q(db().Connection());
    ASSERT_TRUE(q.exec("SELECT ANNO, NUMERO FROM LOTTO_COMPLETO WHERE ( ARTICOLO_ID = 'A1' ) AND "
                       "( QUANTITA_CARICATA > QUANTITA_SCARICATA ) ORDER BY ANNO,NUMERO"));
    QList<long> offered;
    while (q.next())
        offered << q.value(1).toInt();
    // Holds lot numbers; lot 1 is the one left with stock, 10 - 9 = 1.
    EXPECT_EQ(offered, QList<long>{1});
}

// ---- A sequence on one article and depot, through the document save ----

class StockSequence : public StockBookkeeping {
protected:
    // Saves a document with one line of A1 through the domain object, as the program does, and
    // hands the object back so that a test can edit or delete that same document.
    std::unique_ptr<CDomainDocumentoMagazzino> save(long causal, const char* qty, const char* price = "2") {
        auto d = document(causal);
        // Day first: the same 5 March 2007 that header() writes as 2007-03-05, so both ways of
        // writing a document fall in the same year.
        d->Set_DATA_MOVIMENTO(QStringLiteral("05/03/2007"));
        d->Set_ID_DEPOSITO(m_site);
        auto l = line("A1", qty, price);
        d->Fwd_DETTAGLIO_Add(&l);
        // A failed save is reported with the last message shown, but the object is still returned.
        EXPECT_TRUE(d->DB_AddNew()) << m_messages.LastText().toStdString();
        return d;
    }
};

TEST_F(StockSequence, LoadsUnloadsReturnsEditsAndDeletionsKeepTheCounters) {
    // Loads 10, unloads 3, takes 1 back from a customer and gives 2 back to a supplier, at a price
    // of 2 each.
    auto load = save(kCarico, "10");
    auto unload = save(kScarico, "3");
    auto customerReturn = save(kResoCliente, "1");
    auto supplierReturn = save(kResoFornitore, "2");
    // Changes the line held by the object; nothing reaches the database until DB_Edit.
    unload->Ref_DETTAGLIO()->RefAt(0)->Set_QUANTITA(dec("4"));
    ASSERT_TRUE(unload->DB_Edit());
    ASSERT_TRUE(customerReturn->DB_Delete());
    // With the unload at 4 and the customer return gone: loaded 10 - 2 = 8, unloaded 4, value 20 -
    // 4 = 16, average cost 16 / 8 = 2.
    const Figures want = F("0", "8", "4", "16", "0", "0", "2");
    EXPECT_EQ(depot("A1"), want);
    EXPECT_EQ(company("A1"), want);

    // a save that changes nothing of the stock (the marker reset) writes no movement row
    sql("UPDATE VOCI_DOCUMENTO SET MARCATORE = 7, NOTE = 'nota'");
    EXPECT_EQ(depot("A1"), want);

    // the load moves to the other depot, then to the next year
    sql(QStringLiteral("UPDATE DOCUMENTO SET ID_DEPOSITO = 2 WHERE ID = %1").arg(load->Get_ID()));
    EXPECT_EQ(depot("A1", 2), F("0", "10", "0", "20", "0", "0", "2"));
    // Without the load the first depot keeps the supplier return and the unload: loaded -2, value
    // -4, and -4 / -2 still gives an average cost of 2. Figures below zero are kept as they are.
    EXPECT_EQ(depot("A1"), F("0", "-2", "4", "-4", "0", "0", "2"));
    sql(QStringLiteral("UPDATE DOCUMENTO SET DATA_MOVIMENTO = '2008-01-10' WHERE ID = %1").arg(load->Get_ID()));
    // The movement date chooses the year: the figures leave 2007 and appear in 2008 in the same
    // depot.
    EXPECT_EQ(depot("A1", 2), Figures{});
    EXPECT_EQ(depot("A1", 2, 2008), F("0", "10", "0", "20", "0", "0", "2"));

    // the whole document goes
    db().ExecuteSQL("EXECUTE PROCEDURE ELIMINA_DOCUMENTO(?)", {qlonglong(load->Get_ID())});
    EXPECT_EQ(depot("A1", 2, 2008), Figures{});
    // The rows of the unload and the supplier return remain; those of the customer return and the
    // load went with their documents.
    EXPECT_EQ(movementRows(), 2);
}

TEST_F(StockSequence, TheRebuildTakesBackARowLeftInAnotherYear) {
    save(kCarico, "10");
    // Taken before the row is displaced, as the state the rebuild has to bring back.
    const Figures figures = depot("A1");
    // a movement row left in another year (say while the triggers were off)
    sql("UPDATE MOVIMENTO_VOCE_DOCUMENTO SET ANNO = 2006");
    fold();
    // Editing the movement row carries its figures to 2006, and the fold keeps them there, so the
    // wrong year is now in the totals as well.
    EXPECT_EQ(depot("A1", -1, 2006), figures);
    EXPECT_EQ(depot("A1"), Figures{});
    // Asked for 2007 alone, the rebuild must still clear what the same line left in 2006; adding a
    // fresh row without that would count the load in both years.
    db().ExecuteSQL("EXECUTE PROCEDURE GENERA_GIACENZE(?, 2007)", {qlonglong(m_company)});
    EXPECT_EQ(depot("A1"), figures);
    EXPECT_EQ(depot("A1", -1, 2006), Figures{}); // not counted twice
    fold();
    // Repeated after a fold, as the correction for 2006 must survive being moved from the log into
    // the totals.
    EXPECT_EQ(depot("A1", -1, 2006), Figures{});
    EXPECT_EQ(movementRows(), 1);
}

TEST_F(StockSequence, ARolledBackSaveLeavesEveryCounterAsItWas) {
    save(kCarico, "10");
    // The unload below would raise the unloaded quantity from 0 to 4; the rollback has to bring
    // back this state, average cost included.
    const Figures before = depot("A1");
    // Opened outside the save, so that DB_AddNew runs within a transaction that the test can undo.
    db().BeginTrans();
    {
        auto d = document(kScarico);
        d->Set_DATA_MOVIMENTO(QStringLiteral("05/03/2007"));
        auto l = line("A1", "4", "2");
        d->Fwd_DETTAGLIO_Add(&l);
        ASSERT_TRUE(d->DB_AddNew());
        // Within the transaction the unload counts at once, which shows that the rollback has
        // something to undo.
        EXPECT_EQ(depot("A1").scar, dec("4"));
    }
    // The document object is out of scope by now; the rollback withdraws its rows together with
    // the stock changes they caused.
    db().Rollback();
    EXPECT_EQ(depot("A1"), before);
}

TEST_F(StockSequence, TheRebuildGivesTheSameFiguresAndImportedStockAdds) {
    save(kCarico, "10");
    save(kScarico, "3");
    save(kResoFornitore, "2");
    // a load with four discounts: its net amount passes 18 digits on whole numbers
    db().ExecuteSQL("INSERT INTO VOCI_DOCUMENTO_OPER (ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, PREZZO, "
                    "MOLTIPLICATORE_QTA, COEFFICIENTE_UM, SCONTO_1, SCONTO_2, SCONTO_3, SCONTO_4, ALIQUOTA_IVA, "
                    "SCONTA_IVA) VALUES (?, 'A', 'A1', '7.5', '13.37', 1, '1', '10', '5', '2.55', '3', '22', 0)",
                    {qlonglong(header(kCarico))});
    // Loaded 10 + 7.5 - 2 = 15.5 for a value of 20 + 81.04 - 4 = 97.04, with 3 unloaded.
    const Figures before = depot("A1");
    EXPECT_EQ(before.val, dec("20") - dec("4") + dec("81.04")); // 7.5 x 13.37 x .9 x .95 x .9745 x .97
    // Takes away the movement rows while the document lines stay, so the figures fall to zero and
    // the rebuild has to work from the lines.
    sql("DELETE FROM MOVIMENTO_VOCE_DOCUMENTO");
    EXPECT_EQ(depot("A1"), Figures{});
    db().ExecuteSQL("EXECUTE PROCEDURE GENERA_GIACENZE(?, 2007)", {qlonglong(m_company)});
    EXPECT_EQ(depot("A1"), before);
    // One row for each line: two loads, the unload and the supplier return.
    EXPECT_EQ(movementRows(), 4);
    // the importer's opening stock adds to the movements
    db().ExecuteSQL("INSERT INTO MOVIMENTO_ARTICOLO_DEPOSITO (ANNO, ID_ARTICOLO, ID_SOCIETA, ID_DEPOSITO, "
                    "ESISTENZA_INIZIALE, CMP, CARICATO, SCARICATO, CARICATO_VAL, QUANTITA_IMPEGNATA, "
                    "QUANTITA_IN_ARRIVO) VALUES (2007, 'A1', ?, ?, '5', '0.0', '0.0', '0.0', '0.0', '0.0', '3')",
                    {qlonglong(m_company), qlonglong(m_site)});
    Figures want = before;
    // The import brings 5 pieces of opening stock and 3 arriving, without any value.
    want.ei = want.ei + dec("5");
    want.esi = want.esi + dec("5");
    want.arr = want.arr + dec("3");
    // The value stays at 97.04 but is now spread over 5 + 15.5 = 20.5 pieces, so the average cost
    // falls from 6.26 to 4.73. The 0.0 imported as average cost must not be taken over.
    want.cmp = Rounded(want.val / (want.ei + want.car), 2);
    EXPECT_EQ(depot("A1"), want);
}

// ---- The average cost: worked in the view where the engine's division is exact, else by the
// long division; both give the same figure ----

TEST_F(StockBookkeeping, TheAverageCostIsTheLongDivisionsAtEveryPrecision) {
    // Pairs of loaded quantity and loaded value. 1 / 8 = 0.125 lies exactly halfway at two
    // decimals, and -8 tries the same half below zero; the others cover thirds, very small and
    // very large quotients and a value of 0.
    const char* const cases[][2] = {{"3", "6.5"},     {"8", "1"},       {"-8", "1"},        {"3", "-10"},
                                    {"7", "1000000"}, {"0.000001", "9"}, {"0.000003", "0.999999"},
                                    {"899999", "899999.999999"}, {"0.3", "0"}};
    // Price precisions as stored in the configuration, which is text: "+3" and "x" check that both
    // ways of working read an unusual setting alike.
    for (const char* precision : {"2", "6", "0", "+3", "x"}) {
        sql(QStringLiteral("UPDATE CONFIGURAZIONE SET VALORE = '%1' WHERE CHIAVE = 'precisione/prezzi'").arg(precision));
        for (const auto& c : cases) {
            // Leaves one row for the article, so the figure read is that pair's own quotient and
            // not a sum with the pair before.
            sql("DELETE FROM MOVIMENTO_ARTICOLO_DEPOSITO");
            db().ExecuteSQL("INSERT INTO MOVIMENTO_ARTICOLO_DEPOSITO (ANNO, ID_ARTICOLO, ID_SOCIETA, ID_DEPOSITO, "
                            "CARICATO, CARICATO_VAL) VALUES (2007, 'A1', ?, ?, ?, ?)",
                            {qlonglong(m_company), qlonglong(m_site), QString(c[0]), QString(c[1])});
            // Calls the division directly. The arguments are the value and then the quantity, the
            // reverse of the order in the table.
            QSqlQuery q(db().Connection());
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT CAST(P.CMP AS VARCHAR(40)) FROM P_GIACENZA_CMP(%1, %2) P")
                                   .arg(c[1], c[0])));
            ASSERT_TRUE(q.next());
            const Decimal want = value(q, 0);
            // The expected figure comes from the procedure, not from a constant; what is tested is
            // that the view agrees with it at this precision.
            EXPECT_EQ(depot("A1").cmp, want) << precision << ": " << c[1] << " / " << c[0];
        }
    }
}

// ---- The value of a line: its net amount as the line object works it ----

// Every line of a load, at several precision settings, in one transaction (so that most lines
// take the short way on whole numbers, the first and the unusual ones the long one): the value
// of its movement row equals P_VOCE_DOCUMENTO_IMPORTI's net amount, and so does
// P_NETTO_VOCE_ESATTO's wherever it gives one.
TEST_F(StockBookkeeping, TheValueOfALineIsItsNetAmountAtEveryPrecision) {
    // The texts of one line as they go into the table. An empty string is stored as an empty text,
    // which is different from a text of 0.
    struct Line {
        QString q, qo, p, s1, s2, s3, s4;
        long m;
        int extra; // which document: no extra discount, 0, 3.5, 12.125, 0 in 19 characters
        // Coefficient of the unit; it enters the quantity of the movement but not its value.
        QString c = "1";
    };
    // Chosen by hand for their edges. The first is the plain case: 3 x 12.5 less 10 % = 33.75.
    std::vector<Line> lines = {
        {"3", "", "12.5", "10", "", "", "", 1, 0},            // the common line
        {"2.5", "", "1.005", "", "", "", "", 1, 0},           // the price rounded half up
        {"1.2345", "", "3.333", "33.333", "", "", "", 3, 0},  // quantity and discount rounded
        {"-4", "", "2.5", "10", "", "", "", 1, 0},            // a negative quantity
        {"1", "", "-5", "10", "", "", "", 1, 0},              // no discount below a price of 0
        {"1", "", "0", "50", "", "", "", 1, 0},               // a price of 0
        {"0.0005", "", "0.005", "", "", "", "", 1, 0},        // halves of halves
        {"-0.0005", "", "0.015", "50", "", "", "", 1, 0},     // a negative half
        {"3", "", "12.5", "100", "", "", "", 1, 0},           // a discount of all of it
        {"3", "", "12.5", "150", "", "", "", 1, 0},           // a discount above it
        {"3", "", "12.5", "-10", "", "", "", 2, 0},           // a surcharge
        {"7", "1", "2", "10", "5", "", "", 1, 0},             // free goods, two discounts
        {"7", " 2 ", "2.55", "10", "5", "2.5", "3", 1, 0},    // all four discounts
        {"3", "", "12.5", "10", "", "5", "", 1, 0},           // only the first and third
        {"3", "", "12.5", "", "", "", "7.5", 1, 0},           // only the fourth
        {"7", "", "2.55", "0", "0", "0", "0", 1, 1},          // zero discounts, extra 0
        {"5", "", "9.99", "10", "", "", "", 1, 2},            // an extra discount
        {"5", "", "9.99", "", "", "", "", -1, 3},             // an extra discount of 3 decimals
        {"999999", "", "99999", "99", "", "", "", 1, 0},      // past 18 digits on whole numbers
        {"999999.999", "", "999.99", "1", "", "", "", 1, 0},  // just below a million
        {"1000000", "", "1", "1", "", "", "", 1, 0},          // a million
        {"", "", "12.5", "10", "", "", "", 1, 0},             // no quantity
        {"3", "", "", "10", "", "", "", 1, 0},                // no price
        {"3", "", "12.5", "10", "", "", "", 0, 0},            // no multiplier
        {"3.000", "0.000", "12.50", "10.00", "0.00", "0.00", "0.00", 1, 1, "1.0000"}, // as the program writes
        {"2", "0.0000000", "5", "", "", "", "", 1, 0, "1."},  // a free quantity that is no number text
        {"2", "00", "5", "0.00", "0.0", "", "", 1, 0, "1.000000"},
        {"2", "-0", "5", "", "", "", "", 1, 0, "10"},
        {"2", "0.", "5", "", "", "", "", 1, 0, "1.000001"},
        // long texts of 0
        {"4", "000000000000.000", "3.5", "10", "0.000000", "000000000000", "0", 1, 4},
        {"4", "", "3.5", "10", "0.00", "", "", 1, 4},
    };
    // A fixed seed gives the same lines from one run to the next, so a failure can be repeated.
    std::mt19937 random(41);
    // Makes a number text with a whole part up to the limit and up to the given count of decimals;
    // about one in eight gets a minus sign when negatives are allowed. Trailing zeros stay, so
    // texts such as 12.50 occur as well.
    auto number = [&](int whole, int decimals, bool negative) {
        QString t = QString::number(std::uniform_int_distribution<int>(0, whole)(random));
        const int d = std::uniform_int_distribution<int>(0, decimals)(random);
        if (d > 0) {
            t += '.';
            for (int i = 0; i < d; ++i)
                t += QChar('0' + std::uniform_int_distribution<int>(0, 9)(random));
        }
        return negative && random() % 8 == 0 ? "-" + t : t;
    };
    for (int i = 0; i < 200; ++i) {
        // The braces are evaluated from left to right, so the order of the draws is fixed. A first
        // discount is given about two times in three, and the multiplier is 1 about three times in
        // four.
        Line l{number(999, 4, true), "", number(9999, 5, true), random() % 3 ? number(60, 3, false) : "",
               "", "", "", long(random() % 4 ? 1 : random() % 5 - 1), 0};
        // Free goods, a second discount and an extra discount are added now and then, so that most
        // lines stay simple and combinations still occur.
        if (random() % 6 == 0)
            l.qo = number(3, 2, false);
        if (random() % 6 == 0)
            l.s2 = number(20, 2, false);
        if (random() % 8 == 0)
            l.extra = int(1 + random() % 3);
        // An empty coefficient counts as 1, like "1" and "1.0000"; just "1.5" changes the
        // quantity.
        l.c = QStringList{"1", "1.0000", "", "1.5"}[int(random() % 4)];
        lines.push_back(l);
    }
    // Indexed by Line::extra. The null pointer leaves the header's extra discount unset, which is
    // a different case from a stored 0.
    const char* const extras[] = {nullptr, "0", "3.5", "12.125", "000000000000.000000"};
    // Decimals for quantity, prices and discounts, in that order.
    const char* const precisions[][3] = {{"3", "2", "2"}, {"0", "0", "0"}, {"6", "6", "6"}, {"2", "4", "1"}};
    for (const auto& pr : precisions) {
        // One transaction for each setting: the rollback at the end of the round takes back the
        // configuration, the documents and the lines, so the next round starts clean.
        db().BeginTrans();
        for (int k = 0; k < 3; ++k)
            db().ExecuteSQL("UPDATE CONFIGURAZIONE SET VALORE = ? WHERE CHIAVE = ?",
                            {QString(pr[k]), QString(k == 0 ? "precisione/quantita" : k == 1 ? "precisione/prezzi"
                                                                                          : "precisione/sconti")});
        // The extra discount belongs to the header, so each of its five forms needs a document of
        // its own.
        long docs[5];
        for (int e = 0; e < 5; ++e) {
            docs[e] = header(kCarico);
            if (extras[e])
                db().ExecuteSQL("UPDATE DOCUMENTO SET SCONTO_EXTRA = ? WHERE ID = ?",
                                {QString(extras[e]), qlonglong(docs[e])});
        }
        // The order of insertion matters: check() reads by line id and pairs the rows with this
        // vector by position.
        for (const Line& l : lines)
            db().ExecuteSQL("INSERT INTO VOCI_DOCUMENTO_OPER (ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, "
                            "QUANTITA_OMAGGIO, PREZZO, SCONTO_1, SCONTO_2, SCONTO_3, SCONTO_4, MOLTIPLICATORE_QTA, "
                            "COEFFICIENTE_UM, ALIQUOTA_IVA, SCONTA_IVA) VALUES (?, 'A', 'A1', ?, ?, ?, ?, ?, ?, ?, ?, "
                            "?, '22', 0)",
                            {qlonglong(docs[l.extra]), l.q, l.qo, l.p, l.s1, l.s2, l.s3, l.s4, qlonglong(l.m), l.c});
        // Run after the insert, the update and the rebuild, as the three ways by which a movement
        // row gets written. A failed ASSERT in here leaves the lambda, not the test.
        auto check = [&](const char* how) {
            QSqlQuery q(db().Connection());
            // Column 0 is the net amount, 1 the movement's value, 2 the exact net or null, 3 to 10
            // the line's texts for the message and 11 the movement's quantity. The left join keeps
            // a line without a movement row, which then reads as 0 and fails wherever its net is
            // not 0.
            ASSERT_TRUE(q.exec(
                "SELECT (SELECT P.NETTO FROM P_VOCE_DOCUMENTO_IMPORTI(V.QUANTITA, V.QUANTITA_OMAGGIO, "
                "V.PREZZO, V.SCONTO_1, V.SCONTO_2, V.SCONTO_3, V.SCONTO_4, D.SCONTO_EXTRA, V.SCONTA_IVA, "
                "V.MOLTIPLICATORE_QTA, V.ALIQUOTA_IVA, V.PREZZO_IVATO) P), CAST(M.CARICATO_VAL AS "
                "VARCHAR(40)), (SELECT CAST(E.NETTO AS VARCHAR(40)) FROM P_NETTO_VOCE_ESATTO(V.QUANTITA, "
                "V.QUANTITA_OMAGGIO, V.PREZZO, V.SCONTO_1, V.SCONTO_2, V.SCONTO_3, V.SCONTO_4, "
                "D.SCONTO_EXTRA, V.MOLTIPLICATORE_QTA) E), V.QUANTITA, V.QUANTITA_OMAGGIO, V.PREZZO, "
                "V.SCONTO_1, V.SCONTO_2, D.SCONTO_EXTRA, V.MOLTIPLICATORE_QTA, V.COEFFICIENTE_UM, "
                "CAST(M.CARICATO AS VARCHAR(40)) FROM VOCI_DOCUMENTO V JOIN DOCUMENTO D ON D.ID = "
                "V.ID_DOCUMENTO LEFT JOIN MOVIMENTO_VOCE_DOCUMENTO M ON M.ID_VOCE_DOCUMENTO = V.ID "
                "ORDER BY V.ID"));
            int rows = 0;
            while (q.next()) {
                ++rows;
                // Names the stage, the precisions and the line's texts, since one test covers
                // several hundred comparisons for a setting.
                QString what = QStringLiteral("%1, precisions %2/%3/%4, line").arg(how, pr[0], pr[1], pr[2]);
                for (int c = 3; c < 11; ++c)
                    what += " [" + q.value(c).toString() + "]";
                const Decimal want = value(q, 0);
                EXPECT_EQ(value(q, 1), want) << what.toStdString();
                // the quantity M x C x Q (the line's texts are number texts, an empty coefficient 1)
                const Line& l = lines[rows - 1];
                // Uses the texts of the vector, not those read back. For the third line the
                // quantity is 1.2345 x 3 x 1 = 3.7035: it isn't rounded to the quantity precision
                // first, while the net amount is worked with rounded figures.
                const Decimal c = l.c.isEmpty() ? Decimal(1) : dec(l.c.toLatin1().constData());
                const Decimal qty = l.q.isEmpty() ? Decimal(0) : dec(l.q.toLatin1().constData());
                EXPECT_EQ(value(q, 11), Rounded(qty * Decimal(l.m) * c, 6)) << "quantity, " << what.toStdString();
                // Null means that P_NETTO_VOCE_ESATTO gives no figure for this line; when it gives
                // one, it has to be the same net amount.
                if (!q.value(2).isNull()) {
                    EXPECT_EQ(value(q, 2), want) << "P_NETTO_VOCE_ESATTO, " << what.toStdString();
                }
            }
            // Guards the pairing by position and catches a query that returns too few rows, which
            // the loop alone would pass over.
            EXPECT_EQ(rows, int(lines.size()));
        };
        check("inserted");
        // a stored line posted again (its texts tested as numbers again)
        sql("UPDATE VOCI_DOCUMENTO SET SCONTA_IVA = 1");
        check("updated");
        // and the rebuild of the year writes the same rows
        db().ExecuteSQL("EXECUTE PROCEDURE GENERA_GIACENZE(?, 2007)", {qlonglong(m_company)});
        check("rebuilt");
        // The three checks need the documents of this round in place, so nothing is undone before
        // this point.
        db().Rollback();
    }
}

// A line sold at its price with VAT (flag 2) is valued at its net amount as the line object works
// it, that price without the VAT: when written, when its price with VAT or rate changes, and in
// the rebuild of the year; the common line beside it keeps its own.
TEST_F(StockBookkeeping, ALineSoldAtItsPriceWithVatIsValuedAtItsNet) {
    // The net is quantity x price with VAT, less the discount, divided by the rate: 2 x 8.00 = 16
    // and 16 / 1.10 = 14.55; 3 x 12.50 less 10 % = 33.75 and 33.75 / 1.22 = 27.66.
    const struct {
        const char* q;
        const char* prezzoIvato;
        const char* iva;
        const char* sconto;
        const char* netto;
    } cases[] = {{"2", "8.00", "10", "0", "14.55"},
                 {"3", "2.50", "22", "0", "6.15"},
                 {"1", "0.99", "4", "0", "0.95"},
                 {"7", "1.15", "10", "0", "7.32"},
                 {"3", "12.50", "22", "10", "27.66"}};
    const long doc = header(kCarico);
    std::vector<long> ids;
    for (const auto& c : cases) {
        // The object isn't saved. It gives the net amount to compare with and the price without
        // VAT to store in the row.
        CDomainVoceDocumentoMagazzino v(&db());
        v.Set_ALIQUOTA_IVA(dec(c.iva));
        v.Set_PREZZO_PZ_IVATO(dec(c.prezzoIvato), true);
        v.Set_QUANTITA(dec(c.q));
        v.Set_SCONTO1(dec(c.sconto));
        v.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
        // Checks the table against the line object first, so that a later difference can be put
        // down to the database.
        ASSERT_EQ(v.Get_TOTALE_IMPORTO_NETTO(Decimal(0)), dec(c.netto)) << c.prezzoIvato;
        // Both prices are stored. With the flag at 2 the value has to come from the one with VAT:
        // the price without it, 7.27, would give 14.54 for the first case instead of 14.55.
        db().ExecuteSQL(
            "INSERT INTO VOCI_DOCUMENTO_OPER (ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, PREZZO, "
            "PREZZO_IVATO, SCONTO_1, ALIQUOTA_IVA, SCONTA_IVA, MOLTIPLICATORE_QTA, COEFFICIENTE_UM) "
            "VALUES (?, 'A', 'A1', ?, ?, ?, ?, ?, 2, 1, '1')",
            {qlonglong(doc), QString(c.q), txt(v.Get_PREZZO_PZ()), QString(c.prezzoIvato), QString(c.sconto),
             QString(c.iva)});
        // Read straight after the insert, when the highest id is that of the line just written.
        ids.push_back(count("SELECT MAX(ID) FROM VOCI_DOCUMENTO"));
    }
    lineRow(doc, "A1", "2", "7.27"); // a common line: 14.54
    // Reads the movement values in line order, rounded to two decimals for comparison as text.
    auto valori = [&] {
        QStringList out;
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(
            QStringLiteral("SELECT M.CARICATO_VAL FROM VOCI_DOCUMENTO V JOIN MOVIMENTO_VOCE_DOCUMENTO M "
                           "ON M.ID_VOCE_DOCUMENTO = V.ID WHERE V.ID_DOCUMENTO = %1 ORDER BY V.ID")
                .arg(doc)));
        while (q.next())
            out << txt(value(q, 0).Round(2));
        return out;
    };
    // The six values add up to 71.17, the depot's loaded value checked below.
    const QStringList attesi = {"14.55", "6.15", "0.95", "7.32", "27.66", "14.54"};
    EXPECT_EQ(valori(), attesi);
    EXPECT_EQ(depot("A1").val, dec("71.17"));

    // the price with VAT changed, then the rate: the value follows
    sql(QStringLiteral("UPDATE VOCI_DOCUMENTO SET PREZZO_IVATO = '9' WHERE ID = %1").arg(ids[0])); // 18 / 1.1
    EXPECT_EQ(valori().value(0), "16.36");
    sql(QStringLiteral("UPDATE VOCI_DOCUMENTO SET ALIQUOTA_IVA = '22' WHERE ID = %1")
            .arg(ids[0])); // 18 / 1.22
    EXPECT_EQ(valori().value(0), "14.75");
    sql(QStringLiteral("UPDATE VOCI_DOCUMENTO SET PREZZO_IVATO = '8.00', ALIQUOTA_IVA = '10' WHERE ID = %1")
            .arg(ids[0]));
    // With price and rate put back, the first value returns to 14.55 and the other five are
    // unchanged.
    EXPECT_EQ(valori(), attesi);

    // the rebuild of the year values them alike
    db().ExecuteSQL("EXECUTE PROCEDURE GENERA_GIACENZE(?, 2007)", {qlonglong(m_company)});
    // The rebuild has to follow the same flag as the posting of a single line; valued at the price
    // without VAT, the first line would drop by a cent.
    EXPECT_EQ(valori(), attesi);
    EXPECT_EQ(depot("A1").val, dec("71.17"));
}

// A document of lines sold at their price with VAT, discounted, saved as the program saves it: the
// stock value the database posts is the sum of its lines' net amounts; its VAT summary keeps each
// rate's total with VAT and takes the VAT out of it once; what it charges is quantity x price with
// VAT (1.899 charged as it is, prices keeping 2).
TEST_F(StockBookkeeping, ADocumentOfLinesSoldAtTheirPriceWithVatSumsToItsStockValue) {
    // Figures that tell rounding per line from rounding per rate: 5 x 1.99 less 45 % = 5.4725, and
    // / 1.10 = 4.975, which rounds to 4.98. Rounding to 5.47 before taking the VAT out would give
    // 4.97.
    const struct {
        const char* q;
        const char* prezzoIvato;
        const char* iva;
        const char* sconto;
    } righe[] = {{"5", "1.99", "10", "45"},
                 {"5", "17.51", "10", "1"},
                 {"5", "21.25", "10", "23"},
                 {"100", "1.899", "22", "0"}};
    auto d = document(kCarico);
    d->Set_DATA_MOVIMENTO(QStringLiteral("05/03/2007"));
    d->Set_ID_DEPOSITO(m_site);
    for (const auto& r : righe) {
        CDomainVoceDocumentoMagazzino v(&db());
        v.Set_ID_ARTICOLO(QStringLiteral("A1"));
        // The rate is set before the price with VAT, from which the price without it has to be
        // worked.
        v.Set_ID_IVA(QString::fromLatin1(r.iva), true);
        v.Set_PREZZO_PZ_IVATO(dec(r.prezzoIvato), true);
        v.Set_QUANTITA(dec(r.q));
        v.Set_SCONTO1(dec(r.sconto));
        v.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
        d->Fwd_DETTAGLIO_Add(&v);
    }
    d->Ricalcola_TOTALI();
    ASSERT_TRUE(d->DB_AddNew()) << m_messages.LastText().toStdString();
    // Bound to the queries below, so they read this document alone.
    const QVariantList id{qlonglong(d->Get_ID())};
    // 5.47 + 86.67 + 81.81 = 173.95 at 10 % (/ 1.10 = 158.14; the lines' nets 4.98 + 78.80 + 74.38
    // = 158.16), 189.90 at 22 % (155.66)
    EXPECT_EQ(warehouse_test::Scalar(db(),
                                     "SELECT LIST(ID_IVA || '=' || CAST(TOTALE_IMPONIBILE AS NUMERIC(18,2)) || '+' || "
                                     "CAST(TOTALE_IVA AS NUMERIC(18,2)), ' ') FROM (SELECT ID_IVA, "
                                     "TOTALE_IMPONIBILE, TOTALE_IVA FROM IVA_DOCUMENTO WHERE ID_DOCUMENTO = ? "
                                     "ORDER BY ID_IVA)",
                                     id)
                  .toString(),
              "10=158.14+15.81 22=155.66+34.24");
    // 158.16 + 155.66 from the lines' own nets, two cents above the taxable total of the summary,
    // where the VAT is taken out once for each rate.
    EXPECT_EQ(warehouse_test::Scalar(db(),
                                     "SELECT CAST(SUM(M.CARICATO_VAL) AS NUMERIC(18,2)) FROM MOVIMENTO_VOCE_DOCUMENTO M "
                                     "WHERE M.ID_DOCUMENTO = ?",
                                     id)
                  .toString(),
              "313.82");
    // The taxable total follows the summary, 158.14 + 155.66, and not the stock value.
    EXPECT_EQ(txt(d->Get_TOTALE_IMPONIBILE()), "313.80");
    EXPECT_EQ(txt(d->Get_TOTALE_IVA() + d->Get_TOTALE_IMPONIBILE()), "363.85");
    // What the customer pays is 173.95 + 189.90; splitting it into net and VAT must not change it.
    EXPECT_EQ(txt(d->Get_TOTALE()), "363.85");
    EXPECT_EQ(depot("A1").val, dec("313.82"));
    // The third decimal has to survive the save: rounded to 1.90, 100 pieces would come to 190.00
    // and not 189.90.
    EXPECT_EQ(number("SELECT COUNT(*) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ? AND PREZZO_IVATO = '1.899'", id),
              1);
}

// ---- The fold of the stock changes into the totals ----

TEST_F(StockSequence, AFoldChangesNoFigure) {
    // lines written directly: the changes wait in the log until a fold
    const long load = header(kCarico);
    // Loaded, deleted and loaded again with 8 pieces, so the log holds a change and its reversal
    // for the same article.
    lineRow(load, "A1", "10", "2");
    lineRow(header(kScarico), "A1", "3", "2");
    // Another article in depot 2, so that a fold that mixed up its keys would show.
    lineRow(header(kCarico, 2), "A2", "5", "1.5");
    sql(QStringLiteral("DELETE FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = %1").arg(load));
    lineRow(load, "A1", "8", "2");
    // Makes sure that there is something to fold; otherwise the comparisons after it would prove
    // nothing.
    EXPECT_GT(pendingChanges(), 0);
    // Read while the changes are still in the log, to be compared with the same views once they
    // are in the totals.
    const Figures a1 = depot("A1"), a1c = company("A1"), a2 = depot("A2", 2);
    EXPECT_EQ(a1, F("0", "8", "3", "16", "0", "0", "2"));
    fold();
    EXPECT_EQ(pendingChanges(), 0);
    EXPECT_EQ(depot("A1"), a1);
    EXPECT_EQ(company("A1"), a1c);
    EXPECT_EQ(depot("A2", 2), a2);
    // a save leaves its changes in the log, which the views count; the program's fold takes them
    save(kScarico, "1");
    // The save itself doesn't fold, so its unload of 1 is still waiting while the view already
    // shows 3 + 1 = 4.
    EXPECT_GT(pendingChanges(), 0);
    EXPECT_EQ(depot("A1").scar, dec("4"));
    EXPECT_TRUE(CDomainDocumento::ConsolidaGiacenze(&db()));
    EXPECT_EQ(pendingChanges(), 0);
    EXPECT_EQ(depot("A1").scar, dec("4"));
    // never inside a transaction of the connection
    lineRow(load, "A1", "1", "2");
    db().BeginTrans();
    // The call reports false and leaves the log alone when the connection has a transaction open.
    EXPECT_FALSE(CDomainDocumento::ConsolidaGiacenze(&db()));
    db().Rollback();
    // The line was written before the transaction began, so the rollback doesn't touch its change,
    // and the refused fold hasn't taken it.
    EXPECT_GT(pendingChanges(), 0);
}

TEST_F(StockSequence, AFoldLeavesUncommittedLinesToTheNextOne) {
    save(kCarico, "10");
    // A second connection with the same parameters, whose transaction stays open across the fold.
    CDatabase other;
    other.Open(params());
    other.BeginTrans();
    other.ExecuteSQL("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO, "
                     "DATA_DOCUMENTO, DATA_MOVIMENTO, NUMERO, ANNO) VALUES (5000, ?, ?, ?, ?, '2007-03-05', "
                     "'2007-03-05', 5000, 2007)",
                     {qlonglong(kScarico), qlonglong(m_company), qlonglong(m_site), qlonglong(m_site)});
    other.ExecuteSQL("INSERT INTO VOCI_DOCUMENTO_OPER (ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, PREZZO, "
                     "MOLTIPLICATORE_QTA, COEFFICIENTE_UM, ALIQUOTA_IVA, SCONTA_IVA) VALUES (5000, 'A', 'A1', "
                     "'4', '2', 1, '1', '22', 0)");
    // a change committed meanwhile, then the fold while the other transaction is open
    lineRow(header(kCarico), "A1", "1", "2");
    // Must neither wait for the open transaction nor fail because of it: the change committed
    // meanwhile is folded and the other stays where it is.
    fold();
    EXPECT_EQ(pendingChanges(), 0); // the uncommitted change is not seen
    // 10 + 1 loaded at 2 each; the unload of 4 isn't committed and so doesn't count yet.
    EXPECT_EQ(depot("A1"), F("0", "11", "0", "22", "0", "0", "2"));
    other.CommitTrans();
    other.Close();
    // Once committed, the unload counts from the log, even though a fold has already gone by.
    EXPECT_EQ(depot("A1"), F("0", "11", "4", "22", "0", "0", "2"));
    // The first fold takes the late change, the second finds nothing left. If a change could be
    // taken twice, the unloaded quantity would become 8.
    fold();
    fold();
    EXPECT_EQ(pendingChanges(), 0);
    EXPECT_EQ(depot("A1"), F("0", "11", "4", "22", "0", "0", "2"));
    EXPECT_EQ(company("A1"), F("0", "11", "4", "22", "0", "0", "2"));
}

TEST_F(StockSequence, TwoFoldsAtOnceAddEachChangeOnce) {
    lineRow(header(kCarico), "A1", "10", "2");
    lineRow(header(kScarico), "A1", "3", "2");
    // Taken before either fold; adding the changes twice would give 20 loaded and 6 unloaded.
    const Figures want = depot("A1");
    // the first fold holds the control row until it commits
    db().BeginTrans();
    // Runs inside the open transaction, so its work and its lock stay pending until CommitTrans.
    fold();
    std::atomic<bool> done{false}, failedSecond{false};
    // Opens its own connection inside the thread, as a Qt database connection must be used from
    // the thread that created it.
    std::thread second([&] {
        CDatabase conn;
        conn.Open(params());
        try {
            conn.BeginTrans();
            conn.ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE CONSOLIDA_GIACENZE"));
            conn.CommitTrans();
        } catch (const CDBException&) {
            failedSecond = true;
        }
        conn.Close();
        // Set last, after the connection is closed, so the main thread can take it as the sign
        // that the second fold is over.
        done = true;
    });
    // Gives the second thread time to connect and to reach the locked row before it is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(done); // waiting for the control row
    db().CommitTrans();
    // Events are handled while waiting, so anything the other thread posts to this one isn't held
    // up until the join.
    while (!done) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    second.join();
    EXPECT_FALSE(failedSecond); // it finds the row taken and does nothing
    EXPECT_EQ(pendingChanges(), 0);
    EXPECT_EQ(depot("A1"), want);
    // The changes of the article end in a single total row; a second one would mean that both
    // folds had written their own.
    EXPECT_EQ(number("SELECT COUNT(*) FROM MOVIMENTO_VOCE_SALDO WHERE ID_ARTICOLO = 'A1'"), 1);
    // and both run once more, one after the other
    fold();
    fold();
    EXPECT_EQ(depot("A1"), want);
}

// ---- Two workstations saving at once ----

TEST_F(StockBookkeeping, TwoConnectionsSavingTheSameArticlesAllCommitAndTheFiguresAddUp) {
    // Copied before the threads start; they read this copy and don't call the fixture.
    const CDatabaseParams where = params();
    // Shared by the threads and so atomic. The test's assertions on them run in the main thread
    // after the joins.
    std::atomic<int> failed{0}, finished{0};
    // What one workstation does: 200 random saves, edits and deletions of its own documents. The
    // two compete for the same five articles, not for the same documents.
    auto work = [&](unsigned seed) {
        CDatabase conn;
        conn.Open(where);
        // Each workstation has its own generator and seed, so its sequence of actions is fixed;
        // how the two interleave is not.
        std::mt19937 rnd(seed);
        const long causals[] = {kCarico, kScarico, kResoCliente, kResoFornitore};
        std::vector<std::unique_ptr<CDomainDocumentoMagazzino>> mine;
        for (int i = 0; i < 200; ++i) {
            // Six in ten are new documents, two edits and two deletions. While there is no
            // document left to change, a new one is made whatever the draw.
            const int op = int(rnd() % 10);
            bool ok = true;
            if (op < 6 || mine.empty()) {
                auto d = std::make_unique<CDomainDocumentoMagazzino>(&conn);
                d->SetCausale(causals[rnd() % 4]);
                d->Set_DATA_MOVIMENTO(QStringLiteral("05/03/2007"));
                const int lines = 1 + int(rnd() % 3);
                for (int k = 0; k < lines; ++k) {
                    CDomainVoceDocumentoMagazzino v(&conn);
                    v.Set_ID_ARTICOLO(QStringLiteral("A%1").arg(1 + rnd() % 5));
                    v.Set_QUANTITA(Decimal(long(1 + rnd() % 9)));
                    v.Set_PREZZO_PZ(Decimal(long(1 + rnd() % 5)));
                    v.Set_ID_IVA(QStringLiteral("22"), true);
                    d->Fwd_DETTAGLIO_Add(&v);
                }
                ok = d->DB_AddNew();
                mine.push_back(std::move(d));
            } else if (op < 8) {
                auto& d = mine[rnd() % mine.size()];
                // A document with several lines loses its first one; a document with one line gets
                // a new quantity instead, so that an edit doesn't leave it empty.
                if (d->Get_DETTAGLIO()->GetSize() > 1)
                    d->Ref_DETTAGLIO()->RemoveAt(0);
                else
                    d->Ref_DETTAGLIO()->RefAt(0)->Set_QUANTITA(Decimal(long(1 + rnd() % 9)));
                ok = d->DB_Edit();
            } else {
                const size_t at = rnd() % mine.size();
                ok = mine[at]->DB_Delete();
                // Dropped from the list, so that a later edit doesn't pick a deleted document.
                mine.erase(mine.begin() + long(at));
            }
            // A save that gives up because of the other workstation counts as a failure: the
            // conflicts have to be settled inside the save.
            if (!ok)
                ++failed;
        }
        // The documents were built on this connection, so they go before it is closed.
        mine.clear();
        conn.Close();
        ++finished;
    };
    // a third workstation folds the stock changes over and over meanwhile
    std::atomic<int> folds{0};
    std::thread folder([&] {
        CDatabase conn;
        conn.Open(where);
        // Keeps folding until both workstations are done, so folds fall between and during their
        // saves.
        while (finished < 2) {
            try {
                conn.BeginTrans();
                conn.ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE CONSOLIDA_GIACENZE"));
                conn.CommitTrans();
                ++folds;
            } catch (const CDBException&) {
                // A fold that loses a conflict is undone and tried again in the next round;
                // without the rollback the connection would stay in the failed transaction.
                if (conn.IsInTransaction())
                    conn.Rollback();
            }
        }
        conn.Close();
    });
    std::thread a(work, 7u), b(work, 11u);
    // The main thread keeps handling events instead of blocking in join, in case the workers'
    // saves have something delivered to it.
    while (finished < 2) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    a.join();
    b.join();
    // Joined last: its loop ends once both workstations have finished.
    folder.join();
    EXPECT_EQ(failed, 0) << m_messages.LastText().toStdString();
    // Without a single completed fold the run would not have tested folding against saving.
    EXPECT_GT(folds, 0);

    // the rule, worked here from the committed lines
    std::map<QString, Figures> sums;
    // The expected figures are worked from lines and causal flags alone, without the movement rows
    // or the log, so an error there can't hide in both sides of the comparison.
    QSqlQuery q(db().Connection());
    ASSERT_TRUE(q.exec("SELECT V.ID_ARTICOLO, V.QUANTITA, V.PREZZO, C.F_VALORE, C.F_QUANTITA, C.F_RESO_QUANTITA, "
                       "C.F_RESO_VALORE FROM VOCI_DOCUMENTO V JOIN DOCUMENTO D ON D.ID = V.ID_DOCUMENTO "
                       "JOIN CAUSALE C ON C.ID = D.ID_CAUSALE"));
    while (q.next()) {
        Figures& f = sums[q.value(0).toString()];
        const Decimal qty = dec(q.value(1).toString().toLatin1().constData());
        const Decimal v = qty * dec(q.value(2).toString().toLatin1().constData());
        const int fv = q.value(3).toInt(), fq = q.value(4).toInt(), rq = q.value(5).toInt(), rv = q.value(6).toInt();
        // The return flag is looked at first, then the quantity flag. A customer return of 5
        // lowers the unloaded quantity by 5, a supplier return of 5 lowers the loaded one.
        if (rq == 1)
            f.scar = f.scar - qty;
        else if (rq == -1)
            f.car = f.car - qty;
        else if (fq == 1)
            f.car = f.car + qty;
        else if (fq == -1)
            f.scar = f.scar + qty;
        // A load adds its value and a supplier return takes it away. Unloads and customer returns
        // match neither branch, so they leave the loaded value alone.
        if (fv == 1)
            f.val = f.val + v;
        else if (rv == -1)
            f.val = f.val - v;
    }
    // Stops here if nothing was left to compare, since the loops below would then pass without
    // checking anything.
    ASSERT_FALSE(sums.empty());
    for (auto& [art, f] : sums) {
        f.esi = f.ei + f.car - f.scar;
        const Decimal base = f.ei + f.car;
        // An article that was just unloaded or returned by customers has a base of 0 and an
        // average cost of 0; otherwise it is the value over the base at two decimals.
        f.cmp = base.IsZero() ? Decimal(0) : Rounded(f.val / base, 2);
        EXPECT_EQ(depot(art), f) << art.toStdString();
    }
    // and after the last fold
    fold();
    // With the workstations closed no transaction is open, so one fold has to empty the log.
    EXPECT_EQ(pendingChanges(), 0);
    for (const auto& [art, f] : sums)
        EXPECT_EQ(depot(art), f) << "folded " << art.toStdString();
    // the rebuild of the year gives the same figures
    sql("DELETE FROM MOVIMENTO_VOCE_DOCUMENTO");
    // The third check of the same sums: after the log and the totals, now the figures worked again
    // from the document lines.
    db().ExecuteSQL("EXECUTE PROCEDURE GENERA_GIACENZE(?, 2007)", {qlonglong(m_company)});
    for (const auto& [art, f] : sums)
        EXPECT_EQ(depot(art), f) << "rebuilt " << art.toStdString();
}

} // namespace

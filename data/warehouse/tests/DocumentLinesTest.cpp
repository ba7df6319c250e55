// Document lines: the line save through VOCI_DOCUMENTO_OPER, the receipt views and their
// exact fiscal total, the valuation rows, and the removal of a whole document.
#include "WarehouseFixture.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/Decimal.h"
#include "platform/testing/CTestDatabase.h"
#include "warehouse/CVOCE_DOCUMENTO_RIV_COMP.h"
#include "warehouse/CVociDocumentoOperSet.h"
#include "warehouse/CVociDocumentoScontrinoSet.h"
#include "warehouse/CVociDocumentoSet.h"
#include <gtest/gtest.h>
#include <vector>

using namespace warehouse_test;

namespace {

// The document under test. kDocument + 1 serves as a neighbour whose rows, or lack of them, show
// that a query or a save stays within its own document.
constexpr long kDocument = 100;

// Inserts a header with an explicit ID, so that lines can refer to it. The long values are cast to
// qlonglong because QVariant has no unambiguous constructor from long.
void Document(CDatabase& db, long id, long year = 2024) {
    db.ExecuteSQL("INSERT INTO DOCUMENTO (ID, ANNO, SCONTO_EXTRA) VALUES (?, ?, '5')",
                  {qlonglong(id), qlonglong(year)});
}

// A line as the document holds it: its key (0 for a new line; k < 0 for the key the -k-th line
// of the first save received), description, line number (-1: none) and lot (0: none).
struct LineIn {
    long key;
    const char* description;
    long row;
    long lot;
};

// The line save of the warehouse document: on a changed document the markers are cleared
// first and the lines still unmarked are deleted last; each line is looked up by its key and
// edited, or added, with the header and causal columns the view carries.
void SaveLines(CDatabase& db, long document, const std::vector<LineIn>& lines, const QList<long>& firstKeys,
               bool changed) {
    if (changed)
        db.ExecuteSQL(
            QStringLiteral("UPDATE VOCI_DOCUMENTO SET MARCATORE = 0 WHERE ID_DOCUMENTO = %1").arg(document));
    CVociDocumentoOperSet rs(&db);
    // No row is expected to have this key, so the recordset opens empty. It still has to be open
    // before AddNew, and new lines never trigger a lookup of their own.
    rs.m_strFilter = "ID = -1";
    rs.Open();
    for (const LineIn& l : lines) {
        // Key -3 reads index 2, the third line of the first save. An index outside the list yields
        // 0 from value(), and the line is then treated as new.
        const long key = l.key < 0 ? firstKeys.value(-l.key - 1) : l.key;
        bool found = false;
        if (key > 0) {
            // The document is part of the lookup, so a key that belongs to another document counts
            // as not found and leads to an added line instead of an edit of the other document's
            // row.
            rs.m_strFilter = QStringLiteral("(ID = %1) AND (ID_DOCUMENTO = %2) ").arg(key).arg(document);
            rs.Requery();
            // A positive key is no proof that the row still exists. When it was deleted in the
            // meantime the set is empty, and the line is added again under a new key.
            found = !rs.IsEOF();
        }
        if (found)
            rs.Edit();
        else
            rs.AddNew();
        rs.m_TIPO = "A";
        rs.m_DESCRIZIONE = QString::fromUtf8(l.description);
        // Quantity, price and coefficient are passed as text. The test later compares the price as
        // the string "10.50", so its trailing zero has to survive the round trip.
        rs.m_QUANTITA = "2";
        rs.m_PREZZO = "10.50";
        rs.m_MOLTIPLICATORE_QTA = 1;
        rs.m_COEFFICIENTE_UM = "1.0000";
        if (l.row < 0)
            rs.SetFieldNull(&rs.m_NRIGA);
        else
            rs.m_NRIGA = l.row;
        // Year and number identify a lot together, so both are set to null or both are filled. The
        // year 2024 matches the lot row that the test inserts.
        if (l.lot < 1) {
            rs.SetFieldNull(&rs.m_LOTTO_ANNO);
            rs.SetFieldNull(&rs.m_LOTTO_NUMERO);
        } else {
            rs.m_LOTTO_ANNO = 2024;
            rs.m_LOTTO_NUMERO = l.lot;
        }
        // The header and causal columns: accepted, never written to the header.
        rs.m_SCONTO_EXTRA = "5";
        rs.m_ID_DOCUMENTO = document;
        // These values differ on purpose from the stored header, which has year 2024 and no
        // company. Had the view passed them on, the header checks at the end of the test would
        // fail.
        rs.m_D_ANNO = 1999;
        rs.m_D_ID_SOCIETA = 77;
        rs.m_C_F_VALORE = -1;
        rs.m_C_F_QUANTITA = -1;
        rs.m_C_F_LISTINO = 1;
        // Protects this line from the delete below, whether it was edited or added.
        rs.m_MARCATORE = 1;
        rs.Update();
    }
    rs.Close();
    if (changed)
        db.ExecuteSQL(
            QStringLiteral("DELETE FROM VOCI_DOCUMENTO_OPER WHERE (ID_DOCUMENTO = %1) AND (MARCATORE = 0)")
                .arg(document));
}

// One line as it should read back after the last save. A null line number is described twice: row
// holds the 0 that the member reads, and rowNull tells it apart from a stored 0.
struct LineOut {
    const char* description;
    long row;
    bool rowNull;
    bool lotNull;
    int sameKeyAs; // 1-based line of the first save whose key it keeps; 0: a new key
};

struct LineSaveCase {
    const char* name;
    std::vector<LineIn> first;
    bool firstRowGone;          // the row of the first line is deleted before the second save
    std::vector<LineIn> second; // empty: no second save
    std::vector<LineOut> expected;
};

const LineSaveCase kLineSaves[] = {
    {"NewDocumentMarksEveryLine",
     {{0, "uno", 1, 0}, {0, "due", 2, 0}, {0, "tre", 3, 0}},
     false,
     {},
     {{"uno", 1, false, true, 1}, {"due", 2, false, true, 2}, {"tre", 3, false, true, 3}}},
    {"ChangedDocumentLosesExactlyTheRemovedLine",
     {{0, "uno", 1, 0}, {0, "due", 2, 0}, {0, "tre", 3, 0}},
     false,
     {{-1, "uno cambiato", 1, 0}, {-3, "tre", 2, 0}},
     {{"uno cambiato", 1, false, true, 1}, {"tre", 2, false, true, 3}}},
    {"ChangedDocumentAddsANewLine",
     {{0, "uno", 1, 0}},
     false,
     {{-1, "uno", 1, 0}, {0, "nuova", 2, 0}},
     {{"uno", 1, false, true, 1}, {"nuova", 2, false, true, 0}}},
    {"ALineWhoseRowHasGoneIsAddedAgain",
     {{0, "uno", 1, 0}, {0, "due", 2, 0}},
     true,
     {{-1, "uno", 1, 0}, {-2, "due", 2, 0}},
     {{"uno", 1, false, true, 0}, {"due", 2, false, true, 2}}},
    {"NullLineNumberReadsZero",
     {{0, "senza numero", -1, 0}},
     false,
     {},
     {{"senza numero", 0, true, true, 1}}},
    {"NoLotStoresNull",
     {{0, "lotto", 1, 7}, {0, "senza lotto", 2, 0}},
     false,
     {},
     {{"lotto", 1, false, false, 1}, {"senza lotto", 2, false, true, 2}}},
};

class LineSave : public ::testing::TestWithParam<LineSaveCase> {};

TEST_P(LineSave, ThroughTheOperViewReachesTheLineTable) {
    const LineSaveCase& c = GetParam();
    CTestDatabase test;
    CDatabase& db = test.db();
    Document(db, kDocument);
    Document(db, kDocument + 1);
    db.ExecuteSQL("INSERT INTO LOTTO (ANNO, NUMERO) VALUES (2024, 7)"); // the lot a line names
    // Saved first and left alone afterwards. The later saves of kDocument clear markers and delete
    // lines, and this row must survive both.
    SaveLines(db, kDocument + 1, {{0, "altro documento", 1, 0}}, {}, false);

    SaveLines(db, kDocument, c.first, {}, false);
    QList<long> firstKeys;
    {
        CVociDocumentoSet rs(&db);
        rs.m_strFilter = QStringLiteral("ID_DOCUMENTO = %1").arg(kDocument);
        // Positions in firstKeys stand for positions in the first save, which relies on generated
        // keys rising in the order of insertion.
        rs.m_strSort = "ID";
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext())
            firstKeys << rs.m_ID;
    }
    // Stops the test here on a mismatch, because the code below indexes firstKeys directly.
    ASSERT_EQ(firstKeys.size(), static_cast<qsizetype>(c.first.size()));
    // Deletes the row behind the test's back, so the second save arrives with a key that no longer
    // finds anything.
    if (c.firstRowGone)
        db.ExecuteSQL(QStringLiteral("DELETE FROM VOCI_DOCUMENTO WHERE ID = %1").arg(firstKeys[0]));
    if (!c.second.empty())
        SaveLines(db, kDocument, c.second, firstKeys, true);

    CVociDocumentoSet rs(&db);
    rs.m_strFilter = QStringLiteral("ID_DOCUMENTO = %1").arg(kDocument);
    rs.m_strSort = "NRIGA, ID";
    rs.Open();
    for (const LineOut& e : c.expected) {
        ASSERT_FALSE(rs.IsEOF()) << e.description;
        EXPECT_EQ(rs.m_DESCRIZIONE, QString::fromUtf8(e.description));
        EXPECT_EQ(rs.m_NRIGA, e.row) << e.description;
        EXPECT_EQ(bool(rs.IsFieldNull(&rs.m_NRIGA)), e.rowNull) << e.description;
        // Holds after a second save too: a surviving line was marked again by that save, and those
        // left at 0 were deleted.
        EXPECT_EQ(rs.m_MARCATORE, 1) << e.description;
        EXPECT_EQ(rs.m_PREZZO, "10.50") << e.description;
        EXPECT_EQ(rs.m_SCONTO_EXTRA, "5") << e.description;
        EXPECT_EQ(bool(rs.IsFieldNull(&rs.m_LOTTO_ANNO)), e.lotNull) << e.description;
        EXPECT_EQ(bool(rs.IsFieldNull(&rs.m_LOTTO_NUMERO)), e.lotNull) << e.description;
        // A kept key proves the row was edited in place. A key outside firstKeys proves that a row
        // was inserted.
        if (e.sameKeyAs > 0)
            EXPECT_EQ(rs.m_ID, firstKeys[e.sameKeyAs - 1]) << e.description;
        else
            EXPECT_FALSE(firstKeys.contains(rs.m_ID)) << e.description;
        rs.MoveNext();
    }
    // The loop checks only as many rows as are expected, so this is what catches a removed line
    // that was left behind or a line stored twice.
    EXPECT_TRUE(rs.IsEOF());
    // The other document and the header columns carried by the view are untouched.
    EXPECT_EQ(
        Count(db, QStringLiteral("SELECT ID FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = %1").arg(kDocument + 1)),
        1);
    EXPECT_EQ(Scalar(db, QStringLiteral("SELECT ANNO FROM DOCUMENTO WHERE ID = %1").arg(kDocument)).toInt(),
              2024);
    EXPECT_TRUE(
        Scalar(db, QStringLiteral("SELECT ID_SOCIETA FROM DOCUMENTO WHERE ID = %1").arg(kDocument)).isNull());
}

// Each case name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(All, LineSave, ::testing::ValuesIn(kLineSaves),
                         [](const ::testing::TestParamInfo<LineSaveCase>& info) {
                             return std::string(info.param.name);
                         });

// The lines of a sale as the fiscal printers read them.
TEST(Receipt, FiscalLinesAndAnExactTotal) {
    CTestDatabase test;
    CDatabase& db = test.db();
    // UPDATE OR INSERT copes with rate codes that the new database may already hold. PANE is given
    // 22 % while its department R1 has 10 %, a mismatch the department checks below depend on.
    // BUSTA is flagged as not printed on the receipt.
    Execute(
        db,
        {
            "UPDATE OR INSERT INTO IVA (CODICE, ALIQUOTA, CODICE_CASSA) VALUES ('22', '22.00', 1)",
            "UPDATE OR INSERT INTO IVA (CODICE, ALIQUOTA, CODICE_CASSA) VALUES ('10', '10.00', 2)",
            "INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('R1', 'Alimentari', '10')",
            "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, ID_REPARTO) VALUES ('PANE', 'Pane', '22', 'R1')",
            "INSERT INTO ARTICOLO (ID, DESCRIZIONE, F_STAMPA_IN_SCONTRINO) VALUES ('BUSTA', 'Busta', 0)",
        });
    Document(db, kDocument);
    Document(db, kDocument + 1);
    // Three lines make up the total: 3 × 0.10 + 1 × 0.20 + 2 × 0.35 = 1.20. BUSTA belongs to the
    // non-fiscal view, the "R" line to neither view, and the quantity "tre" is not a number. The
    // third line has no article but still counts as fiscal.
    const struct {
        const char* type;
        const char* article;
        const char* quantity;
        const char* price;
    } lines[] = {
        {"A", "PANE", "3", "0.10"},  {"A", "PANE", "1", "0.20"},   {"A", nullptr, "2", "0.35"},
        {"A", "BUSTA", "1", "0.05"}, {"R", nullptr, "1", "99.00"}, {"A", "PANE", "tre", "1.00"},
    };
    // The last line's quantity was stored before number texts were checked on write.
    NumberTextChecks(db, false);
    for (const auto& l : lines)
        db.ExecuteSQL("INSERT INTO VOCI_DOCUMENTO (ID_DOCUMENTO, TIPO, ID_ARTICOLO, QUANTITA, PREZZO_IVATO) "
                      "VALUES (?, ?, ?, ?, ?)",
                      {qlonglong(kDocument), QString(l.type),
                       l.article ? QVariant(QString(l.article)) : QVariant(), QString(l.quantity),
                       QString(l.price)});
    // Switched back on once the rows are in, so only these inserts bypass the checks. The stored
    // "tre" stays for the views to deal with.
    NumberTextChecks(db, true);

    CODBCRecordset total(&db);
    total.Open(
        QStringLiteral("SELECT SUM(QUANTITA * PREZZO_IVATO) AS TOTALE FROM VOCI_DOCUMENTO_SCONTRINO WHERE "
                       "ID_DOCUMENTO = %1")
            .arg(kDocument)
            .toUtf8()
            .constData(),
        CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    ASSERT_FALSE(total.IsEOF());
    const QString text = total.Field("TOTALE").AsString();
    // Compared as decimals, so a different number of trailing zeros does not matter but any
    // rounding error does: in binary doubles 3 × 0.10 already gives 0.30000000000000004. The "tre"
    // line reads as null, and SUM skips nulls.
    EXPECT_TRUE(Decimal(text, 127) == Decimal(QStringLiteral("1.20"), 127)) << text.toStdString();
    // The total must also be plain digits, without exponent notation.
    EXPECT_FALSE(text.contains('e', Qt::CaseInsensitive)) << text.toStdString();

    // The suffix selects the view: empty for the fiscal lines, "_NOFISC" for the others. COUNT
    // returns one row even for a document without lines, so the field can be read without an
    // end-of-set check.
    auto count = [&db](const char* suffix, long document) {
        CODBCRecordset rs(&db);
        rs.Open(QStringLiteral(
                    "SELECT COUNT(1) AS NUMERO FROM VOCI_DOCUMENTO_SCONTRINO%1 WHERE ID_DOCUMENTO = %2")
                    .arg(QString::fromLatin1(suffix))
                    .arg(document)
                    .toUtf8()
                    .constData(),
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        return rs.Field("NUMERO").AsLong();
    };
    // The two PANE lines with numeric quantities, the line without an article and the "tre" line.
    // An unreadable quantity does not remove a line from the view.
    EXPECT_EQ(count("", kDocument), 4);
    EXPECT_EQ(count("_NOFISC", kDocument), 1);
    EXPECT_EQ(count("", kDocument + 1), 0);
    EXPECT_EQ(count("_NOFISC", kDocument + 1), 0);

    CVociDocumentoScontrinoSet rs(&db);
    rs.m_strFilter = QStringLiteral("ID_DOCUMENTO = %1 AND ID_ARTICOLO = 'PANE'").arg(kDocument);
    rs.m_strSort = "ID";
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_TRUE(Decimal(rs.m_QUANTITA, 127) == Decimal(3L));
    // The bread's department R1 is bound to 10 %, the bread sold at 22 %: the line goes to the
    // department of its own rate, the one a new database binds to 22 % (1, till code 1).
    EXPECT_EQ(rs.m_ID_REPARTO, "1");
    // Using the article's own department R1 would give 2 here, the till code of the 10 % rate.
    EXPECT_EQ(rs.m_CODICE_CASSA_IVA_REPARTO, 1);
    EXPECT_EQ(rs.m_CODICE_CASSA_IVA_ARTICOLO, 1);
    EXPECT_EQ(rs.m_F_STAMPA_IN_SCONTRINO, 1);
    // Sorted by ID, the last PANE line is the one stored with "tre". Its quantity comes back as
    // null instead of making the read fail.
    rs.MoveLast();
    EXPECT_TRUE(rs.IsFieldNull(&rs.m_QUANTITA)) << "a quantity that is not a number";
}

void Valuation(CDatabase& db, long line) {
    db.ExecuteSQL(
        "INSERT INTO VOCE_DOCUMENTO_RIVALUTAZIONE (ID_VOCE_DOCUMENTO, PREZZO_EURO, PREZZO_COMPLETO) "
        "VALUES (?, '10.00', '12.50')",
        {qlonglong(line)});
}

// Inserts the line and returns the given ID, so that the call can be nested in Valuation(). The
// argument is evaluated first, so the line exists before its valuation row refers to it.
long lineId(CDatabase& db, long document, long id) {
    db.ExecuteSQL("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, DESCRIZIONE) VALUES (?, ?, 'riga')",
                  {qlonglong(id), qlonglong(document)});
    return id;
}

TEST(Valuation, DeletingThroughTheViewRemovesTheDocumentsRowsOnly) {
    CTestDatabase test;
    CDatabase& db = test.db();
    Document(db, 1);
    Document(db, 2);
    Valuation(db, lineId(db, 1, 11));
    Valuation(db, lineId(db, 1, 12));
    Valuation(db, lineId(db, 2, 21));

    // The valuation table is filled without a document number, so the view has to find it through
    // the line. Rows 11 and 12 should go and row 21 should stay.
    db.ExecuteSQL("DELETE FROM VOCE_DOCUMENTO_RIV_COMP WHERE ID_DOCUMENTO = 1");
    CVOCE_DOCUMENTO_RIV_COMP rs(&db);
    // With this order a leftover row 11 or 12 would come first and fail the checks on document 2.
    rs.m_strSort = "ID_VOCE_DOCUMENTO";
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_ID_DOCUMENTO, 2);
    EXPECT_EQ(rs.m_ID_VOCE_DOCUMENTO, 21);
    EXPECT_EQ(rs.m_PREZZO_COMPLETO, "12.50");
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(Count(db, "SELECT ID FROM VOCI_DOCUMENTO"), 3) << "the lines stay";
}

// Two documents that refer to each other: removing one takes all of it and only the links of
// the other.
TEST(RemoveDocument, TakesTheWholeDocumentAndNothingOfAnother) {
    CTestDatabase test;
    CDatabase& db = test.db();
    // Line IDs are built from the document: 11 and 12 for document 1, 21 and 22 for document 2.
    // Only the first line of each gets a valuation row.
    for (long d : {1, 2}) {
        Document(db, d);
        Valuation(db, lineId(db, d, 10 * d + 1));
        lineId(db, d, 10 * d + 2);
        db.ExecuteSQL("INSERT INTO IVA_DOCUMENTO (ID_DOCUMENTO, ID_IVA, TOTALE_IVA) VALUES (?, '22', '2.20')",
                      {qlonglong(d)});
    }
    db.ExecuteSQL("INSERT INTO DOC_REFERENZIA_DOCS (ID_DOCUMENTO, ID_DOCUMENTO_REF) VALUES (1, 2)");
    db.ExecuteSQL("INSERT INTO DOC_REFERENZIA_DOCS (ID_DOCUMENTO, ID_DOCUMENTO_REF) VALUES (2, 1)");
    // Document 3 names document 1 as its generator. It must outlive the removal, with that
    // reference set to null.
    db.ExecuteSQL("INSERT INTO DOCUMENTO (ID, ID_DOCUMENTO_GENERATORE) VALUES (3, 1)");

    // The ODBC call escape, which the driver translates into the database's own procedure call.
    db.ExecuteSQL(QStringLiteral("{call ELIMINA_DOCUMENTO(%1)}").arg(1));

    // The count on DOC_REFERENZIA_DOCS has no filter because both links must go, including the one
    // that starts from document 2. The rows for document 2 show that its header, both lines, tax
    // row and valuation remain.
    const struct {
        const char* sql;
        int rows;
    } after[] = {
        {"SELECT ID FROM DOCUMENTO WHERE ID = 1", 0},
        {"SELECT ID FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = 1", 0},
        {"SELECT ID_DOCUMENTO FROM IVA_DOCUMENTO WHERE ID_DOCUMENTO = 1", 0},
        {"SELECT ID_VOCE_DOCUMENTO FROM VOCE_DOCUMENTO_RIVALUTAZIONE WHERE ID_VOCE_DOCUMENTO = 11", 0},
        {"SELECT ID_DOCUMENTO FROM DOC_REFERENZIA_DOCS", 0},
        {"SELECT ID FROM DOCUMENTO WHERE ID = 2", 1},
        {"SELECT ID FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = 2", 2},
        {"SELECT ID_DOCUMENTO FROM IVA_DOCUMENTO WHERE ID_DOCUMENTO = 2", 1},
        {"SELECT ID_VOCE_DOCUMENTO FROM VOCE_DOCUMENTO_RIVALUTAZIONE WHERE ID_VOCE_DOCUMENTO = 21", 1},
        {"SELECT ID FROM DOCUMENTO WHERE ID = 3 AND ID_DOCUMENTO_GENERATORE IS NULL", 1},
    };
    for (const auto& a : after)
        EXPECT_EQ(Count(db, QString::fromLatin1(a.sql)), a.rows) << a.sql;
}

} // namespace

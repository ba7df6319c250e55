// Lots (the picker's condition, start values, one number one lot), sizes and garments with
// their database-given row numbers, the EAN generator, the fashion line save through its
// writable view and the removal of a fashion document.
#include "WarehouseFixture.h"
#include "dblib/CProcedureId.h"
#include "platform/CDBException.h"
#include "platform/testing/CTestDatabase.h"
#include "warehouse/CCapoSet.h"
#include "warehouse/CLottoCompletoSet.h"
#include "warehouse/CLottoSet.h"
#include "warehouse/CTagliaSet.h"
#include "warehouse/CVociDocumentoModaLoadSet.h"
#include "warehouse/CVociDocumentoModaOperSet.h"
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace warehouse_test;

namespace {

// The lot picker lists the lots of an article that still hold stock.
struct LotCase {
    // Quantities are given as texts, the way they are inserted; offered says whether the picker
    // must list the lot.
    const char* loaded;
    const char* unloaded;
    bool offered;
};

// Compared as texts, "9" is greater than "10" and "99.99" greater than "100", so the first, second
// and fifth cases would come out reversed. Equal quantities mean that nothing is left, and a lot
// with 0 loaded and an empty unloaded text is not offered either.
const LotCase kLots[] = {
    {"10", "9", true},    {"9", "10", false},     {"10", "10", false},
    {"10.5", "10", true}, {"100", "99.99", true}, {"0", "", false},
};

TEST(Lots, ThePickerComparesQuantitiesAsNumbers) {
    CTestDatabase test;
    CDatabase& db = test.db();
    db.ExecuteSQL("INSERT INTO ARTICOLO (ID) VALUES ('A')");
    db.ExecuteSQL("INSERT INTO ARTICOLO (ID) VALUES ('B')");
    QList<long> expected;
    // The lot number is the position in the table plus one, so the expected numbers are 1, 4 and
    // 5.
    for (int i = 0; i < int(std::size(kLots)); ++i) {
        db.ExecuteSQL("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO, QUANTITA_CARICATA, QUANTITA_SCARICATA) "
                      "VALUES (2024, ?, 'A', ?, ?)",
                      {i + 1, QString::fromLatin1(kLots[i].loaded), QString::fromLatin1(kLots[i].unloaded)});
        if (kLots[i].offered)
            expected << i + 1;
    }
    // This lot has stock but belongs to article B; it would show up as 99 if the article part of
    // the filter were lost.
    db.ExecuteSQL(
        "INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO, QUANTITA_CARICATA) VALUES (2024, 99, 'B', '5')");
    CLottoCompletoSet rs(&db);
    // The comparison is written without any cast, so the view itself must deliver both columns as
    // numbers.
    rs.m_strFilter =
        QStringLiteral(" ( ARTICOLO_ID = '%1' ) AND ( QUANTITA_CARICATA > QUANTITA_SCARICATA ) ").arg("A");
    rs.m_strSort = "ANNO,NUMERO";
    rs.Open();
    QList<long> offered;
    for (; !rs.IsEOF(); rs.MoveNext())
        offered << rs.m_NUMERO;
    EXPECT_EQ(offered, expected);
}

TEST(Lots, QuantitiesStartAtZero) {
    CTestDatabase test;
    CLottoSet lot(&test.db());
    CLottoCompletoSet full(&test.db());
    // The checks stand before the Open: the first pass sees the values given by the constructor,
    // the second those left by an Open that found no row. Both must be "0", not an empty text.
    for (int open = 0; open < 2; ++open) {
        EXPECT_EQ(lot.m_QUANTITA_CARICATA, "0");
        EXPECT_EQ(lot.m_QUANTITA_SCARICATA, "0");
        EXPECT_EQ(full.m_QUANTITA_CARICATA, "0");
        EXPECT_EQ(full.m_QUANTITA_SCARICATA, "0");
        lot.m_strFilter = "(ANNO = -1) AND (NUMERO = -1)";
        lot.Open();
        full.m_strFilter = "(ANNO = -1) AND (NUMERO = -1)";
        full.Open();
    }
}

// Two takers of the next number: lots (per year) and container movements (per causal and
// year) each read the highest number and add one inside their transaction; the second to
// save fails instead of making a duplicate.
struct TakerCase {
    const char* what;
    // The highest number so far, read within the same year, or the same causal and year, that the
    // insert below writes to.
    const char* next;
    // The single placeholder takes the number worked out by the test.
    const char* insert;
    // Selects the rows stored in that range; after both takers are done there must be one.
    const char* count;
};

const TakerCase kTakers[] = {
    {"lots", "SELECT MAX(NUMERO) AS NUMERO FROM LOTTO WHERE (ANNO = 2024)",
     "INSERT INTO LOTTO (ANNO, NUMERO) VALUES (2024, ?)", "SELECT NUMERO FROM LOTTO WHERE ANNO = 2024"},
    {"container movements",
     "SELECT MAX(NUMERO) AS MAX_NUMERO FROM DOCUMENTO_VUOTO WHERE ID_CAUSALE_VUOTO = 1 AND ANNO = 2024",
     "INSERT INTO DOCUMENTO_VUOTO (ID_CAUSALE_VUOTO, ANNO, NUMERO) VALUES (1, 2024, ?)",
     "SELECT ID FROM DOCUMENTO_VUOTO WHERE ID_CAUSALE_VUOTO = 1 AND ANNO = 2024"},
};

// GoogleTest uses this to print the parameter in its messages; without it the struct would be
// shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const TakerCase& c) {
    return os << c.what;
}

class TwoTakers : public ::testing::TestWithParam<TakerCase> {};

// Two threads run the same read, add one, insert and commit, with pauses that make them overlap.
// Which one wins is left open; the test asks only for one commit, one refusal and one stored row.
TEST_P(TwoTakers, OneNumberIsSavedOnce) {
    const TakerCase& c = GetParam();
    CTestDatabase test;
    // Needed by the container movements, which refer to causal 1; the lots do not use it.
    test.db().ExecuteSQL("INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE) VALUES (1, 'Carico')");
    // Both threads may count at the same time, hence atomics.
    std::atomic<int> committed{0}, refused{0};
    auto take = [&](int delayMs) {
        // Each taker opens a connection of its own to the test database. On a shared one there
        // would be no two transactions to compete.
        CDatabase db;
        db.Open(test.Params());
        db.BeginTrans();
        try {
            // With no rows yet MAX is NULL and toInt makes it 0, so both takers try number 1.
            const long next = Scalar(db, QString::fromLatin1(c.next)).toInt() + 1;
            // Gives the other thread time to read the same highest number before either inserts;
            // without the pause one could finish first and the other would simply take number 2.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            db.ExecuteSQL(QString::fromLatin1(c.insert), {qlonglong(next)});
            // One taker holds its inserted row uncommitted for 300 ms while the other goes
            // straight on. The refusal may come at the insert or at the commit, and the try block
            // covers both.
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            db.CommitTrans();
            ++committed;
        } catch (const CDBException&) {
            // Ends the refused transaction before the connection is closed, so that nothing of it
            // stays behind.
            db.Rollback();
            ++refused;
        }
        db.Close();
    };
    std::thread a(take, 300), b(take, 0);
    // Both threads use the test database and the local counters by reference, so they must end
    // before the counters are read and the test returns.
    a.join();
    b.join();
    EXPECT_EQ(committed, 1) << c.what;
    EXPECT_EQ(refused, 1) << c.what;
    EXPECT_EQ(Count(test.db(), QString::fromLatin1(c.count)), 1) << c.what;
}

// GoogleTest accepts only letters, digits and underscores in these names, so a text with a space
// such as "container movements" goes through NameOf.
INSTANTIATE_TEST_SUITE_P(All, TwoTakers, ::testing::ValuesIn(kTakers),
                         [](const ::testing::TestParamInfo<TakerCase>& info) {
                             return NameOf(info.param.what);
                         });

// One size code in two scales is two sizes: the size form changes only the one of its
// scale. Sizes and garments are added without RN; the database gives it, and the screens
// find the row again by it.
TEST(Sizes, OneCodeInTwoScalesAndRowNumbersFromTheDatabase) {
    CTestDatabase test;
    CDatabase& db = test.db();
    Execute(db, {"INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('IT', 'Italiana')",
                 "INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('US', 'Americana')",
                 "INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('NE', 'Nero')",
                 "INSERT INTO ARTICOLO (ID) VALUES ('G1')"});
    {
        CTagliaSet rs(&db);
        // No size lacks a code, so the set opens empty and is used only for adding.
        rs.m_strFilter = "ID IS NULL";
        rs.Open();
        for (const char* scale : {"IT", "US"}) {
            rs.AddNew();
            rs.m_ID = "M";
            rs.m_ID_SCALA_TAGLIA = scale;
            ASSERT_NO_THROW(rs.Update());
        }
    }
    // Both rows with the code M must exist and have a number, although the code above never set
    // RN.
    EXPECT_EQ(Count(db, "SELECT RN FROM TAGLIA WHERE ID = 'M' AND RN IS NOT NULL"), 2);
    const long rnUs = Scalar(db, "SELECT RN FROM TAGLIA WHERE ID_SCALA_TAGLIA = 'US'").toInt();
    {
        CTagliaSet rs(&db);
        // The code M would match both rows; the row number picks out the one of scale US.
        rs.m_strFilter = QStringLiteral("RN = %1").arg(rnUs);
        rs.Open();
        ASSERT_FALSE(rs.IsEOF());
        rs.Edit();
        rs.m_ID = "L";
        rs.Update();
    }
    // The size of the other scale must still be M; an update that went by the code alone would
    // have changed both.
    EXPECT_EQ(Scalar(db, "SELECT ID FROM TAGLIA WHERE ID_SCALA_TAGLIA = 'IT'").toString(), "M");
    EXPECT_EQ(Scalar(db, "SELECT ID FROM TAGLIA WHERE ID_SCALA_TAGLIA = 'US'").toString(), "L");

    // Garments: added without RN, each gets its own; the EAN generator's numbers rise.
    {
        CCapoSet rs(&db);
        rs.m_strFilter = "ID_ARTICOLO IS NULL";
        rs.Open();
        for (const char* scale : {"IT", "US"}) {
            rs.AddNew();
            rs.m_ID_ARTICOLO = "G1";
            rs.m_ID_SCALA_TAGLIA = scale;
            // After the edit above the stored sizes are M in IT and L in US, so each garment names
            // a pair that exists.
            rs.m_ID_TAGLIA = QString::fromLatin1(scale) == "IT" ? "M" : "L";
            rs.m_ID_COLORE = "NE";
            ASSERT_NO_THROW(rs.Update());
        }
    }
    // DISTINCT makes this fail if both garments were given the same number.
    EXPECT_EQ(Count(db, "SELECT DISTINCT RN FROM CAPO WHERE RN IS NOT NULL"), 2);
    CProcedureId ean(&db);
    ean.Open(QStringLiteral("GET_CODICE_EAN"));
    // Kept in a variable because the second Open puts the next number into the same member.
    const long first = ean.m_ID;
    ean.Close();
    ean.Open(QStringLiteral("GET_CODICE_EAN"));
    // The second number only has to be greater; gaps between the numbers are allowed.
    EXPECT_GT(ean.m_ID, first);
}

// The fashion line save: new document (every line added, marker 1), then a change that
// keeps the first line with another colour, drops the second and adds one without fashion
// attributes; the lines left unmarked go from both tables.
TEST(FashionLines, SaveThroughTheWritableViewAndRemoveTheDocument) {
    CTestDatabase test;
    CDatabase& db = test.db();
    Causal(db, 300);
    const long doc = SaveDocument(db, Numbered(300, 1));
    // A second document that is never changed; its line shows that the save and the removal touch
    // only their own document.
    const long other = SaveDocument(db, Numbered(300, 2));
    struct Line {
        long key; // 0: new
        const char* description;
        const char* colour; // nullptr: no fashion attributes
    };
    // The order is what makes the save work: a change first sets the marker of the stored lines to
    // 0, then writes each line of the list with marker 1, and last deletes what still has 0. A new
    // document has no old lines, so it skips the first and last steps.
    auto save = [&](long document, const QList<Line>& lines, bool change) {
        // The last save left the old lines at marker 1; without this reset a dropped line would
        // never be found by the delete.
        if (change)
            db.ExecuteSQL(QStringLiteral("UPDATE VOCI_DOCUMENTO SET MARCATORE = 0 WHERE ID_DOCUMENTO = %1")
                              .arg(document));
        CVociDocumentoModaOperSet rs(&db);
        rs.m_strFilter = "ID = -1";
        rs.Open();
        int row = 0;
        for (const Line& l : lines) {
            bool found = false;
            // A line with a key is looked up together with its document, so a key of another
            // document is not edited. If nothing is found, it is added as new.
            if (l.key) {
                rs.m_strFilter = QStringLiteral("(ID = %1) AND (ID_DOCUMENTO = %2)").arg(l.key).arg(document);
                rs.Requery();
                found = !rs.IsEOF();
            }
            if (found)
                rs.Edit();
            else
                rs.AddNew();
            rs.m_ID_DOCUMENTO = document;
            rs.m_TIPO = "A";
            rs.m_ID_ARTICOLO = "G1";
            rs.m_DESCRIZIONE = QString::fromLatin1(l.description);
            rs.m_QUANTITA = "1";
            // Rows are numbered again from 1 in list order at each save, so dropped lines leave no
            // gap.
            rs.m_NRIGA = ++row;
            rs.m_MARCATORE = 1;
            if (l.colour) {
                rs.m_ID_SCALA_TAGLIA = "IT";
                rs.m_ID_TAGLIA = "M";
                rs.m_ID_COLORE = QString::fromLatin1(l.colour);
            } else {
                // Sets the three attributes to NULL explicitly, as this set is reused from line to
                // line. A line without them must get no row in VOCI_DOCUMENTO_MODA.
                rs.SetFieldNull(&rs.m_ID_SCALA_TAGLIA);
                rs.SetFieldNull(&rs.m_ID_TAGLIA);
                rs.SetFieldNull(&rs.m_ID_COLORE);
            }
            // A value that would show if it reached the header; the year is checked to be still
            // 2024 further down.
            rs.m_D_ANNO = 1999; // the header's columns are read only
            ASSERT_NO_THROW(rs.Update()) << l.description;
        }
        // Deletes through the view, not the base table, so that the fashion row goes together with
        // the line. It must come after the loop, once the kept lines have their marker back at 1.
        if (change)
            db.ExecuteSQL(
                QStringLiteral(
                    "DELETE FROM VOCI_DOCUMENTO_MODA_OPER WHERE (ID_DOCUMENTO = %1) AND (MARCATORE = 0)")
                    .arg(document));
    };
    // Reads the lines back through the loading view as "description/size/colour" along with their
    // keys. Missing attributes read as empty, so a plain line ends in "//".
    auto lines = [&](long document) {
        CVociDocumentoModaLoadSet rs(&db);
        rs.m_strFilter = QStringLiteral("ID_DOCUMENTO = %1").arg(document);
        rs.m_strSort = "NRIGA, ID";
        rs.Open();
        QStringList out;
        QList<long> keys;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            out << rs.m_DESCRIZIONE + "/" + rs.m_ID_TAGLIA + "/" + rs.m_ID_COLORE;
            keys << rs.m_ID;
        }
        return std::make_pair(out, keys);
    };
    save(other, {{0, "altro", "NE"}}, false);
    save(doc, {{0, "giacca", "NE"}, {0, "gonna", "BL"}}, false);
    auto [first, keys] = lines(doc);
    EXPECT_EQ(first, QStringList({"giacca/M/NE", "gonna/M/BL"}));
    ASSERT_EQ(keys.size(), 2);
    // One row of the other document and two of this one.
    EXPECT_EQ(Count(db, "SELECT ID_VOCE_DOCUMENTO FROM VOCI_DOCUMENTO_MODA"), 3);

    // "giacca" comes with its key and is edited in place; "gonna" is not in the list, keeps marker
    // 0 and is deleted.
    save(doc, {{keys[0], "giacca", "RO"}, {0, "riferimento", nullptr}}, true);
    auto [second, keys2] = lines(doc);
    EXPECT_EQ(second, QStringList({"giacca/M/RO", "riferimento//"}));
    EXPECT_EQ(keys2.value(0), keys[0]) << "the kept line keeps its key";
    EXPECT_EQ(Count(db, "SELECT ID FROM VOCI_DOCUMENTO WHERE ID = ?", {qlonglong(keys[1])}), 0);
    EXPECT_EQ(Count(db, "SELECT ID_VOCE_DOCUMENTO FROM VOCI_DOCUMENTO_MODA WHERE ID_VOCE_DOCUMENTO = ?",
                    {qlonglong(keys[1])}),
              0);
    // Left are "altro" of the other document and "giacca"; "gonna" is gone and "riferimento" has
    // no attributes.
    EXPECT_EQ(Count(db, "SELECT ID_VOCE_DOCUMENTO FROM VOCI_DOCUMENTO_MODA"), 2) << "no row for a plain line";
    EXPECT_EQ(Scalar(db, "SELECT ANNO FROM DOCUMENTO WHERE ID = ?", {qlonglong(doc)}).toInt(), 2024);

    // The call must take the header, its lines and their fashion rows; the checks below also make
    // sure that the other document keeps its own.
    db.ExecuteSQL(QStringLiteral("{call ELIMINA_DOCUMENTO_MODA(%1)}").arg(doc));
    EXPECT_EQ(Count(db, "SELECT ID FROM DOCUMENTO WHERE ID = ?", {qlonglong(doc)}), 0);
    EXPECT_EQ(Count(db, "SELECT ID FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ?", {qlonglong(doc)}), 0);
    EXPECT_EQ(lines(other).first, QStringList({"altro/M/NE"}));
    EXPECT_EQ(Count(db, "SELECT ID_VOCE_DOCUMENTO FROM VOCI_DOCUMENTO_MODA"), 1);
}

} // namespace

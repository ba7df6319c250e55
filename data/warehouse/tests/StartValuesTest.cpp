// What a set holds before its first row, what the database stores for a column a new row
// leaves out, and text keys.
#include "WarehouseFixture.h"
#include "platform/testing/CTestDatabase.h"
#include "warehouse/CARTICOLO_PROG_CASSA.h"
#include "warehouse/CArticoloCompletoSet.h"
#include "warehouse/CArticoloSet.h"
#include "warehouse/CCausaleSet.h"
#include "warehouse/CDistintaArticoloCompletaSet.h"
#include "warehouse/CDistintaArticoloSet.h"
#include "warehouse/CDocumentoCausaleSet.h"
#include "warehouse/CListaDocumentoSet.h"
#include "warehouse/CRicercaDocumentoSet.h"
#include "warehouse/CRicercaOrdineSet.h"
#include "warehouse/CTipoVoceDocumentoSet.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace warehouse_test;

namespace {

// The members a class starts other than cleared, read after construction and again after an
// open that finds no row.
struct StartCase {
    // Doubles as the suffix of the test's name, so it has to be unique in the table and hold
    // nothing but letters, digits and underscores.
    const char* cls;
    // Builds the set on the given database, opens it first when the flag is true, and returns the
    // chosen members as numbers in the order of the expected list.
    std::function<std::vector<long>(CDatabase*, bool open)> values;
    // One list serves both states: an open that finds nothing has to leave the members at the same
    // values as construction did.
    std::vector<long> expected;
};

// Wraps a lambda that reads members into the function a StartCase holds. The set class T is named
// by the caller, as it appears nowhere in the parameter from which F is deduced. A call builds its
// own set, so the read after an open doesn't follow on from the earlier one.
template <class T, class F> std::function<std::vector<long>(CDatabase*, bool)> Members(F read) {
    return [read](CDatabase* db, bool open) {
        T rs(db);
        if (open) {
            // A condition that is false for any row, so the result is empty however many rows the
            // table has.
            rs.m_strFilter = "1 = 0";
            rs.Open();
        }
        // The set is read while still alive; the vector carries copies of its members out.
        return read(rs);
    };
}

// Members expected at 0 stand beside those expected at 1, so a constructor that started everything
// at 1 would fail too. The lambda's order and the list's order have to be changed together: in the
// first case the four 1s belong to stock, receipt, lots and modified.
const StartCase kStarts[] = {
    {"CArticoloSet",
     Members<CArticoloSet>([](CArticoloSet& s) {
         return std::vector<long>{s.m_F_GESTISCI_GIACENZE, s.m_F_STAMPA_IN_SCONTRINO, s.m_F_GESTISCI_LOTTI,
                                  s.m_F_MODIFICATO,        s.m_F_RIPORTA_NOTE,        s.m_ID_TIPO_ARTICOLO,
                                  s.m_F_PUBBLICA};
     }),
     {1, 1, 1, 1, 0, 0, 0}},
    {"CArticoloCompletoSet",
     Members<CArticoloCompletoSet>([](CArticoloCompletoSet& s) {
         return std::vector<long>{s.m_F_GESTISCI_GIACENZE, s.m_F_STAMPA_IN_SCONTRINO, s.m_F_GESTISCI_LOTTI,
                                  s.m_F_MODIFICATO,        s.m_F_RIPORTA_NOTE,        s.m_ID_TIPO_ARTICOLO};
     }),
     {1, 1, 1, 1, 0, 0}},
    {"CARTICOLO_PROG_CASSA",
     Members<CARTICOLO_PROG_CASSA>([](CARTICOLO_PROG_CASSA& s) {
         return std::vector<long>{s.m_F_MODIFICATO, s.m_CODICE_CASSA_IVA};
     }),
     {1, 0}},
    {"CDistintaArticoloSet",
     Members<CDistintaArticoloSet>([](CDistintaArticoloSet& s) {
         return std::vector<long>{s.m_LIVELLO, s.m_ORDINAMENTO};
     }),
     {1, 0}},
    {"CDistintaArticoloCompletaSet",
     Members<CDistintaArticoloCompletaSet>([](CDistintaArticoloCompletaSet& s) {
         return std::vector<long>{s.m_LIVELLO, s.m_ORDINAMENTO};
     }),
     {1, 0}},
    {"CListaDocumentoSet",
     Members<CListaDocumentoSet>([](CListaDocumentoSet& s) {
         return std::vector<long>{s.m_F_VALUTAZIONE, s.m_NUMERO_COLLI, s.m_F_VISUALIZZA};
     }),
     {1, 0, 0}},
    {"CRicercaDocumentoSet",
     Members<CRicercaDocumentoSet>([](CRicercaDocumentoSet& s) {
         // The same three members as in the case above, but the second is expected at 1 here and
         // at 0 there.
         return std::vector<long>{s.m_F_VALUTAZIONE, s.m_NUMERO_COLLI, s.m_F_VISUALIZZA};
     }),
     {1, 1, 0}},
    {"CDocumentoCausaleSet",
     Members<CDocumentoCausaleSet>([](CDocumentoCausaleSet& s) {
         return std::vector<long>{s.m_C_F_VALUTAZIONE, s.m_C_F_LISTINO, s.m_C_F_ULTIMO_PREZZO};
     }),
     {1, 1, 0}},
    {"CTipoVoceDocumentoSet",
     Members<CTipoVoceDocumentoSet>([](CTipoVoceDocumentoSet& s) { return std::vector<long>{s.m_F_ATTIVA}; }),
     {1}},
    {"CCausaleSet",
     Members<CCausaleSet>([](CCausaleSet& s) {
         return std::vector<long>{s.m_F_VALUTAZIONE, s.m_F_LISTINO, s.m_F_VALORE, s.m_F_NUOVO};
     }),
     {1, 1, 0, 0}},
    {"CRicercaOrdineSet",
     Members<CRicercaOrdineSet>([](CRicercaOrdineSet& s) {
         return std::vector<long>{s.m_F_VALUTAZIONE, s.m_F_NUOVO};
     }),
     {1, 0}},
};

class StartValues : public ::testing::TestWithParam<StartCase> {};

// The two reads use two separate sets on one test database, and both comparisons run even if the
// first fails.
TEST_P(StartValues, BeforeAndWithoutAFirstRow) {
    CTestDatabase test;
    EXPECT_EQ(GetParam().values(&test.db(), false), GetParam().expected) << "after construction";
    EXPECT_EQ(GetParam().values(&test.db(), true), GetParam().expected) << "after an open that finds nothing";
}

INSTANTIATE_TEST_SUITE_P(All, StartValues, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                             // Without this the cases would be numbered; with it a failure shows
                             // the class in the test's name.
                             return std::string(info.param.cls);
                         });

// A new row that leaves a column out: the database's default, as the start values promise.
TEST(Defaults, ANewRowWithoutItsFlagsStoresWhatTheSetStartsWith) {
    CTestDatabase test;
    CDatabase& db = test.db();
    {
        // The set lives in a block of its own and is gone before the plain INSERT statements
        // below.
        CArticoloSet rs(&db);
        rs.m_strFilter = "ID IS NULL";
        rs.Open();
        rs.AddNew();
        // The key and the description are the only members assigned; the four flags read back
        // later are left as the set had them.
        rs.m_ID = "A1";
        rs.m_DESCRIZIONE = "Articolo senza flag";
        rs.Update();
    }
    // No set takes part in this insert, so the flags of A2 can come from the database alone, while
    // those of A1 passed through the set.
    db.ExecuteSQL("INSERT INTO ARTICOLO (ID) VALUES ('A2')");
    db.ExecuteSQL("INSERT INTO DISTINTA_ARTICOLO (ID_ARTICOLO, ID_ARTICOLO_MATERIA_PRIMA, QUANTITA) VALUES "
                  "('A1', 'A2', '2')");
    db.ExecuteSQL("INSERT INTO TIPO_VOCE_DOCUMENTO (ID, DESCRIZIONE) VALUES ('N', 'Nota')");
    db.ExecuteSQL("INSERT INTO CAUSALE (ID, DESCRIZIONE) VALUES (500, 'Nuova')");
    const struct {
        const char* sql;
        // The result flattened row by row, then column by column: two articles with four flags
        // each give eight values.
        QVariantList expected;
    } cases[] = {
        {"SELECT F_GESTISCI_GIACENZE, F_STAMPA_IN_SCONTRINO, F_GESTISCI_LOTTI, F_MODIFICATO FROM ARTICOLO "
         "ORDER BY ID",
         {1, 1, 1, 1, 1, 1, 1, 1}},
        {"SELECT LIVELLO FROM DISTINTA_ARTICOLO", {1}},
        {"SELECT F_ATTIVA FROM TIPO_VOCE_DOCUMENTO WHERE ID = 'N'", {1}},
        {"SELECT F_VALUTAZIONE, F_LISTINO FROM CAUSALE WHERE ID = 500", {1, 1}},
        {"SELECT ID, F_ATTIVA FROM TIPO_VOCE_DOCUMENTO WHERE ID IN ('A', 'R') ORDER BY ID", {"A", 1, "R", 1}},
    };
    // The queries without a WHERE clause expect the rows inserted above and no others, so another
    // article or component row would make the list longer and fail.
    for (const auto& c : cases) {
        QSqlQuery q(db.Connection());
        ASSERT_TRUE(q.exec(QString::fromLatin1(c.sql))) << c.sql;
        // Text values are kept and the rest turned into int, whatever number type the driver
        // returns. A null number becomes 0 and so fails against an expected 1.
        QVariantList got;
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                got << (q.value(i).typeId() == QMetaType::QString ? q.value(i)
                                                                  : QVariant(q.value(i).toInt()));
        EXPECT_EQ(got, c.expected) << c.sql;
    }
}

TEST(Articles, KeysAreTextCodes) {
    CTestDatabase test;
    CDatabase& db = test.db();
    // As numbers the two codes would be one key, 12; as text they are two, and the second insert
    // must not collide with the first.
    for (const char* code : {"0012", "12"}) {
        CArticoloSet rs(&db);
        rs.m_strFilter = "ID IS NULL";
        rs.Open();
        rs.AddNew();
        rs.m_ID = code;
        rs.m_DESCRIZIONE = QStringLiteral("Articolo %1").arg(code);
        ASSERT_NO_THROW(rs.Update()) << code;
    }
    CArticoloSet rs(&db);
    // The quoted literal has to match "12" and leave "0012" out; the description read below tells
    // which of the two rows came back.
    rs.m_strFilter = "ID = '12'";
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_DESCRIZIONE, "Articolo 12");
    EXPECT_EQ(rs.GetRecordCount(), 1);
    // The list view has to show both articles, without merging their codes.
    EXPECT_EQ(Count(db, "SELECT ID FROM ARTICOLO_LIST"), 2);
}

} // namespace

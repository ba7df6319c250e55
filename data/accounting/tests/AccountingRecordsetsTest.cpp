// Every recordset class of the accounting schema, with the default SQL, the number of columns
// and the column types each class is defined with (T text, L long, O date-time): it opens on a
// new database with those columns in that order; a set over a table writes, reads back,
// updates, nulls and deletes one row through its members. Its default connect string, the
// members that start other than cleared, and an amount's text kept as written.
#include "accounting/CAggregatoContoMastroSet.h"
#include "accounting/CArticoloPDCompletoSet.h"
#include "accounting/CArticoloPDMastroCompletoSet.h"
#include "accounting/CArticoloPDMastroSet.h"
#include "accounting/CArticoloPartitaDoppiaSet.h"
#include "accounting/CAziendaContoPianoContiSet.h"
#include "accounting/CAziendaContoSet.h"
#include "accounting/CCAUSALE_MAGAZZINO_CONTABILITA.h"
#include "accounting/CCONTO_CONTO_DI_MASTRO.h"
#include "accounting/CCausaleContabilitaCompletaSet.h"
#include "accounting/CCausaleContabilitaContomastroSet.h"
#include "accounting/CCausaleContabilitaSet.h"
#include "accounting/CCauscontabContomastroCompletaSet.h"
#include "accounting/CClassificazioneContoMastroSet.h"
#include "accounting/CContoCausaleMagazzinoSet.h"
#include "accounting/CContoDiMastroCompletoSet.h"
#include "accounting/CContoDiMastroSet.h"
#include "accounting/CContoImportoDocumentoSet.h"
#include "accounting/CContoMagazzinoMastroCompletoSet.h"
#include "accounting/CContoMagazzinoMastroSet.h"
#include "accounting/CContoMagazzinoSet.h"
#include "accounting/CContomagazzinoCausaleCompletoSet.h"
#include "accounting/CContomagazzinoCausaleMastroSet.h"
#include "accounting/CPIANO_DEI_CONTI_COMPLETO.h"
#include "accounting/CPianoDeiContiSet.h"
#include "accounting/CRaggruppamentoContoMastroSet.h"
#include "accounting/CSottocontoDiMastroSet.h"
#include "dblib/Decimal.h"
#include "platform/CDatabase.h"
#include "platform/COleDateTime.h"
#include "platform/testing/CTestDatabase.h"
#include "data/testing/RecordsetCheck.h"
#include "data/testing/TableFixture.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

// One entry for each recordset class, with its table or view, its column count and one type letter
// per column in column order. The count must equal the length of the letters: "LTLLL" is 5
// columns, a number, a text and three more numbers. An amount counts as T, since the sets hold it
// as text. The class is given both as a type and as a name because the name labels its test. A
// class added here needs an entry in kConnects too, which lists the same classes in the same
// order.
const RecordsetCase kCases[] = {
    Case<CPianoDeiContiSet>("CPianoDeiContiSet", "[PIANO_DEI_CONTI]", 5, "LTLLL"),
    Case<CPIANO_DEI_CONTI_COMPLETO>("CPIANO_DEI_CONTI_COMPLETO", "[PIANO_DEI_CONTI_COMPLETO]", 6, "LTLLLT"),
    Case<CContoDiMastroSet>("CContoDiMastroSet", "[CONTO_DI_MASTRO]", 10, "LTTLLTTLLL"),
    Case<CContoDiMastroCompletoSet>("CContoDiMastroCompletoSet", "[CONTO_DI_MASTRO_COMPLETO]", 20,
                                    "LTTLTTTTLTLTLTTLTLLT"),
    Case<CSottocontoDiMastroSet>("CSottocontoDiMastroSet", "[SOTTOCONTO_DI_MASTRO]", 3, "LTL"),
    Case<CRaggruppamentoContoMastroSet>("CRaggruppamentoContoMastroSet", "[RAGGRUPPAMENTO_CONTO_MASTRO]", 4,
                                        "LTTL"),
    Case<CClassificazioneContoMastroSet>("CClassificazioneContoMastroSet", "[CLASSIFICAZIONE_CONTO_MASTRO]",
                                         2, "LT"),
    Case<CAggregatoContoMastroSet>("CAggregatoContoMastroSet", "[AGGREGATO_CONTO_MASTRO]", 2, "LT"),
    Case<CCausaleContabilitaSet>("CCausaleContabilitaSet", "[CAUSALE_CONTABILITA]", 4, "LTTL"),
    Case<CCausaleContabilitaCompletaSet>("CCausaleContabilitaCompletaSet", "[CAUSALE_CONTABILITA_COMPLETA]",
                                         7, "LTTLTLL"),
    Case<CCausaleContabilitaContomastroSet>("CCausaleContabilitaContomastroSet",
                                            "[CAUSALE_CONTABILITA_CONTOMASTRO]", 2, "LL"),
    Case<CCauscontabContomastroCompletaSet>("CCauscontabContomastroCompletaSet",
                                            "[CAUSCONTAB_CONTOMASTRO_COMPLETA]", 9, "LTLTLLLTT"),
    Case<CArticoloPartitaDoppiaSet>("CArticoloPartitaDoppiaSet", "[ARTICOLO_PARTITA_DOPPIA]", 11,
                                    "LLOTTLLLLLL"),
    Case<CArticoloPDCompletoSet>("CArticoloPDCompletoSet", "[ARTICOLO_PD_COMPLETO]", 19,
                                 "LLOTTLLLTLTTLLTTLOL"),
    Case<CArticoloPDMastroSet>("CArticoloPDMastroSet", "[ARTICOLOPD_MASTRO]", 5, "LLLTT"),
    Case<CArticoloPDMastroCompletoSet>("CArticoloPDMastroCompletoSet", "[ARTICOLOPD_MASTRO_COMPLETO]", 7,
                                       "LLLTTTT"),
    Case<CAziendaContoSet>("CAziendaContoSet", "[AZIENDA_CONTO]", 4, "LLLL"),
    Case<CAziendaContoPianoContiSet>("CAziendaContoPianoContiSet", "[AZIENDA_CONTO_PIANO_CONTI]", 11,
                                     "LTLTTLTTLLL"),
    Case<CCONTO_CONTO_DI_MASTRO>("CCONTO_CONTO_DI_MASTRO", "[CONTO_CONTO_DI_MASTRO]", 3, "LLL"),
    Case<CContoMagazzinoSet>("CContoMagazzinoSet", "[CONTO_MAGAZZINO]", 2, "LT"),
    Case<CContoImportoDocumentoSet>("CContoImportoDocumentoSet", "[CONTO_IMPORTO_DOCUMENTO]", 2, "LT"),
    Case<CContoMagazzinoMastroSet>("CContoMagazzinoMastroSet", "[CONTO_MAGAZZINO_MASTRO]", 3, "LLL"),
    Case<CContoMagazzinoMastroCompletoSet>("CContoMagazzinoMastroCompletoSet",
                                           "[CONTO_MAGAZZINO_MASTRO_COMPLETO]", 12, "LTLTTLTTTLLL"),
    Case<CContoCausaleMagazzinoSet>("CContoCausaleMagazzinoSet", "[CONTO_CAUSALE_MAGAZZINO]", 6, "LLLLLT"),
    Case<CContomagazzinoCausaleCompletoSet>("CContomagazzinoCausaleCompletoSet",
                                            "[CONTOMAGAZZINO_CAUSALE_COMPLETO]", 8, "LTTLLTLT"),
    Case<CContomagazzinoCausaleMastroSet>("CContomagazzinoCausaleMastroSet",
                                          "[CONTOMAGAZZINO_CAUSALE_MASTRO]", 11, "LTTLLTLTLTT"),
    Case<CCAUSALE_MAGAZZINO_CONTABILITA>("CCAUSALE_MAGAZZINO_CONTABILITA", "[CAUSALE_MAGAZZINO_CONTABILITA]",
                                         3, "LLL"),
};

// Carries only the parameter, one entry of kCases per test. The plain tests further down may share
// this suite name because the parameterized ones are registered under the prefix "All/".
class AccountingRecordsets : public ::testing::TestWithParam<RecordsetCase> {};

TEST_P(AccountingRecordsets, OpensWithItsColumnsAndWritesOneRow) {
    // Each class gets a database of its own, so a row written for one cannot disturb the check of
    // another.
    CTestDatabase test;
    CheckRecordset(test.db(), GetParam());
}

// Makes one test per entry of kCases, and a failure in one class leaves the others running.
INSTANTIATE_TEST_SUITE_P(All, AccountingRecordsets, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RecordsetCase>& info) {
                             // Names each test after its class instead of its position, as in
                             // "OpensWithItsColumnsAndWritesOneRow/CPianoDeiContiSet". The test
                             // library wants these names unique and made of letters, digits and
                             // underscores, which class names are.
                             return std::string(info.param.cls);
                         });

// Pairs a class with the connect string it must answer. The classes are unrelated types as far as
// this table goes, so each is reached through a function.
struct ConnectCase {
    const char* cls;
    // Builds a temporary set on the given database and asks it for the string; the set is not
    // opened by this function.
    std::function<QString(CDatabase*)> connect;
    const char* expected;
};

// The strings are compared character by character and differ on purpose of the check: "DSN=;" for
// most early entries, "DSN=" for others and "DSN;" for CContoDiMastroSet alone. Making them
// uniform here would make the test fail.
const ConnectCase kConnects[] = {
    {"CPianoDeiContiSet", [](CDatabase* db) { return CPianoDeiContiSet(db).GetDefaultConnect(); }, "DSN=;"},
    {"CPIANO_DEI_CONTI_COMPLETO",
     [](CDatabase* db) { return CPIANO_DEI_CONTI_COMPLETO(db).GetDefaultConnect(); }, "DSN="},
    {"CContoDiMastroSet", [](CDatabase* db) { return CContoDiMastroSet(db).GetDefaultConnect(); }, "DSN;"},
    {"CContoDiMastroCompletoSet",
     [](CDatabase* db) { return CContoDiMastroCompletoSet(db).GetDefaultConnect(); }, "DSN=;"},
    {"CSottocontoDiMastroSet", [](CDatabase* db) { return CSottocontoDiMastroSet(db).GetDefaultConnect(); },
     "DSN=;"},
    {"CRaggruppamentoContoMastroSet",
     [](CDatabase* db) { return CRaggruppamentoContoMastroSet(db).GetDefaultConnect(); }, "DSN=;"},
    {"CClassificazioneContoMastroSet",
     [](CDatabase* db) { return CClassificazioneContoMastroSet(db).GetDefaultConnect(); }, "DSN=;"},
    {"CAggregatoContoMastroSet",
     [](CDatabase* db) { return CAggregatoContoMastroSet(db).GetDefaultConnect(); }, "DSN=;"},
    {"CCausaleContabilitaSet", [](CDatabase* db) { return CCausaleContabilitaSet(db).GetDefaultConnect(); },
     "DSN=;"},
    {"CCausaleContabilitaCompletaSet",
     [](CDatabase* db) { return CCausaleContabilitaCompletaSet(db).GetDefaultConnect(); }, "DSN=;"},
    {"CCausaleContabilitaContomastroSet",
     [](CDatabase* db) { return CCausaleContabilitaContomastroSet(db).GetDefaultConnect(); }, "DSN=;"},
    {"CCauscontabContomastroCompletaSet",
     [](CDatabase* db) { return CCauscontabContomastroCompletaSet(db).GetDefaultConnect(); }, "DSN=;"},
    {"CArticoloPartitaDoppiaSet",
     [](CDatabase* db) { return CArticoloPartitaDoppiaSet(db).GetDefaultConnect(); }, "DSN=;"},
    {"CArticoloPDCompletoSet", [](CDatabase* db) { return CArticoloPDCompletoSet(db).GetDefaultConnect(); },
     "DSN=;"},
    {"CArticoloPDMastroSet", [](CDatabase* db) { return CArticoloPDMastroSet(db).GetDefaultConnect(); },
     "DSN=;"},
    {"CArticoloPDMastroCompletoSet",
     [](CDatabase* db) { return CArticoloPDMastroCompletoSet(db).GetDefaultConnect(); }, "DSN=;"},
    {"CAziendaContoSet", [](CDatabase* db) { return CAziendaContoSet(db).GetDefaultConnect(); }, "DSN=;"},
    {"CAziendaContoPianoContiSet",
     [](CDatabase* db) { return CAziendaContoPianoContiSet(db).GetDefaultConnect(); }, "DSN="},
    {"CCONTO_CONTO_DI_MASTRO", [](CDatabase* db) { return CCONTO_CONTO_DI_MASTRO(db).GetDefaultConnect(); },
     "DSN="},
    {"CContoMagazzinoSet", [](CDatabase* db) { return CContoMagazzinoSet(db).GetDefaultConnect(); }, "DSN="},
    {"CContoImportoDocumentoSet",
     [](CDatabase* db) { return CContoImportoDocumentoSet(db).GetDefaultConnect(); }, "DSN="},
    {"CContoMagazzinoMastroSet",
     [](CDatabase* db) { return CContoMagazzinoMastroSet(db).GetDefaultConnect(); }, "DSN="},
    {"CContoMagazzinoMastroCompletoSet",
     [](CDatabase* db) { return CContoMagazzinoMastroCompletoSet(db).GetDefaultConnect(); }, "DSN="},
    {"CContoCausaleMagazzinoSet",
     [](CDatabase* db) { return CContoCausaleMagazzinoSet(db).GetDefaultConnect(); }, "DSN="},
    {"CContomagazzinoCausaleCompletoSet",
     [](CDatabase* db) { return CContomagazzinoCausaleCompletoSet(db).GetDefaultConnect(); }, "DSN="},
    {"CContomagazzinoCausaleMastroSet",
     [](CDatabase* db) { return CContomagazzinoCausaleMastroSet(db).GetDefaultConnect(); }, "DSN="},
    {"CCAUSALE_MAGAZZINO_CONTABILITA",
     [](CDatabase* db) { return CCAUSALE_MAGAZZINO_CONTABILITA(db).GetDefaultConnect(); }, "DSN="},
};

TEST(AccountingRecordsets, DefaultConnectStrings) {
    // One database serves all the classes, since the loop only asks for strings and writes no
    // rows.
    CTestDatabase test;
    // An unequal string is reported with its class name and the loop goes on, so one run shows
    // every class that differs.
    for (const ConnectCase& c : kConnects)
        EXPECT_EQ(c.connect(&test.db()), QString::fromLatin1(c.expected)) << c.cls;
}

// The members that start other than cleared, after construction and after an open that finds
// no row.
TEST(AccountingRecordsets, StartValues) {
    CTestDatabase test;
    CDatabase* db = &test.db();
    // The first pass looks at the sets as constructed, the second after an open. Each pass builds
    // new sets, so nothing carries over from one to the other.
    for (bool open : {false, true}) {
        // Takes the base class so that one function serves all the sets below. The return type is
        // written out because a deduced one would be a copy, not the set itself.
        auto opened = [open](CRecordset& rs) -> CRecordset& {
            if (open) {
                // A condition false for any row: the open runs in full but finds nothing, whatever
                // the table holds, so the members must still have their start values.
                rs.m_strFilter = "1 = 0";
                rs.Open();
            }
            return rs;
        };
        CPianoDeiContiSet piano(db);
        opened(piano);
        // A new chart starts in state 1, and this value is what the row test further down finds
        // stored.
        EXPECT_EQ(piano.m_ID_STATO_PIANO_DEI_CONTI, 1);
        CContoDiMastroSet conto(db);
        opened(conto);
        // The table's set and the joined view's set below must both start the grouping at -1, the
        // value CDomainContoDiMastro also starts with for no grouping.
        EXPECT_EQ(conto.m_ID_RAGGRUPPAMENTO, -1);
        CContoDiMastroCompletoSet contoCompleto(db);
        opened(contoCompleto);
        EXPECT_EQ(contoCompleto.m_RAGGRUPPAMENTO_ID, -1);
        CRaggruppamentoContoMastroSet raggruppamento(db);
        opened(raggruppamento);
        // Here it is the row's own key that starts at -1, not a reference to another row.
        EXPECT_EQ(raggruppamento.m_ID, -1);
        CArticoloPartitaDoppiaSet registrazione(db);
        opened(registrazione);
        // Type 1 must be the start value both in the table's set and in the joined view's set.
        EXPECT_EQ(registrazione.m_F_TIPO_REGISTRAZIONE, 1);
        CArticoloPDCompletoSet registrazioneCompleta(db);
        opened(registrazioneCompleta);
        EXPECT_EQ(registrazioneCompleta.m_F_TIPO_REGISTRAZIONE, 1);
        // The date must start with a valid status even before any open, not as a null or invalid
        // date.
        EXPECT_EQ(registrazione.m_DATA.GetStatus(), COleDateTime::valid);
    }
}

// A separate fixture for tests that write rows through its sql, count and db helpers and take no
// parameter.
class AccountingRows : public TableFixture {};

// A chart written without its state holds state 1; a registration written without its type
// holds type 1; an amount reads back with its value and its scale.
TEST_F(AccountingRows, DefaultsWrittenAndAmountsKeptAsWritten) {
    // Comes first because the chart and the registrations below refer to company 1.
    sql("INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'Ditta')");
    {
        // The block ends the set's life before the stored value is read back by a statement of its
        // own.
        CPianoDeiContiSet rs(&db());
        // No stored row has a NULL key, so the set opens empty and is used only to add.
        rs.m_strFilter = "ID IS NULL";
        rs.Open();
        // The state is not assigned between here and Update, so the value found afterwards can
        // come only from a default.
        rs.AddNew();
        rs.m_ID = 5;
        rs.m_DESCRIZIONE = "Piano 2024";
        rs.m_ANNO = 2024;
        rs.m_ID_SOCIETA = 1;
        rs.Update();
    }
    EXPECT_EQ(count("SELECT ID_STATO_PIANO_DEI_CONTI FROM PIANO_DEI_CONTI WHERE ID = 5"), 1);
    // The texts cover a trailing zero, a value below one, a negative whole number without
    // decimals, and seven digits with six decimals. Each makes a full round of write, read and
    // delete.
    for (const char* amount : {"12.50", "0.001", "-7", "1234567.890000"}) {
        CArticoloPartitaDoppiaSet rs(&db());
        rs.m_strFilter = "ID IS NULL";
        rs.Open();
        rs.AddNew();
        rs.m_ID = 9;
        rs.m_NUMERO = 1;
        rs.m_ANNO = 2024;
        rs.m_ID_SOCIETA = 1;
        // The text passes through Decimal and back before it is stored, so this step must keep the
        // scale as well: "12.50" may not become "12.5".
        rs.m_IMPORTO =
            Decimal(QString::fromLatin1(amount), LOCALE_INVARIANT).ToString2(LOCALE_INVARIANT, false);
        // This test has no causal and no document, so both references are set to NULL explicitly.
        // The member's address tells the set which column is meant, and the call stands between
        // AddNew and Update to be part of the new row.
        rs.SetFieldNull(&rs.m_ID_CAUSALE_CONTABILITA);
        rs.SetFieldNull(&rs.m_ID_DOCUMENTO);
        rs.Update();
        rs.Close();
        // The registration type was not assigned above either, so the stored 1 is a default.
        EXPECT_EQ(count("SELECT F_TIPO_REGISTRAZIONE FROM ARTICOLO_PARTITA_DOPPIA WHERE ID = 9"), 1);
        // A second set reads the row, so the values compared come from the database and not from
        // members left over from the write.
        CArticoloPartitaDoppiaSet back(&db());
        back.m_strFilter = "ID = 9";
        back.Open();
        // Ends the test at once when the row is missing, because the comparisons and the Delete
        // below need a current row.
        ASSERT_FALSE(back.IsEOF());
        // Compares texts, not numbers: "1234567.89" would equal the last amount in value but fail
        // here.
        EXPECT_EQ(back.m_IMPORTO, QString::fromLatin1(amount));
        const Decimal value(back.m_IMPORTO, LOCALE_INVARIANT);
        // Parsing the stored text and writing it again must also give the same characters, so the
        // scale survives in the Decimal too.
        EXPECT_EQ(value.ToString2(LOCALE_INVARIANT, false), QString::fromLatin1(amount));
        // Frees key 9, which the next amount uses again.
        back.Delete();
    }
}

} // namespace

// Every recordset class of the advertising schema with the default SQL, the number and types
// of the columns and the connect text it is defined with: it opens on a new database with
// those columns; a set over a table writes, reads back, updates, nulls and deletes one row.
// The key procedures the domain objects call hand out rising keys.
#include "advertising/CCampagnaCollaboratoreZonaComSet.h"
#include "advertising/CCampagnaCollaboratoreZonaSet.h"
#include "advertising/CCampagnaSet.h"
#include "advertising/CCampagnaSoggettoSet.h"
#include "advertising/CCategoriaImpiantoSet.h"
#include "advertising/CCausaleMovimentoImpiantoSet.h"
#include "advertising/CCircuitoImpiantoSet.h"
#include "advertising/CDistribuzioneCompletaSet.h"
#include "advertising/CDistribuzioneSet.h"
#include "advertising/CImpiantoCompletoSet.h"
#include "advertising/CImpiantoSet.h"
#include "advertising/CItinerarioCompletoSet.h"
#include "advertising/CItinerarioSet.h"
#include "advertising/CItinerarioZonaCompletoSet.h"
#include "advertising/CItinerarioZonaSet.h"
#include "advertising/CMezzoPubblicitarioSet.h"
#include "advertising/CMovimentoImpiantoCompletoSet.h"
#include "advertising/CMovimentoImpiantoSet.h"
#include "advertising/CPianificazioneImpiantiListaSet.h"
#include "advertising/CPianificazioneImpiantoSet.h"
#include "advertising/CPrenotazioneImpiantoInCorsoSet.h"
#include "advertising/CStatoImpiantoSet.h"
#include "advertising/CStatoMovimentoImpiantoSet.h"
#include "advertising/CViaSet.h"
#include "advertising/CViaZonaSet.h"
#include "advertising/CViaZonapostaleZonaSet.h"
#include "advertising/CVoceMovimentoImpiantoCompSet.h"
#include "advertising/CVoceMovimentoImpiantoSet.h"
#include "advertising/CZonaSet.h"
#include "dblib/CProcedureId.h"
#include "platform/testing/CTestDatabase.h"
#include "data/testing/RecordsetCheck.h"
#include "data/testing/TableFixture.h"
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The connect text sits beside the shared case because CheckRecordset is given only the set part;
// the test compares the text itself.
struct AdvertisingCase {
    RecordsetCase set;
    const char* connect;
};

AdvertisingCase C(RecordsetCase set, const char* connect) {
    return {set, connect};
}

// The connect texts are compared whole, so a lost "ODBC;" prefix or a changed source name fails
// the case. Only the two sets over ITINERARIO and ITINERARIO_COMPLETO name a source.
const char* const kDsn = "DSN=";
const char* const kOdbc = "ODBC;DSN=";
const char* const kDorvo = "ODBC;DSN=Dorvo";

// Each row gives the class, its name, its default SQL, the column count and one type letter per
// column, so the string is as long as the count. In the row of CVoceMovimentoImpiantoCompSet,
// "LLLLTOOOTTLLTL" has L at the keys, quantities and flag, T at the price, notes and description,
// and O at the three dates. A column added to a class needs both the count and the letters changed
// here.
const AdvertisingCase kCases[] = {
    C(Case<CCampagnaCollaboratoreZonaComSet>("CCampagnaCollaboratoreZonaComSet",
                                             "[CAMPAGNA_COLLABORATORE_ZONA_COM]", 9, "LTLTTLTSL"),
      kOdbc),
    C(Case<CCampagnaCollaboratoreZonaSet>("CCampagnaCollaboratoreZonaSet", "[CAMPAGNA_COLLABORATORE_ZONA]", 5,
                                          "LLLSL"),
      kOdbc),
    C(Case<CCampagnaSet>("CCampagnaSet", "[CAMPAGNA]", 6, "LTLSST"), kOdbc),
    C(Case<CCampagnaSoggettoSet>("CCampagnaSoggettoSet", "[CAMPAGNA_SOGGETTO]", 7, "SSTTLLT"), kOdbc),
    C(Case<CCategoriaImpiantoSet>("CCategoriaImpiantoSet", "[CATEGORIA_IMPIANTO]", 2, "LT"), kDsn),
    C(Case<CCausaleMovimentoImpiantoSet>("CCausaleMovimentoImpiantoSet", "[CAUSALE_MOVIMENTO_IMPIANTO]", 8,
                                         "LTTLLLLL"),
      kDsn),
    C(Case<CCircuitoImpiantoSet>("CCircuitoImpiantoSet", "[CIRCUITO_IMPIANTO]", 2, "LT"), kDsn),
    C(Case<CDistribuzioneCompletaSet>("CDistribuzioneCompletaSet", "[DISTRIBUZIONE_COMPLETA]", 10,
                                      "LTLTLTLTTT"),
      kOdbc),
    C(Case<CDistribuzioneSet>("CDistribuzioneSet", "[DISTRIBUZIONE]", 5, "LLLTT"), kOdbc),
    C(Case<CImpiantoCompletoSet>("CImpiantoCompletoSet", "[IMPIANTO_COMPLETO]", 33,
                                 "LTTTTTTTOOLTLLTLTLTLTTLTTLTTLTLTL"),
      kDsn),
    C(Case<CImpiantoSet>("CImpiantoSet", "[IMPIANTO]", 19, "LTTTTTTTOOLLLLLTLLL"), kDsn),
    C(Case<CItinerarioCompletoSet>("CItinerarioCompletoSet", "[ITINERARIO_COMPLETO]", 12, "LLOOTLLTTLTL"),
      kDorvo),
    C(Case<CItinerarioSet>("CItinerarioSet", "[ITINERARIO]", 9, "LLOOTLLLL"), kDorvo),
    C(Case<CItinerarioZonaCompletoSet>("CItinerarioZonaCompletoSet", "[ITINERARIO_ZONA_COMPLETO]", 8,
                                       "LLLTLLTT"),
      kDsn),
    C(Case<CItinerarioZonaSet>("CItinerarioZonaSet", "[ITINERARIO_ZONA]", 6, "LLLLLT"), kOdbc),
    C(Case<CMezzoPubblicitarioSet>("CMezzoPubblicitarioSet", "[MEZZO_PUBBLICITARIO]", 3, "LTL"), kDsn),
    C(Case<CMovimentoImpiantoCompletoSet>("CMovimentoImpiantoCompletoSet", "[MOVIMENTO_IMPIANTO_COMPLETO]",
                                          13, "LLOLTLTTLTLLL"),
      kDsn),
    C(Case<CMovimentoImpiantoSet>("CMovimentoImpiantoSet", "[MOVIMENTO_IMPIANTO]", 10, "LLOLLTLLLL"), kDsn),
    C(Case<CPianificazioneImpiantiListaSet>("CPianificazioneImpiantiListaSet",
                                            "[PIANIFICAZIONE_IMPIANTI_LISTA]", 8, "LLOLTTLT"),
      kDsn),
    C(Case<CPianificazioneImpiantoSet>("CPianificazioneImpiantoSet", "[PIANIFICAZIONE_IMPIANTO]", 6,
                                       "LLOLTL"),
      kDsn),
    C(Case<CPrenotazioneImpiantoInCorsoSet>("CPrenotazioneImpiantoInCorsoSet",
                                            "[PRENOTAZIONI_IMPIANTO_IN_CORSO]", 13, "LLLTLTLTLTOTT"),
      kDsn),
    C(Case<CStatoImpiantoSet>("CStatoImpiantoSet", "[STATO_IMPIANTO]", 3, "LTL"), kDsn),
    C(Case<CStatoMovimentoImpiantoSet>("CStatoMovimentoImpiantoSet", "[STATO_MOVIMENTO_IMPIANTO]", 3, "LTL"),
      kDsn),
    C(Case<CViaSet>("CViaSet", "[VIA]", 4, "LTLL"), kOdbc),
    C(Case<CViaZonaSet>("CViaZonaSet", "[VIA_ZONA]", 2, "LL"), kOdbc),
    C(Case<CViaZonapostaleZonaSet>("CViaZonapostaleZonaSet", "[VIA_ZONAPOSTALE_ZONA]", 7, "LTLTLTL"), kOdbc),
    C(Case<CVoceMovimentoImpiantoCompSet>("CVoceMovimentoImpiantoCompSet", "[VOCE_MOVIMENTO_IMPIANTO_COMP]",
                                          14, "LLLLTOOOTTLLTL"),
      kDsn),
    C(Case<CVoceMovimentoImpiantoSet>("CVoceMovimentoImpiantoSet", "[VOCE_MOVIMENTO_IMPIANTO]", 12,
                                      "LLLLLTOOOTTL"),
      kDsn),
    C(Case<CZonaSet>("CZonaSet", "[ZONA]", 2, "LT"), kOdbc),
};

class AdvertisingRecordsets : public ::testing::TestWithParam<AdvertisingCase> {};

// Every case creates its own database object, so the row one class writes does not depend on the
// order in which the cases run.
TEST_P(AdvertisingRecordsets, OpensWithItsColumnsAndWritesOneRow) {
    CTestDatabase test;
    CheckRecordset(test.db(), GetParam().set);
    // A second instance from the same factory, used only to ask for the class's connect text; it
    // is not opened here.
    const std::unique_ptr<CRecordset> rs = GetParam().set.make(&test.db());
    EXPECT_EQ(rs->GetDefaultConnect(), QString::fromLatin1(GetParam().connect));
}

INSTANTIATE_TEST_SUITE_P(All, AdvertisingRecordsets, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AdvertisingCase>& info) {
                             // The class name becomes the last part of the test name, so one case
                             // can be run alone with a filter ending in CViaSet. Names must be
                             // unique and hold only letters, digits and underscores, so a class
                             // can have just one row in the table.
                             return std::string(info.param.set.cls);
                         });

// The columns of the sets the domain objects read, by name and in their order, as the
// classes exchange them (the line view's medium column is MEZZO_PUBB_DESCRIZONE).
TEST(AdvertisingColumns, ViewsOfTheDomainObjectsInTheirOrder) {
    CTestDatabase test;
    // Takes the base class, so one helper serves the three different sets, and returns the names
    // as the opened result reports them.
    const auto columns = [&test](CRecordset& rs) {
        // A condition that is never true: the columns are described without any row being needed.
        rs.m_strFilter = QStringLiteral("1 = 0");
        rs.Open();
        QStringList names;
        for (short i = 0; i < rs.GetODBCFieldCount(); ++i) {
            CODBCFieldInfo info;
            rs.GetODBCFieldInfo(i, info);
            names << info.m_strName;
        }
        // Joined into one text so that a missing, renamed or moved column fails the comparison,
        // and the message shows both lists whole.
        return names.join(' ');
    };
    CVoceMovimentoImpiantoCompSet voci(&test.db());
    // Names catch what the type letters cannot: swapping QUANTITA_DA_EVADERE and QUANTITA_EVASA
    // would leave the letters unchanged, yet the object would take each quantity for the other.
    EXPECT_EQ(columns(voci), "ID QUANTITA QUANTITA_DA_EVADERE QUANTITA_EVASA PREZZO DATA_DAL DATA_AL "
                             "DATA_QUATTORDICINA NOTE1 NOTE2 ID_MOVIMENTO_IMPIANTO MEZZO_PUBB_ID "
                             "MEZZO_PUBB_DESCRIZONE MEZZO_PUBB_F_QUATTORDICINA");
    CImpiantoCompletoSet impianti(&test.db());
    // Here the medium's description is MEZZO_PUBB_DESCRIZIONE, while the line view above has
    // MEZZO_PUBB_DESCRIZONE. The two spellings must stay different, as each has to match its own
    // view.
    EXPECT_EQ(
        columns(impianti),
        "ID CIMASA INPE DESCRIZIONE_SINTETICA FOTO COSTO PREZZO CARATTERISTICHE DATA_INSTALLAZIONE "
        "DATA_RIMOZIONE STATO_IMPIANTO_ID STATO_IMPIANTO_DESCRIZIONE STATO_IMPIANTO_F_DISPONIBILE "
        "CIRCUITO_IMPIANTO_ID CIRCUITO_IMPIANTO_DESCRIZIONE CATEGORIA_IMPIANTO_ID "
        "CATEGORIA_IMPIANTO_DESCRIZIONE "
        "CONCESSIONARIO_ID CONCESSIONARIO_RAGIONE_SOCIALE PROPRIETARIO_ID PROPRIETARIO_RAGIONE_SOCIALE VIA "
        "COMUNE_ID COMUNE_NOME COMUNE_CAP PROVINCIA_ID PROVINCIA_NOME PROVINCIA_SIGLA ZONA_ID ZONA_NOME "
        "MEZZO_PUBB_ID MEZZO_PUBB_DESCRIZIONE MEZZO_PUBB_F_QUATTORDICINA");
    CMovimentoImpiantoCompletoSet movimenti(&test.db());
    // The two parties and the state come as a key followed by its text; company, causal and
    // document come as keys alone.
    EXPECT_EQ(columns(movimenti),
              "ID NUMERO DATA SOGG_PRENOTANTE_ID SOGG_PRENOTANTE_RAGIONE_SOCIALE SOGG_FATTURA_ID "
              "SOGG_FATTURA_RAGIONE_SOCIALE SOGG_COMMERCIALE STATO_MOVIMENTO_ID "
              "STATO_MOVIMENTO_DESCRIZIONE SOCIETA_ID CAUSALE_MOVIMENTO_IMPIANTO_ID DOCUMENTO_ID");
}

class AdvertisingKeys : public TableFixture {
protected:
    // Draws one key on the fixture's connection, so a call made between BeginTrans and Rollback
    // belongs to that transaction. Each call opens the procedure anew and uses up a key.
    long next(const QString& procedure) {
        CProcedureId id(&db());
        id.Open(procedure);
        return id.m_ID;
    }
};

// The key procedures of the domain objects (the causal's cut to fit the engine's names), and
// the others of the schema: each hands out rising keys, also after a rollback.
TEST_F(AdvertisingKeys, KeyProceduresHandOutRisingKeys) {
    // Only tables whose procedure is exactly GET_ID_ plus the table name can stand in this list;
    // the causal's shortened name is checked after the loop.
    for (const char* table : {"ZONA", "MOVIMENTO_IMPIANTO", "VOCE_MOVIMENTO_IMPIANTO", "CATEGORIA_IMPIANTO",
                              "CIRCUITO_IMPIANTO", "STATO_IMPIANTO", "MEZZO_PUBBLICITARIO",
                              "PIANIFICAZIONE_IMPIANTO", "CAMPAGNA", "VIA", "ITINERARIO"}) {
        const QString procedure = QStringLiteral("GET_ID_") + table;
        // Both draws happen inside a transaction that is then undone, to show that the rollback
        // does not give the keys back.
        db().BeginTrans();
        const long first = next(procedure);
        // Compared with the first draw and not with a fixed number, so rows already present in a
        // new database do not matter.
        EXPECT_EQ(next(procedure), first + 1) << table;
        db().Rollback();
        // If the draws gave 5 and 6, the next key must be above 6; a counter that went back with
        // the rollback would give 5 again. Greater is enough here, since gaps between keys are
        // allowed.
        EXPECT_GT(next(procedure), first + 1) << table;
    }
    // The full table name would make a procedure name of 33 characters; this one has 28. Callers
    // must use the short form, as building it from the table name gives a different procedure.
    const long causale = next("GET_ID_CAUSALE_MOVIMENTO_IMP");
    EXPECT_EQ(next("GET_ID_CAUSALE_MOVIMENTO_IMP"), causale + 1);
    // The open state every new movement takes is there on a new database.
    EXPECT_EQ(count("SELECT F_APERTA FROM STATO_MOVIMENTO_IMPIANTO WHERE ID = 1"), 1);
}

} // namespace

// Every recordset class of the fuel station, with its default SQL, connect text, column
// names in exchange order and their types: it opens on a new database with those columns;
// a set over a table writes, reads back, updates, nulls and deletes one row; the tables whose
// keys come from the database hand them out.
#include "fuel/CBuonoCarburanteSet.h"
#include "fuel/CCarburanteCompletoSet.h"
#include "fuel/CCausaleMovimentoCarburanteSet.h"
#include "fuel/CCausaleMovimentoDistributoreSet.h"
#include "fuel/CCisternaCompletaSet.h"
#include "fuel/CCisternaSet.h"
#include "fuel/CErogatoreCompletoSet.h"
#include "fuel/CErogatoreSet.h"
#include "fuel/CGiacenzaCisternaSet.h"
#include "fuel/CGiornaleErogatoriCompletoSet.h"
#include "fuel/CGiornaleErogatoriSet.h"
#include "fuel/CMovdistPezzoMonetaCompletoSet.h"
#include "fuel/CMovimentoCarburanteSet.h"
#include "fuel/CMovimentoCausaleCarburanteSet.h"
#include "fuel/CMovimentoDistributoreCompletoSet.h"
#include "fuel/CMovimentoDistributoreSet.h"
#include "fuel/CPrezzoCarburanteErogatoreSet.h"
#include "fuel/CRicercaMovimentoCarburanteSet.h"
#include "fuel/CTestataMovimentoCarburanteSet.h"
#include "fuel/CVoceGiornaleErogatoriCompSet.h"
#include "fuel/CVoceGiornaleErogatoriSet.h"
#include "fuel/CVoceMovimentoCarburanteLoadSet.h"
#include "fuel/CVoceMovimentoCarburanteOperSet.h"
#include "fuel/CVoceMovimentoCarburanteSet.h"
#include "platform/testing/CTestDatabase.h"
#include "data/testing/RecordsetCheck.h"
#include <gtest/gtest.h>

namespace {

// Adds to the shared RecordsetCase the two things it is not given in the table below: the connect
// text and the column names.
struct FuelCase {
    // Holds the class name, the default SQL, the number of columns and one type letter per column,
    // and can make a recordset of that class.
    RecordsetCase set;
    // Compared in full with GetDefaultConnect. Both "DSN=" and "ODBC;DSN=" occur among the sets,
    // so the prefix has to be given for each class.
    const char* connect;
    const char* columns; // the column names in exchange order, blank-separated
};

// GoogleTest prints a failing parameter through this operator; the class name is enough to find
// the row in the table.
std::ostream& operator<<(std::ostream& os, const FuelCase& c) { return os << c.set.cls; }

const FuelCase kCases[] = {
    {Case<CBuonoCarburanteSet>("CBuonoCarburanteSet", "[BUONO_CARBURANTE]", 2, "LT"), "DSN=", "ID DESCRIZIONE"},
    {Case<CCarburanteCompletoSet>("CCarburanteCompletoSet", "[CARBURANTE_COMPLETO]", 8, "TTTTTTTT"), "DSN=",
     "ID DESCRIZIONE ID_IVA ALIQUOTA_IVA PREZZO_PZ_EURO_IVATO PREZZO_ACQ_PZ_EURO SCORTA_MINIMA DENSITA"},
    {Case<CCausaleMovimentoCarburanteSet>("CCausaleMovimentoCarburanteSet", "[CAUSALE_MOVIMENTO_CARBURANTE]", 10,
                                          "LTLLLLLLTT"),
     "ODBC;DSN=",
     "ID DESCRIZIONE F_QUANTITA F_INVENTARIO F_NUOVO F_MODIFICA F_VISUALIZZA F_ELIMINA REPORT TIPO_MOVIMENTO"},
    {Case<CCausaleMovimentoDistributoreSet>("CCausaleMovimentoDistributoreSet", "[CAUSALE_MOVIMENTO_DISTRIBUTORE]",
                                            15, "LTTLLLLLLLLLLLL"),
     "DSN=",
     "ID DESCRIZIONE ABBREVIAZIONE F_CLIENTE F_CLIENTE_OBBLIGATORIO F_BUONO F_BUONO_OBBLIGATORIO F_CARTA "
     "F_CARTA_OBBLIGATORIO F_NOTE F_NOTE_OBBLIGATORIO F_VALORE F_CORRISPETTIVI F_AUTOMATICO F_PEZZI_MONETA"},
    {Case<CCisternaCompletaSet>("CCisternaCompletaSet", "[CISTERNA_COMPLETA]", 17, "TTTTTTTTTLTTLTTTT"), "DSN=",
     "CIST_ID CIST_DESCRIZIONE CIST_SCORTA_MINIMA CARB_ID CARB_DESCRIZIONE CARB_PREZZO_ACQ_PZ_EURO "
     "CARB_PREZZO_PZ_EURO_IVATO CARB_ID_IVA CARB_ALIQUOTA_IVA SOC_ID SOC_NOME SOC_RAGIONE_SOCIALE DEP_ID "
     "DEP_NOMETIPOSEDE DEP_NOMEZONAPOSTALE DEP_SIGLAPROVINCIA DEP_VIA"},
    {Case<CCisternaSet>("CCisternaSet", "[CISTERNA]", 6, "TTTTLL"), "ODBC;DSN=",
     "ID DESCRIZIONE SCORTA_MINIMA ID_CARBURANTE ID_SOCIETA ID_DEPOSITO"},
    {Case<CErogatoreCompletoSet>("CErogatoreCompletoSet", "[EROGATORE_COMPLETO]", 19, "TTTTTTTTTTTLTTLTTTT"), "DSN=",
     "EROG_ID EROG_DESCRIZIONE EROG_LETTURA_INIZIALE EROG_LETTURA_CORRENTE CIST_ID CIST_DESCRIZIONE CARB_ID "
     "CARB_DESCRIZIONE CARB_PREZZO_PZ_EURO_IVATO CARB_ALIQUOTA_IVA CARB_ID_IVA SOC_ID SOC_NOME "
     "SOC_RAGIONE_SOCIALE DEP_ID DEP_NOMETIPOSEDE DEP_NOMEZONAPOSTALE DEP_SIGLAPROVINCIA DEP_VIA"},
    {Case<CErogatoreSet>("CErogatoreSet", "[EROGATORE]", 7, "TTTTTLL"), "ODBC;DSN=",
     "ID DESCRIZIONE LETTURA_INIZIALE LETTURA_CORRENTE ID_CISTERNA ID_SOCIETA ID_DEPOSITO"},
    {Case<CGiacenzaCisternaSet>("CGiacenzaCisternaSet", "[GIACENZA_CISTERNA]", 7, "LLTLTTT"), "ODBC;DSN=",
     "ID_SOCIETA ID_DEPOSITO ID_CISTERNA ANNO CARICATO SCARICATO ESISTENZA_INIZIALE"},
    {Case<CGiornaleErogatoriCompletoSet>("CGiornaleErogatoriCompletoSet", "[GIORNALE_EROGATORI_COMPLETO]", 12,
                                         "LSSLTTLTTTTT"),
     "ODBC;DSN=",
     "ID DATA ORA SOC_ID SOC_NOME SOC_RAGIONE_SOCIALE DEP_ID DEP_NOMETIPOSEDE DEP_VIA DEP_CAP "
     "DEP_NOMEZONAPOSTALE DEP_SIGLAPROVINCIA"},
    {Case<CGiornaleErogatoriSet>("CGiornaleErogatoriSet", "[GIORNALE_EROGATORI]", 5, "LSLLS"), "ODBC;DSN=",
     "ID DATA ID_SOCIETA ID_DEPOSITO ORA"},
    {Case<CMovdistPezzoMonetaCompletoSet>("CMovdistPezzoMonetaCompletoSet", "[MOVDIST_PEZZO_MONETA_COMPLETO]", 4,
                                          "LLTL"),
     "DSN=", "MOVDIST_ID PEZZO_MONETA_ID PEZZO_MONETA_VALORE PEZZO_MONETA_NUMERO"},
    {Case<CMovimentoCarburanteSet>("CMovimentoCarburanteSet", "[MOVIMENTO_CARBURANTE]", 15, "LOLLLLTTTTTTTLO"),
     "DSN=",
     "ID DATA ID_CAUSALE_MOVIMENTO_CARBURANTE ID_GIORNALE_EROGATORI ID_SOCIETA ID_DEPOSITO NOTA INFO1 INFO2 "
     "INFO3 INFO4 INFO5 INFO6 ANNO ORA"},
    {Case<CMovimentoCausaleCarburanteSet>("CMovimentoCausaleCarburanteSet", "[MOVIMENTO_CAUSALE_CARBURANTE]", 15,
                                          "LTLLTTLLLLLSILL"),
     "ODBC;DSN=",
     "C_ID C_DESCRIZIONE C_F_QUANTITA C_F_INVENTARIO C_REPORT C_TIPO_MOVIMENTO C_F_NUOVO C_F_MODIFICA "
     "C_F_VISUALIZZA C_F_ELIMINA D_ID D_DATA D_ANNO SOC_ID DEP_ID"},
    {Case<CMovimentoDistributoreCompletoSet>("CMovimentoDistributoreCompletoSet",
                                             "[MOVIMENTO_DISTRIBUTORE_COMPLETO]", 14, "LOOTTLLLLTLTLT"),
     "DSN=",
     "ID DATA ORA DESCRIZIONE IMPORTO ID_SOCIETA ID_DEPOSITO ID_CAUSALE CARTA_ID CARTA_DESCRIZIONE BUONO_ID "
     "BUONO_DESCRIZIONE CLIENTE_ID CLIENTE_RAGIONE_SOCIALE"},
    {Case<CMovimentoDistributoreSet>("CMovimentoDistributoreSet", "[MOVIMENTO_DISTRIBUTORE]", 11, "LOOTLLLTLLL"),
     "DSN=",
     "ID DATA ORA DESCRIZIONE ID_CARTA_CREDITO ID_BUONO_CARBURANTE ID_CLIENTE IMPORTO ID_SOCIETA ID_DEPOSITO "
     "ID_CAUSALE"},
    {Case<CPrezzoCarburanteErogatoreSet>("CPrezzoCarburanteErogatoreSet", "[PREZZO_CARBURANTE_EROGATORE]", 5,
                                         "STTLL"),
     "DSN=", "DATA PREZZO ID_EROGATORE ID_SOCIETA ID_DEPOSITO"},
    {Case<CRicercaMovimentoCarburanteSet>("CRicercaMovimentoCarburanteSet", "[RICERCA_MOVIMENTO_CARBURANTE]", 14,
                                          "LSILTLLLLLTLTS"),
     "ODBC;DSN=",
     "MC_ID MC_DATA MC_ANNO CAUS_MC_ID CAUS_MC_DESCRIZIONE CAUS_MC_F_NUOVO CAUS_MC_F_MODIFICA "
     "CAUS_MC_F_VISUALIZZA CAUS_MC_F_ELIMINA SOC_ID SOC_RAGIONE_SOCIALE DEP_ID DEP_VIA MC_ORA"},
    {Case<CTestataMovimentoCarburanteSet>("CTestataMovimentoCarburanteSet", "[TESTATA_MOVIMENTO_CARBURANTE]", 28,
                                          "LTLLTLSTTTTTTTILTTTTTLTTTTTS"),
     "ODBC;DSN=",
     "C_ID C_DESCRIZIONE C_F_QUANTITA C_F_INVENTARIO C_REPORT MC_ID MC_DATA MC_NOTA MC_INFO1 MC_INFO2 MC_INFO3 "
     "MC_INFO4 MC_INFO5 MC_INFO6 MC_ANNO S_ID S_NOME S_RAGIONE_SOCIALE S_PARTITAIVA S_INFO1 S_INFO2 DEP_ID "
     "DEP_NOMEZONAPOSTALE DEP_SIGLAPROVINCIA DEP_VIA DEP_NOMETIPOSEDE DEP_CAP MC_ORA"},
    {Case<CVoceGiornaleErogatoriCompSet>("CVoceGiornaleErogatoriCompSet", "[VOCE_GIORNALE_EROGATORI_COMP]", 15,
                                         "LTTLTTTTTTTTTLL"),
     "ODBC;DSN=",
     "ID LETTURA_INIZIALE LETTURA_CORRENTE ID_GIORNALE_EROGATORI EROG_ID EROG_DESCRIZIONE CIST_ID "
     "CIST_DESCRIZIONE CARB_ID CARB_DESCRIZIONE CARB_PREZZO CARB_ID_IVA CARB_ALIQUOTA_IVA ID_SOCIETA ID_DEPOSITO"},
    {Case<CVoceGiornaleErogatoriSet>("CVoceGiornaleErogatoriSet", "[VOCE_GIORNALE_EROGATORI]", 12, "LTTTLTTTTLLT"),
     "ODBC;DSN=",
     "ID LETTURA_INIZIALE LETTURA_CORRENTE ID_EROGATORE ID_GIORNALE_EROGATORI ID_CARBURANTE ID_CISTERNA "
     "PREZZO_CARBURANTE ALIQUOTA_IVA ID_SOCIETA ID_DEPOSITO ID_IVA"},
    {Case<CVoceMovimentoCarburanteLoadSet>("CVoceMovimentoCarburanteLoadSet", "[VOCE_MOVIMENTO_CARBURANTE_LOAD]", 10,
                                           "LTLTTTTTLL"),
     "DSN=",
     "ID QUANTITA ID_MOVIMENTO_CARBURANTE ID_CARBURANTE DESCRIZIONE_CARBURANTE ID_EROGATORE ID_CISTERNA "
     "DESCRIZIONE_CISTERNA ID_SOCIETA ID_DEPOSITO"},
    {Case<CVoceMovimentoCarburanteOperSet>("CVoceMovimentoCarburanteOperSet", "[VOCE_MOVIMENTO_CARBURANTE_OPER]", 12,
                                           "LTTTLTOILLLL"),
     "DSN=",
     "ID ID_CARBURANTE ID_EROGATORE ID_CISTERNA ID_MOVIMENTO_CARBURANTE QUANTITA MC_DATA MC_ANNO MC_ID_SOCIETA "
     "MC_ID_DEPOSITO C_F_QUANTITA C_F_INVENTARIO"},
    {Case<CVoceMovimentoCarburanteSet>("CVoceMovimentoCarburanteSet", "[VOCE_MOVIMENTO_CARBURANTE]", 10,
                                       "LTLTTTTTLL"),
     "DSN=",
     "ID QUANTITA ID_MOVIMENTO_CARBURANTE ID_CARBURANTE ID_EROGATORE ID_CISTERNA DENSITA ID_IVA ID_SOCIETA "
     "ID_DEPOSITO"},
};

// The database is a local of the test body, not a member of the fixture, so this class needs no
// set-up of its own.
class FuelRecordsets : public ::testing::TestWithParam<FuelCase> {};

// The shared check does the opening and the row's round trip; the rest of the body covers what it
// is not told, the connect text and the names. The names matter because type letters alone miss a
// swap of two columns of the same type. CARICATO and SCARICATO are both T, and exchanging them
// would silently put loaded quantities where unloaded ones belong.
TEST_P(FuelRecordsets, OpensWithItsColumnsAndWritesOneRow) {
    const FuelCase& c = GetParam();
    // Each case makes its own database, so the row written for one class cannot collide with that
    // of another or be counted by it.
    CTestDatabase test;
    CheckRecordset(test.db(), c.set);
    // A second recordset, separate from whatever the shared check opened. It is declared after the
    // database and so is destroyed before it, which matters because it works on that database's
    // connection.
    const std::unique_ptr<CRecordset> rs = c.set.make(&test.db());
    EXPECT_EQ(rs->GetDefaultConnect(), QString::fromLatin1(c.connect));
    // A condition that no row meets: the query still opens and describes its columns, but the
    // result does not depend on what the table holds.
    rs->m_strFilter = QStringLiteral("1 = 0");
    rs->Open();
    QStringList names;
    // Field indexes start at 0 and follow the order in which the set exchanges its columns, which
    // is the order the table lists them in.
    for (short i = 0; i < rs->GetODBCFieldCount(); ++i) {
        CODBCFieldInfo info;
        rs->GetODBCFieldInfo(i, info);
        names << info.m_strName;
    }
    // Joining the names makes one comparison cover their spelling, their number and their order,
    // and a failure prints both full lists side by side. The expected text therefore needs exactly
    // one blank between names, also where a literal is continued on the next source line.
    EXPECT_EQ(names.join(' '), QString::fromLatin1(c.columns));
}

// Names each test after its class in place of a running number, so one class can be picked with a
// filter. GoogleTest accepts only letters, digits and underscores here and wants the names to be
// unique, so a class can stand in the table only once.
INSTANTIATE_TEST_SUITE_P(All, FuelRecordsets, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FuelCase>& info) { return std::string(info.param.set.cls); });

// The tables whose keys the database gives through "GET_ID_<table>".
class FuelKeys : public ::testing::TestWithParam<const char*> {};

// The parameter is the bare table name, without the brackets used in the default SQL above; the
// shared check works out the rest from it. As above, each table gets a database of its own, so
// keys drawn for one case do not affect the next.
TEST_P(FuelKeys, AreHandedOutByTheirGenerator) {
    CTestDatabase test;
    CheckKeyGenerator(test.db(), QString::fromLatin1(GetParam()));
}

// No name function is given, so these tests are numbered in list order: BUONO_CARBURANTE is 0 and
// MOVIMENTO_DISTRIBUTORE is 4. A table added in the middle shifts the numbers after it. The prefix
// "All" may be used twice because the two suites have different names.
INSTANTIATE_TEST_SUITE_P(All, FuelKeys,
                         ::testing::Values("BUONO_CARBURANTE", "GIORNALE_EROGATORI", "MOVIMENTO_CARBURANTE",
                                           "VOCE_GIORNALE_EROGATORI", "MOVIMENTO_DISTRIBUTORE"));

} // namespace

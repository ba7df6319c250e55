// Every recordset class of the warehouse and sales schema, with the default SQL, the number
// and types of its columns (T text, L long, I int, S timestamp, M time) and the connect text
// each class is defined with: it opens on a new database with those columns; a set over a
// table writes, reads back, updates, nulls and deletes one row through its members.
#include "WarehouseFixture.h"
#include "dblib/CProcedureId.h"
#include "platform/testing/CTestDatabase.h"
#include "data/testing/RecordsetCheck.h"
#include "warehouse/CARTICOLO_FORNITORE.h"
#include "warehouse/CARTICOLO_FORNITORE_COMPLETO.h"
#include "warehouse/CARTICOLO_PROG_CASSA.h"
#include "warehouse/CArticoloCassaSet.h"
#include "warehouse/CArticoloCompletoSet.h"
#include "warehouse/CArticoloIvaSet.h"
#include "warehouse/CArticoloListSet.h"
#include "warehouse/CArticoloSet.h"
#include "warehouse/CArticoloUmAlternativaSet.h"
#include "warehouse/CArticoloVarianteCompletoSet.h"
#include "warehouse/CArticoloVarianteSet.h"
#include "warehouse/CAspettoBeniSet.h"
#include "warehouse/CCatalogoCategoriaSet.h"
#include "warehouse/CCategoriaSet.h"
#include "warehouse/CCausaleSet.h"
#include "warehouse/CCausaleTrasportoSet.h"
#include "warehouse/CCodiceAlternativoArticolo.h"
#include "warehouse/CDistintaArticoloCompletaSet.h"
#include "warehouse/CDistintaArticoloSet.h"
#include "warehouse/CDocReferenziaDocsSet.h"
#include "warehouse/CDocumentiReferenziatiSet.h"
#include "warehouse/CDocumentoCausaleSet.h"
#include "warehouse/CDocumentoSet.h"
#include "warehouse/CDocumentoStatoOrdineSet.h"
#include "warehouse/CDocumentoVoceDocumentoSet.h"
#include "warehouse/CFamigliaListSet.h"
#include "warehouse/CFamigliaSet.h"
#include "warehouse/CGruppoSet.h"
#include "warehouse/CImballoSet.h"
#include "warehouse/CIvaDocumentoSet.h"
#include "warehouse/CIvaSet.h"
#include "warehouse/CListaDocumentoSet.h"
#include "warehouse/CListinoArticoloIvaSet.h"
#include "warehouse/CMezzoTrasportoSet.h"
#include "warehouse/CNumeroDocumentoSet.h"
#include "warehouse/CNumeroNoSerieDocumentoSet.h"
#include "warehouse/COrdineClienteCompletoSet.h"
#include "warehouse/COrdineClienteListaSet.h"
#include "warehouse/COrdineUltimoCodiceSet.h"
#include "warehouse/CPiePaginaTrasportoDocumentoSet.h"
#include "warehouse/CPortoMerciSet.h"
#include "warehouse/CProgressivoCausaleCompletoSet.h"
#include "warehouse/CProgressivoCausaleSet.h"
#include "warehouse/CProgressivoSet.h"
#include "warehouse/CRepartoCompletoSet.h"
#include "warehouse/CRepartoSet.h"
#include "warehouse/CRicercaDocumentoSet.h"
#include "warehouse/CRicercaOrdineSet.h"
#include "warehouse/CStatoOrdineSet.h"
#include "warehouse/CStoriaArticoloSet.h"
#include "warehouse/CTestataDocumentoSet.h"
#include "warehouse/CTipoArticoloSet.h"
#include "warehouse/CTipoVoceDocumentoSet.h"
#include "warehouse/CTrasportoSet.h"
#include "warehouse/CUnitaMisuraSet.h"
#include "warehouse/CVOCE_DOCUMENTO_RIVALUTAZIONE.h"
#include "warehouse/CVOCE_DOCUMENTO_RIV_COMP.h"
#include "warehouse/CVettoreSet.h"
#include "warehouse/CVoceCatalogoArticoloCompSet.h"
#include "warehouse/CVoceCatalogoArticoloSet.h"
#include "warehouse/CVoceCatalogoCategoriaCompSet.h"
#include "warehouse/CVoceCatalogoCategoriaSet.h"
#include "warehouse/CVoceCatalogoFamigliaCompSet.h"
#include "warehouse/CVoceCatalogoFamigliaSet.h"
#include "warehouse/CVociDocumentoOperSet.h"
#include "warehouse/CVociDocumentoScontrinoNofiscSet.h"
#include "warehouse/CVociDocumentoScontrinoSet.h"
#include "warehouse/CVociDocumentoSet.h"
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// One row of the table below: the shared recordset case, which knows how to make the object and
// what columns to expect, plus the connect text that only this suite compares. It holds plain
// pointers to string literals, so copying it into a test parameter is cheap and leaves nothing to
// free.
struct WarehouseCase {
    RecordsetCase set;
    const char* connect;
};

// GoogleTest finds this operator through the parameter's type when it describes a failing case, so
// it has to stay in the same namespace as WarehouseCase. Without it the report would show the raw
// bytes of the struct instead of the class name.
std::ostream& operator<<(std::ostream& os, const WarehouseCase& c) {
    return os << c.set.cls;
}

// Each entry gives the class, its name, its default SQL in brackets, the column count, one type
// letter per column and the connect text. The count must equal the length of the letters: [IVA]
// has 5 columns and "TTTLT", so its fourth is a long and the others are texts. Two tests read this
// table, the check of each class and the sweep over the views, so a new entry joins both. A column
// added to the schema and its class needs both the count and the letters changed here.
const WarehouseCase kWarehouseCases[] = {
    // Articles (their suppliers, codes, units, variants, bills of materials, reference tables, history and
    // prices).
    {Case<CArticoloSet>("CArticoloSet", "[ARTICOLO]", 62,
                        "TTTTTTTTTTTTTTTTTTTTTTTTTTLTTTTTTTLLTTLLLLLTTTTTTLTTTTTTTTTTTT"),
     "ODBC;DSN="},
    {Case<CArticoloCompletoSet>("CArticoloCompletoSet", "[ARTICOLO_COMPLETO]", 72,
                                "TTTTTTTTTTTTTTTTTTTTTLTTTTTLTTLTLTTTLLLLLTTTTTTTTTTTTTTTTTTLTTTTTTTTTTTT"),
     "ODBC;DSN="},
    {Case<CArticoloListSet>("CArticoloListSet", "[ARTICOLO_LIST]", 15, "TTTTTTLTTTTTTLT"), "ODBC;DSN="},
    {Case<CArticoloIvaSet>("CArticoloIvaSet", "[ARTICOLO_IVA]", 35, "TTTTTTTTTTTTTTTTTTTTTTTTTTTLTTTTTTT"),
     "ODBC;DSN="},
    {Case<CArticoloCassaSet>("CArticoloCassaSet", "[ARTICOLO_CASSA]", 25, "TTTTTTTTTTTTLTTLTTTTTTTTT"),
     "ODBC;DSN="},
    {Case<CARTICOLO_PROG_CASSA>("CARTICOLO_PROG_CASSA", "[ARTICOLO_PROG_CASSA]", 8, "TTTTTTLL"), "DSN="},
    {Case<CARTICOLO_FORNITORE>("CARTICOLO_FORNITORE", "[ARTICOLO_FORNITORE]", 4, "TLTT"), "DSN="},
    {Case<CARTICOLO_FORNITORE_COMPLETO>("CARTICOLO_FORNITORE_COMPLETO", "[ARTICOLO_FORNITORE_COMPLETO]", 5,
                                        "TLTTT"),
     "DSN="},
    {Case<CCodiceAlternativoArticolo>("CCodiceAlternativoArticolo", "[CODICE_ALTERNATIVO_ARTICOLO]", 3,
                                      "TTL"),
     "DSN=;"},
    {Case<CArticoloUmAlternativaSet>("CArticoloUmAlternativaSet", "[ARTICOLO_UM_ALTERNATIVA]", 3, "TTT"),
     "DSN="},
    {Case<CArticoloVarianteSet>("CArticoloVarianteSet", "[ARTICOLO_VARIANTE]", 6, "LTTTLT"), "DSN="},
    {Case<CArticoloVarianteCompletoSet>("CArticoloVarianteCompletoSet", "[ARTICOLO_VARIANTE_COMPLETO]", 8,
                                        "LTTLTTTT"),
     "DSN="},
    {Case<CDistintaArticoloSet>("CDistintaArticoloSet", "[DISTINTA_ARTICOLO]", 6, "TTTTLL"), "DSN="},
    {Case<CDistintaArticoloCompletaSet>("CDistintaArticoloCompletaSet", "[DISTINTA_ARTICOLO_COMPLETA]", 13,
                                        "TTTTTTTTTLTTL"),
     "DSN="},
    {Case<CImballoSet>("CImballoSet", "[IMBALLO]", 3, "TTT"), "DSN="},
    {Case<CTipoArticoloSet>("CTipoArticoloSet", "[TIPO_ARTICOLO]", 2, "LT"), "DSN="},
    {Case<CUnitaMisuraSet>("CUnitaMisuraSet", "[UNITA_MISURA]", 2, "TT"), "ODBC;DSN="},
    {Case<CStoriaArticoloSet>("CStoriaArticoloSet", "[STORIA_ARTICOLO]", 49,
                              "LSSLLTLTLTLLLTLTTLLLLLLLLLLLLLLLLLTTTTTTTTTLTTTTT"),
     "ODBC;DSN="},
    {Case<CListinoArticoloIvaSet>("CListinoArticoloIvaSet", "[LISTINO_ARTICOLO_IVA]", 8, "TTLTTTTT"),
     "ODBC;DSN="},
    // Classification, VAT and catalogues.
    {Case<CCategoriaSet>("CCategoriaSet", "[CATEGORIA]", 8, "TTTTLTTT"), "ODBC;DSN="},
    {Case<CFamigliaSet>("CFamigliaSet", "[FAMIGLIA]", 8, "TTTTTTTT"), "DSN="},
    {Case<CFamigliaListSet>("CFamigliaListSet", "[FAMIGLIA_LIST]", 4, "TTTL"), "ODBC;DSN="},
    {Case<CGruppoSet>("CGruppoSet", "[GRUPPO]", 7, "TTTTTTT"), "ODBC;DSN="},
    {Case<CRepartoSet>("CRepartoSet", "[REPARTO]", 9, "TTTTTTTTL"), "ODBC;DSN="},
    {Case<CRepartoCompletoSet>("CRepartoCompletoSet", "[REPARTO_COMPLETO]", 12, "TTTTLTTTTTLT"), "ODBC;DSN="},
    {Case<CIvaSet>("CIvaSet", "[IVA]", 5, "TTTLT"), "ODBC;DSN="},
    {Case<CCatalogoCategoriaSet>("CCatalogoCategoriaSet", "[CATALOGO_CATEGORIA]", 4, "LTSL"), "ODBC;DSN="},
    {Case<CVoceCatalogoArticoloSet>("CVoceCatalogoArticoloSet", "[VOCE_CATALOGO_ARTICOLO]", 3, "LLT"),
     "ODBC;DSN="},
    {Case<CVoceCatalogoArticoloCompSet>("CVoceCatalogoArticoloCompSet", "[VOCE_CATALOGO_ARTICOLO_COMP]", 5,
                                        "LTTTL"),
     "ODBC;DSN="},
    {Case<CVoceCatalogoCategoriaSet>("CVoceCatalogoCategoriaSet", "[VOCE_CATALOGO_CATEGORIA]", 3, "LLT"),
     "ODBC;DSN="},
    {Case<CVoceCatalogoCategoriaCompSet>("CVoceCatalogoCategoriaCompSet", "[VOCE_CATALOGO_CATEGORIA_COMP]", 5,
                                         "LLTTT"),
     "ODBC;DSN="},
    {Case<CVoceCatalogoFamigliaSet>("CVoceCatalogoFamigliaSet", "[VOCE_CATALOGO_FAMIGLIA]", 3, "LLT"),
     "ODBC;DSN="},
    {Case<CVoceCatalogoFamigliaCompSet>("CVoceCatalogoFamigliaCompSet", "[VOCE_CATALOGO_FAMIGLIA_COMP]", 5,
                                        "LLTTT"),
     "ODBC;DSN="},
    // Document headers.
    {Case<CDocumentoSet>(
         "CDocumentoSet", "[DOCUMENTO]", 82,
         "LSSLLTLLTTTTTLTTTTTTTLLLTTLTSSLLLLLLLLLTTTLTTTTTTLTTTTTTTTTTTTLLLSTLLLTTTTTTTTTTTT"),
     "ODBC;DSN="},
    {Case<CIvaDocumentoSet>("CIvaDocumentoSet", "[IVA_DOCUMENTO]", 6, "LTTTTT"), "DSN="},
    {Case<CDocReferenziaDocsSet>("CDocReferenziaDocsSet", "[DOC_REFERENZIA_DOCS]", 2, "LL"), "ODBC;DSN="},
    {Case<CTestataDocumentoSet>("CTestataDocumentoSet", "[TESTATA_DOCUMENTO]", 121,
                                "LTTLLLLLLLLLLTLLLLLLTLSSTTTLLTLLLLLSSLLTTTLLTTTLTTTTLTTLTTTTLTTTTTLTTTTTTTLL"
                                "LLTTTTTTTTTTTTTTTTTTTTTTTLTTTTLLLTTTTTTTTTTTT"),
     "ODBC;DSN="},
    {Case<CDocumentoCausaleSet>("CDocumentoCausaleSet", "[DOCUMENTO_CAUSALE]", 64,
                                "LTTLLLLLLLLLLLLTLLLLLLLLLLLLTLSSTTLLLLLLLTMMLLLLTTTTLTTTTTTLLLLL"),
     "ODBC;DSN="},
    {Case<CListaDocumentoSet>("CListaDocumentoSet", "[LISTA_DOCUMENTO]", 39,
                              "LSSLTLLTLLTTLTTTTLTTTTTTLTTTTTTTTTLLLLL"),
     "ODBC;DSN="},
    {Case<CRicercaDocumentoSet>("CRicercaDocumentoSet", "[RICERCA_DOCUMENTO]", 38,
                                "LSSLTLLTLTTLTLTTLLLLLLTTTTTTTTTLLTLLLT"),
     "ODBC;DSN="},
    {Case<CDocumentiReferenziatiSet>("CDocumentiReferenziatiSet", "[DOCUMENTI_REFERENZIATI]", 12,
                                     "LLLTSSLTTTTT"),
     "ODBC;DSN="},
    {Case<CNumeroDocumentoSet>("CNumeroDocumentoSet", "[NUMERO_DOCUMENTO]", 4, "LTLT"), "ODBC;DSN="},
    {Case<CNumeroNoSerieDocumentoSet>("CNumeroNoSerieDocumentoSet", "[NUMERO_SENZASERIE_DOCUMENTO]", 3,
                                      "LLT"),
     "ODBC;DSN="},
    // Document lines.
    {Case<CVociDocumentoSet>("CVociDocumentoSet", "[VOCI_DOCUMENTO]", 45,
                             "LTLTTTTTTTTTTTLTTTTTTTTTTTTTTTLTTTTTTLTTLLLLT"),
     "ODBC;DSN="},
    {Case<CVociDocumentoOperSet>("CVociDocumentoOperSet", "[VOCI_DOCUMENTO_OPER]", 64,
                                 "LTTTLTTTTTLTTTTTTTTTTTTTTTTTSSLLLLLLLLLLLLLLLLLTTLTTTTTTLTTLLLLT"),
     "ODBC;DSN="},
    {Case<CDocumentoVoceDocumentoSet>("CDocumentoVoceDocumentoSet", "[DOCUMENTO_VOCE_DOCUMENTO]", 50,
                                      "LTTTTTTTTTTTTTTLTLMMTTLLLLLLTSSLLLLLLLLTTTTLTTTTTT"),
     "ODBC;DSN="},
    {Case<CTipoVoceDocumentoSet>("CTipoVoceDocumentoSet", "[TIPO_VOCE_DOCUMENTO]", 3, "TTL"), "ODBC;DSN="},
    {Case<CVociDocumentoScontrinoSet>("CVociDocumentoScontrinoSet", "[VOCI_DOCUMENTO_SCONTRINO]", 46,
                                      "LTLTTTTTTTTTTTLTTTTTTTTTTTTTTTLTTTTTTLTTLLTLLL"),
     "ODBC;DSN="},
    {Case<CVociDocumentoScontrinoNofiscSet>("CVociDocumentoScontrinoNofiscSet",
                                            "[VOCI_DOCUMENTO_SCONTRINO_NOFISC]", 46,
                                            "LTLTTTTTTTTTTTLTTTTTTTTTTTTTTTLTTTTTTLTTLLTLLL"),
     "ODBC;DSN="},
    {Case<CVOCE_DOCUMENTO_RIVALUTAZIONE>("CVOCE_DOCUMENTO_RIVALUTAZIONE", "[VOCE_DOCUMENTO_RIVALUTAZIONE]",
                                         11, "LTTTTTTTTTT"),
     "DSN="},
    {Case<CVOCE_DOCUMENTO_RIV_COMP>("CVOCE_DOCUMENTO_RIV_COMP", "[VOCE_DOCUMENTO_RIV_COMP]", 12,
                                    "LLTTTTTTTTTT"),
     "DSN="},
    // Causals, numbering, orders and transport.
    {Case<CCausaleSet>("CCausaleSet", "[CAUSALE]", 48, "LTTLLLLLLLLLLLLTLLLLLLLLLLLLLLTLLLLLLLLLLLLLLLLL"),
     "ODBC;DSN="},
    {Case<CProgressivoSet>("CProgressivoSet", "[PROGRESSIVO]", 6, "TLLTLL"), "ODBC;DSN="},
    {Case<CProgressivoCausaleSet>("CProgressivoCausaleSet", "[PROGRESSIVO_CAUSALE]", 4, "TLLL"), "ODBC;DSN="},
    {Case<CProgressivoCausaleCompletoSet>("CProgressivoCausaleCompletoSet", "[PROGRESSIVO_CAUSALE_COMPLETO]",
                                          9, "TTLLLTTLL"),
     "ODBC;DSN="},
    {Case<CStatoOrdineSet>("CStatoOrdineSet", "[STATO_ORDINE]", 8, "LTLLLLLL"), "ODBC;DSN="},
    {Case<CRicercaOrdineSet>("CRicercaOrdineSet", "[RICERCA_ORDINE]", 28, "LSSLTLLTLTTLTLTLTLLLLLLTLTTT"),
     "ODBC;DSN="},
    {Case<CDocumentoStatoOrdineSet>("CDocumentoStatoOrdineSet", "[DOCUMENTO_STATO_ORDINE]", 44,
                                    "LSSLLTLLTTTTLTTTTTTLLLTLTSSLLLLLLLTLLTLLLLLL"),
     "ODBC;DSN="},
    {Case<COrdineClienteCompletoSet>("COrdineClienteCompletoSet", "[ORDINE_CLIENTE_COMPLETO]", 27,
                                     "LTLLSLLLTTTTTTLTLTTLTLTTTLT"),
     "ODBC;DSN="},
    {Case<COrdineClienteListaSet>("COrdineClienteListaSet", "[ORDINE_CLIENTE_LISTA]", 22,
                                  "LTLLSLLLTTTTTTLTLTTLLL"),
     "ODBC;DSN="},
    {Case<COrdineUltimoCodiceSet>("COrdineUltimoCodiceSet", "[ORDINE_ULTIMO_CODICE]", 3, "LLL"), "ODBC;DSN="},
    {Case<CCausaleTrasportoSet>("CCausaleTrasportoSet", "[CAUSALE_TRASPORTO]", 2, "LT"), "ODBC;DSN="},
    {Case<CAspettoBeniSet>("CAspettoBeniSet", "[ASPETTO_BENI]", 2, "LT"), "ODBC;DSN="},
    {Case<CPortoMerciSet>("CPortoMerciSet", "[PORTO]", 2, "LT"), "ODBC;DSN="},
    {Case<CTrasportoSet>("CTrasportoSet", "[TRASPORTO]", 2, "LT"), "ODBC;DSN="},
    {Case<CMezzoTrasportoSet>("CMezzoTrasportoSet", "[MEZZO_TRASPORTO]", 2, "LT"), "ODBC;DSN="},
    {Case<CVettoreSet>("CVettoreSet", "[VETTORE]", 5, "LTTTT"), "DSN="},
    {Case<CPiePaginaTrasportoDocumentoSet>("CPiePaginaTrasportoDocumentoSet", "[TRASPORTO_DOCUMENTO]", 23,
                                           "LTLSSTILLTSSLTLTTLTLTLT"),
     "ODBC;DSN="},
};

// Carries no state of its own; the test body builds its own database, so a row written for one
// class cannot show up in the check of another, and the cases may run in any order or alone.
class WarehouseRecordsets : public ::testing::TestWithParam<WarehouseCase> {};

// Works in two steps. CheckRecordset takes the columns and the row from the case's set part; then
// a second object, made by the same factory, is asked for the connect text and the default type,
// which that part of the case does not carry.
TEST_P(WarehouseRecordsets, OpensWithItsColumnsAndWritesOneRow) {
    CTestDatabase test;
    CheckRecordset(test.db(), GetParam().set);
    // This object is never opened, so what is compared is what the class reports straight after
    // construction. The factory hands over ownership, and the unique_ptr destroys the set before
    // the database declared above it goes away.
    const std::unique_ptr<CRecordset> rs = GetParam().set.make(&test.db());
    // The comparison is exact, punctuation included: most entries expect "ODBC;DSN=" or "DSN=",
    // but CCodiceAlternativoArticolo expects "DSN=;", so the texts in the table must not be made
    // uniform for tidiness.
    EXPECT_EQ(rs->GetDefaultConnect(), QString::fromLatin1(GetParam().connect));
    // snapshot is an enumerator and the member is compared as unsigned, so the cast puts both
    // sides in the same type. The expected value is the same for every class, which is why it is
    // not part of the table.
    EXPECT_EQ(rs->m_nDefaultType, static_cast<UINT>(CRecordset::snapshot));
}

// The key generators: GET_ID_ keys rise, also after a rollback, and a row inserted without a
// key (as the transport and carrier dialogs insert theirs) takes the next one. The causal's
// generator starts above the causals the system ships.
class WarehouseKeys : public ::testing::TestWithParam<const char*> {};

// The parameter is the bare name without its GET_ID_ prefix: CAUSALE here stands for the generator
// that the next test opens as GET_ID_CAUSALE. Each name gets a new database, so keys drawn for one
// cannot move the generator of another.
TEST_P(WarehouseKeys, RiseAndFillAKeyLeftOut) {
    CTestDatabase test;
    CheckKeyGenerator(test.db(), QString::fromLatin1(GetParam()));
}

// No name function is given, so GoogleTest numbers these cases by position: CAUSALE_TRASPORTO ends
// in /0 and CAUSALE in /7. A name inserted in the middle shifts the numbers after it, which
// matters to anyone who filters by them; one added at the end does not.
INSTANTIATE_TEST_SUITE_P(All, WarehouseKeys,
                         ::testing::Values("CAUSALE_TRASPORTO", "ASPETTO_BENI", "PORTO", "TRASPORTO",
                                           "MEZZO_TRASPORTO", "VETTORE", "STATO_ORDINE", "CAUSALE",
                                           "DOCUMENTO", "ARTICOLO_VARIANTE", "CATALOGO_CATEGORIA",
                                           "TIPO_PAGAMENTO", "SCADENZARIO", "SCADENZA", "EFFETTO",
                                           "VOCE_GIORNALE_CASSA", "PRELIEVO_BANCO", "PROMOZIONE",
                                           "EMISSIONE_BUONO", "TOUCH_CONFIGURAZIONE", "TOUCH_SEZIONE",
                                           "TOUCH_PULSANTE", "CAUSALE_VUOTO", "DOCUMENTO_VUOTO"));

// A plain TEST may share the name WarehouseKeys with the parameterized class, because the cases of
// the latter are registered under the prefix All/ and so form a different suite. A filter on
// WarehouseKeys.* alone therefore runs just this test.
TEST(WarehouseKeys, TheCausalsGeneratorStartsAboveTheShippedCausals) {
    CTestDatabase test;
    CProcedureId id(&test.db());
    id.Open(QStringLiteral("GET_ID_CAUSALE"));
    // The bound is strict: a first key of 101 fails and 102 passes. The database is new and
    // nothing has been drawn from the generator by this test before, so the value shows where it
    // starts and not where earlier inserts have pushed it.
    EXPECT_GT(id.m_ID, 101);
}

// Amounts, quantities and rates are texts that any program may have written: every view reads
// a warehouse whose texts are not numbers, too long for a number, or empty.
TEST(WarehouseViews, ReadRowsWhoseAmountsAreNotNumbers) {
    CTestDatabase test;
    CDatabase& db = test.db();
    // Must come before the inserts, as the triggers would otherwise check the texts written below.
    // They are not turned on again, since the database belongs to this test alone.
    warehouse_test::NumberTextChecks(db, false); // texts stored before the database checked them
    warehouse_test::Execute(
        db,
        {
            "UPDATE OR INSERT INTO IVA (CODICE, ALIQUOTA, CODICE_CASSA) VALUES ('X', 'ventidue', 1)",
            "INSERT INTO ARTICOLO (ID, ID_IVA, PREZZO_ACQ_PZ_EURO) VALUES ('A', 'X', '12,50')",
            "INSERT INTO ARTICOLO (ID, PREZZO_ACQ_PZ_EURO) VALUES ('B', '99999999999999999999.5')",
            "INSERT INTO DISTINTA_ARTICOLO (ID_ARTICOLO, ID_ARTICOLO_MATERIA_PRIMA, QUANTITA) VALUES ('A', "
            "'B', '1e5')",
            "INSERT INTO DISTINTA_ARTICOLO (ID_ARTICOLO, ID_ARTICOLO_MATERIA_PRIMA, QUANTITA) VALUES ('B', "
            "'A', '')",
            "INSERT INTO CAUSALE (ID, F_ORDINE_DA_CLIENTE) VALUES (300, 1)",
            "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, SCONTO_EXTRA, ANNO) VALUES (1, 300, 'n/d', 2024)",
            "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, ID_ARTICOLO, QUANTITA, PREZZO, PREZZO_IVATO, "
            "SCONTO_1, "
            "ALIQUOTA_IVA, QUANTITA_DA_EVADERE) VALUES (1, 1, 'A', 'due', '12,50', '-', 'x', '', '1.2.3')",
            "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ANNO) VALUES (2, 300, 2024)",
            "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, ID_ARTICOLO, QUANTITA, PREZZO, PREZZO_IVATO) "
            "VALUES (2, 2, 'B', '99999999999999', '99999999999999', '99999999999999.9999')",
            "INSERT INTO VOCE_DOCUMENTO_RIVALUTAZIONE (ID_VOCE_DOCUMENTO, PREZZO_EURO) VALUES (1, 'molto')",
        });
    // Goes through the same table as the column checks, so a view that gets a recordset class is
    // swept here without further work. The sets over tables are skipped; the views are where the
    // texts are meant to be read as amounts. All views are read against the one set of rows
    // inserted above.
    for (const WarehouseCase& c : kWarehouseCases) {
        const std::unique_ptr<CRecordset> rs = c.set.make(&db);
        // The default SQL is a bracketed name, and the lookup wants it bare: "[ARTICOLO_IVA]"
        // becomes "ARTICOLO_IVA". This holds only while every class in the table has a single
        // relation as its default SQL, not a full SELECT.
        if (!db.Relation(rs->GetDefaultSQL().remove('[').remove(']')).isView)
            continue;
        // Opening alone is not enough, because a view's expressions may be evaluated only as each
        // row is fetched, and a bad text in a later row would then go unnoticed; hence the walk to
        // the end. A view without rows passes at once. The first view that throws ends the test,
        // and the class name added to the message tells which one it was.
        ASSERT_NO_THROW({
            rs->Open();
            while (!rs->IsEOF())
                rs->MoveNext();
        }) << c.set.cls;
    }
    // The last two statements go to the driver directly, without a recordset, because they use a
    // view's amounts in arithmetic and in a condition instead of just reading them. Errors arrive
    // here as a false result from exec and not as an exception.
    QSqlQuery q(db.Connection());
    // Document 1 is the one whose line has 'due' as quantity and '-' as price with VAT. The
    // assertion is that the product and sum can be run over such a line; the resulting amount is
    // not compared with anything.
    ASSERT_TRUE(
        q.exec("SELECT SUM(QUANTITA * PREZZO_IVATO) FROM VOCI_DOCUMENTO_SCONTRINO WHERE ID_DOCUMENTO = 1"))
        << "the fiscal total";
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM DT_DOC_CAUSALE_STATO_ORDINE WHERE QUANTITA_DA_EVADERE > 0"));
}

// Makes one test per table entry and names it after the class, so a single class can be run with a
// filter ending in /CIvaSet and a failure shows at once which class it concerns.
INSTANTIATE_TEST_SUITE_P(All, WarehouseRecordsets, ::testing::ValuesIn(kWarehouseCases),
                         [](const ::testing::TestParamInfo<WarehouseCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in such a
                             // name and wants each to be unique in the suite. Class names meet the
                             // first rule by themselves; the second means that a class may stand
                             // in the table only once.
                             return std::string(info.param.set.cls);
                         });

} // namespace

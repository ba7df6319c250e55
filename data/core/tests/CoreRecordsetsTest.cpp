// Every recordset class of the core master data, with the default SQL, the number of columns
// and the column types each class is defined with (T text, L long, F long-fk, D double,
// S timestamp, O date-time): it opens on a new database with those columns; a set over a
// table writes, reads back, updates, nulls and deletes one row through its members.
#include "core/CAreaContattoSet.h"
#include "core/CAziendaCompletaSet.h"
#include "core/CAziendaListSet.h"
#include "core/CAziendaRecapitoSet.h"
#include "core/CAziendaScontoCompletoSet.h"
#include "core/CAziendaScontoSet.h"
#include "core/CAziendaSet.h"
#include "core/CAziendaTipoSet.h"
#include "core/CBancaAgenziaCompletaSet.h"
#include "core/CBancaAgenziaSet.h"
#include "core/CBancaSet.h"
#include "core/CCFComuneCompletoSet.h"
#include "core/CCFComuneSet.h"
#include "core/CCapZonaPostaleCountSet.h"
#include "core/CCapZonaPostaleSet.h"
#include "core/CCentroDiCostoSet.h"
#include "core/CCertificazioneSet.h"
#include "core/CCollaboratoreCompletoSet.h"
#include "core/CCollaboratoreListSet.h"
#include "core/CCollaboratoreSet.h"
#include "core/CContattoCompletoSet.h"
#include "core/CContattoGridSet.h"
#include "core/CContattoSet.h"
#include "core/CContoCompletoSet.h"
#include "core/CContoSet.h"
#include "core/CEsportazioneSet.h"
#include "core/CEtichettaAziendaSedeCompletaSet.h"
#include "core/CEtichettaAziendaSet.h"
#include "core/CFormaGiuridicaSet.h"
#include "core/CFormulaSet.h"
#include "core/CFunzioneSet.h"
#include "core/CInizialePersonaSet.h"
#include "core/CListinoArticoloSet.h"
#include "core/CListinoSet.h"
#include "core/CMaxContattoSet.h"
#include "core/CMaxContattoSocietaSet.h"
#include "core/CPersonaCompletaSet.h"
#include "core/CPersonaListSet.h"
#include "core/CPersonaSet.h"
#include "core/CPezzoMonetaSet.h"
#include "core/CProvinciaCompletaSet.h"
#include "core/CProvinciaSet.h"
#include "core/CQualificaSet.h"
#include "core/CRecapitoCompletoSet.h"
#include "core/CRecapitoSet.h"
#include "core/CRegioneSet.h"
#include "core/CScontoCategoriaListSet.h"
#include "core/CScontoSet.h"
#include "core/CSedeCompletaEtichetteSet.h"
#include "core/CSedeCompletaSet.h"
#include "core/CSedeListSet.h"
#include "core/CSedeSet.h"
#include "core/CSedeSocietaCompletaSet.h"
#include "core/CSedeSocietaSet.h"
#include "core/CSettoreSet.h"
#include "core/CSocietaSet.h"
#include "core/CSottosettoreCompletoSet.h"
#include "core/CSottosettoreListSet.h"
#include "core/CSottosettoreSet.h"
#include "core/CStatoContattoSet.h"
#include "core/CStatoOffertaSet.h"
#include "core/CTipoAziendaSet.h"
#include "core/CTipoContattoSet.h"
#include "core/CTipoFormulaSet.h"
#include "core/CTipoOffertaSet.h"
#include "core/CTipoRecapitoSet.h"
#include "core/CTipoSedeSet.h"
#include "core/CTitoloSet.h"
#include "core/CUfficioSet.h"
#include "core/CZonaPostaleCompletaSet.h"
#include "core/CZonaPostaleSet.h"
#include "platform/testing/CTestDatabase.h"
#include "data/testing/RecordsetCheck.h"
#include <gtest/gtest.h>

namespace {

// Runs one shared check over a table of recordset classes, so that a class is covered by adding an
// entry rather than a test. An entry pairs the class with its expected default SQL, column count
// and a string of type letters in column order. The suite at the end turns each entry into a test
// of its own, which creates a database and passes it with the entry to CheckRecordset. A column
// added to a class changes both the count and the letters: CBancaSet is 3 with LTT, and one more
// text column at its end would make it 4 with LTTT.
const RecordsetCase kCases[] = {
    // Partners, sites, contact channels, labels.
    Case<CAziendaSet>("CAziendaSet", "[AZIENDA]", 31, "LTTTTOTTTTTTLLLLLTTLLTLLLTTTLLT"),
    Case<CAziendaCompletaSet>("CAziendaCompletaSet", "[AZIENDA_COMPLETA]", 42, "LTTTTOTTTTTTTTLLLLLLTLLLTLTLTLTLLTTTTTTTTT"),
    Case<CAziendaListSet>("CAziendaListSet", "[AZIENDA_LIST]", 8, "TTTTTTLT"),
    Case<CAziendaRecapitoSet>("CAziendaRecapitoSet", "[AZIENDA_RECAPITO]", 4, "LTTL"),
    Case<CAziendaScontoSet>("CAziendaScontoSet", "[AZIENDA_SCONTO]", 5, "LTTLT"),
    Case<CAziendaScontoCompletoSet>("CAziendaScontoCompletoSet", "[AZIENDA_SCONTO_COMPLETO]", 14, "LTTTTTTTTTLTTT"),
    Case<CAziendaTipoSet>("CAziendaTipoSet", "[AZIENDA_TIPO]", 2, "LL"),
    Case<CTipoAziendaSet>("CTipoAziendaSet", "[TIPO_AZIENDA]", 2, "LT"),
    Case<CFormaGiuridicaSet>("CFormaGiuridicaSet", "[FORMA_GIURIDICA]", 2, "TT"),
    Case<CCertificazioneSet>("CCertificazioneSet", "[CERTIFICAZIONE]", 6, "TTTSTT"),
    Case<CSedeSet>("CSedeSet", "[SEDE]", 11, "LTTLLLLLLTT"),
    Case<CSedeCompletaSet>("CSedeCompletaSet", "[SEDE_COMPLETA]", 16, "LLTTTTTTTTTLLLLT"),
    Case<CSedeListSet>("CSedeListSet", "[SEDE_LIST]", 3, "LTT"),
    Case<CSedeCompletaEtichetteSet>("CSedeCompletaEtichetteSet", "[SEDE_COMPLETA_ETICHETTE]", 24, "LLLTTLLLTLTTLTTTLTLTLTLT"),
    Case<CTipoSedeSet>("CTipoSedeSet", "TIPO_SEDE", 2, "LT"),
    Case<CRecapitoSet>("CRecapitoSet", "Recapito", 5, "LTTLL"),
    Case<CRecapitoCompletoSet>("CRecapitoCompletoSet", "[RECAPITO_COMPLETO]", 6, "LTTTLL"),
    Case<CTipoRecapitoSet>("CTipoRecapitoSet", "TIPO_RECAPITO", 9, "LLLLLLTLL"),
    Case<CEtichettaAziendaSet>("CEtichettaAziendaSet", "[ETICHETTA_AZIENDA]", 2, "LL"),
    Case<CEtichettaAziendaSedeCompletaSet>("CEtichettaAziendaSedeCompletaSet", "[ETICHETTA_AZIENDA_SEDE_COMPLETA]", 25, "LLLLTTLLLTLTTLTTTLTLTLTLT"),
    // Persons, collaborators, contacts.
    Case<CPersonaSet>("CPersonaSet", "PERSONA", 22, "LTTTTSTTTLTTTTTTTTTLLL"),
    Case<CPersonaCompletaSet>("CPersonaCompletaSet", "[PERSONA_COMPLETA]", 29, "LTTTTSTTTTTTTTTTTTTTTTTTTLLTT"),
    Case<CPersonaListSet>("CPersonaListSet", "[PERSONA_LIST]", 8, "TTTTTTTT"),
    Case<CInizialePersonaSet>("CInizialePersonaSet", "[INIZIALE_PERSONA]", 2, "TL"),
    Case<CTitoloSet>("CTitoloSet", "TITOLO", 2, "LT"),
    Case<CFunzioneSet>("CFunzioneSet", "Funzione", 2, "LT"),
    Case<CQualificaSet>("CQualificaSet", "[QUALIFICA]", 2, "LT"),
    Case<CUfficioSet>("CUfficioSet", "[UFFICIO]", 2, "LT"),
    Case<CCollaboratoreSet>("CCollaboratoreSet", "[COLLABORATORE]", 22, "LTTSTTTTSTLTTTTTLSLTTT"),
    Case<CCollaboratoreCompletoSet>("CCollaboratoreCompletoSet", "[COLLABORATORE_COMPLETO]", 34, "LTTSTTTTTTTSTLTTTTTTTTTTLTSLTTLTTT"),
    Case<CCollaboratoreListSet>("CCollaboratoreListSet", "[COLLABORATORE_LIST]", 10, "LTTTSSLTTL"),
    Case<CContattoSet>("CContattoSet", "[CONTATTO]", 18, "LTSSLLDLLLLLLLLLLT"),
    Case<CContattoCompletoSet>("CContattoCompletoSet", "[CONTATTO_COMPLETO]", 29, "LTSSLLDLTTSLTTSTLTLLTTTTLTTLL"),
    Case<CContattoGridSet>("CContattoGridSet", "[CONTATTO_GRID]", 22, "LTSSLDLTTLTTLLLLLLTLLL"),
    Case<CMaxContattoSet>("CMaxContattoSet", "[MAX_CONTATTO]", 12, "LLTSSLLLTTLL"),
    Case<CMaxContattoSocietaSet>("CMaxContattoSocietaSet", "[MAX_CONTATTO_SOCIETA]", 13, "LLTSSLLLTTLLT"),
    Case<CTipoContattoSet>("CTipoContattoSet", "TIPO_CONTATTO", 3, "LTL"),
    Case<CStatoContattoSet>("CStatoContattoSet", "[STATO_CONTATTO]", 2, "LT"),
    Case<CAreaContattoSet>("CAreaContattoSet", "Area_Contatto", 2, "LT"),
    Case<CStatoOffertaSet>("CStatoOffertaSet", "[STATO_OFFERTA]", 2, "TT"),
    Case<CTipoOffertaSet>("CTipoOffertaSet", "[TIPO_OFFERTA]", 2, "TT"),
    // Geography and sectors.
    Case<CRegioneSet>("CRegioneSet", "Regione", 2, "TL"),
    Case<CProvinciaSet>("CProvinciaSet", "Provincia", 4, "LTTL"),
    Case<CProvinciaCompletaSet>("CProvinciaCompletaSet", "[PROVINCIA_COMPLETA]", 4, "LTTT"),
    Case<CZonaPostaleSet>("CZonaPostaleSet", "Zona_Postale", 4, "LTTL"),
    Case<CZonaPostaleCompletaSet>("CZonaPostaleCompletaSet", "[ZONA_POSTALE_COMPLETA]", 6, "TTTTTT"),
    Case<CCapZonaPostaleSet>("CCapZonaPostaleSet", "[CAP_ZONA_POSTALE]", 3, "TTT"),
    Case<CCapZonaPostaleCountSet>("CCapZonaPostaleCountSet", "[CAP_ZONA_POSTALE_COUNT]", 4, "TTTL"),
    Case<CCFComuneSet>("CCFComuneSet", "[CF_COMUNE]", 3, "TTT"),
    Case<CCFComuneCompletoSet>("CCFComuneCompletoSet", "[CF_COMUNE_COMPLETO]", 6, "TTTTLT"),
    Case<CSettoreSet>("CSettoreSet", "SETTORE", 2, "LT"),
    Case<CSottosettoreSet>("CSottosettoreSet", "SOTTOSETTORE", 5, "LTLTT"),
    Case<CSottosettoreCompletoSet>("CSottosettoreCompletoSet", "SOTTOSETTORE_COMPLETO", 5, "LTTTT"),
    Case<CSottosettoreListSet>("CSottosettoreListSet", "[SOTTOSETTORE_LIST]", 5, "TTTTT"),
    // Companies, banks, accounts, price lists, discounts, formulas, coins, exports.
    Case<CSocietaSet>("CSocietaSet", "SOCIETA", 11, "LTTTTSTTTTT"),
    Case<CSedeSocietaSet>("CSedeSocietaSet", "[SEDE_SOCIETA]", 6, "LTLLLL"),
    Case<CSedeSocietaCompletaSet>("CSedeSocietaCompletaSet", "[SEDE_SOCIETA_COMPLETA]", 12, "LLTTTLTTTTTT"),
    Case<CBancaSet>("CBancaSet", "[BANCA]", 3, "LTT"),
    Case<CBancaAgenziaSet>("CBancaAgenziaSet", "[BANCA_AGENZIA]", 4, "LFTT"),
    Case<CBancaAgenziaCompletaSet>("CBancaAgenziaCompletaSet", "[BANCA_AGENZIA_COMPLETA]", 6, "LTTLTT"),
    Case<CContoSet>("CContoSet", "[CONTO]", 8, "LTLLFTTT"),
    Case<CContoCompletoSet>("CContoCompletoSet", "[CONTO_COMPLETO]", 15, "LTLLTTLTLTTTTTT"),
    Case<CListinoSet>("CListinoSet", "[LISTINO]", 10, "TTLTTTTTTL"),
    Case<CListinoArticoloSet>("CListinoArticoloSet", "[LISTINO_ARTICOLO]", 4, "TTTT"),
    Case<CScontoSet>("CScontoSet", "[SCONTO]", 7, "TTTTTTT"),
    Case<CScontoCategoriaListSet>("CScontoCategoriaListSet", "[SCONTO_CATEGORIA_LIST]", 9, "TTTTTTTTL"),
    Case<CFormulaSet>("CFormulaSet", "[FORMULA]", 4, "LTTL"),
    Case<CTipoFormulaSet>("CTipoFormulaSet", "[TIPO_FORMULA]", 2, "LT"),
    Case<CPezzoMonetaSet>("CPezzoMonetaSet", "[PEZZO_MONETA]", 2, "LT"),
    Case<CEsportazioneSet>("CEsportazioneSet", "[ESPORTAZIONE]", 12, "LTTLLTTTLLLT"),
    Case<CCentroDiCostoSet>("CCentroDiCostoSet", "[CENTRO_DI_COSTO]", 2, "TT"),
};

// Gives the suite its name and its parameter type and nothing else. There is no SetUp and no
// shared member, because the one thing a test needs besides its entry, the database, is a local of
// the test body. A helper put here later would be built anew for each entry, as gtest constructs
// one fixture object per test.
class CoreRecordsets : public ::testing::TestWithParam<RecordsetCase> {};

// The body is written once and registered once per entry of kCases, so a class whose columns no
// longer match fails under its own name while the other entries still run. Nothing here depends on
// a particular class: what differs between a view that is only opened and a table that also gets a
// row is left to CheckRecordset and the entry. A class that needs a special case therefore belongs
// in a test of its own, as CoreViews has them, and not in a condition here.
TEST_P(CoreRecordsets, OpensWithItsColumnsAndWritesOneRow) {
    // A new database for each entry keeps the tests independent of their order: a row written for
    // one class can't be found by the next, nor can it satisfy or block a foreign key there. The
    // price is one database creation per entry. The object is a local, so it outlives the check
    // that works on its connection and goes when the body ends, also when an expectation has
    // failed.
    CTestDatabase test;
    // GetParam gives the entry this instance was made for. The expectations are made inside the
    // shared function, so a failure is reported at a place in that function that is the same for
    // all classes, and the name of the test is what tells which class it was about.
    CheckRecordset(test.db(), GetParam());
}

// The last argument names each test after its class instead of its position, giving for example
// All/CoreRecordsets.OpensWithItsColumnsAndWritesOneRow/CBancaSet, so one class can be run with a
// filter and the name stays the same when entries are inserted above it. Gtest wants these names
// unique and made of letters, digits and underscores. A class entered twice in kCases would give
// the same name twice and stop the program while it registers its tests, before the first one
// runs.
INSTANTIATE_TEST_SUITE_P(All, CoreRecordsets, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RecordsetCase>& info) { return std::string(info.param.cls); });

} // namespace

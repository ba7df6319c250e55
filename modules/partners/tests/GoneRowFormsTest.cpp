// Partner record forms opened to modify a row deleted meanwhile from another workstation.
#include "GoneRowForm.h"

#include "data/testing/TableFixture.h"
#include "partners/editor/CDlgAzienda.h"
#include "partners/partners/CDlgRecapito.h"
#include "partners/partners/CDlgSede.h"
#include "partners/partners/CDlgSedeSpedizione.h"
#include "partners/partners/CDlgTitolo.h"
#include "partners/people/CDlgCollaboratore.h"
#include "partners/people/CDlgContatto.h"
#include "partners/people/CDlgPersona.h"
#include "partners/people/CDlgPostazione.h"
#include "partners/people/CDlgUtente.h"
#include "partners/tables/CDlgComune.h"
#include "partners/tables/CDlgConto.h"
#include "partners/tables/CDlgFormula.h"
#include "partners/tables/CDlgFormulaPagamento.h"
#include "partners/tables/CDlgListino.h"
#include "partners/tables/CDlgProvincia.h"
#include "partners/tables/CDlgRegione.h"
#include "partners/tables/CDlgSconto.h"
#include "partners/tables/CDlgSettore.h"
#include "partners/tables/CDlgSottosettore.h"
#include "partners/tables/CDlgTipoPagamento.h"
#include "partners/tables/CDlgZonaPostale.h"
#include "platform/CRegistry.h"

#include <QTemporaryDir>

namespace {

// Runs the partner record forms, one case each, through ExpectGoneRowNeverOpens on the fixture's
// database. A case holds the SQL that stores the row, the SQL that deletes it, the tables to
// compare and a function that builds the form. That function runs once the row is stored, and the
// deletion comes after it but before DoModal, so the form is set up on a row that is gone when it
// opens. The cases share one database and run in the order of the table. For the length of the
// test the fixture points CRegistry at files in a temporary directory.
class GoneRowForms : public TableFixture {
protected:
    // Runs before the test body, so the paths are in place before the first form is built.
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no form runs with registry
        // paths inside a directory that could not be created.
        ASSERT_TRUE(m_dir.isValid());
        // Both files lie in a directory that was just created and is still empty, so no setting
        // from an earlier run or from the workstation's own files can affect the forms. The call
        // is static: it holds for the whole process, not just for this fixture.
        CRegistry::SetFiles(m_dir.filePath("user.ini"), m_dir.filePath("machine.ini"));
    }
    // The paths are static state and would outlive the fixture. They are cleared here because the
    // members are destroyed after TearDown, and with m_dir goes the directory the paths point
    // into.
    void TearDown() override { CRegistry::SetFiles({}, {}); }

private:
    // Deletes the directory with its contents when the fixture object is destroyed. gtest builds a
    // new fixture for each test, so each test added here would get an empty directory of its own.
    QTemporaryDir m_dir;
};

} // namespace

// Each form never opens on the empty fields that, confirmed, would overwrite the row or store
// it again: it ends cancelled before it shows, its tables stay as they were, one message.
TEST_F(GoneRowForms, ARowGoneMeanwhileNeverOpensInItsForm) {
    // Each case's form function keeps a copy of this pointer and uses it only when the form is
    // built, so the database must live until the loop below has ended; the fixture owns it for the
    // whole test.
    CDatabase* d = &db();
    // The order of the cases matters. Only the row a form opens is deleted and the rows it depends
    // on stay: company 901 from the first case is used again by sites 902 and 904, so moving or
    // dropping that case breaks the later ones. A new case needs keys and abbreviations still free
    // at its place, as with province 902, which takes ZY. The key is set by a lambda because the
    // forms differ: some take a number, some a text, and the price list form takes it through its
    // recordset. No case gives a message, so all expect GoneRecordMessage.
    const GoneRowCase cases[] = {
        {"sede",
         {"INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (901, 'Alfa')",
          "INSERT INTO SEDE (ID, VIA, IDAZIENDA) VALUES (901, 'Via Roma 1', 901)"},
         {"DELETE FROM SEDE WHERE ID = 901"},
         {"SEDE"},
         GoneRowModify<CDlgSede>(d, [](CDlgSede& f) { f.SetId(901); })},
        {"sede di spedizione",
         {"INSERT INTO SEDE (ID, VIA, IDAZIENDA, F_SPEDIZIONE) VALUES (902, 'Via Po 2', 901, 1)"},
         {"DELETE FROM SEDE WHERE ID = 902"},
         {"SEDE"},
         GoneRowModify<CDlgSedeSpedizione>(d, [](CDlgSedeSpedizione& f) { f.SetId(902); })},
        {"azienda",
         {"INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (903, 'Beta')"},
         {"DELETE FROM AZIENDA WHERE ID = 903"},
         {"AZIENDA"},
         GoneRowModify<CDlgAzienda>(d, [](CDlgAzienda& f) { f.SetId(903); })},
        {"recapito",
         {"INSERT INTO SEDE (ID, VIA, IDAZIENDA) VALUES (904, 'Via Dora 4', 901)",
          "INSERT INTO RECAPITO (ID, RECAPITO, IDSEDE) VALUES (901, '011 555', 904)"},
         {"DELETE FROM RECAPITO WHERE ID = 901"},
         {"RECAPITO"},
         GoneRowModify<CDlgRecapito>(d, [](CDlgRecapito& f) { f.SetId(901); })},
        {"titolo",
         {"INSERT INTO TITOLO (ID, NOME) VALUES (901, 'Dott.')"},
         {"DELETE FROM TITOLO WHERE ID = 901"},
         {"TITOLO"},
         GoneRowModify<CDlgTitolo>(d, [](CDlgTitolo& f) { f.SetId(901); })},
        {"persona",
         {"INSERT INTO PERSONA (ID, COGNOME, NOME) VALUES (901, 'Rossi', 'Ugo')"},
         {"DELETE FROM PERSONA WHERE ID = 901"},
         {"PERSONA"},
         GoneRowModify<CDlgPersona>(d, [](CDlgPersona& f) { f.SetId(901); })},
        {"collaboratore",
         {"INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (901, 'Verdi', 'Ivo')"},
         {"DELETE FROM COLLABORATORE WHERE ID = 901"},
         {"COLLABORATORE"},
         GoneRowModify<CDlgCollaboratore>(d, [](CDlgCollaboratore& f) { f.SetId(901); })},
        {"contatto",
         {"INSERT INTO CONTATTO (ID, DESCRIZIONE) VALUES (901, 'Telefonata')"},
         {"DELETE FROM CONTATTO WHERE ID = 901"},
         {"CONTATTO"},
         GoneRowModify<CDlgContatto>(d, [](CDlgContatto& f) { f.SetId(901); })},
        {"utente",
         {"INSERT INTO CC_USER (ID, USERNAME, USER_TYPE, STATUS) VALUES (901, 'bianchi', 'COL', 'A')"},
         {"DELETE FROM CC_USER WHERE ID = 901"},
         {"CC_USER"},
         GoneRowModify<CDlgUtente>(d, [](CDlgUtente& f) { f.SetID(901); })},
        {"postazione",
         {"INSERT INTO POSTAZIONE (ID) VALUES ('Cassa 9')"},
         {"DELETE FROM POSTAZIONE WHERE ID = 'Cassa 9'"},
         {"POSTAZIONE"},
         GoneRowModify<CDlgPostazione>(d, [](CDlgPostazione& f) { f.SetNumero("Cassa 9"); })},
        {"regione",
         {"INSERT INTO REGIONE (ID, NOME) VALUES (901, 'PROVA')"},
         {"DELETE FROM REGIONE WHERE ID = 901"},
         {"REGIONE"},
         GoneRowModify<CDlgRegione>(d, [](CDlgRegione& f) { f.SetId(901); })},
        {"provincia",
         {"INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (901, 'PROVA', 'ZZ', 1)"},
         {"DELETE FROM PROVINCIA WHERE ID = 901"},
         {"PROVINCIA"},
         GoneRowModify<CDlgProvincia>(d, [](CDlgProvincia& f) { f.SetId(901); })},
        {"zona postale",
         {"INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (902, 'PROVA2', 'ZY', 1)",
          "INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (90001, 'Prova', '00000', 902)"},
         {"DELETE FROM ZONA_POSTALE WHERE ID = 90001"},
         {"ZONA_POSTALE"},
         GoneRowModify<CDlgZonaPostale>(d, [](CDlgZonaPostale& f) { f.SetId(90001); })},
        {"comune",
         {"INSERT INTO CF_COMUNE (CODICE, NOME, SIGLA_PROVINCIA) VALUES ('Z999', 'PROVA', 'ZY')"},
         {"DELETE FROM CF_COMUNE WHERE CODICE = 'Z999'"},
         {"CF_COMUNE"},
         GoneRowModify<CDlgComune>(d, [](CDlgComune& f) { f.SetCodice("Z999"); })},
        {"settore",
         {"INSERT INTO SETTORE (ID, NOME) VALUES (901, 'Commercio')"},
         {"DELETE FROM SETTORE WHERE ID = 901"},
         {"SETTORE"},
         GoneRowModify<CDlgSettore>(d, [](CDlgSettore& f) { f.SetId(901); })},
        {"sottosettore",
         {"INSERT INTO SETTORE (ID, NOME) VALUES (902, 'Servizi')",
          "INSERT INTO SOTTOSETTORE (ID, NOME, IDSETTORE) VALUES (901, 'Dettaglio', 902)"},
         {"DELETE FROM SOTTOSETTORE WHERE ID = 901"},
         {"SOTTOSETTORE"},
         GoneRowModify<CDlgSottosettore>(d, [](CDlgSottosettore& f) { f.SetId(901); })},
        {"sconto",
         {"INSERT INTO SCONTO (ID, DESCRIZIONE) VALUES ('ZZ9', 'Prova')"},
         {"DELETE FROM SCONTO WHERE ID = 'ZZ9'"},
         {"SCONTO"},
         GoneRowModify<CDlgSconto>(d, [](CDlgSconto& f) { f.SetID("ZZ9"); })},
        {"tipo di pagamento",
         {"INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (901, 'Assegno')"},
         {"DELETE FROM TIPO_PAGAMENTO WHERE ID = 901"},
         {"TIPO_PAGAMENTO"},
         GoneRowModify<CDlgTipoPagamento>(d, [](CDlgTipoPagamento& f) { f.SetId(901); })},
        {"formula di pagamento",
         {"INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (901, '30 gg')"},
         {"DELETE FROM FORMULA_PAGAMENTO WHERE ID = 901"},
         {"FORMULA_PAGAMENTO"},
         GoneRowModify<CDlgFormulaPagamento>(d, [](CDlgFormulaPagamento& f) { f.SetId(901); })},
        {"formula",
         {"INSERT INTO FORMULA (ID, DESCRIZIONE, FORMULA) VALUES (901, 'Ricarico', 'C*2')"},
         {"DELETE FROM FORMULA WHERE ID = 901"},
         {"FORMULA"},
         GoneRowModify<CDlgFormula>(d, [](CDlgFormula& f) { f.SetId(901); })},
        {"conto",
         {"INSERT INTO CONTO (ID, DESCRIZIONE) VALUES (901, 'Banca')"},
         {"DELETE FROM CONTO WHERE ID = 901"},
         {"CONTO"},
         GoneRowModify<CDlgConto>(d, [](CDlgConto& f) { f.SetId(901); })},
        {"listino",
         {"INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L9', 'Ingrosso')"},
         {"DELETE FROM LISTINO WHERE ID = 'L9'"},
         {"LISTINO"},
         GoneRowModify<CDlgListino>(d, [](CDlgListino& f) { f.GetListino().Set_ID("L9"); })},
    };
    // The checks inside are non-fatal, so a form that fails does not keep the next ones from being
    // tried, and the case's name is traced with each failure. Each form is destroyed before the
    // next case runs its SQL. The tables are read after the deletion and again after DoModal, so
    // rows left over from earlier cases do no harm, while a form that stored its row again would
    // show up as a difference.
    for (const GoneRowCase& c : cases)
        ExpectGoneRowNeverOpens(db(), c);
}

// Warehouse record forms opened to modify a row deleted meanwhile from another workstation.
#include "RefTableFixture.h"
#include "partners/tests/GoneRowForm.h"

#include "warehouse/articles/CDlgArticolo.h"
#include "warehouse/articles/CDlgArticoloSemplice.h"
#include "warehouse/articles/CDlgEtichetta.h"
#include "warehouse/causals/CDlgCausale.h"
#include "warehouse/causals/CDlgProgressivo.h"
#include "warehouse/classification/CDlgCategoria.h"
#include "warehouse/containers/CDlgCausaleVuoto.h"
#include "warehouse/containers/CDlgDocumentoVuoto.h"
#include "warehouse/containers/CDlgVuoto.h"
#include "warehouse/counter/CDlgPrelievoBanco.h"
#include "warehouse/counter/CDlgTouchPulsante.h"
#include "warehouse/counter/CDlgTouchSezione.h"
#include "warehouse/fashion/CDlgLinea.h"
#include "warehouse/payments/cashjournal/CDlgVoceGiornaleCassa.h"
#include "warehouse/fashion/CDlgScalaTaglie.h"
#include "warehouse/fashion/CDlgTaglia.h"
#include "warehouse/tables/CDlgReparto.h"
#include "warehouse/tables/CDlgVarianteArticolo.h"

namespace {

// Runs one scenario over a table of record forms: a row is seeded, a form is prepared with that
// row's key, the row is deleted, and the form must end cancelled with the listed tables unchanged.
// Each entry of the table pairs the SQL with a GoneRowModify action whose lambda hands the form
// its key through the form's own setters. The loop at the end gives the entries one by one to
// ExpectGoneRowNeverOpens. The class adds nothing to its base; it gives these tests their own
// suite name.
class GoneRowForms : public RefTableFixture {};

} // namespace

// Each form never opens on the empty fields that, confirmed, would overwrite the row or store
// it again: it ends cancelled before it shows, its tables stay as they were, one message.
TEST_F(GoneRowForms, ARowGoneMeanwhileNeverOpensInItsForm) {
    // GoneRowModify takes the database as a pointer, while ExpectGoneRowNeverOpens takes db()
    // itself; both reach the same database, so the form looks for its row where the case deleted
    // it.
    CDatabase* d = &db();
    // An entry reads in order: name for the failure text, statements that seed the row, statements
    // that delete it, tables compared, action that runs the form. A sixth value replaces the
    // default message; "documento vuoto" alone gives one, because its form words the refusal its
    // own way. The tables listed may go beyond the deleted row's own: "scala taglie" deletes scale
    // S2 but also watches TAGLIA, where size 4 still names S2, and "articolo" also watches
    // LISTINO_ARTICOLO.
    const GoneRowCase cases[] = {
        {"taglia",
         {"INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('S1', 'Adulti')",
          "INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('M', 'S1')"},
         {"DELETE FROM TAGLIA WHERE ID = 'M'"},
         {"TAGLIA", "SCALA_TAGLIA"},
         GoneRowModify<CDlgTaglia>(d, [](CDlgTaglia& f) {
             // Both values match the seeded row, size M of scale S1, so the form has nothing wrong
             // in its key: the row is missing because of the DELETE and not because the form was
             // pointed elsewhere.
             f.SetId("M");
             f.SetIdScalaTaglie("S1");
         })},
        {"scala taglie",
         {"INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('S2', 'Bambini')",
          "INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('4', 'S2')"},
         {"DELETE FROM SCALA_TAGLIA WHERE ID = 'S2'"},
         {"TAGLIA", "SCALA_TAGLIA"},
         GoneRowModify<CDlgScalaTaglie>(d, [](CDlgScalaTaglie& f) { f.SetId("S2"); })},
        {"linea",
         {"INSERT INTO LINEA (ID, DESCRIZIONE) VALUES ('L1', 'Uomo')"},
         {"DELETE FROM LINEA WHERE ID = 'L1'"},
         {"LINEA"},
         GoneRowModify<CDlgLinea>(d, [](CDlgLinea& f) { f.SetId("L1"); })},
        {"reparto",
         {"INSERT INTO REPARTO (ID, DESCRIZIONE) VALUES ('R1', 'Casa')"},
         {"DELETE FROM REPARTO WHERE ID = 'R1'"},
         {"REPARTO"},
         GoneRowModify<CDlgReparto>(d, [](CDlgReparto& f) { f.SetId("R1"); })},
        {"categoria",
         {"INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C1', 'Pasta')"},
         {"DELETE FROM CATEGORIA WHERE ID = 'C1'"},
         {"CATEGORIA"},
         GoneRowModify<CDlgCategoria>(d, [](CDlgCategoria& f) { f.SetId("C1"); })},
        {"variante articolo",
         {"INSERT INTO ARTICOLO_VARIANTE (ID, DESCRIZIONE, PREZZO, F_PREZZO_IVATO) VALUES (9, 'Grande', '1', 0)"},
         {"DELETE FROM ARTICOLO_VARIANTE WHERE ID = 9"},
         {"ARTICOLO_VARIANTE"},
         GoneRowModify<CDlgVarianteArticolo>(d, [](CDlgVarianteArticolo& f) { f.SetId(9); })},
        {"articolo semplice",
         {"INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('A1', 'Pane')"},
         {"DELETE FROM ARTICOLO WHERE ID = 'A1'"},
         {"ARTICOLO"},
         GoneRowModify<CDlgArticoloSemplice>(d, [](CDlgArticoloSemplice& f) { f.SetID("A1"); })},
        {"articolo",
         {"INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('A2', 'Latte')"},
         {"DELETE FROM ARTICOLO WHERE ID = 'A2'"},
         {"ARTICOLO", "LISTINO_ARTICOLO"},
         GoneRowModify<CDlgArticolo>(d, [](CDlgArticolo& f) { f.SetCodiceArticolo("A2"); })},
        {"etichetta",
         {"INSERT INTO ETICHETTA (NUMERO, DESCRIZIONE, QUANTITA) VALUES (3, 'Pane', 1)"},
         {"DELETE FROM ETICHETTA WHERE NUMERO = 3"},
         {"ETICHETTA"},
         GoneRowModify<CDlgEtichetta>(d, [](CDlgEtichetta& f) { f.SetNumero(3); })},
        {"causale",
         {"INSERT INTO CAUSALE (ID, DESCRIZIONE) VALUES (901, 'Prova')"},
         {"DELETE FROM CAUSALE WHERE ID = 901"},
         {"CAUSALE"},
         GoneRowModify<CDlgCausale>(d, [](CDlgCausale& f) { f.SetId(901); })},
        {"progressivo",
         {"INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (91, 'Alfa', 'Alfa S.r.l.')",
          "INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) VALUES ('RB', 33, 2026, "
          "'A', 0, 91)"},
         {"DELETE FROM PROGRESSIVO WHERE ID = 'RB'"},
         {"PROGRESSIVO"},
         GoneRowModify<CDlgProgressivo>(d, [](CDlgProgressivo& f) {
             // The counter is given its code, company and year, the same RB, 91 and 2026 that the
             // seed stores. A value that differed here would make the row missing from the start,
             // and the case would no longer show what a deletion does.
             f.SetId("RB");
             f.SetSocietaID(91);
             f.SetAnno(2026);
         })},
        {"causale vuoto",
         {"INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE) VALUES (9, 'Resa')"},
         {"DELETE FROM CAUSALE_VUOTO WHERE ID = 9"},
         {"CAUSALE_VUOTO"},
         GoneRowModify<CDlgCausaleVuoto>(d, [](CDlgCausaleVuoto& f) { f.SetId(9); })},
        {"vuoto",
         {"INSERT INTO VUOTO (ID, DESCRIZIONE) VALUES ('CASSA', 'Cassa')"},
         {"DELETE FROM VUOTO WHERE ID = 'CASSA'"},
         {"VUOTO"},
         GoneRowModify<CDlgVuoto>(d, [](CDlgVuoto& f) { f.SetId("CASSA"); })},
        {"documento vuoto",
         {"INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE) VALUES (8, 'Consegna')",
          "INSERT INTO DOCUMENTO_VUOTO (ID, NUMERO, ANNO, ID_CAUSALE_VUOTO) VALUES (5, 7, 2026, 8)"},
         {"DELETE FROM DOCUMENTO_VUOTO WHERE ID = 5"},
         {"DOCUMENTO_VUOTO"},
         GoneRowModify<CDlgDocumentoVuoto>(d, [](CDlgDocumentoVuoto& f) { f.SetId(5); }),
         "Attenzione il documento selezionato non esiste"},
        {"sezione touch",
         {"INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE, PULS_BTN_WIDTH) VALUES (1, 'Bar', 120)",
          "INSERT INTO TOUCH_SEZIONE (ID, DESCRIZIONE, NUMERO, ID_CONFIGURAZIONE) VALUES (101, 'Bevande', 1, 1)"},
         {"DELETE FROM TOUCH_SEZIONE WHERE ID = 101"},
         {"TOUCH_SEZIONE"},
         GoneRowModify<CDlgTouchSezione>(d, [](CDlgTouchSezione& f) {
             // The section form gets its configuration as well as its own id; both come from the
             // seed, where section 101 belongs to configuration 1.
             f.SetConfigurazione(1);
             f.SetId(101);
         })},
        {"pulsante touch",
         {"INSERT INTO TOUCH_SEZIONE (ID, DESCRIZIONE, NUMERO, ID_CONFIGURAZIONE) VALUES (102, 'Dolci', 2, 1)",
          "INSERT INTO TOUCH_PULSANTE (ID, NUMERO, DESCRIZIONE, ID_SEZIONE) VALUES (201, 1, 'Torta', 102)"},
         {"DELETE FROM TOUCH_PULSANTE WHERE ID = 201"},
         {"TOUCH_PULSANTE"},
         GoneRowModify<CDlgTouchPulsante>(d, [](CDlgTouchPulsante& f) {
             // The button form gets its parent section, 102, and then the button, 201. Section 102
             // names configuration 1, whose insert in this list stands in the "sezione touch"
             // entry above, so keep that entry first when reordering.
             f.SetSezione(102);
             f.SetId(201);
         })},
        {"prelievo banco",
         {"INSERT INTO PRELIEVO_BANCO (ID, DATA, VALORE) VALUES (4, '2026-01-02 10:00:00', '10')"},
         {"DELETE FROM PRELIEVO_BANCO WHERE ID = 4"},
         {"PRELIEVO_BANCO"},
         GoneRowModify<CDlgPrelievoBanco>(d, [](CDlgPrelievoBanco& f) { f.SetId(4); })},
        {"voce giornale di cassa",
         {"INSERT INTO VOCE_GIORNALE_CASSA (ID, DESCRIZIONE, DATA, IMPORTO, F_ATTIVO) VALUES (901, 'Spesa', "
          "'2026-01-02 09:00:00', '10', 1)"},
         {"DELETE FROM VOCE_GIORNALE_CASSA WHERE ID = 901"},
         {"VOCE_GIORNALE_CASSA"},
         GoneRowModify<CDlgVoceGiornaleCassa>(d, [](CDlgVoceGiornaleCassa& f) { f.SetId(901); })},
    };
    // The entries run in list order inside one test and on one database. The seeds are plain
    // INSERTs and the deletions name just the target row, so a new entry needs ids no other entry
    // uses in the same table: the two articles are A1 and A2, the two scales S1 and S2, the two
    // container causals 9 and 8.
    for (const GoneRowCase& c : cases)
        ExpectGoneRowNeverOpens(db(), c);
}

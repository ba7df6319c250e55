// Accounting record forms opened to modify a row deleted meanwhile from another workstation.
#include "AccountingUiFixture.h"

#include "accounting/charts/CDlgPianoDeiConti.h"
#include "accounting/groupings/CDlgRaggruppamentoContoMastro.h"
#include "accounting/ledger/CDlgContoDiMastro.h"
#include "partners/tests/GoneRowForm.h"

namespace {

// Runs one gone-row scenario over five accounting forms: chart, grouping, classification,
// aggregate and ledger account. A case carries a label, the insert and the delete of row 901, the
// table concerned and a callback that gives the form its id. The loop hands the cases one after
// another to ExpectGoneRowNeverOpens, on the same connection that the forms receive through d.
class GoneRowForms : public AccountingUi {};

} // namespace

// Each form never opens on the empty fields that, confirmed, would overwrite the row or store
// it again: it ends cancelled before it shows, its tables stay as they were, one message.
TEST_F(GoneRowForms, ARowGoneMeanwhileNeverOpensInItsForm) {
    CDatabase* d = &db();
    // Chart 900 is the parent that the grouping and the ledger account name in ID_PIANO_DEI_CONTI.
    // No case deletes it, so in those two cases the missing row is 901 itself and not its chart.
    sql("INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO) VALUES (900, 'Piano 2026', 2026)");
    // Id 901 can be reused because the five cases write to five different tables. A sixth case on
    // one of these tables would share the row id with an existing case.
    const GoneRowCase cases[] = {
        {"piano dei conti",
         {"INSERT INTO PIANO_DEI_CONTI (ID, DESCRIZIONE, ANNO) VALUES (901, 'Piano 2025', 2025)"},
         {"DELETE FROM PIANO_DEI_CONTI WHERE ID = 901"},
         {"PIANO_DEI_CONTI"},
         GoneRowModify<CDlgPianoDeiConti>(d, [](CDlgPianoDeiConti& f) { f.SetId(901); })},
        {"raggruppamento",
         {"INSERT INTO RAGGRUPPAMENTO_CONTO_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) VALUES (901, "
          "'01', 'Attivo', 900)"},
         {"DELETE FROM RAGGRUPPAMENTO_CONTO_MASTRO WHERE ID = 901"},
         {"RAGGRUPPAMENTO_CONTO_MASTRO"},
         GoneRowModify<CDlgRaggruppamentoContoMastro>(d, [](CDlgRaggruppamentoContoMastro& f) { f.SetId(901); })},
        {"classificazione",
         {"INSERT INTO CLASSIFICAZIONE_CONTO_MASTRO (ID, DESCRIZIONE) VALUES (901, 'Crediti')"},
         {"DELETE FROM CLASSIFICAZIONE_CONTO_MASTRO WHERE ID = 901"},
         {"CLASSIFICAZIONE_CONTO_MASTRO"},
         GoneRowModify<CDlgClassificazioneContoMastro>(d, [](CDlgClassificazioneContoMastro& f) { f.SetId(901); })},
        {"aggregato",
         {"INSERT INTO AGGREGATO_CONTO_MASTRO (ID, DESCRIZIONE) VALUES (901, 'Liquidità')"},
         {"DELETE FROM AGGREGATO_CONTO_MASTRO WHERE ID = 901"},
         {"AGGREGATO_CONTO_MASTRO"},
         GoneRowModify<CDlgAggregatoContoMastro>(d, [](CDlgAggregatoContoMastro& f) { f.SetId(901); })},
        {"conto di mastro",
         {"INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) VALUES (901, '0101', "
          "'Cassa', 900)"},
         {"DELETE FROM CONTO_DI_MASTRO WHERE ID = 901"},
         {"CONTO_DI_MASTRO"},
         GoneRowModify<CDlgContoDiMastro>(d, [](CDlgContoDiMastro& f) {
             // The ledger account form is given its chart as well as its id; the other four forms
             // take the id alone.
             f.SetId(901);
             f.SetIdPianoDeiConti(900);
         })},
    };
    for (const GoneRowCase& c : cases)
        ExpectGoneRowNeverOpens(db(), c);
}

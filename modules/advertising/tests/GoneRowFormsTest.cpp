// Advertising record forms opened to modify a row deleted meanwhile from another workstation.
#include "advertising/campaigns/CDlgCampagna.h"
#include "advertising/movements/CDlgMovimentoImpianto.h"
#include "advertising/sites/CDlgImpianto.h"
#include "advertising/tables/CDlgCausaleMovimentoImpianto.h"

#include "partners/tests/GoneRowForm.h"
#include "warehouse/tests/RefTableFixture.h"

namespace {

class GoneRowForms : public RefTableFixture {};

} // namespace

// Each form never opens on the empty fields that, confirmed, would overwrite the row or store
// it again: it ends cancelled before it shows, its tables stay as they were, one message.
TEST_F(GoneRowForms, ARowGoneMeanwhileNeverOpensInItsForm) {
    CDatabase* d = &db();
    const GoneRowCase cases[] = {
        {"causale movimento impianto",
         {"INSERT INTO CAUSALE_MOVIMENTO_IMPIANTO (ID, DESCRIZIONE) VALUES (901, 'NOLEGGIO')"},
         {"DELETE FROM CAUSALE_MOVIMENTO_IMPIANTO WHERE ID = 901"},
         {"CAUSALE_MOVIMENTO_IMPIANTO"},
         GoneRowModify<CDlgCausaleMovimentoImpianto>(d, [](CDlgCausaleMovimentoImpianto& f) { f.SetId(901); })},
        {"movimento impianto",
         {"INSERT INTO CAUSALE_MOVIMENTO_IMPIANTO (ID, DESCRIZIONE) VALUES (902, 'PRENOTAZIONE')",
          "INSERT INTO MOVIMENTO_IMPIANTO (ID, NUMERO, DATA, ID_CAUSALE_MOVIMENTO_IMPIANTO) VALUES (901, 1, "
          "'2026-03-02', 902)"},
         {"DELETE FROM MOVIMENTO_IMPIANTO WHERE ID = 901"},
         {"MOVIMENTO_IMPIANTO", "VOCE_MOVIMENTO_IMPIANTO"},
         GoneRowModify<CDlgMovimentoImpianto>(d, [](CDlgMovimentoImpianto& f) { f.Documento().Set_ID(901); })},
        {"impianto",
         {"INSERT INTO IMPIANTO (ID, CIMASA) VALUES (901, 'A1')"},
         {"DELETE FROM IMPIANTO WHERE ID = 901"},
         {"IMPIANTO"},
         GoneRowModify<CDlgImpianto>(d, [](CDlgImpianto& f) { f.SetId(901); })},
        {"campagna",
         {"INSERT INTO CAMPAGNA (ID, DESCRIZIONE) VALUES (901, 'ESTATE')"},
         {"DELETE FROM CAMPAGNA WHERE ID = 901"},
         {"CAMPAGNA"},
         GoneRowModify<CDlgCampagna>(d, [](CDlgCampagna& f) { f.SetId(901); })},
    };
    for (const GoneRowCase& c : cases)
        ExpectGoneRowNeverOpens(db(), c);
}

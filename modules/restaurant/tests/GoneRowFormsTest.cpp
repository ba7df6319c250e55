// Restaurant record forms opened to modify a row deleted meanwhile from another workstation.
#include "RestaurantUiFixture.h"

#include "partners/tests/GoneRowForm.h"
#include "restaurant/rooms/CDlgSala.h"
#include "restaurant/rooms/CDlgTavolo.h"
#include "restaurant/tickets/CDlgComanda.h"

namespace {

class GoneRowForms : public RestaurantUi {};

} // namespace

// Each form never opens on the empty fields that, confirmed, would overwrite the row or store
// it again: it ends cancelled before it shows, its tables stay as they were, one message.
TEST_F(GoneRowForms, ARowGoneMeanwhileNeverOpensInItsForm) {
    CDatabase* d = &db();
    const GoneRowCase cases[] = {
        {"sala",
         {"INSERT INTO SALA (ID, DESCRIZIONE) VALUES (901, 'Veranda')"},
         {"DELETE FROM SALA WHERE ID = 901"},
         {"SALA", "TAVOLO"},
         GoneRowModify<CDlgSala>(d, [](CDlgSala& f) { f.SetId(901); })},
        {"tavolo",
         {"INSERT INTO SALA (ID, DESCRIZIONE) VALUES (902, 'Giardino')",
          "INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI) VALUES (902, 7, 4)"},
         {"DELETE FROM TAVOLO WHERE ID_SALA = 902 AND NUMERO = 7"},
         {"TAVOLO"},
         GoneRowModify<CDlgTavolo>(d, [](CDlgTavolo& f) {
             f.SetSala(902);
             f.SetNumero(7);
         })},
        {"comanda",
         {"INSERT INTO COMANDA (ID, NUMERO_COPERTI) VALUES (901, 2)"},
         {"DELETE FROM COMANDA WHERE ID = 901"},
         {"COMANDA", "COMANDA_TAVOLO"},
         GoneRowModify<CDlgComanda>(d, [](CDlgComanda& f) { f.SetId(901); })},
    };
    for (const GoneRowCase& c : cases)
        ExpectGoneRowNeverOpens(db(), c);
}

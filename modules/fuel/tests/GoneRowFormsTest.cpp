// Fuel-station record forms opened to modify a row deleted meanwhile from another workstation.
#include "FuelUiFixture.h"

#include "fuel/daily/CDlgGiornaleErogatore.h"
#include "fuel/masters/CDlgCisterna.h"
#include "fuel/masters/CDlgErogatore.h"
#include "partners/tests/GoneRowForm.h"

namespace {

class GoneRowForms : public FuelUi {};

} // namespace

// Each form never opens on the empty fields that, confirmed, would overwrite the row or store
// it again: it ends cancelled before it shows, its tables stay as they were, one message.
TEST_F(GoneRowForms, ARowGoneMeanwhileNeverOpensInItsForm) {
    CDatabase* d = &db();
    tank("C1", kAlfa, kAlfaUno);
    const GoneRowCase cases[] = {
        {"cisterna",
         {"INSERT INTO CISTERNA (ID, DESCRIZIONE, SCORTA_MINIMA, ID_CARBURANTE, ID_SOCIETA, ID_DEPOSITO) VALUES "
          "('C9', 'Cisterna 9', '0', 'GAS', 1, 11)"},
         {"DELETE FROM CISTERNA WHERE ID = 'C9'"},
         {"CISTERNA"},
         GoneRowModify<CDlgCisterna>(d, [](CDlgCisterna& f) {
             f.SetID("C9");
             f.SetIDSocieta(kAlfa);
             f.SetIDDeposito(kAlfaUno);
         })},
        {"erogatore",
         {"INSERT INTO EROGATORE (ID, DESCRIZIONE, ID_CISTERNA, ID_SOCIETA, ID_DEPOSITO, LETTURA_INIZIALE, "
          "LETTURA_CORRENTE) VALUES ('E9', 'Erogatore 9', 'C1', 1, 11, '0', '0')"},
         {"DELETE FROM EROGATORE WHERE ID = 'E9'"},
         {"EROGATORE"},
         GoneRowModify<CDlgErogatore>(d, [](CDlgErogatore& f) {
             f.SetID("E9");
             f.SetIDSocieta(kAlfa);
             f.SetIDDeposito(kAlfaUno);
         })},
        {"giornale erogatori",
         {"INSERT INTO GIORNALE_EROGATORI (ID, DATA, ORA, ID_SOCIETA, ID_DEPOSITO) VALUES (901, '2026-06-15', "
          "'2026-06-15 08:00:00', 1, 11)"},
         {"DELETE FROM GIORNALE_EROGATORI WHERE ID = 901"},
         {"GIORNALE_EROGATORI", "VOCE_GIORNALE_EROGATORI"},
         GoneRowModify<CDlgGiornaleErogatore>(d, [](CDlgGiornaleErogatore& f) {
             f.SetId(901);
             f.SetIdSocieta(kAlfa);
         })},
    };
    for (const GoneRowCase& c : cases)
        ExpectGoneRowNeverOpens(db(), c);
}

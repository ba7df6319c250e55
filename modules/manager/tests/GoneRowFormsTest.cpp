// The catalogue forms opened to modify a catalogue deleted meanwhile from another workstation.
#include "CatalogueFixture.h"

#include "manager/catalogues/CDlgCatalogoArticolo.h"
#include "manager/catalogues/CDlgCatalogoCategoria.h"
#include "manager/catalogues/CDlgCatalogoFamiglia.h"
#include "partners/tests/GoneRowForm.h"

namespace {

class GoneRowForms : public CatalogueFixture {};

} // namespace

// Each form never opens on the empty fields that, confirmed, would store the catalogue again:
// it ends cancelled before it shows, its tables stay as they were, one message.
TEST_F(GoneRowForms, ARowGoneMeanwhileNeverOpensInItsForm) {
    CDatabase* d = &db();
    const GoneRowCase cases[] = {
        {"catalogo categorie",
         {"INSERT INTO CATALOGO_CATEGORIA (ID, NOME, TIPO) VALUES (901, 'Estate', 1)"},
         {"DELETE FROM CATALOGO_CATEGORIA WHERE ID = 901"},
         {"CATALOGO_CATEGORIA"},
         GoneRowModify<CDlgCatalogoCategoria>(d, [](CDlgCatalogoCategoria& f) { f.SetId(901); })},
        {"catalogo famiglie",
         {"INSERT INTO CATALOGO_CATEGORIA (ID, NOME, TIPO) VALUES (902, 'Inverno', 2)"},
         {"DELETE FROM CATALOGO_CATEGORIA WHERE ID = 902"},
         {"CATALOGO_CATEGORIA"},
         GoneRowModify<CDlgCatalogoFamiglia>(d, [](CDlgCatalogoFamiglia& f) { f.SetId(902); })},
        {"catalogo articoli",
         {"INSERT INTO CATALOGO_CATEGORIA (ID, NOME, TIPO) VALUES (903, 'Saldi', 3)"},
         {"DELETE FROM CATALOGO_CATEGORIA WHERE ID = 903"},
         {"CATALOGO_CATEGORIA"},
         GoneRowModify<CDlgCatalogoArticolo>(d, [](CDlgCatalogoArticolo& f) { f.SetId(903); })},
    };
    for (const GoneRowCase& c : cases)
        ExpectGoneRowNeverOpens(db(), c);
}

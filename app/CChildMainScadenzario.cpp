/*
 * Holds the command tree for due dates, payments and the cash journal as one constant table and
 * builds it on load, after the base class's load. No module code takes part in choosing the
 * layout.
 */
#include "CChildMainScadenzario.h"

#include "CCommandTreeBuilder.h"

IMPLEMENT_DYNAMIC(CChildMainScadenzario, CChildTreeMain)

using namespace CommandTree;

namespace {

constexpr int kScadenzario[] = {7};

// The three folders for new entries each hold an ATTIVO and a PASSIVO leaf, told apart by the last
// number and not by an extra argument: 48 and 49, 39 and 40, 42 and 43. Swapping two numbers would
// open the opposite kind under the wrong label. Contracts are the one leaf of GESTIONI with 6
// instead of 11 as second number.
constexpr SRow kScadenzarioRows[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Leaf("Gestione scadenze", 5, 11, 46),
    Leaf("Gestione scadenzari", 5, 11, 50),
    Leaf("Gestione pagamenti", 5, 11, 41),
    Leaf("Gestione giornale cassa", 5, 11, 44),
    Leaf("Gestione contratti", 5, 6, 20),
    Spacer(),
    End(),
    Folder("NUOVE VOCI DI SCADENZARIO", kBold | kExpanded),
    Leaf("Nuova voce di scadenzario ATTIVO", 2, 11, 48),
    Leaf("Nuova voce di scadenzario PASSIVO", 2, 11, 49),
    Spacer(),
    End(),
    Folder("NUOVI PAGAMENTI", kBold | kExpanded),
    Leaf("Nuovo pagamento ATTIVO", 2, 11, 39),
    Leaf("Nuovo pagamento PASSIVO", 2, 11, 40),
    Spacer(),
    End(),
    Folder("NUOVE VOCI DI GIORNALE CASSA", kBold | kExpanded),
    Leaf("Nuova voce di giornale cassa ATTIVO", 2, 11, 42),
    Leaf("Nuova voce di giornale cassa PASSIVO", 2, 11, 43),
    Spacer(),
    End(),
    Folder("STATISTICHE E RAPPORTI"),
    Reports(kScadenzario),
    Spacer(),
    End(),
    Folder("TABELLE"),
    Leaf("Agenzia bancaria", 6, 14, 62),
    Leaf("Banca", 6, 14, 61),
    Leaf("Condizioni di pagamento", 6, 14, 94),
    Leaf("Conto", 6, 14, 63),
    Leaf("Pagamento", 6, 14, 87),
    Leaf("Scadenzario", 6, 14, 120),
    Leaf("Tipo pagamento", 6, 14, 136),
    Spacer(),
    End(),
};
} // namespace

CChildMainScadenzario::CChildMainScadenzario(QWidget* parent, CDatabase* database) : CChildTreeMain(2, parent, database) {}

CChildMainScadenzario::~CChildMainScadenzario() = default;

bool CChildMainScadenzario::OnEventLoad() {
    CChildTreeMain::OnEventLoad();
    Build(*this, {Layout({}, kScadenzarioRows)});
    return true;
}

/*
 * Fills the control panel's tree for returnable empties from a constant table. OnEventLoad lets
 * the base class load first, then hands the table to Build, which makes the folders and fixed
 * leaves and reads the customer, supplier and generic lists from the database at that moment.
 */
#include "CChildMainVuoti.h"

#include "CCommandTreeBuilder.h"

IMPLEMENT_DYNAMIC(CChildMainVuoti, CChildTreeMain)

using namespace CommandTree;

namespace {

constexpr int kReportsVuoti[] = {8};

// Each Folder needs its own End, or the folders after it would nest inside it; the Spacer comes
// before End so that it lands in the folder it finishes.
constexpr SRow kVuotiRows[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Leaf("Gestione movimenti vuoti", 5, 17, 156),
    Spacer(),
    End(),
    Folder("NUOVI DOCUMENTI/MOVIMENTI CLIENTE", kBold | kExpanded),
    Rows(kCausaliVuotoCliente),
    Spacer(),
    End(),
    Folder("NUOVI DOCUMENTI/MOVIMENTI FORNITORE", kBold | kExpanded),
    Rows(kCausaliVuotoFornitore),
    Spacer(),
    End(),
    Folder("NUOVI DOCUMENTI/MOVIMENTI GENERICI", kBold | kExpanded),
    Rows(kCausaliVuotoGeneriche),
    Spacer(),
    End(),
    Folder("STATISTICHE E RAPPORTI"),
    Reports(kReportsVuoti),
    Spacer(),
    End(),
    Folder("PROCEDURE DI UTILITÀ"),
    Leaf("Chiusura annuale", 10, 3, 10),
    Leaf("Rigenerazione giacenze", 10, 3, 12, 8),
    Spacer(),
    End(),
    Folder("TABELLE"),
    Leaf("Causale vuoti", 6, 14, 76),
    Leaf("Movimenti vuoti", 6, 14, 107),
    Leaf("Vuoto", 6, 14, 146),
    Spacer(),
    End(),
};
} // namespace

CChildMainVuoti::CChildMainVuoti(QWidget* parent, CDatabase* database) : CChildTreeMain(2, parent, database) {}

CChildMainVuoti::~CChildMainVuoti() = default;

bool CChildMainVuoti::OnEventLoad() {
    CChildTreeMain::OnEventLoad();
    // The empty code list makes this layout apply whichever modules run.
    Build(*this, {Layout({}, kVuotiRows)});
    return true;
}

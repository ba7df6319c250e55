/*
 * Holds the command tree for leaflet campaigns and advertising installations as one constant table
 * and builds it on load, after the base class's load. The single layout names no module code.
 */
#include "CChildMainVolantinaggio.h"

#include "CCommandTreeBuilder.h"

IMPLEMENT_DYNAMIC(CChildMainVolantinaggio, CChildTreeMain)

using namespace CommandTree;

namespace {

constexpr int kVolantinaggio[] = {15};

// "Gestione impianti" and the table "Impianto" share 14 and 98 but differ in the first number, 5
// against 6, so they are not duplicates and neither can replace the other. The reports folder
// takes its rows from code 15.
constexpr SRow kVolantinaggioRows[] = {
    Folder("GESTIONE VOLANTINAGGIO", kBold | kExpanded),
    Leaf("Gestione campagne", 5, 16, 152),
    Leaf("Nuova campagna", 2, 16, 150),
    Spacer(),
    End(),
    Folder("GESTIONE IMPIANTI", kBold | kExpanded),
    Leaf("Gestione movimenti impianti", 5, 14, 108),
    Leaf("Gestione impianti", 5, 14, 98),
    Leaf("Pianificazione impianti", 5, 16, 151),
    Spacer(),
    End(),
    Folder("STATISTICHE E RAPPORTI"),
    Reports(kVolantinaggio),
    Spacer(),
    End(),
    Folder("TABELLE"),
    Leaf("Campagna", 6, 14, 65),
    Leaf("Categoria impianto", 6, 14, 69),
    Leaf("Causale movimento impianto", 6, 14, 74),
    Leaf("Circuito impianto", 6, 14, 78),
    Leaf("Impianto", 6, 14, 98),
    Leaf("Stato impianto", 6, 14, 128),
    Leaf("Stato movimento impianto", 6, 14, 129),
    Leaf("Mezzo pubblicitario", 6, 14, 103),
    Leaf("Via", 6, 14, 145),
    Leaf("Zona", 6, 14, 147),
    Leaf("Zona postale", 6, 14, 148),
    Spacer(),
    End(),
};
} // namespace

CChildMainVolantinaggio::CChildMainVolantinaggio(QWidget* parent, CDatabase* database) : CChildTreeMain(2, parent, database) {}

CChildMainVolantinaggio::~CChildMainVolantinaggio() = default;

bool CChildMainVolantinaggio::OnEventLoad() {
    CChildTreeMain::OnEventLoad();
    Build(*this, {Layout({}, kVolantinaggioRows)});
    return true;
}

/*
 * Holds the command tree for customers, suppliers and subjects as one constant table and builds it
 * on load, after the base class's load. The three groups offer the same five commands and differ
 * in the last argument of their leaves.
 */
#include "CChildMainSoggetti.h"

#include "CCommandTreeBuilder.h"

IMPLEMENT_DYNAMIC(CChildMainSoggetti, CChildTreeMain)

using namespace CommandTree;

namespace {

constexpr int kSoggetti[] = {17, 18, 0};

// The last argument picks the group: 1 for customers, 2 for suppliers, 0 for subjects. The search
// leaf, for example, is 5, 1, 3 in all three folders, followed by 1, 2 or 0. A command added to
// one folder needs its twin in the others, with the argument adjusted, to keep the groups alike.
constexpr SRow kSoggettiRows[] = {
    Folder("GESTIONE CLIENTI", kBold | kExpanded),
    Leaf("Ricerca cliente", 5, 1, 3, 1),
    Leaf("Nuovo cliente", 4, 1, 2, 1),
    Leaf("Esplora clienti", 5, 1, 5, 1),
    Leaf("Esplora clienti geograficamente", 5, 1, 6, 1),
    Leaf("Esplora clienti settorialmente", 5, 1, 8, 1),
    Spacer(),
    End(),
    Folder("GESTIONE FORNITORI", kBold | kExpanded),
    Leaf("Ricerca fornitore", 5, 1, 3, 2),
    Leaf("Nuovo fornitore", 4, 1, 2, 2),
    Leaf("Esplora fornitori", 5, 1, 5, 2),
    Leaf("Esplora fornitori geograficamente", 5, 1, 6, 2),
    Leaf("Esplora fornitori settorialmente", 5, 1, 8, 2),
    Spacer(),
    End(),
    Folder("GESTIONE SOGGETTI", kBold | kExpanded),
    Leaf("Ricerca soggetto", 5, 1, 3, 0),
    Leaf("Nuovo soggetto", 4, 1, 2, 0),
    Leaf("Esplora soggetti", 5, 1, 5, 0),
    Leaf("Esplora soggetti geograficamente", 5, 1, 6, 0),
    Leaf("Esplora soggetti settorialmente", 5, 1, 8, 0),
    Spacer(),
    End(),
    Folder("GESTIONI", kBold | kExpanded),
    Leaf("Gestione etichette aziende", 8, 1, 7),
    Spacer(),
    End(),
    Folder("STATISTICHE E RAPPORTI"),
    Reports(kSoggetti),
    End(),
    Folder("TABELLE"),
    Leaf("Forma giuridica", 6, 14, 93),
    Leaf("Funzione", 6, 14, 95),
    Leaf("Provincia", 6, 14, 113),
    Leaf("Regione", 6, 14, 116),
    Leaf("Settore", 6, 14, 123),
    Leaf("Tipo soggetto", 6, 14, 134),
    Leaf("Tipo recapito", 6, 14, 137),
    Leaf("Tipo sede", 6, 14, 138),
    Leaf("Titolo", 6, 14, 139),
    Leaf("Zona postale", 6, 14, 148),
    Spacer(),
    End(),
};
} // namespace

CChildMainSoggetti::CChildMainSoggetti(QWidget* parent, CDatabase* database) : CChildTreeMain(2, parent, database) {}

CChildMainSoggetti::~CChildMainSoggetti() = default;

bool CChildMainSoggetti::OnEventLoad() {
    CChildTreeMain::OnEventLoad();
    Build(*this, {Layout({}, kSoggettiRows)});
    return true;
}

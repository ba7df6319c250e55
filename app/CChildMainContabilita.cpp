/*
 * Holds the accounting command tree as one constant table and builds it on load, after the base
 * class's own load. The table mixes fixed leaves with rows taken from kCausaliContabilita and with
 * the reports of code 32.
 */
#include "CChildMainContabilita.h"

#include "CCommandTreeBuilder.h"

IMPLEMENT_DYNAMIC(CChildMainContabilita, CChildTreeMain)

using namespace CommandTree;

namespace {

constexpr int kContabilita[] = {32};

// The four configuration leaves open the same numbers as leaves of TABELLE (109, 84, 71 and 85),
// so a changed target has to be changed twice. The first two folders put the Spacer after End,
// outside the folder; the later ones put it before End, inside.
constexpr SRow kContabilitaRows[] = {
    Folder("GESTIONI"),
    Leaf("Gestione registrazioni in partita doppia", 5, 4, 13),
    End(),
    Spacer(),
    Folder("CONFIGURAZIONE"),
    Leaf("Configurazione Piano dei Conti", 6, 14, 109),
    Leaf("Configurazione Conti di Magazzino", 6, 14, 84),
    Leaf("Configurazione Causali di contabilità", 6, 14, 71),
    Leaf("Configurazione Conti di Mastro", 6, 14, 85),
    End(),
    Spacer(),
    Folder("NUOVE REGISTRAZIONI IN PARTITA DOPPIA", kBold | kExpanded),
    Leaf("Nuova registrazione in partita doppia", 2, 4, 14, -1),
    Rows(kCausaliContabilita),
    Spacer(),
    End(),
    Folder("STATISTICHE E RAPPORTI"),
    Reports(kContabilita),
    Spacer(),
    End(),
    Folder("TABELLE"),
    Leaf("Aggregato Conto di Mastro", 6, 14, 57),
    Leaf("Causale di Contabilità", 6, 14, 71),
    Leaf("Classificazione Conto di Mastro", 6, 14, 80),
    Leaf("Configurazione conti magazzino", 6, 14, 84),
    Leaf("Conto di Mastro", 6, 14, 85),
    Leaf("Piano dei Conti", 6, 14, 109),
    Leaf("Raggruppamento Conto di Mastro", 6, 14, 115),
    Spacer(),
    End(),
};
} // namespace

CChildMainContabilita::CChildMainContabilita(QWidget* parent, CDatabase* database) : CChildTreeMain(2, parent, database) {}

CChildMainContabilita::~CChildMainContabilita() = default;

bool CChildMainContabilita::OnEventLoad() {
    CChildTreeMain::OnEventLoad();
    // The code list is empty and there is no second layout, so no choice by module code takes
    // place here.
    Build(*this, {Layout({}, kContabilitaRows)});
    return true;
}

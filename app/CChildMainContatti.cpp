/*
 * Holds the contacts command tree as one constant table and builds it on load, once the base class
 * has loaded. The single layout names no module code.
 */
#include "CChildMainContatti.h"

#include "CCommandTreeBuilder.h"

IMPLEMENT_DYNAMIC(CChildMainContatti, CChildTreeMain)

using namespace CommandTree;

namespace {

constexpr int kContatti[] = {1};

// The two working folders start bold and expanded; reports and tables carry neither flag. Each
// Folder needs its End, or the folders after it would nest inside it.
constexpr SRow kContattiRows[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Leaf("Ricerca contatti", 5, 5, 17),
    Leaf("Prossimi contatti", 7, 5, 19),
    Spacer(),
    End(),
    Folder("NUOVI CONTATTI", kBold | kExpanded),
    Leaf("Nuovo contatto", 2, 5, 16),
    Spacer(),
    End(),
    Folder("STATISTICHE E RAPPORTI"),
    Reports(kContatti),
    Spacer(),
    End(),
    Folder("TABELLE"),
    Leaf("Area contatto", 6, 14, 58),
    Leaf("Tipo contatto", 6, 14, 135),
    Leaf("Stato contatto", 6, 14, 127),
    Spacer(),
    End(),
};
} // namespace

CChildMainContatti::CChildMainContatti(QWidget* parent, CDatabase* database) : CChildTreeMain(2, parent, database) {}

CChildMainContatti::~CChildMainContatti() = default;

bool CChildMainContatti::OnEventLoad() {
    CChildTreeMain::OnEventLoad();
    Build(*this, {Layout({}, kContattiRows)});
    return true;
}

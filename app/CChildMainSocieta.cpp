/*
 * Holds the command tree for the own companies and their collaborators as one constant table and
 * builds it on load, after the base class's load. It is made of fixed leaves alone, with no report
 * rows.
 */
#include "CChildMainSocieta.h"

#include "CCommandTreeBuilder.h"

IMPLEMENT_DYNAMIC(CChildMainSocieta, CChildTreeMain)

using namespace CommandTree;

namespace {

// TABELLE nests two folders, each closed by its own End, so "Postazioni" sits beside them and the
// last End closes TABELLE itself. Eight of the nine leaves under "Collaboratori" repeat leaves of
// "Società" with equal numbers; a changed target has to be changed in both.
constexpr SRow kSocietaRows[] = {
    Folder("GESTIONI", kBold | kExpanded),
    Leaf("Gestione società", 6, 14, 124),
    Leaf("Gestione sedi società", 6, 14, 122),
    Leaf("Gestione collaboratori", 6, 14, 81),
    Leaf("Gestione associazione collaboratori / società", 6, 12, 53),
    Spacer(),
    End(),
    Folder("TABELLE"),
    Folder("Società", kNone),
    Leaf("Centro di costo", 6, 14, 77),
    Leaf("Forma giuridica", 6, 14, 93),
    Leaf("Funzione", 6, 14, 95),
    Leaf("Provincia", 6, 14, 113),
    Leaf("Qualifica", 6, 14, 114),
    Leaf("Regione", 6, 14, 116),
    Leaf("Sede società", 6, 14, 122),
    Leaf("Società", 6, 14, 124),
    Leaf("Ufficio", 6, 14, 141),
    Leaf("Titolo", 6, 14, 139),
    Leaf("Zona postale", 6, 14, 148),
    End(),
    Folder("Collaboratori", kNone),
    Leaf("Centro di costo", 6, 14, 77),
    Leaf("Collaboratori", 6, 14, 81),
    Leaf("Funzione", 6, 14, 95),
    Leaf("Provincia", 6, 14, 113),
    Leaf("Regione", 6, 14, 116),
    Leaf("Qualifica", 6, 14, 114),
    Leaf("Titolo", 6, 14, 139),
    Leaf("Ufficio", 6, 14, 141),
    Leaf("Zona postale", 6, 14, 148),
    End(),
    Leaf("Postazioni", 6, 14, 149),
    Spacer(),
    End(),
};
} // namespace

CChildMainSocieta::CChildMainSocieta(QWidget* parent, CDatabase* database) : CChildTreeMain(2, parent, database) {}

CChildMainSocieta::~CChildMainSocieta() = default;

bool CChildMainSocieta::OnEventLoad() {
    CChildTreeMain::OnEventLoad();
    Build(*this, {Layout({}, kSocietaRows)});
    return true;
}

/*
 * Binds the shared partner tree view to a new CGeografiaTreeCtrl, with its form number, item type
 * and seven control ids, and sets the order of the postal zones in PreparaAlbero.
 */
#include "partners/views/CViewGeografiaTreeCtrl.h"

#include "partners/tables/CGeografiaTreeCtrl.h"

IMPLEMENT_DYNCREATE(CViewGeografiaTreeCtrl, CViewAlberoSoggetti)

namespace {
constexpr int kCViewGeografiaTreeCtrlIds[7] = {184, 194, 195, 196, 197, 336, 337};
}

CViewGeografiaTreeCtrl::CViewGeografiaTreeCtrl()
    : CViewAlberoSoggettiDi(IDD, new CGeografiaTreeCtrl, CGeografiaTreeCtrl::TypeAziendaGeografia,
                            kCViewGeografiaTreeCtrlIds) {}

CViewGeografiaTreeCtrl::~CViewGeografiaTreeCtrl() = default;

void CViewGeografiaTreeCtrl::PreparaAlbero() {
    // The postal zones by name.
    m_Tree->SetTipoOrdinamentoZonaPostale(1);
}

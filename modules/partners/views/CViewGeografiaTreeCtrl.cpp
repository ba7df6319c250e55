#include "partners/views/CViewGeografiaTreeCtrl.h"

#include "partners/tables/CGeografiaTreeCtrl.h"

IMPLEMENT_DYNCREATE(CViewGeografiaTreeCtrl, CViewAlberoSoggetti)

namespace {
constexpr int kCViewGeografiaTreeCtrlIds[7] = {184, 194, 195, 196, 197, 336, 337};
}

CViewGeografiaTreeCtrl::CViewGeografiaTreeCtrl() : CViewGeografiaTreeCtrl(new CGeografiaTreeCtrl) {}

CViewGeografiaTreeCtrl::CViewGeografiaTreeCtrl(CGeografiaTreeCtrl* tree)
    : CViewAlberoSoggetti(IDD, tree, tree, CGeografiaTreeCtrl::TypeAziendaGeografia,
                          kCViewGeografiaTreeCtrlIds),
      m_Tree(tree) {}

CViewGeografiaTreeCtrl::~CViewGeografiaTreeCtrl() = default;

bool CViewGeografiaTreeCtrl::Search() {
    return m_Tree->Search();
}

bool CViewGeografiaTreeCtrl::SearchNext() {
    return m_Tree->SearchNext();
}

void CViewGeografiaTreeCtrl::SearchStop() {
    m_Tree->SearchStop();
}

void CViewGeografiaTreeCtrl::InsertAzienda(long id) {
    m_Tree->InsertAzienda(static_cast<unsigned int>(id));
}

void CViewGeografiaTreeCtrl::PreparaAlbero() {
    // The postal zones by name.
    m_Tree->SetTipoOrdinamentoZonaPostale(1);
}

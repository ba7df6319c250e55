#include "partners/views/CViewSettoreTreeCtrl.h"

#include "partners/tables/CGeografiaSettoreTreeCtrl.h"

IMPLEMENT_DYNCREATE(CViewSettoreTreeCtrl, CViewAlberoSoggetti)

namespace {
constexpr int kCViewSettoreTreeCtrlIds[7] = {186, 198, 199, 200, 201, 338, 339};
}

CViewSettoreTreeCtrl::CViewSettoreTreeCtrl() : CViewSettoreTreeCtrl(new CGeografiaSettoreTreeCtrl) {}

CViewSettoreTreeCtrl::CViewSettoreTreeCtrl(CGeografiaSettoreTreeCtrl* tree)
    : CViewAlberoSoggetti(IDD, tree, tree, CGeografiaSettoreTreeCtrl::TypeAziendaSettore,
                          kCViewSettoreTreeCtrlIds),
      m_Tree(tree) {}

CViewSettoreTreeCtrl::~CViewSettoreTreeCtrl() = default;

bool CViewSettoreTreeCtrl::Search() {
    return m_Tree->Search();
}

bool CViewSettoreTreeCtrl::SearchNext() {
    return m_Tree->SearchNext();
}

void CViewSettoreTreeCtrl::SearchStop() {
    m_Tree->SearchStop();
}

void CViewSettoreTreeCtrl::InsertAzienda(long id) {
    m_Tree->InsertAzienda(static_cast<unsigned int>(id));
}

void CViewSettoreTreeCtrl::PreparaAlbero() {}

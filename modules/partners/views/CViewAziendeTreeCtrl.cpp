#include "partners/views/CViewAziendeTreeCtrl.h"

#include "partners/partners/CAziendeTreeCtrl.h"

IMPLEMENT_DYNCREATE(CViewAziendeTreeCtrl, CViewAlberoSoggetti)

namespace {
constexpr int kCViewAziendeTreeCtrlIds[7] = {182, 188, 189, 190, 191, 335, 187};
}

CViewAziendeTreeCtrl::CViewAziendeTreeCtrl() : CViewAziendeTreeCtrl(new CAziendeTreeCtrl) {}

CViewAziendeTreeCtrl::CViewAziendeTreeCtrl(CAziendeTreeCtrl* tree)
    : CViewAlberoSoggetti(IDD, tree, tree, CAziendeTreeCtrl::TypeAzienda, kCViewAziendeTreeCtrlIds),
      m_Tree(tree) {}

CViewAziendeTreeCtrl::~CViewAziendeTreeCtrl() = default;

bool CViewAziendeTreeCtrl::Search() {
    return m_Tree->Search();
}

bool CViewAziendeTreeCtrl::SearchNext() {
    return m_Tree->SearchNext();
}

void CViewAziendeTreeCtrl::SearchStop() {
    m_Tree->SearchStop();
}

void CViewAziendeTreeCtrl::InsertAzienda(long id) {
    m_Tree->InsertAzienda(static_cast<unsigned int>(id));
}

void CViewAziendeTreeCtrl::PreparaAlbero() {}

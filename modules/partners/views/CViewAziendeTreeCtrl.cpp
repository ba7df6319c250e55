/*
 * Binds the shared partner tree view to a new CAziendeTreeCtrl, passing the form number, the
 * partners' item type and seven control ids.
 */
#include "partners/views/CViewAziendeTreeCtrl.h"

#include "partners/partners/CAziendeTreeCtrl.h"

IMPLEMENT_DYNCREATE(CViewAziendeTreeCtrl, CViewAlberoSoggetti)

namespace {
constexpr int kCViewAziendeTreeCtrlIds[7] = {182, 188, 189, 190, 191, 335, 187};
}

CViewAziendeTreeCtrl::CViewAziendeTreeCtrl()
    : CViewAlberoSoggettiDi(IDD, new CAziendeTreeCtrl, CAziendeTreeCtrl::TypeAzienda,
                            kCViewAziendeTreeCtrlIds) {}

CViewAziendeTreeCtrl::~CViewAziendeTreeCtrl() = default;

/*
 * Builds the base explorer view from a newly allocated tree control, the tree's own settore type
 * and a fixed table of seven ids, adding nothing else.
 */
#include "partners/views/CViewSettoreTreeCtrl.h"

#include "partners/tables/CGeografiaSettoreTreeCtrl.h"

IMPLEMENT_DYNCREATE(CViewSettoreTreeCtrl, CViewAlberoSoggetti)

namespace {
constexpr int kCViewSettoreTreeCtrlIds[7] = {186, 198, 199, 200, 201, 338, 339};
}

CViewSettoreTreeCtrl::CViewSettoreTreeCtrl()
    : CViewAlberoSoggettiDi(IDD, new CGeografiaSettoreTreeCtrl, CGeografiaSettoreTreeCtrl::TypeAziendaSettore,
                            kCViewSettoreTreeCtrlIds) {}

CViewSettoreTreeCtrl::~CViewSettoreTreeCtrl() = default;

/*
 * Fits the shared contact tree pane for the own companies: the nonzero first two ids add the
 * company combo, and the tree is a CContattiSocietaTreeCtrl.
 */
#include "partners/people/CDlgTreeContattiSocieta.h"

#include "partners/people/CContattiSocietaTreeCtrl.h"

IMPLEMENT_DYNAMIC(CDlgTreeContattiSocieta, CDlgTreeContattiBase)

CDlgTreeContattiSocieta::CDlgTreeContattiSocieta(QWidget* parent, CDatabase* database)
    : CDlgTreeContattiBase(5493,
                           {6034, 6035, 6031, 6032, 6037, 6033, 6038, 6036, 6039, "Collaboratore", "TUTTI"},
                           new CContattiSocietaTreeCtrl, parent, database) {}

CDlgTreeContattiSocieta::~CDlgTreeContattiSocieta() = default;

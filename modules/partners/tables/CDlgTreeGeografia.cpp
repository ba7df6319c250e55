/*
 * Builds the geography pane by handing the shared base template 5495, eight control ids in the
 * order of Ids, and a new CGeografiaTreeCtrl.
 */
#include "partners/tables/CDlgTreeGeografia.h"

#include "partners/tables/CGeografiaTreeCtrl.h"

IMPLEMENT_DYNAMIC(CDlgTreeGeografia, CDlgTreeGeografiaBase)

CDlgTreeGeografia::CDlgTreeGeografia(QWidget* parent, CDatabase* database)
    : CDlgTreeGeografiaBase(5495, {6046, 6049, 6037, 6040, 6042, 6282, 6277, 6280}, new CGeografiaTreeCtrl, parent, database) {}

CDlgTreeGeografia::~CDlgTreeGeografia() = default;

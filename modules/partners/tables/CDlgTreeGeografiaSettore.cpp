/*
 * Builds the geography-and-sector pane by handing the shared base template 5502, its control ids
 * in the order of Ids, and a new CGeografiaSettoreTreeCtrl.
 */
#include "partners/tables/CDlgTreeGeografiaSettore.h"

#include "partners/tables/CGeografiaSettoreTreeCtrl.h"

IMPLEMENT_DYNAMIC(CDlgTreeGeografiaSettore, CDlgTreeGeografiaBase)

CDlgTreeGeografiaSettore::CDlgTreeGeografiaSettore(QWidget* parent, CDatabase* database)
    : CDlgTreeGeografiaBase(5502, {6043, 6050, 6051, 6052, 6054, 5796, 6278, 6281}, new CGeografiaSettoreTreeCtrl, parent, database) {}

CDlgTreeGeografiaSettore::~CDlgTreeGeografiaSettore() = default;

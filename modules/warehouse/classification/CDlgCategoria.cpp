#include "warehouse/classification/CDlgCategoria.h"

IMPLEMENT_DYNCREATE(CDlgCategoria, CDlgClassificazione)

CDlgCategoria::CDlgCategoria(QWidget* parent, CDatabase* database)
    : CDlgClassificazione(ClassificationUi::eCategoria, IDD, parent, database) {}

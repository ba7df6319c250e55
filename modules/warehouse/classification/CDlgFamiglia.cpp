/*
 * Sets up the shared classification form for families, with its own dialog id.
 */
#include "warehouse/classification/CDlgFamiglia.h"

IMPLEMENT_DYNCREATE(CDlgFamiglia, CDlgClassificazione)

CDlgFamiglia::CDlgFamiglia(QWidget* parent, CDatabase* database)
    : CDlgClassificazione(ClassificationUi::eFamiglia, IDD, parent, database) {}

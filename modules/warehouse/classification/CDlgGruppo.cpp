/*
 * Sets up the shared classification form for groups, with its own dialog id.
 */
#include "warehouse/classification/CDlgGruppo.h"

IMPLEMENT_DYNCREATE(CDlgGruppo, CDlgClassificazione)

CDlgGruppo::CDlgGruppo(QWidget* parent, CDatabase* database)
    : CDlgClassificazione(ClassificationUi::eGruppo, IDD, parent, database) {}

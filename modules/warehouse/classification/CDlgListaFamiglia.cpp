/*
 * Plugs the family level into the shared classification list: the constructor hands the level and
 * dialog id to the base, and NewForm supplies the CDlgFamiglia.
 */
#include "warehouse/classification/CDlgListaFamiglia.h"

#include "warehouse/classification/CDlgFamiglia.h"

IMPLEMENT_DYNCREATE(CDlgListaFamiglia, CDlgListaClassificazione)

CDlgListaFamiglia::CDlgListaFamiglia(QWidget* parent, CDatabase* database)
    : CDlgListaClassificazione(ClassificationUi::eFamiglia, IDD, parent, database) {
    setWindowTitle(QStringLiteral("famiglia/famiglie/una"));
}

std::unique_ptr<CDlgClassificazione> CDlgListaFamiglia::NewForm() {
    return std::make_unique<CDlgFamiglia>(this, GetDatabase());
}

/*
 * Plugs the group level into the shared classification list: the constructor hands level and
 * dialog id to the base, and NewForm supplies the CDlgGruppo.
 */
#include "warehouse/classification/CDlgListaGruppo.h"

#include "warehouse/classification/CDlgGruppo.h"

IMPLEMENT_DYNCREATE(CDlgListaGruppo, CDlgListaClassificazione)

CDlgListaGruppo::CDlgListaGruppo(QWidget* parent, CDatabase* database)
    : CDlgListaClassificazione(ClassificationUi::eGruppo, IDD, parent, database) {
    setWindowTitle(QStringLiteral("gruppo/gruppi/un"));
}

std::unique_ptr<CDlgClassificazione> CDlgListaGruppo::NewForm() {
    return std::make_unique<CDlgGruppo>(this, GetDatabase());
}

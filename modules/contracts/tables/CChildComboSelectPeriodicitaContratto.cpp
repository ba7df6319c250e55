/*
 * Sets up a combo selector by handing the shared ContractTableSetup the table name and the list
 * dialog's class.
 */
#include "contracts/tables/CChildComboSelectPeriodicitaContratto.h"

#include "contracts/tables/CDlgListaPeriodicitaContratto.h"
#include "contracts/tables/ContractTableSetup.h"

IMPLEMENT_DYNCREATE(CChildComboSelectPeriodicitaContratto, CDorvoAutoChildComboSelect)

CChildComboSelectPeriodicitaContratto::CChildComboSelectPeriodicitaContratto(QWidget* parent,
                                                                             CDatabase* database)
    : CDorvoAutoChildComboSelect(parent, database) {
    // The class is passed as type information, so no list dialog is built here.
    ContractTableSetup::Selettore(this, QStringLiteral("PERIODICITA_CONTRATTO"),
                                  RUNTIME_CLASS(CDlgListaPeriodicitaContratto));
}

/*
 * Ties the contract state selector to its table and list dialog, leaving the rest of the setup to
 * ContractTableSetup::Selettore, shared with the other contract tables.
 */
#include "contracts/tables/CChildComboSelectStatoContratto.h"

#include "contracts/tables/CDlgListaStatoContratto.h"
#include "contracts/tables/ContractTableSetup.h"

IMPLEMENT_DYNCREATE(CChildComboSelectStatoContratto, CDorvoAutoChildComboSelect)

CChildComboSelectStatoContratto::CChildComboSelectStatoContratto(QWidget* parent, CDatabase* database)
    : CDorvoAutoChildComboSelect(parent, database) {
    ContractTableSetup::Selettore(this, QStringLiteral("STATO_CONTRATTO"),
                                  RUNTIME_CLASS(CDlgListaStatoContratto));
}

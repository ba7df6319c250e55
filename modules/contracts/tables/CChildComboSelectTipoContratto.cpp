/*
 * Ties the contract type selector to its table and list dialog; the setup runs in the constructor,
 * through the helper that the sibling selectors also use.
 */
#include "contracts/tables/CChildComboSelectTipoContratto.h"

#include "contracts/tables/CDlgListaTipoContratto.h"
#include "contracts/tables/ContractTableSetup.h"

IMPLEMENT_DYNCREATE(CChildComboSelectTipoContratto, CDorvoAutoChildComboSelect)

CChildComboSelectTipoContratto::CChildComboSelectTipoContratto(QWidget* parent, CDatabase* database)
    : CDorvoAutoChildComboSelect(parent, database) {
    ContractTableSetup::Selettore(this, QStringLiteral("TIPO_CONTRATTO"),
                                  RUNTIME_CLASS(CDlgListaTipoContratto));
}

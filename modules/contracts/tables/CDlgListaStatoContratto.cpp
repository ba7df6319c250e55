/*
 * Configures the contract state list through the same helper as the periodicity list, with its own
 * table, slash-separated wording and the class of the form for a row.
 */
#include "contracts/tables/CDlgListaStatoContratto.h"

#include "contracts/tables/CDlgStatoContratto.h"
#include "contracts/tables/ContractTableSetup.h"

IMPLEMENT_DYNCREATE(CDlgListaStatoContratto, CDorvoAutoListDialog)

CDlgListaStatoContratto::CDlgListaStatoContratto(QWidget* parent, CDatabase* database)
    : CDorvoAutoListDialog(IDD, parent, database) {
    ContractTableSetup::Lista(this, QStringLiteral("STATO_CONTRATTO"),
                              QStringLiteral("stato contratto/stati contratto/uno"),
                              RUNTIME_CLASS(CDlgStatoContratto));
}

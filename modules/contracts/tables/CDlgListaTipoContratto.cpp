/*
 * Wires the TIPO_CONTRATTO list to its table and its form through the list setup shared by the
 * contract tables, adding nothing of its own.
 */
#include "contracts/tables/CDlgListaTipoContratto.h"

#include "contracts/tables/CDlgTipoContratto.h"
#include "contracts/tables/ContractTableSetup.h"

IMPLEMENT_DYNCREATE(CDlgListaTipoContratto, CDorvoAutoListDialog)

CDlgListaTipoContratto::CDlgListaTipoContratto(QWidget* parent, CDatabase* database)
    : CDorvoAutoListDialog(IDD, parent, database) {
    // The caption packs the singular, the plural and the article, split by slashes.
    ContractTableSetup::Lista(this, QStringLiteral("TIPO_CONTRATTO"),
                              QStringLiteral("tipo contratto/tipi contratto/un"),
                              RUNTIME_CLASS(CDlgTipoContratto));
}

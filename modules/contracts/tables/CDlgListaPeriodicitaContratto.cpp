/*
 * Configures the periodicity list from its constructor by giving the shared helper the table, the
 * wording and the class of the form.
 */
#include "contracts/tables/CDlgListaPeriodicitaContratto.h"

#include "contracts/tables/CDlgPeriodicitaContratto.h"
#include "contracts/tables/ContractTableSetup.h"

IMPLEMENT_DYNCREATE(CDlgListaPeriodicitaContratto, CDorvoAutoListDialog)

CDlgListaPeriodicitaContratto::CDlgListaPeriodicitaContratto(QWidget* parent, CDatabase* database)
    : CDorvoAutoListDialog(IDD, parent, database) {
    // The wording is one string with parts split by slashes: singular, plural, article.
    ContractTableSetup::Lista(this, QStringLiteral("PERIODICITA_CONTRATTO"),
                              QStringLiteral("periodicità contratto/periodicità contratti/una"),
                              RUNTIME_CLASS(CDlgPeriodicitaContratto));
}

#pragma once
// A new document takes its article quantities from the orders associated with it.
#include "warehouse/documents/CProcessGestioneOrdini.h"

class CProcessEvadiOrdiniDaDocumentoInserito : public CProcessGestioneOrdini {
public:
    CProcessEvadiOrdiniDaDocumentoInserito(QWidget* parent, CDatabase* database, CDomainDocumento* documento);
    ~CProcessEvadiOrdiniDaDocumentoInserito() override;
    // False only when a step failed (nothing of the run is kept then).
    bool Run() override;
};

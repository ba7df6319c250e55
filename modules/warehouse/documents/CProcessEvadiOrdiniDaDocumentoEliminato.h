#pragma once
// A deleted document gives its article quantities back to the orders associated with it.
#include "warehouse/documents/CProcessGestioneOrdini.h"

class CProcessEvadiOrdiniDaDocumentoEliminato : public CProcessGestioneOrdini {
public:
    CProcessEvadiOrdiniDaDocumentoEliminato(QWidget* parent, CDatabase* database,
                                            CDomainDocumento* documento);
    ~CProcessEvadiOrdiniDaDocumentoEliminato() override;
    // False only when a step failed (nothing of the run is kept then).
    bool Run() override;
};

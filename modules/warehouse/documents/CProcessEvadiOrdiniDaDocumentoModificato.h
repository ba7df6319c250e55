#pragma once
// A changed document gives back what its previous state took from its orders, then takes
// what its new state needs, in one transaction.
#include "warehouse/documents/CProcessGestioneOrdini.h"

class CProcessEvadiOrdiniDaDocumentoModificato : public CProcessGestioneOrdini {
public:
    CProcessEvadiOrdiniDaDocumentoModificato(QWidget* parent, CDatabase* database,
                                             CDomainDocumento* documento);
    ~CProcessEvadiOrdiniDaDocumentoModificato() override;
    // The copy taken before editing; not owned.
    void SetDocumentoPrecedente(CDomainDocumento* documento) { m_pPrecedente = documento; }
    bool Run() override;

private:
    CDomainDocumento* m_pPrecedente = nullptr;
};

#pragma once
#include "dblib/CProcessClass.h"
#include "data/warehouse/CDomainScadenzario.h"

class CDomainDocumento;

// Modifies the schedule m_scadenzario names in the schedule dialog; when the schedule belongs to
// one document that now differs from it (partner, amounts, payment terms), offers to modify
// the document.
class CProcessModificaScadenzario : public CProcessClass {
public:
    CProcessModificaScadenzario(QWidget* parent, CDatabase* database);
    ~CProcessModificaScadenzario() override;
    CProcessModificaScadenzario(const CProcessModificaScadenzario&) = delete;
    CProcessModificaScadenzario& operator=(const CProcessModificaScadenzario&) = delete;
    bool Run() override;
    // Run from the document modify process: the document has just been reviewed, so the
    // offer to modify it again is not made.
    void SetSenzaRiconciliazione(bool senza) { m_bSenzaRiconciliazione = senza; }
    CDomainScadenzario m_scadenzario;

private:
    bool Riconcilia();
    long m_lIdModulo = 19;
    CDomainDocumento* m_pDocumento = nullptr;
    bool m_bSenzaRiconciliazione = false;
};

#pragma once
// Replaces the cash-journal entry of a modified payment: the old one's entry removed (when it
// was registered), the new one's written (when it is), in one write.
#include "dblib/CProcessClass.h"

class CDomainEffetto;

class CProcessGeneraVoceGiornaleCassaDaEffettoModificato : public CProcessClass {
public:
    CProcessGeneraVoceGiornaleCassaDaEffettoModificato(QWidget* owner, CDatabase* database, CDomainEffetto* vecchio,
                                                       CDomainEffetto* effetto)
        : CProcessClass(owner, database), m_pVecchio(vecchio), m_pEffetto(effetto) {}
    bool Run() override;

    CDomainEffetto* m_pVecchio = nullptr;
    CDomainEffetto* m_pEffetto = nullptr;
};

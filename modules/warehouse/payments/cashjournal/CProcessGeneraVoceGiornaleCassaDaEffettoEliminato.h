#pragma once
// Removes the cash-journal entry of a registered payment (by the payment's key).
#include "dblib/CProcessClass.h"

class CDomainEffetto;

class CProcessGeneraVoceGiornaleCassaDaEffettoEliminato : public CProcessClass {
public:
    CProcessGeneraVoceGiornaleCassaDaEffettoEliminato(QWidget* owner, CDatabase* database, CDomainEffetto* effetto)
        : CProcessClass(owner, database), m_pEffetto(effetto) {}
    bool Run() override;

    CDomainEffetto* m_pEffetto = nullptr;
};

#pragma once
// The instalment follow-up of a modified payment: the old payment's instalments reopened,
// then the new one's closed, each only when its payment asks for it, in one write: an
// instalment kept in both lists ends closed, a dropped one open.
#include "CProcessGestisciScadenzeDaGestioneEffetto.h"
#include "data/warehouse/CDomainEffetto.h"

class CProcessGestisciScadenzeDaModificaEffetto : public CProcessGestisciScadenzeDaGestioneEffetto {
public:
    CProcessGestisciScadenzeDaModificaEffetto(QWidget* owner, CDatabase* database, const CDomainEffetto& vecchio,
                                              CDomainEffetto* effetto);
    bool Run() override;

private:
    CDomainEffetto m_vecchio;
};

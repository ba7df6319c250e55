#pragma once
// The instalment follow-up that closes the instalments a payment just stored settles (see the base).
#include "CProcessGestisciScadenzeDaGestioneEffetto.h"

class CProcessGestisciScadenzeDaInserimentoEffetto : public CProcessGestisciScadenzeDaGestioneEffetto {
public:
    using CProcessGestisciScadenzeDaGestioneEffetto::CProcessGestisciScadenzeDaGestioneEffetto;
    // True when done or when the payment asks for nothing.
    bool Run() override;
};

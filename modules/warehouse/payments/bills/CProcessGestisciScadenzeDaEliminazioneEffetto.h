#pragma once
// The instalment follow-up that opens again the instalments of a payment just deleted (see the base).
#include "CProcessGestisciScadenzeDaGestioneEffetto.h"

class CProcessGestisciScadenzeDaEliminazioneEffetto : public CProcessGestisciScadenzeDaGestioneEffetto {
public:
    using CProcessGestisciScadenzeDaGestioneEffetto::CProcessGestisciScadenzeDaGestioneEffetto;
    // True when done or when the payment asks for nothing.
    bool Run() override;
};

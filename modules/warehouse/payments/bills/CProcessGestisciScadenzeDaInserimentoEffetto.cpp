/*
 * Settles the instalments through the base's Chiudi, and counts a missing payment or a cleared
 * flag as success.
 */
#include "CProcessGestisciScadenzeDaInserimentoEffetto.h"
#include "data/warehouse/CDomainEffetto.h"

bool CProcessGestisciScadenzeDaInserimentoEffetto::Run() {
    if (!m_pEffetto || m_pEffetto->Get_F_CHIUDI_SCADENZE() == 0)
        return true;
    return Esegui([this] { Chiudi(*m_pEffetto); });
}

/*
 * Reopens the instalments through the base's Riapri, and counts a missing payment or a cleared
 * flag as success.
 */
#include "CProcessGestisciScadenzeDaEliminazioneEffetto.h"
#include "data/warehouse/CDomainEffetto.h"

bool CProcessGestisciScadenzeDaEliminazioneEffetto::Run() {
    if (!m_pEffetto || m_pEffetto->Get_F_CHIUDI_SCADENZE() == 0)
        return true;
    return Esegui([this] { Riapri(*m_pEffetto); });
}

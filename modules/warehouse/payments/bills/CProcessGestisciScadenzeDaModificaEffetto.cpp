/*
 * Compares nothing between the two payments: it undoes the old one's effect in full and applies
 * the new one's. With old instalments 4 and 5 and new ones 5 and 6, 4 ends open while 5 and 6 end
 * settled.
 */
#include "CProcessGestisciScadenzeDaModificaEffetto.h"

CProcessGestisciScadenzeDaModificaEffetto::CProcessGestisciScadenzeDaModificaEffetto(QWidget* owner,
                                                                                     CDatabase* database,
                                                                                     const CDomainEffetto& vecchio,
                                                                                     CDomainEffetto* effetto)
    : CProcessGestisciScadenzeDaGestioneEffetto(owner, database, effetto), m_vecchio(vecchio) {}

bool CProcessGestisciScadenzeDaModificaEffetto::Run() {
    if (!m_pEffetto)
        return false;
    return Esegui([this] {
        // Reopening must come first, or instalment 5 would end open.
        if (m_vecchio.Get_F_CHIUDI_SCADENZE() != 0)
            Riapri(m_vecchio);
        if (m_pEffetto->Get_F_CHIUDI_SCADENZE() != 0)
            Chiudi(*m_pEffetto);
    });
}

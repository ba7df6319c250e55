/*
 * Changes a payment by keeping two states of it: the one loaded, and m_effetto, which the dialog
 * edits. Cancelling puts the loaded state back, while OK hands both to Registra, whose instalment
 * and journal steps need the old state to undo and the new one to apply.
 */
#include "CProcessModificaEffetto.h"
#include "CDlgEffetto.h"
#include "warehouse/payments/cashjournal/CProcessGeneraVoceGiornaleCassaDaEffettoModificato.h"
#include "CProcessGestisciScadenzeDaModificaEffetto.h"
#include "EffettoSql.h"

CProcessModificaEffetto::CProcessModificaEffetto(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database), m_effetto(database) {}

bool CProcessModificaEffetto::Run() {
    m_effetto.SetDatabase(GetDatabase());
    if (!m_effetto.DB_Load())
        return false;
    // Must be copied before the dialog opens, since afterwards the old instalments and flag could
    // no longer be told from the new.
    const CDomainEffetto vecchio = m_effetto;
    {
        CDlgEffetto dlg(GetWnd(), GetDatabase(), m_effetto);
        dlg.SetOperation(eOperationModify);
        if (dlg.DoModal() != IDOK) {
            m_effetto = vecchio;
            return false;
        }
    }
    return Registra(vecchio);
}

bool CProcessModificaEffetto::Registra(const CDomainEffetto& vecchio) {
    // The journal step takes the old payment by non-const pointer, so it gets a local copy and the
    // caller's stays as it was.
    CDomainEffetto prima = vecchio;
    return effetto_sql::Registrazione(*this, [&] {
        m_effetto.SetTransController(false);
        if (!m_effetto.DB_Edit() || !m_effetto.DB_Write_ACCONTO())
            return false;
        CProcessGestisciScadenzeDaModificaEffetto scadenze(GetWnd(), GetDatabase(), prima, &m_effetto);
        scadenze.SetTransController(false);
        if (!scadenze.Run())
            return false;
        CProcessGeneraVoceGiornaleCassaDaEffettoModificato voce(GetWnd(), GetDatabase(), &prima, &m_effetto);
        voce.SetTransController(false);
        return voce.Run();
    });
}

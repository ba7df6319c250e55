/*
 * Takes a new payment from the dialog to the database: Run completes the preset and shows the
 * dialog, and Registra stores the row, its down-payment split, the instalments' closing and the
 * cash entry in that order. The later steps receive the same m_effetto that DB_AddNew has just
 * stored.
 */
#include "CProcessInserisciEffetto.h"
#include "CDlgEffetto.h"
#include "warehouse/payments/cashjournal/CProcessGeneraVoceGiornaleCassaDaEffettoInserito.h"
#include "CProcessGestisciScadenzeDaInserimentoEffetto.h"
#include "EffettoSql.h"

CProcessInserisciEffetto::CProcessInserisciEffetto(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database), m_effetto(database) {}

bool CProcessInserisciEffetto::Run() {
    if (m_effetto.Get_ID_SOGGETTO() > 0)
        m_effetto.DB_Load_SOGGETTO(true);
    {
        CDlgEffetto dlg(GetWnd(), GetDatabase(), m_effetto);
        dlg.SetOperation(eOperationInsert);
        dlg.AbilitaListaScadenze(m_bAbilitaListaScadenze);
        if (dlg.DoModal() != IDOK) {
            // A cancelled dialog leaves no down-payment split behind in m_effetto, which the
            // caller still owns.
            m_effetto.ACCONTO_Clear();
            return false;
        }
    }
    return Registra();
}

bool CProcessInserisciEffetto::Registra() {
    // When the write is taken back, the previous ID is restored so that m_effetto does not name a
    // row that was never kept.
    const long idPrima = m_effetto.Get_ID();
    const bool ok = effetto_sql::Registrazione(*this, [this] {
        m_effetto.SetTransController(false);
        if (!m_effetto.DB_AddNew() || !m_effetto.DB_Write_ACCONTO())
            return false;
        CProcessGestisciScadenzeDaInserimentoEffetto chiudi(GetWnd(), GetDatabase(), &m_effetto);
        chiudi.SetTransController(false);
        if (!chiudi.Run())
            return false;
        CProcessGeneraVoceGiornaleCassaDaEffettoInserito voce(GetWnd(), GetDatabase(), &m_effetto);
        voce.SetTransController(false);
        return voce.Run();
    });
    if (!ok)
        m_effetto.Set_ID(idPrima);
    return ok;
}

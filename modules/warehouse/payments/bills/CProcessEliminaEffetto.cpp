/*
 * Deletes one payment in two stages: Run loads it and puts the questions to the user, then
 * Registra does the writes as one unit. The answers travel to the writes only through
 * F_CHIUDI_SCADENZE on m_effetto, which the reopening step reads to decide whether it has work.
 */
#include "CProcessEliminaEffetto.h"
#include "CProcessGestisciScadenzeDaEliminazioneEffetto.h"
#include "EffettoSql.h"
#include "platform/MessageBox.h"
#include "data/warehouse/DomainRounding.h"
#include "warehouse/payments/cashjournal/CProcessGeneraVoceGiornaleCassaDaEffettoEliminato.h"

CProcessEliminaEffetto::CProcessEliminaEffetto(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database), m_effetto(database) {}

bool CProcessEliminaEffetto::Run() {
    m_effetto.SetDatabase(GetDatabase());
    if (!m_effetto.DB_Load())
        return false;
    const CDomainEffetto& e = m_effetto;
    QString domanda = QStringLiteral("Eliminare il pagamento \"%1\" del %2 di € %3%4?")
                          .arg(e.Get_TIPO_EFFETTO(), e.Get_DATA_REGISTRAZIONE().Format(QStringLiteral("%d/%m/%Y")),
                               Rounded(e.Get_IMPORTO(), e.Get_PRECISIONE_TOTALI()).ToString2(-1, true),
                               e.Get_SOGGETTO().isEmpty() ? QString()
                                                          : QStringLiteral("\nemesso da: ") + e.Get_SOGGETTO());
    if (e.Get_F_CHIUDI_SCADENZE() != 0)
        domanda += QStringLiteral("\n\nNB: le scadenze associate al pagamento ed i relativi scadenzari saranno "
                                  "riaperti.");
    if (AfxMessageBox(domanda, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return false;
    // Asked only when the payment did not close its instalments itself but has some linked.
    // Answering no does not cancel the deletion: the flag stays 0 and the reopening step returns
    // true without touching them.
    if (e.Get_F_CHIUDI_SCADENZE() == 0 && e.Get_NUM_SCADENZE() > 0)
        m_effetto.Set_F_CHIUDI_SCADENZE(
            AfxMessageBox(QStringLiteral("ATTENZIONE\n\nRiaprire tutte le scadenze associate al pagamento?"),
                          MB_YESNO | MB_ICONQUESTION) == IDYES
                ? 1
                : 0);
    return Registra();
}

bool CProcessEliminaEffetto::Registra() {
    return effetto_sql::Registrazione(*this, [this] {
        // The journal entry first: the payment's row takes it along anyway.
        CProcessGeneraVoceGiornaleCassaDaEffettoEliminato voce(GetWnd(), GetDatabase(), &m_effetto);
        // Each step leaves the transaction to Registrazione, so a later false also takes back the
        // earlier steps.
        voce.SetTransController(false);
        if (!voce.Run())
            return false;
        m_effetto.SetTransController(false);
        if (!m_effetto.DB_Delete())
            return false;
        // Runs after the row is gone, so it works from the instalments held in m_effetto, not from
        // the table.
        CProcessGestisciScadenzeDaEliminazioneEffetto riapri(GetWnd(), GetDatabase(), &m_effetto);
        riapri.SetTransController(false);
        return riapri.Run();
    });
}

/*
 * Opens the schedule dialog in insert mode on the caller's schedule and reports whether it ended
 * with OK.
 */
#include "warehouse/payments/schedules/CProcessInserisciScadenzario.h"

#include "platform/MessageBox.h"
#include "warehouse/payments/schedules/ProcessiScadenzario.h"

CProcessInserisciScadenzario::CProcessInserisciScadenzario(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database), m_scadenzario(database) {}

bool CProcessInserisciScadenzario::Run() {
    m_scadenzario.SetDatabase(GetDatabase());
    // Only a preset partner, one with a positive id, is loaded before the dialog opens.
    if (m_scadenzario.Get_ID_SOGGETTO() > 0)
        m_scadenzario.DB_Load_SOGGETTO(true, true);
    return processi_scadenzario::ApriDialogo(GetWnd(), GetDatabase(), m_scadenzario, eOperationInsert) ==
           IDOK;
}

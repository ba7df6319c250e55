/*
 * Loads the schedule whose key the caller set and opens the dialog on it; false means the load
 * failed, as the dialog's own result is ignored.
 */
#include "warehouse/payments/schedules/CProcessVisualizzaScadenzario.h"

#include "platform/MessageBox.h"
#include "warehouse/payments/schedules/ProcessiScadenzario.h"

CProcessVisualizzaScadenzario::CProcessVisualizzaScadenzario(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database), m_scadenzario(database) {}

bool CProcessVisualizzaScadenzario::Run() {
    if (!m_scadenzario.DB_Load())
        return false;
    processi_scadenzario::ApriDialogo(GetWnd(), GetDatabase(), m_scadenzario, eOperationView);
    return true;
}

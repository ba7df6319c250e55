/*
 * Loads the instalment whose key the caller set and runs its dialog in view mode; false means the
 * load failed, since the result of DoModal is dropped.
 */
#include "warehouse/payments/schedules/CProcessVisualizzaSingolaScadenza.h"

#include "platform/MessageBox.h"
#include "warehouse/payments/schedules/CDlgScadenza.h"

CProcessVisualizzaSingolaScadenza::CProcessVisualizzaSingolaScadenza(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database), m_scadenza(database) {}

bool CProcessVisualizzaSingolaScadenza::Run() {
    if (!m_scadenza.DB_Load())
        return false;
    CDlgScadenza dlg(GetWnd(), GetDatabase(), m_scadenza);
    dlg.SetOperation(eOperationView);
    dlg.DoModal();
    return true;
}

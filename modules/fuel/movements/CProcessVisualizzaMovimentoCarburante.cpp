/*
 * Opens the form on a stored movement in view mode, after the ID test and the shared check.
 */
#include "fuel/movements/CProcessVisualizzaMovimentoCarburante.h"

#include "framework/dialogs/EDorvoWindowOperation.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

CProcessVisualizzaMovimentoCarburante::CProcessVisualizzaMovimentoCarburante(QWidget* owner, CDatabase* database)
    : CProcessGestisciMovimentoCarburante(owner, database) {}

CProcessVisualizzaMovimentoCarburante::~CProcessVisualizzaMovimentoCarburante() = default;

bool CProcessVisualizzaMovimentoCarburante::Run() {
    if (m_movimento.Get_ID() <= 0) {
        AfxMessageBox(QStringLiteral("Codice del documento non impostato per il processo"), MB_ICONEXCLAMATION);
        return false;
    }
    // With eVisualizza a journal movement passes; the causal's view flag can still stop it.
    return Consentito(eVisualizza) && Dialogo(eOperationView);
}

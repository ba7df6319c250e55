/*
 * Opens the form on a stored movement to change it, after the ID test and the shared check.
 */
#include "fuel/movements/CProcessModificaMovimentoCarburante.h"

#include "framework/dialogs/EDorvoWindowOperation.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

CProcessModificaMovimentoCarburante::CProcessModificaMovimentoCarburante(QWidget* owner, CDatabase* database)
    : CProcessGestisciMovimentoCarburante(owner, database) {}

CProcessModificaMovimentoCarburante::~CProcessModificaMovimentoCarburante() = default;

bool CProcessModificaMovimentoCarburante::Run() {
    if (m_movimento.Get_ID() <= 0) {
        AfxMessageBox(QStringLiteral("Codice del documento non impostato per il processo"), MB_ICONEXCLAMATION);
        return false;
    }
    // A refusal has already been explained by Consentito, so the form simply stays closed.
    return Consentito(eModifica) && Dialogo(eOperationModify);
}

/*
 * Opens the form for a new movement once a company is set; Consentito is not called, as it checks
 * stored movements.
 */
#include "fuel/movements/CProcessInserisciMovimentoCarburante.h"

#include "framework/dialogs/EDorvoWindowOperation.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

CProcessInserisciMovimentoCarburante::CProcessInserisciMovimentoCarburante(QWidget* owner, CDatabase* database)
    : CProcessGestisciMovimentoCarburante(owner, database) {}

CProcessInserisciMovimentoCarburante::~CProcessInserisciMovimentoCarburante() = default;

bool CProcessInserisciMovimentoCarburante::Run() {
    // An ID below 1 counts as no company, so both 0 and -1 stop here.
    if (m_movimento.Get_ID_SOCIETA() < 1) {
        AfxMessageBox(QStringLiteral("Società non impostata per il processo"), MB_ICONEXCLAMATION);
        return false;
    }
    return Dialogo(eOperationInsert);
}

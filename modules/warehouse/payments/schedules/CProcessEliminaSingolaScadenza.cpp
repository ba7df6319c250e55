/*
 * Loads the instalment and its schedule and opens the schedule dialog with command 2, the delete,
 * pending; the result is true only when the dialog ends with OK.
 */
#include "warehouse/payments/schedules/CProcessEliminaSingolaScadenza.h"

#include "data/warehouse/CDomainScadenzario.h"
#include "warehouse/payments/schedules/ProcessiScadenzario.h"

CProcessEliminaSingolaScadenza::CProcessEliminaSingolaScadenza(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database), m_scadenza(database) {}

bool CProcessEliminaSingolaScadenza::Run() {
    CDomainScadenzario s(GetDatabase());
    return processi_scadenzario::ApriConComando(GetWnd(), GetDatabase(), m_scadenza, 2, s);
}

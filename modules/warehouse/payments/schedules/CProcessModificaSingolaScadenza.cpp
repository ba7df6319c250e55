/*
 * Opens the instalment's schedule with command 1, the modify, pending.
 */
#include "warehouse/payments/schedules/CProcessModificaSingolaScadenza.h"

#include "data/warehouse/CDomainScadenzario.h"
#include "warehouse/payments/schedules/ProcessiScadenzario.h"

CProcessModificaSingolaScadenza::CProcessModificaSingolaScadenza(QWidget* parent, CDatabase* database)
    : CProcessClass(parent, database), m_scadenza(database) {}

bool CProcessModificaSingolaScadenza::Run() {
    CDomainScadenzario s(GetDatabase());
    if (!processi_scadenzario::ApriConComando(GetWnd(), GetDatabase(), m_scadenza, 1, s))
        return false;
    // Takes the instalment back from the schedule the dialog worked on, since m_scadenza still
    // holds the values loaded before editing.
    m_scadenza = s.SCADENZE_GetByID(m_scadenza.Get_ID());
    return true;
}

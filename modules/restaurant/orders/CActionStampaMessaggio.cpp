/*
 * Hands three text parameters of the action string to a print process and returns that process's
 * answer; m_ActionString must be filled before ExecuteAction runs.
 */
#include "restaurant/orders/CActionStampaMessaggio.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "restaurant/orders/CProcessStampaMessaggio.h"

IMPLEMENT_DYNCREATE(CActionStampaMessaggio, CDorvoActionClass)

CActionStampaMessaggio::CActionStampaMessaggio() = default;

CActionStampaMessaggio::~CActionStampaMessaggio() = default;

bool CActionStampaMessaggio::ExecuteAction() {
    // The process gets no parent window and works on the application's own connection.
    CProcessStampaMessaggio stampa(nullptr, CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase());
    stampa.SetMittente(m_ActionString.GetParam(QStringLiteral("mittente")));
    stampa.SetDestinazione(m_ActionString.GetParam(QStringLiteral("destinazione")));
    stampa.SetMessaggio(m_ActionString.GetParam(QStringLiteral("messaggio")));
    return stampa.Run();
}

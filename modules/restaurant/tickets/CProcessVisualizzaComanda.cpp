/*
 * Opens the ticket dialog in view mode on the ID set beforehand and ignores how it was closed.
 */
#include "restaurant/tickets/CProcessVisualizzaComanda.h"

#include "restaurant/tickets/CDlgComanda.h"

CProcessVisualizzaComanda::~CProcessVisualizzaComanda() = default;

bool CProcessVisualizzaComanda::Run() {
    CDlgComanda dialogo(GetWnd(), GetDatabase());
    dialogo.SetId(m_lIdComanda);
    dialogo.SetOperation(eOperationView);
    dialogo.DoModal();
    return true;
}

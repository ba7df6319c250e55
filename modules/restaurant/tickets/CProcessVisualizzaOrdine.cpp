/*
 * Passes the order's ID to OrdiniComanda::Apri in view mode; closing without OK therefore also
 * returns false.
 */
#include "restaurant/tickets/CProcessVisualizzaOrdine.h"

#include "framework/dialogs/EDorvoWindowOperation.h"
#include "restaurant/tickets/OrdiniComanda.h"

CProcessVisualizzaOrdine::~CProcessVisualizzaOrdine() = default;

bool CProcessVisualizzaOrdine::Run() {
    return OrdiniComanda::Apri(GetWnd(), GetDatabase(), m_lIdDocumento, eOperationView);
}

/*
 * Hands the order in m_lIdDocumento to OrdiniComanda::Apri in modify mode and returns its answer
 * unchanged.
 */
#include "restaurant/tickets/CProcessModificaOrdine.h"

#include "framework/dialogs/EDorvoWindowOperation.h"
#include "restaurant/tickets/OrdiniComanda.h"

CProcessModificaOrdine::~CProcessModificaOrdine() = default;

bool CProcessModificaOrdine::Run() {
    return OrdiniComanda::Apri(GetWnd(), GetDatabase(), m_lIdDocumento, eOperationModify);
}

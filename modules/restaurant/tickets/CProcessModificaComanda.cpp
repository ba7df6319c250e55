/*
 * Opens the ticket dialog on an existing key in modify mode; anything but IDOK gives false.
 */
#include "restaurant/tickets/CProcessModificaComanda.h"

#include "restaurant/tickets/CDlgComanda.h"

CProcessModificaComanda::~CProcessModificaComanda() = default;

bool CProcessModificaComanda::Run() {
    CDlgComanda dialogo(GetWnd(), GetDatabase());
    dialogo.SetId(m_lIdComanda);
    dialogo.SetOperation(eOperationModify);
    return dialogo.DoModal() == IDOK;
}

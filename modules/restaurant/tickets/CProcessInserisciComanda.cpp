/*
 * Opens the ticket dialog in insert mode with the key, table and company set beforehand. The key
 * is taken back only after IDOK, so a cancel leaves m_lIdComanda unchanged.
 */
#include "restaurant/tickets/CProcessInserisciComanda.h"

#include "restaurant/tickets/CDlgComanda.h"

CProcessInserisciComanda::~CProcessInserisciComanda() = default;

bool CProcessInserisciComanda::Run() {
    CDlgComanda dialogo(GetWnd(), GetDatabase());
    dialogo.SetId(m_lIdComanda);
    dialogo.SetTavolo(m_lIdSala, m_lTavolo);
    dialogo.SetIdSocieta(m_lIdSocieta);
    dialogo.SetOperation(eOperationInsert);
    if (dialogo.DoModal() != IDOK)
        return false;
    m_lIdComanda = dialogo.GetId();
    return true;
}

/*
 * Runs the new-partner form for a relation from 0 to 3 and takes over the id it stored, which it
 * does only after an OK.
 */
#include "partners/editor/CProcessInserisciAzienda.h"

#include "partners/editor/CDlgAziendaSede.h"
#include "platform/MessageBox.h"

CProcessInserisciAzienda::CProcessInserisciAzienda(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database) {}

bool CProcessInserisciAzienda::Run() {
    if (m_nClienteFornitore < 0 || m_nClienteFornitore > 3)
        return false;
    CDlgAziendaSede dlg(GetWnd(), GetDatabase());
    dlg.SetClienteFornitore(m_nClienteFornitore);
    if (dlg.DoModal() != IDOK)
        return false;
    m_lIdAzienda = dlg.GetId();
    return true;
}

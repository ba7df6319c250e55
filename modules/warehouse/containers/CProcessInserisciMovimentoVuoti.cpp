/*
 * Shows the movement form in insert mode; OK keeps the ID it reports, while a cancelled form
 * returns false and leaves the ID unchanged.
 */
#include "warehouse/containers/CProcessInserisciMovimentoVuoti.h"

#include "platform/MessageBox.h"
#include "warehouse/containers/CDlgDocumentoVuoto.h"

bool CProcessInserisciMovimentoVuoti::Run() {
    CDlgDocumentoVuoto dlg(GetWnd(), GetDatabase());
    dlg.SetOperation(eOperationInsert);
    dlg.SetIdCausale(m_lIdCausale);
    if (dlg.DoModal() != IDOK)
        return false;
    m_lIdMovimentoVuoti = dlg.GetId();
    return true;
}

/*
 * Runs CDlgCampagna in insert mode with the preset subject and campaign id, and replaces both ids
 * with the form's only after OK.
 */
#include "advertising/campaigns/CProcessInserisciCampagna.h"

#include "advertising/campaigns/CDlgCampagna.h"

bool CProcessInserisciCampagna::Run() {
    CDlgCampagna dlg(GetWnd(), GetDatabase());
    dlg.SetOperation(eOperationInsert);
    dlg.SetIdSoggetto(m_lIdSoggetto);
    dlg.SetDescSoggetto(m_strDescSoggetto);
    dlg.SetId(m_lIdCampagna);
    if (dlg.DoModal() != IDOK)
        return false;
    m_lIdSoggetto = dlg.GetIdSoggetto();
    m_lIdCampagna = dlg.GetId();
    return true;
}

/*
 * Loads the payment and shows it, answering false only when loading fails; how the dialog was
 * closed does not matter.
 */
#include "CProcessVisualizzaEffetto.h"
#include "CDlgEffetto.h"

CProcessVisualizzaEffetto::CProcessVisualizzaEffetto(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database), m_effetto(database) {}

bool CProcessVisualizzaEffetto::Run() {
    m_effetto.SetDatabase(GetDatabase());
    if (!m_effetto.DB_Load())
        return false;
    CDlgEffetto dlg(GetWnd(), GetDatabase(), m_effetto);
    dlg.SetOperation(eOperationView);
    dlg.DoModal();
    return true;
}

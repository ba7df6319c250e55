/*
 * Opens the partner form in the modify operation on the given id; both are set before DoModal, and
 * only OK counts as success.
 */
#include "partners/editor/CProcessModificaAzienda.h"

#include "partners/editor/CDlgAzienda.h"
#include "platform/MessageBox.h"

CProcessModificaAzienda::CProcessModificaAzienda(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database) {}

bool CProcessModificaAzienda::Run() {
    CDlgAzienda dlg(GetWnd(), GetDatabase());
    dlg.SetOperation(eOperationModify);
    dlg.SetId(int(m_lIdAzienda));
    return dlg.DoModal() == IDOK;
}

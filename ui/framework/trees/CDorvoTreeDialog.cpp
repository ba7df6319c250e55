/*
 * Hands one set of rules to the shared list dialog core from each constructor, and overrides OK
 * and Cancel so that the current operation and the hooks, not a selected row, decide whether the
 * window closes.
 */
#include "framework/trees/CDorvoTreeDialog.h"

#include "platform/MessageBox.h"

IMPLEMENT_DYNCREATE(CDorvoTreeDialog, CDorvoListDialogCore)

CDorvoTreeDialog::CDorvoTreeDialog(CDatabase* database) : CDorvoListDialogCore(TreeRules(), database) {
    Init();
}

CDorvoTreeDialog::CDorvoTreeDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoListDialogCore(TreeRules(), nIDTemplate, parent, database) {
    Init();
}

CDorvoTreeDialog::CDorvoTreeDialog(const QString& templateName, QWidget* parent, CDatabase* database)
    : CDorvoListDialogCore(TreeRules(), templateName, parent, database) {
    Init();
}

CDorvoTreeDialog::~CDorvoTreeDialog() = default;

CDorvoListDialogCore::CRules CDorvoTreeDialog::TreeRules() {
    CRules rules;
    rules.titleOnlyInListOperations = true;
    rules.okCancelWhenChild = true;
    rules.deleteKey = false;
    // The core has no list row to look at here, so a command must not wait for one.
    rules.commandsNeedRow = false;
    rules.multiSelectTitle = false;
    return rules;
}

void CDorvoTreeDialog::Init() {
    m_bMouseGestures = false;
}

void CDorvoTreeDialog::OnOK() {
    // A failed data exchange leaves the window open before a hook has run.
    if (!UpdateData(TRUE))
        return;
    switch (GetOperation()) {
    case eOperationSelect:
        // The derived dialog takes its chosen node here, before OnEventOK runs.
        OnEventSelect();
        OnEventOK();
        break;
    case eOperationList:
    case eOperationMultiSelect:
        OnEventOK();
        break;
    default:
        return;
    }
    EndDialog(IDOK);
}

void CDorvoTreeDialog::OnCancel() {
    if (OnEventCancel())
        EndDialog(IDCANCEL);
}

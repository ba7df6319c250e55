/*
 * Sets up the common list window for editing cells in place. Each constructor passes
 * EditableRules() and the database to the base class, then Init attaches the member list to it.
 * The window's behaviour stays in the base class, steered by the rule set.
 */
#include "framework/lists/CDorvoListEditableDialog.h"

IMPLEMENT_DYNCREATE(CDorvoListEditableDialog, CDorvoListDialogCore)

CDorvoListDialogCore::CRules CDorvoListEditableDialog::EditableRules() {
    CRules rules;
    rules.editableInitOrder = true;
    rules.missingButtonRuns = true;
    rules.titleOnlyInListOperations = true;
    rules.okCancelWhenChild = true;
    rules.storedSortFirst = true;
    rules.sizeGrip = false;
    rules.deleteKey = false;
    return rules;
}

// Editable header shown, rows addable and deletable, cells editable, no cursor navigation
// between cells, edit mode off, the selected cell in its own colour.
CDorvoListEditableDialog::CDorvoListEditableDialog(CDatabase* database)
    : CDorvoListDialogCore(EditableRules(), database), m_List(true, true, true, true, false, false, true, this) {
    Init();
}

CDorvoListEditableDialog::CDorvoListEditableDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoListDialogCore(EditableRules(), nIDTemplate, parent, database),
      m_List(true, true, true, true, false, false, true, this) {
    Init();
}

CDorvoListEditableDialog::CDorvoListEditableDialog(const QString& templateName, QWidget* parent,
                                                   CDatabase* database)
    : CDorvoListDialogCore(EditableRules(), templateName, parent, database),
      m_List(true, true, true, true, false, false, true, this) {
    Init();
}

CDorvoListEditableDialog::~CDorvoListEditableDialog() {
    // Must happen in this destructor: m_List is a member of this class and is already destroyed
    // when the base class's destructor body starts.
    SaveLayout();
}

void CDorvoListEditableDialog::Init() {
    // Waits for the constructor body because members are constructed after the base class; the
    // base constructor could not use m_List yet.
    AttachList(&m_List);
}

/*
 * Runs the life of a dialog embedded in a parent window. The constructors set defaults, Create
 * embeds the dialog and starts its initialisation, and Load and Store then move data between the
 * event hooks, the members and the controls. The current operation selects which hooks run.
 */
#include "framework/dialogs/CDorvoChildDialog.h"

IMPLEMENT_DYNCREATE(CDorvoChildDialog, CDialog)

CDorvoChildDialog::CDorvoChildDialog(CDatabase* database) : CDorvoWindow<CDialog>(database) {
    Init(database);
}

CDorvoChildDialog::CDorvoChildDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoWindow<CDialog>(nIDTemplate, parent, database) {
    Init(database);
}

CDorvoChildDialog::CDorvoChildDialog(const QString& templateName, QWidget* parent, CDatabase* database)
    : CDorvoWindow<CDialog>(templateName, parent, database) {
    Init(database);
}

CDorvoChildDialog::~CDorvoChildDialog() = default;

void CDorvoChildDialog::Init(CDatabase* database) {
    // Defaults only: OnInitDialog reads the operation and the load flag, so other values must be
    // in place before Create.
    m_nOperation = eOperationModify;
    m_bInitDialogResult = TRUE;
    m_bLoadOnInitDialog = true;
    SetDatabase(database);
}

BOOL CDorvoChildDialog::Create(UINT nIDTemplate, QWidget* parent) {
    return Create(QString::number(nIDTemplate), parent);
}

BOOL CDorvoChildDialog::Create(const QString& templateName, QWidget* parent) {
    if (!parent)
        return FALSE;
    CDorvoWindowSupport::Embed(this, parent);
    InitDialog();
    return TRUE;
}

BOOL CDorvoChildDialog::OnInitDialog() {
    InitFrameworkWindow();
    CDialog::OnInitDialog();
    OnEventPreLoad();
    const int operation = GetOperation();
    if (operation >= eOperationInsert && operation <= eOperationMultiSelect) {
        // Read-only is set before OnEventPostLoad, so that hook can enable single controls again.
        if (operation == eOperationView)
            SetReadOnly(true);
        // The result is ignored here, so a failed load does not stop the initialisation; Load does
        // return it.
        if (m_bLoadOnInitDialog)
            OnEventLoad();
    }
    UpdateData(FALSE);
    OnEventPostLoad();
    return m_bInitDialogResult;
}

bool CDorvoChildDialog::Load() {
    const bool result = OnEventLoad();
    UpdateData(FALSE);
    return result;
}

bool CDorvoChildDialog::Store() {
    // When the controls cannot be read into the members, no store hook runs.
    if (!UpdateData(TRUE))
        return false;
    switch (GetOperation()) {
    case eOperationInsert:
    case eOperationNew:
        return OnEventNew();
    case eOperationModify:
        return OnEventUpdate();
    case eOperationView:
        return true;
    default:
        return false;
    }
}

void CDorvoChildDialog::OnOK() {}

void CDorvoChildDialog::OnCancel() {}

/*
 * Frames a modal dialog's life with overridable hooks: all constructors share one setup, members
 * are filled before the controls show them, and both buttons read the controls back before a hook
 * may allow closing. Hook results during initialisation are ignored.
 */
#include "framework/dialogs/CDorvoDialog.h"

#include "framework/dialogs/CDorvoButtons.h"
#include "platform/MessageBox.h"
#include <QAbstractButton>

IMPLEMENT_DYNAMIC(CDorvoDialog, CDialog)

CDorvoDialog::CDorvoDialog(CDatabase* database) : CDorvoWindow<CDialog>(database) {
    Init(database);
}

CDorvoDialog::CDorvoDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoWindow<CDialog>(nIDTemplate, parent, database) {
    Init(database);
}

CDorvoDialog::CDorvoDialog(const QString& templateName, QWidget* parent, CDatabase* database)
    : CDorvoWindow<CDialog>(templateName, parent, database) {
    Init(database);
}

CDorvoDialog::~CDorvoDialog() = default;

void CDorvoDialog::Init(CDatabase* database) {
    SetDatabase(database);
    // Replaces the eOperationNone set by the base constructor, so an opener that sets no operation
    // gets a modifying dialog.
    m_nOperation = eOperationModify;
    m_bInitDialogResult = TRUE;
}

void CDorvoDialog::SetDialogParent(QWidget* parent) {
    // Passing the current flags keeps the dialog a window; setParent with the parent alone would
    // clear them and embed it.
    setParent(parent, windowFlags());
}

BOOL CDorvoDialog::OnInitDialog() {
    InitFrameworkWindow();
    CDialog::OnInitDialog();
    OnEventInitButtons();
    OnEventPreLoad();
    OnEventLoad();
    // Members changed later, in OnEventPostLoad, reach the controls only through another
    // UpdateData(FALSE).
    UpdateData(FALSE);
    OnEventPostLoad();
    return m_bInitDialogResult;
}

void CDorvoDialog::OnEventInitButtons() {
    // The OK button keeps its caption; Cancel reads "Annulla".
    m_btnOK = CDorvoButtons::SetupOK(this, QString());
    m_btnCancel = CDorvoButtons::SetupCancel(this);
}

void CDorvoDialog::OnOK() {
    if (UpdateData(TRUE) && OnEventOK())
        CDialog::OnOK();
}

void CDorvoDialog::OnCancel() {
    if (UpdateData(TRUE) && OnEventCancel())
        EndDialog(IDCANCEL);
}

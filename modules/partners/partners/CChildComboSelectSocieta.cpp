/*
 * Sets up a selector over the company table, sorted by name, and stores the user's company id as
 * the starting choice. The pre-load hook adjusts the enabled state after the base, and the click
 * handler runs the shared picker with no extra setup of the list.
 */
#include "partners/partners/CChildComboSelectSocieta.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "partners/partners/ComboSelectPicker.h"
#include "partners/people/CDlgListaSocieta.h"

IMPLEMENT_DYNCREATE(CChildComboSelectSocieta, CDorvoAutoChildComboSelect)

CChildComboSelectSocieta::CChildComboSelectSocieta(QWidget* parent, CDatabase* database)
    : CDorvoAutoChildComboSelect(parent, database) {
    SetTableName(QStringLiteral("SOCIETA"));
    SetDataColumnName(QStringLiteral("ID"));
    AddColumn(250, CDorvoAutoComboBox::alignLeft, QStringLiteral("NOME"));
    SetTableSort(QStringLiteral("NOME"));
    // Enables "..."; the list is opened by OnEventClickSelect.
    SetListRuntimeClass(RUNTIME_CLASS(CDlgListaSocieta));
    // Needs a logged-in user at construction, since GetUser() is used without a check.
    SetID(CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA());
}

bool CChildComboSelectSocieta::OnEventPreLoad() {
    const bool result = CDorvoAutoChildComboSelect::OnEventPreLoad();
    // Comes after the base's pre-load so that a disabling done there does not last; the base's
    // result is still what the caller gets.
    EnableWindow(true);
    return result;
}

void CChildComboSelectSocieta::OnEventClickSelect() {
    RunComboSelectPicker<CDlgListaSocieta>(*this, [](CDlgListaSocieta&) {});
}

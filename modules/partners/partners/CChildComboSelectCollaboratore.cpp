/*
 * Lists the collaborators of one company, held in m_lIdSocieta. The constructor takes it from the
 * logged-in user and SetIdSocieta can replace it; the where clause and the picker both read it at
 * the moment they run, so they agree after a change.
 */
#include "partners/partners/CChildComboSelectCollaboratore.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "partners/partners/ComboSelectPicker.h"
#include "partners/people/CDlgListaCollaboratori.h"

// The constructor goes through GetUser() without a check, so the application administrator must
// already hold a user when a selector is built.
IMPLEMENT_DYNCREATE(CChildComboSelectCollaboratore, CDorvoAutoChildComboSelect)

CChildComboSelectCollaboratore::CChildComboSelectCollaboratore(QWidget* parent, CDatabase* database)
    : CDorvoAutoChildComboSelect(parent, database),
      m_lIdSocieta(CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA()) {
    SetTableName(QStringLiteral("COLLABORATORE_LIST"));
    SetDataColumnName(QStringLiteral("ID"));
    AddColumn(100, CDorvoAutoComboBox::alignLeft, QStringLiteral("COGNOME"));
    AddColumn(100, CDorvoAutoComboBox::alignLeft, QStringLiteral("NOME"));
    AddColumn(100, CDorvoAutoComboBox::alignLeft, QStringLiteral("ID"));
    // Enables "..."; the list is opened by OnEventClickSelect.
    SetListRuntimeClass(RUNTIME_CLASS(CDlgListaCollaboratori));
}

QString CChildComboSelectCollaboratore::OnEventQueryWhere() {
    // Company 3 gives "IDSOCIETA = 3"; the value is a long, so it can be put into the text without
    // quoting.
    return QStringLiteral("IDSOCIETA = %1").arg(m_lIdSocieta);
}

void CChildComboSelectCollaboratore::OnEventClickSelect() {
    // The list opens on the selector's company, so that what is chosen there is listed here.
    RunComboSelectPicker<CDlgListaCollaboratori>(
        *this, [this](CDlgListaCollaboratori& list) { list.SetIdSocieta(m_lIdSocieta); });
}

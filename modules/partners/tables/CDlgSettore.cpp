/*
 * Edits one sector row through a single description field. OnEventLoad copies the row into
 * m_strNome, DoDataExchange moves that text between the member and the edit box, and OnEventNew or
 * OnEventUpdate checks it and writes it through SettoreStore::ScriviRiga. They share m_lId, which
 * says which row is meant. Database errors are shown in a box here and do not reach the caller.
 */
#include "partners/tables/CDlgSettore.h"

#include "core/CSettoreSet.h"
#include "dblib/CProcedureId.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/tables/SettoreStore.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgSettore, CDorvoFormDialog)

CDlgSettore::CDlgSettore(QWidget* parent, CDatabase* database) : CDorvoFormDialog(5451, parent, database) {
    setWindowTitle(QStringLiteral("Settore"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editNome = FormFields::NewEdit(this, 100, true);
    form->addRow(QStringLiteral("Descrizione"), m_editNome);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgSettore::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editNome, m_strNome);
}

// Only the emptiness test uses the trimmed text. m_strNome itself is not changed, so outer spaces
// around a real description are written with it.
bool CDlgSettore::CheckFields() {
    if (m_strNome.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire la descrizione del settore"),
                      MB_ICONEXCLAMATION);
        m_editNome->setFocus();
        return false;
    }
    return true;
}

// An id of zero or less, such as the initial 0 of a new sector, means there is no row to read.
// With a positive id, a missing row stops only modify and view; other operations go on with the
// fields as they are.
bool CDlgSettore::OnEventLoad() {
    if (m_lId <= 0)
        return true;
    try {
        CSettoreSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open();
        if (!rs.IsEOF())
            m_strNome = rs.m_NOME;
        else if (GetOperation() == eOperationModify || GetOperation() == eOperationView)
            return false; // deleted meanwhile from another workstation: the form never opens
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    return true;
}

// The new id is put in m_lId before the write, so that after OK GetId gives the caller the key of
// the added row.
bool CDlgSettore::OnEventNew() {
    if (!CheckFields())
        return false;
    try {
        m_lId = SettoreStore::NuovoId(GetDatabase());
        SettoreStore::ScriviRiga<CSettoreSet>(GetDatabase(), true, m_lId,
                                              [this](CSettoreSet& rs) { rs.m_NOME = m_strNome; });
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
    return true;
}

bool CDlgSettore::OnEventUpdate() {
    if (!CheckFields())
        return false;
    try {
        // Deleted meanwhile by another user: said, and the form keeps what was typed.
        if (!SettoreStore::ScriviRiga<CSettoreSet>(GetDatabase(), false, m_lId,
                                                   [this](CSettoreSet& rs) { rs.m_NOME = m_strNome; })) {
            AfxMessageBox(SettoreStore::NonPresente(QStringLiteral("il settore")), MB_ICONEXCLAMATION);
            return false;
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
    return true;
}

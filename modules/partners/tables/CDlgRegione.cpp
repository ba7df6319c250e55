/*
 * Loads, creates and renames one region, with m_strNome as the buffer between the edit and the
 * record set. OnEventNew obtains an id from a procedure before adding the row, while OnEventUpdate
 * looks the row up again by m_lId. Database errors are shown here; when storing, they also make
 * the method return false.
 */
#include "partners/tables/CDlgRegione.h"

#include "core/CRegioneSet.h"
#include "dblib/CProcedureId.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/DbErrorBox.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgRegione, CDorvoFormDialog)

CDlgRegione::CDlgRegione(QWidget* parent, CDatabase* database) : CDorvoFormDialog(5455, parent, database) {
    setWindowTitle(QStringLiteral("regione"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editNome = FormFields::NewEdit(this, 50, true);
    form->addRow(QStringLiteral("Nome"), m_editNome);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgRegione::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editNome, m_strNome);
}

// For a new region no row is expected, so an empty result is refused only for modify and view;
// otherwise m_strNome stays as it was.
bool CDlgRegione::OnEventLoad() {
    try {
        CRegioneSet rs(GetDatabase());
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

bool CDlgRegione::OnEventNew() {
    try {
        CProcedureId id(GetDatabase());
        id.Open(QStringLiteral("GET_ID_REGIONE"));
        // Kept in the member as well as in the row, so the caller can ask GetId for the region
        // just created.
        m_lId = id.m_ID;
        id.Close();
        CRegioneSet rs(GetDatabase());
        // The set is opened only to add to it, so the filter asks for the no-id value instead of
        // reading existing regions.
        rs.m_strFilter = QStringLiteral("ID = -1");
        rs.Open();
        // Starts the new record; the fields are assigned after it and reach the database with
        // Update.
        rs.AddNew();
        rs.m_ID = m_lId;
        rs.m_NOME = m_strNome;
        rs.Update();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
    return true;
}

bool CDlgRegione::OnEventUpdate() {
    try {
        CRegioneSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open();
        if (!rs.IsEOF()) {
            rs.Edit();
            rs.m_NOME = m_strNome;
            rs.Update();
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
    return true;
}

/*
 * Edits one province, found by m_lId, and stores it through Write for both new and update. The
 * region is held as m_lIdRegione; m_strNomeRegione is just the text shown for it, looked up by
 * LoadRegione after the load or taken from the region list. An id of -1 stands for no region, and
 * OnEventCheckFields refuses it.
 */
#include "partners/tables/CDlgProvincia.h"

#include "core/CProvinciaSet.h"
#include "core/CRegioneSet.h"
#include "dblib/CProcedureId.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/tables/CDlgListaRegione.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgProvincia, CDorvoFormDialog)

CDlgProvincia::CDlgProvincia(QWidget* parent, CDatabase* database) : CDorvoFormDialog(5457, parent, database) {
    setWindowTitle(QStringLiteral("provincia"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editNome = FormFields::NewEdit(this, 50, true);
    m_editSigla = FormFields::NewEdit(this, 2, true);
    m_editRegione = FormFields::NewEdit(this, 0, false, true);
    m_btnRegione = FormFields::NewPickButton(this);
    form->addRow(QStringLiteral("Nome"), m_editNome);
    form->addRow(QStringLiteral("Sigla"), m_editSigla);
    auto* region = new QHBoxLayout;
    region->addWidget(m_editRegione);
    region->addWidget(m_btnRegione);
    form->addRow(QStringLiteral("Regione"), region);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
    FormFields::PaintMandatoryChoice(m_editRegione);
    connect(m_btnRegione, &QPushButton::clicked, this, [this] { OnPrListaRegione(); });
}

void CDlgProvincia::DoDataExchange(CDataExchange* pDX) {
    // Only the typed fields are exchanged; the region's edit is filled by code, and its id has no
    // control of its own.
    DDX_Text(pDX, m_editNome, m_strNome);
    DDX_Text(pDX, m_editSigla, m_strSigla);
}

void CDlgProvincia::SetReadOnly(bool readOnly) {
    CDorvoFormDialog::SetReadOnly(readOnly);
    // The button is the way to change the region, so it follows the read-only state, and the
    // mandatory painting is switched along with it.
    m_btnRegione->setEnabled(!readOnly);
    FormFields::PaintMandatoryChoice(m_editRegione, !readOnly);
}

bool CDlgProvincia::OnEventLoad() {
    try {
        CProvinciaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open();
        if (!rs.IsEOF()) {
            m_strNome = rs.m_NOME;
            m_strSigla = rs.m_SIGLA;
            // A NULL region becomes -1, so a province stored without one opens normally but cannot
            // be confirmed until a region is chosen.
            m_lIdRegione = rs.IsFieldNull(&rs.m_IDREGIONE) ? -1 : rs.m_IDREGIONE;
        } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    return true;
}

bool CDlgProvincia::OnEventPostLoad() {
    // Runs after OnEventLoad because it needs the m_lIdRegione read there. For a new province it
    // shows the region preset with SetIdRegione, if there is one.
    LoadRegione();
    return true;
}

void CDlgProvincia::LoadRegione() {
    // Cleared first, so that a region that is unset, not found or unreadable shows an empty edit
    // and not the previous name.
    m_strNomeRegione.clear();
    if (m_lIdRegione > 0) {
        try {
            CRegioneSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.addFilterParam(qlonglong(m_lIdRegione));
            rs.Open();
            if (!rs.IsEOF())
                m_strNomeRegione = rs.m_NOME;
        } catch (const CDBException& e) {
            DbErrorBox::ShowText(this, e);
        }
    }
    m_editRegione->setText(m_strNomeRegione);
}

void CDlgProvincia::OnPrListaRegione() {
    CDlgListaRegione list(this, GetDatabase());
    if (m_lIdRegione > 0)
        list.SetCurrentItemData(DWORD(m_lIdRegione));
    if (list.DoModal() != IDOK)
        return;
    // Brings the name and abbreviation typed so far into their members. The region's edit is then
    // set directly, with no exchange back to the controls.
    UpdateData(TRUE);
    m_lIdRegione = list.GetId();
    m_strNomeRegione = list.GetNome();
    m_editRegione->setText(m_strNomeRegione);
}

bool CDlgProvincia::OnEventCheckFields() {
    if (m_lIdRegione <= 0) {
        AfxMessageBox(QStringLiteral("Selezionare la regione della provincia."), MB_ICONEXCLAMATION);
        m_btnRegione->setFocus();
        return false;
    }
    return true;
}

bool CDlgProvincia::Write(bool insert) {
    try {
        if (insert) {
            CProcedureId id(GetDatabase());
            id.Open(QStringLiteral("GET_ID_PROVINCIA"));
            // Taken before the row is built because the new record needs it; keeping it in m_lId
            // also lets GetId return the new province's id.
            m_lId = id.m_ID;
        }
        CProvinciaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        // An insert needs an open set but no existing row, so it asks for -1, the value this class
        // uses for no id.
        rs.addFilterParam(qlonglong(insert ? -1 : m_lId));
        rs.Open();
        if (insert)
            rs.AddNew();
        else if (rs.IsEOF())
            return true;
        else
            rs.Edit();
        rs.m_ID = m_lId;
        rs.m_NOME = m_strNome;
        // Trimmed before the test for empty, so an abbreviation made of blanks is also stored as
        // NULL.
        rs.m_SIGLA = m_strSigla.trimmed();
        if (rs.m_SIGLA.isEmpty())
            rs.SetFieldNull(&rs.m_SIGLA);
        rs.m_IDREGIONE = m_lIdRegione;
        rs.Update();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
    return true;
}

bool CDlgProvincia::OnEventNew() {
    return Write(true);
}

bool CDlgProvincia::OnEventUpdate() {
    return Write(false);
}

/*
 * Edits one town row through four strings that the widgets, the load and the store all share.
 * Loading reads the complete set, which also has the province's name, while storing goes through
 * the plain set and writes just the abbreviation. A new town skips the load and keeps the code and
 * province set by the caller.
 */
#include "partners/tables/CDlgComune.h"

#include "core/CCFComuneCompletoSet.h"
#include "core/CCFComuneSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "partners/tables/CDlgListaProvincia.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgComune, CDorvoFormDialog)

CDlgComune::CDlgComune(QWidget* parent, CDatabase* database) : CDorvoFormDialog(5508, parent, database) {
    setWindowTitle(QStringLiteral("Comune"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editCodice = FormFields::NewEdit(this, 4, true);
    m_editNome = FormFields::NewEdit(this, 252, true);
    m_editSigla = FormFields::NewEdit(this, 2, true, true);
    m_editProvincia = FormFields::NewEdit(this, 0, false, true);
    m_btnProvincia = FormFields::NewPickButton(this);
    form->addRow(QStringLiteral("Codice"), m_editCodice);
    form->addRow(QStringLiteral("Nome"), m_editNome);
    auto* province = new QHBoxLayout;
    province->addWidget(m_editSigla);
    province->addWidget(m_btnProvincia);
    form->addRow(QStringLiteral("Sigla"), province);
    form->addRow(QStringLiteral("Provincia"), m_editProvincia);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
    connect(m_btnProvincia, &QPushButton::clicked, this, [this] { OnListaProvincia(); });
}

void CDlgComune::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, m_editCodice, m_strCodice);
    DDX_Text(pDX, m_editNome, m_strNome);
    // The abbreviation and the province name are exchanged like the typed fields, so a province
    // picked from the list reaches the screen through the same strings.
    DDX_Text(pDX, m_editSigla, m_strSiglaProvincia);
    DDX_Text(pDX, m_editProvincia, m_strNomeProvincia);
}

bool CDlgComune::OnEventPreLoad() {
    // The code is the town's key: typed when it is new, then fixed.
    const bool insert = GetOperation() == eOperationInsert || GetOperation() == eOperationNew;
    m_editCodice->setReadOnly(!insert);
    return true;
}

// The pick button has to follow the state too, or the province could still be changed on a form
// that is only being shown.
void CDlgComune::SetReadOnly(bool readOnly) {
    CDorvoFormDialog::SetReadOnly(readOnly);
    m_btnProvincia->setEnabled(!readOnly);
}

bool CDlgComune::OnEventLoad() {
    // There is no row to read yet, and returning here keeps what SetCodice and SetProvincia have
    // put in the strings.
    if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew)
        return true;
    try {
        CCFComuneCompletoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("CODICE = ?");
        rs.addFilterParam(m_strCodice);
        rs.Open();
        if (!rs.IsEOF()) {
            m_strCodice = rs.m_CODICE;
            m_strNome = rs.m_NOME;
            m_strSiglaProvincia = rs.m_SIGLA_PROVINCIA;
            m_strNomeProvincia = rs.m_NOME_PROVINCIA;
        } else {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

void CDlgComune::OnListaProvincia() {
    CDlgListaProvincia list(this, GetDatabase());
    if (list.DoModal() != IDOK)
        return;
    // Brings the typed code and name into the strings first: the UpdateData(FALSE) below rewrites
    // all the edits, and would otherwise put older text over what the user has just typed.
    UpdateData(TRUE);
    m_strSiglaProvincia = list.GetSiglaProvincia();
    m_strNomeProvincia = list.GetNomeProvincia();
    UpdateData(FALSE);
}

bool CDlgComune::OnEventCheckFields() {
    // The trimmed code is kept as the one to store: " AB " becomes "AB", and a code of blanks
    // counts as empty and is refused.
    m_strCodice = m_strCodice.trimmed();
    if (m_strCodice.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire il codice del comune."), MB_ICONEXCLAMATION);
        m_editCodice->setFocus();
        return false;
    }
    return true;
}

bool CDlgComune::OnEventNew() {
    try {
        CCFComuneSet rs(GetDatabase());
        // The code is the key, so this filter is meant to match no row: the set opens empty, just
        // to receive the new one.
        rs.m_strFilter = QStringLiteral("CODICE IS NULL");
        rs.Open();
        rs.AddNew();
        rs.m_CODICE = m_strCodice;
        rs.m_NOME = m_strNome;
        rs.m_SIGLA_PROVINCIA = m_strSiglaProvincia;
        rs.Update();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

bool CDlgComune::OnEventUpdate() {
    try {
        CCFComuneSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("CODICE = ?");
        rs.addFilterParam(m_strCodice);
        rs.Open();
        if (!rs.IsEOF()) {
            rs.Edit();
            // The code is not written, since it is what the row was found by. The province's name
            // is left out as well; the next load reads it again from the complete set.
            rs.m_NOME = m_strNome;
            rs.m_SIGLA_PROVINCIA = m_strSiglaProvincia;
            rs.Update();
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

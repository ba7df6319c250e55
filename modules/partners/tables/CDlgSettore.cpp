#include "partners/tables/CDlgSettore.h"

#include "core/CSettoreSet.h"
#include "dblib/CProcedureId.h"
#include "partners/tables/GeographyUi.h"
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
    m_editNome = GeographyUi::NewEdit(this, 100, true);
    form->addRow(QStringLiteral("Descrizione"), m_editNome);
    layout->addLayout(form);
    GeographyUi::AddOkCancel(this, layout);
}

void CDlgSettore::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editNome, m_strNome);
}

bool CDlgSettore::CheckFields() {
    if (m_strNome.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire la descrizione del settore"), MB_ICONEXCLAMATION);
        m_editNome->setFocus();
        return false;
    }
    return true;
}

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
    } catch (const CDBException& e) {
        GeographyUi::ShowError(this, e);
    }
    return true;
}

bool CDlgSettore::OnEventNew() {
    if (!CheckFields())
        return false;
    try {
        m_lId = SettoreStore::NuovoId(GetDatabase());
        CSettoreSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = -1");
        rs.Open();
        rs.AddNew();
        rs.m_ID = m_lId;
        rs.m_NOME = m_strNome;
        rs.Update();
    } catch (const CDBException& e) {
        GeographyUi::ShowError(this, e);
        return false;
    }
    return true;
}

bool CDlgSettore::OnEventUpdate() {
    if (!CheckFields())
        return false;
    try {
        CSettoreSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open();
        // Deleted meanwhile by another user: said, and the form keeps what was typed.
        if (rs.IsEOF()) {
            AfxMessageBox(SettoreStore::NonPresente(QStringLiteral("il settore")), MB_ICONEXCLAMATION);
            return false;
        }
        rs.Edit();
        rs.m_NOME = m_strNome;
        rs.Update();
    } catch (const CDBException& e) {
        GeographyUi::ShowError(this, e);
        return false;
    }
    return true;
}

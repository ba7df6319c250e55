/*
 * Holds the load and save of a SEDE row for the forms derived from it. The derived constructor
 * places the controls, then CreateIndirizzo swaps the frame for the address pane, which LoadSede,
 * OnEventPostLoad and SaveSede use without a null check. Derived forms pass functions for their
 * own columns, so shared and specific fields travel in one read and one write. Database errors are
 * shown here and, in load and save, turned into false.
 */
#include "partners/partners/CDlgSedeBase.h"

#include "core/CSedeSet.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/partners/CChildIndirizzo.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/partners/SedeStore.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>

IMPLEMENT_DYNAMIC(CDlgSedeBase, CDorvoFormDialog)

CDlgSedeBase::CDlgSedeBase(UINT nIDTemplate, QWidget* parent, CDatabase* database, int idCodice,
                           int idRagioneSociale, int idRaggiungibilita, int idFrame)
    : CDorvoFormDialog(nIDTemplate, parent, database) {
    m_editIdAzienda = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editIdAzienda, idCodice);
    m_editRagioneSociale = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editRagioneSociale, idRagioneSociale);
    m_editRaggiungibilita = new QPlainTextEdit(this);
    CDialogItem::SetID(m_editRaggiungibilita, idRaggiungibilita);
    m_frameIndirizzo = new QFrame(this);
    CDialogItem::SetID(m_frameIndirizzo, idFrame);
    m_frameIndirizzo->setMinimumHeight(120);
}

void CDlgSedeBase::CreateIndirizzo() {
    m_pIndirizzo = new CChildIndirizzo(this, GetDatabase());
    // The pane gets its operation before it is created, so that it is already known during
    // creation.
    m_pIndirizzo->SetOperation(GetOperation());
    m_pIndirizzo->Create(5547, this);
    AddChildDialogWithPlaceHolder(m_pIndirizzo, m_frameIndirizzo, true);
    // The frame has served as placeholder and must not be used again; the method can therefore run
    // only once per form.
    m_frameIndirizzo = nullptr;
    PartnerFormUi::PaintOptional(m_editRaggiungibilita, GetOperation() != eOperationView);
}

void CDlgSedeBase::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    // A local copy is exchanged: the code is shown, but text read back is dropped and cannot
    // change the partner. An id of 0 or less shows as empty.
    QString idAzienda = m_lIdAzienda > 0 ? QString::number(m_lIdAzienda) : QString();
    DDX_Text(pDX, m_editIdAzienda, idAzienda);
    DDX_Text(pDX, m_editRagioneSociale, m_strRagioneSociale);
    DDX_Text(pDX, m_editRaggiungibilita, m_strRaggiungibilita);
    if (m_pIndirizzo)
        m_pIndirizzo->UpdateData(pDX->m_bSaveAndValidate);
}

bool CDlgSedeBase::LoadSede(const std::function<void(CSedeSet&)>& read) {
    // A new row has nothing to read: `read` is not called and the members keep their initial
    // values.
    if (m_lId <= 0)
        return true;
    try {
        CSedeSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open();
        if (!rs.IsEOF()) {
            m_lIdAzienda = rs.m_IDAZIENDA;
            m_strRaggiungibilita = rs.m_RAGGIUNGIBILITA;
            // A null zone becomes -1, which SaveSede refuses until the user picks one.
            m_pIndirizzo->SetZonaPostaleId(rs.IsFieldNull(&rs.m_IDZONAPOSTALE) ? -1 : rs.m_IDZONAPOSTALE);
            m_pIndirizzo->SetVia(rs.m_VIA);
            read(rs);
        } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
    return true;
}

bool CDlgSedeBase::OnEventPostLoad() {
    if (m_lIdAzienda > 0) {
        // Fills the edits directly, so the name appears without another data exchange. A failure
        // here is reported but does not stop the form from opening.
        try {
            SedeStore::RagioneSociale(GetDatabase(), m_lIdAzienda, m_strRagioneSociale);
            m_editRagioneSociale->setText(m_strRagioneSociale);
            m_editIdAzienda->setText(QString::number(m_lIdAzienda));
        } catch (const CDBException& e) {
            DbErrorBox::ShowText(this, e);
        }
    }
    m_pIndirizzo->Load();
    return true;
}

bool CDlgSedeBase::SaveSede(bool insert, const std::function<void(CSedeSet&)>& fill) {
    // Trimming serves the test only: a street of three blanks is refused, while blanks around a
    // real street are stored as typed.
    if (m_pIndirizzo->GetZonaPostaleId() <= 0 || m_pIndirizzo->GetVia().trimmed().isEmpty()) {
        AfxMessageBox(PartnerFormUi::IndirizzoMancante(), MB_OK | MB_ICONWARNING);
        return false;
    }
    const auto write = [this, &fill](CSedeSet& rs) {
        rs.m_IDAZIENDA = m_lIdAzienda;
        rs.m_RAGGIUNGIBILITA = m_strRaggiungibilita;
        rs.m_IDZONAPOSTALE = m_pIndirizzo->GetZonaPostaleId();
        rs.m_VIA = m_pIndirizzo->GetVia();
        // Runs last, so the derived form's values win over the shared ones set above.
        fill(rs);
    };
    // An insert replaces m_lId with the new row's id for GetId; if it throws, the old value stays.
    try {
        if (insert)
            m_lId = SedeStore::Insert(GetDatabase(), write);
        else
            SedeStore::Update(GetDatabase(), m_lId, write);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
    return true;
}

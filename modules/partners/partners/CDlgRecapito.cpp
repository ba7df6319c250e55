/*
 * Shows one contact channel with its branch and company, and writes it back through
 * CRecapitoCompletoSet. Loading runs in two steps: the channel row supplies the branch id, then
 * that id fetches the company and address, which are for display only. DoDataExchange ties the
 * controls to the string members; the field checks and Save work on those members, not on the
 * controls. Insert and update share Save and differ only in how the recordset is opened and
 * prepared.
 */
#include "partners/partners/CDlgRecapito.h"

#include "core/CRecapitoCompletoSet.h"
#include "core/CSedeCompletaSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/partners/CDlgListaTipoRecapito.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgRecapito, CDorvoFormDialog)

CDlgRecapito::CDlgRecapito(QWidget* parent, CDatabase* database) : CDorvoFormDialog(5462, parent, database) {
    setWindowTitle(QStringLiteral("recapito"));
    m_editIdAzienda = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editIdAzienda, 5941);
    m_editRagioneSociale = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editRagioneSociale, 5939);
    m_editSede = new QPlainTextEdit(this);
    m_editSede->setReadOnly(true);
    m_editSede->setMaximumHeight(64);
    CDialogItem::SetID(m_editSede, 5911);
    m_btnSede = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnSede, 5871);
    m_editTipo = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editTipo, 6002);
    m_btnTipo = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnTipo, 5870);
    // At most 100 characters, and the case is kept as typed, unlike the note below, which is also
    // limited to 100 but goes to capitals.
    m_editRecapito = FormFields::NewEdit(this, 100, false);
    CDialogItem::SetID(m_editRecapito, 6001);
    m_editNote = FormFields::NewEdit(this, 100, true);
    CDialogItem::SetID(m_editNote, 5891);

    auto* layout = new QVBoxLayout(this);
    auto* soggetto = new QGroupBox(QStringLiteral("Soggetto"), this);
    auto* soggettoLayout = new QHBoxLayout(soggetto);
    m_editIdAzienda->setMaximumWidth(80);
    soggettoLayout->addWidget(m_editIdAzienda);
    soggettoLayout->addWidget(m_editRagioneSociale, 1);
    layout->addWidget(soggetto);
    auto* form = new QFormLayout;
    auto* sede = new QHBoxLayout;
    sede->addWidget(m_editSede, 1);
    sede->addWidget(m_btnSede, 0, Qt::AlignTop);
    form->addRow(QStringLiteral("Sede"), sede);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(m_editTipo, 1);
    tipo->addWidget(m_btnTipo);
    form->addRow(QStringLiteral("Tipo di recapito"), tipo);
    form->addRow(QStringLiteral("Recapito"), m_editRecapito);
    form->addRow(QStringLiteral("Note"), m_editNote);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
    // The type is chosen only through this button's list, so the name written to the record comes
    // from there or from the loaded row.
    connect(m_btnTipo, &QPushButton::clicked, this, [this] { OnListaTipi(); });
}

CDlgRecapito::~CDlgRecapito() = default;

// Six members are exchanged, but Save writes only the type, the channel and the note; the company
// id, company name and branch text are there to be shown.
void CDlgRecapito::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editIdAzienda, m_strIdAzienda);
    DDX_Text(pDX, m_editRagioneSociale, m_strRagioneSociale);
    DDX_Text(pDX, m_editSede, m_strSede);
    DDX_Text(pDX, m_editTipo, m_strTipo);
    DDX_Text(pDX, m_editRecapito, m_strRecapito);
    DDX_Text(pDX, m_editNote, m_strNote);
}

bool CDlgRecapito::OnEventPreLoad() {
    if (m_nLockSede)
        m_btnSede->setEnabled(false);
    // Viewing passes false to both painters below; the other operations pass true, marking the
    // note as optional and the type as a mandatory choice.
    const bool colours = GetOperation() != eOperationView;
    PartnerFormUi::PaintOptional(m_editNote, colours);
    PartnerFormUi::PaintMandatoryChoice(m_editTipo, colours);
    return true;
}

bool CDlgRecapito::OnEventLoad() {
    // The id starts at -1, so a new channel skips this read and keeps the branch given through
    // SetSede.
    if (m_nId > 0) {
        try {
            CRecapitoCompletoSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.addFilterParam(m_nId);
            rs.Open();
            if (!rs.IsEOF()) {
                m_strNote = rs.m_DESCRIZIONE;
                // Replaces any branch set by the caller. This has to happen before the next block,
                // which looks up the company and address by this id.
                m_nIdSede = int(rs.m_IDSEDE);
                m_strTipo = rs.m_NOMETIPORECAPITO;
                m_strRecapito = rs.m_RECAPITO;
            } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
                // Deleted meanwhile from another workstation: the form never opens.
                return false;
            }
        } catch (const CDBException& e) {
            DbErrorBox::ShowText(this, e);
        }
    }
    // Runs for new and existing channels alike, since the branch may come from SetSede or from the
    // row just read. With no positive id the company and address stay empty.
    if (m_nIdSede > 0) {
        try {
            CSedeCompletaSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.addFilterParam(m_nIdSede);
            rs.Open();
            if (!rs.IsEOF()) {
                m_strIdAzienda = QString::number(rs.m_IDAZIENDA);
                m_strRagioneSociale = rs.m_RAGIONESOCIALE;
                // Builds three lines: branch type, street, then postal code, town and province.
                // For example, CAP 00100, zone ROMA and province RM give "00100 - ROMA (RM)" as
                // the last line.
                m_strSede = rs.m_NOMETIPOSEDE + QStringLiteral("\r\n") + rs.m_VIA + QStringLiteral("\r\n") +
                            rs.m_CAP + QStringLiteral(" - ") + rs.m_NOMEZONAPOSTALE + QStringLiteral(" (") +
                            rs.m_SIGLAPROVINCIA + QStringLiteral(")");
            }
        } catch (const CDBException& e) {
            DbErrorBox::ShowText(this, e);
        }
    }
    return true;
}

void CDlgRecapito::OnListaTipi() {
    CDlgListaTipoRecapito list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    // Any other way of closing the list leaves the present type untouched.
    if (list.DoModal() != IDOK)
        return;
    // Both the member and the control are set. With the member alone, a later exchange from the
    // controls would bring the old name back; with the control alone, the member would be stale
    // until that exchange.
    m_strTipo = list.GetNome();
    m_editTipo->setText(m_strTipo);
}

// Reads the members, so the exchange from the controls must come first. The first empty field
// stops the check: with both empty, only the channel is reported.
bool CDlgRecapito::OnEventCheckFields() {
    if (m_strRecapito.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire il recapito o cliccare su Annulla"),
                      MB_OK | MB_ICONINFORMATION);
        m_editRecapito->setFocus();
        return false;
    }
    if (m_strTipo.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire il tipo di recapito o cliccare su Annulla"),
                      MB_OK | MB_ICONINFORMATION);
        // The focus goes to the button rather than the edit, because the type is picked from the
        // list.
        m_btnTipo->setFocus();
        return false;
    }
    return true;
}

// Opens the recordset, prepares a new or existing row, fills it and updates it. A database error
// is shown here and turned into false, which OnEventNew and OnEventUpdate pass on.
bool CDlgRecapito::Save(bool insert) {
    try {
        CRecapitoCompletoSet rs(GetDatabase());
        if (insert) {
            // An insert needs an open recordset but no existing row, hence the filter on a null id
            // instead of reading the channels.
            rs.m_strFilter = QStringLiteral("ID IS NULL");
        } else {
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.addFilterParam(m_nId);
        }
        rs.Open();
        if (insert)
            rs.AddNew();
        else if (rs.IsEOF())
            return true;
        else
            rs.Edit();
        // The fields are assigned between AddNew or Edit and Update: the first two prepare the row
        // buffer, and Update sends it to the database.
        rs.m_DESCRIZIONE = m_strNote;
        rs.m_IDSEDE = m_nIdSede;
        // The type is stored by its name, as picked from the list, not by an id.
        rs.m_NOMETIPORECAPITO = m_strTipo;
        rs.m_RECAPITO = m_strRecapito;
        rs.Update();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
    return true;
}

bool CDlgRecapito::OnEventNew() {
    return Save(true);
}

bool CDlgRecapito::OnEventUpdate() {
    return Save(false);
}

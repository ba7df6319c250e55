/*
 * Edits one subsector and keeps its sector both as a name, shown in the form, and as an id, used
 * for writing. OnEventLoad takes the fields and the sector id from the table and the sector name
 * from the view. The pick button replaces name and id together. OnEventNew and OnEventUpdate check
 * the fields and call Scrivi, which chooses between table and view by whether m_lIdSettore is
 * positive.
 */
#include "partners/tables/CDlgSottosettore.h"

#include "core/CSottosettoreCompletoSet.h"
#include "core/CSottosettoreSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/tables/CDlgListaSettore.h"
#include "partners/tables/SettoreStore.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgSottosettore, CDorvoFormDialog)

CDlgSottosettore::CDlgSottosettore(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(5453, parent, database) {
    setWindowTitle(QStringLiteral("sottosettore"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editNome = FormFields::NewEdit(this, 100, true);
    m_editCodiceEAC = FormFields::NewEdit(this, 3, true);
    m_editSettore = FormFields::NewEdit(this, 0, false, true);
    m_btnSettore = FormFields::NewPickButton(this);
    m_editNote = new QPlainTextEdit(this);
    form->addRow(QStringLiteral("Descrizione"), m_editNome);
    form->addRow(QStringLiteral("CodiceEAC"), m_editCodiceEAC);
    auto* settore = new QHBoxLayout;
    settore->addWidget(m_editSettore);
    settore->addWidget(m_btnSettore);
    form->addRow(QStringLiteral("Settore"), settore);
    form->addRow(QStringLiteral("Note"), m_editNote);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
    PartnerFormUi::PaintMandatoryChoice(m_editSettore);
    PartnerFormUi::PaintOptional(m_editNote);
    connect(m_btnSettore, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnSsListaSettore(); }));
}

// The sector id has no control of its own, so only the name passes through here; whoever changes
// m_strSettore must set m_lIdSettore to match.
void CDlgSottosettore::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editNome, m_strNome);
    DDX_Text(pDX, m_editCodiceEAC, m_strCodiceEAC);
    DDX_Text(pDX, m_editSettore, m_strSettore);
    DDX_Text(pDX, m_editNote, m_strNote);
    if (pDX->m_bSaveAndValidate) {
        // Upper-casing comes before the length check because it can lengthen the text: "ß" becomes
        // "SS", so 4000 characters with one "ß" turn into 4001. The limit thus applies to the text
        // that is written.
        m_strNote = m_strNote.toUpper();
        DDV_MaxChars(pDX, m_strNote, 4000);
    }
}

// The two fields coloured by hand in the constructor need their tint switched here as well, off
// for read-only and on again for editing.
void CDlgSottosettore::SetReadOnly(bool readOnly) {
    CDorvoFormDialog::SetReadOnly(readOnly);
    // In view mode the fields take the look of every read-only field.
    PartnerFormUi::PaintMandatoryChoice(m_editSettore, !readOnly);
    PartnerFormUi::PaintOptional(m_editNote, !readOnly);
}

// The sector is tested by its name alone, since a name without an id is still valid: Scrivi then
// goes through the view.
bool CDlgSottosettore::CheckFields() {
    if (m_strSettore.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire il settore di appartenenza"),
                      MB_ICONEXCLAMATION);
        m_editSettore->setFocus();
        return false;
    }
    if (m_strNome.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire la descrizione del sottosettore"),
                      MB_ICONEXCLAMATION);
        m_editNome->setFocus();
        return false;
    }
    return true;
}

// A new subsector returns at once, which keeps the sector that the caller preset with SetSettore.
bool CDlgSottosettore::OnEventLoad() {
    if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew)
        return true;
    try {
        CSottosettoreSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open();
        if (!rs.IsEOF()) {
            m_strNote = rs.m_NOTE;
            m_strNome = rs.m_NOME;
            m_strCodiceEAC = rs.m_CODICEEAC;
            // A null sector becomes -1, the same mark that SetSettore leaves when only a name is
            // given.
            m_lIdSettore = rs.IsFieldNull(&rs.m_IDSETTORE) ? -1 : rs.m_IDSETTORE;
            rs.Close();
            // The table row holds only the sector's id, so its name is read from the view under
            // the same subsector id. If the view has no such row, m_strSettore stays as it was.
            CSottosettoreCompletoSet view(GetDatabase());
            view.m_strFilter = QStringLiteral("ID = ?");
            view.addFilterParam(qlonglong(m_lId));
            view.Open();
            if (!view.IsEOF())
                m_strSettore = view.m_NOMESETTORE;
        } else {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    return true;
}

// Sector 12 with its id known is written to the table with IDSETTORE 12; with m_lIdSettore at -1
// the sector's name is written to the view instead. The two recordsets name their columns
// differently: the description is NOME in the table and NOMESOTTOSETTORE in the view.
bool CDlgSottosettore::Scrivi(bool nuovo) {
    if (m_lIdSettore > 0)
        return SettoreStore::ScriviRiga<CSottosettoreSet>(GetDatabase(), nuovo, m_lId,
                                                          [this](CSottosettoreSet& rs) {
                                                              rs.m_NOME = m_strNome;
                                                              rs.m_CODICEEAC = m_strCodiceEAC;
                                                              rs.m_NOTE = m_strNote;
                                                              rs.m_IDSETTORE = m_lIdSettore;
                                                          });
    return SettoreStore::ScriviRiga<CSottosettoreCompletoSet>(GetDatabase(), nuovo, m_lId,
                                                              [this](CSottosettoreCompletoSet& rs) {
                                                                  rs.m_CODICEEAC = m_strCodiceEAC;
                                                                  rs.m_NOMESETTORE = m_strSettore;
                                                                  rs.m_NOMESOTTOSETTORE = m_strNome;
                                                                  rs.m_NOTE = m_strNote;
                                                              });
}

bool CDlgSottosettore::OnEventNew() {
    if (!CheckFields())
        return false;
    try {
        // Drawn before the write, because Scrivi passes m_lId on as the key of the new row; GetId
        // returns it after OK.
        m_lId = SettoreStore::NuovoId(GetDatabase());
        Scrivi(true);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
    return true;
}

bool CDlgSottosettore::OnEventUpdate() {
    if (!CheckFields())
        return false;
    try {
        // Deleted meanwhile by another user: said, and the form keeps what was typed.
        if (!Scrivi(false)) {
            AfxMessageBox(SettoreStore::NonPresente(QStringLiteral("il sottosettore")), MB_ICONEXCLAMATION);
            return false;
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
    return true;
}

void CDlgSottosettore::OnSsListaSettore() {
    CDlgListaSettore list(this, GetDatabase());
    if (list.DoModal() != IDOK)
        return;
    // The controls are saved into the members first, otherwise UpdateData(FALSE) would overwrite
    // what the user has typed with older values. The chosen name must be set after this call,
    // which would replace it with the old text of the edit box.
    UpdateData(TRUE);
    m_strSettore = list.GetNome();
    // Set together with the name, so that Scrivi does not write the new name's subsector under the
    // previous sector's id.
    m_lIdSettore = list.GetId();
    UpdateData(FALSE);
}

/*
 * Edits a partner's shipping address, or a plain branch when SetIndirizzoSede asks for one. That
 * choice must be made before the form loads, since it decides whether the addressee can be typed
 * and which F_SPEDIZIONE value is saved. Loading and saving go through CDlgSedeBase, with
 * functions here for the addressee and the flags.
 */
#include "partners/partners/CDlgSedeSpedizione.h"

#include "core/CSedeSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "partners/partners/CChildIndirizzo.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgSedeSpedizione, CDlgSedeBase)

namespace {

// Typed letters of a multi-line edit become capitals.
void UpperCase(QPlainTextEdit* edit) {
    // Setting the text fires textChanged again; the nested call finds the text already in capitals
    // and returns, which ends the recursion. The edit is also the connection's context, so the
    // connection goes away with it.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] {
        const QString text = edit->toPlainText();
        const QString upper = text.toUpper();
        if (text == upper)
            return;
        // Replacing the text sends the cursor to the start, so its position is restored: with
        // "abc" and the cursor at 2, "ABC" keeps it at 2. The bound matters because capitals can
        // change the length, as "ß" becomes "SS".
        const int position = edit->textCursor().position();
        edit->setPlainText(upper);
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(qMin(position, int(upper.size())));
        edit->setTextCursor(cursor);
    });
}

} // namespace

CDlgSedeSpedizione::CDlgSedeSpedizione(QWidget* parent, CDatabase* database)
    : CDlgSedeBase(5544, parent, database, 5711, 5712, 5713, 6297) {
    setWindowTitle(QStringLiteral("indirizzo di spedizione"));
    m_editInfo = FormFields::NewEdit(this, 0, false);
    CDialogItem::SetID(m_editInfo, 5754);
    m_checkPrimario = new QCheckBox(QStringLiteral("Primario"), this);
    CDialogItem::SetID(m_checkPrimario, 6183);
    UpperCase(m_editRaggiungibilita);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Codice"), m_editIdAzienda);
    form->addRow(QStringLiteral("Ragione sociale"), m_editRagioneSociale);
    form->addRow(QStringLiteral("Intestazione / presso"), m_editInfo);
    form->addRow(QString(), m_checkPrimario);
    layout->addLayout(form);
    layout->addWidget(m_frameIndirizzo);
    auto* more = new QFormLayout;
    more->addRow(QStringLiteral("Raggiungibilità"), m_editRaggiungibilita);
    layout->addLayout(more);
    ButtonRows::AddOkCancel(this, layout);
}

CDlgSedeSpedizione::~CDlgSedeSpedizione() = default;

bool CDlgSedeSpedizione::OnEventPreLoad() {
    // The pane has to exist before OnEventLoad, where LoadSede hands it the address.
    CreateIndirizzo();
    m_editInfo->setEnabled(m_bSpedizione != 0);
    PartnerFormUi::PaintOptional(m_editInfo, GetOperation() != eOperationView);
    return true;
}

bool CDlgSedeSpedizione::OnEventLoad() {
    return LoadSede([this](CSedeSet& rs) {
        m_strInfo = rs.m_INFO;
        m_nPrimario = rs.m_F_PRIMARIA_SPEDIZIONE ? 1 : 0;
    });
}

void CDlgSedeSpedizione::DoDataExchange(CDataExchange* pDX) {
    CDlgSedeBase::DoDataExchange(pDX);
    DDX_Text(pDX, m_editInfo, m_strInfo);
    DDX_Check(pDX, m_checkPrimario, m_nPrimario);
}

bool CDlgSedeSpedizione::OnEventNew() {
    return SaveSede(true, [this](CSedeSet& rs) {
        // A plain branch is created with an empty addressee.
        rs.m_INFO = m_bSpedizione ? m_strInfo : QString();
        // F_PRIMARIA belongs to branches; the preferred shipping address has its own flag below.
        rs.m_F_PRIMARIA = 0;
        rs.m_F_SPEDIZIONE = m_bSpedizione;
        rs.m_F_PRIMARIA_SPEDIZIONE = m_nPrimario ? 1 : 0;
    });
}

bool CDlgSedeSpedizione::OnEventUpdate() {
    // Branch type and primary flag, which this form neither shows nor loads, stay.
    return SaveSede(false, [this](CSedeSet& rs) {
        rs.m_INFO = m_strInfo;
        // The kind comes from SetIndirizzoSede, not from the loaded row: a branch opened without
        // that call is saved as a shipping address.
        rs.m_F_SPEDIZIONE = m_bSpedizione;
        rs.m_F_PRIMARIA_SPEDIZIONE = m_nPrimario ? 1 : 0;
    });
}

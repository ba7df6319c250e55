/*
 * Asks for a code in a masked field and leaves the typed text in m_strCodice, without judging it.
 * The constructor builds the field and the two buttons, and DoDataExchange links the field to the
 * member.
 */
#include "warehouse/counter/CDlgCodiceAmministratore.h"

#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDlgCodiceAmministratore::CDlgCodiceAmministratore(QWidget* parent)
    : CDialog(IDD, parent), m_editCodice(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Codice amministratore"));
    m_editCodice->setEchoMode(QLineEdit::Password);
    CDialogItem::SetID(m_editCodice, IDC_CODICE);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(cancel, IDCANCEL);
    // Enter in the code field presses the default button, so the code can be confirmed from the
    // keyboard.
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Inserire il codice amministratore"), this));
    layout->addWidget(m_editCodice);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

CDlgCodiceAmministratore::~CDlgCodiceAmministratore() = default;

// DDX_Text works both ways, as pDX directs: member to field when loading, field to member when
// saving. Until a save has run, m_strCodice does not reflect what was typed.
void CDlgCodiceAmministratore::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCodice, m_strCodice);
}

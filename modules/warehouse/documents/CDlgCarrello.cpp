/*
 * Hosts a cart pane lent by the caller above a single OK button. The pane is placed when the
 * dialog loads, so SetCarrello has to come before that.
 */
#include "warehouse/documents/CDlgCarrello.h"

#include "platform/widgets/CDialogItem.h"
#include "warehouse/documents/CChildDlgCarrello.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgCarrello, CDorvoDialog)

CDlgCarrello::CDlgCarrello(QWidget* parent, CDatabase* database) : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Carrello"));
    auto* layout = new QVBoxLayout(this);
    m_pPosto = new QVBoxLayout;
    layout->addLayout(m_pPosto, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    CDialogItem::SetID(ok, IDOK);
    ok->setDefault(true);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(ok);
    pulsanti->addStretch(1);
    layout->addLayout(pulsanti);
}

CDlgCarrello::~CDlgCarrello() = default;

bool CDlgCarrello::OnEventLoad() {
    if (!m_pCarrello)
        return true;
    // A cart without a parent gets its window here; one that already has a parent is only moved.
    if (!m_pCarrello->parentWidget())
        m_pCarrello->Create(this);
    else
        m_pCarrello->setParent(this);
    m_pPosto->addWidget(m_pCarrello, 1);
    // Qt hides a widget when setParent moves it, so it must be shown again.
    m_pCarrello->show();
    return true;
}

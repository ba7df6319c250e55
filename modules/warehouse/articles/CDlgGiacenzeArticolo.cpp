/*
 * Shows the stock page of one article inside a frame, choosing the page by module number. The
 * constructor creates both pages hidden, and OnEventLoad fills and shows the one that fits.
 * Module, code and description have to be set before the load, which reads them once.
 */
#include "warehouse/articles/CDlgGiacenzeArticolo.h"

#include "framework/dialogs/ButtonRows.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/articles/CChildGiacenze.h"
#include "warehouse/articles/CChildGiacenzeModa.h"

#include <QFrame>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgGiacenzeArticolo, CDorvoDialog)

CDlgGiacenzeArticolo::CDlgGiacenzeArticolo(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Giacenze articolo"));
    auto* layout = new QVBoxLayout(this);
    m_frame = new QFrame(this);
    CDialogItem::SetID(m_frame, 8503);
    m_frame->setFrameShape(QFrame::StyledPanel);
    auto* inner = new QVBoxLayout(m_frame);
    inner->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame, 1);
    ButtonRows::AddOkCancel(this, layout);
    m_pGiacenze = new CChildGiacenze(m_frame, database);
    m_pGiacenzeModa = new CChildGiacenzeModa(m_frame, database);
    m_pGiacenze->hide();
    m_pGiacenzeModa->hide();
}

CDlgGiacenzeArticolo::~CDlgGiacenzeArticolo() = default;

bool CDlgGiacenzeArticolo::OnEventLoad() {
    CChildGiacenze* page = nullptr;
    switch (m_idModulo) {
    case 4:
    case 20:
    case 27:
        // This page is also told which of its three modules it serves; the fashion page isn't.
        page = m_pGiacenze;
        page->SetIdModulo(m_idModulo);
        break;
    case 19:
    case 21:
        page = m_pGiacenzeModa;
        break;
    default:
        return true;
    }
    // Article and operation are set before Create, so that the page already knows them while it is
    // being built.
    page->SetCodiceArticolo(m_strCodiceArticolo);
    page->SetDescrizioneArticolo(m_strDescrizioneArticolo);
    page->SetOperation(eOperationView);
    page->Create(CChildGiacenze::IDD, m_frame);
    m_frame->layout()->addWidget(page);
    page->show();
    return true;
}

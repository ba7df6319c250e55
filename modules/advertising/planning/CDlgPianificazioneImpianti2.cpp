#include "advertising/planning/CDlgPianificazioneImpianti2.h"

#include "advertising/planning/CChildPianificazioneImpianti2Left.h"
#include "advertising/planning/CChildPianificazioneImpianti2Right.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWindowFit.h"

#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgPianificazioneImpianti2, CDorvoDialog)

CDlgPianificazioneImpianti2::CDlgPianificazioneImpianti2(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Pianificazione impianti"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    CDialogItem::SetID(m_splitter, IDC_PIANIFICAZIONE_SPLITTER);
    m_splitter->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter, 1);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
    connect(m_splitter, &QSplitter::splitterMoved, this, [this](int pos) { OnSplitterMoved(pos); });
}

CDlgPianificazioneImpianti2::~CDlgPianificazioneImpianti2() = default;

bool CDlgPianificazioneImpianti2::OnEventLoad() {
    const EDorvoWindowOperation operazione =
        GetOperation() == eOperationNone ? eOperationModify : GetOperation();
    m_pLeft = new CChildPianificazioneImpianti2Left(m_splitter, GetDatabase());
    m_pRight = new CChildPianificazioneImpianti2Right(m_splitter, GetDatabase());
    m_pLeft->SetRight(m_pRight);
    m_pRight->SetLeft(m_pLeft);
    m_pLeft->SetOperation(operazione);
    m_pRight->SetOperation(operazione);
    // The grid loads first: the bookings pane reads the fortnights it shows.
    m_pLeft->Create(CChildPianificazioneImpianti2Left::IDD, m_splitter);
    m_splitter->addWidget(m_pLeft);
    m_pRight->Create(CChildPianificazioneImpianti2Right::IDD, m_splitter);
    m_splitter->addWidget(m_pRight);
    // Shown with the window: the splitter counts a pane's smallest size only once it is, and
    // the window is measured against the screen before it shows.
    m_pLeft->show();
    m_pRight->show();
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 1);
    return true;
}

bool CDlgPianificazioneImpianti2::OnEventPostLoad() {
    // Sized to its screen's free area before it shows, so that its panes are laid out at that
    // size from the start; maximised once it shows.
    resize(CWindowFit::AvailableArea(this).size());
    setWindowState(windowState() | Qt::WindowMaximized);
    return true;
}

void CDlgPianificazioneImpianti2::setVisible(bool visible) {
    CDorvoDialog::setVisible(visible);
    // Fitting the window to its screen as it opens made it a normal window again.
    if (visible && !isMaximized())
        setWindowState(windowState() | Qt::WindowMaximized);
}

void CDlgPianificazioneImpianti2::showEvent(QShowEvent* event) {
    CDorvoDialog::showEvent(event);
    if (m_splitter->count() == 2) {
        // Half and half, the starting place of the splitter.
        const int larghezza = m_splitter->width() - m_splitter->handleWidth();
        m_splitter->setSizes({larghezza / 2, larghezza - larghezza / 2});
        m_nCentro = m_splitter->sizes().value(0);
    }
}

void CDlgPianificazioneImpianti2::OnSplitterMoved(int pos) {
    if (m_nCentro < 0)
        return;
    const int limitato = qBound(m_nCentro - kMaxSpostamento, pos, m_nCentro + kMaxSpostamento);
    if (limitato == pos)
        return;
    const QList<int> sizes = m_splitter->sizes();
    const int totale = sizes.value(0) + sizes.value(1);
    m_splitter->setSizes({limitato, totale - limitato});
}

bool CDlgPianificazioneImpianti2::ChiediUscita() {
    return AfxMessageBox(QStringLiteral("Uscire dalla pianificazione degli impianti?"),
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool CDlgPianificazioneImpianti2::OnEventOK() {
    return ChiediUscita();
}

bool CDlgPianificazioneImpianti2::OnEventCancel() {
    return ChiediUscita();
}

/*
 * Hosts a QPrintPreviewWidget under a row of command buttons and feeds it pages from the print
 * view's source. Clicks arrive at OnCmdMsg, and keys at OnKeyDown through the event filter; paging
 * goes through SetCurrentPage and zooming through SetZoomState, and both call Render and then
 * UpdateCommandUI. Render makes the widget emit paintRequested, which OnPaintRequested answers by
 * drawing from m_nCurrentPage and m_nPages. SetPrintView has to come before a page can appear, and
 * closing goes back to the print view, which disposes of the preview.
 */
#include "framework/print/CPreviewViewExBase.h"

#include "controls/CMappedBitmapButton.h"
#include "framework/print/CDlgPreviewGotoPage.h"
#include "framework/print/CPrintPageSource.h"
#include "framework/print/CPrintViewBase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CPreviewViewExBase, CObject)

namespace {

// The most pages the preview shows at once.
constexpr int kMaxPagesShown = 2;

} // namespace

CPreviewViewExBase::CPreviewViewExBase() : m_pPrinter(new QPrinter(QPrinter::ScreenResolution)) {
    // The whole sheet becomes the drawing area, which puts the painter's origin at the page's
    // corner, as DrawPage expects.
    m_pPrinter->setFullPage(true);
    m_pPreview = new QPrintPreviewWidget(m_pPrinter, this);
    BuildToolBar();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pToolBar);
    layout->addWidget(m_pPreview, 1);
    connect(m_pPreview, &QPrintPreviewWidget::paintRequested, this,
            CExceptionReport::Guarded(this, [this](QPrinter* printer) { OnPaintRequested(printer); }));
    // Key presses reach the graphics view, mouse and wheel events its viewport, so both are
    // watched. The focus proxy passes the focus on to the view when DoPrintPreview calls setFocus
    // on the preview.
    if (auto* view = m_pPreview->findChild<QGraphicsView*>()) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        setFocusProxy(view);
    }
    m_pPreview->installEventFilter(this);
}

CPreviewViewExBase::~CPreviewViewExBase() {
    // As a child widget it would otherwise be deleted only in the QWidget destructor, with the
    // printer already gone.
    delete m_pPreview; // before the printer it draws on
    delete m_pPrinter;
}

void CPreviewViewExBase::BuildToolBar() {
    m_pToolBar = new QWidget(this);
    CDialogItem::SetID(m_pToolBar, CPrintViewBase::IDD_PREVIEW_TOOLBAR);
    auto* row = new QHBoxLayout(m_pToolBar);
    row->setContentsMargins(2, 2, 2, 2);
    AddButton(AFX_ID_PREVIEW_PRINT, 6619);
    AddButton(ID_FIRST_PAGE, 6626);
    AddButton(AFX_ID_PREVIEW_PREV, 6618);
    AddButton(AFX_ID_PREVIEW_NEXT, 6627);
    AddButton(ID_LAST_PAGE, 6625);
    AddButton(AFX_ID_PREVIEW_NUMPAGE, IDB_ONE_PAGE);
    AddButton(AFX_ID_PREVIEW_ZOOMIN, 6620);
    AddButton(AFX_ID_PREVIEW_ZOOMOUT, 6624);
    AddButton(ID_GOTO_PAGE, 6623);
    m_pCloseButton = new QPushButton(QStringLiteral("&Chiudi"), m_pToolBar);
    CDialogItem::SetID(m_pCloseButton, AFX_ID_PREVIEW_CLOSE);
    // The tool bar buttons take no focus, so after a click the keys still go to the page view.
    m_pCloseButton->setFocusPolicy(Qt::NoFocus);
    m_pCloseButton->setToolTip(GetToolTipText(AFX_ID_PREVIEW_CLOSE));
    connect(m_pCloseButton, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this](bool) { OnCmdMsg(AFX_ID_PREVIEW_CLOSE); }));
    // The order of the AddButton calls is the order on screen; the stretch at the end keeps the
    // row to the left.
    for (CMappedBitmapButton* button : std::as_const(m_buttons))
        row->addWidget(button);
    row->addWidget(m_pCloseButton);
    row->addStretch();
    // Matches the one-page bitmap loaded above; UpdateCommandUI swaps the bitmap only when this
    // flag disagrees with the pages chosen.
    m_bTwoPages = 0;
}

void CPreviewViewExBase::AddButton(UINT nID, UINT bitmapId) {
    auto* button = new CMappedBitmapButton;
    button->AutoLoad(nID, m_pToolBar, bitmapId);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(GetToolTipText(nID));
    // The click goes to the virtual OnCmdMsg, so a derived preview can handle ids of its own
    // there.
    connect(button, &QAbstractButton::clicked, this,
            CExceptionReport::Guarded(this, [this, nID](bool) { OnCmdMsg(nID); }));
    m_buttons.append(button);
}

QString CPreviewViewExBase::GetToolTipText(UINT nID) const {
    switch (nID) {
    case ID_FIRST_PAGE:
        return QStringLiteral("Vai alla prima pagina");
    case ID_LAST_PAGE:
        return QStringLiteral("Vai all'ultima pagina");
    case ID_GOTO_PAGE:
        return QStringLiteral("Vai alla pagina ...");
    case AFX_ID_PREVIEW_CLOSE:
        return QStringLiteral("Chiudi l'anteprima di stampa");
    case AFX_ID_PREVIEW_NUMPAGE:
        // Names what a click will do, not the present state: with two pages chosen it offers one.
        return m_bTwoPages ? QStringLiteral("Mostra una pagina per volta") : QStringLiteral("Mostra due pagine per volta");
    case AFX_ID_PREVIEW_NEXT:
        return QStringLiteral("Vai alla pagina successiva");
    case AFX_ID_PREVIEW_PREV:
        return QStringLiteral("Vai alla pagina precedente");
    case AFX_ID_PREVIEW_PRINT:
        return QStringLiteral("Stampa il documento");
    case AFX_ID_PREVIEW_ZOOMIN:
        return QStringLiteral("Ingrandisci");
    case AFX_ID_PREVIEW_ZOOMOUT:
        return QStringLiteral("Riduci");
    default:
        return QString();
    }
}

// Tries the close button, then the buttons a derived preview added, then the bitmap buttons, so an
// added button wins over a bitmap button with the same id. Null when none matches.
QAbstractButton* CPreviewViewExBase::GetButton(UINT nID) const {
    if (nID == AFX_ID_PREVIEW_CLOSE)
        return m_pCloseButton;
    for (QAbstractButton* button : m_ownButtons) {
        if (CDialogItem::GetID(button) == static_cast<int>(nID))
            return button;
    }
    return GetBitmapButton(nID);
}

QAbstractButton* CPreviewViewExBase::InsertToolButton(UINT beforeId, UINT nID, const QIcon& icon, const QString& text,
                                                      const QString& toolTip, const QString& statusTip) {
    QAbstractButton* before = GetButton(beforeId);
    auto* row = static_cast<QHBoxLayout*>(m_pToolBar->layout());
    // The new button takes this index and pushes the other to the right: placed before the
    // previous-page button at 2, it gets 2 and that one becomes 3. A missing button gives -1, and
    // nothing is created.
    const int position = before ? row->indexOf(before) : -1;
    if (position < 0)
        return nullptr;
    auto* button = new QToolButton(m_pToolBar);
    CDialogItem::SetID(button, static_cast<int>(nID));
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    button->setText(text);
    button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    button->setToolTip(toolTip);
    button->setStatusTip(statusTip);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QAbstractButton::clicked, this,
            CExceptionReport::Guarded(this, [this, nID](bool) { OnCmdMsg(nID); }));
    row->insertWidget(position, button);
    // Listed so that GetButton, and with it the enabled check in OnCmdMsg, finds the button by its
    // id.
    m_ownButtons.append(button);
    return button;
}

QAbstractButton* CPreviewViewExBase::ReplaceToolButton(UINT oldId, UINT nID, const QIcon& icon, const QString& text,
                                                       const QString& toolTip, const QString& statusTip) {
    // Looked up before the insertion: when both ids are equal, a later GetButton could return the
    // new button instead.
    QAbstractButton* old = GetButton(oldId);
    QAbstractButton* button = old ? InsertToolButton(oldId, nID, icon, text, toolTip, statusTip) : nullptr;
    if (!button)
        return nullptr;
    m_pToolBar->layout()->removeWidget(old);
    // The cast gives null for a button that is not a bitmap button; the list holds no nulls, so
    // nothing is removed then.
    m_buttons.removeAll(dynamic_cast<CMappedBitmapButton*>(old));
    m_ownButtons.removeAll(old);
    // Left set, the pointer would dangle and GetButton would hand it out.
    if (old == m_pCloseButton)
        m_pCloseButton = nullptr;
    delete old;
    return button;
}

CMappedBitmapButton* CPreviewViewExBase::GetBitmapButton(UINT nID) const {
    for (CMappedBitmapButton* button : m_buttons) {
        if (CDialogItem::GetID(button) == static_cast<int>(nID))
            return button;
    }
    return nullptr;
}

// The scroll bars belong to the graphics view inside the preview widget, so they are reached
// through it. Without such a view the result is null, which callers have to check.
QScrollBar* CPreviewViewExBase::VerticalScrollBar() const {
    auto* view = m_pPreview->findChild<QGraphicsView*>();
    return view ? view->verticalScrollBar() : nullptr;
}

QScrollBar* CPreviewViewExBase::HorizontalScrollBar() const {
    auto* view = m_pPreview->findChild<QGraphicsView*>();
    return view ? view->horizontalScrollBar() : nullptr;
}

bool CPreviewViewExBase::SetPrintView(CPrintViewBase* view) {
    // Stored before the check, because a refused preview is still closed through this pointer:
    // DoPrintPreview then sends the close command, and OnPreviewClose needs the view.
    m_pPrintView = view;
    if (!view || !view->GetPageSource())
        return false;
    m_nCurrentPage = GetMinPage();
    Render();
    // The first page from its top-left corner, also once the window that opens the preview
    // has given it its size (the view keeps its centre as it grows).
    m_bOpening = true;
    ScrollToStart();
    UpdateCommandUI();
    return true;
}

void CPreviewViewExBase::ScrollToStart() {
    if (QScrollBar* v = VerticalScrollBar())
        v->setValue(v->minimum());
    if (QScrollBar* h = HorizontalScrollBar())
        h->setValue(h->minimum());
}

// Asks the source anew at each call, so a changed page count is followed; 0 without a view or a
// source.
int CPreviewViewExBase::GetMaxPage() const {
    const CPrintPageSource* source = m_pPrintView ? m_pPrintView->GetPageSource() : nullptr;
    return source ? source->GetPageCount() : 0;
}

void CPreviewViewExBase::Render() {
    // AllPagesView lays out whatever OnPaintRequested drew, which is at most two pages, so it
    // serves as the side-by-side view.
    const auto mode = m_nPages > 1 ? QPrintPreviewWidget::AllPagesView : QPrintPreviewWidget::SinglePageView;
    // Setting the mode fits the pages in the window: only when it changes.
    if (m_pPreview->viewMode() != mode)
        m_pPreview->setViewMode(mode);
    // Emits paintRequested, so the pages are redrawn before the zoom is applied to them.
    m_pPreview->updatePreview();
    ApplyZoom();
}

void CPreviewViewExBase::ApplyZoom() {
    switch (m_nZoomState) {
    case ZOOM_OUT:
        m_pPreview->setZoomMode(QPrintPreviewWidget::FitInView);
        break;
    case ZOOM_MIDDLE: {
        // Fitting first makes zoomFactor() return the factor of the whole page; the middle state
        // lies halfway from there to real size. A fitted factor of 0.5 gives (0.5 + 1.0) / 2 =
        // 0.75.
        m_pPreview->setZoomMode(QPrintPreviewWidget::FitInView);
        const qreal fitted = m_pPreview->zoomFactor();
        m_pPreview->setZoomFactor((fitted + 1.0) / 2.0);
        break;
    }
    default:
        m_pPreview->setZoomFactor(1.0);
        break;
    }
}

void CPreviewViewExBase::OnPaintRequested(QPrinter* printer) {
    CPrintPageSource* source = m_pPrintView ? m_pPrintView->GetPageSource() : nullptr;
    const int count = source ? source->GetPageCount() : 0;
    // Pages count from 1 here and from 0 in the source. Without a source count is 0, so the check
    // below returns before source is used.
    const int first = m_nCurrentPage - 1;
    if (first < 0 || first >= count)
        return;
    // Set before the painter begins, so that the first page already has this layout.
    printer->setPageLayout(CPrintViewBase::PageLayout(*source, first));
    QPainter painter(printer);
    // The second page is left out past the end: on page 5 of 5 with two pages chosen, first is 4,
    // and i = 1 fails 5 < 5.
    for (int i = 0; i < m_nPages && first + i < count; ++i) {
        if (i > 0)
            printer->newPage();
        // One painter serves both pages, so a transform or pen left by DrawPage must not carry
        // over to the next.
        painter.save();
        source->DrawPage(first + i, painter);
        painter.restore();
    }
}

void CPreviewViewExBase::SetCurrentPage(int page) {
    // The lower limit is applied last, so an empty document gives page 1: asking for 3 with a
    // maximum of 0 yields 0, then 1.
    page = qMin(page, GetMaxPage());
    page = qMax(page, GetMinPage());
    QScrollBar* v = VerticalScrollBar();
    QScrollBar* h = HorizontalScrollBar();
    // Read before Render, which can move the bars, and put back after it. Callers that want
    // another position, such as OnNextPage, set it once this method has returned.
    const int vertical = v ? v->value() : 0;
    const int horizontal = h ? h->value() : 0;
    m_nCurrentPage = page;
    Render();
    if (v)
        v->setValue(vertical);
    if (h)
        h->setValue(horizontal);
    UpdateCommandUI();
}

void CPreviewViewExBase::SetZoomState(int state) {
    // Steps past either end, such as zooming in from 2, stop here without a redraw.
    if (state == m_nZoomState || state < ZOOM_OUT || state > ZOOM_IN)
        return;
    m_nZoomState = state;
    // Two pages show only when zoomed out, but the choice is remembered: going from state 0 to 1
    // shows one page, and back to 0 shows two again.
    m_nPages = m_nZoomState == ZOOM_OUT ? m_nZoomOutPages : 1;
    Render();
    UpdateCommandUI();
}

void CPreviewViewExBase::UpdateCommandUI() {
    const int max = GetMaxPage();
    auto enable = [this](UINT nID, bool on) {
        if (QAbstractButton* button = GetButton(nID))
            button->setEnabled(on);
    };
    enable(ID_FIRST_PAGE, m_nCurrentPage > GetMinPage());
    enable(ID_LAST_PAGE, m_nCurrentPage < max);
    enable(AFX_ID_PREVIEW_PREV, m_nCurrentPage > GetMinPage());
    // Counts from the last page on show: of 5 pages with two shown, page 3 leaves it on (4 < 5)
    // and page 4 turns it off (5 < 5).
    enable(AFX_ID_PREVIEW_NEXT, m_nCurrentPage + m_nPages - 1 < max);
    enable(AFX_ID_PREVIEW_ZOOMIN, m_nZoomState != ZOOM_IN);
    enable(AFX_ID_PREVIEW_ZOOMOUT, m_nZoomState != ZOOM_OUT);
    // The test on m_nPages keeps the way back to one page open if the document shrinks to a single
    // page while two are chosen.
    enable(AFX_ID_PREVIEW_NUMPAGE, m_nZoomState == ZOOM_OUT && kMaxPagesShown != 1 && (max > 1 || m_nPages > 1));

    // The one-or-two-pages button shows the pages chosen for the zoomed-out preview.
    const int shown = m_nZoomState != ZOOM_OUT ? m_nZoomOutPages : m_nPages;
    CMappedBitmapButton* numPage = GetBitmapButton(AFX_ID_PREVIEW_NUMPAGE);
    // m_bTwoPages records which bitmap is loaded, so loading happens only on a change.
    if (shown != 1 && !m_bTwoPages) {
        numPage->LoadBitmap(IDB_TWO_PAGES);
        m_bTwoPages = 1;
        numPage->update();
    } else if (shown == 1 && m_bTwoPages) {
        numPage->LoadBitmap(IDB_ONE_PAGE);
        m_bTwoPages = 0;
        numPage->update();
    }
    // Comes last, because the text depends on m_bTwoPages.
    numPage->setToolTip(GetToolTipText(AFX_ID_PREVIEW_NUMPAGE));
}

bool CPreviewViewExBase::OnCmdMsg(UINT nID) {
    // Ids without a button, such as ID_FILE_PRINT, pass this check.
    if (QAbstractButton* button = GetButton(nID); button && !button->isEnabled())
        return true; // a command that is off does nothing
    // Ends the opening state even for an id not handled below; later resizes then leave the scroll
    // position alone.
    m_bOpening = false;
    switch (nID) {
    case AFX_ID_PREVIEW_CLOSE:
        OnPreviewClose();
        return true;
    case AFX_ID_PREVIEW_PRINT:
    case ID_FILE_PRINT:
        OnPreviewPrint();
        return true;
    case ID_FIRST_PAGE:
        OnFirstPage();
        return true;
    case ID_LAST_PAGE:
        OnLastPage();
        return true;
    case AFX_ID_PREVIEW_NEXT:
        OnNextPage();
        return true;
    case AFX_ID_PREVIEW_PREV:
        OnPrevPage();
        return true;
    case ID_GOTO_PAGE:
        OnGotoPage();
        return true;
    case AFX_ID_PREVIEW_NUMPAGE:
        OnNumPageChange();
        return true;
    case AFX_ID_PREVIEW_ZOOMIN:
        OnZoomIn();
        return true;
    case AFX_ID_PREVIEW_ZOOMOUT:
        OnZoomOut();
        return true;
    default:
        return false;
    }
}

void CPreviewViewExBase::OnPreviewClose() {
    // The print view hides this preview and deletes it later, so the object still exists when the
    // call returns.
    if (m_pPrintView)
        m_pPrintView->EndPrintPreview();
}

void CPreviewViewExBase::OnPreviewPrint() {
    // The preview closes before the print command runs, and the copied pointer keeps that command
    // independent of what closing does to this object.
    CPrintViewBase* view = m_pPrintView;
    OnPreviewClose();
    if (view)
        view->OnCmdMsg(ID_FILE_PRINT);
}

void CPreviewViewExBase::OnFirstPage() {
    SetCurrentPage(GetMinPage());
}

void CPreviewViewExBase::OnLastPage() {
    SetCurrentPage(GetMaxPage());
}

void CPreviewViewExBase::OnNextPage() {
    // Moves by one page even with two on show: 1 and 2 become 2 and 3. The top is set afterwards
    // because SetCurrentPage restores the old scroll position.
    SetCurrentPage(m_nCurrentPage + 1);
    if (QScrollBar* v = VerticalScrollBar())
        v->setValue(v->minimum());
}

void CPreviewViewExBase::OnPrevPage() {
    SetCurrentPage(m_nCurrentPage - 1);
    if (QScrollBar* v = VerticalScrollBar())
        v->setValue(v->minimum());
}

void CPreviewViewExBase::OnGotoPage() {
    CDlgPreviewGotoPage dialog(m_nCurrentPage, GetMaxPage(), this);
    if (dialog.DoModal() == IDOK)
        SetCurrentPage(dialog.GetPage());
}

void CPreviewViewExBase::OnNumPageChange() {
    // Flips the remembered choice, which m_nPages follows only when zoomed out. Setting the
    // current page to itself then redraws it and updates the buttons.
    m_nZoomOutPages = m_nZoomOutPages == 1 ? 2 : 1;
    if (m_nZoomState == ZOOM_OUT)
        m_nPages = m_nZoomOutPages;
    SetCurrentPage(m_nCurrentPage);
}

void CPreviewViewExBase::OnZoomIn() {
    SetZoomState(m_nZoomState + 1);
}

void CPreviewViewExBase::OnZoomOut() {
    SetZoomState(m_nZoomState - 1);
}

bool CPreviewViewExBase::OnKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    QScrollBar* v = VerticalScrollBar();
    QScrollBar* h = HorizontalScrollBar();
    if (!v || !h)
        return false;
    // Taken before anything moves: a key scrolls within the page up to its edge, and only a
    // further press there turns the page.
    const bool atTop = v->value() <= v->minimum();
    const bool atBottom = v->value() >= v->maximum();
    const bool ctrl = modifiers & Qt::ControlModifier;
    const int max = GetMaxPage();
    switch (key) {
    case Qt::Key_PageUp:
        if (m_nCurrentPage <= 1)
            break;
        if (atTop) {
            SetCurrentPage(m_nCurrentPage - 1);
            // Going back lands at the bottom of the earlier page, so reading upwards runs on. It
            // has to follow SetCurrentPage, which puts the old position back.
            v->setValue(v->maximum());
        } else {
            v->setValue(v->value() - v->pageStep());
        }
        break;
    case Qt::Key_PageDown:
        if (m_nCurrentPage >= max)
            break;
        if (atBottom) {
            SetCurrentPage(m_nCurrentPage + 1);
            v->setValue(v->minimum());
        } else {
            v->setValue(v->value() + v->pageStep());
        }
        break;
    case Qt::Key_Home:
        if (m_nCurrentPage <= 1)
            break;
        if (ctrl)
            SetCurrentPage(GetMinPage());
        else
            v->setValue(v->minimum());
        break;
    case Qt::Key_End:
        if (m_nCurrentPage >= max)
            break;
        if (ctrl) {
            SetCurrentPage(max);
            // Ctrl+End shows the last page from its top.
            v->setValue(v->minimum());
        } else {
            v->setValue(v->maximum());
        }
        break;
    case Qt::Key_Left:
        h->setValue(h->value() - h->singleStep());
        break;
    case Qt::Key_Right:
        if (h->value() < h->maximum())
            h->setValue(h->value() + h->singleStep());
        break;
    case Qt::Key_Up:
        if (!atTop) {
            v->setValue(v->value() - v->singleStep());
        } else if (m_nCurrentPage > 1) {
            SetCurrentPage(m_nCurrentPage - 1);
            v->setValue(v->maximum());
        }
        break;
    case Qt::Key_Down:
        // At the bottom of page 2 of 3, Down shows page 3 from its top; at the bottom of page 3
        // nothing moves, but the key still counts as handled.
        if (!atBottom) {
            v->setValue(v->value() + v->singleStep());
        } else if (m_nCurrentPage < max) {
            SetCurrentPage(m_nCurrentPage + 1);
            v->setValue(v->minimum());
        }
        break;
    default:
        return false;
    }
    return true;
}

bool CPreviewViewExBase::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        m_bOpening = false; // the user moves the page from now on
        break;
    case QEvent::Resize:
    case QEvent::Show:
        // Until the user moves it, the opening preview shows the top of page 1 at every size
        // it is given (after the view's own handling of the change).
        if (m_bOpening)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Tested again because a key, click or command may have come between queuing
                    // and running this call.
                    if (m_bOpening)
                        ScrollToStart();
                },
                Qt::QueuedConnection);
        break;
    default:
        break;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Starts false, so a key that OnKeyDown does not claim goes on to the view.
        bool handled = false;
        CExceptionReport::Guard(this, [&] { handled = OnKeyDown(key->key(), key->modifiers()); });
        // Stops the event here; otherwise the graphics view would act on the same key and scroll a
        // second time.
        if (handled)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

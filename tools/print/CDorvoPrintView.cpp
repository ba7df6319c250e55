/*
 * Shows one page of a print document on a canvas inside a scroll area and carries out the page,
 * reload, export, preview and print commands. The current page is kept in the document: page moves
 * go through SetPage, which calls Repaint on a change, and the paint that follows ends in
 * DrawCurrent. Repaint also emits pageStateChanged for listeners such as a page indicator. Lengths
 * are in tenths of a millimetre with y negative downwards, and Scale turns them into pixels.
 * Printing borrows the document's current page, so OnBeginPrinting saves it and OnEndPrinting puts
 * it back.
 */
#include "print/CDorvoPrintView.h"

#include "framework/print/CPreviewViewExBase.h"
#include "platform/CDC.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"
#include "print/CDlgVaiPagina.h"
#include "print/CDorvoPrintDoc.h"
#include "reporting/CDlgReportExport.h"
#include "reporting/CDorvoReportPrintView.h"
#include <QHash>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>

IMPLEMENT_DYNCREATE(CDorvoPrintView, CPrintViewBase)

// The page itself: its size is the page's at the screen's resolution.
class CDorvoPrintView::CCanvas : public QWidget {
public:
    explicit CCanvas(CDorvoPrintView* view) : m_view(view) {
        // Tells Qt not to erase the background, so paintEvent has to cover the whole area itself.
        // The white fill does that even when DrawCurrent has no page to draw.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        m_view->DrawCurrent(painter);
    }

private:
    CDorvoPrintView* m_view;
};

CDorvoPrintView::CDorvoPrintView() : m_pScroll(new QScrollArea(this)), m_pCanvas(new CCanvas(this)) {
    SetOfferSelection(true);
    // The scroll area takes ownership of the canvas. As it is not resizable by the area, the
    // canvas keeps the page's size and scroll bars appear when the viewport is smaller.
    m_pScroll->setWidget(m_pCanvas);
    m_pScroll->setWidgetResizable(false);
    m_pScroll->setFocusPolicy(Qt::NoFocus);
    m_pScroll->setBackgroundRole(QPalette::Dark);
    if (layout())
        layout()->addWidget(m_pScroll);
    // The scroll area and the canvas refuse the focus, so key presses reach this view and its
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    UpdateScrollSizes();
}

CDorvoPrintView::~CDorvoPrintView() = default;

CDorvoPrintDoc* CDorvoPrintView::GetPrintDocument() const {
    // Null when no document is attached or it is of another class; the callers below test for it.
    return dynamic_cast<CDorvoPrintDoc*>(GetDocument());
}

void CDorvoPrintView::OnInitialUpdate() {
    CPrintViewBase::OnInitialUpdate();
    UpdateScrollSizes();
    if (CDorvoPrintDoc* document = GetPrintDocument())
        setWindowTitle(document->GetTitle());
    Repaint();
}

double CDorvoPrintView::Scale() const {
    // An inch is 254 tenths of a millimetre. At 96 dpi the factor is about 0.378, so a sheet of
    // 2100 by 2970 becomes 794 by 1123 pixels. The vertical resolution serves both directions.
    return logicalDpiY() / 254.0;
}

void CDorvoPrintView::UpdateScrollSizes() {
    const CDorvoPrintDoc* document = GetPrintDocument();
    const int width = document ? document->ViewWidth() : 2100;
    const int height = document ? document->ViewHeight() : 2970;
    const QSize size(qRound(width * Scale()), qRound(height * Scale()));
    // This also runs inside a paint, through DrawCurrent, so an unchanged size is left alone.
    if (m_pCanvas->size() != size)
        m_pCanvas->resize(size);
}

void CDorvoPrintView::DrawCurrent(QPainter& painter) {
    ++m_nPaints;
    UpdateScrollSizes();
    CDorvoPrintDoc* document = GetPrintDocument();
    if (!document || document->GetCurPage() < 0)
        return;
    document->SetCurPage(document->GetCurPage()); // the report's page follows the document's
    CDC dc;
    // The painter belongs to the canvas's paintEvent; the CDC borrows it and gives it back before
    // going out of scope.
    dc.AttachPainter(&painter);
    document->GetReport().DrawCurrentPage(&dc, 0, 0);
    dc.ReleasePainter();
}

void CDorvoPrintView::Repaint() {
    ++m_nRepaints;
    UpdateScrollSizes();
    // update() just schedules the paint, so listeners to the signal below run before the new page
    // is drawn.
    m_pCanvas->update();
    emit pageStateChanged();
}

void CDorvoPrintView::SetPage(int page) {
    CDorvoPrintDoc* document = GetPrintDocument();
    if (!document)
        return;
    const int before = document->GetCurPage();
    // Compares the page the document reports back with the one before, not with the one asked for.
    // A request that leaves the page where it was causes no repaint.
    if (document->SetCurPage(page) != before)
        Repaint();
}

void CDorvoPrintView::OnNextPage() {
    if (CDorvoPrintDoc* document = GetPrintDocument())
        SetPage(document->GetCurPage() + 1);
}

void CDorvoPrintView::OnPrevPage() {
    if (CDorvoPrintDoc* document = GetPrintDocument())
        SetPage(document->GetCurPage() - 1);
}

void CDorvoPrintView::OnFirstPage() {
    SetPage(0);
}

void CDorvoPrintView::OnLastPage() {
    if (CDorvoPrintDoc* document = GetPrintDocument())
        SetPage(document->GetPageCountEx() - 1);
}

void CDorvoPrintView::OnGotoPage() {
    CDorvoPrintDoc* document = GetPrintDocument();
    if (!document)
        return;
    CDlgVaiPagina dialog(this);
    dialog.m_strTotale = QString::number(document->GetPageCountEx());
    // The dialog counts from 1 and the document from 0: on page index 4 it opens with 5, and
    // entering 8 leads to SetPage(7).
    dialog.m_nPagina = document->GetCurPage() + 1;
    if (dialog.DoModal() == IDOK)
        SetPage(static_cast<int>(dialog.m_nPagina) - 1);
}

void CDorvoPrintView::OnReload() {
    CDorvoPrintDoc* document = GetPrintDocument();
    if (!document)
        return;
    {
        // The inner block ends the wait cursor before the repaint. If the reload fails, the view
        // is not repainted.
        const CWaitCursor wait;
        if (!document->ReloadDocument())
            return;
    }
    Repaint();
}

void CDorvoPrintView::OnExport() {
    CDorvoPrintDoc* document = GetPrintDocument();
    if (!document)
        return;
    CDlgReportExport dialog(this);
    dialog.SetFileName(document->GetTitle());
    if (dialog.DoModal() != IDOK)
        return;
    bool exported = false;
    {
        // The block restores the normal cursor before the message box waits for the user.
        const CWaitCursor wait;
        exported = document->Export(dialog.GetFileName(), dialog.GetExportMethod());
    }
    if (exported)
        AfxMessageBox(QStringLiteral("Esportazione effettuata con successo"), MB_ICONINFORMATION);
    else
        AfxMessageBox(QStringLiteral("Esportazione fallita!"), MB_ICONEXCLAMATION);
}

bool CDorvoPrintView::OnCmdMsg(UINT nID) {
    // While a preview is open it takes over: every command except the preview toggle goes to the
    // base class, so a page command does not move the page behind it.
    if (GetPreview() && nID != ID_FILE_PRINT_PREVIEW)
        return CPrintViewBase::OnCmdMsg(nID);
    switch (nID) {
    case ID_PAGINA_SUCCESSIVA:
        OnNextPage();
        return true;
    case ID_PAGINA_PRECEDENTE:
        OnPrevPage();
        return true;
    case ID_PRIMA_PAGINA:
        OnFirstPage();
        return true;
    case ID_ULTIMA_PAGINA:
        OnLastPage();
        return true;
    case ID_VAI_A_PAGINA:
        OnGotoPage();
        return true;
    case ID_RICARICA_DOCUMENTO:
        OnReload();
        return true;
    case ID_ESPORTA:
        OnExport();
        return true;
    case ID_FILE_PRINT_PREVIEW:
        if (GetPreview()) {
            EndPrintPreview();
        } else {
            OnFilePrintPreview();
            // The preview may not have come up, in which case the page stays visible. Otherwise
            // the page index is captured by value, -1 without a document, and set again when the
            // preview is destroyed.
            if (CPreviewViewExBase* preview = GetPreview()) {
                // The preview takes the page's place until it closes; the page shown before
                // comes back.
                m_pScroll->hide();
                const int shown = GetPrintDocument() ? GetPrintDocument()->GetCurPage() : -1;
                connect(preview, &QObject::destroyed, this, [this, shown] {
                    if (CDorvoPrintDoc* document = GetPrintDocument())
                        document->SetCurPage(shown);
                    m_pScroll->show();
                    Repaint();
                });
            }
        }
        return true;
    default:
        return CPrintViewBase::OnCmdMsg(nID);
    }
}

QPoint CDorvoPrintView::GetScrollPosition() const {
    const double scale = Scale();
    // Vertical positions are negative: at 96 dpi a bar value of 378 pixels gives y = -1000.
    // ScrollToPosition reverses the sign.
    return QPoint(qRound(m_pScroll->horizontalScrollBar()->value() / scale),
                  -qRound(m_pScroll->verticalScrollBar()->value() / scale));
}

void CDorvoPrintView::ScrollToPosition(QPoint logical) {
    const double scale = Scale();
    // A scroll bar limits the value to its own range, so callers may pass a position past the
    // edge. OnKeyDown uses this to reach the bottom with minus the full page height.
    m_pScroll->horizontalScrollBar()->setValue(qRound(logical.x() * scale));
    m_pScroll->verticalScrollBar()->setValue(qRound(-logical.y() * scale));
}

bool CDorvoPrintView::AtTop() const {
    return m_pScroll->verticalScrollBar()->value() == 0;
}

bool CDorvoPrintView::AtBottom() const {
    const QScrollBar* bar = m_pScroll->verticalScrollBar();
    // When the page fits the viewport the maximum is 0, so top and bottom hold together and an up
    // or down key turns the page at once.
    return bar->value() == bar->maximum();
}

void CDorvoPrintView::OnKeyDown(int key) {
    CDorvoPrintDoc* document = GetPrintDocument();
    if (!document)
        return;
    // The scroll sizes as the class library makes them: a page step is a tenth of the total,
    // a line step a tenth of the page step.
    const QSize total(document->ViewWidth(), document->ViewHeight());
    // Integer division: a height of 2970 gives a page step of 297 and a line step of 29, about 11
    // pixels at 96 dpi.
    const QSize page(total.width() / 10, total.height() / 10);
    const QSize line(page.width() / 10, page.height() / 10);
    QPoint position = GetScrollPosition();
    const int current = document->GetCurPage();
    const int count = document->GetPageCountEx();
    // Scrolls until the bottom is reached; the next press turns to the following page and starts
    // at its top. At the bottom of the last page nothing moves.
    auto down = [&](int step) {
        if (!AtBottom()) {
            position.ry() -= step;
        } else if (current + 1 < count) {
            OnNextPage();
            position.setY(0);
        }
    };
    // The mirror of down: at the top it goes to the previous page and lands at its bottom, so
    // reading backwards is continuous. On the first page nothing moves.
    auto up = [&](int step) {
        if (!AtTop()) {
            position.ry() += step;
        } else if (current > 0) {
            OnPrevPage();
            position.setY(-total.height());
        }
    };
    switch (key) {
    case Qt::Key_Down:
        down(line.height());
        break;
    case Qt::Key_Up:
        up(line.height());
        break;
    case Qt::Key_PageDown:
        down(page.height());
        break;
    case Qt::Key_PageUp:
        up(page.height());
        break;
    case Qt::Key_Home:
        position.setY(0);
        break;
    case Qt::Key_End:
        position.setY(-total.height());
        break;
    case Qt::Key_Left:
        position.rx() -= line.width();
        break;
    case Qt::Key_Right: {
        // The right edge of the visible part in page units. With a 600 pixel viewport at 96 dpi
        // and the bar at 0 it is about 1587, less than 2100, so the view moves on by one step.
        const int rightEdge = qRound((m_pScroll->horizontalScrollBar()->value() + m_pScroll->viewport()->width()) /
                                     Scale());
        if (rightEdge < total.width())
            position.rx() += line.width();
        break;
    }
    default:
        return;
    }
    ScrollToPosition(position);
}

void CDorvoPrintView::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        // The page accelerators, when the frame's shortcuts did not take the key first.
        static const QHash<int, UINT> accelerators = {
            {Qt::Key_Home, ID_PRIMA_PAGINA},      {Qt::Key_End, ID_ULTIMA_PAGINA},
            {Qt::Key_PageDown, ID_PAGINA_SUCCESSIVA}, {Qt::Key_PageUp, ID_PAGINA_PRECEDENTE},
            {Qt::Key_G, ID_VAI_A_PAGINA},
        };
        const auto it = accelerators.constFind(event->key());
        // The modifiers must be exactly Ctrl: Ctrl+Shift+Home, for one, goes to the base class.
        if (event->modifiers() == Qt::ControlModifier && it != accelerators.constEnd()) {
            OnCmdMsg(it.value());
            event->accept();
            return;
        }
        CPrintViewBase::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
        OnKeyDown(event->key());
        event->accept();
        return;
    default:
        CPrintViewBase::keyPressEvent(event);
    }
}

BOOL CDorvoPrintView::OnPreparePrinting(QPrinter& printer, bool direct) {
    // Applied first so that the preparation starts from the document's sheet, then again below
    // because another printer may have been picked. FALSE ends the job.
    CDorvoReportPrintViewSimple::ApplySheet(GetPrintDocument(), printer);
    if (!DoPreparePrinting(printer, direct))
        return FALSE;
    CDorvoReportPrintViewSimple::ApplySheet(GetPrintDocument(), printer); // the printer now chosen
    return TRUE;
}

void CDorvoPrintView::OnBeginPrinting(QPrinter& printer, int& first, int& last) {
    CDorvoPrintDoc* document = GetPrintDocument();
    if (!document)
        return;
    // Saved for OnEndPrinting, since printing moves the document's current page. A selection means
    // the page on screen: with index 3 both first and last become 3, and -1 is raised to 0.
    m_nPrintedFrom = document->GetCurPage();
    if (printer.printRange() == QPrinter::Selection)
        first = last = qMax(0, m_nPrintedFrom);
    document->SetPrintCaption(1);
}

void CDorvoPrintView::OnEndPrinting(QPrinter&) {
    CDorvoPrintDoc* document = GetPrintDocument();
    if (!document)
        return;
    // Undoes what OnBeginPrinting set, the caption as well as the page. The page on screen is the
    // same as before the job, so a canvas update is enough and no signal is sent.
    document->SetPrintCaption(0);
    document->SetCurPage(m_nPrintedFrom);
    m_pCanvas->update();
}

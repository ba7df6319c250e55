/*
 * Routes print and preview commands for one page source. A preview is created from a runtime
 * class, placed in the view's layout or in its own window, and held in m_pPreview until
 * EndPrintPreview; meanwhile other commands are forwarded to it. Printing is separate from the
 * preview: OnFilePrint sets up a printer, lets the overridable hooks choose settings and page
 * range, and draws the pages straight from the source.
 */
#include "framework/print/CPrintViewBase.h"

#include "framework/print/CPreviewViewEx.h"
#include "framework/print/CPrintPageSource.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDocument.h"
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CPrintViewBase, CView)

namespace {

// The class library's message for a command that failed.
const char* const kCommandFailed = "Impossibile eseguire il comando.";

} // namespace

CPrintViewBase::CPrintViewBase() : m_pLayout(new QVBoxLayout(this)) {
    m_pLayout->setContentsMargins(0, 0, 0, 0);
}

CPrintViewBase::~CPrintViewBase() = default;

// A source that was set wins over the document. The cast gives null for a missing document or one
// that is no page source, so callers have to check.
CPrintPageSource* CPrintViewBase::GetPageSource() const {
    if (m_pSource)
        return m_pSource;
    return dynamic_cast<CPrintPageSource*>(GetDocument());
}

bool CPrintViewBase::OnCmdMsg(UINT nID) {
    switch (nID) {
    case ID_FILE_PRINT_PREVIEW:
        OnFilePrintPreview();
        return true;
    case ID_FILE_PRINT:
        OnFilePrint(false);
        return true;
    case ID_FILE_PRINT_DIRECT:
        OnFilePrint(true);
        return true;
    default:
        // Page and zoom commands thus reach an open preview even when they are sent to the view.
        return m_pPreview ? m_pPreview->OnCmdMsg(nID) : CView::OnCmdMsg(nID);
    }
}

void CPrintViewBase::OnFilePrintPreview() {
    if (!m_pPreview)
        _OnFilePrintPreview();
}

void CPrintViewBase::_OnFilePrintPreview() {
    if (!DoPrintPreview(IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewViewEx)))
        AfxMessageBox(QString::fromUtf8(kCommandFailed), MB_OK | MB_ICONEXCLAMATION);
}

bool CPrintViewBase::DoPrintPreview(UINT, CPrintViewBase* printView, const CRuntimeClass* previewClass) {
    CObject* object = previewClass ? previewClass->CreateObject() : nullptr;
    auto* preview = dynamic_cast<CPreviewViewExBase*>(object);
    if (!preview) {
        // Covers an object of some other class; nothing owns it yet, and deleting null does
        // nothing.
        delete object;
        return false;
    }
    // The preview takes the view's place in its window; a view without a window (or in a
    // minimised one) gets a window of its own.
    auto* frame = qobject_cast<QMdiSubWindow*>(printView->parentWidget());
    if (frame && !frame->isMinimized()) {
        printView->m_pLayout->addWidget(preview);
    } else {
        preview->setParent(printView, Qt::Window);
        preview->setWindowTitle(printView->window()->windowTitle());
        preview->resize(800, 600);
    }
    // Set before SetPrintView, because its failure path closes the preview through
    // EndPrintPreview, which does nothing while this pointer is null. That path returns true, so
    // the caller shows no failure message.
    printView->m_pPreview = preview;
    if (!preview->SetPrintView(printView)) {
        preview->OnCmdMsg(CPreviewViewExBase::AFX_ID_PREVIEW_CLOSE);
        return true;
    }
    preview->show();
    preview->setFocus();
    preview->UpdateCommandUI();
    return true;
}

void CPrintViewBase::EndPrintPreview() {
    if (!m_pPreview)
        return;
    m_pPreview->hide();
    // Deletion waits for the event loop, as the call can come from a click handler of the preview
    // itself. Clearing the pointer at once lets a new preview open and makes a second call
    // harmless.
    m_pPreview->deleteLater();
    m_pPreview = nullptr;
    setFocus();
}

BOOL CPrintViewBase::OnPreparePrinting(QPrinter& printer, bool direct) {
    return DoPreparePrinting(printer, direct);
}

BOOL CPrintViewBase::DoPreparePrinting(QPrinter& printer, bool direct) {
    CPrintPageSource* source = GetPageSource();
    const int pages = source ? source->GetPageCount() : 0;
    // Without the dialog, the only condition is that a default printer exists.
    if (direct)
        return QPrinterInfo::defaultPrinter().isNull() ? FALSE : TRUE;
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, qMax(1, pages));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, m_bOfferSelection);
    return dialog.exec() == QDialog::Accepted ? TRUE : FALSE;
}

void CPrintViewBase::OnBeginPrinting(QPrinter&, int&, int&) {}

void CPrintViewBase::OnEndPrinting(QPrinter&) {}

QPageLayout CPrintViewBase::PageLayout(const CPrintPageSource& source, int page) {
    const QSizeF size = source.GetPageSize(page);
    // The paper size is given upright and the orientation turns it: a page of 297 x 210 becomes
    // 210 x 297 with Landscape.
    const bool landscape = size.width() > size.height();
    return QPageLayout(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

void CPrintViewBase::OnFilePrint(bool direct) {
    CPrintPageSource* source = GetPageSource();
    const int pages = source ? source->GetPageCount() : 0;
    if (pages < 1) {
        AfxMessageBox(QStringLiteral("Non c'è nessuna pagina da stampare."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(PageLayout(*source, 0));
    if (!OnPreparePrinting(printer, direct))
        return;

    int first = 0;
    int last = pages - 1;
    // The dialog counts from 1, the loop from 0: pages 3 to 5 of 10 give 2 to 4. Bounding last by
    // first leaves at least one page, so 12 to 15 of 10 prints only index 9.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qBound(0, printer.fromPage() - 1, pages - 1);
        last = qBound(first, printer.toPage() > 0 ? printer.toPage() - 1 : last, pages - 1);
    }
    // The range is not checked again afterwards, so an override must keep it within 0 and pages -
    // 1.
    OnBeginPrinting(printer, first, last);
    // Pairs OnEndPrinting with OnBeginPrinting on each way out, including a failed begin or an
    // exception from DrawPage. Declared before the painter, it runs after the painter is
    // destroyed.
    struct End {
        CPrintViewBase* view;
        QPrinter& printer;
        ~End() { view->OnEndPrinting(printer); }
    } end{this, printer};
    QPainter painter;
    if (!painter.begin(&printer)) {
        AfxMessageBox(QStringLiteral("Impossibile avviare la stampa: la stampante non è disponibile."),
                      MB_OK | MB_ICONSTOP);
        return;
    }
    for (int page = first; page <= last; ++page) {
        if (page > first) {
            // The layout has to change before newPage, which starts the next sheet with it; pages
            // may differ in size and orientation.
            printer.setPageLayout(PageLayout(*source, page));
            printer.newPage();
        }
        painter.save();
        source->DrawPage(page, painter);
        painter.restore();
    }
    painter.end();
}

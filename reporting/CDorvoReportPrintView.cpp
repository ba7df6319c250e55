/*
 * Shows, prints, exports and reloads a report document, and gives its preview window a toolbar of
 * its own. The view carries out the commands; the preview host turns pages itself and sends print,
 * export and reload back to the view it was opened from. While printing, the view prepares the
 * printer, then chooses the pages and turns the caption on, and turns it off again at the end. The
 * caption flag lives in the shared document, so the preview sees it as well.
 */
#include "reporting/CDorvoReportPrintView.h"

#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"
#include "reporting/CDlgReportExport.h"
#include "reporting/CDorvoReportPrintDoc.h"
#include "reporting/CPrinterDevice.h"
#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QPrinter>

IMPLEMENT_DYNCREATE(CDorvoReportPrintViewSimple, CPrintView)
IMPLEMENT_DYNCREATE(CDorvoExtPPVW_HostWnd, CPreviewViewEx)

namespace {

QIcon reportIcon(UINT id) {
    return QIcon(QStringLiteral(":/reporting/icons/%1").arg(id));
}

} // namespace

// ---------------------------------------------------------------------------------------
// View

CDorvoReportPrintViewSimple::CDorvoReportPrintViewSimple() {
    // Offers "selection" as a print range; OnBeginPrinting takes it to mean the page on show.
    SetOfferSelection(true);
}

CDorvoReportPrintViewSimple::~CDorvoReportPrintViewSimple() = default;

// Null when there is no document or it is of another type, so each caller tests it.
CDorvoReportPrintDoc* CDorvoReportPrintViewSimple::GetReportDocument() const {
    return dynamic_cast<CDorvoReportPrintDoc*>(GetDocument());
}

// The flag is cleared before the base class sets the view up.
void CDorvoReportPrintViewSimple::OnInitialUpdate() {
    if (CDorvoReportPrintDoc* document = GetReportDocument())
        document->SetPrintCaption(0); // the preview shows no caption
    CPrintView::OnInitialUpdate();
}

void CDorvoReportPrintViewSimple::_OnFilePrintPreview() {
    if (!GetReportDocument())
        return;
    if (!DoPrintPreview(IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CDorvoExtPPVW_HostWnd)))
        AfxMessageBox(QStringLiteral("Impossibile eseguire il comando."), MB_OK | MB_ICONEXCLAMATION);
}

bool CDorvoReportPrintViewSimple::OnCmdMsg(UINT nID) {
    switch (nID) {
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
        OnFilePrint(nID == ID_FILE_PRINT_DIRECT);
        return true;
    case ID_REPORT_EXPORT:
        OnExport();
        return true;
    case ID_REPORT_RELOAD:
        OnReload();
        return true;
    case ID_FILE_PRINT_PREVIEW:
        // The command works as a switch: with a preview open it closes it, otherwise it opens one.
        if (CPreviewViewExBase* preview = GetPreview())
            preview->OnCmdMsg(CPreviewViewExBase::AFX_ID_PREVIEW_CLOSE);
        else
            _OnFilePrintPreview();
        return true;
    default:
        return CPrintView::OnCmdMsg(nID);
    }
}

// Reads the printer's settings, has the document put the report's sheet into them and writes them
// back. If the document refuses, the printer stays as it was.
void CDorvoReportPrintViewSimple::ApplySheet(CDorvoReportPrintDoc* document, QPrinter& printer) {
    if (!document)
        return;
    CPrinterDevice device = CPrinterDevice::FromPrinter(printer);
    if (document->OnPreparePrinting(device))
        device.ApplyTo(printer);
}

// The first call lets the print dialog start from the report's sheet. The user may then choose
// another printer with its own paper, so the sheet is applied again afterwards. FALSE stops the
// printing.
BOOL CDorvoReportPrintViewSimple::OnPreparePrinting(QPrinter& printer, bool direct) {
    ApplySheet(GetReportDocument(), printer);
    if (!DoPreparePrinting(printer, direct))
        return FALSE;
    ApplySheet(GetReportDocument(), printer); // the printer now chosen
    return TRUE;
}

void CDorvoReportPrintViewSimple::OnBeginPrinting(QPrinter& printer, int& first, int& last) {
    CDorvoReportPrintDoc* document = GetReportDocument();
    if (!document)
        return;
    // Pages are shown from 1 but printed from 0: page 3 on show gives first = last = 2. An open
    // preview has its own current page, which goes before the document's. The bounds keep the
    // index at 0 even for a report without pages.
    if (printer.printRange() == QPrinter::Selection) {
        const int shown = GetPreview() ? GetPreview()->GetCurrentPage() : document->GetCurrentPage();
        first = last = qBound(0, shown - 1, qMax(0, document->GetPageCount() - 1));
    }
    // Printed pages carry the caption; OnEndPrinting clears the flag, or the preview would show it
    // too.
    document->SetPrintCaption(1);
}

void CDorvoReportPrintViewSimple::OnEndPrinting(QPrinter&) {
    if (CDorvoReportPrintDoc* document = GetReportDocument())
        document->SetPrintCaption(0);
}

void CDorvoReportPrintViewSimple::OnExport() {
    CDorvoReportPrintDoc* document = GetReportDocument();
    if (!document)
        return;
    CDlgReportExport dialog(this);
    dialog.SetFileName(document->GetTitle());
    if (dialog.DoModal() != IDOK)
        return;
    bool exported = false;
    {
        // The block ends the wait cursor before the result is shown in a message box.
        const CWaitCursor wait;
        exported = document->Export(dialog.GetFileName(), dialog.GetExportMethod());
    }
    if (exported)
        AfxMessageBox(QStringLiteral("Esportazione effettuata con successo"), MB_ICONINFORMATION);
    else
        AfxMessageBox(QStringLiteral("Esportazione fallita!"), MB_ICONEXCLAMATION);
}

void CDorvoReportPrintViewSimple::OnReload() {
    CDorvoReportPrintDoc* document = GetReportDocument();
    if (!document)
        return;
    // The reloaded report may have fewer pages, so the document goes back to page 1, and an open
    // preview, which keeps its own page number, is set to match.
    document->Reload(1);
    if (CPreviewViewExBase* preview = GetPreview())
        preview->SetCurrentPage(1);
    update();
}

// ---------------------------------------------------------------------------------------
// Preview host

CDorvoExtPPVW_HostWnd::CDorvoExtPPVW_HostWnd() {
    // The replaced buttons get command ids of their own, so that OnCmdMsg below handles them
    // instead of the base class.
    ReplaceToolButton(AFX_ID_PREVIEW_PRINT, ID_REPORT_PRINT, reportIcon(11003), QStringLiteral("Stampa"),
                      QStringLiteral("Stampa"), QStringLiteral("Stampa il documento"));
    ReplaceToolButton(ID_FIRST_PAGE, ID_REPORT_FIRST_PAGE, reportIcon(11005), QString(),
                      QStringLiteral("Prima pagina"), QStringLiteral("Prima pagina"));
    ReplaceToolButton(ID_LAST_PAGE, ID_REPORT_LAST_PAGE, reportIcon(11006), QString(),
                      QStringLiteral("Ultima pagina"), QStringLiteral("Ultima pagina"));
    InsertToolButton(AFX_ID_PREVIEW_CLOSE, ID_REPORT_RELOAD, reportIcon(11004), QStringLiteral("Ricarica"),
                     QStringLiteral("Ricarica report"), QStringLiteral("Ricarica la stampa"));
    InsertToolButton(AFX_ID_PREVIEW_CLOSE, ID_REPORT_EXPORT, reportIcon(11002), QStringLiteral("Salva"),
                     QStringLiteral("Salva la stampa su file..."), QStringLiteral("Salva la stampa su file..."));
}

CDorvoExtPPVW_HostWnd::~CDorvoExtPPVW_HostWnd() = default;

bool CDorvoExtPPVW_HostWnd::OnCmdMsg(UINT nID) {
    // The command is queued and runs from the event loop, once this handler has returned. With the
    // view as context object, Qt drops the call if the view is destroyed first. Without a report
    // view behind the preview nothing is sent.
    auto post = [this](UINT command) {
        auto* view = dynamic_cast<CDorvoReportPrintViewSimple*>(GetOrigView());
        if (view)
            QMetaObject::invokeMethod(view, [view, command] { view->OnCmdMsg(command); }, Qt::QueuedConnection);
    };
    switch (nID) {
    case ID_REPORT_PRINT:
        post(ID_FILE_PRINT);
        return true;
    case ID_REPORT_EXPORT:
    case ID_REPORT_RELOAD:
        post(nID);
        return true;
    case ID_REPORT_FIRST_PAGE:
        SetCurrentPage(1);
        return true;
    case ID_REPORT_LAST_PAGE:
        SetCurrentPage(GetMaxPage());
        return true;
    default:
        return CPreviewViewEx::OnCmdMsg(nID);
    }
}

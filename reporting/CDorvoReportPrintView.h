#pragma once
// The preview window of a report: CDorvoReportPrintViewSimple, the print-only view of the
// report document, opens the preview host CDorvoExtPPVW_HostWnd over the document at once,
// prints the report on its own sheet (the caption on paper only), exports it through the
// export dialog and reloads it. The host's tool bar: "Stampa", first and last page in the
// places of the preview's own print, first and last buttons; "Ricarica" and "Salva" before
// "Chiudi".
#include "framework/print/CPreviewViewEx.h"
#include "framework/print/CPrintView.h"

class CDorvoReportPrintDoc;

// Commands of the report preview.
constexpr UINT ID_REPORT_PRINT = 35334;
constexpr UINT ID_REPORT_EXPORT = 35335;
constexpr UINT ID_REPORT_RELOAD = 35336;
constexpr UINT ID_REPORT_FIRST_PAGE = 35337;
constexpr UINT ID_REPORT_LAST_PAGE = 35338;

class CDorvoReportPrintViewSimple : public CPrintView {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoReportPrintViewSimple)
public:
    CDorvoReportPrintViewSimple();
    ~CDorvoReportPrintViewSimple() override;

    CDorvoReportPrintDoc* GetReportDocument() const;

    // The preview at once (none without a document), the window maximised.
    void OnInitialUpdate() override;
    // Print, print directly, open or close the preview, export, reload.
    bool OnCmdMsg(UINT nID) override;
    // The export dialog, then the export; its outcome in a message.
    void OnExport();
    // The template again, laid out, page 1 shown.
    void OnReload();

protected:
    void _OnFilePrintPreview() override;
    // The report's sheet into the job's layout, before and after the print dialog.
    BOOL OnPreparePrinting(QPrinter& printer, bool direct) override;
    // The selection prints the page on show; the caption goes on paper only.
    void OnBeginPrinting(QPrinter& printer, int& first, int& last) override;
    void OnEndPrinting(QPrinter& printer) override;

public:
    // A report document's sheet into a print job's layout (no document: nothing).
    static void ApplySheet(CDorvoReportPrintDoc* document, QPrinter& printer);
};

class CDorvoExtPPVW_HostWnd : public CPreviewViewEx {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoExtPPVW_HostWnd)
public:
    CDorvoExtPPVW_HostWnd();
    ~CDorvoExtPPVW_HostWnd() override;

    // The five commands of the report preview (always enabled), then the preview's own.
    bool OnCmdMsg(UINT nID) override;
};

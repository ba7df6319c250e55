#pragma once
// A view that prints and previews a page source (CPrintPageSource): its own, or its document
// when the document is one. Its print-preview command (ID_FILE_PRINT_PREVIEW) opens the
// extended preview (CPreviewViewEx) over the view; ID_FILE_PRINT prints after the print
// dialog, ID_FILE_PRINT_DIRECT on the default printer. The view itself draws nothing.
#include "platform/widgets/CView.h"

class CPreviewViewExBase;
class CPrintPageSource;
class QPageLayout;
class QPrinter;
class QVBoxLayout;
struct CRuntimeClass;

class CPrintViewBase : public CView {
    Q_OBJECT
    DECLARE_DYNCREATE(CPrintViewBase)
public:
    // The preview's tool bar.
    static constexpr UINT IDD_PREVIEW_TOOLBAR = 6621;

    CPrintViewBase();
    ~CPrintViewBase() override;

    // The page source to print (not owned); null: the document, when it is a page source.
    void SetPageSource(CPrintPageSource* source) { m_pSource = source; }
    virtual CPrintPageSource* GetPageSource() const;

    bool OnCmdMsg(UINT nID) override;
    void OnFilePrintPreview();
    // Prints the pages; direct: on the default printer without the print dialog.
    void OnFilePrint(bool direct = false);
    // The open preview; null when none.
    CPreviewViewExBase* GetPreview() const { return m_pPreview; }

    // Called by the preview when it closes.
    void EndPrintPreview();

    // The printer page of the source's page: its size, portrait or landscape, no margins.
    static QPageLayout PageLayout(const CPrintPageSource& source, int page);

protected:
    // Opens the extended preview; the failure message when it cannot start.
    virtual void _OnFilePrintPreview();
    // Asks how to print (the print dialog unless direct); false cancels.
    virtual BOOL OnPreparePrinting(QPrinter& printer, bool direct);
    // The print dialog over the printer, pages 1 to the page count; false when cancelled.
    BOOL DoPreparePrinting(QPrinter& printer, bool direct);
    // Around the job: before its first page (the pages to print, 0-based, may change) and
    // after its last.
    virtual void OnBeginPrinting(QPrinter& printer, int& first, int& last);
    virtual void OnEndPrinting(QPrinter& printer);
    // Whether the print dialog offers to print the selection.
    void SetOfferSelection(bool offer) { m_bOfferSelection = offer; }
    // Starts a preview of the view with the preview class; false when it cannot be made.
    bool DoPrintPreview(UINT nIDResource, CPrintViewBase* printView, const CRuntimeClass* previewClass);

private:
    CPrintPageSource* m_pSource = nullptr;
    CPreviewViewExBase* m_pPreview = nullptr;
    QVBoxLayout* m_pLayout;
    bool m_bOfferSelection = false;
};

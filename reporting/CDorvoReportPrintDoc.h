#pragma once
// The document of a report's preview window: it holds the report and serves its pages to
// the print and preview views (CPrintPageSource). Pages are counted from 1 here and from 0
// in the report. The document's title and the report's are always the same text.
#include "framework/print/CPrintPageSource.h"
#include "platform/widgets/CDocument.h"
#include "reporting/CDorvoReportEx.h"
#include <QMap>

class CDC;
struct CPrinterDevice;

class CDorvoReportPrintDoc : public CDocument, public CPrintPageSource {
    DECLARE_DYNCREATE(CDorvoReportPrintDoc)
public:
    CDorvoReportPrintDoc();
    ~CDorvoReportPrintDoc() override;

    CDorvoReportEx& GetReport() { return m_report; }

    bool CreateReport(const QString& path);
    // Lays the report out on the default printer (else the screen), no offset correction.
    bool Finalize();
    // Loads the same template again, lays it out and shows the page (clamped).
    void Reload(int page);
    void SetParam(const QString& name, const QString& value);
    void SetParams(const QMap<QString, QString>& params);
    // The current page at 0, 0, then the caption when its flag is set.
    void Draw(CDC* dc);
    // The page (clamped to the report's pages) becomes current; the new current page.
    int GotoPage(int page);
    int GetCurrentPage() const { return m_report.GetCurPage() + 1; }
    // 0 HTML, 1 CSV (";"), 2 PDF.
    bool Export(const QString& path, int method);
    int GetPageWidth() const { return m_report.GetPageWidth(); }
    int GetPageHeight() const { return m_report.GetPageHeight(); }
    int GetSheetType() const { return m_report.GetSheetType(); }
    int GetSheetWidth() const { return m_report.GetSheetWidth(); }
    int GetSheetHeight() const { return m_report.GetSheetHeight(); }
    int GetPageOrientation() const { return m_report.GetPageOrientation(); }
    void SetWatermark(const QString& text) { m_report.SetWatermark(text); }
    void SetPrintCaption(int flag) { m_report.SetPrintCaption(flag); }
    // The default printer when the description has none, then the report's sheet.
    bool OnPreparePrinting(CPrinterDevice& device);
    void SetTitle(const QString& title) override;

    // CPrintPageSource: the report's pages, each of the report's page size.
    int GetPageCount() const override { return m_report.GetPageCount(); }
    QSizeF GetPageSize(int page) const override;
    void DrawPage(int page, QPainter& painter) override;

private:
    CDorvoReportEx m_report;
};

#pragma once
// A report: one object per report that a module prints, previews or exports. Its life has
// three stages:
//   CreateReport(path) loads an XML template (reports/report.xsd): the head takes effect at
//     once (margins, sheet, parameters, fonts, data sources, data sets with their groups and
//     functions, the parameter dialog), the module (background) is built, the other
//     sections and the data sections are remembered;
//   Finalize(dc) builds the report for a device context: it asks the user for the
//     template's parameters, makes the fonts, fills the data sections, headers and footers
//     with elements, cuts the rows into pages and closes the data connections;
//   after that the report only serves its pages (drawing, printing, exporting).
// Lengths are tenths of a millimetre; A4 is 2100 x 2970.
//
// Template texts may refer to report parameters ("@name") and to columns of data sets
// ("@set.column", "@set.GROUP.FUNCTION"): CheckForParam replaces them in display texts;
// in a data set's statement every reference is bound as a value (BindReferences), never
// pasted as SQL text, except "@parametro", the WHERE clause the parameter dialogs build, whose
// "?" markers take the values given with SetParametroValues.
#include "framework/lists/CDlgStandardParser.h"
#include "platform/CFont.h"
#include "platform/COleDateTime.h"
#include "platform/CRect.h"
#include "reporting/HpdfFwd.h"
#include "reporting/XercesFwd.h"
#include <QHash>
#include <QList>
#include <QMap>
#include <QPen>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class CDBField;
class CDC;
class QIODevice;
class QPrinter;
class QWidget;
struct CPrinterDevice;
class CDRElementEx;
class CDREGroup;
class CDRTextBoxEx;
class IDatasource;
class IRecordset;

class CDorvoReportEx {
public:
    enum ESheetType { sheetOther = -1, sheetA4 = 0, sheetA4Ext = 1, sheetPersonal = 2 };
    enum ESheetOrientation { orientationOther = 0, orientationPortrait = 1, orientationLandscape = 2 };
    // What is being built: elements go to the list of that section (4 to 7 all mean the body).
    enum EProcessing {
        processNone = 0,
        processModule = 1,
        processReportHeader = 2,
        processPageHeader = 3,
        processDataSections = 5,
        processLabels = 6,
        processPageFooter = 8,
        processReportFooter = 9,
    };

    // One distinct font of the template, shared by the ids whose definitions are identical.
    class CFontInfo {
    public:
        CFontInfo();
        ~CFontInfo();
        CFontInfo(const CFontInfo&) = delete;
        CFontInfo& operator=(const CFontInfo&) = delete;

        LOGFONT m_lf;                   // height = point size until Process_Fonts
        std::unique_ptr<CFont> m_pFont; // made by Process_Fonts
        int m_nPointSize = -1;
        HPDF_Font m_pPDFFont = nullptr; // while a PDF export runs
        QString m_strFontFile;
        QString m_strPDFFontName;
        int m_nShareCount = 0; // further ids sharing this object
    };

    // Width and height of the standard sheets (type 0 A4, type 1 A4 extended).
    static const int s_sheetDims[2][2];
    static const QString strDefaultFontId;
    // Attribute values and text runs are read up to this many characters.
    static constexpr int kMaxTextLength = 3071;

    CDorvoReportEx();
    virtual ~CDorvoReportEx();
    CDorvoReportEx(const CDorvoReportEx&) = delete;
    CDorvoReportEx& operator=(const CDorvoReportEx&) = delete;

    // Loads a template (the previous report is cleared; parameters stay). False, with one
    // message naming file, line and column, when the file does not parse or is not valid.
    bool CreateReport(const QString& path);
    // Builds the report, measuring on dc (null: the default printer's context, else the
    // screen's). With correctOffsets the printer's unprintable border is taken off the left
    // and top margins. False before a CreateReport, when the user cancels the parameter
    // dialog, or when a data section or the paging fails.
    bool Finalize(CDC* dc, bool correctOffsets);

    // The attribute's value, empty when absent, cut to kMaxTextLength characters.
    static QString GetAttributeValue(const xercesc::DOMElement* element, const QString& name);
    // The attribute's value as written (the sheet's and the parameter dialog's attributes).
    static QString GetWholeAttributeValue(const xercesc::DOMElement* element, const QString& name);
    // The element's text children (character-data sections not counted), each cut.
    static QString GetTextContent(const xercesc::DOMElement* element);

    void DoCleanup(int keepParams);
    void DoCleanupDataSources();
    void ClearItemsList(QList<CDRElementEx*>& list);

    // The template's path ("\" read as "/") and its folder up to and including the last "/".
    void SetModulePath(const QString& path);

    void AddFont(const QString& id, const QString& face, int size, bool italic, bool bold, bool underline,
                 bool strikeout);
    CFont* GetStyle(const QString& id) const;
    CFontInfo* GetFontInfo(const QString& id) const;
    CFontInfo* GetFontInfoFromFontFile(const QString& file) const;
    bool Process_Fonts();
    bool Process_Report();
    bool Process_PageHeader();
    bool Process_PageFooter();
    bool Process_ReportHeader();
    bool Process_ReportFooter();

    // Where the template's data sources come from: by default a connection of this program
    // (RODBCDatasource); a program that reads its data through another process gives a maker
    // of its own. Kept across templates.
    using DatasourceFactory = std::function<std::unique_ptr<IDatasource>()>;
    void SetDatasourceFactory(DatasourceFactory factory) { m_datasourceFactory = std::move(factory); }

    // Parameters, references and the texts of "data" and "expression".
    void SetParam(const QString& name, const QString& value) { m_mapParams[name] = value; }
    const QMap<QString, QString>& GetParams() const { return m_mapParams; }
    // The values of the "?" markers of "@parametro" (the condition of a parameter dialog), in
    // their order; bound wherever the statement names "@parametro".
    void SetParametroValues(const QVariantList& values) { m_parametroValues = values; }
    const QVariantList& GetParametroValues() const { return m_parametroValues; }
    void CheckForParam(QString& text);
    // The statement with every reference turned into a bound value: "?" outside quoted
    // literals, a bound part of the literal inside one; `values` receives the values in
    // order. "@parametro" goes in as SQL text; "@_report." references stay.
    QString BindReferences(const QString& sql, QVariantList& values, IRecordset* opening = nullptr);
    QString RetrieveData(const QString& set, const QString& field, const QString& type, int decimals);
    QString GetDataText(const xercesc::DOMElement* element);
    QString GetExpressionText(const xercesc::DOMElement* element);

    // Template readers.
    void DOMElement_report(xercesc::DOMElement* element);
    void DOMElement_head(xercesc::DOMElement* element);
    void DOMElement_margin(xercesc::DOMElement* element);
    void DOMElement_sheet(xercesc::DOMElement* element);
    void DOMElement_param(xercesc::DOMElement* element);
    void DOMElement_font(xercesc::DOMElement* element);
    void DOMElement_datasource(xercesc::DOMElement* element);
    void DOMElement_set(xercesc::DOMElement* element);
    QString DOMElement_query(xercesc::DOMElement* element);
    CDREGroup* DOMElement_group(xercesc::DOMElement* element);
    void DOMElement_function(xercesc::DOMElement* element);
    void DOMElement_parser(xercesc::DOMElement* element);
    void DOMElement_parserparam(xercesc::DOMElement* element);
    void DOMElement_body(xercesc::DOMElement* element);
    void DOMElement_reportheader(xercesc::DOMElement* element);
    void DOMElement_pageheader(xercesc::DOMElement* element);
    void DOMElement_pagefooter(xercesc::DOMElement* element);
    void DOMElement_reportfooter(xercesc::DOMElement* element);
    void DOMElement_module(xercesc::DOMElement* element);
    void DOMElement_groupheader(xercesc::DOMElement* element);
    void DOMElement_groupfooter(xercesc::DOMElement* element);
    void DOMElement_datasection(xercesc::DOMElement* element);
    void DOMElement_labels(xercesc::DOMElement* element) { DOMElement_datasection(element); }
    // The first group, in declaration order, of that (upper-case) name.
    CDREGroup* FindGroup(const QString& name) const;

    // Building the sections' content into elements. Process_Node builds one node of row
    // content (group headers and footers call it); NextRow ends the current row; AddElement
    // files an element by the processing state (headers and footers placed on the sheet).
    // The element builders take position offsets x and y, applied only when above 0.
    virtual void Process_Node(xercesc::DOMNode* node, int x, int y);
    virtual void NextRow();
    void AddElement(CDRElementEx* element);
    // Every data section and label sheet, in document order; false at the first that fails.
    bool Process_DataSections();
    // One record of the set after the other, each a row (group headers and footers come from
    // the set's moves). False for a missing set or one that does not open, and after a
    // database error ("DorvoReporting(datasection)" message); false, building nothing, for
    // a sub-section over a set that an enclosing section or loop goes through.
    bool Process_DataSection(xercesc::DOMElement* element);
    // Labels side by side across the page, rows of them down the pages. False, with the
    // "DorvoReporting(labels)" message, for a missing set or a database error.
    bool Process_Labels(xercesc::DOMElement* element);
    // The content of a header, footer or module section; an exception ends it silently.
    void DOMEntity_report_content(xercesc::DOMElement* section);
    void DOMElement_text(xercesc::DOMElement* element, int x, int y);
    void DOMElement_data(xercesc::DOMElement* element, int x, int y);
    void DOMElement_expression(xercesc::DOMElement* element, int x, int y);
    void DOMElement_rectangle(xercesc::DOMElement* element, int x, int y);
    void DOMElement_img(xercesc::DOMElement* element, int x, int y);
    void DOMElement_hline(xercesc::DOMElement* element, int x, int y);
    void DOMElement_forset(xercesc::DOMElement* element, int x, int y);

    // The page cut of an ordinary report and of a label sheet: each row placed below the
    // previous one, a new page when it does not fit (group headers repeated at its top, a
    // group marked "startonnewpage" opening one). Paging always advances.
    bool Process_Paging();
    bool Process_PagingLabels();
    // Repeats the group headers at the top of the page that the row opens; the row moves back
    // to the first repeated row.
    bool Process_GroupPaging(int& row);

    // Drawing a page on a context (low-metric mapping, transparent text, the report's pen):
    // watermark, module, report header (first page), page header, the page's rows, page
    // footer, report footer (last page). dx and dy move every element. A page outside the
    // report draws nothing.
    void DrawPage(CDC* dc, int page, int dx, int dy);
    // The current page, then the caption when its flag is set.
    void DrawCurrentPage(CDC* dc, int dx, int dy);
    void DrawModule(CDC* dc, int dx, int dy);
    void DrawReportHeader(CDC* dc, int dx, int dy);
    void DrawPageHeader(CDC* dc, int dx, int dy);
    void DrawPageFooter(CDC* dc, int dx, int dy);
    void DrawReportFooter(CDC* dc, int dx, int dy);
    void PrintWatermark(CDC* dc);
    void PrintCaption(CDC* dc);
    // rect.bottom = rect.top + the height of the text wrapped to the rect's width in the font
    // (each line feed a line, an empty line one pitch; pitch = text height + descent).
    void CalcMultilineRect(CRect& rect, const QString& text, const QString& fontId);
    // The lines of the text wrapped to `width` in the font as the layout wraps it (each line
    // feed a line), so that an export draws the lines the preview and the printer draw.
    QStringList LayoutLines(const QString& text, const QString& fontId, int width, int* pitch = nullptr);

    // Exports of the built report. Method 0 HTML, 1 CSV (";" between cells), 2 PDF; any other
    // is false and touches no file. A file that cannot be written shows a message and gives
    // false. HTML and CSV are written in WIN1252.
    enum EExportMethod { exportHTML = 0, exportCSV = 1, exportPDF = 2 };
    bool Export(const QString& path, int method);
    // One HTML document: the head, a style class per font id ("_" as "-"), then every page,
    // each one page height below the previous one.
    bool ExportHTML(const QString& path);
    void ExportPageHTML(QIODevice* file, int page);
    void ExportModuleHTML(QIODevice* file, int page);
    void ExportReportHeaderHTML(QIODevice* file, int page);
    void ExportPageHeaderHTML(QIODevice* file, int page);
    void ExportPageFooterHTML(QIODevice* file, int page);
    void ExportReportFooterHTML(QIODevice* file, int page);
    // The cells of the whole report: the header cells on a line of their own, a line per data
    // row (repeated group headers included), the footer cells on a last line.
    bool ExportCSV(const QString& path, char separator);
    void ExportReportHeaderCSV(QIODevice* file, char separator);
    void ExportPageHeaderCSV(QIODevice* file, char separator);
    void ExportPageFooterCSV(QIODevice* file, char separator);
    void ExportReportFooterCSV(QIODevice* file, char separator);
    // A PDF document of a page per report page, each of the report's page size; the fonts
    // embedded from their DejaVu files (WIN1252 texts). A writer error shows its number and
    // description and gives false, leaving no file when it came before saving. The fonts'
    // PDF fields are cleared again in every case.
    bool ExportPDF(const QString& path);
    void ExportPagePDF(HPDF_Doc pdf, HPDF_Page page, int index);
    void ExportModulePDF(HPDF_Doc pdf, HPDF_Page page, int index);
    void ExportReportHeaderPDF(HPDF_Doc pdf, HPDF_Page page, int index);
    void ExportPageHeaderPDF(HPDF_Doc pdf, HPDF_Page page, int index);
    void ExportPageFooterPDF(HPDF_Doc pdf, HPDF_Page page, int index);
    void ExportReportFooterPDF(HPDF_Doc pdf, HPDF_Page page, int index);
    void ExportSectionPDF(HPDF_Doc pdf, HPDF_Page page, int first, int last);
    // The font file of a font name ("Arial Bold Italic": face, then " Bold", then " Italic")
    // from the face table: `name` the family's name so qualified, `file` the file's full path.
    // False for an empty name or a file that is not installed.
    static bool FindFontFile(const QString& fontName, QString& name, QString& file);

    // Printing. The contexts returned belong to the caller. None of these changes a
    // printer's stored settings: the sheet goes into the job's own layout.
    // The print dialog over the default printer, the report's sheet written in; null when
    // cancelled.
    std::unique_ptr<CDC> SelectPrinter(bool printSetupOnly, DWORD flags, QWidget* parent);
    // A context on the named printer; with applySheet the report's sheet is its layout.
    // Null for an unknown printer.
    static std::unique_ptr<CDC> GetPrinterDC(const QString& printerName);
    std::unique_ptr<CDC> GetPrinterDC(const QString& printerName, bool applySheet);
    // A context on the system's default printer; null when there is no printer.
    static std::unique_ptr<CDC> GetSystemDefaultPrinterDC();
    // A context on the whole sheet of the printer (full-page: its origin the paper's corner, no
    // printable offset), its sheet size set.
    static std::unique_ptr<CDC> CreatePrinterDC(std::unique_ptr<QPrinter> printer);
    // The description of the named printer; false when there is none of that name.
    static bool GetPrinterDevice(const QString& printerName, CPrinterDevice& device);
    // Fills an empty description with the default printer (false when none), then
    // PreparePrintingToDev.
    bool OnPreparePrinting(CPrinterDevice& device);
    // The report's sheet (A4; "a4ext" and "personal" as a size of their own, width and
    // height as the template gives them; another type leaves the paper) and orientation.
    bool PreparePrintingToDev(CPrinterDevice* device) const;
    // Would change the printer's stored defaults: no program may here (both calls answer 0);
    // true once the printer's name was read.
    bool PreparePrintingToPrinter(const CPrinterDevice& device);
    static short SetPrinterOrientation(const QString& printerName, short orientation);
    static bool SetPrinterPaperType(const QString& printerName, short paperSize, short paperWidth,
                                    short paperLength);
    // Prints every page as one job on the context (a printer or PDF writer); with shift the
    // elements move up and left by the printable offset, so that positions stay measured
    // from the sheet's edge. False, with a message, when the job cannot start or finish;
    // false without a job for a report without pages.
    bool PrintDirect(CDC* dc, bool shiftByPrintableOffset);
    // CreateReport of the same template, then Finalize on the context.
    void ReloadReport(CDC* dc);

    CDREGroup* GetCurrentGroup() const { return m_pCurrentGroup; }
    void SetCurrentGroup(CDREGroup* group) { m_pCurrentGroup = group; }

    // Geometry, titles and lists.
    void SetWatermark(const QString& text) { m_strWatermark = text; }
    void SetTitle(const QString& text) { m_strTitle = text; }
    void SetCaption(const QString& text) { m_strCaption = text; }
    void SetPrintCaption(int flag) { m_nPrintCaption = flag; }
    const QString& GetWatermark() const { return m_strWatermark; }
    const QString& GetTitle() const { return m_strTitle; }
    const QString& GetCaption() const { return m_strCaption; }
    int GetPrintCaption() const { return m_nPrintCaption; }
    const QString& GetModulePath() const { return m_strModulePath; }
    const QString& GetModuleDir() const { return m_strModuleDir; }
    int GetPageCount() const { return m_nPageCount; }
    int GetCurPage() const { return m_nCurPage; }
    int GetPageWidth() const { return m_nPageWidth; }
    int GetPageHeight() const { return m_nPageHeight; }
    // The PDF page being written by ExportPDF and its size in points (null outside an export).
    HPDF_Page GetPdfPage() const { return m_pdfPage; }
    double GetPdfPageWidth() const { return m_pdfPageWidth; }
    double GetPdfPageHeight() const { return m_pdfPageHeight; }
    // A picture file already put into the PDF being written (null when not yet), and the
    // picture made of it, so that a picture drawn on every page is in the document once.
    HPDF_Dict GetPdfImage(const QString& path) const { return m_pdfImages.value(path, nullptr); }
    void KeepPdfImage(const QString& path, HPDF_Dict image) { m_pdfImages.insert(path, image); }
    int GetSheetType() const { return m_nSheetType; }
    int GetSheetWidth() const { return m_nPaperWidth; }
    int GetSheetHeight() const { return m_nPaperHeight; }
    int GetPageOrientation() const { return m_nPageOrientation; }
    int GetLeftMargin() const { return m_nLeftMargin; }
    int GetRightMargin() const { return m_nRightMargin; }
    int GetTopMargin() const { return m_nTopMargin; }
    int GetBottomMargin() const { return m_nBottomMargin; }
    int GetPageHdrTop() const { return m_nTopMargin; }
    int GetReportHdrTop() const { return m_nTopMargin; }
    int GetReportFtrTop() const { return m_nPageHeight - m_nReportFooterHeight - m_nBottomMargin; }
    int GetPageFtrTop() const {
        return m_nPageHeight - m_nPageFooterHeight - m_nReportFooterHeight - m_nBottomMargin;
    }
    int GetRightEdge() const { return m_nPageWidth - m_nRightMargin; }
    int GetBottomEdge() const { return m_nPageHeight - m_nBottomMargin; }
    int DataTop() const;
    int GetReportHeaderHeight() const { return m_nReportHeaderHeight; }
    int GetReportFooterHeight() const { return m_nReportFooterHeight; }
    int GetPageHeaderHeight() const { return m_nPageHeaderHeight; }
    int GetPageFooterHeight() const { return m_nPageFooterHeight; }
    // The report's one pen (solid black, 2 units), whatever the index.
    const QPen& GetPen(int) const { return m_penReport; }
    int GotoPage(int page);

    void AddToReportItems(CDRElementEx* element) { m_lstReportItems.append(element); }
    void AddToReportHdrItems(CDRElementEx* element) { m_lstReportHdrItems.append(element); }
    void AddToReportFtrItems(CDRElementEx* element) { m_lstReportFtrItems.append(element); }
    void AddToPageHdrItems(CDRElementEx* element) { m_lstPageHdrItems.append(element); }
    void AddToPageFtrItems(CDRElementEx* element) { m_lstPageFtrItems.append(element); }
    void AddToModuleItems(CDRElementEx* element) { m_lstModuleItems.append(element); }
    // A page: the index in the row list of its last row.
    void AddToPageItems(int rowIndex) { m_lstPageItems.append(rowIndex); }
    // A row: the index in the item list of its last element.
    void AddToRowItems(int itemIndex) { m_lstRowItems.append(itemIndex); }
    void AddToGroups(CDREGroup* group) { m_arrGroups.append(group); }
    void AddToDataSections(xercesc::DOMElement* section) { m_arrDataSections.append(section); }

    const QList<CDRElementEx*>& GetReportItems() const { return m_lstReportItems; }
    const QList<CDRElementEx*>& GetModuleItems() const { return m_lstModuleItems; }
    const QList<CDRElementEx*>& GetReportHdrItems() const { return m_lstReportHdrItems; }
    const QList<CDRElementEx*>& GetReportFtrItems() const { return m_lstReportFtrItems; }
    const QList<CDRElementEx*>& GetPageHdrItems() const { return m_lstPageHdrItems; }
    const QList<CDRElementEx*>& GetPageFtrItems() const { return m_lstPageFtrItems; }
    // The items of a page: the first and last index in the item list (last < first: none).
    void GetPageItemRange(int page, int& first, int& last) const;
    int GetLabelHeight() const { return m_nLabelHeight; }
    int GetLabelWidth() const { return m_nLabelWidth; }
    const QList<int>& GetPageItems() const { return m_lstPageItems; }
    const QList<int>& GetRowItems() const { return m_lstRowItems; }
    const QList<CDREGroup*>& GetGroups() const { return m_arrGroups; }
    const QList<xercesc::DOMElement*>& GetDataSections() const { return m_arrDataSections; }
    const QList<CDlgStandardParser::CParam*>& GetParserParams() const { return m_arrParserParams; }
    IRecordset* GetRecordset(const QString& id) const { return m_mapSets.value(id, nullptr); }
    IDatasource* GetDatasource(const QString& id) const { return m_mapDatasources.value(id, nullptr); }
    const COleDateTime& GetTimeStamp() const { return m_dtTimeStamp; }
    CDC* GetMeasuringDC() const { return m_pDC; }
    int GetProcessing() const { return m_nProcessing; }
    bool HasDocument() const { return m_pDocument != nullptr; }
    xercesc::DOMElement* GetPageHeaderElement() const { return m_pPageHeader; }
    xercesc::DOMElement* GetPageFooterElement() const { return m_pPageFooter; }
    xercesc::DOMElement* GetReportHeaderElement() const { return m_pReportHeader; }
    xercesc::DOMElement* GetReportFooterElement() const { return m_pReportFooter; }

protected:
    // Builds a header or footer section's content in that processing state.
    bool Process_Section(int processing, xercesc::DOMElement* section);
    void ReleaseDocument();
    // The measuring context Finalize takes when it is given none.
    static std::unique_ptr<CDC> CreateDefaultDC();
    // The value of a "@set.column" reference, null when the set yields none; opens the set.
    const CDBField* ReferencedField(IRecordset* set, const QString& column);
    // A text box from the element with the text, loaded at the offsets, its height fitted to
    // the text when it grows ("autoysize"); not filed yet.
    std::unique_ptr<CDRTextBoxEx> BuildTextBox(xercesc::DOMElement* element, const QString& text, int x,
                                               int y);
    // Builds a "data", "text", "expression", "forset", "rectangle", "img" or "hline" element;
    // false for any other.
    bool BuildElement(xercesc::DOMElement* element, int x, int y);
    // A database error of a builder: "DorvoReporting(<step>)" with the set and the detail.
    void ShowBuildError(const char* step, const QString& set, const QString& detail);
    bool Paginate(bool labels);
    // Repeats the headers; the number of rows the row moved back by.
    int RepeatGroupHeaders(int& row, bool labels);
    int RowFirstItem(int row) const { return row <= 0 ? 0 : m_lstRowItems[row - 1] + 1; }
    int RowHeight(int row, bool labels) const;
    void DrawList(const QList<CDRElementEx*>& list, CDC* dc, int dx, int dy);

    QList<CDlgStandardParser::CParam*> m_arrParserParams; // owned
    int m_nPrintCaption = 1;
    QString m_strCaption;
    QString m_strWatermark;
    QString m_strTitle = QStringLiteral("report");
    QString m_strModulePath;
    QString m_strModuleDir;
    COleDateTime m_dtTimeStamp;
    int m_nPaperHeight = 2970;
    int m_nPaperWidth = 2100;
    int m_nPageHeight = 2970;
    int m_nPageWidth = 2100;
    int m_nTopMargin = 0;
    int m_nBottomMargin = 0;
    int m_nLeftMargin = 0;
    int m_nRightMargin = 0;
    int m_nReportHeaderHeight = 0;
    int m_nReportFooterHeight = 0;
    int m_nPageHeaderHeight = 0;
    int m_nPageFooterHeight = 0;
    int m_nLabelHeight = 0;
    int m_nLabelWidth = 0;
    int m_nLabelTopMargin = 0;
    int m_nLabelBottomMargin = 0;
    int m_nLabelLeftMargin = 0;
    int m_nLabelRightMargin = 0;
    QMap<QString, CFontInfo*> m_mapFonts;
    QPen m_penReport;
    bool m_bOwnDC = false;
    CDC* m_pDC = nullptr;
    int m_nPageCount = 0;
    int m_nProcessing = processNone;
    int m_nCurPage = 0;
    HPDF_Page m_pdfPage = nullptr;
    double m_pdfPageWidth = 0;
    double m_pdfPageHeight = 0;
    QHash<QString, HPDF_Dict> m_pdfImages;
    int m_nRowOffset = 0;
    int m_nRowBottom = 0;
    QList<CDRElementEx*> m_lstReportItems;
    QList<int> m_lstPageItems;
    QList<int> m_lstRowItems;
    QList<CDRElementEx*> m_lstReportHdrItems;
    QList<CDRElementEx*> m_lstReportFtrItems;
    QList<CDRElementEx*> m_lstPageHdrItems;
    QList<CDRElementEx*> m_lstPageFtrItems;
    QList<CDRElementEx*> m_lstModuleItems;
    QList<CDREGroup*> m_arrGroups; // the sets own them
    QList<xercesc::DOMElement*> m_arrDataSections;
    xercesc::DOMElement* m_pPageHeader = nullptr;
    xercesc::DOMElement* m_pPageFooter = nullptr;
    xercesc::DOMElement* m_pReportHeader = nullptr;
    xercesc::DOMElement* m_pReportFooter = nullptr;
    QMap<QString, IRecordset*> m_mapSets;         // owned
    QMap<QString, IDatasource*> m_mapDatasources; // owned
    QMap<QString, QString> m_mapParams;
    QVariantList m_parametroValues;
    IRecordset* m_pCurrentSet = nullptr;
    CDREGroup* m_pCurrentGroup = nullptr;
    int m_nPageOrientation = orientationPortrait;
    int m_nSheetType = sheetA4;
    xercesc::DOMDocument* m_pDocument = nullptr; // owned

private:
    // Sets whose statement is being bound: a reference to one of them gives nothing.
    QSet<IRecordset*> m_setsOpening;
    // Sets that a data section, label sheet or for-set is going through: a for-set over one
    // of them would start that loop again.
    QSet<IRecordset*> m_setsInUse;
    QList<IDatasource*> m_lstReplacedDatasources; // owned
    DatasourceFactory m_datasourceFactory;
};

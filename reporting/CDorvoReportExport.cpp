// The exports of a built report: HTML, CSV and PDF.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "platform/CFontFaceTable.h"
#include "platform/MessageBox.h"
#include "reporting/CDRElementEx.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/CPDFException.h"
#include "reporting/ReportExportText.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <hpdf.h>

namespace {

// Truncate empties an existing file as soon as it opens, so the old content is gone before the
// first byte is written. Text mode turns each "\n" into the platform's line ending. On false the
// user has already had the message, and the callers just return.
bool openForWriting(QFile& file) {
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return true;
    AfxMessageBox(QStringLiteral("Impossibile creare il file \"%1\".").arg(file.fileName()), MB_ICONEXCLAMATION);
    return false;
}

// Closes the file; false, with a message, when anything failed to reach it.
bool closeWritten(QFile& file) {
    // Writes are buffered, so a full disk may show only here. The outcome is read before close(),
    // because close() ignores errors from its own flush and can reset the error state.
    const bool flushed = file.flush();
    const bool ok = flushed && file.error() == QFileDevice::NoError;
    file.close();
    if (!ok)
        AfxMessageBox(QStringLiteral("Errore durante la scrittura del file \"%1\".").arg(file.fileName()),
                      MB_ICONEXCLAMATION);
    return ok;
}

// Takes text through the CP1252 conversion, one byte per character. The result of the write is not
// looked at here: closeWritten decides at the end whether the file is good.
void write(QIODevice* file, const QString& text) {
    file->write(ReportExportText::ToCp1252(text));
}

// Moves the elements' rows by `shift` while the export of one section runs.
class CRowShift {
public:
    // The shift lasts exactly as long as the object: the constructor adds it and the destructor
    // takes it away, also when an exception leaves the export halfway. Without that the elements
    // would stay displaced for the next page and for the screen.
    CRowShift(const QList<CDRElementEx*>& list, int shift) : m_list(list), m_shift(shift) { apply(m_shift); }
    ~CRowShift() { apply(-m_shift); }
    // A copy would take the shift away a second time when destroyed.
    CRowShift(const CRowShift&) = delete;
    CRowShift& operator=(const CRowShift&) = delete;

private:
    // Changes the elements themselves, so nothing else may use their rows while the object lives.
    // A shift of 0 leaves the list untouched.
    void apply(int shift) {
        if (shift != 0)
            for (CDRElementEx* element : m_list)
                element->m_nRowTop += shift;
    }
    // Held by reference: the list must outlive the object and keep the same elements, or the
    // destructor would correct other rows than the constructor moved.
    const QList<CDRElementEx*>& m_list;
    int m_shift;
};

} // namespace

// The result is that of the chosen writer. An unknown method gives false before any file is
// opened, so an existing file at the path stays as it was.
bool CDorvoReportEx::Export(const QString& path, int method) {
    switch (method) {
    case exportHTML:
        return ExportHTML(path);
    case exportCSV:
        return ExportCSV(path, ';');
    case exportPDF:
        return ExportPDF(path);
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// HTML

bool CDorvoReportEx::ExportHTML(const QString& path) {
    QFile file(path);
    if (!openForWriting(file))
        return false;
    write(&file, QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n"
                                "<html>\n"
                                "<head>\n"
                                "<title>Report corvaBiz</title>\n"
                                "<meta name=\"author\" content=\"corvaBiz\">\n"
                                "<meta http-equiv=\"Content-Language\" content=\"it\">\n"
                                "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n"
                                "<style type=\"text/css\">\n"));
    // One CSS class for each font id, with "_" written as "-": an id "a_b" gives the class ".a-b".
    // Markup that refers to a font has to make the same replacement to get its style.
    for (auto it = m_mapFonts.cbegin(); it != m_mapFonts.cend(); ++it) {
        QString name = it.key();
        name.replace(QLatin1Char('_'), QLatin1Char('-'));
        const CFontInfo* info = it.value();
        // Points to tenths of a millimetre, the unit of the report's coordinates: 12 points are 12
        // * 254 / 72 = 42.33, rounded to 42. The sign is dropped first, so -12 gives 42 too.
        const int height = static_cast<int>(std::lround(std::abs(info->m_nPointSize) * 254.0 / 72.0));
        write(&file, QStringLiteral(".%1 {\nfont-family: %2;\nfont-size: %3cm;\nfont-weight: %4;\nfont-style: %5;\n"
                                    "text-decoration: %6;\n}\n\n")
                         .arg(ReportExportText::HtmlEscaped(name), ReportExportText::HtmlEscaped(info->m_lf.lfFaceName),
                              ReportExportText::Centimetres(height),
                              info->m_lf.lfWeight == FW_BOLD ? QStringLiteral("bold") : QStringLiteral("normal"),
                              info->m_lf.lfItalic ? QStringLiteral("italic") : QStringLiteral("normal"),
                              info->m_lf.lfUnderline ? QStringLiteral("underline") : QStringLiteral("none")));
    }
    write(&file, QStringLiteral("</style>\n</head>\n<body>\n"));
    // m_nCurPage follows the page being written, so that whatever reads it during the export sees
    // that page. The page shown before is put back after the loop.
    const int current = m_nCurPage;
    for (int page = 0; page < m_nPageCount; ++page) {
        m_nCurPage = page;
        ExportPageHTML(&file, page);
    }
    m_nCurPage = current;
    write(&file, QStringLiteral("</body>\n</html>\n"));
    return closeWritten(file);
}

// Writes one page's sections in a fixed order: module, report header, page header, items, page
// footer, report footer. The report header belongs to page 0 and the report footer to the last
// page, so a report of one page gets both. A section of height 0 is left out.
void CDorvoReportEx::ExportPageHTML(QIODevice* file, int page) {
    if (page < 0 || page >= m_nPageCount)
        return;
    // The pages lie one below the other, a page height apart.
    const int offset = page * m_nPageHeight;
    ExportModuleHTML(file, page);
    if (page == 0 && m_nReportHeaderHeight > 0)
        ExportReportHeaderHTML(file, page);
    if (m_nPageHeaderHeight > 0)
        ExportPageHeaderHTML(file, page);
    // The range starts out empty (0 to -1), so the loop writes nothing if GetPageItemRange leaves
    // it alone. Both ends are inclusive.
    int first = 0;
    int last = -1;
    GetPageItemRange(page, first, last);
    for (int i = first; i <= last; ++i)
        m_lstReportItems[i]->ExportHTML(file, offset, 0);
    if (m_nPageFooterHeight > 0)
        ExportPageFooterHTML(file, page);
    if (page == m_nPageCount - 1 && m_nReportFooterHeight > 0)
        ExportReportFooterHTML(file, page);
}

// The module's elements are repeated on every page. They pass 1 as the last argument, where the
// other sections pass 0.
void CDorvoReportEx::ExportModuleHTML(QIODevice* file, int page) {
    for (CDRElementEx* element : std::as_const(m_lstModuleItems))
        element->ExportHTML(file, page * m_nPageHeight, 1);
}

void CDorvoReportEx::ExportReportHeaderHTML(QIODevice* file, int page) {
    for (CDRElementEx* element : std::as_const(m_lstReportHdrItems))
        element->ExportHTML(file, page * m_nPageHeight, 0);
}

void CDorvoReportEx::ExportPageHeaderHTML(QIODevice* file, int page) {
    // On the first page the page header moves down by the report header's height. With pages 2970
    // high and a report header of 300, the offset is 300 on page 0 and 2970 on page 1.
    const int y = page * m_nPageHeight + (page == 0 ? m_nReportHeaderHeight : 0);
    for (CDRElementEx* element : std::as_const(m_lstPageHdrItems))
        element->ExportHTML(file, y, 0);
}

void CDorvoReportEx::ExportPageFooterHTML(QIODevice* file, int page) {
    // On the last page the page footer moves up to leave room for the report footer. With three
    // pages 2970 high and a report footer of 200, page 2 gets 5940 - 200 = 5740; the pages before
    // it keep their plain offset.
    const int y = page * m_nPageHeight - (page == m_nPageCount - 1 ? m_nReportFooterHeight : 0);
    for (CDRElementEx* element : std::as_const(m_lstPageFtrItems))
        element->ExportHTML(file, y, 0);
}

void CDorvoReportEx::ExportReportFooterHTML(QIODevice* file, int page) {
    for (CDRElementEx* element : std::as_const(m_lstReportFtrItems))
        element->ExportHTML(file, page * m_nPageHeight, 0);
}

// ---------------------------------------------------------------------------------------
// CSV

bool CDorvoReportEx::ExportCSV(const QString& path, char separator) {
    // CSV knows no pages: the items run through once from first to last, and m_nCurPage is neither
    // changed nor restored.
    QFile file(path);
    if (!openForWriting(file))
        return false;
    // Headers and footers are written once; each on its line when they hold cells.
    qint64 before = file.pos();
    if (m_nReportHeaderHeight > 0)
        ExportReportHeaderCSV(&file, separator);
    if (m_nPageHeaderHeight > 0)
        ExportPageHeaderCSV(&file, separator);
    // The position tells whether any header cell was written. If none was, no line end follows and
    // the file does not begin with a blank line.
    if (file.pos() != before)
        file.write("\n");
    int first = 0;
    // Each entry of m_lstRowItems is the index of a row's last item. Entries 2 and 5 give one line
    // with items 0 to 2 and another with items 3 to 5. The entries must ascend, and items past the
    // last entry are not written.
    for (int last : std::as_const(m_lstRowItems)) {
        for (int i = first; i <= last; ++i)
            m_lstReportItems[i]->ExportCSV(&file, separator);
        file.write("\n");
        first = last + 1;
    }
    // Measured again after the rows, for the same test on the footers.
    before = file.pos();
    if (m_nPageFooterHeight > 0)
        ExportPageFooterCSV(&file, separator);
    if (m_nReportFooterHeight > 0)
        ExportReportFooterCSV(&file, separator);
    if (file.pos() != before)
        file.write("\n");
    return closeWritten(file);
}

// The cells come out in the order of the list, which therefore sets the order of the columns. The
// line end is left to ExportCSV, here and in the three methods below.
void CDorvoReportEx::ExportReportHeaderCSV(QIODevice* file, char separator) {
    for (CDRElementEx* element : std::as_const(m_lstReportHdrItems))
        element->ExportCSV(file, separator);
}

void CDorvoReportEx::ExportPageHeaderCSV(QIODevice* file, char separator) {
    for (CDRElementEx* element : std::as_const(m_lstPageHdrItems))
        element->ExportCSV(file, separator);
}

void CDorvoReportEx::ExportPageFooterCSV(QIODevice* file, char separator) {
    for (CDRElementEx* element : std::as_const(m_lstPageFtrItems))
        element->ExportCSV(file, separator);
}

void CDorvoReportEx::ExportReportFooterCSV(QIODevice* file, char separator) {
    for (CDRElementEx* element : std::as_const(m_lstReportFtrItems))
        element->ExportCSV(file, separator);
}

// ---------------------------------------------------------------------------------------
// PDF

bool CDorvoReportEx::FindFontFile(const QString& fontName, QString& name, QString& file) {
    // Cleared first, so both results are empty whenever the method returns false.
    name.clear();
    file.clear();
    QString face = fontName.trimmed();
    if (face.isEmpty())
        return false;
    // The style is read from the end of the name, " Italic" before " Bold", since ExportPDF
    // appends them the other way round. "Arial Bold Italic" loses 7 characters to become "Arial
    // Bold", then 5 to become "Arial", with both flags set. The comparison is case-sensitive.
    const bool italic = face.endsWith(QLatin1String(" Italic"));
    if (italic)
        face.chop(7);
    const bool bold = face.endsWith(QLatin1String(" Bold"));
    if (bold)
        face.chop(5);
    // Folder and file name are joined as they are, with no separator added. Should the file name
    // be empty, the path is the folder itself, which isFile() turns down.
    const QString path = CFontFaceTable::FontsFolder() + CFontFaceTable::FileName(face, bold, italic);
    if (!QFileInfo(path).isFile())
        return false;
    name = CFontFaceTable::Family(face) + (bold ? QStringLiteral(" Bold") : QString()) +
           (italic ? QStringLiteral(" Italic") : QString());
    file = path;
    return true;
}

// Builds the whole document in memory and saves it at the end. A CPDFException from any step leads
// to the message and to false; both ways then pass through the same clean-up of the fonts and the
// document.
bool CDorvoReportEx::ExportPDF(const QString& path) {
    HPDF_Doc pdf = HPDF_New(PdfErrorHandler, nullptr);
    if (!pdf)
        return false;
    bool result = false;
    try {
        // The converted bytes are a temporary that lives until the call ends, so the pointer must
        // not be kept.
        auto info = [pdf](HPDF_InfoType type, const QString& value) {
            HPDF_SetInfoAttr(pdf, type, ReportExportText::ToCp1252(value).constData());
        };
        info(HPDF_INFO_TITLE, m_strTitle);
        CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser();
        info(HPDF_INFO_AUTHOR, user->GetNAME() + QLatin1Char(' ') + user->GetSURNAME());
        info(HPDF_INFO_CREATOR, QCoreApplication::applicationName());
        info(HPDF_INFO_SUBJECT, user->GetRAGIONESOCIALESOCIETA());
        info(HPDF_INFO_KEYWORDS, m_strCaption);

        HPDF_Date date{};
        if (m_dtTimeStamp.GetStatus() == COleDateTime::valid) {
            date.year = m_dtTimeStamp.GetYear();
            date.month = m_dtTimeStamp.GetMonth();
            date.day = m_dtTimeStamp.GetDay();
            date.hour = m_dtTimeStamp.GetHour();
            date.minutes = m_dtTimeStamp.GetMinute();
            date.seconds = m_dtTimeStamp.GetSecond();
        } else {
            date.year = date.month = date.day = date.hour = date.minutes = date.seconds = -1;
        }
        // A blank indicator means that the date carries no time zone offset.
        date.ind = ' ';
        HPDF_SetInfoDateAttr(pdf, HPDF_INFO_CREATION_DATE, date);
        HPDF_SetInfoDateAttr(pdf, HPDF_INFO_MOD_DATE, date);
        // Has to come before the first HPDF_AddPage: libharu gives a page its compression filter
        // when the page is created.
        HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
        HPDF_SetPageMode(pdf, HPDF_PAGE_MODE_USE_OUTLINE);

        HPDF_Font defaultFont = nullptr;
        HPDF_REAL defaultSize = 0;
        // Gives each font of the report a handle in this document before any page is drawn. A font
        // file found on the system is embedded; otherwise the name is tried as one of libharu's
        // own fonts.
        for (auto it = m_mapFonts.cbegin(); it != m_mapFonts.cend(); ++it) {
            CFontInfo* font = it.value();
            if (!font->m_pPDFFont) { // ids sharing a font resolve it once
                const QString name = font->m_lf.lfFaceName + (font->m_lf.lfWeight == FW_BOLD ? " Bold" : "") +
                                     (font->m_lf.lfItalic ? " Italic" : "");
                QString found;
                QString file;
                HPDF_Font handle = nullptr;
                if (FindFontFile(name, found, file)) {
                    // Different fonts can lead to the same file. The handle of the one already
                    // loaded is then shared, so the file is not loaded into the document twice.
                    if (const CFontInfo* loaded = GetFontInfoFromFontFile(file)) {
                        handle = loaded->m_pPDFFont;
                    } else {
                        const char* loadedName =
                            HPDF_LoadTTFontFromFile(pdf, QFile::encodeName(file).constData(), HPDF_TRUE);
                        if (loadedName) {
                            handle = HPDF_GetFont(pdf, loadedName, "CP1252");
                            // Recorded so that a later font with the same file can find this one.
                            font->m_strFontFile = file;
                            font->m_strPDFFontName = QString::fromLatin1(loadedName);
                        }
                    }
                } else {
                    // The standard PDF fonts are named with hyphens: "Helvetica Bold" is looked up
                    // as "Helvetica-Bold".
                    QString pdfName = name;
                    pdfName.replace(QLatin1Char(' '), QLatin1Char('-'));
                    handle = HPDF_GetFont(pdf, pdfName.toLatin1().constData(), "CP1252");
                    font->m_strPDFFontName = pdfName;
                }
                font->m_pPDFFont = handle;
            }
            // The default font's handle and size are kept for the page loop below. If the id is
            // not in the map, defaultFont stays null and the pages start with no font set.
            if (it.key() == strDefaultFontId) {
                defaultFont = font->m_pPDFFont;
                defaultSize = static_cast<HPDF_REAL>(font->m_nPointSize);
            }
        }

        // The report's page in points: 254 tenths of a millimetre make 72 points.
        const HPDF_REAL width = static_cast<HPDF_REAL>(m_nPageWidth * 72.0 / 254.0);
        // An A4 page of 2100 by 2970 thus becomes 595.28 by 841.89 points.
        const HPDF_REAL height = static_cast<HPDF_REAL>(m_nPageHeight * 72.0 / 254.0);
        const int current = m_nCurPage;
        for (int index = 0; index < m_nPageCount; ++index) {
            HPDF_Page page = HPDF_AddPage(pdf);
            HPDF_Page_SetWidth(page, width);
            HPDF_Page_SetHeight(page, height);
            // A new page starts with no font, so the default has to be set again on each one.
            if (defaultFont)
                HPDF_Page_SetFontAndSize(page, defaultFont, defaultSize);
            m_nCurPage = index;
            // The elements read the page's size from here (the page's own box is a lookup).
            m_pdfPage = page;
            m_pdfPageWidth = HPDF_Page_GetWidth(page);
            m_pdfPageHeight = HPDF_Page_GetHeight(page);
            ExportPagePDF(pdf, page, index);
        }
        // The page belongs to the document, which is freed below; the report must not go on
        // pointing at it.
        m_pdfPage = nullptr;
        m_pdfImages.clear();
        m_nCurPage = current;
        HPDF_SaveToFile(pdf, QFile::encodeName(path).constData());
        // Reached only when saving has come back without a CPDFException.
        result = true;
    } catch (const CPDFException& e) {
        m_pdfPage = nullptr;
        m_pdfImages.clear();
        AfxMessageBox(QString::asprintf("Errore durante l'esportazione del file in formato PDF.\n\nCodice di errore: "
                                        "%04lX (%lu).\nMessaggio: %s.\n",
                                        e.m_nErrorNo, e.m_nDetailNo, e.m_strMessage.toLatin1().constData()),
                      MB_ICONERROR);
        result = false;
    }
    // The handles die with the document. Left in place, they would make the next export take these
    // fonts as resolved and draw with handles of a freed document.
    for (CFontInfo* font : std::as_const(m_mapFonts)) {
        font->m_pPDFFont = nullptr;
        font->m_strFontFile.clear();
        font->m_strPDFFontName.clear();
    }
    HPDF_Free(pdf);
    return result;
}

// Draws the sections in the same order as the HTML export. In a PDF what is drawn later covers
// what came before, so the module lies beneath everything else on the page.
void CDorvoReportEx::ExportPagePDF(HPDF_Doc pdf, HPDF_Page page, int index) {
    if (m_nPageCount < 1 || index < 0 || index >= m_nPageCount)
        return;
    ExportModulePDF(pdf, page, index);
    if (m_nReportHeaderHeight > 0 && index == 0)
        ExportReportHeaderPDF(pdf, page, index);
    if (m_nPageHeaderHeight > 0)
        ExportPageHeaderPDF(pdf, page, index);
    int first = 0;
    int last = -1;
    GetPageItemRange(index, first, last);
    ExportSectionPDF(pdf, page, first, last);
    if (m_nPageFooterHeight > 0)
        ExportPageFooterPDF(pdf, page, index);
    if (m_nReportFooterHeight > 0 && index == m_nPageCount - 1)
        ExportReportFooterPDF(pdf, page, index);
}

void CDorvoReportEx::ExportModulePDF(HPDF_Doc pdf, HPDF_Page page, int) {
    for (CDRElementEx* element : std::as_const(m_lstModuleItems))
        element->ExportPDF(pdf, page);
}

void CDorvoReportEx::ExportReportHeaderPDF(HPDF_Doc pdf, HPDF_Page page, int) {
    for (CDRElementEx* element : std::as_const(m_lstReportHdrItems))
        element->ExportPDF(pdf, page);
}

// ExportPDF of an element takes no offset, unlike ExportHTML, so the rows themselves are moved for
// the duration of the call. With a report header of 300, an element at row 50 is drawn at 350 on
// the first page and is back at 50 afterwards.
void CDorvoReportEx::ExportPageHeaderPDF(HPDF_Doc pdf, HPDF_Page page, int index) {
    // As drawn: below the report header on the first page.
    const CRowShift shift(m_lstPageHdrItems, index == 0 ? m_nReportHeaderHeight : 0);
    for (CDRElementEx* element : std::as_const(m_lstPageHdrItems))
        element->ExportPDF(pdf, page);
}

// With a report footer of 200, an element at row 2800 is drawn at 2600 on the last page and at
// 2800 on the others.
void CDorvoReportEx::ExportPageFooterPDF(HPDF_Doc pdf, HPDF_Page page, int index) {
    // As drawn: above the report footer on the last page.
    const CRowShift shift(m_lstPageFtrItems, index == m_nPageCount - 1 ? -m_nReportFooterHeight : 0);
    for (CDRElementEx* element : std::as_const(m_lstPageFtrItems))
        element->ExportPDF(pdf, page);
}

void CDorvoReportEx::ExportReportFooterPDF(HPDF_Doc pdf, HPDF_Page page, int) {
    for (CDRElementEx* element : std::as_const(m_lstReportFtrItems))
        element->ExportPDF(pdf, page);
}

// Both ends are inclusive and cut to the list: with 10 items, -1 to 99 draws items 0 to 9. The
// empty range 0 to -1 draws nothing.
void CDorvoReportEx::ExportSectionPDF(HPDF_Doc pdf, HPDF_Page page, int first, int last) {
    for (int i = std::max(0, first); i <= last && i < m_lstReportItems.size(); ++i)
        m_lstReportItems[i]->ExportPDF(pdf, page);
}
